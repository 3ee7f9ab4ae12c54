/*
 * Checks the home page's player panel: the AP and BP countdowns, the name, level, experience,
 * money and VIP widgets, and the daily reset of the mini-game counts. A test fills the shared
 * player record before Open, which builds the page from it, or changes it afterwards and lets the
 * observers redraw the widgets. Time is the fixed test clock, moved together with the frame by
 * Second, so a countdown's text can be compared exactly. Countdown 1 belongs to AP and 2 to BP.
 * Recovery requests are read from what the loopback server received under message 1109.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "engine/director.h"
#include "engine/ui/image_widgets.h"
#include "game/ui/mainhub/mainhub_fixture.h"
#include "game/data/data_links.h"
#include "support/net_pump.h"

namespace mainhub_test {
namespace {

class PlayerPanelTest : public MainHubTest {
protected:
    UserInfo& U() { return gDataMgr->GetUserinfo(); }
    // One frame of a whole second, with the network polled.
    void Second() {
        // The clock moves before the frame, so a timer firing in this frame already reads the new
        // second.
        engine::AdvanceNow(1);
        Step(1.0f);
    }
    // The request crosses a loopback socket, so the network is pumped before counting. The number
    // covers everything received so far, so a caller that loops has to compare it with an earlier
    // count.
    std::size_t PointRequests() {
        testsupport::PumpFor(20);
        Step(0);
        return servers->game.ReceivedWith(1109).size();
    }
};

// The since field is how many seconds before the clock the last AP date lies. The firstTick field
// is the text one second after opening, not at opening, and requests tells whether that same tick
// asks the server for a point.
struct CountCase {
    std::int64_t since;
    const char* firstTick;
    bool requests;
};

TEST_F(PlayerPanelTest, ApCountdownStartsFromTheLastDate) {
    // A point takes 360 s. For 130 there are 230 s left (3:50), so the first tick shows 3:49. For
    // 359 one second is left, so the tick reaches zero, sends the request and starts again at
    // 6:00. For 1000 whole periods are dropped: 1000 mod 360 is 280, leaving 80 s, shown as 1:19.
    // A date 130 s in the future counts like one 130 s in the past.
    const CountCase cases[] = {{130, "3:49", false}, {0, "5:59", false}, {359, "6:00", true}, {1000, "1:19", false},
                               {-130, "3:49", false}};
    for (const CountCase& c : cases) {
        SCOPED_TRACE(c.since);
        U().energyPoint = 10;
        U().lastEnergyDate = kNow - c.since;
        const std::size_t before = servers->game.ReceivedWith(1109).size();
        Open();
        EXPECT_TRUE(Home("lblAPTime").IsVisible());
        EXPECT_TRUE(page->IsCounting(1));
        Second();
        EXPECT_EQ(HomeText("lblAPTime"), c.firstTick);
        EXPECT_EQ(PointRequests() > before, c.requests);
        gUIMgr->CloseMainScene();
        EXPECT_FALSE(page->IsCounting(1)) << "Destroy stops it";
        // Second moved the clock on by one, while the next case's date is reckoned from kNow, so
        // the clock has to go back first.
        engine::SetFixedNow(kNow);
    }
}

TEST_F(PlayerPanelTest, TickAfterZeroOneSendsTheRequestAndGoesOnWithFiveFiftyNine) {
    U().energyPoint = 10;
    // 358 of 360 s have passed, so two are left: the first tick shows 0:01 and the second reaches
    // zero. Zero itself is never displayed; the full 6:00 takes its place.
    U().lastEnergyDate = kNow - 358;
    Open();
    Second();
    EXPECT_EQ(HomeText("lblAPTime"), "0:01");
    Second();
    EXPECT_EQ(HomeText("lblAPTime"), "6:00");
    EXPECT_EQ(PointRequests(), 1u);
    const engine::Value asked = servers->game.ReceivedWith(1109).back().json;
    const engine::Value* kind = engine::Find(asked, "addType");
    ASSERT_NE(kind, nullptr);
    EXPECT_EQ(*kind, 1);
    Second();
    EXPECT_EQ(HomeText("lblAPTime"), "5:59");
}

TEST_F(PlayerPanelTest, CountdownsFollowTheObservedKeys) {
    Open();
    EXPECT_FALSE(Home("lblAPTime").IsVisible()) << "at the maximum: hidden, no countdown";
    EXPECT_FALSE(page->IsCounting(1));
    U().lastEnergyDate = kNow - 130;
    // The setter informs the observers itself. The maximum below is written straight to its field,
    // so CheckObservedKey has to follow it.
    U().SetEnergyPoint(40);
    EXPECT_TRUE(page->IsCounting(1));
    EXPECT_EQ(HomeText("lblAP"), "40/50");
    U().physicalMaxPoint = 40;
    U().CheckObservedKey("physicalMaxPoint");
    EXPECT_EQ(HomeText("lblBP"), "30/40");
    EXPECT_FALSE(page->IsCounting(2)) << "a new BP maximum alone judges nothing";
    // BP is 30 already. Setting the same value still reaches the panel, which now compares 30 with
    // the new maximum of 40 and starts counting.
    U().SetPhysicalPoint(30);
    EXPECT_TRUE(page->IsCounting(2));
    // AP stands at 40 from the setter above, so a maximum of 40 makes it full.
    U().energyMaxPoint = 40;
    U().CheckObservedKey("energyMaxPoint");
    EXPECT_FALSE(page->IsCounting(1)) << "the AP maximum is judged at once";
    EXPECT_FALSE(Home("lblAPTime").IsVisible());
}

TEST_F(PlayerPanelTest, LevelSixtyFillsTheBarAndHidesTheExperience) {
    // The fixture leaves levelExp at 0, so the full bar comes from the level and not from the
    // experience.
    U().level = 60;
    Open();
    EXPECT_FALSE(Home("lblExp").IsVisible());
    EXPECT_FLOAT_EQ(dynamic_cast<engine::LoadingBar&>(Home("barExp")).GetPercent(), 100.0f);
    EXPECT_EQ(HomeText("lblName"), "测试玩家");
    EXPECT_EQ(HomeText("lblLevel"), "60");
    // the money bar embedded in panelMoney is held apart from the page's own widgets
    const testing_support::ScreenDriver bar(&Home("panelMoney"));
    EXPECT_EQ(bar.TextOf("lblGold"), "1234");
    EXPECT_EQ(bar.TextOf("lblDiamond"), "56");
}

TEST_F(PlayerPanelTest, VipZeroShowsTheGreyBadgeWithoutDigits) {
    U().vip = 0;
    Open();
    EXPECT_FALSE(Home("lblVIPLevel").IsVisible());
    EXPECT_NE(dynamic_cast<engine::ImageView&>(Home("imgvVIP")).GetImage().name.find("welfare_vip_grey.png"),
              std::string::npos);
    U().vip = 2;
    U().CheckObservedKey("vip");
    EXPECT_TRUE(Home("lblVIPLevel").IsVisible());
    EXPECT_EQ(HomeText("lblVIPLevel"), "2");
}

TEST_F(PlayerPanelTest, DestroyLeavesNoObserverOrTimer) {
    U().energyPoint = 1;
    U().physicalPoint = 1;
    Open();
    EXPECT_TRUE(page->IsCounting(1));
    EXPECT_TRUE(page->IsCounting(2));
    // Taken while the page is up, so that the drop after closing can be measured against it.
    const std::size_t withPage = engine::Director::Get().GetScheduler().Count();
    gUIMgr->CloseMainScene();
    EXPECT_FALSE(page->IsCounting(1));
    EXPECT_FALSE(page->IsCounting(2));
    EXPECT_LE(engine::Director::Get().GetScheduler().Count() + 4, withPage) << "two countdowns and two clocks gone";
    // the object itself goes: a record change that still reached it would touch freed memory
    gUIMgr->Catalogue().Forget<MainPageUIPort>();
    for (const char* key : {"energyPoint", "physicalPoint", "goldCoin", "rechargeCoinValue", "levelExp", "adviserId",
                            "energyMaxPoint", "vip", "physicalMaxPoint"}) {
        U().CheckObservedKey(key);
    }
    // Two seconds of frame time let a one-second timer left behind fire.
    Step(2.0f);
}

// The machine's own zone for a while: the client's times of day follow the clock's zone alone.
class MachineZone {
public:
    // In a POSIX zone string the sign is reversed: CST-8 means eight hours ahead of UTC. The C
    // library picks up the changed variable at tzset.
    explicit MachineZone(const char* tz) {
        // Copied into a string because the setenv below may invalidate the pointer getenv
        // returned.
        if (const char* old = std::getenv("TZ")) saved_ = old;
        setenv("TZ", tz, 1);
        tzset();
    }
    // A variable that was not set before is removed again, which differs from leaving it empty.
    ~MachineZone() {
        if (saved_) setenv("TZ", saved_->c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }

private:
    std::optional<std::string> saved_;
};

TEST_F(PlayerPanelTest, MiniGameCountsResetOnlyAtTenSecondsPastMidnight) {
    const MachineZone shanghai("CST-8");  // a machine eight hours east of the clock's zone
    engine::SetTimeZoneOffset(0);
    // The machine's own zone reads 08:00:08 here, so a reset that went by local time would not
    // come within this test.
    engine::SetFixedNow(kNow + 8);  // 00:00:08 UTC
    U().MemoryCardCount = 2;
    U().AnswersCount = 0;
    Open();
    Second();
    EXPECT_EQ(U().MemoryCardCount, 2) << "00:00:09";
    Second();
    EXPECT_EQ(U().MemoryCardCount, 0) << "00:00:10";
    // The next tick is at 00:00:11. A reset that accepted any time past ten seconds would wipe
    // this 3 as well.
    U().MemoryCardCount = 3;
    Second();
    EXPECT_EQ(U().MemoryCardCount, 3);
    engine::SetTimeZoneOffset(std::nullopt);
}

// The recovery request changes nothing by itself: the server's push of the new value does.
TEST_F(PlayerPanelTest, RecoveryShowsOnlyWithTheServersPush) {
    data_links::RegisterUserInfoUpdate(&U());  // the record hears player pushes, as after the data manager's set-up
    U().energyPoint = 10;
    U().energyMaxPoint = 50;
    U().lastEnergyDate = kNow - 359;
    Open();
    Second();
    EXPECT_EQ(HomeText("lblAPTime"), "6:00");
    EXPECT_EQ(HomeText("lblAP"), "10/50") << "the request alone changes nothing";
    // the test server adds one to its own count (the fixture player's 40) and pushes it
    EXPECT_TRUE(StepUntil([&] { return HomeText("lblAP") == "41/50"; }));
    EXPECT_TRUE(page->IsCounting(1)) << "still below the maximum: the countdown goes on";
    data_links::UnregisterUserInfoUpdate(&U());
}

}  // namespace
}  // namespace mainhub_test
