#pragma once
// Small helpers shared by the exploration screen's files: slot pictures, the step sound and the
// screen's constants.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/scheduler.h"
#include "engine/ui/label_widgets.h"
#include "engine/ui/widget.h"
#include "engine/value.h"
#include "game/media/sound_manager.h"
#include "game/ui/copy/explore_team.h"

namespace copy_explore {

inline constexpr float kWidth = 960.0f;
inline constexpr float kHeight = 640.0f;
inline constexpr int kPassSlots = 10;
inline constexpr int kBossSlots = 8;
inline constexpr std::size_t kRisingMax = 8;
inline constexpr std::array<const char*, 4> kEffects = {"treasure0930", "arrow_0905", "lightning_01", "lightning_02"};

// The slot's picture of a reward {type, id[, count}, replacing the one it showed.
void PutPicture(engine::Widget& slot, const engine::Value& triple);
void PlayStepSound(int exploreType, bool bossDungeon);

}  // namespace copy_explore
