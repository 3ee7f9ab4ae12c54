#pragma once
// The boss and ranking reward popup: the reward table of one competition (daily boss, world boss,
// score arena, ranked fights), tab by tab, from the design table pvpBoss_reward. It sends nothing
// and keeps nothing; the screen manager's ShowRankRewardInfo builds a new one for every opening
// and its close button removes it.
#include <functional>
#include <string>

#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "engine/value.h"
#include "game/ui/layout_lookups.h"
#include "game/ui/ui_base.h"
#include "game/ui/ui_ports_fight.h"

class WorldBossRewardInfo : public BasicUI {
public:
    static constexpr int REWARD_CATEGORY_DAILY_BOSS = 1;
    static constexpr int REWARD_CATEGORY_WORLD_BOSS = 2;
    static constexpr int REWARD_CATEGORY_PVP = 3;
    static constexpr int REWARD_CATEGORY_RANK_FIGHT = 4;
    static constexpr int REWARD_TYPE_SCORE = 1;
    static constexpr int REWARD_TYPE_RANK = 2;
    static constexpr int REWARD_TYPE_ATTACK = 3;
    static constexpr int COIN_TYPE_GOLD = 1;
    static constexpr int COIN_TYPE_GEM = 2;
    static constexpr int kSlots = 6;

    static const LayoutLookups& Layout();
    // 10 x category + tab; a category outside 1 to 4 reads as the daily boss.
    static int TableType(int category, int tab);

    std::string_view ClassName() const override { return "WorldBossRewardInfo"; }
    void Init(engine::RefPtr<engine::Widget> panel, int category);
    void SetCloseCallback(std::function<void()> fn) { nCloseCallback = std::move(fn); }
    void ShowReward(int tab);
    int Category() const { return nRewardCategory; }

    engine::ListView* listReward = nullptr;
    int nRewardCategory = REWARD_CATEGORY_DAILY_BOSS;
    std::function<void()> nCloseCallback;

private:
    void InitUI();
    void InitEvents();
    void OnTab(int tab);
    void OnClose();
    void FillRow(engine::Widget& row, const engine::Value& config);

    engine::RefPtr<engine::Widget> rowModel_;
    engine::Button* tabs_[3] = {};
};

// The screen manager's view of one popup.
class RankRewardInfoEntry : public RankRewardInfoPort {
public:
    void Init(const std::string& layout, int nType) override;
    engine::RefPtr<engine::Widget> GetRootPanel() override { return engine::RefPtr<engine::Widget>(info_.GetRootPanel()); }
    void SetCloseStep(std::function<void()> step) override { info_.SetCloseCallback(std::move(step)); }
    WorldBossRewardInfo& Info() { return info_; }

private:
    WorldBossRewardInfo info_;
};
