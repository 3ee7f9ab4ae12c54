#pragma once
// The main-story chapter screen, as far as the network client reaches it: the stage fight's
// reward rows, which the screen's fight delegate hands to the result panel. The screen itself
// comes with the dungeon screens; until then this single instance holds only the rows. Made on
// first use, dropped by the tear-down.
#include <vector>

#include "engine/value.h"
#include "game/data/data_manager.h"

class CopyChapterUI {
public:
    // `data` is the stage fight reply's `data`: its `pass_reward` list of {result_type, id, count}
    // becomes the reward rows (item 100 + id for coins, 102 + id for the second kind, else the id).
    void SetFightRewardData(const engine::Value& data);
    // What the fight delegate gives the result panel.
    const std::vector<RewardItem>& GetFightRewardData() const { return fightRewardRows_; }

private:
    std::vector<RewardItem> fightRewardRows_;
};

CopyChapterUI& gCopyChapterUI();
