// The expedition over the loopback game server: the area lists and requirements of its model,
// the state reply's panels, the countdown, choosing a duration and starting, finishing for
// diamonds, the refusals and taking the rewards.
#include <gtest/gtest.h>

#include "engine/director.h"
#include "engine/scene.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/touch_group.h"
#include "game/common/global_ref.h"
#include "game/common/module_registry.h"
#include "game/data/data_manager.h"
#include "game/data/reader/config_reader.h"
#include "game/net/net_neighbours.h"
#include "game/ui/copy/copy_neighbours.h"
#include "game/ui/copy/copy_sky.h"
#include "game/ui/copy/copy_sky_data.h"
#include "game/ui/ui_manager.h"
#include "support/net_client.h"
#include "support/screen_driver.h"
#include "testserver/lib/handlers_dungeon.h"

namespace {

using engine::Value;

// Drives the expedition page and its model against a loopback game server, whose answers to
// request 1609 each page test picks by fixture name. Such a test calls Answer before Open, because
// its first checks already rely on the reply to oper 1. It then taps widgets by path through
// driver and compares the page's status, panels and tints with the requests the server received.
// Page and model live in the module registry, so SetUp releases both to keep one test's selection
// or status out of the next.
class CopySkyTest : public testsupport::NetClientTest {
protected:
    void SetUp() override {
        NetClientTest::SetUp();
        OpenScreens();
        ModuleRegistry::Release<CopySkyData>();
        ModuleRegistry::Release<CopySkyUI>();
        UserInfo& user = gDataMgr->GetUserinfo();
        user.level = 60;
        // an explore team strong enough for the first areas
        CardInfoListResp general;
        general.userCardId = 990001;
        general.cardId = 10001;
        general.attack = 12000;
        gDataMgr->GetCardListData().InsertCardData(general);
        // The team refers to the card by its userCardId, so this must be the id inserted above.
        // Team 1 is the one whose attack the requirements test reads back.
        gDataMgr->GetTeamListData().SetUserCardId(1, 5, general.userCardId);
        // Both hooks record instead of opening a dialog, so a test can compare the exact codes and
        // the "type,id" pairs.
        Neighbours().ShowCommonBox = [this](int code) { commonBoxes.push_back(code); };
        gCopyNeighbours().ShowDescribe = [this](std::int64_t type, std::int64_t id, engine::Vec2) {
            described.push_back(std::to_string(type) + "," + std::to_string(id));
        };
        ConnectGame();
    }
    void TearDown() override {
        // This also runs after the model-only tests, which never call Open, so DidHide has to cope
        // with a page that was not shown.
        gCopySkyUI().DidHide();
        holder_.Reset();
        ResetCopyNeighbours();
        NetClientTest::TearDown();
    }
    // Maps an oper number to the name of the fixture case that answers it. A test may call it
    // again midway with just the opers that change: after rebinding oper 3 alone, the diamond test
    // still expects the price dialog from oper 4.
    void Answer(const std::map<int, std::string>& answers) {
        testserver::BindExpedition(servers->game, testserver::DefaultFixtureDir(), answers);
    }
    // Builds the page on a layer of the running scene and waits for the area list.
    void Open() {
        holder_ = engine::MakeRef<engine::TouchGroup>();
        engine::Director::Get().GetRunningScene()->AddChild(holder_, 100);
        holder_->AddWidget(engine::RefPtr<engine::Widget>(gCopySkyUI().GetRoot()));
        driver = testing_support::ScreenDriver(gCopySkyUI().GetRoot());
        // A failed ASSERT leaves only this helper, not the calling test, so the checks after Open
        // still run and may fail as a consequence.
        ASSERT_TRUE(StepUntil([this] { return driver.Get<engine::ListView>("listViewArea")->GetItemCount() > 0; }));
    }
    // Stricter than the driver's IsVisible: the widget must also take touches, and a missing
    // widget counts as not shown.
    bool Shown(const std::string& path) const {
        auto* w = driver.Find(path);
        return w != nullptr && w->IsVisible() && w->IsTouchEnabled();
    }
    // Gives one character per status panel, its digit when shown and a dash when not, so "-2-"
    // means that only the countdown panel is up.
    std::string Panels() const {
        std::string out;
        for (int i = 1; i <= 3; ++i) out += Shown("panelBtnsStatus_" + std::to_string(i)) ? std::to_string(i) : "-";
        return out;
    }
    // Takes the area's position counted from 1, as SelectedIndex does, while the list counts from
    // 0. White marks an area in full colour and {100, 100, 100} a dimmed one.
    engine::Color3 Tint(int i) const {
        auto* list = driver.Get<engine::ListView>("listViewArea");
        return list->GetItem(i - 1)->GetChildByName("areaPicture")->GetColor();
    }
    std::vector<Value> Sent(int oper) const {
        std::vector<Value> out;
        for (const auto& m : servers->game.ReceivedWith(1609))
            if (engine::GetInt(m.json, "oper") == oper) out.push_back(m.json);
        return out;
    }
    // n is the total since the test began, not the number of new requests; a second start
    // therefore waits with n = 2.
    void WaitFor(int oper, std::size_t n = 1) {
        ASSERT_TRUE(StepUntil([&] { return Sent(oper).size() >= n; }));
        // The request reaching the server does not mean its reply has been handled. This condition
        // never holds, so the call uses up its limit of 30 and gives the reply time to change the
        // page.
        StepUntil([] { return false; }, 30);
    }

