// A level-28 player signs in, opens the daily events from the home page, claims the first
// activity-point tier, turns the lucky plate onto the server's slot and closes its popup, then
// plays a whole quiz from the bank and sees the server's rewards in the result dialog.
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/label_widgets.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/touch_group.h"
#include "game/data/addition/addition_mgr.h"
#include "game/data/data_manager.h"
#include "game/data/reader/table.h"
#include "game/ui/activity/activity_const_define.h"
#include "game/ui/activity/activity_ctl.h"
#include "game/ui/activity/activity_daily_life_ui.h"
#include "game/ui/activity/activity_game_qanda_data.h"
#include "game/ui/activity/activity_plate_ui.h"
#include "game/ui/activity/activity_qanda_ui.h"
#include "game/ui/activity/quiz_sign_in_fixture.h"
#include "game/ui/mainpage/mainpage_ui.h"
#include "game/ui/ui_manager.h"
#include "testserver/lib/handlers_daily.h"

namespace {

using engine::Value;

// Looks the widgets up afresh on each call and keeps none of them. Claiming a tier rebuilds the
// reward list, so a button held across that step could refer to a widget that is gone.
class DailyWalkTest : public activity_test::SignedInQuizTest {
protected:
    // Goes from the port to the concrete ActivityCtl, then down the path from its root. A missing
    // or rootless panel throws, which gtest reports as a failure with this text.
    engine::Widget& Panel(const std::string& path) const {
        auto* ctl = dynamic_cast<ActivityCtl*>(gUIMgr->Catalogue().Find<ActivityCtlPort>());
        if (ctl == nullptr || !ctl->root) throw std::runtime_error("the activity panel is not open");
        return *engine::FindWidget<engine::Widget>(*ctl->root, path, "daily events");
    }
    // Tiers count from 1 and list items from 0, so Tier(1) reads item 0. The cast to a reference
    // throws std::bad_cast if lstvReward is no list view.
    engine::Button& Tier(int tier) {
        auto& list = dynamic_cast<engine::ListView&>(Panel("lstvReward"));
        return *engine::FindWidget<engine::Button>(*list.GetItem(tier - 1), "btnReceive", "tier");
    }
};

// One session runs through all the stages, each starting from the page the one before left open,
// so a step that later ones depend on is asserted and stops the test.
TEST_F(DailyWalkTest, ALevel28PlayerClaimsATierTurnsTheLuckyPlateAndPlaysAWholeQuiz) {
    // Set before the login so that the client signs in with them: level 28, 45 as the first
    // activity figure, which lblCurrentCount shows below, and zero plate turns and quiz games
    // used, so both free tries are still there.
    servers->Accounts().SetPlayerKeys(Value{{"Vip_Level", "28,0"},
                                            {"Active_Count", "45/3/0/20/0/3/1/0/2/2000/1/0/1/0/0/0/0/0"},
                                            {"LuckTruntable", 0}, {"Answers", 0}});
    testserver::DailyAnswers answers;
    answers.plateSlot = 6;
    testserver::SetDailyAnswers(servers->game, servers->Accounts(), answers);
    gDataMgr->GetUserinfo().Init();  // as the data manager's start does: the server's updates reach the record
    LogIn();
    ChooseServer(3);
    ASSERT_TRUE(LoggedInAfter(1));
    ConfirmNotices();
    ASSERT_EQ(gDataMgr->GetUserinfo().level, 28);
    Step(0.2f);
    auto* page = dynamic_cast<MainPageUI*>(gUIMgr->Catalogue().Find<MainPageUIPort>());
    ASSERT_NE(page, nullptr);
    auto& home = *static_cast<engine::Widget*>(page->GetModuleRoot());
    TapW(*engine::FindWidget<engine::Widget>(home, "btnDailyActivity", "MainPage.json"));
    ActivityDailyLifeUI* daily = gActivityDailyLifeUI();
    ASSERT_NE(daily, nullptr);
    ASSERT_TRUE(daily->IsOpen());
    EXPECT_EQ(daily->CurrentPage(), activity::SHOW_HUOYUE_VIEW);
    EXPECT_EQ(dynamic_cast<engine::Label&>(Panel("lblCurrentCount")).GetText(), "45");

    ASSERT_EQ(Tier(1).GetTitleText(), "领取");
    TapW(Tier(1));
    // The request reaches the server some steps after the tap, and back() on an empty list would
    // be undefined, so the wait has to come before the payload is read.
    ASSERT_TRUE(StepUntil([&] { return servers->game.ReceivedWith(2005).size() == 1; }));
    EXPECT_EQ(servers->game.ReceivedWith(2005).back().json["Rank_Reward_SerialId"], 9001);
    ASSERT_TRUE(StepTimeUntil([&] { return Tier(1).GetTitleText() == "已领取"; }, 8000)) << "rebuilt after the rising goods";

    TapW(Panel("btnLuckPlate"));
    ASSERT_EQ(daily->CurrentPage(), activity::SHOW_PLATE_VIEW);
    auto& plate = dynamic_cast<PlatePage&>(*daily->PageOf(activity::SHOW_PLATE_VIEW));
    // the VIP level of the fixture's player may grant extra turns
    const std::string total = std::to_string(1 + gAdditionMgr->VipPrivilege.extraLuckyPlateCount);
    // Shows turns left over turns in all. With no extra turns it reads 1/1 here and 0/1 once the
    // plate has been turned; with two extra, 3/3 and then 2/3.
    EXPECT_EQ(dynamic_cast<engine::Label&>(Panel("lblRemainCount")).GetText(), total + "/" + total);
    TapW(Panel("btnStart"));
    ASSERT_TRUE(StepUntil([&] { return plate.IsTurning(); }));
    EXPECT_EQ(servers->game.ReceivedWith(2002).back().json["Trun_Type"], 1);
    // Lets the turn run out, since the reward layer and the final angle are read only once the
    // plate has stopped.
    Step(4.1f);
    ASSERT_NE(plate.RewardLayer(), nullptr);
    engine::Widget* popup = plate.RewardLayer()->GetWidgetByName("rootPanel");
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->IsVisible());
    // 2160 is six full turns of 360 degrees; the remaining 22 + 90 = 112 degrees bring the plate
    // to the slot set in answers.plateSlot.
    EXPECT_FLOAT_EQ(plate.RotatePanel()->GetRotation(), 2160 + 22 + 2 * 45) << "slot 6";
    EXPECT_EQ(dynamic_cast<engine::Label*>(plate.RewardLayer()->GetWidgetByName("lblReward"))->GetText(), "降魔之魂石X200");
    TapW(*plate.RewardLayer()->GetWidgetByName("btnReturn"));
    EXPECT_EQ(plate.RewardLayer(), nullptr);
    EXPECT_EQ(dynamic_cast<engine::Label&>(Panel("lblRemainCount")).GetText(),
              std::to_string(gAdditionMgr->VipPrivilege.extraLuckyPlateCount) + "/" + total);
    StepTimeUntil([] { return false; }, 3000);  // the won item rises and goes

