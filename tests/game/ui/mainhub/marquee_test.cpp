/*
 * Tests the marquee that scrolls system notices across a band at the top level of the UI. Notices
 * reach the scene's queue as the reply to request 1992, as a 1991 push, or straight through
 * ReplaceFrom, and ShowSystemNotice starts the first one. One pass takes 50 s: 40 s of scrolling
 * and 10 s with the band hidden. A notice stays at the head of the queue until its last pass is
 * over. Tests move time with Run and read the band's label.
 */
#include <gtest/gtest.h>

#include "engine/ui/label_widgets.h"
#include "game/net/proto_id.h"
#include "game/system/event/event_id.h"
#include "game/system/event/event_system.h"
#include "game/ui/mainhub/mainhub_fixture.h"

namespace mainhub_test {
namespace {

using engine::Value;

// Type 2 is the kind the marquee queues. The pass count is a Value and not an int so that a test
// can also send text in its place.
Value Notice(const std::string& title, const std::string& text, Value times, int type = 2) {
    return Value{{"Notice_Type", type}, {"Notice_Title", title}, {"Notice_Content", text}, {"Show_Times", times},
                 {"End_Time", 1767300000}, {"Notice_SerialId", 7}};
}

class MarqueeTest : public MainHubTest {
protected:
    // The reply can be set only once the servers are up, and it has to be in place before Open,
    // which sends the request. A test may replace it before opening.
    void SetUp() override {
        MainHubTest::SetUp();
        // no system notice of the fixture's list runs before the test's own
        servers->game.OnReply(1992, Value{{"result", true}, {"code", 1000}, {"message", ""}, {"data", Value::array()}});
    }
    // The band belongs to the UI controller and not to the main scene, so it can still be examined
    // after the scene is closed. It is null until first asked for.
    engine::ColorLayer* Band() const { return gUICtl->blackLayer.Get(); }
    std::string Shown() const {
        engine::ColorLayer* band = Band();
        if (band == nullptr || band->GetChildren().empty()) return {};
        return dynamic_cast<engine::Label&>(*band->GetChildren().front()).GetText();
    }
    // Frames of one second: a pass's end and the next pass fall in different frames.
    void Run(int seconds) {
        for (int i = 0; i < seconds; ++i) Step(1.0f);
    }
    bool BandShown() const { return Band() != nullptr && Band()->IsVisible(); }
    // The server pushes 1991 over the connection.
    void PushNotices(Value list) {
        servers->game.Push(1991, Value{{"result", true}, {"code", 1000}, {"data", list}});
        ASSERT_TRUE(StepUntil([&] { return pushed_ > pushesBefore_; }));
    }
    // The handler captures this, so the test has to remove it under the same key before the
    // fixture goes.
    void ListenPushes() {
        gEvent->Reg(gEventId.E_SYSTEM_NOTICE_PUSH, this, "count", [this](const EventArg&) { ++pushed_; });
    }
    int pushed_ = 0;
    int pushesBefore_ = 0;
};

TEST_F(MarqueeTest, ReplyScrollsTitleColonContentForItsPassesThenTheNext) {
    servers->game.OnReply(1992, Value{{"result", true}, {"code", 1000}, {"message", ""},
                                     {"data", Value::array({Notice("维护", "今晚维护", 2), Notice("活动", "开启", 1)})}});
    Open();
    ASSERT_TRUE(StepUntil([&] { return scene->IsNoticeRunning(); }));
    EXPECT_EQ(Shown(), "维护: 今晚维护");
    EXPECT_TRUE(BandShown());
    Run(40);
    EXPECT_FALSE(BandShown()) << "a pass scrolls 40 s, then the band hides";
    Run(10);
    EXPECT_TRUE(BandShown()) << "the second pass starts at 50 s";
    EXPECT_EQ(Shown(), "维护: 今晚维护");
    Run(50);
    EXPECT_EQ(Shown(), "活动: 开启") << "at 100 s the next notice starts at once";
    // The running notice is still counted, as it leaves the queue only when its passes are done.
    EXPECT_EQ(scene->Notices().Size(), 1u);
    Run(50);
    EXPECT_FALSE(scene->IsNoticeRunning()) << "the queue is empty after the last pass";
}

TEST_F(MarqueeTest, CountsBelowOneAreDroppedAndTypeOneIsNotQueued) {
    Open();
    // Three of the four are queued, since unusable counts are sorted out only on showing: 0 and
    // the text "many" are skipped there, and "c" is the first with a pass to run.
    scene->Notices().ReplaceFrom(Value::array({Notice("a", "b", 0), Notice("x", "y", "many"), Notice("act", "n", 3, 1),
                                               Notice("c", "d", 1)}));
    EXPECT_EQ(scene->Notices().Size(), 3u) << "activity notices are not the marquee's";
    scene->ShowSystemNotice();
    EXPECT_EQ(Shown(), "c: d");
    EXPECT_EQ(scene->Notices().Size(), 1u);
}

TEST_F(MarqueeTest, PushDuringARunWaitsForItsEnd) {
    Open();
    ListenPushes();
    scene->Notices().ReplaceFrom(Value::array({Notice("一", "1", 1)}));
    scene->ShowSystemNotice();
    Run(20);
    pushesBefore_ = pushed_;
    PushNotices(Value::array({Notice("二", "2", 1), Notice("act", "x", 1, 1)}));
    EXPECT_EQ(Shown(), "一: 1") << "queued, not shown at once";
    // 20 + 30 = 50 s completes the first notice's single pass, and the pushed one follows at once.
    Run(30);
    EXPECT_EQ(Shown(), "二: 2");
    gEvent->Remove(gEventId.E_SYSTEM_NOTICE_PUSH, this, "count");
}

TEST_F(MarqueeTest, EmptyQueueLeavesTheBandAlone) {
    Open();
    scene->ShowSystemNotice();
    EXPECT_FALSE(scene->IsNoticeRunning());
    EXPECT_EQ(Band(), nullptr) << "the band is not even asked for";
}

TEST_F(MarqueeTest, TearDownHidesTheBandAndKeepsTheQueue) {
    Open();
    // Three passes would last 150 s, so after 10 s the first notice is well inside its first one.
    scene->Notices().ReplaceFrom(Value::array({Notice("一", "1", 3), Notice("二", "2", 1)}));
    scene->ShowSystemNotice();
    Run(10);
    gUIMgr->CloseMainScene();
    EXPECT_FALSE(BandShown());
    EXPECT_FALSE(scene->IsNoticeRunning());
    EXPECT_EQ(scene->Notices().Size(), 2u) << "the interrupted notice stays first";
    // Longer than a whole 50 s pass, so a timer that survived the closing would have shown the
    // band again.
    Run(60);
    EXPECT_FALSE(BandShown());
}

}  // namespace
}  // namespace mainhub_test
