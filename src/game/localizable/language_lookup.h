#pragma once
// The language table as the widget overrides, the utilities and the colour label reach it:
// `Get` of the language reader (unchanged on a Chinese device; the Korean row's text on a Korean
// device when the table has the whole text; otherwise unchanged), and the device language.
#include <string>
#include <string_view>

namespace localizable {

// The language reader hands its look-up in when the registry publishes it: the reader stands
// above the pieces that translate through it. Until then a translation is an error, as a reader
// used before its table is.
using LanguageLookup = std::string (*)(std::string_view text);
void SetLanguageLookup(LanguageLookup lookup);

std::string LanguageGet(std::string_view text);
bool IsChineseDevice();

}  // namespace localizable
