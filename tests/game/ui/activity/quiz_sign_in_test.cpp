// Signs in as a level-28 player against the test servers, opens the daily events from the home
// page, goes to the quiz and plays a whole quiz from the bank, seeing the server's rewards in the
// result dialog and the day's count the server pushes.
#include <gtest/gtest.h>

#include "engine/ui/label_widgets.h"
#include "game/data/data_manager.h"
#include "game/data/reader/table.h"
#include "game/ui/activity/activity_const_define.h"
#include "game/ui/activity/activity_daily_life_ui.h"
#include "game/ui/activity/activity_game_qanda_data.h"
#include "game/ui/activity/activity_qanda_ui.h"
#include "game/ui/activity/quiz_sign_in_fixture.h"
#include "game/ui/mainpage/mainpage_ui.h"
#include "game/ui/task/task_ctl.h"
#include "game/ui/ui_manager.h"

namespace {

// Plays the whole way in, from login to the result dialog, with nothing set by hand on the quiz
// page. Level, day's count and rewards come from the test server.
class QuizSignInTest : public activity_test::SignedInQuizTest {
protected:
    void TearDown() override {
        // The task data is a shared object too; it is cleared first, while what the base class
        // takes down still stands.
        gTaskNetData().Destroy();
        SignedInQuizTest::TearDown();
    }
    // Closes whatever the login offered over the home page (a done task, a box).
    void ClearHome() {
        // The box is answered before the popup is looked at. Either may be absent, and a cast of a
        // null port stays null, so both are checked.
        if (BoxShown()) AnswerBox();
        auto* popup = dynamic_cast<AutoTaskCtl*>(gUIMgr->Catalogue().Find<AutoTaskCtlPort>());
        if (popup != nullptr && popup->IsOpen()) {
            TapW(*engine::FindWidget<engine::Widget>(*popup->Root(), "btnReturn", "AutoTask.json"));
        }
    }
};

TEST_F(QuizSignInTest, ALevelTwentyEightPlayerPlaysAWholeQuizFromTheBankAndSeesTheServersRewards) {
    // Must be on the account before the login that reads it. The level is the first part of
    // Vip_Level, and a count of 0 makes the first game free.
    servers->Accounts().SetPlayerKeys(engine::Value{{"Vip_Level", "28,0"}, {"Answers", 0}});
    gDataMgr->GetUserinfo().Init();  // as the data manager's start does: the server's updates reach the record
    LogIn();
    ChooseServer(3);
    ASSERT_TRUE(LoggedInAfter(1));
    ConfirmNotices();
    auto* home = dynamic_cast<MainPageUI*>(gUIMgr->Catalogue().Find<MainPageUIPort>());
    ASSERT_NE(home, nullptr);
    // The condition is never true, so this runs for the whole time and gives whatever the login
    // offers a chance to appear. Clearing earlier could leave a popup over the button tapped next.
    StepTimeUntil([] { return false; }, 1500);
    ClearHome();
    ASSERT_EQ(gDataMgr->GetUserinfo().level, 28);
    TapW(*engine::FindWidget<engine::Widget>(*static_cast<engine::Widget*>(home->GetModuleRoot()), "btnDailyActivity",
                                             "MainPage.json"));
    ActivityDailyLifeUI* daily = gActivityDailyLifeUI();
    ASSERT_TRUE(daily != nullptr && daily->IsOpen());
    EXPECT_EQ(daily->CurrentPage(), activity::SHOW_HUOYUE_VIEW);
    TapW(*daily->ButtonOf(activity::SHOW_QANDA_VIEW));
    ASSERT_EQ(daily->CurrentPage(), activity::SHOW_QANDA_VIEW) << "open at level 28";
    ActivityQAndAUI* quiz = gActivityQAndAUI();
    ASSERT_NE(quiz, nullptr);
    engine::Widget& page = *quiz->GetRoot();
    StepTimeUntil([] { return false; }, 600);
    EXPECT_EQ(TextIn(page, "panelQAndABG/panelWait/panelLeftTimeBg/lblNumOfTime"), "当前可以挑战1次");

    TapW(In(page, "panelQAndABG/panelWait/btnStartGame"));
    ASSERT_EQ(quiz->Status(), ActivityQAndAUI::Playing);
    // A fatal failure inside the helper returns from the helper alone; this wrapper stops the test
    // there too. The first callback checks the question before the tap, the second the right count
    // after it.
    ASSERT_NO_FATAL_FAILURE(AnswerEveryQuestion(
        page,
        [&](int q, const engine::Value& row) {
            EXPECT_EQ(TextIn(page, "panelQAndABG/panelQA/panelQ/lblQ"),
                      std::to_string(q) + "." + engine::GetString(row, "Question", ""));
        },
        [&](int q) { EXPECT_EQ(TextIn(page, "panelQAndABG/panelMsg/lblRightCount"), std::to_string(q)); }));
    // The dialog is created with the server's reply, so the null check comes first, and the
    // reference below is taken after the wait has succeeded.
    ASSERT_TRUE(StepTimeUntil([&] { return quiz->GetRewardRoot() != nullptr && quiz->GetRewardRoot()->IsVisible(); }))
        << "the result dialog with the server's rewards";
    engine::Widget& result = *quiz->GetRewardRoot();
    EXPECT_EQ(TextIn(result, "panelDlgBG/lblResult"), "恭喜您！您此次答题共答对20题！共获得2000文采！这是您的文采奖励！");
    for (int i = 1; i <= 4; ++i) {
        EXPECT_NE(In(result, "panelDlgBG/panelR_" + std::to_string(i)).GetChildByName("littleGameRewardIcon"), nullptr) << i;
    }
    // The player began at 0, so 1 is the game just played, pushed by the server.
    ASSERT_TRUE(StepTimeUntil([] { return gDataMgr->GetUserinfo().AnswersCount == 1; })) << "the server counts the game";
    TapW(In(result, "panelDlgBG/btnGet"));
    EXPECT_EQ(gUIMgr->HeldRisingGoods(), 1u);
    EXPECT_EQ(quiz->Status(), ActivityQAndAUI::Waiting);
    // One game played makes the next cost one coin, and the player owns none.
    EXPECT_TRUE(StepTimeUntil([&] { return TextIn(page, "panelQAndABG/panelWait/panelLeftTimeBg/lblCostCoin") == "0/1"; }))
        << "a second after the reply: the next game costs a coin";
}

}  // namespace
