#pragma once
// The scene-graph node. A parent holds its children by RefPtr; a node's actions are held by the
// node itself, so a node nobody holds dies with its actions. Everything observable (transform,
// colour, visibility, order) is kept here so tests and the renderer read the same state.
//
// Lifecycle: a node is "running" while it is inside the running scene. Enter fires when it joins
// the running scene (parent before child), exit when it leaves it (parent before child), and
// cleanup when it is removed with clean-up (stops and drops its actions, node-bound timers and
// per-frame update, for the whole subtree). Subclasses override the OnEnter/OnExit/OnCleanup
// hooks (no need to call the base); game owners install handlers with SetEventHandler.
#include <any>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/geometry.h"
#include "engine/ref.h"

namespace engine {

class Action;

enum class NodeEvent { Enter, Exit, Cleanup };

class Node : public Ref {
public:
    static constexpr int kNoTag = -1;

    Node();
    ~Node() override;

    // --- tree ---------------------------------------------------------------------------------
    // Children are kept in draw order: lower z first; among equal z, the one added (or reordered)
    // later comes after. Children with negative z draw below the parent's own content.
    // Containers that keep their content in an inner node (scroll and list views) override the
    // virtual ones, so content added or looked up through a base pointer lands where it belongs.
    virtual void AddChild(const RefPtr<Node>& child, int z = 0, int tag = kNoTag);
    void AddChild(const RefPtr<Node>& child, int z, std::string_view name);
    void RemoveFromParent(bool cleanup = true);
    virtual void RemoveChild(Node* child, bool cleanup = true);
    void RemoveChildByTag(int tag, bool cleanup = true);
    void RemoveChildByName(std::string_view name, bool cleanup = true);
    virtual void RemoveAllChildren(bool cleanup = true);
    // Moves this node under new_parent (exit/enter fire as the running state changes, actions are
    // kept). With keep_world_position the node's anchor stays where it is on screen.
    void Reparent(Node* new_parent, int z, bool keep_world_position);

    // Direct children only; the first match in draw order. kNoTag matches nothing.
    virtual Node* GetChildByTag(int tag) const;
    virtual Node* GetChildByName(std::string_view name) const;
    // The real tree: walkers (hit tests, the renderer) read this through a Node.
    const std::vector<RefPtr<Node>>& GetChildren() const { return children_; }
    std::size_t GetChildrenCount() const { return children_.size(); }
    bool HasChild(const Node* child) const;
    Node* GetParent() const { return parent_; }

    void ReorderChild(Node* child, int z);
    void SetLocalZOrder(int z);
    int GetLocalZOrder() const { return z_order_; }
    // Arrival stamp used to order equal z; larger is later.
    std::uint64_t GetArrivalOrder() const { return arrival_; }

    // --- properties ---------------------------------------------------------------------------
    void SetPosition(Vec2 p) { position_ = p; }
    void SetPosition(float x, float y) { position_ = {x, y}; }
    void SetPositionX(float x) { position_.x = x; }
    void SetPositionY(float y) { position_.y = y; }
    Vec2 GetPosition() const { return position_; }

    // Normalised: (0, 0) bottom-left of the node's box, (1, 1) top-right.
    void SetAnchorPoint(Vec2 a) { anchor_ = a; }
    Vec2 GetAnchorPoint() const { return anchor_; }
    Vec2 GetAnchorPointInPoints() const {
        return {anchor_.x * size_.width, anchor_.y * size_.height};
    }

    // Overrides call this one: a parent that lays its children out hears of the change.
    virtual void SetContentSize(Size s);
    Size GetContentSize() const { return size_; }

    // Negative values mirror.
    void SetScale(float s) { scale_x_ = scale_y_ = s; }
    void SetScale(float sx, float sy) { scale_x_ = sx; scale_y_ = sy; }
    void SetScaleX(float sx) { scale_x_ = sx; }
    void SetScaleY(float sy) { scale_y_ = sy; }
    float GetScaleX() const { return scale_x_; }
    float GetScaleY() const { return scale_y_; }

    // Degrees, positive is clockwise.
    void SetRotation(float degrees) { rotation_ = degrees; }
    float GetRotation() const { return rotation_; }

    // Angle about the vertical axis, in degrees, set by orbit actions. The renderer draws the
    // node with its width scaled by |cos(angle)|.
    void SetOrbitAngle(float degrees) { orbit_angle_ = degrees; }
    float GetOrbitAngle() const { return orbit_angle_; }

    void SetVisible(bool v);
    bool IsVisible() const { return visible_; }

    // Opacity and colour apply to this node only; they do not cascade to children.
    virtual void SetOpacity(std::uint8_t o) { opacity_ = o; }
    std::uint8_t GetOpacity() const { return opacity_; }
    virtual void SetColor(Color3 c) { color_ = c; }
    Color3 GetColor() const { return color_; }

