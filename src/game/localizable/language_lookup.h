#pragma once
// The language table as the widget overrides and utilities reach it: `Get` of the language
// reader (unchanged on a Chinese device; the Korean row's text on a Korean device when the table
// has the text; otherwise unchanged).
//
// STAND-IN: until the design-table reader is merged, a few rows serve as the language table.
// Replace the body of LanguageGet with a call to `LanguageReader::Get`; the callers keep these
// two functions.
#include <string>
#include <string_view>

namespace localizable {

std::string LanguageGet(std::string_view text);
bool IsChineseDevice();

}  // namespace localizable
