/*
 * Keeps a text node's content size in step with its text, area and outline by laying the text out
 * again after each of those changes.
 */
#include "engine/label_node.h"

namespace engine {

TextLabel::TextLabel(std::string_view text, std::string_view font, float size) : font_(font) {
    // Must come before SetString, which measures the text with this size.
    box_.fontSize = size;
    SetAnchorPoint({0.5f, 0.5f});
    SetString(text);
}

void TextLabel::SetString(std::string_view text) {
    text_ = text;
    Refit();
}

void TextLabel::SetDimensions(Size area) {
    box_.areaWidth = area.width;
    box_.areaHeight = area.height;
    Refit();
}

void TextLabel::EnableOutline(Color4 color, float width) {
    outlineColor_ = color;
    outlineWidth_ = width;
    // Wrapped lines are spaced apart, so that they do not touch.
    box_.lineGap = OutlineLineGap(box_.fontSize, width);
    Refit();
}

void TextLabel::Refit() {
    TextLayout l = LayoutText(text_, box_);
    SetContentSize({l.width, l.height});
}

}  // namespace engine
