// Helping friends against their bosses over loopback: the pending requests held from login, the
// help screen's count, rows, countdown and removals, the BP limits, lost and won help fights, the
// pushes on the data and on the screen, the rescue red point and a relogin while it is open.
#include <gtest/gtest.h>

#include "../copy/explore_fixture.h"
#include "../mainhub/mainhub_fixture.h"
#include "engine/ui/image_widgets.h"
#include "engine/ui/scroll_view.h"
#include "game/common/module_registry.h"
#include "game/data/addition/addition_mgr.h"
#include "game/data/reader/config_reader.h"
#include "game/scene/fight/fight_layer.h"
#include "game/ui/copy/copy_neighbours.h"
#include "game/ui/fight/fight_data.h"
#include "game/ui/helpFriend/help_friend.h"
#include "game/ui/helpFriend/help_friend_data.h"
#include "game/ui/screen_maker.h"
#include "game/ui/ui_ports.h"
#include "game/ui/message_box.h"
#include "support/bp_limits.h"
#include "support/kept_screens.h"
#include "testserver/lib/game_servers.h"

namespace {

using engine::Value;

using explore_test::RecordingScene;

// Several tests tell rows apart by zone and name alone. Rows built without a logId share 7001, so
// a test where the log id has to differ passes its own, as the won fight does with 7002.
Value Request(std::int64_t zone, const char* name, std::int64_t seconds, std::int64_t logId = 7001) {
    return {{"User_Zone_Id", zone}, {"User_Name", name}, {"Vip_Level", 30}, {"Card_SerialId", 10011},
            {"Monster_Id", 201001}, {"Health", 25000}, {"cutdowntime", seconds}, {"Fight_Boss_Log_Id", logId}};
}
Value ListReply(Value rows) { return {{"result", true}, {"code", 1000}, {"data", std::move(rows)}}; }
// Takes the request by value, so the caller's copy stays free of Action_Type and can be pushed
// again. As the push tests show, action 1 adds the request and action 0 withdraws it.
Value Push(Value request, int action) {
    request["Action_Type"] = action;
    return {{"result", true}, {"code", 1000}, {"data", std::move(request)}};
}

class HelpFriendTest : public mainhub_test::MainHubTest {
protected:
    // The base goes first because it sets up the managers used below. Both help modules are then
    // released, so rows, selection and data of an earlier test cannot leak in, and the data module
    // is initialised before any push can arrive.
    void SetUp() override {
        MainHubTest::SetUp();
        gConfigReader->Init();
        ModuleRegistry::Release<HelpFriend>();
        ModuleRegistry::Release<HelpFriendData>();
        gHelpFriendData().Init();
        gDataMgr->GetUserinfo().physicalPoint = 150;
        // `fight` receives the battle scene once the game creates one. Until then it is null,
        // which is what WaitFight polls for.
        test_support::RegisterNewKept<PvEFightScenePort>(gUIMgr->Catalogue(), fight);
        // The callback captures this fixture, so it must not outlive it; TearDown calls
        // ResetCopyNeighbours before the base is torn down.
        gCopyNeighbours().OpenRecoverTip = [this](int type) { recovers.push_back(type); };
        Open();
    }
    void TearDown() override {
        if (ModuleRegistry::Find<HelpFriend>() != nullptr) gHelpFriend().CloseUi();
        ResetCopyNeighbours();
        MainHubTest::TearDown();
    }
    // Counts the 1307 requests before opening and waits for one more, so it also works for a
    // second opening in the same test. The driver is rebuilt because each opening has a new layer.
    // A failed ASSERT here leaves this helper, not the calling test.
    void OpenHelp() {
        const std::size_t asked = Sent(1307);
        gUIMgr->OpenHelpFriend();
        ASSERT_NE(gHelpFriend().GetLayer(), nullptr);
        help = testing_support::ScreenDriver(gHelpFriend().GetLayer());
        ASSERT_TRUE(StepUntil([&] { return Sent(1307) > asked; }));
        // The condition is never true, so this just uses up its limit of 30, giving the reply time
        // to reach the screen. The ignored result is false by design.
        StepUntil([] { return false; }, 30);
    }
    std::size_t Sent(std::uint32_t id) const { return servers->game.ReceivedWith(id).size(); }
    engine::ListView& List() const { return *help.Get<engine::ListView>("HelpFriendList"); }
    // Rows are counted from 1 here, like SelectIndex, while GetItem counts from 0: RowText(1, ...)
    // reads GetItem(0).
    std::string RowText(int row, const char* label) const {
        return engine::FindWidget<engine::Label>(*List().GetItem(row - 1), std::string("BlackImage/") + label, "row")->GetText();
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (int i = 1; i <= List().GetItemCount(); ++i) out.push_back(RowText(i, "NameLabel"));
        return out;
    }
    engine::Color3 RowColour(int row) const {
        return engine::FindWidget<engine::Widget>(*List().GetItem(row - 1), "BlackImage", "row")->GetColor();
    }
    float Bar() const { return help.Get<engine::LoadingBar>("BossInfoPanel/ProgressBar")->GetPercent(); }
    // Sends a real 1312 through the server's session, then keeps stepping so the client has
    // handled it before the test goes on.
    void PushToClient(const Value& body) {
        GameSession()->Send(1312, body, servers->game.NextPushWaterId());
        StepUntil([] { return false; }, 30);
    }
    // The message box has two layouts: the one without a title puts its text in lblContent, the
    // other in lblMsg. With no box shown the result is empty, so an expectation fails with a
    // readable difference.
    static std::string BoxText() {
        if (gMessageBox == nullptr || !gMessageBox->isShown) return "";
        return gMessageBox->panelNoTitle->IsVisible() ? gMessageBox->lblContent->GetText() : gMessageBox->lblMsg->GetText();
    }
    void WaitFight() { ASSERT_TRUE(StepUntil([this] { return fight != nullptr && fight->finish; })); }
    // Plays the battle's end by calling the callback that the game handed to the scene. An advice
    // of -1 leaves the help screen open after a loss; a screen id there closes it.
    void Finish(bool won, std::int64_t hp, int advice = -1) {
        // The copy keeps the callback alive even if calling it drops the scene. `fight` is cleared
        // before the call, otherwise the next WaitFight would be met at once by the battle that
        // has just ended.
        auto done = fight->finish;
        fight = nullptr;
        done(won, hp, advice);
        Step(0.1f);
    }

