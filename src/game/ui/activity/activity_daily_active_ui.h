#pragma once
// The activity points (`gActivityDailyActiveUI`), page 1 of the daily events: the day's tasks with
// their progress and a link to where each is done, and the reward tiers with their thresholds and
// claim buttons. The container owns the one object; its root is built at the first showing and
// kept until the container closes. The server counts everything; the page shows the player
// record and sends the claim.
#include <memory>

#include "engine/scheduler.h"
#include "engine/ui/scroll_view.h"
#include "engine/value.h"
#include "game/system/event/event_arg.h"
#include "game/ui/activity/activity_daily_life_ui.h"
#include "game/ui/layout_lookups.h"

class ActivityDailyActiveUI : public DailyLifePage {
public:
    static constexpr const char* kLayoutFile = "ActivityHuoYue.json";
    static constexpr int REWARD_YES = 1;
    static constexpr int REWARD_NO = 0;
    static constexpr int kRewardBase = 9000;
    static const LayoutLookups& Layout();

    ~ActivityDailyActiveUI() override;
    engine::Widget* GetRoot() override;
    void Destroy() override;

    void InitUI();
    void InitLeftLstv();
    void InitRightLstv();
    // Follows a task's link {module, tab[, argument]}.
    static void GetFuncByEventId(const engine::Value& tEventType);
    // Whether any of the tier row's rewards is a card.
    static bool IsGetCard(const engine::Value& tData);
    void RefreshRedPoint();

    engine::Value showRewardList;

private:
    void Init();
    void NetHuoYueCallBack(const EventArg& arg);
    void Claim(int tier);
    void FillRewardRow(engine::Widget& item, int tier, const engine::Value& row);

    engine::RefPtr<engine::Widget> root;
    engine::ListView* lstvHuoYue = nullptr;
    engine::ListView* lstvReward = nullptr;
    engine::ScheduleHandle sliderStep_ = engine::kNoSchedule;
    // Expires with the object, for the rising goods that may outlive it.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};
