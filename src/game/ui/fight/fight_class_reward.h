#pragma once
// FightClassReward: the class reward popup. The server grants rewards for the battle points of one
// kind of battle and pushes them unasked; the UI controller holds the last one until a screen asks
// the screen manager to show it after a battle. The popup names the kind of points in its title,
// shows up to eight reward icons with their counts and closes with one button, after which the
// caller's callback runs once. A new popup is made for every showing.
#include <functional>
#include <string_view>
#include <vector>

#include "engine/ui/image_widgets.h"
#include "engine/ui/label_widgets.h"
#include "engine/ui/scroll_view.h"
#include "engine/value.h"
#include "game/ui/layout_lookups.h"
#include "game/ui/ui_base.h"

class FightClassReward : public UIBase {
public:
    static constexpr int REWARD_TYPE_EXPLORE_BOSS = 2;
    static constexpr int REWARD_TYPE_WORLD_BOSS = 3;
    static constexpr int REWARD_TYPE_PVP = 4;
    static constexpr int kCellCount = 8;

    static const LayoutLookups& Layout();
    // The title of a reward type; any other type reads as the first.
    static std::string_view TitleOf(const engine::Value& rewardType);

    FightClassReward();
    // rootPanel: the tree of FightClassReward.json; rewardData: {rewardType, data: [{rewardId,
    // rewardCount}]}; closeCallback runs once, after the popup has closed.
    FightClassReward* Init(engine::RefPtr<engine::Widget> rootPanel, const engine::Value& rewardData,
                           std::function<void()> closeCallback);
    void InitUI(const engine::Value& rewardData);
    void InitEvents() override;
    void SetupReward(const engine::Value& rewardData);

    struct Cell {
        engine::ImageView* iconBg = nullptr;
        engine::Label* countLabel = nullptr;
    };
    // Cells 1 to 8 as [0] to [7]: the first row's four, then the second's.
    std::vector<Cell> Cells() const;

    engine::ListView* listReward = nullptr;
    std::function<void()> funcCloseCallback;

private:
    void OnResultOk();
};
