/*
 * Implements the base widget: hit testing, touch reporting, child lookup and cloning. The touch
 * handlers record the point and update the pressed flag before FireTouchEvent calls the listener,
 * so the listener reads current values. Attached nodes sit in the same child list as widget
 * children and differ only by the attached_ mark, which lookups and cloning check in order to skip
 * them. Clone makes a new instance, then copies the common properties, the subclass's own and last
 * the children.
 */
#include "engine/ui/widget.h"

#include <algorithm>

#include "engine/guard.h"

namespace engine {

Widget::Widget() { SetAnchorPoint({0.5f, 0.5f}); }

bool Widget::IsEnabledInTree() const {
    for (const Node* n = this; n; n = n->GetParent()) {
        if (auto* w = dynamic_cast<const Widget*>(n); w && !w->enabled_) return false;
    }
    return true;
}

bool Widget::HitTest(Vec2 world) const { return HitTestWith(WorldTransform(), world); }

bool Widget::HitTestWith(const Affine& worldTransform, Vec2 world) const {
    Size s = GetContentSize();
    if (s.width <= 0 || s.height <= 0) return false;  // no area, nothing to touch
    // The point is brought into the widget's own space, so the test is a plain box check with the
    // edges included: in a 100 by 40 box, (100, 40) hits and (101, 40) misses.
    Vec2 p = worldTransform.Inverse().Apply(world);
    return p.x >= 0 && p.y >= 0 && p.x <= s.width && p.y <= s.height;
}

bool Widget::IsInsideAncestorClips(Vec2 world) const {
    for (const Node* n = GetParent(); n; n = n->GetParent()) {
        auto* w = dynamic_cast<const Widget*>(n);
        if (w && w->ClipsChildren() && !w->HitTest(world)) return false;
    }
    return true;
}

Vec2 Widget::ChildOrigin() const {
    // With the default centre anchor, a child at (0, 0) in a 100 by 40 widget sits at (50, 20)
    // from its bottom-left corner.
    return ChildrenFromCorner() ? Vec2{} : GetAnchorPointInPoints();
}

void Widget::FireTouchEvent(TouchEventType type) {
    if (!listener_) return;
    auto fn = listener_;  // the listener may replace itself or remove this widget
    RefPtr<Widget> keep(this);
    fn(this, type);
}

void Widget::HandleTouchBegan(const Touch& t) {
    touchBegan_ = t.location;
    pressed_ = true;
    FireTouchEvent(TouchEventType::Began);
}

void Widget::HandleTouchMoved(const Touch& t) {
    touchMoved_ = t.location;
    // Dragging off the box clears the pressed state and dragging back restores it; Moved is
    // reported either way.
    pressed_ = HitTest(t.location);
    FireTouchEvent(TouchEventType::Moved);
}

void Widget::HandleTouchEnded(const Touch& t) {
    touchEnded_ = t.location;
    pressed_ = false;
    // A release outside the box is reported as Cancelled, so a listener that acts on Ended ignores
    // it.
    FireTouchEvent(HitTest(t.location) ? TouchEventType::Ended : TouchEventType::Cancelled);
}

void Widget::HandleTouchCancelled(const Touch& t) {
    touchEnded_ = t.location;
    pressed_ = false;
    FireTouchEvent(TouchEventType::Cancelled);
}

void Widget::SetContentSize(Size s) {
    sizeGiven_ = true;
    Node::SetContentSize(s);
}

void Widget::AdoptImageSize(Size imageSize) {
    // Calls Node's version because the override would set sizeGiven_, and the first image's size
    // would then block that of every later image.
    if (!sizeGiven_) Node::SetContentSize(imageSize);
}

void Widget::AddNode(const RefPtr<Node>& node, int z, int tag) {
    if (!node || node->GetParent()) return;
    // marked before it joins, so a container laying out its children never counts it; and on
    // the widget itself, never inside a container's content
    node->attached_ = true;
    Node::AddChild(node, z, tag);
}

std::vector<Node*> Widget::GetNodes() const {
    std::vector<Node*> out;
    for (const auto& c : GetChildren()) {
        if (c->attached_) out.push_back(c.Get());
    }
    return out;
}

// HasChild comes first, so the mark is read only from a node that is still a child.
bool Widget::IsAttachedNode(const Node* n) const { return HasChild(n) && n->attached_; }

void Widget::RemoveNode(Node* node, bool cleanup) {
    if (IsAttachedNode(node)) Node::RemoveChild(node, cleanup);
}

void Widget::RemoveAllNodes() {
    // The references are collected first because removal changes the child list being walked, and
    // they keep each node alive until its turn.
    std::vector<RefPtr<Node>> nodes;
    for (const auto& c : GetChildren()) {
        if (c->attached_) nodes.push_back(c);
    }
    // a clean-up handler may remove other nodes; each is removed only while still here
    for (auto& n : nodes) {
        if (IsAttachedNode(n.Get())) Node::RemoveChild(n.Get(), true);
    }
}

std::vector<Widget*> Widget::GetWidgetChildren() const {
    std::vector<Widget*> out;
    for (const auto& c : GetChildren()) {
        auto* w = dynamic_cast<Widget*>(c.Get());
        if (w && !c->attached_) out.push_back(w);
    }
    return out;
}

Widget* Widget::FindChild(std::string_view name) const {
    for (const auto& c : ContentHolder().GetChildren()) {
        auto* w = dynamic_cast<Widget*>(c.Get());
        if (w && !c->attached_ && w->GetName() == name) return w;
    }
    return nullptr;
}

Widget* Widget::FindDescendant(std::string_view name) const {
    for (const auto& c : GetChildren()) {
        auto* w = dynamic_cast<Widget*>(c.Get());
        // An attached widget is skipped together with everything below it.
        if (!w || c->attached_) continue;
        if (w->GetName() == name) return w;
        if (Widget* found = w->FindDescendant(name)) return found;
    }
    return nullptr;
}

Widget* Widget::FindByPath(std::string_view path) const {
    const Widget* at = this;
    while (!path.empty()) {
        // For "a.b/c" the first pass searches for "a" and leaves "b/c". A name may match at any
        // depth, so a path can leave out levels, but the first match is final: if "b" is not below
        // it, another "a" is not tried.
        std::size_t cut = path.find_first_of("./");
        std::string_view name = path.substr(0, cut);
        path = cut == std::string_view::npos ? std::string_view{} : path.substr(cut + 1);
        at = at->FindDescendant(name);
        if (!at) return nullptr;
    }
    return at == this ? nullptr : const_cast<Widget*>(at);
}

std::string Widget::PathFrom(const Widget* root) const {
    std::string path = GetName();
    for (const Node* n = GetParent(); n && n != root; n = n->GetParent()) {
        path = n->GetName() + "/" + path;
    }
    return path;
}

void Widget::CopyProperties(const Widget& from) {
    SetName(from.GetName());
    SetTag(from.GetTag());
    SetPosition(from.GetPosition());
    SetAnchorPoint(from.GetAnchorPoint());
    // Node's version leaves sizeGiven_ alone, and the flag is then copied as it was, so the clone
    // of a widget without a given size can still adopt an image's size.
    Node::SetContentSize(from.GetContentSize());
    sizeGiven_ = from.sizeGiven_;
    SetScale(from.GetScaleX(), from.GetScaleY());
    SetRotation(from.GetRotation());
    SetVisible(from.IsVisible());
    SetOpacity(from.GetOpacity());
    SetColor(from.GetColor());
    SetLocalZOrder(from.GetLocalZOrder());
    sizePercent_ = from.sizePercent_;
    usePercent_ = from.usePercent_;
    flipX_ = from.flipX_;
    flipY_ = from.flipY_;
    touchEnabled_ = from.touchEnabled_;
    touchableWhenHidden_ = from.touchableWhenHidden_;
    enabled_ = from.enabled_;
    bright_ = from.bright_;
    // each clone places itself: editing one clone's margins must not move the others
    layoutParam_ = from.layoutParam_ ? std::make_shared<LayoutParameter>(*from.layoutParam_) : nullptr;
}

void Widget::CopySpecialProperties(const Widget&) {}

RefPtr<Widget> Widget::Clone() const {
    RefPtr<Widget> copy = CreateCloneInstance();
    copy->CopyProperties(*this);
    copy->CopySpecialProperties(*this);
    CloneChildren(*copy);
    return copy;
}

void Widget::CloneChildren(Widget& copy) const {
    for (Widget* child : GetWidgetChildren()) {
        copy.AddChild(child->Clone(), child->GetLocalZOrder(), child->GetTag());
    }
}

}  // namespace engine
