#pragma once
// The sweep popup: a cleared main-story stage played again without a fight. The player picks one
// run or several, the game server answers with each run's rewards and the popup reveals them one
// row a second. The trial tower hands its sweep result here too (ShowTowerSaoDang) and gets the
// same reveal on a layer of its own, one row per floor. One instance, gSaoDangUI(), made on first
// use; each opening builds a fresh layer, Close forgets it.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/scheduler.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/touch_group.h"
#include "engine/value.h"
#include "game/ui/layout_lookups.h"
#include "game/ui/ui_ctl_base.h"

class EventArg;

// One reward of a run: the first element of one of the run entry's reward lists.
struct SaoDangReward {
    std::int64_t type = 0;
    std::int64_t itemId = 0;
    std::int64_t count = 0;
    engine::RefPtr<engine::Node> path;  // the icon with its count strip; none for an unknown item
};
using SaoDangRun = std::vector<SaoDangReward>;

class SaoDangUI : public UICtlBase {
public:
    static constexpr int SAO_DANG_COUNT = 5;
    static constexpr int SHOW_Z_ORDER = 10;
    static constexpr int kRewardSlots = 5;

    static const LayoutLookups& Layout();
    // One run (or floor) per entry of `data`; a malformed entry gives a run without rewards.
    static std::vector<SaoDangRun> ParseResult(const engine::Value& data);

    SaoDangUI() = default;
    ~SaoDangUI() override;
    std::string_view ClassName() const override { return "SaoDangUI"; }

    // Built with a fresh "SaoDang.json" when the popup has none.
    engine::TouchGroup* GetLayer();
    // Prepares the count choice for the selected stage; m is the number of affordable runs.
    void Init(std::int64_t m);
    void Close();
    void ShowTowerSaoDang(const engine::Value& data);

    bool IsOpen() const { return uiLayer_ != nullptr; }
    int MaxTimes() const { return maxTimes_; }
    int SelectCount() const { return selectCount_; }
    std::int64_t VipLevel() const { return vipLevel_; }
    bool IsRevealing() const { return TimerFunc != engine::kNoSchedule; }

private:
    // What one reveal works on: the stage popup's or the tower list's.
    struct Reveal {
        engine::RefPtr<engine::ListView> list;
        engine::RefPtr<engine::Widget> confirm;
        std::vector<SaoDangRun> runs;
        std::function<std::string(int)> title;
        bool delayIcons = false;
        int k = 1;
        const engine::Node* owner = nullptr;  // the tower list's layer; none for the stage popup
    };

    void OnCount(int runs);
    void OnVip();
    void HandleSweep(const EventArg& arg);
    void RemoveSweepListener();
    void ShowPanel(const char* name, bool show);
    void StartReveal(Reveal reveal);
    void RevealTick();
    void StopReveal();
    static void SetRow(engine::Widget& row, const std::string& title, const std::string& status);
    static void FillRow(engine::Widget& row, const std::string& title, const SaoDangRun& run, bool delayIcons);
    template <typename T>
    T* W(const std::string& path) const;

    engine::RefPtr<engine::TouchGroup> uiLayer_;
    std::int64_t vipLevel_ = 0;
    int maxTimes_ = 0;
    int selectCount_ = 0;
    std::vector<SaoDangRun> rewardData_;
    engine::ScheduleHandle TimerFunc = engine::kNoSchedule;
    Reveal reveal_;
};

SaoDangUI& gSaoDangUI();
