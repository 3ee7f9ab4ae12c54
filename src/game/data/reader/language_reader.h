#pragma once
// Language reader (`LanguageReader`, functions form): the form of a Chinese text for the device's
// language. The device language is taken once, when the registry loads the reader, and kept for
// the run: a Chinese device gets every text back unchanged without a search; a Korean device gets
// the `kor` of the row whose `chinese` equals the text; any other device gets the text unchanged.
#include <string>
#include <string_view>

#include "engine/value.h"
#include "game/data/reader/config_reader.h"

namespace LanguageReader {

// The text's form (a number is matched as its text: 12 matches "12"); nothing for nothing.
engine::Value Get(const engine::Value& text);
// The same for a plain text.
std::string GetString(std::string_view text);

}  // namespace LanguageReader

namespace table {
ReaderHandle PublishLanguageReader(ConfigReader& registry);
}
