#include "game/ui/common/picture_node.h"

#include <algorithm>
#include <cmath>

#include "engine/label_node.h"
#include "engine/sprite.h"

namespace common_ui {

namespace {

engine::RefPtr<engine::Node> MakeOne(const table::PictureSpec& spec) {
    using Kind = table::PictureSpec::Kind;
    engine::RefPtr<engine::Node> node;
    if (spec.kind == Kind::Label) {
        auto label = engine::MakeRef<engine::TextLabel>(spec.text, spec.file, static_cast<float>(spec.fontSize));
        if (spec.outline) label->EnableOutline(*spec.outline, 1);
        node = label;
    } else if (spec.kind == Kind::EmptySprite || spec.file.empty()) {
        node = engine::MakeRef<engine::Sprite>();
    } else {
        auto sprite = engine::Sprite::Create(spec.file);
        if (!sprite) sprite = engine::MakeRef<engine::Sprite>();
        if (spec.textureRect) sprite->SetTextureRect(*spec.textureRect);
        node = sprite;
    }
    node->SetColor(spec.color);
    node->SetAnchorPoint(spec.anchor);
    node->SetScale(spec.scale);
    return node;
}

}  // namespace

namespace {

// A label laid on a picture (a count on its strip) stays inside it, a small margin from each end:
// a long text is drawn smaller rather than past the picture's end.
void FitLabelInside(engine::Node& label, const table::PictureSpec& spec, engine::Size holder) {
    const float width = label.GetContentSize().width * std::abs(label.GetScaleX());
    if (width <= 0 || holder.width <= 0) return;
    const float margin = holder.width * kLabelMargin;
    const float at = spec.placeInParent.x * holder.width;
    const float ax = std::clamp(spec.anchor.x, 0.0f, 1.0f);
    // the room on each side of the label's anchor, as the label's share of its width needs it
    float room = holder.width;
    if (ax > 0) room = std::min(room, (at - margin) / ax);
    if (ax < 1) room = std::min(room, (holder.width - margin - at) / (1 - ax));
    if (room <= 0 || width <= room) return;
    label.SetScale(label.GetScaleX() * room / width);
}

}  // namespace

engine::RefPtr<engine::Node> MakePictureNode(const table::PictureSpec& spec) {
    engine::RefPtr<engine::Node> top = MakeOne(spec);
    const engine::Size size = top->GetContentSize();
    for (const table::PictureSpec& child : spec.children) {
        engine::RefPtr<engine::Node> node = MakePictureNode(child);
        node->SetPosition(child.placeInParent.x * size.width, child.placeInParent.y * size.height);
        if (child.kind == table::PictureSpec::Kind::Label) FitLabelInside(*node, child, size);
        top->AddChild(node);
    }
    return top;
}

void ShrinkToFit(engine::Node& node, engine::Size box) {
    const engine::Size own = node.GetContentSize();
    const float w = own.width * std::abs(node.GetScaleX()), h = own.height * std::abs(node.GetScaleY());
    if (w <= 0 || h <= 0 || (w <= box.width && h <= box.height)) return;
    const float k = std::min(box.width / w, box.height / h);
    node.SetScaleX(node.GetScaleX() * k);
    node.SetScaleY(node.GetScaleY() * k);
}

}  // namespace common_ui
