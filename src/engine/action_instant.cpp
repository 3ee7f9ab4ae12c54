#include "engine/action_instant.h"

#include "engine/guard.h"
#include "engine/node.h"

namespace engine {

void InstantAction::Update(float progress) {
    if (fired_ || progress < 1 || IsStopped()) return;
    fired_ = true;
    Fire();
}

void CallFunc::Fire() {
    if (!fn_) return;
    // A copy: the callback may stop this action, which must not destroy the running function.
    auto fn = fn_;
    Guarded(name_, fn);
}

void Show::Fire() { GetTarget()->SetVisible(true); }

void Hide::Fire() { GetTarget()->SetVisible(false); }

void RemoveSelf::Fire() { GetTarget()->RemoveFromParent(cleanup_); }

}  // namespace engine
