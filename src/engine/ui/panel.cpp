/*
 * Places a panel's widget children and works out its background fill. A change to a child arrives
 * in OnChildChanged, which runs DoLayout unless the panel is absolute or a pass is already
 * running; DoLayout then picks the linear or the relative pass. Both passes measure each child
 * with BoxOf and write its position in panel space, with the origin at the bottom left and y
 * pointing up.
 */
#include "engine/ui/panel.h"

namespace engine {
namespace {

// Scaled size of a child, and the offsets from its box's edges to its position.
struct Box {
    // A 100 by 40 child at scale 0.5 with anchor (0.5, 1) gives w 50, h 20, left 25, bottom 20,
    // right 25, top 0.
    float w, h, left, bottom, right, top;
};

Box BoxOf(const Widget& w) {
    Size s = w.GetContentSize();
    // A mirrored child has a negative scale; its box must still have a positive size.
    float sw = s.width * std::abs(w.GetScaleX());
    float sh = s.height * std::abs(w.GetScaleY());
    Vec2 a = w.GetAnchorPoint();
    return {sw, sh, a.x * sw, a.y * sh, (1 - a.x) * sw, (1 - a.y) * sh};
}

}  // namespace

Panel::Panel() { SetAnchorPoint({0, 0}); }

void Panel::AddChild(const RefPtr<Node>& child, int z, int tag) {
    auto* w = dynamic_cast<Widget*>(child.Get());
    // The percentages are fractions of the panel's present size: 0.5 of a 200 wide panel gives
    // 100. This comes before the add so that a layout set off by the add already measures the
    // final size.
    if (w && !child->GetParent() && w->UsesSizePercent()) {
        Size s = GetContentSize();
        w->SetSize({s.width * w->GetSizePercent().x, s.height * w->GetSizePercent().y});
    }
    Node::AddChild(child, z, tag);
}

void Panel::OnChildChanged(Node& child) {
    // While a pass runs, changes it causes itself must not start another pass inside it.
    if (layoutType_ == LayoutType::Absolute || layingOut_ || !dynamic_cast<Widget*>(&child)) return;
    DoLayout();
}

std::optional<Color4> Panel::GetBackGroundFill() const {
    if (bgOpacity_ == 0) return std::nullopt;
    return Color4{bgColor_.r, bgColor_.g, bgColor_.b, bgOpacity_};
}

void Panel::SetBackGroundImage(std::string_view path, ImageKind kind) {
    bgImage_ = ResolveImagePath(path, kind, ImageUse::PanelBackground);
}

void Panel::DoLayout() {
    if (layingOut_) return;
    layingOut_ = true;
    switch (layoutType_) {
        case LayoutType::Absolute: break;
        case LayoutType::LinearVertical: LayoutLinear(true); break;
        case LayoutType::LinearHorizontal: LayoutLinear(false); break;
        case LayoutType::Relative: LayoutRelative(); break;
    }
    layingOut_ = false;
}

void Panel::LayoutLinear(bool vertical) {
    Size ps = GetContentSize();
    // The cursor is the edge the next child starts from: down from the top, or right from 0.
    float cursor = vertical ? ps.height : 0;
    for (Widget* c : GetWidgetChildren()) {
        if (!c->IsVisible()) continue;
        Box b = BoxOf(*c);
        auto param = c->GetLayoutParameter();
        Margin m = param ? param->margin : Margin{};
        LinearGravity g = param ? param->gravity : LinearGravity::None;
        Vec2 p = c->GetPosition();
        if (vertical) {
            // In a 200 high panel, a 40 high child with anchor y 0.5 and margins of 10 above and 5
            // below lands at 170 and leaves the cursor at 145.
            p.y = cursor - m.top - b.top;
            cursor = p.y - b.bottom - m.bottom;
            p.x = b.left + m.left;
            // Gravity acts only across the line of children; a value meant for the other direction
            // leaves the child at the left.
            if (g == LinearGravity::Right) p.x = ps.width - b.right - m.right;
            if (g == LinearGravity::CenterHorizontal) p.x = ps.width / 2 - b.w / 2 + b.left + m.left - m.right;
        } else {
            p.x = cursor + m.left + b.left;
            cursor = p.x + b.right + m.right;
            p.y = ps.height - b.top - m.top;
            if (g == LinearGravity::Bottom) p.y = b.bottom + m.bottom;
            if (g == LinearGravity::CenterVertical) p.y = ps.height / 2 - b.h / 2 + b.bottom + m.bottom - m.top;
        }
        c->SetPosition(p);
    }
}

void Panel::LayoutRelative() {
    Size ps = GetContentSize();
    for (Widget* c : GetWidgetChildren()) {
        auto param = c->GetLayoutParameter();
        // Children without a relative alignment keep the position they have.
        if (!param || param->kind != LayoutParameter::Kind::Relative || param->align == RelativeAlign::None) continue;
        Box b = BoxOf(*c);
        Margin m = param->margin;
        int col = 0, row = 0;  // 0 left/top, 1 centre, 2 right/bottom
        switch (param->align) {
            case RelativeAlign::TopLeft: break;
            case RelativeAlign::TopCenter: col = 1; break;
            case RelativeAlign::TopRight: col = 2; break;
            case RelativeAlign::CenterLeft: row = 1; break;
            case RelativeAlign::Center: col = row = 1; break;
            case RelativeAlign::CenterRight: col = 2; row = 1; break;
            case RelativeAlign::BottomLeft: row = 2; break;
            case RelativeAlign::BottomCenter: col = 1; row = 2; break;
            case RelativeAlign::BottomRight: col = 2; row = 2; break;
            case RelativeAlign::None: break;
        }
        // Margins count only against an edge; on a centred axis they are ignored.
        float x = col == 0 ? b.left + m.left : col == 2 ? ps.width - b.right - m.right : ps.width / 2 - b.w / 2 + b.left;
        float y = row == 0 ? ps.height - b.top - m.top : row == 2 ? b.bottom + m.bottom : ps.height / 2 - b.h / 2 + b.bottom;
        c->SetPosition({x, y});
    }
}

void Panel::CopySpecialProperties(const Widget& from) {
    const auto& o = static_cast<const Panel&>(from);
    bgColor_ = o.bgColor_;
    bgOpacity_ = o.bgOpacity_;
    bgEndColor_ = o.bgEndColor_;
    bgImage_ = o.bgImage_;
    bgScale9_ = o.bgScale9_;
    bgInsets_ = o.bgInsets_;
    clipping_ = o.clipping_;
    layoutType_ = o.layoutType_;
}

}  // namespace engine
