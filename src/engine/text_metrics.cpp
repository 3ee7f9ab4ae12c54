#include "engine/text_metrics.h"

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
        std::size_t n = Utf8LeadLength(static_cast<unsigned char>(text[i]));
        out.push_back(text.substr(i, n));
        i += n;
    }
    return out;
}

float CharWidth(std::string_view ch, float fontSize) {
    if (ch.empty()) return 0;
    if (static_cast<unsigned char>(ch[0]) >= 0xE0) return fontSize;
    return std::ceil(fontSize / 2);
}

float TextWidth(std::string_view text, float fontSize) {
    float w = 0;
    for (auto ch : SplitUtf8(text)) w += CharWidth(ch, fontSize);
    return w;
}

std::vector<std::string> WrapText(std::string_view text, float fontSize, float width) {
    std::vector<std::string> lines(1);
    float pen = 0;
    for (auto ch : SplitUtf8(text)) {
        if (ch == "\n") {
            lines.emplace_back();
            pen = 0;
            continue;
        }
        float w = CharWidth(ch, fontSize);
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
