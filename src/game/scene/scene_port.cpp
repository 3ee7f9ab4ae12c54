/*
 * Forwards to the director's scheduler, the global sound manager and the engine's CallFunc; a
 * sound asked for without a sound manager is simply dropped.
 */
#include "game/scene/scene_port.h"

#include <utility>

#include "engine/action_instant.h"
#include "engine/director.h"

namespace scene_port {

engine::Scheduler& Scheduler() { return engine::Director::Get().GetScheduler(); }

void PlaySound(SoundMgr::SoundId id) {
    if (gSoundMgr != nullptr) gSoundMgr->Play(id);
}

engine::RefPtr<engine::TimedAction> Then(std::function<void()> step) {
    return engine::MakeRef<engine::CallFunc>(std::move(step));
}

}  // namespace scene_port
