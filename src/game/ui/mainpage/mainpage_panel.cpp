// The home page's player panel, its AP and BP countdowns and the daily mini-game clock.
#include <cstdlib>

#include "engine/clock.h"
#include "engine/director.h"
#include "engine/log.h"
#include "game/data/data_manager.h"
#include "game/data/reader/player_info_reader.h"
#include "game/net/net_request.h"
#include "game/ui/mainpage/mainpage_ui.h"
#include "game/ui/screen_kit.h"
#include "game/utils/utils.h"
#include "game/ui/ui_manager.h"

namespace {

// A missing row and a missing key both read as 0, so callers need no null test of their own.
std::int64_t Field(const engine::Value* row, const char* key) { return row != nullptr ? engine::GetInt(*row, key, 0) : 0; }

}  // namespace

// Redraws the whole panel from the current user data. It does nothing without a page or data, so
// it may be called at any time.
void MainPageUI::RefreshUI() {
    if (!root || gDataMgr == nullptr) return;
    const UserInfo& u = gDataMgr->GetUserinfo();
    W<engine::Label>("lblName")->SetTextDirect(u.userName.is_string() ? u.userName.get<std::string>() : std::string());
    W<engine::Label>("lblLevel")->SetTextDirect(std::to_string(u.level));
    W<engine::Label>("lblAP")->SetTextDirect(std::to_string(u.energyPoint) + "/" + std::to_string(u.energyMaxPoint));
    W<engine::Label>("lblBP")->SetTextDirect(std::to_string(u.physicalPoint) + "/" + std::to_string(u.physicalMaxPoint));
    // These defaults serve the top level, where no next row is read: a full bar, with the
    // remaining-experience label hidden.
    std::int64_t remaining = 0;
    double fraction = 1.0;
    auto* lblExp = W<engine::Label>("lblExp");
    if (u.level >= kMaxLevel) {
        lblExp->SetVisible(false);
    } else {
        const engine::Value* here = PlayerInfoReader::Get(engine::Value(u.level));
        const engine::Value* next = PlayerInfoReader::Get(engine::Value(u.level + 1));
        // radeExperience2 is compared with levelExp as a running total, radeExperience1 is the
        // length of one level. With totals of 1000 here and 1500 next, a length of 500 and
        // levelExp 1200, 300 remain and the bar stands at 200 / 500, or 40 percent.
        remaining = Field(next, "radeExperience2") - u.levelExp;
        const std::int64_t step = Field(next, "radeExperience1");
        // a missing row or a step of 0 would divide by zero: the bar then shows empty
        fraction = step > 0 ? static_cast<double>(u.levelExp - Field(here, "radeExperience2")) / static_cast<double>(step) : 0.0;
        lblExp->SetVisible(true);
    }
    W<engine::LoadingBar>("barExp")->SetPercent(static_cast<float>(fraction * 100.0));
    lblExp->SetTextDirect(std::to_string(remaining));
    // The held money bar's own labels, wherever another screen's Init left the bar's observations.
    for (const auto& [name, amount] : {std::pair{"lblGold", u.goldCoin}, std::pair{"lblDiamond", u.rechargeCoinValue}}) {
        // Without a held bar, or when the name is not a Label in it, the amount is skipped.
        if (auto* label = moneyBar ? dynamic_cast<engine::Label*>(moneyBar->FindDescendant(name)) : nullptr) {
            label->SetTextDirect(std::to_string(amount));
        }
    }
    auto* vipLevel = W<engine::Label>("lblVIPLevel");
    auto* vipBadge = W<engine::ImageView>("imgvVIP");
    if (u.vip == 0) {
        vipBadge->LoadTexture(kVipGrey);
        vipLevel->SetVisible(false);
    } else {
        vipLevel->SetVisible(true);
        vipLevel->SetTextDirect(std::to_string(u.vip));
        vipBadge->LoadTexture(kVipColour);
    }
}

