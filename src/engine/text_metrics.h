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
// The room an outline of `width` needs between two wrapped lines: both lines' outlines and the
// glyphs' own reach past the line height.
inline float OutlineLineGap(float fontSize, float width) { return 2 * width + fontSize / 5; }

// The end of `text` that fits in `width`, as a one-line input field shows it: the characters at
// the start give way, so the last one typed stays in sight.
std::string TailThatFits(std::string_view text, float fontSize, float width);

// The room an input field's text has: its width less a margin on both sides.
inline constexpr float kFieldTextMargin = 4;
inline float FieldTextWidth(float fieldWidth) { return fieldWidth - 2 * kFieldTextMargin; }

// What a one-line input field of `fieldWidth` shows of its text: one '*' a character for a
// password, and never more than fits, as a native field shows the text's end.
std::string FieldShownText(std::string_view text, bool password, float fontSize, float fieldWidth);

// Lines of `text` wrapped at `width` (0 = no wrap), breaking between characters; '\n' breaks too.
std::vector<std::string> WrapText(std::string_view text, float fontSize, float width);

}  // namespace engine

namespace engine {

// One laid-out line: its text and the bottom-left of its first character in the box.
struct PlacedLine {
    std::string text;
    float x = 0, y = 0;
    float width = 0;
};

// Horizontal codes 0 left, 1 centre, 2 right; vertical codes 0 top, 1 centre, 2 bottom.
// `area` 0 × 0 means the box is the text's own size.
struct TextBox {
    float fontSize = 20;
    float areaWidth = 0, areaHeight = 0;
    int hAlign = 0, vAlign = 0;
    float lineGap = 0;  // room between two lines, so that outlined glyphs of two lines do not touch
};

// The box size the text takes and its lines placed in it.
struct TextLayout {
    float width = 0, height = 0;
    std::vector<PlacedLine> lines;
};
TextLayout LayoutText(std::string_view text, const TextBox& box);

}  // namespace engine
