/*
 * Runs the frame loop and switches scenes. Step drives one frame through hooks, scheduler, node
 * updates, actions and animations, and RunRealTime calls it against the steady clock. Scene
 * changes and the end of the loop are only requested during a frame and carried out at fixed
 * points in Step. Walks over nodes and hooks use snapshots, so callbacks may add or remove entries
 * while a walk is under way.
 */
#include "engine/director.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/guard.h"
#include "engine/image_source.h"
#include "engine/scene.h"
#include "engine/sprite_frame.h"
#include "engine/texture.h"
#include "engine/touch/touch_dispatcher.h"

namespace engine {

Director& Director::Get() {
    // What the tree's nodes reach as they go is made before the director, so that at process
    // exit it goes after the director and its tree.
    static TouchDispatcher& touches = TouchDispatcher::Get();
    (void)touches;
    static Director director;
    return director;
}

// At process exit the tree goes without exit handlers: game objects may already be gone.
Director::~Director() {
    // The scenes go while the node lists still exist and alive_ is still true, so nodes that die
    // with them can still unregister.
    pending_.Reset();
    running_.Reset();
    active_nodes_.clear();
    animation_nodes_.clear();
    alive_ = false;
}

void Director::RunWithScene(const RefPtr<Scene>& scene) {
    if (!scene) return;
    if (running_) {
        ReplaceScene(scene);
        return;
    }
    ended_ = false;
    end_requested_ = false;
    SwitchTo(scene);
}

void Director::ReplaceScene(const RefPtr<Scene>& scene) {
    if (!scene) return;
    if (!running_) {
        RunWithScene(scene);
        return;
    }
    // A second request before the switch replaces the first, whose scene then never enters.
    pending_ = scene;
}

void Director::SwitchTo(const RefPtr<Scene>& scene) {
    // Holds the old scene through Exit and Cleanup, since running_ already points to the new one.
    // Exit handlers therefore see the new scene as the running one.
    RefPtr<Scene> old = running_;
    running_ = scene;
    if (old) {
        old->Exit();
        old->Cleanup();
    }
    // A handler of the old scene may have changed running_, for example through Reset; the new
    // scene is then not entered.
    if (running_ == scene) scene->Enter();
}

void Director::ApplyPendingScene() {
    if (!pending_) return;
    // Cleared before the switch, so a ReplaceScene made by an enter or exit handler stays pending
    // for the next frame. Asking for the scene that already runs does nothing.
    RefPtr<Scene> next = pending_;
    pending_.Reset();
    if (next != running_) SwitchTo(next);
}

void Director::Step(float dt) {
    if (ended_) return;
    if (in_step_) {
        LogError("a frame was stepped from inside a frame; ignored");
        return;
    }
    in_step_ = true;
    // A negative or NaN dt becomes 0, so time never runs backwards.
    dt = std::max(0.0f, dt);
    ++frame_;
    total_time_ += dt;
    scheduler_.SetCurrentFrame(frame_);
    RunHooks(FramePhase::Input, dt);
    RunHooks(FramePhase::Network, dt);
    // After the input and network hooks, so a scene they ask for enters now and gets this frame's
    // updates.
    ApplyPendingScene();
    scheduler_.Tick(dt, frame_);
    TickNodeUpdates(dt);
    TickActions(dt);
    TickAnimations(dt);
    RunHooks(FramePhase::Animation, dt);
    RunHooks(FramePhase::Render, dt);
    // End only sets a flag, so the frame that asked for it still runs all its phases.
    if (end_requested_) EndNow();
    in_step_ = false;
}

void Director::RunRealTime(const std::function<bool()>& stop, float frame_interval,
                           float max_dt) {
    using Clock = std::chrono::steady_clock;
    auto period = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<float>(std::max(0.001f, frame_interval)));
    auto last = Clock::now();
    auto next = last + period;
    while (!ended_ && !(stop && stop())) {
        std::this_thread::sleep_until(next);
        auto now = Clock::now();
        float dt = std::chrono::duration<float>(now - last).count();
        last = now;
        // On time, frames keep to an even grid. After a delay the grid restarts at now instead of
        // running a burst of missed frames: with a 10 ms period, next at 20 and now at 55, the
        // result is 55, not 30.
        next = std::max(next + period, now);
        Step(std::min(dt, max_dt));
    }
}

void Director::End() { end_requested_ = true; }