    TapW(*daily->ButtonOf(activity::SHOW_QANDA_VIEW));
    ASSERT_EQ(daily->CurrentPage(), activity::SHOW_QANDA_VIEW) << "open at level 28";
    ActivityQAndAUI* quiz = gActivityQAndAUI();
    ASSERT_NE(quiz, nullptr);
    engine::Widget& quizRoot = *quiz->GetRoot();
    StepTimeUntil([] { return false; }, 600);
    EXPECT_EQ(TextIn(quizRoot, "panelQAndABG/panelWait/panelLeftTimeBg/lblNumOfTime"), "当前可以挑战1次");
    TapW(In(quizRoot, "panelQAndABG/panelWait/btnStartGame"));
    ASSERT_EQ(quiz->Status(), ActivityQAndAUI::Playing);
    // A fatal assertion inside the helper returns only from the helper; the macro makes this test
    // stop too. At 80 points a question the label must read 80 after the first, 160 after the
    // second and 1600 after the twentieth.
    ASSERT_NO_FATAL_FAILURE(AnswerEveryQuestion(
        quizRoot, [&](int, const Value&) { StepSeconds(9); },  // a slow answer, 9 s in: 80 points
        [&](int q) { EXPECT_EQ(TextIn(quizRoot, "panelQAndABG/panelMsg/lblMyPoints"), std::to_string(80 * q)); }));
    ASSERT_TRUE(StepTimeUntil([&] { return quiz->GetRewardRoot() != nullptr && quiz->GetRewardRoot()->IsVisible(); }))
        << "the result dialog with the server's rewards";
    ASSERT_FALSE(servers->game.ReceivedWith(2007).empty());
    EXPECT_EQ(servers->game.ReceivedWith(2007).back().json["Key"], "Answers");
    // The claim number is 50005 minus the tier: 1600 reaches the fourth tier, which begins at
    // 1500, so 50001.
    EXPECT_EQ(servers->game.ReceivedWith(2007).back().json["Reward_SerialId"], 50001) << "1600 points: the top tier";
    engine::Widget& result = *quiz->GetRewardRoot();
    EXPECT_EQ(TextIn(result, "panelDlgBG/lblResult"), "恭喜您！您此次答题共答对20题！共获得1600文采！这是您的文采奖励！");
    for (int i = 1; i <= 4; ++i) {
        EXPECT_NE(In(result, "panelDlgBG/panelR_" + std::to_string(i)).GetChildByName("littleGameRewardIcon"), nullptr) << i;
    }
    TapW(In(result, "panelDlgBG/btnGet"));
    EXPECT_EQ(quiz->Status(), ActivityQAndAUI::Waiting);
}

}  // namespace
