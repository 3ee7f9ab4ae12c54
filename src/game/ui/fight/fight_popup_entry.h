#pragma once
// The battle pop-ups as the screen manager reaches them (ui_ports_fight.h): each entry owns one
// pop-up and passes the manager's calls on. The pop-ups build on their own layout file, which is
// the one the manager names.
#include <string>

#include "game/ui/fight/fight_class_reward.h"
#include "game/ui/fight/fight_fail_tip.h"
#include "game/ui/fight/fight_rank_ui.h"
#include "game/ui/ui_ports_fight.h"

class FightFailTipEntry : public FightFailTipsPort {
public:
    void Init(const std::string& layout) override;
    engine::Node* GetUILayer() override { return tip_.GetUILayer(); }
    engine::Widget* GetRootPanel() override { return tip_.GetRoot(); }
    // A scene the fight entry did not make leaves the links without a battle to end (logged on a tap).
    void SetFightSceneRef(FightScenePort* scene) override;
    void InitEvents() override;
    void Release() override { tip_.UIBase::Destroy(); }
    FightFailTip& GetTip() { return tip_; }

private:
    FightFailTip tip_;
};

class FightRankEntry : public FightRankPort {
public:
    void Init(const std::string& layout, int nRankType) override;
    engine::Node* GetUILayer() override { return rank_.GetUILayer(); }
    FightRankUI& GetRank() { return rank_; }

private:
    FightRankUI rank_;
};

class FightClassRewardEntry : public FightClassRewardPort {
public:
    void Init(const std::string& layout, const engine::Value& reward, std::function<void()> closeCallback) override;
    engine::Node* GetUILayer() override { return reward_.GetUILayer(); }
    FightClassReward& GetReward() { return reward_; }

private:
    FightClassReward reward_;
};
