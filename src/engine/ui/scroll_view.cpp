/*
 * Scrolls an inner container inside a clipping view, and builds a list of items on top of that.
 * ScrollView passes its children on to the container; drags, jumps and animation steps all move it
 * through MoveInner, which limits the position when asked and sends the events. ListView also
 * keeps its items in order in items_, and Relayout derives the container's size and the item
 * positions from that order. Whatever changes items_ must also correct selected_, which is an
 * index into it.
 */
#include "engine/ui/scroll_view.h"

#include <algorithm>
#include <cmath>

namespace engine {

// The inner container: tells its view when its content changes.
class ScrollContent : public Panel {
public:
    // Plain back pointer, set by the view's constructor and cleared by its destructor, as someone
    // else may still hold a reference to the container.
    ScrollView* owner = nullptr;

protected:
    void OnChildChanged(Node& child) override {
        // The panel's own layout comes first, so the view hears of the change after the children
        // are placed.
        Panel::OnChildChanged(child);
        if (owner) owner->OnContentChanged(child);
    }
};

ScrollView::ScrollView() {
    auto inner = MakeRef<ScrollContent>();
    inner->owner = this;
    inner_ = inner;
    SetTouchEnabled(true);
    // The base version is named on purpose: the view's own AddChild would try to put the container
    // into itself.
    Node::AddChild(inner_, 0, kNoTag);
}

ScrollView::~ScrollView() {
    if (auto* inner = dynamic_cast<ScrollContent*>(inner_.Get())) inner->owner = nullptr;
}

void ScrollView::AddChild(const RefPtr<Node>& child, int z, int tag) { inner_->AddChild(child, z, tag); }

void ScrollView::RemoveChild(Node* child, bool cleanup) {
    if (inner_->HasChild(child)) {
        inner_->RemoveChild(child, cleanup);
    } else if (child != inner_.Get()) {
        // Nodes attached to the view itself are removed here. A request to remove the container is
        // ignored, since nearly every method relies on it.
        Panel::RemoveChild(child, cleanup);
    }
}

void ScrollView::RemoveAllChildren(bool cleanup) { inner_->RemoveAllChildren(cleanup); }

Node* ScrollView::GetChildByTag(int tag) const { return inner_->GetChildByTag(tag); }

Node* ScrollView::GetChildByName(std::string_view name) const { return inner_->GetChildByName(name); }

void ScrollView::SetContentSize(Size s) {
    Panel::SetContentSize(s);
    // Setting the same inner size again stretches the container where the view has outgrown it.
    if (inner_) SetInnerContainerSize(inner_->GetContentSize());
}

void ScrollView::SetInnerContainerSize(Size s) {
    Size view = GetContentSize();
    // Zero while the top shows. With a view of 100 and an inner height of 300 at y -200, growing
    // to 400 moves y to -300, so the top still shows.
    float distFromTop = MinY() - inner_->GetPosition().y;
    inner_->SetContentSize({std::max(s.width, view.width), std::max(s.height, view.height)});
    // keep what shows at the top in place
    MoveInner({inner_->GetPosition().x, MinY() - distFromTop}, false);
}

float ScrollView::MinY() const { return GetContentSize().height - inner_->GetContentSize().height; }
float ScrollView::MinX() const { return GetContentSize().width - inner_->GetContentSize().width; }

Vec2 ScrollView::Clamp(Vec2 p) const {
    // std::clamp needs its low bound no higher than its high one, so the low bound is capped at 0;
    // content that fits is then held at 0.
    return {std::clamp(p.x, std::min(MinX(), 0.0f), 0.0f), std::clamp(p.y, std::min(MinY(), 0.0f), 0.0f)};
}

void ScrollView::Fire(ScrollEvent e) {
    if (!onScroll_) return;
    // The listener may replace itself or release the view, so both are held for the length of the
    // call.
    auto fn = onScroll_;
    RefPtr<Widget> keep(this);
    fn(this, e);
}

void ScrollView::MoveInner(Vec2 p, bool allowBeyond) {
    Vec2 to = allowBeyond ? p : Clamp(p);
    Vec2 from = inner_->GetPosition();
    // A move that changes nothing sends no events, so jumping to the place already shown is
    // silent.
    if (to == from) return;
    inner_->SetPosition(to);
    OnInnerMoved();
    // Members are still read after the Scrolling listener returns, so the view must outlive all
    // the calls below.
    RefPtr<Widget> keep(this);
    Fire(ScrollEvent::Scrolling);
    // reaching an end of content that does not fit; vertical only, as the events name it
    float min = MinY();
    if (direction_ == ScrollDirection::Horizontal || min >= 0) return;
    // Only arriving at an end counts: with min -200, going from -150 to -200 sends ScrollToTop,
    // while a further move beyond it does not send it again.
    if (to.y <= min && from.y > min) Fire(ScrollEvent::ScrollToTop);
    if (to.y >= 0 && from.y < 0) Fire(ScrollEvent::ScrollToBottom);
}

void ScrollView::JumpToTop() { MoveInner({inner_->GetPosition().x, MinY()}, false); }
void ScrollView::JumpToBottom() { MoveInner({inner_->GetPosition().x, 0}, false); }
void ScrollView::JumpToLeft() { MoveInner({0, inner_->GetPosition().y}, false); }
void ScrollView::JumpToRight() { MoveInner({MinX(), inner_->GetPosition().y}, false); }

void ScrollView::JumpToPercentVertical(float percent) {
    // With MinY at -200, 25 percent gives y -150: a quarter of the way from the top to the bottom.
    MoveInner({inner_->GetPosition().x, MinY() * (1 - percent / 100)}, false);
}

void ScrollView::JumpToPercentHorizontal(float percent) {
    MoveInner({MinX() * percent / 100, inner_->GetPosition().y}, false);
}

void ScrollView::ScrollToBottom(float duration) { SetContentOffset({inner_->GetPosition().x, 0}, duration); }

// The offset is not limited to the content's range, with or without a duration. A duration of 0 or
// less also ends a running animation.
void ScrollView::SetContentOffset(Vec2 offset, float duration) {
    if (duration <= 0) {
        animLeft_ = 0;
        MoveInner(offset, true);
        return;
    }
    animFrom_ = inner_->GetPosition();
    animTo_ = offset;
    // Update divides by animTime_; the early return above guarantees it is positive here.
    animTime_ = animLeft_ = duration;
    ScheduleUpdate();
}

void ScrollView::Update(float dt) {
    if (animLeft_ <= 0) return;
    animLeft_ = std::max(0.0f, animLeft_ - dt);
    float k = 1 - animLeft_ / animTime_;
    // The last step takes the target itself, so rounding in k cannot leave the container slightly
    // off.
    Vec2 p = animLeft_ == 0 ? animTo_ : animFrom_ + (animTo_ - animFrom_) * k;
    MoveInner(p, true);
    // The time left is read again after the move: if a listener has just started a new scroll,
    // updates must go on.
    if (animLeft_ == 0) UnscheduleUpdate();
}

bool ScrollView::InterceptMoved(const Touch& t) const {
    // Measured from where the touch began, so a slow drag made of small moves still passes the
    // threshold.
    Vec2 d = t.location - t.start;
    float along = direction_ == ScrollDirection::Vertical     ? std::fabs(d.y)
                  : direction_ == ScrollDirection::Horizontal ? std::fabs(d.x)
                                                              : std::hypot(d.x, d.y);
    return along > kDragThreshold;
}

void ScrollView::HandleTouchBegan(const Touch& t) {
    dragged_ = false;
    // A touch stops a running animation where it stands.
    animLeft_ = 0;
    Widget::HandleTouchBegan(t);
}

void ScrollView::HandleTouchMoved(const Touch& t) {
    if (!dragged_ && !InterceptMoved(t)) return;
    // the first move past the threshold carries the whole way from the start
    Vec2 d = t.location - (dragged_ ? t.previous : t.start);
    dragged_ = true;
    if (direction_ == ScrollDirection::Vertical) d.x = 0;
    if (direction_ == ScrollDirection::Horizontal) d.y = 0;
    // With bounce on, the drag may pull the container past its ends; EndDrag puts it back.
    MoveInner(inner_->GetPosition() + d, bounce_);
    Widget::HandleTouchMoved(t);
}

// Puts an overstretched container back at once, without animation. The bounce events tell only of
// vertical overshoot; a horizontal one is corrected without them.
void ScrollView::EndDrag(const Touch&) {
    Vec2 p = inner_->GetPosition();
    Vec2 c = Clamp(p);
    if (c == p) return;
    bool pastBottom = p.y > c.y;
    bool pastTop = p.y < c.y;
    MoveInner(c, false);
    if (pastBottom) Fire(ScrollEvent::BounceBottom);
    if (pastTop) Fire(ScrollEvent::BounceTop);
}

void ScrollView::HandleTouchEnded(const Touch& t) {
    EndDrag(t);
    Widget::HandleTouchEnded(t);
}

void ScrollView::HandleTouchCancelled(const Touch& t) {
    EndDrag(t);
    Widget::HandleTouchCancelled(t);
}

void ScrollView::CopySpecialProperties(const Widget& from) {
    Panel::CopySpecialProperties(from);
    const auto& o = static_cast<const ScrollView&>(from);
    direction_ = o.direction_;
    bounce_ = o.bounce_;
    // Set directly on the container rather than through MoveInner, so copying sends no scroll
    // events.
    inner_->SetContentSize(o.inner_->GetContentSize());
    inner_->SetPosition(o.inner_->GetPosition());
}

void ScrollView::CloneChildren(Widget& copy) const {
    auto& target = static_cast<ScrollView&>(copy);
    // Walks the container's children, not the view's: the copy has already made a container of its
    // own, and its AddChild puts the clones there.
    for (Widget* child : inner_->GetWidgetChildren()) {
        target.AddChild(child->Clone(), child->GetLocalZOrder(), child->GetTag());
    }
}

// ---- ListView ---------------------------------------------------------------------------------

ListView::ListView() { SetBounceEnabled(false); }

void ListView::AddChild(const RefPtr<Node>& child, int z, int tag) {
    auto item = RefCast<Widget>(child);
    // Nodes that are not widgets, or that already have a parent, take the plain route and do not
    // become items.
    if (!item || child->GetParent()) return ScrollView::AddChild(child, z, tag);
    // Tag and z order are stored on the item now because InsertCustomItem adds it without them.
    if (tag != kNoTag) item->SetTag(tag);
    item->SetLocalZOrder(z);
    PushBackCustomItem(item);
}

void ListView::RemoveChild(Node* child, bool cleanup) {
    int i = GetIndex(dynamic_cast<Widget*>(child));
    if (i < 0) return ScrollView::RemoveChild(child, cleanup);
    // Erasing the entry drops the list's reference, yet the item is still needed for the removal
    // below.
    RefPtr<Widget> item = items_[static_cast<std::size_t>(i)];
    // The entry goes before the container lets the item go, so OnContentChanged no longer finds it
    // and cannot erase a second one.
    items_.erase(items_.begin() + i);
    if (selected_ == i) selected_ = -1;
    // The selection follows its item: with 3 selected, removing item 1 makes it 2.
    if (selected_ > i) --selected_;
    GetInnerContainer()->RemoveChild(item.Get(), cleanup);
    Relayout();
}

void ListView::RemoveAllChildren(bool cleanup) {
    items_.clear();
    selected_ = -1;
    ScrollView::RemoveAllChildren(cleanup);
    Relayout();
}

void ListView::OnContentChanged(Node& child) {
    int i = GetIndex(dynamic_cast<Widget*>(&child));
    if (i < 0) return;
    if (child.GetParent() != GetInnerContainer()) {
        // the item left by itself (RemoveFromParent on the item)
        items_.erase(items_.begin() + i);
        if (selected_ == i) selected_ = -1;
        if (selected_ > i) --selected_;
    }
    // An item still in the container was resized, shown or hidden, or just added, and needs only
    // new positions.
    Relayout();
}

void ListView::PushBackDefaultItem() {
    if (model_) PushBackCustomItem(model_->Clone());
}

void ListView::PushBackCustomItem(const RefPtr<Widget>& item) { InsertCustomItem(item, GetItemCount()); }

void ListView::InsertDefaultItem(int index) {
    if (model_) InsertCustomItem(model_->Clone(), index);
}

void ListView::InsertCustomItem(const RefPtr<Widget>& item, int index) {
    if (!item || item->GetParent()) return;
    // Out of range indices are pulled in: with three items, -1 inserts at the front and 99 at the
    // end.
    index = std::clamp(index, 0, GetItemCount());
    // Listed before it joins the container, so that the notice of the add already finds its index.
    items_.insert(items_.begin() + index, item);
    GetInnerContainer()->AddChild(item);
    if (selected_ >= index) ++selected_;
    Relayout();
}

void ListView::RemoveItem(int index) {
    // Also covers RemoveLastItem on an empty list, which asks for -1.
    if (index < 0 || index >= GetItemCount()) return;
    RemoveChild(items_[static_cast<std::size_t>(index)].Get(), true);
}

void ListView::RemoveLastItem() { RemoveItem(GetItemCount() - 1); }

void ListView::RemoveAllItems() {
    // The local vector keeps the items alive while they are removed, and the emptied list makes
    // OnContentChanged pass over them. Other children of the container stay, unlike in
    // RemoveAllChildren.
    auto items = std::move(items_);
    items_.clear();
    selected_ = -1;
    for (auto& item : items) GetInnerContainer()->RemoveChild(item.Get(), true);
    Relayout();
}

Widget* ListView::GetItem(int index) const {
    if (index < 0 || index >= GetItemCount()) return nullptr;
    return items_[static_cast<std::size_t>(index)].Get();
}

int ListView::GetIndex(const Widget* item) const {
    for (std::size_t i = 0; i < items_.size(); ++i) {
        if (items_[i].Get() == item) return static_cast<int>(i);
    }
    return -1;
}

void ListView::SetItemsMargin(float m) {
    margin_ = m;
    Relayout();
}

void ListView::SetGravity(ListGravity g) {
    gravity_ = g;
    Relayout();
}

void ListView::RefreshView() { Relayout(); }

// Lays the items out by their unscaled content sizes; hidden ones keep their room. Three 40 high
// items with a margin of 10 make a total of 140, as the margin stands only between items.
void ListView::Relayout() {
    bool vertical = GetDirection() != ScrollDirection::Horizontal;
    float total = 0;
    for (std::size_t i = 0; i < items_.size(); ++i) {
        Size s = items_[i]->GetContentSize();
        total += (vertical ? s.height : s.width) + (i ? margin_ : 0);
    }
    Size view = GetContentSize();
    SetInnerContainerSize(vertical ? Size{view.width, total} : Size{total, view.height});
    // Read back because the container is never smaller than the view: a total of 140 in a 200 high
    // view gives 200, and starting from there keeps the first item at the top.
    Size inner = GetInnerContainerSize();
    float cursor = vertical ? inner.height : 0;
    for (auto& item : items_) {
        Size s = item->GetContentSize();
        Vec2 a = item->GetAnchorPoint();
        Vec2 p;
        if (vertical) {
            // From a cursor of 200, a 40 high item with anchor y 0.5 lands at 180; with a margin
            // of 10 the cursor moves to 150.
            p.y = cursor - (1 - a.y) * s.height;
            cursor -= s.height + margin_;
            // A gravity meant for the other direction ends up centred.
            p.x = gravity_ == ListGravity::Left    ? a.x * s.width
                  : gravity_ == ListGravity::Right ? inner.width - (1 - a.x) * s.width
                                                   : inner.width / 2 + (a.x - 0.5f) * s.width;
        } else {
            p.x = cursor + a.x * s.width;
            cursor += s.width + margin_;
            p.y = gravity_ == ListGravity::Bottom ? a.y * s.height
                  : gravity_ == ListGravity::Top  ? inner.height - (1 - a.y) * s.height
                                                  : inner.height / 2 + (a.y - 0.5f) * s.height;
        }
        item->SetPosition(p);
    }
}

// Climbs from the node to the ancestor directly under the container. If that is not an item, the
// result is -1 and the selection stays as it was.
int ListView::SelectItemHolding(const Node* w) {
    for (const Node* n = w; n && n != this; n = n->GetParent()) {
        if (n->GetParent() == GetInnerContainer()) {
            int i = GetIndex(dynamic_cast<const Widget*>(n));
            if (i >= 0) selected_ = i;
            return i;
        }
    }
    return -1;
}

void ListView::FireSelected() {
    if (!onSelect_) return;
    auto fn = onSelect_;
    RefPtr<Widget> keep(this);
    fn(this, ListViewEvent::SelectedItem);
}

void ListView::HandleTouchBegan(const Touch& t) {
    for (std::size_t i = 0; i < items_.size(); ++i) {
        // Where items overlap, the last one hit wins.
        if (items_[i]->HitTest(t.location)) selected_ = static_cast<int>(i);
    }
    ScrollView::HandleTouchBegan(t);
}

void ListView::HandleTouchEnded(const Touch& t) {
    // A touch that became a drag scrolls the list and does not report a selection.
    bool tap = !HasDragged();
    ScrollView::HandleTouchEnded(t);
    if (tap && selected_ >= 0) FireSelected();
}

void ListView::CopySpecialProperties(const Widget& from) {
    ScrollView::CopySpecialProperties(from);
    const auto& o = static_cast<const ListView&>(from);
    margin_ = o.margin_;
    gravity_ = o.gravity_;
    // The copy gets its own model, so changing one list's model leaves the other's alone.
    if (o.model_) model_ = o.model_->Clone();
}

void ListView::CloneChildren(Widget& copy) const {
    auto& target = static_cast<ListView&>(copy);
    // Goes through PushBackCustomItem so that the copy's item list and container agree; children
    // of the container that are not items are not cloned.
    for (const auto& item : items_) target.PushBackCustomItem(item->Clone());
}

}  // namespace engine
