#include "game/ui/common/picture_node.h"

#include "engine/label_node.h"
#include "engine/sprite.h"

namespace common_ui {

namespace {

engine::RefPtr<engine::Node> MakeOne(const table::PictureSpec& spec) {
    using Kind = table::PictureSpec::Kind;
    engine::RefPtr<engine::Node> node;
    if (spec.kind == Kind::Label) {
        auto label = engine::MakeRef<engine::TextLabel>(spec.text, spec.file, static_cast<float>(spec.fontSize));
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

}  // namespace common_ui
