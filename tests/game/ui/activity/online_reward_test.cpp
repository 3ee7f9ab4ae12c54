// The online reward: the holder's tiers and countdown on the test clock, the midnight restart,
// the 2008 replies over loopback, and the popup's countdown, icons and claim button.
#include <gtest/gtest.h>

#include "engine/clock.h"
#include "engine/ui/label_widgets.h"
#include "game/data/data_manager.h"
#include "game/ui/activity/online_reward_data.h"
#include "game/ui/activity/online_reward_ui.h"
#include "game/ui/mainhub/mainhub_fixture.h"
#include "game/ui/message_box.h"

namespace {

using engine::Value;

// The tests share one holder behind gOLRewardData(), so it is reset before and after each of them.
// A test feeds it by a login value or a scripted 2008 reply, moves the fixed clock, and reads the
// outcome from the holder or from the popup's widgets.
class OnlineRewardTest : public mainhub_test::MainHubTest {
protected:
    void SetUp() override {
        MainHubTest::SetUp();
        // With no zone offset kNow counts as midnight, which the restart tests rely on when they
        // step to kNow + 10.
        engine::SetTimeZoneOffset(0);
        // No gap to the server's clock, so a start written as kNow - 100 is exactly 100 seconds
        // old.
        gDataMgr->GetUserinfo().distanceTimeWithServer = 0;
        gOLRewardData().Reset();
    }
    void TearDown() override {
        gOLRewardData().Reset();
        MainHubTest::TearDown();
    }
    static ActivityOLRewardData& Data() { return gOLRewardData(); }
    // Goes in through the user-info update instead of setting the holder's fields, so the parsing
    // of the value is exercised too.
    static void LoginValue(const Value& v) { gDataMgr->GetUserinfo().UpdateUserInfo({{"data", {{"OnlineReward", v}}}}); }
    // Minutes come first: 20 and kNow - 100 give "20," followed by that start in seconds.
    static std::string Value2(std::int64_t minutes, std::int64_t start) {
        return std::to_string(minutes) + "," + std::to_string(start);
    }
    // A request names a tier by its length in minutes, not by its row id: claiming tier 1 counts
    // under 3, the start request under 0. A request without the field reads as -1 and matches
    // neither.
    std::size_t Asked(std::int64_t minutes) const {
        std::size_t n = 0;
        for (const auto& m : servers->game.ReceivedWith(2008)) n += m.json.value("olRewardID", Value(-1)) == minutes;
        return n;
    }
    // The next argument is the length in minutes of the tier that waits after this reply, 0 when
    // none is left.
    void Answer(const Value& reward, std::int64_t start, std::int64_t next) {
        servers->game.OnReply(2008, {{"result", true}, {"code", 1000}, {"message", ""},
                                     {"data", {{"reward", reward}, {"starttime", start}, {"next_time", next}}}});
    }
    ActivityOLRewardUI& Popup() const { return gActivityOLRewardUI(); }
    engine::Widget& P(const std::string& path) const {
        return *engine::FindWidget<engine::Widget>(*Popup().GetRoot(), path, ActivityOLRewardUI::kLayoutFile);
    }
    std::string Time() const { return dynamic_cast<engine::Label&>(P("lblTime")).GetText(); }
    void Open() {
        gUIMgr->OpenOnlineReward();
        // A failed ASSERT leaves just this helper; the calling test runs on.
        ASSERT_NE(gActivityOLRewardUI().GetUILayer(), nullptr);
        ASSERT_NE(gActivityOLRewardUI().GetUILayer()->GetParent(), nullptr) << "on the main layer";
    }
};

TEST_F(OnlineRewardTest, LoginValueChoosesTheTierByItsMinutes) {
    const std::int64_t t = kNow - 100;
    struct Case {
        std::string value;
        std::optional<std::int64_t> tier;
        std::optional<std::int64_t> left;
    } cases[] = {
        {Value2(20, t), 4, t + 1200 - kNow},
        {Value2(0, t), std::nullopt, std::nullopt},
        {Value2(7, t), 1, t + 180 - kNow},  // no tier lasts 7 minutes: the first
        {Value2(120, kNow - 86400), 7, 0},  // long ago: never below 0
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        LoginValue(c.value);
        EXPECT_TRUE(Data().hasGotLoginMsg);
        const Value* row = Data().GetCurWaitingReward();
        EXPECT_EQ(row != nullptr ? std::optional<std::int64_t>(row->at("id").get<std::int64_t>()) : std::nullopt, c.tier);
        EXPECT_EQ(Data().GetLeftSec(), c.left);
    }
}

TEST_F(OnlineRewardTest, ALoginValueWithoutTwoNumbersChangesNothing) {
    LoginValue(Value2(20, kNow));
    // One number, two parts that are no numbers, and a value that is no string. The good value set
    // first must survive each of them, so the full 1200 seconds remain.
    for (const Value& bad : {Value("20"), Value("abc,def"), Value::array({20, 1})}) {
        SCOPED_TRACE(bad.dump());
        const std::size_t before = log.Lines().size();
        LoginValue(bad);
        EXPECT_EQ(Data().GetLeftSec(), 1200);
        EXPECT_EQ(log.Lines().size(), before + 1) << "one line";
    }
}

TEST_F(OnlineRewardTest, AtTenSecondsPastMidnightOneStartRequestGoesOutWhateverThePollers) {
    // The start lies on the day before, which is what makes the restart due once the clock passes
    // midnight.
    LoginValue(Value2(20, kNow - 3600));
    // Eighteen seconds with twenty polls each make 360 calls around the mark, and one request may
    // come of them.
    for (std::int64_t s = -2; s <= 15; ++s) {
        engine::SetFixedNow(kNow + s);
        for (int poll = 0; poll < 20; ++poll) Data().GetLeftSec();  // home page, popup, red point
    }
    ASSERT_TRUE(StepUntil([&] { return Asked(0) >= 1; }));
    Step(0);
    EXPECT_EQ(Asked(0), 1u);
    // the next night again once
    engine::SetFixedNow(kNow + 86400 + 10);
    // Puts the start back on the day that has just ended, whatever the first answer left there.
    // The two polls in the same second may then add one request, for a total of 2.
    Data().startTime = kNow + 100;
    Data().GetLeftSec();
    Data().GetLeftSec();
    EXPECT_TRUE(StepUntil([&] { return Asked(0) == 2; }));
}

TEST_F(OnlineRewardTest, AStartInTheFirstSecondsOfTheDayHoldsTheRequestBack) {
    struct Case {
        std::int64_t startOffset;
        std::size_t requests;
    } cases[] = {{3, 0}, {0, 1}};  // 7 s old at 00:00:10: it already belongs to the day; 10 s: it does not
    // Asked counts over the whole test, so the expected number has to add up from case to case.
    std::size_t seen = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.startOffset);
        engine::SetFixedNow(kNow + 9);
        LoginValue(Value2(20, kNow + c.startOffset));
        Data().GetLeftSec();
        engine::SetFixedNow(kNow + 10);
        Data().GetLeftSec();
        engine::SetFixedNow(kNow + 11);
        Data().GetLeftSec();
        seen += c.requests;
        // The condition holds just for a surplus request, so a passing case waits out the limit
        // and the result is ignored. That wait gives an unwanted request the time to arrive.
        StepUntil([&] { return Asked(0) > seen; }, 300);
        EXPECT_EQ(Asked(0), seen);
    }
}

