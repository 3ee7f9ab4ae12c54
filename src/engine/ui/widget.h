#pragma once
// Widget: the base of the toolkit's tree. A widget is a node with a name path, touch flags, one
// touch listener, layout parameters and two kinds of children: widget children (found by name,
// cloned with the widget) and attached nodes (sprites, armatures, red dots; never cloned).
// Children of panels and scroll containers sit from the widget's bottom-left corner; those of
// every other widget sit from its anchor point.
//
// Widgets are made by the layout reader or in code with MakeRef and owned by their parent.
// Touches reach them through the TouchGroup they live in.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/node.h"
#include "engine/touch/touch_dispatcher.h"

namespace engine {

enum class TouchEventType { Began, Moved, Ended, Cancelled };

struct Margin {
    float left = 0, top = 0, right = 0, bottom = 0;
    friend bool operator==(const Margin&, const Margin&) = default;
};

enum class LinearGravity { None, Left, Top, Right, Bottom, CenterVertical, CenterHorizontal };
enum class RelativeAlign {
    None, TopLeft, TopCenter, TopRight, CenterLeft, Center, CenterRight,
    BottomLeft, BottomCenter, BottomRight,
};

// Placement of a child inside a panel with a linear or relative layout. One object may be
// shared by several widgets.
struct LayoutParameter {
    enum class Kind { Linear, Relative } kind = Kind::Linear;
    LinearGravity gravity = LinearGravity::None;
    RelativeAlign align = RelativeAlign::None;
    Margin margin;
};

class Widget : public Node {
public:
    using TouchListener = std::function<void(Widget* sender, TouchEventType type)>;

    Widget();

    // The widget's kind as layouts and the overrides name it ("Label", "Button" ...).
    virtual std::string Description() const { return "Widget"; }

    // A size given in code, by a layout or a clone is kept; until one is given, image widgets
    // take the size of the image they show.
    void SetSize(Size s) { SetContentSize(s); }
    Size GetSize() const { return GetContentSize(); }
    void SetContentSize(Size s) override;
    bool HasGivenSize() const { return sizeGiven_; }
    // Percent of the parent's size, when the layout gave one (readable; applied on AddChild).
    void SetSizePercent(Vec2 p) { sizePercent_ = p; usePercent_ = true; }
    Vec2 GetSizePercent() const { return sizePercent_; }
    bool UsesSizePercent() const { return usePercent_; }
    void SetFlipX(bool f) { flipX_ = f; }
    void SetFlipY(bool f) { flipY_ = f; }
    bool IsFlipX() const { return flipX_; }
    bool IsFlipY() const { return flipY_; }

    // --- touch -------------------------------------------------------------------------------
    void SetTouchEnabled(bool e) { touchEnabled_ = e; }
    bool IsTouchEnabled() const { return touchEnabled_; }
    // A hidden widget takes no touch, nor does anything under it. A widget that must answer
    // while it is itself hidden (an empty team place, a panel that catches touches before it
    // shows) says so here; a hidden ancestor still silences it, and its own children stay
    // silent while it is hidden.
    void SetTouchableWhenHidden(bool on) { touchableWhenHidden_ = on; }
    bool IsTouchableWhenHidden() const { return touchableWhenHidden_; }
    // Enabled is inherited: a widget takes touches only while it and every widget above it are.
    virtual void SetEnabled(bool e) { enabled_ = e; }
    bool IsEnabled() const { return enabled_; }
    bool IsEnabledInTree() const;
    virtual void SetBright(bool b) { bright_ = b; }
    bool IsBright() const { return bright_; }
    // The highlighted look set by the game, apart from the pressed look of a touch in progress.
    virtual void SetHighlighted(bool h) { highlighted_ = h; }
    bool IsHighlighted() const { return highlighted_; }
    bool IsPressed() const { return pressed_; }

