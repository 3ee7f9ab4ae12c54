#pragma once
// The language table as the widget overrides, the utilities and the colour label reach it:
// `Get` of the language reader (unchanged on a Chinese device; the Korean row's text on a Korean
// device when the table has the whole text; otherwise unchanged), and the device language.
#include <string>
#include <string_view>

namespace localizable {

std::string LanguageGet(std::string_view text);
bool IsChineseDevice();

}  // namespace localizable