    std::vector<int> commonBoxes;
    std::vector<std::string> described;
    testing_support::ScreenDriver driver;
    engine::RefPtr<engine::TouchGroup> holder_;
};

TEST_F(CopySkyTest, AreasSplitIntoNormalAndGuildLists) {
    CopySkyData& d = gCopySkyData();
    EXPECT_EQ(d.GetSelectedAreaData(), nullptr) << "nothing before the lists are built";
    // This call also builds the lists, which is why the null check has to come before it. The
    // default selection is the normal type, 1.
    EXPECT_EQ(d.GetCurIndexs(), (std::vector<std::int64_t>{61001, 61002, 61003, 61004, 61005, 61006}));
    d.selectedMsg.fbType = 2;
    EXPECT_EQ(d.GetCurIndexs().size(), 8u);
    EXPECT_EQ(d.GetCurIndexs().front(), 62001);
    // An area id becomes its type and its position counted from 1: 62002 is second in the guild
    // list, hence {2, 2}.
    EXPECT_EQ(d.SetExploreMsg(62002), (CopySkyData::Selection{2, 2}));
    EXPECT_EQ(d.exploreMsg, (CopySkyData::Selection{2, 2}));
    EXPECT_EQ(d.SetExploreMsg(61004), (CopySkyData::Selection{1, 4}));
    EXPECT_EQ(d.SetExploreMsg(99999), (CopySkyData::Selection{1, 4})) << "an unknown id keeps the selection";
    EXPECT_TRUE(log.Contains("99999"));
    d.selectedMsg = {1, 3};
    d.exploreMsg = {1, 3};
    EXPECT_TRUE(d.IsTheSame());
    // The position alone is not enough: area 3 of the guild list differs from area 3 of the normal
    // list.
    d.exploreMsg = {2, 3};
    EXPECT_FALSE(d.IsTheSame());
    for (int id : {1, 2, 3}) {
        d.selectedTimeID = id;
        // The result is in minutes: 180, 360 and 720. The third choice is twelve hours, so it
        // breaks the plain multiple of 180.
        EXPECT_EQ(d.GetSelectedTimePMin(), 180 * (id == 3 ? 4 : id));
    }
    d.Destroy();
    EXPECT_EQ(d.GetSelectedAreaData(), nullptr);
}

TEST_F(CopySkyTest, RequirementsAreMetAtEquality) {
    CopySkyData& d = gCopySkyData();
    // Called for its side effect: without the lists GetSelectedAreaData returns null, and the
    // dereference below would crash.
    d.GetCurIndexs();
    d.selectedMsg = {1, 1};
    const Value& req = (*d.GetSelectedAreaData())["req"];
    const std::int64_t attack = gDataMgr->GetTeamListData().GetTeamATKAndDEFByType(Value(1)).first;
    UserInfo& user = gDataMgr->GetUserinfo();
    // The level is set exactly to the requirement, then one below it, to pin the comparison as "at
    // least".
    user.level = engine::GetInt(req, "reqLv", 0);
    CopySkyData::ReqMet met = d.IsMeetAreaReq();
    EXPECT_TRUE(met.level);
    EXPECT_EQ(met.attack, attack >= engine::GetInt(req, "reqAtk", 0));
    EXPECT_FALSE(met.area.has_value()) << "a normal area has no area requirement";
    user.level -= 1;
    EXPECT_FALSE(d.IsMeetAreaReq().level);

    d.selectedMsg = {2, 3};
    // The fallback is the opposite of what is expected, so an area requirement left unset fails
    // the check instead of passing unnoticed.
    EXPECT_FALSE(d.IsMeetAreaReq().area.value_or(true)) << "no occupied cities";
    d.occupyCities = {1, 2};
    EXPECT_FALSE(d.IsMeetAreaReq().area.value_or(true));
    d.occupyCities = {3};
    EXPECT_TRUE(d.IsMeetAreaReq().area.value_or(false));
}

TEST_F(CopySkyTest, AFinishedExpeditionOffersTheCollectAtOnce) {
    Answer({{1, "finished"}});
    Open();
    const Value state = Sent(1).at(0);
    EXPECT_EQ(state["args"], (Value{{"fbType", 0}, {"fbNum", 0}, {"setTimeNum", 0}, {"useXZ", 0}})) << "all four args always go";
    EXPECT_EQ(gCopySkyUI().Status(), CopySkyUI::Finish);
    EXPECT_EQ(Panels(), "--3");
    // The page opened on the explored area rather than the first one, and only that area keeps its
    // full colour.
    EXPECT_EQ(gCopySkyUI().SelectedIndex(), 2);
    EXPECT_EQ(Tint(2), (engine::Color3{255, 255, 255}));
    EXPECT_EQ(Tint(1), (engine::Color3{100, 100, 100}));
    EXPECT_FALSE(driver.IsVisible("btnNormalList"));
    EXPECT_EQ(driver.TextOf("lblAreaRequire_3"), "") << "a normal area has no third line";
    EXPECT_FALSE(driver.IsVisible("panelTick/picTick_3"));

    driver.Tap("btnControlR");
    EXPECT_EQ(gCopySkyUI().SelectedIndex(), 3);
    EXPECT_EQ(Panels(), "---") << "another area than the explored one hides the panels";
    driver.Tap("btnControlL");
    EXPECT_EQ(Panels(), "--3");
}

TEST_F(CopySkyTest, TheCountdownShowsZeroForASecondThenTheCollectEvenOverAnotherArea) {
    Answer({{1, "searching"}});
    Open();
    EXPECT_EQ(driver.TextOf("panelBtnsStatus_2/lblLeftTime"), "00:01:01");
    EXPECT_EQ(Panels(), "-2-");
    StepSeconds(1);
    EXPECT_EQ(driver.TextOf("panelBtnsStatus_2/lblLeftTime"), "00:01:00");
    driver.Tap("btnControlR");
    // The 61 seconds at opening lose one above and 60 here, which brings the label to zero while
    // the status is still Searching. One more second turns it to Finish.
    StepSeconds(60);
    EXPECT_EQ(driver.TextOf("panelBtnsStatus_2/lblLeftTime"), "00:00:00");
    EXPECT_EQ(gCopySkyUI().Status(), CopySkyUI::Searching);
    StepSeconds(1);
    EXPECT_EQ(gCopySkyUI().Status(), CopySkyUI::Finish);
    EXPECT_EQ(Panels(), "--3");
}

TEST_F(CopySkyTest, TheCountdownsEndClosesThePayDialog) {
    Answer({{1, "searching"}, {4, "price"}});
    Open();
    driver.Tap("panelBtnsStatus_2/btnFinishNow");
    WaitFor(4);
    ASSERT_TRUE(Shown("panelQuickCom"));
    EXPECT_EQ(driver.TextOf("panelQuickCom/lblQuickCom_2"), "50立即完成寻宝?");
    // 61 seconds of countdown plus the one second it stays at zero.
    StepSeconds(62);
    EXPECT_EQ(gCopySkyUI().Status(), CopySkyUI::Finish);
    EXPECT_FALSE(Shown("panelQuickCom"));
    EXPECT_FALSE(Shown("panelBlank"));
    EXPECT_TRUE(Sent(3).empty()) << "nothing was paid";
}

TEST_F(CopySkyTest, ChoosingADurationAndStarting) {
    Answer({{1, "idle"}, {2, "startRefused"}});
    Open();
    EXPECT_EQ(Panels(), "1--");
    // The start button stays disabled until a duration has been chosen.
    EXPECT_FALSE(driver.Get<engine::Widget>("panelBtnsStatus_1/btnXunbao")->IsTouchEnabled());
    driver.Tap("panelBtnsStatus_1/btnChooseTime");
    ASSERT_TRUE(Shown("panelChooseTime"));
    EXPECT_EQ(driver.TextOf("panelChooseTime/btnTime_3"), "12小时");
    driver.TapAt({100, 300});
    EXPECT_FALSE(Shown("panelChooseTime")) << "the blocker closes the chooser";
    driver.Tap("panelBtnsStatus_1/btnChooseTime");
    driver.Tap("panelChooseTime/btnTime_1");
    EXPECT_EQ(driver.TextOf("panelBtnsStatus_1/btnChooseTime"), "3小时");
    EXPECT_EQ(gCopySkyUI().Status(), CopySkyUI::NormalChooseT);
    ASSERT_TRUE(driver.Get<engine::Widget>("panelBtnsStatus_1/btnXunbao")->IsTouchEnabled());

    driver.Tap("panelBtnsStatus_1/btnXunbao");
    WaitFor(2);
    // The request carries the area's id, not its list position, and the duration in minutes, so
    // three hours go as 180.
    EXPECT_EQ(Sent(2)[0]["args"], (Value{{"fbType", 1}, {"fbNum", 61001}, {"setTimeNum", 180}, {"useXZ", 0}}));
    ASSERT_FALSE(boxes.empty()) << "a refused start shows the code's text";
    // The refusal keeps the chosen duration, which lets the second attempt below start without
    // opening the chooser again.
    EXPECT_EQ(gCopySkyUI().Status(), CopySkyUI::NormalChooseT);

    Answer({{2, "started"}});
    driver.Tap("panelBtnsStatus_1/btnXunbao");
    WaitFor(2, 2);
    EXPECT_EQ(gCopySkyUI().Status(), CopySkyUI::Searching);
    // The 180 minutes that were sent, shown as hours, minutes and seconds.
    EXPECT_EQ(driver.TextOf("panelBtnsStatus_2/lblLeftTime"), "03:00:00");
    EXPECT_EQ(Tint(1), (engine::Color3{255, 255, 255}));
    EXPECT_EQ(Tint(2), (engine::Color3{100, 100, 100}));
}

TEST_F(CopySkyTest, FinishingForDiamondsAndTakingTheRewards) {
    Answer({{1, "searching"}, {4, "price"}, {3, "poor"}});
    Open();
    driver.Tap("panelBtnsStatus_2/btnFinishNow");
    WaitFor(4);
    driver.Tap("panelQuickCom/btnOK");
    WaitFor(3);
    // useXZ is 1 when paying with diamonds; the start request sends 0.
    EXPECT_EQ(Sent(3)[0]["args"]["useXZ"], 1);
    // This refusal goes through the ShowCommonBox hook, unlike the refused start, which lands in
    // boxes.
    EXPECT_EQ(commonBoxes, std::vector<int>{1001});
    EXPECT_EQ(gCopySkyUI().Status(), CopySkyUI::Searching);

    Answer({{3, "collected"}});
    driver.Tap("panelBtnsStatus_2/btnFinishNow");
    WaitFor(4, 2);
    driver.Tap("panelQuickCom/btnOK");
    WaitFor(3, 2);
    EXPECT_EQ(gCopySkyUI().Status(), CopySkyUI::Finish);
    ASSERT_TRUE(Shown("panelReward"));
    auto* rows = driver.Get<engine::ListView>("panelReward/listViewR");
    ASSERT_EQ(rows->GetItemCount(), 3) << "7 rewards in rows of three";
    // Seven rewards fill rows of 3, 3 and 1, so the last row has its first cell filled and its
    // second empty.
    EXPECT_EQ(engine::FindWidget<engine::Widget>(*rows->GetItem(2), "panelR_1", "t")->GetChildrenCount(), 1u);
    EXPECT_EQ(engine::FindWidget<engine::Widget>(*rows->GetItem(2), "panelR_2", "t")->GetChildrenCount(), 0u);
    driver.Tap("panelReward/listViewR/panelCell/panelR_2");
    EXPECT_EQ(described, std::vector<std::string>{"2,1"});
    // A countdown still running would have changed the label within this second.
    StepSeconds(1);
    EXPECT_EQ(driver.TextOf("panelBtnsStatus_2/lblLeftTime"), "00:01:01") << "the countdown stopped";

    driver.TapAt({100, 300});  // the blocker beside the dialog
    EXPECT_FALSE(Shown("panelReward")) << "the blocker takes the rewards";
    // Taking the rewards clears them from the model and returns the page to choosing a duration,
    // with no area dimmed.
    EXPECT_TRUE(gCopySkyData().rewardsAchive.is_null());
    EXPECT_EQ(gCopySkyUI().Status(), CopySkyUI::Normal);
    EXPECT_EQ(Tint(2), (engine::Color3{255, 255, 255}));
    EXPECT_EQ(Panels(), "1--");
}

TEST_F(CopySkyTest, AReplyOfAnUnknownOperationChangesNothing) {
    Answer({{1, "idle"}});
    Open();
    // Pushed without a request, so the page has to deal with an oper it never asked for.
    servers->game.Push(1609, Value{{"result", true}, {"oper", 9}});
    // Waiting for the log line proves the reply was handled before the status is compared;
    // otherwise the last check could pass too early.
    StepUntil([this] { return log.Contains("unknown operation"); });
    EXPECT_TRUE(log.Contains("unknown operation"));
    EXPECT_EQ(gCopySkyUI().Status(), CopySkyUI::Normal);
}

}  // namespace
