#pragma once
// TextLabel: a TTF text node made in code (not a widget): text, font file and size, colour,
// text area with alignment, and an outline. Its size comes from the font metrics. Its setter
// never translates: texts drawn into textures and engine labels show what they are given.
#include <string>
#include <string_view>

#include "engine/node.h"
#include "engine/text_metrics.h"

namespace engine {

class TextLabel : public Node {
public:
    TextLabel(std::string_view text, std::string_view font, float size);

    void SetString(std::string_view text);
    const std::string& GetString() const { return text_; }
    const std::string& GetFontName() const { return font_; }
    float GetFontSize() const { return box_.fontSize; }
    void SetDimensions(Size area);
    void SetHorizontalAlignment(int code) { box_.hAlign = code; }
    void SetVerticalAlignment(int code) { box_.vAlign = code; }
    void EnableOutline(Color4 color, float width);
    bool HasOutline() const { return outlineWidth_ > 0; }
    Color4 GetOutlineColor() const { return outlineColor_; }
    float GetOutlineWidth() const { return outlineWidth_; }
    TextLayout Lines() const { return LayoutText(text_, box_); }

private:
    void Refit();

    std::string text_;
    std::string font_;
    TextBox box_;
    Color4 outlineColor_;
    float outlineWidth_ = 0;
};

}  // namespace engine
