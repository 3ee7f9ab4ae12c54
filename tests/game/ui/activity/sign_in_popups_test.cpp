// A sign-in on a new day against the test servers: the activity notices, then the login reward
// with today's stamp played, then the home page's start-up goes on; the online-reward button
// counts down and its popup claims the first tier; the level-35 player then buys at the merchant.
#include <gtest/gtest.h>

#include "engine/clock.h"
#include "engine/ui/label_widgets.h"
#include "game/ui/activity/active_notice_ui.h"
#include "game/ui/activity/activity_black_marketer_ui.h"
#include "game/ui/activity/activity_const_define.h"
#include "game/ui/activity/activity_ctl.h"
#include "game/ui/activity/login_reward_ui.h"
#include "game/ui/activity/online_reward_data.h"
#include "game/ui/activity/online_reward_ui.h"
#include "game/ui/login/login_fixture.h"
#include "game/ui/mainpage/mainpage_ui.h"
#include "game/ui/recording_ports.h"
#include "game/ui/ui_def.h"

namespace {

using engine::Value;

// Runs one long scenario on top of the login fixture, and each stage depends on the state the
// stage before it left: popup closed, clock moved on, tier claimed. A failed ASSERT therefore ends
// the whole run.
class SignInPopupsTest : public login_test::LoginCtlTest {
protected:
    // The clock is pinned with a zero zone offset, so the date strings and countdowns below
    // compare against a known moment. The online-reward data is global, hence the reset here and
    // again in TearDown, which keeps a claimed tier from leaking into another test.
    void SetUp() override {
        LoginCtlTest::SetUp();
        engine::SetTimeZoneOffset(0);
        engine::SetFixedNow(kOneAm);
        gOLRewardData().Reset();
    }
    void TearDown() override {
        gOLRewardData().Reset();
        engine::ResetClock();
        LoginCtlTest::TearDown();
    }
    // The step before the tap gives an opening popup time to settle, and the zero step after it
    // lets the result of the tap take effect. The defaulted location is evaluated at the call
    // site, so the driver receives the test's line rather than this helper's.
    void Tap(engine::Widget& root, const std::string& name, std::source_location at = std::source_location::current()) {
        Step(0.2f);
        driver.Tap(*engine::FindWidget<engine::Widget>(root, name, "test"), at);
        Step(0);
    }
    template <typename Port>
    static Port* Of() {
        return gUIMgr->Catalogue().Find<Port>();
    }
    static constexpr std::int64_t kOneAm = 1767225600 + 3600;  // 2026-01-01 01:00:00 UTC
    testing_support::ScreenDriver driver;
    framework_test::Trace trace;
};

TEST_F(SignInPopupsTest, ANewDaysSignInShowsNoticesThenTheLoginRewardThenGoesOn) {
    // The last login falls on the previous day, which makes this a new day's sign-in. OnlineReward
    // holds a tier of 3 minutes and its start: 180 s less the 175 already passed leaves the 5 s
    // the button shows later.
    servers->Accounts().SetPlayerKeys(Value{{"Server_Time", kOneAm},
                                            {"Last_Login_Date", "2025-12-31 21:40:00"},
                                            {"Login_Days", "3,1"},
                                            {"OnlineReward", "3," + std::to_string(kOneAm - 175)},
                                            {"Vip_Level", "35,0"}});
    // Registered before the login so that the guide calls made while the home page opens already
    // land in the trace.
    gUIMgr->Catalogue().Register<BeginnerGuidePort>([this] { return std::make_unique<framework_test::RecordingGuide>(trace); });
    LogIn();
    ChooseServer(3);
    ASSERT_TRUE(LoggedInAfter(1));
    // the notices, once the notice list is in
    ASSERT_TRUE(StepTimeUntil([] {
        // Looked up again on each pass, because the popup may not exist yet, and its list fills
        // later than its layer.
        auto* n = dynamic_cast<ActivityActiveNoticeUI*>(Of<ActiveNoticeUIPort>());
        return n != nullptr && n->GetLayer() != nullptr && n->List()->GetItems().size() > 0;
    }));
    auto* notice = dynamic_cast<ActivityActiveNoticeUI*>(Of<ActiveNoticeUIPort>());
    // Left without a closing bracket on purpose: reports() matches it as a prefix, whatever
    // follows the id in the recorded call.
    const std::string mainScene = "guide:DidOpenUI(" + std::to_string(UIDef::UI_ID_MAIN_SCENE);
    const auto reports = [&] {
        return std::count_if(trace.begin(), trace.end(), [&](const std::string& t) { return t.rfind(mainScene, 0) == 0; });
    };
    // Counted before the notices close, so startedUp() reacts only to a report added afterwards
    // and not to one already in the trace.
    const auto before = reports();
    const auto startedUp = [&] { return reports() > before; };
    Tap(*notice->GetRoot(), "btnSure");
    // the login reward, today's stamp played
    auto* reward = dynamic_cast<ActivityLoginRewardUI*>(Of<LoginRewardUIPort>());
    ASSERT_NE(reward, nullptr);
    ASSERT_NE(reward->GetLayer(), nullptr);
    ASSERT_TRUE(StepUntil([&] { return reward->Playing() != nullptr; }));
    EXPECT_EQ(reward->Playing()->GetParent()->GetName(), "Panel_3");
    ASSERT_TRUE(StepTimeUntil([&] { return reward->Playing() == nullptr; }));
    // The end of the stamp animation alone must not resume the start-up; that waits for the OK
    // button.
    EXPECT_FALSE(startedUp());
    Tap(*reward->GetRoot(), "btnOK");
    EXPECT_EQ(reward->GetLayer(), nullptr);
    ASSERT_TRUE(StepUntil(startedUp)) << "the home page's start-up goes on";
    // the online reward counts down on its button, then its popup claims tier 1
    auto* page = dynamic_cast<MainPageUI*>(Of<MainPageUIPort>());
    ASSERT_NE(page, nullptr);
    auto& home = *static_cast<engine::Widget*>(page->GetModuleRoot());
    auto& btn = *engine::FindWidget<engine::Widget>(home, "btnOlReward", "MainPage.json");
    auto time = [&] { return engine::FindWidget<engine::Label>(home, "lblOlTime", "MainPage.json")->GetText(); };
    ASSERT_TRUE(btn.IsVisible());
    Step(0.05f);
    EXPECT_EQ(time(), "00:00:05");
    // The fixed clock moves only here: 175 + 5 = 180 s completes the first tier, and the label
    // changes from a time to the claimable text.
    engine::AdvanceNow(5);
    Step(0.05f);
    EXPECT_EQ(time(), "可领取");
    // Scripted before the claim is tapped. The new start equals the current time and the next tier
    // takes 5 minutes, which gives the 300 s left checked below.
    servers->game.OnReply(2008, {{"result", true}, {"code", 1000}, {"message", ""},
                                 {"data", {{"reward", Value::parse("[[4, 101, 1000]]")}, {"starttime", kOneAm + 5},
                                           {"next_time", 5}}}});
    driver.Tap(btn);
    Step(0.05f);
    ActivityOLRewardUI& popup = gActivityOLRewardUI();
    ASSERT_NE(popup.GetRoot(), nullptr);
    Tap(*popup.GetRoot(), "btnGetReward");
    ASSERT_TRUE(StepUntil([] { return gOLRewardData().curIndexs_i == std::optional<std::size_t>(1); }));
    // The claim is identified by the tier's 3 from the player's key, not by its index.
    EXPECT_EQ(servers->game.ReceivedWith(2008).back().json["olRewardID"], 3);
    EXPECT_EQ(popup.GetBtnStatus(), ActivityOLRewardUI::Waiting);
    EXPECT_EQ(gOLRewardData().GetLeftSec(), 300);
    Tap(*popup.GetRoot(), "panelOLReward/btnWaiting");
    ASSERT_EQ(popup.GetRoot(), nullptr);
    // the merchant: its goods list opens tab 6, where four of the five left are bought
    driver.Tap(*engine::FindWidget<engine::Widget>(home, "btnHeiShi", "MainPage.json"));
    ActivityCtl* panel = nullptr;
    // The lambda also stores the panel it finds, which the steps below go on using.
    ASSERT_TRUE(StepTimeUntil([&] {
        panel = dynamic_cast<ActivityCtl*>(Of<ActivityCtlPort>());
        return panel != nullptr && panel->root && panel->CurrentType() == activity::BTN_BLACK_SHOP;
    }));
    auto* market = dynamic_cast<ActivityBlackMarketerUI*>(panel->PageOf(activity::BTN_BLACK_SHOP));
    ASSERT_NE(market, nullptr);
    const auto left = [&] {
        return engine::FindWidget<engine::Label>(*panel->root, "panel_2/lblGoodsCount", "ActivityBlackMarketer.json")->GetText();
    };
    EXPECT_EQ(left(), "X5");
    Tap(*panel->root, "panel_2");
    ASSERT_NE(market->BuyBox(), nullptr);
    // One tap on minus leaves an order of 4, so the box started at all 5; buying 4 takes the label
    // from X5 to X1.
    Tap(*market->BuyBox()->GetRoots().front(), "btnMinus");
    Tap(*market->BuyBox()->GetRoots().front(), "btnOk");
    ASSERT_TRUE(StepTimeUntil([] { return BoxText() == "购买成功"; }));
    EXPECT_EQ(left(), "X1");
    EXPECT_EQ(servers->game.ReceivedWith(1503).back().json["Order_Count"], 4);
}

}  // namespace
