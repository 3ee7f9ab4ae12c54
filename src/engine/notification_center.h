#pragma once
// Named notifications through which native code calls back into the client ("1004" when a
// channel payment succeeded, ...). One process-wide centre (Shared); Clear empties it for tests.
//
// Observers are called once per post each, in registration order, every call inside the callback
// guard. An observer removed during a post is not called later in it; one added during a post
// waits for the next post. Native code on another thread uses PostFromAnyThread; the frame calls
// DeliverQueued on the engine thread, which is where those posts reach their observers.
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/value.h"

namespace engine {

class NotificationCenter {
public:
    using Callback = std::function<void(const std::string& name, const Value& value)>;

    static NotificationCenter& Shared();

    // `target` is the owner the observer is removed by; nullptr for observers nobody removes.
    void AddObserver(std::string name, Callback callback, const void* target = nullptr);
    void RemoveObserver(const void* target, std::string_view name);
    void RemoveAllObservers(const void* target);
    bool HasObserver(const void* target, std::string_view name) const;

    // Engine thread only.
    void Post(std::string_view name, const Value& value = Value());
    // Any thread. Delivered by the next DeliverQueued, in posting order.
    void PostFromAnyThread(std::string name, Value value = Value());
    // Engine thread, once per frame; returns how many queued posts were delivered.
    std::size_t DeliverQueued();

    void Clear();

private:
    struct Observer {
        std::string name;
        Callback callback;
        const void* target;
        bool removed = false;
    };
    template <typename Pred>
    void RemoveWhere(Pred pred);

    std::vector<std::shared_ptr<Observer>> observers_;
    int posting_ = 0;  // depth of nested posts; removed entries are swept when it returns to 0

    std::mutex queueMutex_;  // guards queue_ only: the one part other threads touch
    std::vector<std::pair<std::string, Value>> queue_;
};

}  // namespace engine