TEST_F(OnlineRewardTest, TheStartTimeAnswerMakesTierOneWaitFromIt) {
    LoginValue(Value2(0, kNow - 5000));
    EXPECT_EQ(Data().GetLeftSec(), std::nullopt);
    // Tier 1 lasts 180 seconds; a start 60 seconds ago leaves 120.
    Answer(Value::array(), kNow - 60, 3);
    Data().GetStartTimeFromServer();
    ASSERT_TRUE(StepUntil([&] { return Data().GetCurWaitingReward() != nullptr; }));
    EXPECT_EQ(Data().GetCurWaitingReward()->at("id"), 1);
    EXPECT_EQ(Data().GetLeftSec(), 120);
}

TEST_F(OnlineRewardTest, ThePopupCountsDownThenClaimsTierAfterTierUntilTheLast) {
    const std::int64_t t0 = kNow + 3600;  // away from the midnight restart
    engine::SetFixedNow(t0);
    LoginValue(Value2(3, t0 - 170));  // tier 1, ten seconds left
    Open();
    EXPECT_EQ(Time(), "00:00:10");
    EXPECT_TRUE(P("lblLeftTimeDes").IsVisible());
    EXPECT_TRUE(P("btnWaiting").IsVisible());
    Step(0.05f);
    Step(0);
    EXPECT_NE(P("panelR_3").GetChildByName("rewardIcon"), nullptr) << "tier 1's third reward drawn on the next frame";
    // Exactly the end of the 180 seconds: 0 left already counts as claimable. The popup changes on
    // the next step, not when the clock is set.
    engine::SetFixedNow(t0 + 10);
    Step(0.05f);
    EXPECT_FALSE(P("lblTime").IsVisible());
    EXPECT_TRUE(P("btnGetReward").IsVisible());
    EXPECT_FALSE(P("btnWaiting").IsVisible());
    EXPECT_EQ(Popup().GetBtnStatus(), ActivityOLRewardUI::Finish);
    // the claim: tier 2 waits its five minutes from the reply's start
    Answer(Value::parse("[[4, 101, 1000]]"), t0 + 10, 5);
    driver.Tap(P("btnGetReward"));
    ASSERT_TRUE(StepUntil([&] { return Asked(3) == 1; }));
    // The index counts from zero, so 1 is tier 2.
    ASSERT_TRUE(StepUntil([&] { return Data().curIndexs_i == std::optional<std::size_t>(1); }));
    EXPECT_GT(gUIMgr->HeldRisingGoods(), 0u) << "tier 1's rewards rise";
    EXPECT_EQ(Popup().GetBtnStatus(), ActivityOLRewardUI::Waiting);
    EXPECT_TRUE(P("btnWaiting").IsVisible());
    EXPECT_EQ(Time(), "00:05:00");
    // the last tier: its answer closes the popup and nothing waits any more
    Data().curIndexs_i = 6;
    // Index 6 is the 120-minute tier, and a start 7200 seconds before t0 ended ten seconds ago, so
    // the button is claimable without playing through the tiers between.
    Data().startTime = t0 - 7200;
    Step(0.05f);
    Answer(Value::parse("[[4, 101, 8000]]"), t0 + 10, 0);
    driver.Tap(P("btnGetReward"));
    ASSERT_TRUE(StepUntil([&] { return gActivityOLRewardUI().GetUILayer() == nullptr; }));
    EXPECT_EQ(Asked(120), 1u);
    EXPECT_EQ(Data().GetLeftSec(), std::nullopt);
}

