// The lucky and VIP plates and the blessing, pages of the daily events, against the test server:
// the counts, the start button's requests and boxes, the wheel's turn onto the server's slot with
// its reward popup, and the blessing's answers.
#include "game/ui/activity/activity_fixture.h"

#include "engine/log.h"
#include "engine/node_walk.h"
#include "engine/ui/touch_group.h"
#include "game/data/addition/addition_mgr.h"
#include "game/data/data_manager.h"
#include "game/ui/activity/activity_const_define.h"
#include "game/ui/activity/activity_daily_life_ui.h"
#include "game/ui/activity/activity_plate_ui.h"
#include "game/ui/ui_ctl.h"
#include "game/ui/ui_manager.h"
#include "testserver/lib/handlers_daily.h"

namespace activity_test {
namespace {

using engine::Value;

// A test first sets what the server will answer, then opens a page and presses its button.
// Requests are counted against an earlier count, which proves both that one went out and that none
// did.
class DailyPlateTest : public ActivityTest {
protected:
    void SetUp() override {
        ActivityTest::SetUp();
        gDataMgr->GetUserinfo().Init();  // as the data manager's start does: the server's updates reach the record
        gDataMgr->GetUserinfo().level = 30;
        // The turn counts start from zero on the server's account, so no test depends on turns
        // made in another.
        servers->Accounts().SetPlayerKeys(Value{{"LuckTruntable", 0}, {"ColorTruntable", 0}, {"ColorTruntable_Vip", 0}});
    }
    void TearDown() override {
        gUIMgr->CloseActivityModel();
        ActivityTest::TearDown();
    }
    void Answer(const testserver::DailyAnswers& answers) {
        testserver::SetDailyAnswers(servers->game, servers->Accounts(), answers);
    }
    void AnswerSlot(const Value& slot) {
        // Starts from default answers, so a refusal given to an earlier Answer is not carried
        // along with the slot.
        testserver::DailyAnswers a;
        a.plateSlot = slot;
        Answer(a);
    }
    void OpenPage(int page) {
        OpenTab(activity::BTN_DAILY_ACTIVE, Value(page));
        Step(0);
    }
    // Casts whichever page is on show, so it throws on the blessing page. A test that leaves a
    // plate must keep its reference from before.
    PlatePage& Plate() const { return dynamic_cast<PlatePage&>(*gActivityDailyLifeUI()->PageOf(gActivityDailyLifeUI()->CurrentPage())); }
    engine::Widget& Slot(int i) { return W("panelPlate/Panel_" + std::to_string(i) + "/imgvRewardPic"); }
    // Null and hidden are different states: there is no layer before a turn or after the popup is
    // closed, but during the turn it exists with an invisible root.
    engine::Widget* Popup() const {
        engine::TouchGroup* layer = Plate().RewardLayer();
        return layer != nullptr ? layer->GetWidgetByName("rootPanel") : nullptr;
    }
    std::string PopupText(const char* name) const {
        return dynamic_cast<engine::Label*>(Plate().RewardLayer()->GetWidgetByName(name))->GetText();
    }
    // Presses start and lets the reply come.
    void Start() {
        // The count before the press makes the helper usable several times in one test. A failed
        // ASSERT leaves only this helper, not the calling test.
        const std::size_t before = Sent(2002);
        TapPath("btnStart");
        ASSERT_TRUE(WaitSent(2002, before + 1));
        // Either outcome ends the wait: the wheel turns, or a box shows a refusal.
        ASSERT_TRUE(StepUntil([this] { return Plate().IsTurning() || BoxText() != ""; }));
    }
    float Rotation() const { return Plate().RotatePanel()->GetRotation(); }
    // A titled box: the code's text above, its tips as the message.
    static bool TitledBoxShows(const std::string& title, const std::string& message) {
        return gMessageBox != nullptr && gMessageBox->isShown && gMessageBox->lblTitle->GetText() == title &&
               gMessageBox->lblMsg->GetText() == message;
    }
    static std::string TitledBoxText() {
        return gMessageBox != nullptr && gMessageBox->isShown
                   ? gMessageBox->lblTitle->GetText() + " | " + gMessageBox->lblMsg->GetText()
                   : std::string();
    }
};

TEST_F(DailyPlateTest, TheWheelTurnsFromZeroOntoTheServersSlotInFourSecondsEasingOut) {
    struct Case {
        int slot;
        float angle;
    };
    OpenPage(activity::SHOW_PLATE_VIEW);
    // Neighbouring slots lie 45 degrees apart, counting down from slot 1: slot 5 rests at 2497 - 4
    // * 45 = 2317 and slot 8 at 2497 - 7 * 45 = 2182. Each angle holds more than six full turns.
    for (const Case& c : {Case{8, 2182}, Case{1, 2497}, Case{5, 2317}}) {
        SCOPED_TRACE(c.slot);
        AnswerSlot(Value(c.slot));
        Start();
        EXPECT_TRUE(Plate().IsTurning());
        Step(0);
        // From the second case on the wheel rests at the last slot's angle. Without the reset to 0
        // it would already be far beyond a fifth of the way.
        EXPECT_LT(Rotation(), c.angle * 0.2f) << "every turn starts from 0";
        Step(1.0f);
        // One of four seconds is a quarter of the time, where 1 - 2^(-10 * 0.25) gives about 0.82
        // of the way, just over the limit; a linear turn would be at 0.25.
        EXPECT_GT(Rotation(), c.angle * 0.8f) << "exponential ease-out: most of the way after a quarter";
        EXPECT_LT(Rotation(), c.angle);
        ASSERT_NE(Popup(), nullptr) << "the popup's layer is there, hidden";
        EXPECT_FALSE(Popup()->IsVisible());
        // 4.1 seconds in total, just past the end, so both the resting angle and the popup can be
        // checked.
        Step(3.1f);
        EXPECT_FLOAT_EQ(Rotation(), c.angle);
        ASSERT_NE(Popup(), nullptr);
        EXPECT_TRUE(Popup()->IsVisible());
        // Closing the popup drops its layer, which the next round needs to be gone.
        Tap(*Plate().RewardLayer()->GetWidgetByName("btnReturn"));
        Step(0);
        EXPECT_EQ(Plate().RewardLayer(), nullptr);
        Settle();
    }
}

TEST_F(DailyPlateTest, AtEveryAngleTheWheelStaysAboveTheModuleBarAndClearOfItsPictureStartAndTabs) {
    const engine::Rect bar = engine::WorldRect(Frame("panelBar"));
    for (int page : {activity::SHOW_PLATE_VIEW, activity::SHOW_VIP_PLATE_VIEW}) {
        SCOPED_TRACE(page);
        OpenPage(page);
        const engine::Rect picture = engine::WorldRect(W("imgvBigPic"));
        const engine::Rect start = engine::WorldRect(W("btnStart"));
        const engine::Rect tabs = engine::WorldRect(W("panelPageBtns"));
        engine::Widget* wheel = Plate().RotatePanel();
        ASSERT_NE(wheel, nullptr);
        // the square turns through every angle on its way, not only those it comes to rest at
        for (int angle = 0; angle < 360; angle += 3) {
            SCOPED_TRACE(angle);
            // The angle is set directly, without a turn. Steps of 3 degrees include 45, where an
            // upright square reaches furthest, about 1.41 times its side.
            wheel->SetRotation(static_cast<float>(angle));
            const engine::Rect r = engine::WorldRect(*wheel);
            // The y axis points up, so the bar's upper edge is its origin plus its height.
            EXPECT_GE(r.origin.y, bar.origin.y + bar.size.height) << "above the module bar";
            EXPECT_LE(r.origin.y + r.size.height, tabs.origin.y) << "under the page buttons";
            EXPECT_GE(r.origin.x, picture.origin.x + picture.size.width) << "beside the big picture";
            EXPECT_LE(r.origin.x + r.size.width, start.origin.x) << "before the start button";
        }
        wheel->SetRotation(0);
        gUIMgr->CloseActivityModel();
        Step(0);
    }
}

TEST_F(DailyPlateTest, NoTapReactsDuringTheTurnAndTheButtonsComeBackBeforeThePopup) {
    OpenPage(activity::SHOW_PLATE_VIEW);
    AnswerSlot(Value(5));
    Start();
    Step(0.5f);
    // Counted after the start, so the request of this turn is not taken for one caused by the taps
    // below.
    const std::size_t sent = Sent(2002);
    // neither takes a touch while the plate turns
    driver.TapBeside(W("btnStart"));
    driver.TapBeside(Slot(3));
    Settle();
    EXPECT_EQ(Sent(2002), sent);
    EXPECT_FALSE(dynamic_cast<engine::Button&>(W("btnStart")).IsTouchEnabled());
    EXPECT_FALSE(Slot(3).IsTouchEnabled());
    // 4.5 seconds since the start: the turn is over, the popup is up, and the buttons take touches
    // again without waiting for it to be closed.
    Step(4.0f);
    EXPECT_TRUE(Popup()->IsVisible());
    EXPECT_TRUE(dynamic_cast<engine::Button&>(W("btnStart")).IsTouchEnabled());
    EXPECT_TRUE(Slot(3).IsTouchEnabled());
    EXPECT_EQ(PopupText("lblReward"), "金币X2000") << "lucky slot 5";
}

TEST_F(DailyPlateTest, TheLuckyPlateCountsItsTurnsAndStillSendsWhenNoneIsLeft) {
    // Without extra turns the total is the single basic one, and no turn used gives "1/1".
    gAdditionMgr->VipPrivilege.extraLuckyPlateCount = 0;
    gDataMgr->GetUserinfo().lastLuckTruntableCount = 0;
    OpenPage(activity::SHOW_PLATE_VIEW);
    EXPECT_EQ(Text("lblRemainCount"), "1/1");
    AnswerSlot(Value(2));
    Start();
    // The count falls as soon as the reply is in, while the wheel is still turning.
    EXPECT_EQ(Text("lblRemainCount"), "0/1") << "from the record when the reply came";
    Step(4.1f);
    Tap(*Plate().RewardLayer()->GetWidgetByName("btnReturn"));
    Step(0);
    testserver::DailyAnswers refuse;
    refuse.plateRefusal = 1012;
    Answer(refuse);
    // The page shows "0/1", yet the press is sent: the server decides whether a turn is left, and
    // its refusal brings the box.
    TapPath("btnStart");
    ASSERT_TRUE(WaitSent(2002, 2));
    EXPECT_EQ(LastSent(2002)["Trun_Type"], 1);
    ASSERT_TRUE(StepUntil([] {
        return TitledBoxShows("当前次数已用完！", "（幸运转盘转动次数会在明天重置，勋章用户每天可得更多的转动次数）");
    })) << TitledBoxText();
    EXPECT_FALSE(Plate().IsTurning());
    EXPECT_EQ(Plate().RewardLayer(), nullptr);
}

TEST_F(DailyPlateTest, VipFreeTurnsShowTheirCountThenThePriceRisesWithEachBoughtTurn) {
    UserInfo& u = gDataMgr->GetUserinfo();
    u.vip = 3;
    // Two free turns with one used leave one, which is the "1" on the label.
    gAdditionMgr->VipPrivilege.extraVipPlateCount = 2;
    u.vipPlateFreeCount = 1;
    OpenPage(activity::SHOW_VIP_PLATE_VIEW);
    EXPECT_EQ(Text("lblFreeCount"), "剩余次数: 1");
    EXPECT_TRUE(W("lblFreeCount").IsVisible());
    EXPECT_FALSE(W("panelCostCount").IsVisible()) << "no price while free turns are left";
    TapPath("btnStart");
    ASSERT_TRUE(WaitSent(2002, 1)) << "a free turn is sent at once";
    EXPECT_EQ(LastSent(2002)["Trun_Type"], 2);
    Settle();
    Step(4.1f);
    Tap(*Plate().RewardLayer()->GetWidgetByName("btnReturn"));
    Step(0);
    // Both free turns are now used, so the page changes to the price.
    u.vipPlateFreeCount = 2;
    for (int bought = 0; bought < 3; ++bought) {
        SCOPED_TRACE(bought);
        // Set by hand before reopening, so the price depends on this number and not on what the
        // server pushed after the last turn: 0, 1 and 2 bought turns give 20, 40 and 60.
        u.vipPlateCount = bought;
        gUIMgr->CloseActivityModel();
        OpenPage(activity::SHOW_VIP_PLATE_VIEW);
        const std::string price = std::to_string(20 * (bought + 1));
        EXPECT_FALSE(W("lblFreeCount").IsVisible());
        EXPECT_TRUE(W("panelCostCount").IsVisible());
        EXPECT_EQ(Text("lblCost"), price);
        const std::size_t before = Sent(2002);
        TapPath("btnStart");
        Step(0);
        EXPECT_TRUE(BoxShows("你确认要花费" + price + "星钻吗?")) << BoxText();
        // The two buttons are swapped against their names: btnOk2 carries "cancel" and btnNo
        // carries "confirm". Hence AnswerBox(true) cancels below and AnswerBox(false) buys.
        EXPECT_EQ(gMessageBox->btnOk2->GetTitleText(), "取消");
        EXPECT_EQ(gMessageBox->btnNo->GetTitleText(), "确定");
        AnswerBox(true);  // "取消"
        TapPath("btnStart");
        Step(0.2f);
        // A touch outside the box closes it and must count as a cancel, not as a confirmation.
        driver.TapAt({5, 5});  // beside the box
        Step(0.2f);
        EXPECT_FALSE(gMessageBox->isShown);
        Settle();
        EXPECT_EQ(Sent(2002), before) << "cancelled twice: nothing sent";
        TapPath("btnStart");
        AnswerBox(false);  // "确定"
        ASSERT_TRUE(WaitSent(2002, before + 1));
        EXPECT_EQ(LastSent(2002)["Trun_Type"], 2);
        Settle();
        Step(4.1f);
        // Tapped only if the layer is there, so that a round without a popup does not dereference
        // null.
        if (Plate().RewardLayer() != nullptr) Tap(*Plate().RewardLayer()->GetWidgetByName("btnReturn"));
        Step(0);
    }
}

TEST_F(DailyPlateTest, WithoutVipTheVipPlateShowsNoCountsAndOnlyTheRefusalBox) {
    UserInfo& u = gDataMgr->GetUserinfo();
    u.vip = 0;
    gAdditionMgr->VipPrivilege.extraVipPlateCount = 0;
    u.vipPlateFreeCount = 0;
    OpenPage(activity::SHOW_VIP_PLATE_VIEW);
    EXPECT_FALSE(W("lblFreeCount").IsVisible());
    EXPECT_FALSE(W("panelCostCount").IsVisible());
    TapPath("btnStart");
    Step(0);
    // The page itself stops the press here, as the request count of 0 below confirms; for the
    // lucky plate it is the server that refuses.
    EXPECT_TRUE(TitledBoxShows("VIP用户才能使用星钻转动！", "（充值成为VIP用户即可使用星钻转动缤纷转盘）")) << TitledBoxText();
    Settle();
    EXPECT_EQ(Sent(2002), 0u);
}

TEST_F(DailyPlateTest, MissingDiamondsOpenTheCommonBoxAndNoTurnFollows) {
    UserInfo& u = gDataMgr->GetUserinfo();
    // VIP but without free turns, so the press first asks for the price; answering false confirms
    // it and lets the request go out.
    u.vip = 1;
    gAdditionMgr->VipPrivilege.extraVipPlateCount = 0;
    OpenPage(activity::SHOW_VIP_PLATE_VIEW);
    testserver::DailyAnswers refuse;
    refuse.plateRefusal = 1006;
    Answer(refuse);
    TapPath("btnStart");
    AnswerBox(false);
    ASSERT_TRUE(WaitSent(2002, 1));
    ASSERT_TRUE(StepUntil([] { return CommonBoxHas("btnGoTo"); }));
    EXPECT_FALSE(Plate().IsTurning());
}

TEST_F(DailyPlateTest, LeavingThePageMidTurnEndsTheTurn) {
    OpenPage(activity::SHOW_PLATE_VIEW);
    AnswerSlot(Value(4));
    Start();
    Step(1.0f);
    // Taken while the lucky plate is on show; after the switch Plate() would try to cast the
    // blessing page.
    PlatePage& lucky = Plate();
    ASSERT_NE(lucky.RewardLayer(), nullptr);
    // The reference keeps the layer alive after the page lets go of it, so its parent can still be
    // read.
    engine::RefPtr<engine::TouchGroup> layer(lucky.RewardLayer());
    TapPath("btnGodBless");
    Step(0);
    EXPECT_EQ(gActivityDailyLifeUI()->CurrentPage(), activity::SHOW_GODBLESS_VIEW);
    EXPECT_EQ(lucky.RewardLayer(), nullptr);
    EXPECT_EQ(layer->GetParent(), nullptr) << "the popup's touch group is gone";
    EXPECT_FALSE(lucky.IsTurning());
    // Five seconds since the start, past the moment at which the popup would have appeared.
    Step(4.0f);
    EXPECT_EQ(lucky.RewardLayer(), nullptr) << "no popup later";
    TapPath("btnLuckPlate");
    Step(0);
    // Coming back must not find the start button and the slots still locked by the turn that was
    // broken off.
    EXPECT_TRUE(dynamic_cast<engine::Button&>(W("btnStart")).IsTouchEnabled());
    EXPECT_TRUE(Slot(1).IsTouchEnabled());
}

TEST_F(DailyPlateTest, ASlotOutsideTheWheelIsLoggedAndTurnsNothing) {
    OpenPage(activity::SHOW_PLATE_VIEW);
    // One below and one above the slots 1 to 8, a text and an object. The press is counted by hand
    // because Start would wait for a turn or a box, and neither comes.
    for (const Value& slot : {Value(0), Value(9), Value("x"), Value::object()}) {
        SCOPED_TRACE(slot.dump());
        AnswerSlot(slot);
        engine::LogCapture log;
        const std::size_t before = Sent(2002);
        TapPath("btnStart");
        ASSERT_TRUE(WaitSent(2002, before + 1));
        Settle();
        EXPECT_FALSE(Plate().IsTurning());
        EXPECT_EQ(Plate().RewardLayer(), nullptr);
        std::size_t lines = 0;
        // Each matching line adds 1. The count must be exactly one, so neither a silent drop nor a
        // repeated message passes.
        for (const auto& l : log.Lines()) lines += l.text.find("[plate]") != std::string::npos;
        EXPECT_EQ(lines, 1u) << log.Joined();
        EXPECT_TRUE(dynamic_cast<engine::Button&>(W("btnStart")).IsTouchEnabled());
    }
}

// --- the blessing ------------------------------------------------------------------------------

TEST_F(DailyPlateTest, TheBlessingShowsItsHoursAndAlwaysSendsThePress) {
    OpenPage(activity::SHOW_GODBLESS_VIEW);
    EXPECT_EQ(Text("Label_9"), "每天12:00 —13:00；20:00—21:00");
    struct Case {
        const char* name;
        std::int64_t refusal;
        const char* box;
        const char* title;
    };
    // A refusal of 0 means granted, and 1011 has a plain text of its own. Any other code goes to
    // the box with a title, which is why that case has a fourth field.
    const Case cases[] = {
        {"granted", 0, "领取成功", ""},
        {"outside the hours", 1011, "活动尚未开启！", ""},
        {"another refusal", 1012, "（幸运转盘转动次数会在明天重置，勋章用户每天可得更多的转动次数）", "当前次数已用完！"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testserver::DailyAnswers a;
        a.blessRefusal = c.refusal;
        Answer(a);
        // Compared in each round, so the second and third press must also be sent, although the
        // first was already granted.
        const std::size_t before = Sent(2001);
        TapPath("btnBless");
        ASSERT_TRUE(WaitSent(2001, before + 1));
        // An empty title selects the check for the plain box, any other the check for title and
        // message together.
        const bool titled = *c.title != '\0';
        ASSERT_TRUE(StepUntil([&] { return titled ? TitledBoxShows(c.title, c.box) : BoxShows(c.box); }))
            << BoxText() << TitledBoxText();
        CloseBox();
        Step(0.3f);
    }
}

TEST_F(DailyPlateTest, ABlessingTakesItsRedPointAwayAndLeavesThePageAsItWas) {
    // A count of 1 is what puts the red point on the button, so its going away can be seen.
    gDataMgr->GetUserinfo().godBlessCount = 1;
    OpenPage(activity::SHOW_GODBLESS_VIEW);
    EXPECT_FALSE(W("btnGodBless").GetNodes().empty());
    TapPath("btnBless");
    ASSERT_TRUE(StepUntil([] { return BoxShows("领取成功"); })) << BoxText();
    EXPECT_EQ(gDataMgr->GetUserinfo().godBlessCount, 0) << "pushed with the reply";
    // The point goes with the reply, without a page switch in between.
    EXPECT_TRUE(W("btnGodBless").GetNodes().empty());
    EXPECT_EQ(Text("Label_9"), "每天12:00 —13:00；20:00—21:00");
}

}  // namespace
}  // namespace activity_test
