// The home page around its player panel: the adviser greeting and the notice step, the locked
// shortcuts, the hyperlink tabs, the chat ticker and the online-reward button.
#include <gtest/gtest.h>

#include "engine/anim/figure_parts.h"

#include <deque>

#include "engine/anim/animation_node.h"
#include "engine/anim/armature.h"
#include "engine/clock.h"
#include "engine/ui/layout_reader.h"
#include "game/common/global_cfg.h"
#include "native/account_system.h"
#include "engine/ui/label_widgets.h"
#include "game/data/reader/squire_lines_reader.h"
#include "game/net/net_request.h"
#include "game/net/proto_id.h"
#include "game/system/event/event_system.h"
#include "game/ui/activity/active_notice_ui.h"
#include "game/ui/mainhub/mainhub_fixture.h"
#include "game/ui/message_box.h"
#include "support/net_pump.h"
#include "support/world_box.h"

namespace mainhub_test {
namespace {

using engine::Value;

class HomePageTest : public MainHubTest {
protected:
    void SetUp() override {
        MainHubTest::SetUp();
        // the home page's own notice step, with the real notice
        gUIMgr->Catalogue().Register<ActiveNoticeUIPort>([] { return std::make_unique<ActivityActiveNoticeUI>(); });
    }
    void TearDown() override {
        // The tests put lambdas into these shared hooks that refer to their own local variables.
        // They have to be reset, or a later test would call into variables that are gone.
        ResetHomeNeighbours();
        // Takes back the fixed time zone, which would otherwise carry over to other tests.
        engine::SetTimeZoneOffset(std::nullopt);
        MainHubTest::TearDown();
    }
    // Counts the log lines that say an operation's screen is not registered. The count covers the
    // whole log, so callers compare it with an earlier value.
    std::size_t NotBuilt(const std::string& operation) const {
        std::size_t n = 0;
        for (const auto& line : log.Lines()) {
            n += line.text.find(operation + ": screen") != std::string::npos &&
                 line.text.find("is not registered") != std::string::npos;
        }
        return n;
    }
    static bool Box(const std::string& text) {
        return gMessageBox != nullptr && gMessageBox->isShown && gMessageBox->lblContent->GetText() == text;
    }
    void CloseBox() {
        if (gMessageBox != nullptr && gMessageBox->isShown) gMessageBox->Close();
    }
    // Pumps the network first, so that a message under way is counted too. The number is the total
    // for this id since the server began recording, not what was sent since the last call.
    std::size_t Sent(std::uint32_t protoId) {
        testsupport::PumpFor(20);
        return servers->game.ReceivedWith(protoId).size();
    }
    // A screen that takes the home page's place takes its root off the panel container, so the
    // parent tells whether the player is still on the home page.
    bool HomeAttached() const { return page->GetModuleRoot()->GetParent() == scene->GetPanelContainer(); }
};

TEST_F(HomePageTest, GreetingShowsOnceARunAndTheNoticeStepFollows) {
    // Fixes the local time zone: the adviser's line depends on the time of day, and the assertion
    // below makes sure there is one for it.
    engine::SetTimeZoneOffset(0);
    gDataMgr->GetUserinfo().adviserId = 10641;
    ASSERT_TRUE(SquireLineConfig::GetLineByAdviserId(Value(10641)).has_value()) << "the adviser has a line at midnight";
    Open();
    EXPECT_TRUE(page->IsGreetingShown());
    EXPECT_FALSE(HomeText("lblDialog").empty());
    const auto noticeShown = [] {
        auto* notice = gUIMgr->Catalogue().Find<ActiveNoticeUIPort>();
        return notice != nullptr && notice->GetLayer() != nullptr;
    };
    EXPECT_FALSE(noticeShown()) << "the notice step waits 0.1 s";
    // A little more than the 0.1 s the notice step waits.
    Step(0.15f);
    EXPECT_TRUE(noticeShown());
    EXPECT_TRUE(page->GetHelpFriendData());
    // Closed first, so the notice does not lie over the bubble that is tapped next.
    gUIMgr->CloseActiveNotice();
    Tap(Home("panelDialog"));
    EXPECT_FALSE(page->IsGreetingShown());
    // Closing and opening the main scene within one run is what separates "once a run" from "once
    // for each opening".
    gUIMgr->CloseMainScene();
    Open();
    EXPECT_FALSE(page->IsGreetingShown()) << "not again in this run";
    EXPECT_FALSE(Home("panelDialog").IsVisible());
}

// Without art the adviser's model shows as a figure with the adviser's name, standing on the
// bottom of its place beside the greeting's bubble, which lies over the place's lower left but
// over no part of the figure; a new adviser takes its place.
TEST_F(HomePageTest, TheAdviserStandsBesideTheBubbleAsAFigureWithItsName) {
    gDataMgr->GetUserinfo().adviserId = 10641;
    Open();
    // Gives null unless the place holds exactly one child, so an old adviser left beside the new
    // one fails the test as well.
    auto adviser = [&]() -> const engine::AnimationNode* {
        engine::Widget& pic = Home("imgvBigPic");
        if (pic.GetChildrenCount() != 1) return nullptr;
        return dynamic_cast<const engine::AnimationNode*>(pic.GetChildren().front().Get());
    };
    ASSERT_NE(adviser(), nullptr);
    ASSERT_TRUE(adviser()->GetStandInFigure());
    EXPECT_EQ(adviser()->GetStandInFigure()->name, "妲己");
    const testing_support::WorldBox place = testing_support::BoxOf(Home("imgvBigPic"));
    // The model's own origin is the point between its feet, so its world position shows where the
    // figure stands.
    const engine::Vec2 feet = adviser()->ConvertToWorldSpace({0, 0});
    EXPECT_GE(feet.x, place.Centre().x);
    EXPECT_FLOAT_EQ(feet.y, place.y0);
    const testing_support::WorldBox bubble = testing_support::BoxOf(Home("panelDialog"));
    EXPECT_TRUE(bubble.Overlaps(place)) << "the bubble opens over the adviser's place";
    const std::optional<engine::FigureParts> parts = engine::WorldFigureParts(*adviser());
    ASSERT_TRUE(parts.has_value());
    // Body, head and name plate are checked one by one: each has to begin at or right of the
    // bubble's right edge and end inside the adviser's place.
    for (const engine::Rect& r : {parts->body, parts->head, parts->plate}) {
        EXPECT_GE(r.origin.x, bubble.x1) << "a part of the figure lies under the bubble";
        EXPECT_LE(r.origin.x + r.size.width, place.x1) << "the figure leaves its place";
    }
    gDataMgr->GetUserinfo().adviserId = 10671;
    // The field was written directly, so the page is told of the change by hand.
    page->ObservedKeyChange("adviserId", Value(10671));
    ASSERT_NE(adviser(), nullptr);
    ASSERT_TRUE(adviser()->GetStandInFigure());
    EXPECT_EQ(adviser()->GetStandInFigure()->name, "齐格飞");
}

TEST_F(HomePageTest, ClosedShortcutsShowTheirTipsAndSendNothing) {
    // One below the lowest of the three limits, 12, so all three shortcuts are closed.
    gDataMgr->GetUserinfo().level = 11;
    Open();
    const struct {
        const char* button;
        const char* tips;
    } cases[] = {{"btnHeiShi", "等级不足，商人35级开放！"},
                 {"btnRankingList", "等级不足，排行榜15级开放！"},
                 {"btnCardJian", "等级不足，卡鉴12级开放！"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        Tap(Home(c.button));
        EXPECT_TRUE(Box(c.tips));
        EXPECT_TRUE(HomeAttached());
        // Closed before the next button is tapped, so the box does not lie in the way.
        CloseBox();
    }
    // 2004 is what the first of these buttons sends when it is open, as the end of this test
    // shows.
    EXPECT_EQ(Sent(2004), 0u);
    // Changed with the page open: the level is looked at when the button is tapped. Exactly 35 is
    // enough.
    gDataMgr->GetUserinfo().level = 35;
    Tap(Home("btnHeiShi"));
    EXPECT_EQ(Sent(2004), 1u) << "open at 35";
}

// The black market waits once for its reply: a refusal lets go too, or the next good reply (asked
// for by another screen) would take the player off the home page.
TEST_F(HomePageTest, ARefusedBlackMarketLeavesNoListenerForTheNextReply) {
    gDataMgr->GetUserinfo().level = 35;
    Open();
    servers->game.OnReply(2004, Value{{"result", false}, {"code", 1501}});
    Tap(Home("btnHeiShi"));
    ASSERT_EQ(Sent(2004), 1u);
    // Gives the refusal time to arrive and be handled, so the page has let go of its listener
    // before the good reply is asked for.
    Step(0.3f);
    CloseBox();
    EXPECT_TRUE(HomeAttached());
    servers->game.OnReply(2004, Value{{"result", true}, {"code", 1000}, {"data", Value::array()}});
    const std::size_t before = NotBuilt("OpenActivityModel");
    int goodReplies = 0;
    // Its address serves as the key under which the test's listener is registered and removed.
    const int listener = 0;
    gEvent->Reg(ProtoId::NE_BLACK_MARKETER_RESP, &listener, "test", [&](const EventArg&) { ++goodReplies; });
    // Sent without the home page's button, as another screen would do it.
    gNetReq->BlackMarketerReq();
    // the refusal came first on the one connection, then this good reply
    ASSERT_TRUE(StepUntil([&] { return goodReplies == 1; }));
    // The listener writes to a local variable of this test, so it has to go before the test ends.
    gEvent->Remove(ProtoId::NE_BLACK_MARKETER_RESP, &listener, "test");
    EXPECT_TRUE(HomeAttached()) << "another screen's reply is not the home page's";
    EXPECT_EQ(NotBuilt("OpenActivityModel"), before);
}

TEST_F(HomePageTest, TheTaskButtonTurnsAboutItsCentreWhereTheLayoutPutsIt) {
    // A second copy of the layout, untouched by the page, tells where the panel was drawn.
    auto layout = engine::LoadLayout(MainPageUI::kLayoutFile);
    ASSERT_TRUE(layout);
    engine::Widget* drawn = layout->FindDescendant("panelTask");
    ASSERT_NE(drawn, nullptr);
    const engine::Vec2 a = drawn->GetAnchorPoint();
    // The centre is the position plus the distance from the anchor to the middle. With an anchor
    // of 0 at x = 100 and a width of 80 it is 100 + 0.5 * 80 = 140; with an anchor of 0.5 it is
    // the position itself.
    const engine::Vec2 centre{drawn->GetPosition().x + (0.5f - a.x) * drawn->GetContentSize().width,
                              drawn->GetPosition().y + (0.5f - a.y) * drawn->GetContentSize().height};
    Open();
    engine::Widget& task = Home("panelTask");
    // The anchor and the position have to change together. Moving the anchor alone would shift the
    // panel by the distance between the old anchor and its centre.
    EXPECT_EQ(task.GetAnchorPoint(), (engine::Vec2{0.5f, 0.5f}));
    EXPECT_EQ(task.GetPosition(), centre);
}

TEST_F(HomePageTest, EveryHyperlinkTabOpensItsScreen) {
    Open();
    Step(0.2f);
    const struct {
        int tab;
        const char* operation;  // the screen it asks for, when that is not built yet
        // True when the tab's screen takes the home page's place, false when the page stays.
        bool detaches;
        const char* box;
        // The message the tab sends, or 0 when the test expects no particular one.
        std::uint32_t request;
    } cases[] = {
        {1, nullptr, false, nullptr, 1501},          {2, nullptr, true, nullptr, 0},
        {3, nullptr, false, nullptr, 2004},          {4, nullptr, true, nullptr, 0},
        {5, nullptr, true, nullptr, 0},               {6, nullptr, false, nullptr, 0},
        {7, nullptr, false, nullptr, 1307},          {8, nullptr, false, "等级不足，世界BOSS35级开放！", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tab);
        Step(0.2f);  // a reply of the tab before is handled first
        CloseBox();
        // Goes back to the home page, since the tab before may have replaced it.
        scene->HyperlinkOpenSubUI(UIDef::UI_ID_MIAN_PAGE);
        ASSERT_TRUE(HomeAttached());
        const std::size_t asked = c.operation != nullptr ? NotBuilt(c.operation) : 0;
        // Totals are taken before the tab is opened, since messages and log lines of earlier tabs
        // are still counted.
        const std::size_t sent = c.request != 0 ? Sent(c.request) : 0;
        page->HypeLinkToActive(c.tab, Value(1));
        if (c.operation != nullptr) {
            EXPECT_EQ(NotBuilt(c.operation), asked + 1);
        }
        EXPECT_EQ(HomeAttached(), !c.detaches);
        if (c.box != nullptr) {
            EXPECT_TRUE(Box(c.box));
        }
        if (c.request != 0) {
            EXPECT_EQ(Sent(c.request), sent + 1);
        }
    }
}

TEST_F(HomePageTest, ChatTickerShowsTheNewestLineEveryFiveSecondsUntilNoneIsLeft) {
    // Stands for the chat's store of new lines: reading gives the newest one, and deleting drops
    // them all together.
    std::deque<std::string> lines;
    HomeNeighbours& n = GetHomeNeighbours();
    n.getNewMsg = [&]() -> std::optional<std::string> {
        if (lines.empty()) return std::nullopt;
        return lines.back();
    };
    // Clearing the whole store is why the older of two waiting lines does not come up at the next
    // step.
    n.deleteNewMsg = [&] { lines.clear(); };
    Open();
    Step(0.15f);
    gUIMgr->CloseActiveNotice();  // the notices after the login cover the page
    // The ticker puts its text in a label below the holder. No child means that nothing is shown.
    auto shown = [&] {
        auto& holder = Home("lblNewMsgNotice");
        return holder.GetChildren().empty() ? std::string()
                                            : dynamic_cast<engine::Label&>(*holder.GetChildren().front()).GetText();
    };
    lines = {"甲: 你好"};
    page->ShowChatNotice();
    EXPECT_TRUE(page->IsChatTickerRunning());
    EXPECT_TRUE(Home("panelChatNotice").IsVisible());
    EXPECT_EQ(shown(), "甲: 你好");
    lines = {"乙: 一", "丙: 二"};
    page->ShowChatNotice();
    EXPECT_EQ(shown(), "甲: 你好") << "a running ticker waits for its next step";
    // At this step the ticker takes the newest line and the store is emptied, so the step after it
    // finds nothing and stops the ticker.
    Step(5.0f);
    EXPECT_EQ(shown(), "丙: 二") << "two lines within a step show only the later";
    Step(5.0f);
    EXPECT_FALSE(page->IsChatTickerRunning()) << "nothing new: it stops";
    EXPECT_TRUE(Home("panelChatNotice").IsVisible()) << "the panel stays until tapped";
    Tap(Home("panelChatNotice"));
    EXPECT_FALSE(Home("panelChatNotice").IsVisible());
    lines = {"丁: 三"};
    // Starts the ticker once more, so that it is running when the main scene is closed.
    page->ShowChatNotice();
    gUIMgr->CloseMainScene();
    EXPECT_FALSE(page->IsChatTickerRunning()) << "the tear-down stops it";
}

TEST_F(HomePageTest, OnlineRewardButtonFollowsTheSecondsLeft) {
    // Three kinds of value: a positive number is the time still to wait, 0 means the reward can be
    // claimed, and nullopt means none is left today.
    std::optional<std::int64_t> left = 65;
    bool loginMsg = true;
    HomeNeighbours& n = GetHomeNeighbours();
    n.olHasGotLoginMsg = [&] { return loginMsg; };
    n.olGetLeftSec = [&] { return left; };
    Open();
    page->ShouldAddRedPoint();
    EXPECT_TRUE(Home("btnOlReward").IsVisible());
    Step(0.05f);
    // 65 seconds are one minute and five seconds.
    EXPECT_EQ(HomeText("lblOlTime"), "00:01:05");
    left = 0;
    Step(0.05f);
    EXPECT_EQ(HomeText("lblOlTime"), "可领取");
    left = 3661;
    // The text is refreshed as time passes, so the new value shows after a short step without a
    // call from the test.
    Step(0.05f);
    // 3661 = 3600 + 60 + 1, so one of each unit.
    EXPECT_EQ(HomeText("lblOlTime"), "01:01:01");
    left.reset();
    Step(0.05f);
    EXPECT_FALSE(Home("btnOlReward").IsVisible()) << "all of today's rewards claimed";
    gUIMgr->CloseMainScene();
    loginMsg = false;
    // Time is left again, so the missing login message is the only reason for the button to stay
    // hidden.
    left = 10;
    Open();
    page->ShouldAddRedPoint();
    EXPECT_FALSE(Home("btnOlReward").IsVisible()) << "no online-reward message with the login";
}

// On a Korean device "btnWTF" is a second team-set shortcut with its effect, and the web notice
// opens once a run; elsewhere the button does nothing and is not shown.
TEST_F(HomePageTest, KoreanDeviceAddsTheTeamShortcutAndOpensTheWebNoticeOnce) {
    // The language is a global; it is put back at the end for the tests that follow.
    const engine::Language before = gLlanguageType;
    // Counts the calls recorded so far, so in the second round it includes the one from the first.
    auto webNotices = [] {
        std::size_t n = 0;
        for (const auto& call : native::AccountSystem::sharedInstance()->Calls()) n += call.name == "openWebNotice";
        return n;
    };
    // The effect is an armature hung directly on the button.
    auto hasEffect = [&] {
        for (const auto& child : Home("btnWTF").GetChildren()) {
            if (dynamic_cast<engine::Armature*>(child.Get()) != nullptr) return true;
        }
        return false;
    };
    native::AccountSystem::sharedInstance()->UseLocalService({});
    // The other language is tried first, so the notice that opens once a run has not been used up
    // when the Korean rounds begin.
    gLlanguageType = engine::Language::Other;
    Open();
    Step(0.15f);
    EXPECT_FALSE(hasEffect());
    EXPECT_FALSE(Home("btnWTF").IsVisible()) << "a shortcut without an action is not offered";
    EXPECT_FALSE(Home("btnWTF").IsTouchEnabled());
    // Run by its number, since the hidden button cannot be tapped.
    page->RunShortcut(15);
    EXPECT_TRUE(HomeAttached()) << "no action bound";
    EXPECT_EQ(webNotices(), 0u);
    gUIMgr->CloseMainScene();
    gLlanguageType = engine::Language::Korean;
    // The second round shows both sides: the effect and the button come with each opening, while
    // the count of web notices stays at one.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        Open();
        Step(0.15f);
        EXPECT_TRUE(hasEffect());
        EXPECT_TRUE(Home("btnWTF").IsVisible());
        EXPECT_EQ(webNotices(), 1u) << "once a run";
        page->RunShortcut(15);
        EXPECT_FALSE(HomeAttached()) << "team set takes the home root's place";
        // The team set has taken the home page's place, so the scene is closed to let the next
        // round open it afresh.
        gUIMgr->CloseMainScene();
    }
    gLlanguageType = before;
}

}  // namespace
}  // namespace mainhub_test
