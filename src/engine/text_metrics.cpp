/*
 * Measures text without a font: strings are cut into characters by lead byte, each character gets
 * one of two widths, and wrapping, tail fitting and box layout are built on sums of those widths.
 * LayoutText runs the longest path, from WrapText through TextWidth to lines placed in a box whose
 * y grows upward. No state is kept between calls. The views SplitUtf8 returns point into the
 * caller's text, so that text must outlive them.
 */
#include "engine/text_metrics.h"

#include <algorithm>
#include <cmath>

namespace engine {

int Utf8LeadLength(unsigned char lead) {
    if (lead < 0xC0) return 1;
    if (lead < 0xE0) return 2;
    if (lead < 0xF0) return 3;
    if (lead < 0xF8) return 4;
    if (lead < 0xFC) return 5;
    if (lead < 0xFE) return 6;
    return 1;
}

std::vector<std::string_view> SplitUtf8(std::string_view text) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < text.size()) {
        // The length is at least 1, so the loop ends on malformed bytes too; substr clamps a
        // character cut short at the end.
        std::size_t n = Utf8LeadLength(static_cast<unsigned char>(text[i]));
        out.push_back(text.substr(i, n));
        i += n;
    }
    return out;
}

float CharWidth(std::string_view ch, float fontSize) {
    if (ch.empty()) return 0;
    // At font size 25 a three-byte character is 25 wide and a Latin letter 13, as 12.5 is rounded
    // up.
    if (static_cast<unsigned char>(ch[0]) >= 0xE0) return fontSize;
    return std::ceil(fontSize / 2);
}

float TextWidth(std::string_view text, float fontSize) {
    float w = 0;
    for (auto ch : SplitUtf8(text)) w += CharWidth(ch, fontSize);
    return w;
}

std::string TailThatFits(std::string_view text, float fontSize, float width) {
    const std::vector<std::string_view> chars = SplitUtf8(text);
    // Walks back from the end and stops at the first character that does not fit. With font size
    // 20 and width 25, "abcd" gives "cd": two letters take 20, a third would make 30.
    std::size_t first = chars.size();
    float used = 0;
    while (first > 0 && used + CharWidth(chars[first - 1], fontSize) <= width) used += CharWidth(chars[--first], fontSize);
    std::string out;
    for (std::size_t i = first; i < chars.size(); ++i) out += chars[i];
    return out;
}

std::string FieldShownText(std::string_view text, bool password, float fontSize, float fieldWidth) {
    // Stars are counted by character, so a two-byte letter shows as one.
    const std::string shown = password ? std::string(SplitUtf8(text).size(), '*') : std::string(text);
    const float room = FieldTextWidth(fieldWidth);
    return room > 0 ? TailThatFits(shown, fontSize, room) : shown;
}

std::vector<std::string> WrapText(std::string_view text, float fontSize, float width) {
    // Starting with one line keeps lines.back() valid and makes empty text yield a single empty
    // line.
    std::vector<std::string> lines(1);
    float pen = 0;
    for (auto ch : SplitUtf8(text)) {
        if (ch == "\n") {
            lines.emplace_back();
            pen = 0;
            continue;
        }
        float w = CharWidth(ch, fontSize);
        // The pen > 0 test lets a character wider than the whole width stay on its line instead of
        // leaving an empty line before it.
        if (width > 0 && pen > 0 && pen + w > width) {
            lines.emplace_back();
            pen = 0;
        }
        lines.back().append(ch);
        pen += w;
    }
    return lines;
}

}  // namespace engine

namespace engine {

TextLayout LayoutText(std::string_view text, const TextBox& box) {
    TextLayout out;
    auto lines = WrapText(text, box.fontSize, box.areaWidth);
    float lh = LineHeight(box.fontSize);
    float natural = 0;
    for (const auto& l : lines) natural = std::max(natural, TextWidth(l, box.fontSize));
    out.width = box.areaWidth > 0 ? box.areaWidth : natural;
    const float step = lh + box.lineGap;
    // The gap lies only between lines: three lines at font size 20 with gap 4 step by 24 and are
    // 20 + 48 = 68 high.
    float textHeight = lines.empty() ? 0 : lh + step * static_cast<float>(lines.size() - 1);
    out.height = box.areaHeight > 0 ? box.areaHeight : textHeight;
    // This is the y of the first line's upper edge. For text 68 high in a box 100 high it is 100
    // at the top, 84 centred and 68 at the bottom, where the last of three lines lands on y 0.
    float top = out.height;
    if (box.vAlign == 1) top = (out.height + textHeight) / 2;
    if (box.vAlign == 2) top = textHeight;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        PlacedLine p{lines[i], 0, top - lh - step * static_cast<float>(i), TextWidth(lines[i], box.fontSize)};
        if (box.hAlign == 1) p.x = (out.width - p.width) / 2;
        if (box.hAlign == 2) p.x = out.width - p.width;
        out.lines.push_back(std::move(p));
    }
    return out;
}

}  // namespace engine
