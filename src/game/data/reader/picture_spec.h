#pragma once
// The pictures the readers build (the framed middle card, an item's small icon with or without a
// count strip) as plain node descriptions: which sprite or label, where in its parent, and its
// children. The screens turn one into engine nodes; tests read it directly.
#include <optional>
#include <string>
#include <vector>

#include "engine/geometry.h"

namespace table {

struct PictureSpec {
    enum class Kind { Sprite, EmptySprite, Label };
    Kind kind = Kind::Sprite;
    std::string file;                       // image file of a sprite, font file of a label
    std::optional<engine::Rect> textureRect;  // part of the image shown
    std::string text;                       // label text
    int fontSize = 0;
    engine::Color3 color{255, 255, 255};
    std::optional<engine::Color4> outline;  // a label's rim, one point wide
    engine::Vec2 anchor{0.5f, 0.5f};
    // Position as a fraction of the parent's content size; the top node is placed by the caller.
    engine::Vec2 placeInParent{0.5f, 0.5f};
    float scale = 1.0f;
    std::vector<PictureSpec> children;
};

}  // namespace table
