#include "game/localizable/language_lookup.h"

#include "engine/device.h"
#include "game/data/reader/language_reader.h"

namespace localizable {

std::string LanguageGet(std::string_view text) { return LanguageReader::GetString(text); }

bool IsChineseDevice() { return engine::DeviceLanguage() == engine::Language::Chinese; }

}  // namespace localizable
