#pragma once
// ScrollView: a clipping view over an inner container that the player drags (optionally with
// bounce) or the game jumps or animates. Vertical geometry: min = view height - inner height;
// the inner container's y runs from min (the top shows) to 0 (the bottom shows). Horizontal:
// x runs from 0 (the left shows) to view width - inner width.
//
// ListView: a ScrollView whose inner container holds items laid out one after another (top
// first, or left first), with an item model to clone, a margin, a gravity and the index of the
// item last touched.
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/panel.h"

namespace engine {

enum class ScrollDirection { Vertical, Horizontal, Both };
enum class ScrollEvent { Scrolling, ScrollToTop, ScrollToBottom, BounceTop, BounceBottom };

class ScrollView : public Panel {
public:
    using Listener = std::function<void(ScrollView*, ScrollEvent)>;
    static constexpr float kDragThreshold = 10;

    ScrollView();
    ~ScrollView() override;
    std::string Description() const override { return "ScrollView"; }

    // Children go into the inner container, and the view's child look-ups and removals see
    // them there, as the screens expect. Walkers holding a Node still see the real tree (the
    // view, then its inner container).
    using Panel::AddChild;
    void AddChild(const RefPtr<Node>& child, int z = 0, int tag = kNoTag) override;
    void RemoveChild(Node* child, bool cleanup = true) override;
    void RemoveAllChildren(bool cleanup = true) override;
    Node* GetChildByTag(int tag) const override;
    Node* GetChildByName(std::string_view name) const override;
    const std::vector<RefPtr<Node>>& GetChildren() const { return inner_->GetChildren(); }
    std::size_t GetChildrenCount() const { return inner_->GetChildrenCount(); }
    Panel* GetInnerContainer() const { return inner_.Get(); }
    void SetInnerContainerSize(Size s);
    Size GetInnerContainerSize() const { return inner_->GetContentSize(); }
    void SetContentSize(Size s) override;
    void SetDirection(ScrollDirection d) { direction_ = d; }
    ScrollDirection GetDirection() const { return direction_; }
    void SetBounceEnabled(bool on) { bounce_ = on; }
    bool IsBounceEnabled() const { return bounce_; }
    bool ClipsChildren() const override { return true; }

    float MinY() const;
    float MinX() const;
    void JumpToTop();
    void JumpToBottom();
    void JumpToLeft();
    void JumpToRight();
    // 0 shows the top (left), 100 the bottom (right).
    void JumpToPercentVertical(float percent);
    void JumpToPercentHorizontal(float percent);
    void ScrollToBottom(float duration);
    // The inner container's position; with a duration it moves there over that time.
    Vec2 GetContentOffset() const { return inner_->GetPosition(); }
    void SetContentOffset(Vec2 offset, float duration = 0);
    bool IsScrolling() const { return animLeft_ > 0; }

    void AddEventListener(Listener fn) { onScroll_ = std::move(fn); }

    // Touch handling of the view itself, and the test of a child's drag.
    bool InterceptMoved(const Touch& t) const;
    void HandleTouchBegan(const Touch& t) override;
    void HandleTouchMoved(const Touch& t) override;
    void HandleTouchEnded(const Touch& t) override;
    void HandleTouchCancelled(const Touch& t) override;
    bool HasDragged() const { return dragged_; }

    void Update(float dt) override;

protected:
    RefPtr<Widget> CreateCloneInstance() const override { return MakeRef<ScrollView>(); }
    void CopySpecialProperties(const Widget& from) override;
    void CloneChildren(Widget& copy) const override;
    void MoveInner(Vec2 p, bool allowBeyond);
    void Fire(ScrollEvent e);
    virtual void OnInnerMoved() {}
    const Node& ContentHolder() const override { return *inner_; }
    // The view's own children are its inner container and attached nodes: nothing to lay out.
    void OnChildChanged(Node&) override {}
    // A child of the inner container was added, removed, resized, shown or hidden.
    virtual void OnContentChanged(Node& /*child*/) {}

    friend class ScrollContent;

private:
    Vec2 Clamp(Vec2 p) const;
    void EndDrag(const Touch& t);

    RefPtr<Panel> inner_;
    ScrollDirection direction_ = ScrollDirection::Vertical;
    bool bounce_ = false;
    bool dragged_ = false;
    Vec2 animFrom_, animTo_;
    float animTime_ = 0, animLeft_ = 0;
    Listener onScroll_;
};

enum class ListViewEvent { SelectedItem };
enum class ListGravity { Left, Right, CenterHorizontal, Top, Bottom, CenterVertical };

class ListView : public ScrollView {
public:
    using SelectListener = std::function<void(ListView*, ListViewEvent)>;

    ListView();
    std::string Description() const override { return "ListView"; }

    // A widget added as a child becomes the last item; removing an item's widget removes the
    // item, also when it removes itself.
    using ScrollView::AddChild;
    void AddChild(const RefPtr<Node>& child, int z = 0, int tag = kNoTag) override;
    void RemoveChild(Node* child, bool cleanup = true) override;
    void RemoveAllChildren(bool cleanup = true) override;

    void SetItemModel(const RefPtr<Widget>& model) { model_ = model; }
    Widget* GetItemModel() const { return model_.Get(); }
    void PushBackDefaultItem();
    void PushBackCustomItem(const RefPtr<Widget>& item);
    void InsertDefaultItem(int index);
    void InsertCustomItem(const RefPtr<Widget>& item, int index);
    void RemoveItem(int index);
    void RemoveLastItem();
    void RemoveAllItems();
    Widget* GetItem(int index) const;
    const std::vector<RefPtr<Widget>>& GetItems() const { return items_; }
    int GetIndex(const Widget* item) const;
    int GetItemCount() const { return static_cast<int>(items_.size()); }
    void SetItemsMargin(float m);
    float GetItemsMargin() const { return margin_; }
    void SetGravity(ListGravity g);
    void RefreshView();

    int GetCurSelectedIndex() const { return selected_; }
    // The item holding `w` (a descendant) becomes the selected one; -1 when none holds it.
    int SelectItemHolding(const Node* w);
    void AddSelectEventListener(SelectListener fn) { onSelect_ = std::move(fn); }
    void FireSelected();

    void HandleTouchBegan(const Touch& t) override;
    void HandleTouchEnded(const Touch& t) override;

protected:
    RefPtr<Widget> CreateCloneInstance() const override { return MakeRef<ListView>(); }
    void CopySpecialProperties(const Widget& from) override;
    void CloneChildren(Widget& copy) const override;
    void OnContentChanged(Node& child) override;

private:
    void Relayout();

    RefPtr<Widget> model_;
    std::vector<RefPtr<Widget>> items_;
    float margin_ = 0;
    ListGravity gravity_ = ListGravity::CenterHorizontal;
    int selected_ = -1;
    SelectListener onSelect_;
};

}  // namespace engine