    void SetTag(int tag) { tag_ = tag; }
    int GetTag() const { return tag_; }
    void SetName(std::string_view name) { name_ = name; }
    const std::string& GetName() const { return name_; }
    // The words a missing picture this node draws carries in place of those of its file (a card's
    // large picture shown as one card's portrait, where other screens show the same file under a
    // name label of their own); empty for the file's words. `alongTop`: they stand along the
    // picture's top edge, for a picture whose middle the design covers (a pre-fight card's skill
    // names stand on its middle).
    void SetArtWords(std::string_view words, bool alongTop = false) {
        art_words_ = words;
        art_words_along_top_ = alongTop;
    }
    const std::string& GetArtWords() const { return art_words_; }
    bool ArtWordsAlongTop() const { return art_words_along_top_; }

    // Free slot for the owner (screens keep row data here).
    std::any& UserData() { return user_data_; }
    const std::any& UserData() const { return user_data_; }

    // --- transforms ---------------------------------------------------------------------------
    // Maps this node's space (origin at its box's bottom-left) into its parent's space.
    Affine LocalTransform() const;
    // Maps this node's space into world space (the root's space).
    Affine WorldTransform() const;
    // This node's world transform given its parent's world transform: the one step that
    // WorldTransform repeats up the tree, for walks that carry the transform down.
    Affine WorldTransformUnder(const Affine& parent_world) const;
    // Where this node's children's coordinates start in its own space; widgets that place
    // children from their anchor point override it.
    virtual Vec2 ChildOrigin() const { return {}; }
    // A point measured from this node's lower-left corner, in the space its children sit in: how
    // a child is put at this node's centre or bottom edge whatever kind of node this is.
    Vec2 FromCorner(Vec2 p) const { return p - ChildOrigin(); }
    Vec2 ConvertToWorldSpace(Vec2 p) const { return WorldTransform().Apply(p); }
    Vec2 ConvertToNodeSpace(Vec2 world) const { return WorldTransform().Inverse().Apply(world); }
    // World position of the anchor point.
    Vec2 WorldAnchorPosition() const { return ConvertToWorldSpace(GetAnchorPointInPoints()); }
    // The node's box in its parent's space (axis-aligned bounds of the transformed box).
    Rect BoundingBox() const;

    // --- lifecycle ----------------------------------------------------------------------------
    bool IsRunning() const { return running_; }
    // Driven by the tree and the director; a subtree enters when its scene starts running.
    void Enter();
    void Exit();
    void Cleanup();
    // Game owners' handlers (EnterEvent / ExitEvent / Destroy); each runs inside the guard.
    void SetEventHandler(NodeEvent ev, std::function<void()> fn);
    // Grows at every exit and clean-up. A holder that noted it (the touch dispatcher, a touch
    // group's target) knows by an unchanged value that the node has not left the running scene
    // or been cleaned up since.
    std::uint64_t GetDetachStamp() const { return detach_stamp_; }

    // --- actions ------------------------------------------------------------------------------
    // The action starts updating in the frame after this call, and only while the node runs.
    Action* RunAction(const RefPtr<Action>& action);
    void StopAction(Action* action);
    void StopActionByTag(int tag);
    void StopAllActions();
    Action* GetActionByTag(int tag) const;
    std::size_t GetNumberOfRunningActions() const { return actions_.size(); }
    // Steps every action one frame (called by the director's action phase).
    void StepActions(float dt, std::uint64_t frame);

    // Per-frame Update(dt) while running, until UnscheduleUpdate or clean-up.
    void ScheduleUpdate();
    void UnscheduleUpdate();
    bool IsUpdateScheduled() const { return update_scheduled_; }
    virtual void Update(float dt);

protected:
    // Called on the parent after a child was added or removed, or changed its size or
    // visibility (containers that lay their children out do it again).
    virtual void OnChildChanged(Node& /*child*/) {}
    // Hooks for subclasses; called after the node's own state changed and before its children
    // are walked (enter, exit) or after them (cleanup).
    virtual void OnEnter() {}
    virtual void OnExit() {}
    virtual void OnCleanup() {}

private:
    // Maps children's coordinates into this node's space (the shift by ChildOrigin).
    Affine ChildSpace() const;
    void InsertChild(const RefPtr<Node>& child, int z);
    void DetachChild(std::vector<RefPtr<Node>>::iterator it, bool cleanup);
    void FireHandler(NodeEvent ev);
    void SyncRegistration();

    // Widgets mark the nodes attached to them (kept apart from their widget children); the mark
    // goes when the node leaves its parent, so a node that removes itself is never read again.
    friend class Widget;
    bool attached_ = false;

    Node* parent_ = nullptr;
    std::vector<RefPtr<Node>> children_;
    int z_order_ = 0;
    std::uint64_t arrival_ = 0;

    Vec2 position_;
    Vec2 anchor_;
    Size size_;
    float scale_x_ = 1, scale_y_ = 1;
    float rotation_ = 0;
    float orbit_angle_ = 0;
    bool visible_ = true;
    std::uint8_t opacity_ = 255;
    Color3 color_;
    int tag_ = kNoTag;
    std::string name_;
    std::string art_words_;
    bool art_words_along_top_ = false;
    std::any user_data_;

    bool running_ = false;
    std::uint64_t detach_stamp_ = 0;
    bool update_scheduled_ = false;
    bool registered_ = false;
    std::vector<RefPtr<Action>> actions_;
    std::function<void()> on_enter_, on_exit_, on_cleanup_;
};

}  // namespace engine