    testing_support::ScreenDriver help;
    // Not owned; null until a battle is created and again after Finish.
    RecordingScene* fight = nullptr;
    std::vector<int> recovers;
};

// With 5 extra helps and 3 used the label reads 12, which means 10 before the extra: 10 + 5 - 3.
// With 15 used the count is 10 + 5 - 15 = 0, and the fight button shows the message instead of the
// BP panel.
TEST_F(HelpFriendTest, HelpsLeftCountTheVipExtraAndNoneLeftShowsTheMessage) {
    gAdditionMgr->VipPrivilege.extraFriendHelpCount = 5;
    gDataMgr->GetUserinfo().lastHelpPoint = 3;
    OpenHelp();
    EXPECT_EQ(help.TextOf("HelpCountLabel"), "今日剩余12次");
    gHelpFriend().CloseUi();
    gDataMgr->GetUserinfo().lastHelpPoint = 15;
    OpenHelp();
    EXPECT_EQ(gHelpFriend().HelpCount(), 0);
    help.Tap("FightButton");
    EXPECT_EQ(BoxText(), "救援次数已用完，请明天再接再厉");
    EXPECT_FALSE(help.IsVisible("CostBpPanel"));
    // The privilege lives in a shared manager and this fixture's own SetUp does not reset it, so
    // it is put back to zero here.
    gAdditionMgr->VipPrivilege.extraFriendHelpCount = 0;
}

TEST_F(HelpFriendTest, RowsGoByRemainingTimeAndCountDown) {
    OpenHelp();
    EXPECT_EQ(Names(), (std::vector<std::string>{"好友乙", "好友丙", "好友甲"}));
    // The first text has a full-width colon. After a tick the label is written with an ASCII colon
    // and a space, so the expectation further down is a different string and not a typing slip.
    EXPECT_EQ(RowText(1, "TimeLabel"), "剩余时间：00:00:10");
    EXPECT_EQ(RowText(1, "LevelLabel"), "LV8") << "the level the friend list shows";
    // Row 1 is selected when the screen opens and is tinted grey; the others stay white.
    EXPECT_EQ(RowColour(1), (engine::Color3{169, 169, 169}));
    EXPECT_EQ(RowColour(2), (engine::Color3{255, 255, 255}));
    EXPECT_TRUE(help.IsVisible("BossInfoPanel"));
    EXPECT_EQ(help.TextOf("BossInfoPanel/Name_Label"), "深渊魔王");
    EXPECT_FLOAT_EQ(Bar(), 100.0f);
    StepSeconds(1);
    EXPECT_EQ(RowText(1, "TimeLabel"), "剩余时间: 00:00:09");
    Tap(*List().GetItem(2));
    EXPECT_EQ(gHelpFriend().SelectIndex(), 3);
    EXPECT_EQ(help.TextOf("BossInfoPanel/Name_Label"), "骸骨巨龙");
    EXPECT_FLOAT_EQ(Bar(), 60.0f);
}

// Two rows start at zero and the third, with 3 seconds, is selected. The first tick drops both, so
// the selection moves from 3 to 1 and still points at the same friend.
TEST_F(HelpFriendTest, RowsAtZeroGoAtTheNextTickMovingTheSelectionUpNeverAboveTheFirst) {
    servers->game.OnReply(1307, ListReply(Value::array({Request(1, "甲", 0), Request(2, "乙", 0), Request(3, "丙", 3)})));
    OpenHelp();
    Tap(*List().GetItem(2));
    ASSERT_EQ(gHelpFriend().SelectIndex(), 3);
    EXPECT_EQ(RowText(1, "TimeLabel"), "剩余时间：00:00:00");
    StepSeconds(1);
    EXPECT_EQ(Names(), (std::vector<std::string>{"丙"}));
    EXPECT_EQ(gHelpFriend().SelectIndex(), 1);
    EXPECT_NE(gUIMgr->GetUIController()->GetTopLayer()->GetChildByName("helpTouchShield"), nullptr);
    StepSeconds(1);
    EXPECT_EQ(gUIMgr->GetUIController()->GetTopLayer()->GetChildByName("helpTouchShield"), nullptr) << "the shield lasts a second";
    EXPECT_EQ(gHelpFriendData().GetCountOfHelpData(), 3) << "the data keeps what the screen drops";
    // Six seconds have now passed in all, so the 3-second row is gone too and the empty list hides
    // the boss panel and the button.
    StepSeconds(4);
    EXPECT_EQ(List().GetItemCount(), 0);
    EXPECT_FALSE(help.IsVisible("BossInfoPanel"));
    EXPECT_FALSE(help.IsVisible("FightButton"));
}

// The first opening fills the data with three requests, which makes the difference visible: a
// reply with no "data" leaves those three in place though the screen lists none, while an empty
// array replaces them with nothing.
TEST_F(HelpFriendTest, AnEmptyListHidesTheBossAndAReplyWithoutDataChangesNoList) {
    OpenHelp();
    ASSERT_EQ(List().GetItemCount(), 3);
    gHelpFriend().CloseUi();
    servers->game.OnReply(1307, Value{{"result", true}, {"code", 1000}});
    OpenHelp();
    EXPECT_EQ(gHelpFriendData().GetCountOfHelpData(), 3) << "the data keeps its list";
    EXPECT_EQ(List().GetItemCount(), 0);
    gHelpFriend().CloseUi();
    servers->game.OnReply(1307, ListReply(Value::array()));
    OpenHelp();
    EXPECT_EQ(gHelpFriendData().GetCountOfHelpData(), 0);
    EXPECT_FALSE(help.IsVisible("BossInfoPanel"));
    EXPECT_FALSE(help.IsVisible("MonBodyImage"));
    EXPECT_FALSE(help.IsVisible("FightButton"));
}

TEST_F(HelpFriendTest, EachAttackNeedsItsBp) {
    const auto cases = test_support::BpLimitCases("CostBpPanel/BlackImage/");
    OpenHelp();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " " + std::to_string(c.bp));
        // The screen stays open for all cases, so the recorded tips are cleared and the count of
        // 1308 is taken afresh for each one.
        recovers.clear();
        gDataMgr->GetUserinfo().physicalPoint = c.bp;
        const std::size_t before = Sent(1308);
        help.Tap("FightButton");
        ASSERT_TRUE(help.IsVisible("CostBpPanel"));
        EXPECT_EQ(help.TextOf("CostBpPanel/BlackImage/BPNumberLabel"), std::to_string(c.bp));
        help.Tap(c.button);
        EXPECT_FALSE(help.IsVisible("CostBpPanel"));
        if (!c.sends) {
            EXPECT_EQ(recovers, std::vector<int>{2});
            // A refused attack opens the recover tip of type 2. The extra steps give a wrongly
            // sent 1308 time to arrive before its absence is checked.
            StepUntil([] { return false; }, 20);
            EXPECT_EQ(Sent(1308), before);
            continue;
        }
        ASSERT_TRUE(StepUntil([&] { return Sent(1308) > before; }));
        const Value sent = servers->game.ReceivedWith(1308).back().json;
        EXPECT_EQ(engine::GetInt(sent, "attack_type"), c.attackType);
        // The log id belongs to the selected first row of the server's default list.
        EXPECT_EQ(engine::GetInt(sent, "Fight_Boss_Log_Id"), 7002);
        WaitFight();
        EXPECT_EQ(fight->background, "fight_boss");
        EXPECT_EQ(fight->delegate, nullptr);
        // The battle is lost on purpose: a win would take the row away and leave the next case
        // with another boss.
        Finish(false, 60000);
    }
}