void MainPageUI::ObservedKeyChange(const std::string& key, const engine::Value&) {
    if (!root) return;
    if (key == "adviserId") {
        auto* pic = W<engine::ImageView>("imgvBigPic");
        // PutAdviserFigure only adds a figure, so the old one has to go first or both would stand
        // there.
        pic->RemoveAllChildren(true);
        PutAdviserFigure(*pic);
    } else {
        RefreshUI();
    }
    // A changed value can cross its maximum in either direction, so the countdown is judged again.
    if (key == "energyPoint" || key == "energyMaxPoint") JudgeShouldStartCount(1);
    if (key == "physicalPoint") JudgeShouldStartCount(2);
}

// Kind 1 is the energy pair shown as AP, kind 2 the physical pair shown as BP; the timer arrays
// are indexed by kind - 1, so no other value may be passed.
void MainPageUI::JudgeShouldStartCount(int kind) {
    if (!root || gDataMgr == nullptr) return;
    const UserInfo& u = gDataMgr->GetUserinfo();
    const std::int64_t value = kind == 1 ? u.energyPoint : u.physicalPoint;
    const std::int64_t maximum = kind == 1 ? u.energyMaxPoint : u.physicalMaxPoint;
    auto* label = W<engine::Label>(kind == 1 ? "lblAPTime" : "lblBPTime");
    if (value >= maximum) {
        label->SetVisible(false);
        StopCountByType(kind);
        return;
    }
    label->SetVisible(true);
    // A running countdown is left alone: going from 7/10 to 8/10 does not restart the clock.
    if (!IsCounting(kind)) SetApTimer(kind);
}

// Gives the rest of the current six-minute cycle, less the second that passes before the first
// tick shows it. With 130 s gone, m is 2 and s is 10, giving 3:49. A difference of 0 or 360 gives
// 5:59. The absolute value keeps the result in range when last lies ahead of now.
std::pair<int, int> MainPageUI::GetRefreshDateByType(std::int64_t now, std::int64_t last) {
    const std::int64_t d = std::llabs(now - last);
    const int m = static_cast<int>((d / 60) % 6);
    const int s = static_cast<int>(d % 60);
    return {5 - m, 59 - s};
}

// Overwrites the handle without stopping an earlier schedule, so it may run only while this kind
// is not counting; JudgeShouldStartCount checks that, and gDataMgr too.
void MainPageUI::SetApTimer(int kind) {
    const UserInfo& u = gDataMgr->GetUserinfo();
    const auto [minutes, seconds] =
        GetRefreshDateByType(gDataMgr->GetServerTime(), kind == 1 ? u.lastEnergyDate : u.lastPhysicalDate);
    countMin[kind - 1] = minutes;
    countSec[kind - 1] = seconds;
    W<engine::Label>(kind == 1 ? "lblAPTime" : "lblBPTime")->SetVisible(true);
    TimerFunc[kind - 1] = screen_kit::FrameScheduler().Schedule([this, kind](float) { TickCount(kind); }, 1.0f, false,
                                           kind == 1 ? "AP countdown" : "BP countdown");
}

// Shows the time, then counts down for the next tick. At 0:00 it asks the server for the point and
// shows 6:00 instead, then goes on with 5:59, so a full cycle takes 360 ticks.
void MainPageUI::TickCount(int kind) {
    int& m = countMin[kind - 1];
    int& s = countSec[kind - 1];
    if (m == 0 && s == 0) {
        if (gNetReq != nullptr) gNetReq->GetPointReq(engine::Value(kind));
        m = 6;
    }
    char text[16];
    std::snprintf(text, sizeof text, "%d:%02d", m, s);
    if (root) W<engine::Label>(kind == 1 ? "lblAPTime" : "lblBPTime")->SetTextDirect(text);
    // Borrows a minute: after 3:00 is shown, s becomes 60 and m 2, and the decrement below leaves
    // 2:59.
    if (s == 0) {
        s = 60;
        --m;
    }
    --s;
}

