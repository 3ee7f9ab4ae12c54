#pragma once
// The device's back and menu keys. A node that enables them registers one handler; a key press
// reaches every handler whose node is in the running scene, in registration order, each inside
// the callback guard. The registration holds its node until it is removed (or the toolkit is
// reset), so a press never reaches a dead node. The platform layer (or a test) reports presses
// with Dispatch.
#include <functional>
#include <vector>

#include "engine/node.h"

namespace engine {

enum class KeypadKey { Back, Menu };

class KeypadDispatcher {
public:
    static KeypadDispatcher& Get();

    // Setting a handler for a node again replaces the old one.
    void SetHandler(Node* owner, std::function<void(KeypadKey)> handler);
    void RemoveHandler(Node* owner);
    bool HasHandler(const Node* owner) const;
    void Dispatch(KeypadKey key);
    void Reset() { entries_.clear(); }

private:
    struct Entry {
        RefPtr<Node> owner;
        std::function<void(KeypadKey)> handler;
    };
    std::vector<Entry> entries_;
};

}  // namespace engine
