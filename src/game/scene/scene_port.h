#pragma once
// What a scene takes from the world around it: the frame's clock for its timers, the sound
// player for its effects and voices, and the one way to chain a step after an action. The battle
// scene sits below the screens, so it reaches time and sound here and never through the screen
// kit. Both work when their service is missing (tests run battles without sound).
#include <functional>

#include "engine/action.h"
#include "engine/ref.h"
#include "engine/scheduler.h"
#include "game/media/sound_manager.h"

namespace scene_port {

// The scheduler that runs this frame's and later frames' work.
engine::Scheduler& Scheduler();

// Plays a short effect or a voice, once.
void PlaySound(SoundMgr::SoundId id);

// An instant action that runs `step` when a sequence reaches it.
engine::RefPtr<engine::TimedAction> Then(std::function<void()> step);

}  // namespace scene_port
