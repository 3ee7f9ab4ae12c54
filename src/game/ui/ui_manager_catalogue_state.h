#pragma once
// What the screen manager's catalogue, battle entry and hyperlinks hold between calls. Screens
// held "for the run" or "until their close" are catalogue instances (Get, Find, Forget); this
// keeps the ones that are new on every use while they live.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/node.h"
#include "game/ui/ui_ports_fight.h"
#include "game/ui/ui_ports_hub.h"

struct CatalogueState {
    // the battle
    std::shared_ptr<FightScenePort> oFightScene;
    std::optional<std::string> preBgMusicId;
    // the pop-ups around a battle
    std::shared_ptr<FightFailTipsPort> fightFail;
    std::shared_ptr<FightRankPort> rankCtl;
    std::shared_ptr<RankFightReadyPort> fightReadyUi;
    std::shared_ptr<UpgradeUIPort> oUpgradeUi;
    std::shared_ptr<FightClassRewardPort> oFightReward;
    // reward tables on screen, each until its own close step
    std::vector<std::shared_ptr<RankRewardInfoPort>> rankRewardInfos;
    // story players, each until the story after its end
    std::vector<std::shared_ptr<StoryPort>> stories;
    // the single-card view's layer while it is open
    engine::RefPtr<engine::Node> simpleCardLayer;
};