    // One listener; setting it again replaces it.
    void AddTouchEventListener(TouchListener fn) { listener_ = std::move(fn); }
    bool HasTouchListener() const { return static_cast<bool>(listener_); }
    Vec2 GetTouchBeganPosition() const { return touchBegan_; }
    Vec2 GetTouchMovePosition() const { return touchMoved_; }
    Vec2 GetTouchEndPosition() const { return touchEnded_; }

    // Whether the world point lies in the widget's box (scale and rotation included); a box
    // without area holds no point.
    bool HitTest(Vec2 world) const;
    // The same with this widget's world transform already known (walks that carry it down).
    bool HitTestWith(const Affine& worldTransform, Vec2 world) const;
    // Whether `world` lies inside the clip area of every clipping container above.
    bool IsInsideAncestorClips(Vec2 world) const;
    virtual bool ClipsChildren() const { return false; }

    // Called by the touch group; subclasses add their own look and values.
    virtual void HandleTouchBegan(const Touch& t);
    virtual void HandleTouchMoved(const Touch& t);
    virtual void HandleTouchEnded(const Touch& t);
    virtual void HandleTouchCancelled(const Touch& t);

    // --- children ----------------------------------------------------------------------------
    // Attached nodes are kept apart from widget children. The widget holds them only as its
    // children: one that removes itself (an armature at its last frame) is simply gone.
    void AddNode(const RefPtr<Node>& node, int z = 0, int tag = kNoTag);
    std::vector<Node*> GetNodes() const;
    void RemoveNode(Node* node, bool cleanup = true);
    void RemoveAllNodes();
    bool IsAttachedNode(const Node* n) const;
    std::vector<Widget*> GetWidgetChildren() const;

    // A direct widget child by name (for scroll and list views: of the content).
    Widget* FindChild(std::string_view name) const;
    // Depth first, each widget before its children, the first match.
    Widget* FindDescendant(std::string_view name) const;
    // "a.b.c" or "a/b/c": each name is searched below the widget found for the one before.
    Widget* FindByPath(std::string_view path) const;
    // The path of names from `root` (excluded) down to this widget, joined with '/'.
    std::string PathFrom(const Widget* root) const;

    // --- layout ------------------------------------------------------------------------------
    void SetLayoutParameter(std::shared_ptr<LayoutParameter> p) { layoutParam_ = std::move(p); }
    const std::shared_ptr<LayoutParameter>& GetLayoutParameter() const { return layoutParam_; }

    // Deep copy of this subtree with properties, names and a copy of each layout parameter of
    // its own; no listener, no user data, no attached node, no action; detached.
    RefPtr<Widget> Clone() const;

    // Where children's coordinates start inside this widget's box.
    Vec2 ChildOrigin() const override;

protected:
    virtual RefPtr<Widget> CreateCloneInstance() const { return MakeRef<Widget>(); }
    virtual void CopySpecialProperties(const Widget& from);
    // Adds clones of this widget's children to `copy` (containers put them where they belong).
    virtual void CloneChildren(Widget& copy) const;
    virtual bool ChildrenFromCorner() const { return false; }
    // The node whose children are this widget's content (scroll views: the inner container).
    virtual const Node& ContentHolder() const { return *this; }
    void FireTouchEvent(TouchEventType type);
    // Takes the size of the shown image unless a size was given.
    void AdoptImageSize(Size imageSize);

private:
    void CopyProperties(const Widget& from);

    Vec2 sizePercent_;
    bool usePercent_ = false;
    bool sizeGiven_ = false;
    bool flipX_ = false, flipY_ = false;
    bool touchEnabled_ = false;
    bool touchableWhenHidden_ = false;
    bool enabled_ = true;
    bool bright_ = true;
    bool highlighted_ = false;
    bool pressed_ = false;
    TouchListener listener_;
    Vec2 touchBegan_, touchMoved_, touchEnded_;
    std::shared_ptr<LayoutParameter> layoutParam_;
};

// Finds `path` below `root` as a T, or throws ScriptError naming `where` and the path.
template <typename T>
T* FindWidget(const Widget& root, std::string_view path, std::string_view where);

}  // namespace engine

#include "engine/ui/widget_find.inl"
