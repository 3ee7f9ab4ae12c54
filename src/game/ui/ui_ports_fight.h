#pragma once
// Ports of the battle entry and exit: the battle scenes and the pop-ups around a battle. All of
// them are new for each use, so their modules register makers (screen_maker.h):
//
//     RegisterNewScreen<PvPFightScenePort>(mgr.Catalogue(), [] { return ...; });
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/node.h"
#include "engine/ui/widget.h"
#include "engine/value.h"

class FightData;
class FightDelegate;

// (isOwnWin, monsterHp, screen id chosen on the defeat advice or -1)
using FightFinishCallback = std::function<void(bool, std::int64_t, int)>;

// One battle scene as the fight entry sees it (scene/fight). Removing its root node with
// clean-up tears it down.
class FightScenePort {
public:
    virtual ~FightScenePort() = default;
    virtual void Init(const FightData& record, FightFinishCallback finishCallback,
                      std::shared_ptr<FightDelegate> delegate, int skipCode) = 0;
    // The background's file name in the maps folder without extension; none for the default.
    virtual void SetBackgroud(std::optional<std::string> bgImageId) = 0;
    virtual engine::Node* GetRootNode() const = 0;
    // Taken from the record when the scene was set up.
    virtual bool IsPvP() const = 0;
    // Leaves the battle; the finish callback gets openUIId.
    virtual void ExitFight(int openUIId) = 0;
};

// Fight types below 10.
class PvPFightScenePort : public FightScenePort {
public:
    static constexpr std::string_view kScreenName = "PVPFightScene (scene/fight/pvp_fight_scene)";
};

// Fight types 10 and above.
class PvEFightScenePort : public FightScenePort {
public:
    static constexpr std::string_view kScreenName = "PVEFightScene (scene/fight/pve_fight_scene)";
};

// The defeat-advice pop-up (ui/fight), "FightFailTips.json"; kept until the full clear.
class FightFailTipsPort {
public:
    static constexpr std::string_view kScreenName = "FightFailTips (ui/fight/fight_fail_tip)";
    virtual ~FightFailTipsPort() = default;
    // Builds it from the layout; its layer stays alive until it is released.
    virtual void Init(const std::string& layout) = 0;
    virtual engine::Node* GetUILayer() = 0;
    virtual engine::Widget* GetRootPanel() = 0;
    virtual void SetFightSceneRef(FightScenePort* scene) = 0;
    // "btnOk" closes it; "btnTip1" to "btnTip4" close it and end the battle with the advised id.
    virtual void InitEvents() = 0;
    // Gives up the layer kept alive since Init.
    virtual void Release() = 0;
};

// The ranking pop-up (ui/fight), "WorldBossRank.json": it sets its own priority and asks for
// its data. 1 daily boss, 2 world boss, 3 arena, 5 ranked fight.
class FightRankPort {
public:
    static constexpr std::string_view kScreenName = "FightRankUI (ui/fight/fight_rank_ui)";
    virtual ~FightRankPort() = default;
    virtual void Init(const std::string& layout, int nRankType) = 0;
    virtual engine::Node* GetUILayer() = 0;
};

// The ranked-fight ready screen (ui/competition), "RankFightReady.json": it asks for an opponent
// as it starts.
class RankFightReadyPort {
public:
    static constexpr std::string_view kScreenName = "RankFightReadyUI (ui/competition/rank_fight_ready)";
    virtual ~RankFightReadyPort() = default;
    virtual void Init(const std::string& layout) = 0;
    virtual engine::Node* GetUILayer() = 0;
};

// The reward-table pop-up (ui/boss), "WorldBossRewardInfo.json": 1 daily boss, 2 world boss,
// 3 arena, 4 ranked fight. Its OK button removes its root panel, then runs the close step.
class RankRewardInfoPort {
public:
    static constexpr std::string_view kScreenName = "RankRewardInfoUI (ui/boss/world_boss_reward_info)";
    virtual ~RankRewardInfoPort() = default;
    virtual void Init(const std::string& layout, int nType) = 0;
    virtual engine::RefPtr<engine::Widget> GetRootPanel() = 0;
    virtual void SetCloseStep(std::function<void()> step) = 0;
};

// The level-up pop-up (ui/userinfo), "Upgrade.json", at touch priority -1.
class UpgradeUIPort {
public:
    static constexpr std::string_view kScreenName = "UpgradeUI (ui/userinfo/fight_upgrade)";
    virtual ~UpgradeUIPort() = default;
    virtual void Init(const std::string& layout, std::int64_t newLevel) = 0;
    virtual engine::Node* GetUILayer() = 0;
};

// The class-reward pop-up (ui/fight), "FightClassReward.json", at -512; it calls the callback
// when it closes.
class FightClassRewardPort {
public:
    static constexpr std::string_view kScreenName = "FightClassReward (ui/fight/fight_class_reward)";
    virtual ~FightClassRewardPort() = default;
    virtual void Init(const std::string& layout, const engine::Value& reward, std::function<void()> closeCallback) = 0;
    virtual engine::Node* GetUILayer() = 0;
};