void MainPageUI::StopCountByType(int kind) {
    engine::ScheduleHandle& h = TimerFunc[kind - 1];
    if (h != engine::kNoSchedule) screen_kit::FrameScheduler().Unschedule(h);
    // With the handle cleared, a second stop does nothing and a new countdown can be started.
    h = engine::kNoSchedule;
}

void MainPageUI::StopAllCount() {
    StopCountByType(1);
    StopCountByType(2);
}

// Starts the clocks without stopping earlier ones; SetUp calls it once per build and Destroy stops
// them. The reward clock runs only if the login message has arrived by now.
void MainPageUI::StartClocks() {
    olClaimShown = false;
    if (GetHomeNeighbours().olHasGotLoginMsg()) {
        olRewardClockHanler = screen_kit::FrameScheduler().Schedule([this](float) { OlRewardClock(); }, 0.05f, false, "online-reward clock");
    }
    memoryMark = quizMark = false;
    lGameClockHandler = screen_kit::FrameScheduler().Schedule([this](float) { ActivityGameClock(); }, 1.0f, false, "mini-game clock");
    isHasLGameClock = true;
    // Only the assumed starting state; if the bar is mostly on screen, the first WatchArrow swaps
    // the image.
    arrowPointsLeft = true;
    btnsArrowDirHanler = screen_kit::FrameScheduler().Schedule([this](float) { WatchArrow(); }, 0.05f, false, "side bar arrow");
}

// Called from both Destroy and the destructor, so each handle is tested and then cleared.
void MainPageUI::StopClocks() {
    if (olRewardClockHanler != engine::kNoSchedule) screen_kit::FrameScheduler().Unschedule(olRewardClockHanler);
    olRewardClockHanler = engine::kNoSchedule;
    if (isHasLGameClock) screen_kit::FrameScheduler().Unschedule(lGameClockHandler);
    lGameClockHandler = engine::kNoSchedule;
    isHasLGameClock = false;
    if (btnsArrowDirHanler != engine::kNoSchedule) screen_kit::FrameScheduler().Unschedule(btnsArrowDirHanler);
    btnsArrowDirHanler = engine::kNoSchedule;
}

void MainPageUI::ActivityGameClock() {
    if (gDataMgr == nullptr) return;
    // in the clock's zone, as every time of day the client shows
    const engine::LocalTime local = engine::BreakDownLocal(gDataMgr->GetServerTime());
    // Acts only in the second 00:00:10. Any other second clears the marks, which makes them ready
    // for the next day.
    if (local.hour != 0 || local.minute != 0 || local.second != 10) {
        memoryMark = quizMark = false;
        return;
    }
    UserInfo& u = gDataMgr->GetUserinfo();
    // The mark stops a second tick within that same second from zeroing a count that was filled
    // again in between.
    if (u.MemoryCardCount > 0 && !memoryMark) {
        u.MemoryCardCount = 0;
        memoryMark = true;
    }
    if (u.AnswersCount > 0 && !quizMark) {
        u.AnswersCount = 0;
        quizMark = true;
    }
    if (memoryMark || quizMark) ShouldAddRedPoint();
}

void MainPageUI::OlRewardClock() {
    if (!root) return;
    const HomeNeighbours& n = GetHomeNeighbours();
    const std::optional<std::int64_t> left = n.olGetLeftSec();
    if (!left) {
        // ShouldAddRedPoint hides the button when there is no time left to report, so the
        // following ticks find it hidden and do no work.
        if (W<engine::Button>("btnOlReward")->IsVisible()) ShouldAddRedPoint();
        return;
    }
    auto* time = W<engine::Label>("lblOlTime");
    if (*left > 0) {
        time->SetTextDirect(Utils::util_CoolingTime_To_String(static_cast<double>(*left)));
        // This clock runs every 0.05 s, so the badges are redrawn only at a change between
        // counting and claimable, which olClaimShown remembers.
        if (olClaimShown) {
            ShouldAddRedPoint();
            olClaimShown = false;
        }
        return;
    }
    if (!olClaimShown) {
        time->SetText(n.olGetBtnDes());
        ShouldAddRedPoint();
        olClaimShown = true;
    }
}