TEST_F(HelpFriendTest, ALostFightKeepsTheBossWoundsOnTheRow) {
    OpenHelp();
    help.Tap("FightButton");
    help.Tap("CostBpPanel/BlackImage/PuTongButton");
    WaitFight();
    // 30000 health left gives a bar of 25 percent, so this boss has 120000 at full health.
    Finish(false, 30000);
    EXPECT_EQ(gHelpFriend().SelectIndex(), 1);
    EXPECT_FLOAT_EQ(Bar(), 25.0f);
    // Selecting another row and coming back redraws the bar from the row's own data. Without this
    // detour a bar merely left unchanged would pass as well.
    Tap(*List().GetItem(1));
    Tap(*List().GetItem(0));
    EXPECT_FLOAT_EQ(Bar(), 25.0f) << "the row keeps what the fight left";
}

TEST_F(HelpFriendTest, ALostFightWithAdviceClosesTheScreen) {
    OpenHelp();
    help.Tap("FightButton");
    help.Tap("CostBpPanel/BlackImage/PuTongButton");
    WaitFight();
    Finish(false, 30000, UIDef::UI_ID_VALHALLA);
    EXPECT_EQ(gHelpFriend().GetLayer(), nullptr);
    EXPECT_FALSE(gHelpFriend().isHelpIng);
}

