#pragma once
// Font metrics of the headless model: every width and line height the game reads goes through
// these functions, so screens, the colour label and tests agree. A character whose UTF-8 lead
// byte is 0xE0 or above is as wide as the font size; any other is half of it, rounded up; a line
// is as high as the font size.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Bytes of a character by its first byte alone (UTF-8 ranges with the early 5- and 6-byte forms;
// a stray continuation byte or 0xFE/0xFF is one byte).
int Utf8LeadLength(unsigned char lead);

// The characters of `text` by the lead-byte rule; a character cut short by the end keeps what
// the text holds.
std::vector<std::string_view> SplitUtf8(std::string_view text);

float CharWidth(std::string_view ch, float fontSize);
float TextWidth(std::string_view text, float fontSize);
inline float LineHeight(float fontSize) { return fontSize; }

// Lines of `text` wrapped at `width` (0 = no wrap), breaking between characters; '\n' breaks too.
std::vector<std::string> WrapText(std::string_view text, float fontSize, float width);

}  // namespace engine
