#include "engine/ui/touch_group.h"

#include "engine/node_walk.h"
#include "engine/ui/page_view.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/table_view.h"

namespace engine {
namespace {

// Topmost first: children above the node's content in reverse draw order, the node, then the
// children below it. A disabled widget hides its subtree; a clip excludes what lies outside.
// `world` is the node's world transform, carried down so each test costs one inversion.
//
// Visibility gates touches as it gates drawing: what the player cannot see cannot be tapped, so
// a hidden node silences itself and its whole subtree, and screens need not untouch the panels
// they hide. The two places that must answer while hidden (an empty place of the team set, which
// still takes drags and drops; the chapter-clear panel, which catches the view's touches before
// it shows) opt in by name with SetTouchableWhenHidden: only that widget answers, never its
// children, and a hidden ancestor still silences it. Layer touch handlers are not widgets and
// stay active while hidden (the busy indicator blocks before it shows).
Widget* HitIn(Node* n, const Affine& world, Vec2 point) {
    if (dynamic_cast<TableView*>(n)) return nullptr;  // cells take no touches of their own
    auto* w = dynamic_cast<Widget*>(n);
    if (w && !w->IsEnabled()) return nullptr;
    if (!n->IsVisible()) {
        const bool answers = w && w->IsTouchableWhenHidden() && w->IsTouchEnabled() && w->HitTestWith(world, point);
        return answers ? w : nullptr;
    }
    if (w && w->ClipsChildren() && !w->HitTestWith(world, point)) return nullptr;
    Vec2 o = n->ChildOrigin();
    Affine inner = world * Affine{1, 0, 0, 1, o.x, o.y};
    const auto& kids = n->GetChildren();
    std::size_t i = kids.size();
    for (; i > 0 && ChildDrawsAboveOwn(*n, *kids[i - 1]); --i) {
        Node* k = kids[i - 1].Get();
        if (Widget* hit = HitIn(k, inner * k->LocalTransform(), point)) return hit;
    }
    if (w && w->IsTouchEnabled() && w->HitTestWith(world, point)) return w;
    for (; i > 0; --i) {
        Node* k = kids[i - 1].Get();
        if (Widget* hit = HitIn(k, inner * k->LocalTransform(), point)) return hit;
    }
    return nullptr;
}

bool IsScrollContainer(const Widget* w) {
    return dynamic_cast<const ScrollView*>(w) || dynamic_cast<const PageView*>(w);
}

}  // namespace

TouchGroup::TouchGroup(int priority) {
    SetTouchHandler(priority, true,
                    TouchCallbacks{[this](const Touch& t) { return Began(t); },
                                   [this](const Touch& t) { Moved(t); },
                                   [this](const Touch& t) { Finished(t, false); },
                                   [this](const Touch& t) { Finished(t, true); }});
}

void TouchGroup::AddWidget(const RefPtr<Widget>& w, int z) { AddChild(w, z); }

void TouchGroup::RemoveWidget(Widget* w) { RemoveChild(w, true); }

std::vector<Widget*> TouchGroup::GetRoots() const {
    std::vector<Widget*> roots;
    for (const auto& c : GetChildren()) {
        if (auto* w = dynamic_cast<Widget*>(c.Get())) roots.push_back(w);
    }
    return roots;
}

Widget* TouchGroup::GetWidgetByName(std::string_view name) const {
    for (Widget* root : GetRoots()) {
        if (root->GetName() == name) return root;
        if (Widget* w = root->FindDescendant(name)) return w;
    }
    return nullptr;
}

void TouchGroup::Clear() {
    target_.Reset();
    containers_.clear();
    RemoveAllChildren(true);
}

Widget* TouchGroup::HitWidget(Vec2 world) const {
    for (const Node* n = this; n; n = n->GetParent()) {
        if (!n->IsVisible()) return nullptr;  // a hidden group shows none of its widgets
    }
    const auto& kids = GetChildren();
    for (std::size_t i = kids.size(); i > 0; --i) {
        Node* k = kids[i - 1].Get();
        if (Widget* hit = HitIn(k, k->WorldTransform(), world)) return hit;
    }
    return nullptr;
}

void TouchGroup::Target(Widget* w) {
    target_ = RefPtr<Widget>(w);
    targetStamp_ = w ? w->GetDetachStamp() : 0;
}

bool TouchGroup::TargetLive() const {
    return target_ && target_->IsRunning() && target_->GetDetachStamp() == targetStamp_;
}

bool TouchGroup::Began(const Touch& t) {
    Widget* hit = HitWidget(t.location);
    if (!hit) return false;
    Target(hit);
    intercepted_ = false;
    containers_.clear();
    for (Node* n = hit->GetParent(); n && n != this; n = n->GetParent()) {
        auto* w = dynamic_cast<Widget*>(n);
        if (!w) continue;
        if (auto* list = dynamic_cast<ListView*>(w)) list->SelectItemHolding(hit);
        if (IsScrollContainer(w) && w->IsTouchEnabled()) containers_.emplace_back(w);
    }
    RefPtr<Widget> keep = target_;
    keep->HandleTouchBegan(t);
    return true;
}

Widget* TouchGroup::Interceptor(const Touch& t) const {
    for (const auto& c : containers_) {
        if (!c->IsRunning()) continue;
        if (auto* s = dynamic_cast<ScrollView*>(c.Get()); s && s->InterceptMoved(t)) return s;
        if (auto* p = dynamic_cast<PageView*>(c.Get()); p && p->InterceptMoved(t)) return p;
    }
    return nullptr;
}

void TouchGroup::Moved(const Touch& t) {
    if (!TargetLive()) return;
    RefPtr<Widget> keep = target_;
    if (!intercepted_ && !IsScrollContainer(keep.Get())) {
        if (Widget* view = Interceptor(t)) {
            intercepted_ = true;
            RefPtr<Widget> viewKeep(view);
            keep->HandleTouchCancelled(t);
            Target(view);
            Touch start = t;
            start.location = start.previous = t.start;
            view->HandleTouchBegan(start);
            keep = viewKeep;
        }
    }
    if (TargetLive()) keep->HandleTouchMoved(t);
}

void TouchGroup::Finished(const Touch& t, bool cancelled) {
    bool live = TargetLive();
    RefPtr<Widget> keep = std::move(target_);
    target_.Reset();
    auto containers = std::move(containers_);
    containers_.clear();
    if (!keep || !live) return;
    if (cancelled) {
        keep->HandleTouchCancelled(t);
        return;
    }
    keep->HandleTouchEnded(t);
    if (intercepted_ || !keep->HitTest(t.location)) return;
    // a tap inside a list item also selects the item, after the child heard its end
    for (const auto& c : containers) {
        if (auto* list = dynamic_cast<ListView*>(c.Get()); list && list->GetCurSelectedIndex() >= 0) {
            list->FireSelected();
            break;
        }
    }
}

}  // namespace engine