// While the battle runs, 甲 expires and 乙 moves from row 2 to row 1. A removal by the row number
// remembered at the start would miss it, so the win has to find the request that was fought.
TEST_F(HelpFriendTest, AWinRemovesTheRequestFoughtEvenWhenRowsWentMeanwhile) {
    servers->game.OnReply(1307, ListReply(Value::array({Request(1, "甲", 1), Request(2, "乙", 60, 7002)})));
    OpenHelp();
    Tap(*List().GetItem(1));
    help.Tap("FightButton");
    help.Tap("CostBpPanel/BlackImage/PuTongButton");
    WaitFight();
    StepSeconds(2);  // 甲's request runs out while the battle plays
    ASSERT_EQ(Names(), (std::vector<std::string>{"乙"}));
    Finish(true, 0);
    EXPECT_TRUE(Names().empty()) << "乙 was fought";
    // The data is searched by zone id: 乙 (2) is gone through the win, while 甲 (1) is still there,
    // because the countdown drops rows from the screen and not from the data.
    EXPECT_FALSE(gHelpFriendData().SearchHelpDataEXited(Value(2)));
    EXPECT_TRUE(gHelpFriendData().SearchHelpDataEXited(Value(1)));
    EXPECT_FALSE(help.IsVisible("FightButton"));
}

