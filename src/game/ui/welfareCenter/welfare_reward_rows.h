#pragma once
// The welfare tabs built from reward rows on "welfareConsume.json" (daily consumption, dated
// seven-day login, continuous recharge, total consumption, daily and period recharge), and the
// power-target, limited-gift and card-collection tabs. A row's claim asks the server for its
// tier; the sender of the outstanding claim takes the reply, re-states its rows from the player
// record and raises the granted goods.
#include <functional>
#include <memory>
#include <optional>
#include <map>
#include <string>
#include <vector>

#include "engine/geometry.h"
#include "engine/scheduler.h"
#include "engine/ui/button.h"
#include "engine/value.h"
#include "game/system/event/event_arg.h"
#include "game/ui/welfareCenter/welfare_center_ui.h"

namespace welfare_ui {

struct BtnLook {
    std::string des;
    engine::Color3 color;
    float fontSize;
    bool bright, touchEnabled, visible;
};

inline constexpr int GETREWARD = 1;
inline constexpr int NOENOUGH = 2;
inline constexpr int WAITING = 2;
inline constexpr int HASGOT = 3;
inline constexpr int MISSING = 4;

// Applies a row state to its button, claimed mark and progress text.
void ResetOneBtnStatus(engine::Button* btn, int status, const std::map<int, BtnLook>& tBtnMsg, engine::Widget* imgGot,
                       engine::Widget* lblCostDes);
// The row's slots named in order, as many as there are rewards.
void AddRewardsToShow(engine::Widget& item, const std::vector<std::string>& slotNames, const engine::Value& rewards);
// "第", the numeral, "天".
std::string DayName(int i);

// What a reward-row tab reads and how it claims.
struct RowTabSpec {
    int tabId = 0;
    std::string key;
    int base = 0;
    std::string module, published;
    std::string description;  // fixed, or the module's when empty
    bool recharge = true;
    std::optional<float> costFontSize;
    std::map<int, BtnLook> looks;
    // The row's state and progress text, from the record (row from 1).
    std::function<int(int row, const engine::Value& tableRow)> state;
    std::function<std::string(int row, const engine::Value& tableRow)> progress;
};

class RewardRowTab : public WelfarePage {
public:
    explicit RewardRowTab(RowTabSpec spec) : spec_(std::move(spec)) {}
    ~RewardRowTab() override;
    void Refresh(engine::Widget& root) override { Build(root, false); }
    void Build(engine::Widget& root, bool isRefreshBtnstatus);
    void OnClaimReply(const EventArg& arg);
    bool HasReg() const { return hasReg_; }

private:
    void Claim(int row);
    void RestateRows();
    RowTabSpec spec_;
    std::vector<engine::Value> rows_;
    bool hasReg_ = false;
    engine::ScheduleHandle step_ = engine::kNoSchedule;
};

std::unique_ptr<RewardRowTab> MakeRowTab(int tabId);

class DailyTargetTab : public WelfarePage {
public:
    ~DailyTargetTab() override;
    void Refresh(engine::Widget& root) override;
    void OnDailyTarget(const engine::Value& reply) override;
    void OnClaimReply(const EventArg& arg);

private:
    void Fill(engine::Widget& root);
    void Restate(engine::Widget& root);
    bool hasReg_ = false;
    engine::ScheduleHandle step_ = engine::kNoSchedule;
};

class RandomGiftTab : public WelfarePage {
public:
    void Refresh(engine::Widget& root) override;
};

class CardsCollectTab : public WelfarePage {
public:
    ~CardsCollectTab() override;
    void Refresh(engine::Widget& root) override;

private:
    engine::ScheduleHandle step_ = engine::kNoSchedule;
};

}  // namespace welfare_ui
