#include "game/ui/fight/fight_popup_entry.h"

#include "engine/log.h"
#include "engine/ui/layout_reader.h"
#include "game/scene/fight/fight_scene_entry.h"

// A layout that cannot be built is logged by the pop-up and leaves it without a layer, which
// the manager reports.
void FightFailTipEntry::Init(const std::string& /*layout*/) { tip_.Init(); }

void FightFailTipEntry::SetFightSceneRef(FightScenePort* scene) { tip_.SetFightSceneRef(FightSceneOf(scene)); }

void FightFailTipEntry::InitEvents() {
    // a pop-up whose layout could not be built has no buttons to wire
    if (tip_.GetRoot() != nullptr) tip_.InitEvents();
}

void FightRankEntry::Init(const std::string& /*layout*/, int nRankType) { rank_.Init(nRankType); }

void FightClassRewardEntry::Init(const std::string& layout, const engine::Value& reward,
                                 std::function<void()> closeCallback) {
    engine::RefPtr<engine::Widget> root = engine::LoadLayout(layout);
    if (!root) {
        engine::LogError("FightClassReward: {} did not load; the reward is not shown", layout);
        return;
    }
    reward_.Init(std::move(root), reward, std::move(closeCallback));
}