TEST_F(HelpFriendTest, PushesReachTheDataAndTheOpenScreenWhichKeepsDuplicates) {
    const Value request = Request(20010, "好友丁", 600, 7010);
    PushToClient(Push(request, 1));
    EXPECT_EQ(gHelpFriendData().GetCountOfHelpData(), 1);
    EXPECT_TRUE(gDataMgr->GetNoticeDataById(7)) << "the rescue red point";
    PushToClient(Push(request, 1));
    EXPECT_EQ(gHelpFriendData().GetCountOfHelpData(), 1) << "one request per friend in the data";

    // The server's list holds the same request, so the screen opens with exactly one row and the
    // pushed second one can be counted.
    servers->game.OnReply(1307, ListReply(Value::array({request})));
    OpenHelp();
    ASSERT_EQ(List().GetItemCount(), 1);
    PushToClient(Push(request, 1));
    EXPECT_EQ(Names(), (std::vector<std::string>{"好友丁", "好友丁"})) << "the screen shows a second row";
    EXPECT_EQ(gHelpFriendData().GetCountOfHelpData(), 1);
    PushToClient(Push(Request(4242, "无名", 5), 0));
    EXPECT_EQ(List().GetItemCount(), 2) << "a friend not listed removes nothing";
    EXPECT_EQ(gHelpFriend().SelectIndex(), 1);
    // One withdrawal takes one of the two equal rows off the screen. It empties the data, which
    // held the request once, and with that the red point goes out.
    PushToClient(Push(request, 0));
    EXPECT_EQ(List().GetItemCount(), 1);
    EXPECT_EQ(gHelpFriendData().GetCountOfHelpData(), 0);
    EXPECT_FALSE(gDataMgr->GetNoticeDataById(7));
}

TEST_F(HelpFriendTest, APushWithoutAZoneIdIsLoggedAndChangesNothing) {
    Value body = Push(Request(20010, "好友丁", 600), 1);
    body["data"].erase("User_Zone_Id");
    PushToClient(body);
    EXPECT_TRUE(log.Contains("User_Zone_Id"));
    EXPECT_EQ(gHelpFriendData().GetCountOfHelpData(), 0);
}

TEST_F(HelpFriendTest, TheCleanUpStopsListeningButKeepsTheList) {
    PushToClient(Push(Request(20010, "好友丁", 600), 1));
    gDataMgr->CleanupData();
    // A different zone is used here, because a repeat of 20010 would leave the count at 1 even if
    // the client were still listening.
    PushToClient(Push(Request(20011, "好友戊", 600), 1));
    EXPECT_EQ(gHelpFriendData().GetCountOfHelpData(), 1);
}

TEST_F(HelpFriendTest, NothingOfAnOpeningSurvivesTheScreensBeingRemoved) {
    OpenHelp();
    // Row 3 is selected so that a selection surviving the removal would show up as 3 instead of 1
    // at the next opening.
    Tap(*List().GetItem(2));
    gUIMgr->CloseAllUI();  // what a relogin does, without telling the screen
    EXPECT_FALSE(gHelpFriend().isHelpIng);
    EXPECT_EQ(gHelpFriend().GetLayer(), nullptr);
    EXPECT_EQ(gHelpFriend().Rows(), 0u);
    PushToClient(Push(Request(20010, "好友丁", 600), 1));
    StepSeconds(2);  // no countdown of the old opening runs
    OpenHelp();
    EXPECT_EQ(gHelpFriend().SelectIndex(), 1);
    // Rows left from the first opening would make this more than three.
    EXPECT_EQ(List().GetItemCount(), 3);
}

TEST_F(HelpFriendTest, TheReturnButtonGoesHome) {
    OpenHelp();
    help.Tap("ReturnButton");
    EXPECT_EQ(gHelpFriend().GetLayer(), nullptr);
    EXPECT_EQ(scene->CurrentModule(), UIDef::UI_ID_MIAN_PAGE);
}

}  // namespace