TEST_F(OnlineRewardTest, TwoHoursShowAsTwoDigitHoursAndLaterClosesThePopup) {
    LoginValue(Value2(120, kNow));
    Open();
    EXPECT_EQ(Time(), "02:00:00");
    driver.Tap(P("btnWaiting"));
    Step(0);
    EXPECT_EQ(gActivityOLRewardUI().GetUILayer(), nullptr);
    Step(0.1f);  // no countdown tick reaches the closed popup
    Open();
    // The corner tap takes the second way out; the popup has to be opened again for it, since the
    // button closed it.
    driver.TapAt({5, 5});  // outside the dialog
    Step(0);
    EXPECT_EQ(gActivityOLRewardUI().GetUILayer(), nullptr);
}

TEST_F(OnlineRewardTest, ARefusedClaimKeepsTheTierAndThePopup) {
    // Tier 2 lasts 300 seconds, so it has been ready for 100.
    LoginValue(Value2(5, kNow - 400));  // tier 2, claimable
    Open();
    Step(0.05f);
    servers->game.OnReply(2008, {{"result", false}, {"code", 1001}, {"message", ""}});
    driver.Tap(P("btnGetReward"));
    // The box may not exist before the first message, hence the null check.
    ASSERT_TRUE(StepUntil([] { return gMessageBox != nullptr && gMessageBox->isShown; }));
    EXPECT_EQ(Data().curIndexs_i, std::optional<std::size_t>(1));
    ASSERT_NE(gActivityOLRewardUI().GetUILayer(), nullptr);
    EXPECT_TRUE(P("btnGetReward").IsVisible());
}

TEST_F(OnlineRewardTest, AReplyWithoutDataIsLoggedAndChangesNothing) {
    LoginValue(Value2(20, kNow - 100));
    servers->game.OnReply(2008, {{"result", true}, {"code", 1000}, {"message", ""}});
    // The tier still has 1100 seconds to run, yet the request goes out: this call does not wait
    // for the countdown.
    Data().ReqOLReward();
    ASSERT_TRUE(StepUntil([&] { return log.Contains("a 2008 reply without"); }));
    // Index 3 is the 20-minute tier from the login value; both it and the start must be what they
    // were before the reply.
    EXPECT_EQ(Data().curIndexs_i, std::optional<std::size_t>(3));
    EXPECT_EQ(Data().startTime, kNow - 100);
}

}  // namespace
