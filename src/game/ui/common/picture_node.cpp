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

engine::RefPtr<engine::Node> MakePictureNode(const table::PictureSpec& spec) {
    engine::RefPtr<engine::Node> top = MakeOne(spec);
    const engine::Size size = top->GetContentSize();
    for (const table::PictureSpec& child : spec.children) {
        engine::RefPtr<engine::Node> node = MakePictureNode(child);
        node->SetPosition(child.placeInParent.x * size.width, child.placeInParent.y * size.height);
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
