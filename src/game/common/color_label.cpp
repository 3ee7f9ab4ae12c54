#include "game/common/color_label.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/label_node.h"
#include "engine/text_metrics.h"
#include "game/localizable/language_lookup.h"

namespace {

constexpr std::string_view kDefaultFont = "";  // the platform's default font

std::string PieceText(const engine::Value& text) {
    if (text.is_string()) return text.get<std::string>();
    if (text.is_number_integer()) return fmt::format("{}", text.get<long long>());
    if (text.is_number()) return fmt::format("{:.14g}", text.get<double>());
    return {};
}

}  // namespace

std::unique_ptr<ColorLabel> ColorLabel::create(float width, float height, float fontSize) {
    std::unique_ptr<ColorLabel> label(new ColorLabel());
    label->mSize = {width, height};
    label->mPoint = {0, height};
    label->fontSize = fontSize;
    label->rt = engine::MakeRef<engine::RenderTexture>(static_cast<int>(std::lround(width)),
                                                       static_cast<int>(std::lround(height)),
                                                       engine::PixelFormat::RGBA5551);
    label->layer = engine::MakeRef<engine::Layer>();
    label->layer->SetContentSize(label->mSize);
    // the surface is anchored at its centre: at the layer's centre it covers the layer exactly,
    // so a caller that puts the layer at a cell's corner gets the text inside the cell
    label->rt->SetPosition({width / 2, height / 2});
    label->layer->AddChild(label->rt);
    return label;
}

void ColorLabel::AddString(const engine::Value& text, std::string_view, engine::Color3 color) {
    std::string shown = localizable::LanguageGet(PieceText(text));
    // characters by the UTF-8 first-byte rule
    for (auto ch : engine::SplitUtf8(shown)) {
        auto glyph = engine::MakeRef<engine::TextLabel>(ch, kDefaultFont, fontSize);
        glyph->SetColor(color);
        glyph->SetAnchorPoint({0, 1});
        glyph->SetPosition(mPoint);
        float w = glyph->GetContentSize().width;
        rt->Begin();
        rt->VisitNode(*glyph);
        rt->End();
        mPoint.x += w;
        if (mPoint.x > mSize.width - w) {
            mPoint.x = 0;
            mPoint.y -= fontSize;
        }
    }
}