void Director::EndNow() {
    end_requested_ = false;
    ended_ = true;
    pending_.Reset();
    if (RefPtr<Scene> old = running_) {
        // Cleared before Exit, so exit handlers find no running scene.
        running_.Reset();
        old->Exit();
        old->Cleanup();
    }
}

FrameHookId Director::AddFrameHook(FramePhase phase, std::function<void(float)> fn,
                                   std::string name) {
    auto h = std::make_shared<Hook>(Hook{next_hook_++, phase, std::move(name), std::move(fn)});
    hooks_.push_back(h);
    return h->id;
}

void Director::RemoveFrameHook(FrameHookId id) {
    // An unknown or already removed id is ignored.
    auto it = std::find_if(hooks_.begin(), hooks_.end(), [id](auto& h) { return h->id == id; });
    if (it == hooks_.end()) return;
    (*it)->removed = true;
    hooks_.erase(it);
}

void Director::RunHooks(FramePhase phase, float dt) {
    // The copy shares its Hook objects with hooks_, so the removed flag reaches hooks taken out
    // during this walk. A hook added meanwhile first runs when its phase next comes round.
    auto snapshot = hooks_;
    for (auto& h : snapshot) {
        if (h->removed || h->phase != phase) continue;
        Guarded(h->name, [&] { h->fn(dt); });
    }
}

void Director::RegisterActiveNode(Node* node) {
    // The list holds plain pointers and does not own the nodes, so a node must unregister before
    // it dies. The duplicate check keeps a node from being updated twice in a frame.
    if (std::find(active_nodes_.begin(), active_nodes_.end(), node) == active_nodes_.end()) {
        active_nodes_.push_back(node);
    }
}

void Director::UnregisterActiveNode(Node* node) {
    auto it = std::find(active_nodes_.begin(), active_nodes_.end(), node);
    if (it != active_nodes_.end()) active_nodes_.erase(it);
}

void Director::RegisterAnimationNode(Node* node) {
    if (std::find(animation_nodes_.begin(), animation_nodes_.end(), node) == animation_nodes_.end()) {
        animation_nodes_.push_back(node);
    }
}

void Director::UnregisterAnimationNode(Node* node) {
    auto it = std::find(animation_nodes_.begin(), animation_nodes_.end(), node);
    if (it != animation_nodes_.end()) animation_nodes_.erase(it);
}

// Snapshots hold each node for the walk; one removed meanwhile is no longer running and skipped.
void Director::TickNodeUpdates(float dt) {
    std::vector<RefPtr<Node>> snapshot(active_nodes_.begin(), active_nodes_.end());
    for (auto& n : snapshot) {
        if (!n->IsRunning() || !n->IsUpdateScheduled()) continue;
        Guarded("node update", [&] { n->Update(dt); });
    }
}

void Director::TickActions(float dt) {
    // Taken afresh after the node updates, so a node that registered during them has its actions
    // stepped in this frame.
    std::vector<RefPtr<Node>> snapshot(active_nodes_.begin(), active_nodes_.end());
    for (auto& n : snapshot) {
        if (n->IsRunning()) n->StepActions(dt, frame_);
    }
}

// One that joins during the walk advances from the next frame; one that left is skipped (a node
// in the running scene is always registered, so running is the test).
void Director::TickAnimations(float dt) {
    std::vector<RefPtr<Node>> snapshot(animation_nodes_.begin(), animation_nodes_.end());
    for (auto& n : snapshot) {
        if (n->IsRunning()) Guarded("animation update", [&] { n->Update(dt); });
    }
}

void Director::Reset() {
    pending_.Reset();
    // The scene exits first, while the scheduler and node lists its nodes may use are still
    // filled.
    if (RefPtr<Scene> old = running_) {
        running_.Reset();
        old->Exit();
        old->Cleanup();
    }
    scheduler_.Clear();
    active_nodes_.clear();
    animation_nodes_.clear();
    // Marks the hooks for a RunHooks walk that may be in progress. next_hook_ is not set back, so
    // an id from before the reset cannot remove a later hook.
    for (auto& h : hooks_) h->removed = true;
    hooks_.clear();
    SetImagePathHook(nullptr);
    SetLogSink(nullptr);
    SpriteFrameCache::Get().Clear();
    TextureCache::Get().Clear();
    logical_size_ = {960, 640};
    frame_ = 0;
    total_time_ = 0;
    scheduler_.SetCurrentFrame(0);
    ended_ = false;
    end_requested_ = false;
}

}  // namespace engine
