#pragma once
// The process-wide director: owns the running scene, the scheduler and the frame loop. One frame
// runs, in order: input hooks, network hooks, the scheduler (with node updates), actions, frame
// and skeletal animations (animation nodes, then animation hooks), render hooks. Animations come
// after actions so an action that starts one sees it advance in the same frame, and a movement
// end that runs an action loses no frame either. Tests drive frames with Step(dt); the program
// uses RunRealTime.
// Reset() tears everything down so each test starts from a fresh engine.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/geometry.h"
#include "engine/ref.h"
#include "engine/scheduler.h"

namespace engine {

class Node;
class Scene;

// Phases other layers hook into, in frame order. The scheduler and the actions run between
// Network and Animation; the animation nodes advance at the start of Animation, before its hooks.
enum class FramePhase { Input, Network, Animation, Render };

using FrameHookId = std::uint64_t;

class Director {
public:
    static Director& Get();

    // False once the process-wide director is gone (static destruction at exit); nodes that die
    // later have nothing to unregister from.
    static bool IsAlive() { return alive_; }

    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

    // Starts the first running scene at once (it enters now).
    void RunWithScene(const RefPtr<Scene>& scene);
    // Takes effect before the next scheduler phase: the old scene exits and is cleaned up, the
    // new one enters. Without a running scene it behaves like RunWithScene.
    void ReplaceScene(const RefPtr<Scene>& scene);
    Scene* GetRunningScene() const { return running_.Get(); }

    // Runs one frame of dt seconds (the test clock).
    void Step(float dt);
    // Runs frames against the real clock until stop() is true or End() was called. Frames longer
    // than max_dt are clamped, so a return from the background does not burst timers.
    void RunRealTime(const std::function<bool()>& stop, float frame_interval = 1.0f / 60,
                     float max_dt = 0.5f);
    // Ends the loop: the running scene exits and is cleaned up at the end of the current frame.
    void End();
    bool HasEnded() const { return ended_; }

    Size DesignSize() const { return {960, 640}; }
    Size LogicalSize() const { return logical_size_; }
    // Read once at start, before the first scene is made.
    void SetLogicalSize(Size s) { logical_size_ = s; }
    Vec2 VisibleOrigin() const { return {0, 0}; }

    // Frame hooks for other layers; each runs inside the callback guard.
    FrameHookId AddFrameHook(FramePhase phase, std::function<void(float)> fn,
                             std::string name = "frame hook");
    void RemoveFrameHook(FrameHookId id);

    Scheduler& GetScheduler() { return scheduler_; }
    // Number of the frame being run (or, between frames, of the last one run); 0 before the first.
    std::uint64_t FrameIndex() const { return frame_; }
    double TotalTime() const { return total_time_; }

    // Tears down scenes, scheduler entries, node registrations, frame hooks, the image-path
    // hook, the texture and sprite-frame caches and the metrics.
    void Reset();

    // Nodes that run actions or a per-frame update; kept by Node itself.
    void RegisterActiveNode(Node* node);
    void UnregisterActiveNode(Node* node);

    // Armatures, skeletons and particle systems: their Update runs in the animation phase, after
    // the actions, while they are registered (they register on enter and leave on exit).
    void RegisterAnimationNode(Node* node);
    void UnregisterAnimationNode(Node* node);

private:
    Director() = default;
    ~Director();

    struct Hook {
        FrameHookId id;
        FramePhase phase;
        std::string name;
        std::function<void(float)> fn;
        bool removed = false;
    };

    void RunHooks(FramePhase phase, float dt);
    void ApplyPendingScene();
    void SwitchTo(const RefPtr<Scene>& scene);
    void TickNodeUpdates(float dt);
    void TickActions(float dt);
    void TickAnimations(float dt);
    void EndNow();

    RefPtr<Scene> running_;
    RefPtr<Scene> pending_;
    Scheduler scheduler_;
    std::vector<Node*> active_nodes_;
    std::vector<Node*> animation_nodes_;
    std::vector<std::shared_ptr<Hook>> hooks_;
    FrameHookId next_hook_ = 1;
    Size logical_size_{960, 640};
    std::uint64_t frame_ = 0;
    double total_time_ = 0;
    bool ended_ = false;
    bool end_requested_ = false;
    bool in_step_ = false;
    static inline bool alive_ = true;
};

}  // namespace engine
