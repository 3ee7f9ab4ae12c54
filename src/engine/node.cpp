/*
 * Keeps the node tree in draw order, computes transforms from it, and carries running state and
 * actions through it. Adding a child to a running parent enters the child's subtree, and removing
 * it exits and optionally cleans it up. Handlers run in the middle of these walks and may change
 * the tree, so the walks use snapshots, hold references and check the parent again before going
 * on. Changes to running state, actions or the update flag end in SyncRegistration, which tells
 * the director whether the node needs stepping.
 */
#include "engine/node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/action.h"
#include "engine/director.h"
#include "engine/guard.h"

namespace engine {
namespace {

// One counter serves all nodes. It starts handing out at 1, so a stamp of 0 means the node was
// never inserted anywhere.
std::uint64_t NextArrival() {
    static std::uint64_t counter = 0;
    return ++counter;
}

}  // namespace

Node::Node() = default;

Node::~Node() {
    if (registered_ && Director::IsAlive()) Director::Get().UnregisterActiveNode(this);
    // Actions and children may be held elsewhere and outlive this node, so actions are stopped and
    // children lose their parent pointer. No exit or cleanup handler fires here.
    for (auto& a : actions_) a->Stop();
    for (auto& c : children_) c->parent_ = nullptr;
}

void Node::AddChild(const RefPtr<Node>& child, int z, int tag) {
    if (!child || child.Get() == this) return;
    if (child->parent_) {
        LogWarn("node '{}' already has a parent; not added again", child->name_);
        return;
    }
    if (tag != kNoTag) child->tag_ = tag;
    InsertChild(child, z);
    child->parent_ = this;
    // Entered only once it is linked, so its handlers see it in the tree. They may also remove it
    // again, hence the parent check before the notification.
    if (running_) child->Enter();
    if (child->parent_ == this) OnChildChanged(*child);
}

void Node::AddChild(const RefPtr<Node>& child, int z, std::string_view name) {
    // Named before the add, so enter handlers can already find it by name.
    if (child) child->SetName(name);
    AddChild(child, z, kNoTag);
}

void Node::InsertChild(const RefPtr<Node>& child, int z) {
    child->z_order_ = z;
    child->arrival_ = NextArrival();
    // Finds the place after the last child of equal z: adding z 0 to children at 0, 0, 1 puts it
    // at index 2.
    auto pos = std::upper_bound(children_.begin(), children_.end(), z,
                                [](int zz, const RefPtr<Node>& c) { return zz < c->z_order_; });
    children_.insert(pos, child);
}

void Node::RemoveFromParent(bool cleanup) {
    if (parent_) parent_->RemoveChild(this, cleanup);
}

void Node::RemoveChild(Node* child, bool cleanup) {
    auto it = std::find_if(children_.begin(), children_.end(),
                           [child](const RefPtr<Node>& c) { return c.Get() == child; });
    if (it != children_.end()) DetachChild(it, cleanup);
}

void Node::RemoveChildByTag(int tag, bool cleanup) {
    if (Node* c = GetChildByTag(tag)) RemoveChild(c, cleanup);
}

void Node::RemoveChildByName(std::string_view name, bool cleanup) {
    if (Node* c = GetChildByName(name)) RemoveChild(c, cleanup);
}

void Node::RemoveAllChildren(bool cleanup) {
    // Exit and cleanup handlers may add or remove siblings. The snapshot keeps the loop valid, and
    // the parent check skips those already gone.
    auto snapshot = children_;
    for (auto& c : snapshot) {
        if (c->parent_ == this) RemoveChild(c.Get(), cleanup);
    }
}

// The child is held until its exit and cleanup handlers have returned, even if one of them drops
// the last other reference.
void Node::DetachChild(std::vector<RefPtr<Node>>::iterator it, bool cleanup) {
    RefPtr<Node> child = *it;
    children_.erase(it);
    // Cleared before the handlers run, so they see a node without a parent and may add it
    // elsewhere.
    child->parent_ = nullptr;
    child->attached_ = false;
    if (child->running_) child->Exit();
    if (cleanup) child->Cleanup();
    OnChildChanged(*child);
}

void Node::SetContentSize(Size s) {
    // An unchanged size tells the parent nothing, so a layout that sets the same size again ends
    // here.
    if (s == size_) return;
    size_ = s;
    if (parent_) parent_->OnChildChanged(*this);
}

void Node::SetVisible(bool v) {
    if (v == visible_) return;
    visible_ = v;
    if (parent_) parent_->OnChildChanged(*this);
}

void Node::Reparent(Node* new_parent, int z, bool keep_world_position) {
    if (!new_parent || new_parent == this) return;
    // The old parent may hold the last reference, and removal would drop it.
    RefPtr<Node> self(this);
    // Read before the removal, because the world transform walks up through parent_.
    Vec2 world = WorldAnchorPosition();
    RemoveFromParent(false);
    if (keep_world_position) {
        Vec2 local = new_parent->ConvertToNodeSpace(world) - new_parent->ChildOrigin();
        // LocalTransform lands the anchor on position_, so this offset is zero apart from
        // rounding. Only the anchor's place is kept; rotation and scale then follow the new
        // parent.
        Vec2 offset = LocalTransform().Apply(GetAnchorPointInPoints()) - position_;
        position_ = local - offset;
    }
    new_parent->Node::AddChild(self, z, kNoTag);  // exactly there, not into a container's content
}

Node* Node::GetChildByTag(int tag) const {
    if (tag == kNoTag) return nullptr;
    for (auto& c : children_) {
        if (c->tag_ == tag) return c.Get();
    }
    return nullptr;
}

Node* Node::GetChildByName(std::string_view name) const {
    for (auto& c : children_) {
        if (c->name_ == name) return c.Get();
    }
    return nullptr;
}

bool Node::HasChild(const Node* child) const { return child && child->parent_ == this; }

void Node::ReorderChild(Node* child, int z) {
    auto it = std::find_if(children_.begin(), children_.end(),
                           [child](const RefPtr<Node>& c) { return c.Get() == child; });
    if (it == children_.end()) return;
    // Holds the child while it is out of the list. It gets a new arrival stamp even at the same z,
    // so it moves after its equals; no enter, exit or change notice fires.
    RefPtr<Node> keep = *it;
    children_.erase(it);
    InsertChild(keep, z);
}

void Node::SetLocalZOrder(int z) {
    if (parent_) {
        parent_->ReorderChild(this, z);
    } else {
        // Without a parent there is no list to sort; a later AddChild overwrites this value with
        // its own z.
        z_order_ = z;
    }
}

Affine Node::LocalTransform() const {
    double rad = rotation_ * std::numbers::pi / 180.0;
    auto cs = static_cast<float>(std::cos(rad));
    auto sn = static_cast<float>(std::sin(rad));
    // Clockwise rotation in a y-up space: x' = x cos + y sin, y' = -x sin + y cos.
    Affine t{scale_x_ * cs, -scale_x_ * sn, scale_y_ * sn, scale_y_ * cs, position_.x, position_.y};
    Vec2 ap = GetAnchorPointInPoints();
    // Shifts the translation so that the anchor, not the corner, lands on position_. A 100 by 50
    // box with a centred anchor, scale 2 and position (200, 100) gets tx = 200 - 2 * 50 = 100 and
    // ty = 100 - 2 * 25 = 50.
    t.tx -= t.a * ap.x + t.c * ap.y;
    t.ty -= t.b * ap.x + t.d * ap.y;
    return t;
}

Affine Node::WorldTransform() const {
    Affine t = LocalTransform();
    // The product applies from right to left: each parent first shifts by its child origin, then
    // applies its own transform.
    for (const Node* p = parent_; p; p = p->parent_) t = p->LocalTransform() * p->ChildSpace() * t;
    return t;
}

Affine Node::WorldTransformUnder(const Affine& parent_world) const {
    // A root has no parent space, so the argument is ignored.
    if (!parent_) return LocalTransform();
    return parent_world * parent_->ChildSpace() * LocalTransform();
}

Affine Node::ChildSpace() const {
    Vec2 o = ChildOrigin();
    return Affine{1, 0, 0, 1, o.x, o.y};
}

Rect Node::BoundingBox() const {
    Affine t = LocalTransform();
    // All four corners are needed, since rotation and mirroring change which one is outermost. A
    // 100 by 20 box turned by 90 degrees gives bounds of 20 by 100.
    Vec2 corners[4] = {t.Apply({0, 0}), t.Apply({size_.width, 0}), t.Apply({0, size_.height}),
                       t.Apply({size_.width, size_.height})};
    float x0 = corners[0].x, x1 = corners[0].x, y0 = corners[0].y, y1 = corners[0].y;
    for (auto& c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    return {{x0, y0}, {x1 - x0, y1 - y0}};
}

void Node::Enter() {
    if (running_) return;
    RefPtr<Node> self(this);
    // Set before the hooks, so a child they add is entered by AddChild; the loop below then meets
    // it already running and its Enter returns at once.
    running_ = true;
    SyncRegistration();
    OnEnter();
    FireHandler(NodeEvent::Enter);
    auto snapshot = children_;
    for (auto& c : snapshot) {
        // A handler may have taken this node out of the scene, and then the remaining children
        // must not enter.
        if (c->parent_ == this && running_) c->Enter();
    }
}

void Node::Exit() {
    if (!running_) return;
    RefPtr<Node> self(this);
    running_ = false;
    ++detach_stamp_;
    // Actions stay in the list here and step again after the next Enter; only Cleanup drops them.
    SyncRegistration();
    OnExit();
    FireHandler(NodeEvent::Exit);
    auto snapshot = children_;
    for (auto& c : snapshot) {
        if (c->parent_ == this) c->Exit();
    }
}

// Does not look at running_, so a subtree that never entered is cleaned up too. Children finish
// before this node's own hook and handler.
void Node::Cleanup() {
    RefPtr<Node> self(this);
    ++detach_stamp_;
    StopAllActions();
    UnscheduleUpdate();
    auto snapshot = children_;
    for (auto& c : snapshot) {
        if (c->parent_ == this) c->Cleanup();
    }
    OnCleanup();
    FireHandler(NodeEvent::Cleanup);
}

void Node::SetEventHandler(NodeEvent ev, std::function<void()> fn) {
    switch (ev) {
        case NodeEvent::Enter: on_enter_ = std::move(fn); break;
        case NodeEvent::Exit: on_exit_ = std::move(fn); break;
        case NodeEvent::Cleanup: on_cleanup_ = std::move(fn); break;
    }
}

void Node::FireHandler(NodeEvent ev) {
    const std::function<void()>& slot =
        ev == NodeEvent::Enter ? on_enter_ : ev == NodeEvent::Exit ? on_exit_ : on_cleanup_;
    if (!slot) return;
    // A copy: the handler may replace itself.
    auto fn = slot;
    const char* where = ev == NodeEvent::Enter  ? "node enter handler"
                        : ev == NodeEvent::Exit ? "node exit handler"
                                                : "node cleanup handler";
    Guarded(where, fn);
}

Action* Node::RunAction(const RefPtr<Action>& action) {
    if (!action) return nullptr;
    if (!action->IsStopped() && action->GetTarget() != this) {
        LogWarn("action already runs on another node; not run on '{}'", name_);
        return nullptr;
    }
    // An action already running here is started again but not listed twice, which would step it
    // twice a frame.
    bool already_here = std::find(actions_.begin(), actions_.end(), action) != actions_.end();
    action->StartWithTarget(this);
    // StepActions skips an action whose start frame is not below the current one: started in frame
    // 7, it first advances in frame 8.
    action->SetStartFrame(Director::Get().FrameIndex());
    if (!already_here) actions_.push_back(action);
    SyncRegistration();
    return action.Get();
}

void Node::StopAction(Action* action) {
    auto it = std::find_if(actions_.begin(), actions_.end(),
                           [action](const RefPtr<Action>& a) { return a.Get() == action; });
    if (it == actions_.end()) return;
    // The list may hold the last reference, so the action is kept alive until Stop has returned.
    RefPtr<Action> keep = *it;
    actions_.erase(it);
    keep->Stop();
    SyncRegistration();
}

void Node::StopActionByTag(int tag) {
    if (Action* a = GetActionByTag(tag)) StopAction(a);
}

void Node::StopAllActions() {
    // Moved out first, so nothing that happens during Stop can disturb the list being walked.
    auto all = std::move(actions_);
    actions_.clear();
    for (auto& a : all) a->Stop();
    SyncRegistration();
}

Action* Node::GetActionByTag(int tag) const {
    if (tag == Action::kNoTag) return nullptr;
    for (auto& a : actions_) {
        if (a->GetTag() == tag) return a.Get();
    }
    return nullptr;
}

void Node::StepActions(float dt, std::uint64_t frame) {
    RefPtr<Node> self(this);
    // An action may start or stop others, or take the node out of the scene. The loop therefore
    // walks a copy and tests each entry again before advancing it.
    auto snapshot = actions_;
    for (auto& a : snapshot) {
        if (!running_) break;
        if (a->IsStopped() || a->GetTarget() != this || a->GetStartFrame() >= frame) continue;
        a->Advance(dt);
        if (a->IsDone() && !a->IsStopped()) StopAction(a.Get());
    }
}

void Node::ScheduleUpdate() {
    // On a node that is not running this only sets the flag; Enter does the registering.
    update_scheduled_ = true;
    SyncRegistration();
}

void Node::UnscheduleUpdate() {
    update_scheduled_ = false;
    SyncRegistration();
}

void Node::Update(float) {}

void Node::SyncRegistration() {
    // Call this after changing any of these three inputs. registered_ remembers the last state
    // told to the director, so repeated calls do not register twice.
    bool want = running_ && (update_scheduled_ || !actions_.empty());
    if (want == registered_ || !Director::IsAlive()) return;
    registered_ = want;
    if (want) {
        Director::Get().RegisterActiveNode(this);
    } else {
        Director::Get().UnregisterActiveNode(this);
    }
}

}  // namespace engine
