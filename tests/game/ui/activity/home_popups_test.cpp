// The login reward and the activity notice popups: the stamps by the login-day count, today's
// stamp animation, the notice cells cloned from their templates, the one-second retry and the
// first login of the day leading from the notice to the login reward.
#include <gtest/gtest.h>

#include "engine/clock.h"
#include "engine/device.h"
#include "game/common/channel_cfg.h"
#include "game/data/data_manager.h"
#include "game/ui/activity/active_notice_ui.h"
#include "game/ui/activity/activity_data.h"
#include "game/ui/activity/login_reward_ui.h"
#include "game/data/reader/login_reward_reader.h"
#include "game/ui/mainhub/mainhub_fixture.h"
#include "game/ui/ui_ctl.h"
#include "native/sdk_impl_bridge.h"
#include "support/drawn_text.h"

namespace {

using engine::Value;

// Drives the two popups through gUIMgr and reads them back from the catalogue. The notice popup's
// object outlives a close: what shows that it is shut is its missing layer, and fields such as
// bFirstOpen keep their value from one opening to the next.
class HomePopupsTest : public mainhub_test::MainHubTest {
protected:
    void SetUp() override {
        MainHubTest::SetUp();
        gUIMgr->Catalogue().Register<ActiveNoticeUIPort>([] { return std::make_unique<ActivityActiveNoticeUI>(); });
        // The first-login check compares days of the month, so a zone offset or a server time
        // difference could move the fixed time onto another day and change the answer.
        engine::SetTimeZoneOffset(0);
        gDataMgr->GetUserinfo().distanceTimeWithServer = 0;
        activeNoticeData().tActiveNotice.clear();
    }
    // Channel, platform and local service are global and would otherwise carry over into the next
    // test. The base TearDown runs last, after the lines that still use the game's data.
    void TearDown() override {
        gChannelId = savedChannel_;
        engine::SetTargetPlatform(savedPlatform_);
        native::SDKImplBridge::sharedInstance()->UseLocalService({});
        activeNoticeData().tActiveNotice.clear();
        MainHubTest::TearDown();
    }
    static ActivityLoginRewardUI* Reward() {
        return dynamic_cast<ActivityLoginRewardUI*>(gUIMgr->Catalogue().Find<LoginRewardUIPort>());
    }
    static ActivityActiveNoticeUI& Notice() {
        auto* n = dynamic_cast<ActivityActiveNoticeUI*>(gUIMgr->Catalogue().Get<ActiveNoticeUIPort>("test"));
        if (n == nullptr) throw std::runtime_error("no notice popup");
        return *n;
    }
    static bool RewardOpen() { return Reward() != nullptr && Reward()->GetLayer() != nullptr; }
    static engine::Widget& DayPanel(int day) {
        return *engine::FindWidget<engine::Widget>(*Reward()->GetRoot(), "Panel_" + std::to_string(day), "test");
    }
    // Looks for a direct child under the stamp's name. While today's stamp is still to be played
    // it is not among them, so a first load with a count of 3 gives 1 and 2.
    static std::vector<int> StampedDays() {
        std::vector<int> days;
        for (int d = 1; d <= ActivityLoginRewardUI::kDays; ++d) {
            if (DayPanel(d).GetChildByName(ActivityLoginRewardUI::kStampName) != nullptr) days.push_back(d);
        }
        return days;
    }
    // A popup grows as it opens, so a tap before it has its full size could miss the button.
    // Step(0) then runs one more frame after the tap.
    void TapIn(engine::Widget& root, const std::string& name) {
        Step(0.2f);  // grown to full size
        driver.Tap(*engine::FindWidget<engine::Widget>(root, name, "test"));
        Step(0);
    }
    // A numeric 0 as time or content stands for a part the entry lacks, and no cell is made for
    // it. The rewards differ only in their last number: 10, 11, 12 and on.
    static ActiveNoticeEntry Entry(std::string title, Value time, Value content, int rewards) {
        ActiveNoticeEntry e;
        e.eventTitle = std::move(title);
        e.eventTime = std::move(time);
        e.eventContent = std::move(content);
        for (int i = 0; i < rewards; ++i) e.reward.push_back({4, 101, 10 + i});
        return e;
    }
    // The names of the list's cells in order.
    static std::vector<std::string> Cells() {
        std::vector<std::string> names;
        for (const auto& item : Notice().List()->GetItems()) names.push_back(item->GetName());
        return names;
    }
    static void LastLogin(const std::string& text) { gDataMgr->GetUserinfo().lastLoginDate = text; }

    int savedChannel_ = gChannelId;
    engine::Platform savedPlatform_ = engine::TargetPlatform();
};

// The count is the number of stamped days, held to the 14 there are. On a first load the last of
// them is played as an animation: a count of 3 gives 1 and 2 at once, and 3 when the animation
// ends. A count of 20 stamps all 14 and plays nothing, even on a first load.
TEST_F(HomePopupsTest, LoginRewardStampsTheDaysUpToTheCount) {
    const std::vector<int> one_to_two = {1, 2}, one_to_three = {1, 2, 3};
    std::vector<int> all;
    for (int d = 1; d <= 14; ++d) all.push_back(d);
    struct Case {
        std::int64_t count;
        bool firstLoad;
        std::vector<int> stamped;  // at once
        bool animates;
    } cases[] = {
        {0, true, {}, false},
        {3, true, one_to_two, true},
        {3, false, one_to_three, false},
        {14, false, all, false},
        {20, true, all, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.count) + (c.firstLoad ? " first load" : " from the button"));
        gDataMgr->GetUserinfo().loginDays.curDays = c.count;
        gUIMgr->OpenLoginReward(c.firstLoad, {});
        ASSERT_TRUE(RewardOpen());
        EXPECT_EQ(Reward()->GetLayer()->GetParent() != nullptr, true);
        EXPECT_EQ(StampedDays(), c.stamped);
        // The animation starts with the next frame, so asking Playing() before this step would
        // find nothing in either case.
        Step(0);
        EXPECT_EQ(Reward()->Playing() != nullptr, c.animates);
        if (c.animates) {
            EXPECT_EQ(Reward()->Playing()->GetParent(), &DayPanel(3));
            ASSERT_TRUE(StepTimeUntil([] { return Reward()->Playing() == nullptr; })) << "the animation ends";
            EXPECT_EQ(StampedDays(), one_to_three) << "ending as a static stamp";
        }
        gUIMgr->CloseLoginReward();
        EXPECT_FALSE(RewardOpen());
    }
}

TEST_F(HomePopupsTest, LoginRewardShowsEachDaysRewardAndConfirmRunsTheCallbackOnce) {
    gDataMgr->GetUserinfo().loginDays.curDays = 1;
    int called = 0;
    gUIMgr->OpenLoginReward(false, [&] { ++called; });
    const auto label = [](int day, const char* name) {
        return engine::FindWidget<engine::Label>(DayPanel(day), name, "test")->GetText();
    };
    EXPECT_EQ(label(2, "lblLoginDayCount"), "第2天");
    const Value* row = loginReward::Get(Value(14));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(label(14, "lblRewardCount"), "X" + row->at("rewardValue")[2].dump());
    TapIn(*Reward()->GetRoot(), "btnOK");
    EXPECT_FALSE(RewardOpen());
    EXPECT_EQ(called, 1);
}

// Closes the popup at two moments: with the animation still waiting for its frame, and while it
// plays. The frames stepped afterwards would run a leftover event on a closed popup. Reopening in
// between shows that the first close does not keep the stamp from playing later.
TEST_F(HomePopupsTest, ClosingDuringTodaysStampLeavesItsFrameEventNothingToTouch) {
    gDataMgr->GetUserinfo().loginDays.curDays = 2;
    gUIMgr->OpenLoginReward(true, {});
    gUIMgr->CloseLoginReward();  // before the next frame starts the animation
    Step(0);
    gUIMgr->OpenLoginReward(true, {});
    Step(0);
    ASSERT_NE(Reward()->Playing(), nullptr);
    gUIMgr->CloseLoginReward();
    StepSeconds(3);
    EXPECT_FALSE(RewardOpen());
}

TEST_F(HomePopupsTest, ADragScrollsTheNoticeListToTheSecondNoticesRewards) {
    const std::string body(400, 'a');
    activeNoticeData().tActiveNotice = {Entry("甲", "1月1日", body, 3), Entry("乙", "1月2日", body, 4)};
    gUIMgr->OpenActiveNotice({});
    Step(0.5f);  // grown to full size, the scroll bar tied
    engine::ListView& list = *Notice().List();
    ASSERT_GT(list.GetInnerContainerSize().height, list.GetContentSize().height) << "more than the list shows";
    // Each of these entries has a title, time, content, reward and separator cell, so the second
    // starts at index 5 and its rewards are at 5 + 3 = 8.
    engine::Widget& second = *list.GetItems().at(8);  // 乙's rewards
    ASSERT_EQ(second.GetName(), "eventReward");
    const auto shown = [&] {
        return testing_support::Inside(testing_support::WorldBox(second), testing_support::WorldBox(list));
    };
    ASSERT_FALSE(shown()) << "below the fold at first";
    const engine::Vec2 centre = driver.CentreOf(list);
    for (float speed : {0.05f, 0.5f}) {  // a slow drag, then a fast one
        SCOPED_TRACE(speed);
        const float before = list.GetInnerContainer()->GetPosition().y;
        driver.Drag({centre.x, centre.y - 120}, {centre.x, centre.y + 120}, speed < 0.1f ? 12 : 2);
        Step(1.0f);
        EXPECT_GT(list.GetInnerContainer()->GetPosition().y, before + 50) << "the drag moves the content up";
    }
    // Six more drags at most, ending as soon as the rewards are in view. The bound lets a list
    // that no longer scrolls fail the check below, where an open loop would hang.
    for (int i = 0; i < 6 && !shown(); ++i) {
        driver.Drag({centre.x, centre.y - 150}, {centre.x, centre.y + 150}, 6);
        Step(1.0f);
    }
    EXPECT_TRUE(shown()) << "the second notice's rewards can be brought into view";
}

// An entry yields a cell for each part it has and a separator at its end. The body's length picks
// the template: 250 bytes still take eventContent_2, 251 take eventContent.
TEST_F(HomePopupsTest, NoticeCellsFollowEachEntry) {
    const std::string short_body(250, 'a'), long_body(251, 'a');
    activeNoticeData().tActiveNotice = {Entry("甲", "1月1日", short_body, 7), Entry("乙", 0, long_body, 0),
                                        Entry("丙", "1月2日", 0, 2)};
    gUIMgr->OpenActiveNotice({});
    const std::vector<std::string> expected = {
        "eventTitle", "eventTime", "eventContent_2", "eventReward", "separatorPanel",  // 250 bytes: short
        "eventTitle", "eventContent", "separatorPanel",                               // no time, no reward
        "eventTitle", "eventTime", "eventReward", "separatorPanel"};
    EXPECT_EQ(Cells(), expected);
    engine::Widget* rewards = Notice().List()->GetItems().at(3).Get();
    for (int i = 1; i <= 5; ++i) {
        EXPECT_TRUE(engine::FindWidget<engine::Widget>(*rewards, "child_" + std::to_string(i), "test")->IsVisible()) << i;
    }
    // Five cells of the first entry and three of the second come before, then the third's title
    // and time: 5 + 3 + 2 = 10.
    engine::Widget* two = Notice().List()->GetItems().at(10).Get();
    EXPECT_TRUE(engine::FindWidget<engine::Widget>(*two, "child_2", "test")->IsVisible());
    EXPECT_FALSE(engine::FindWidget<engine::Widget>(*two, "child_3", "test")->IsVisible());
    EXPECT_EQ(engine::FindWidget<engine::Label>(*Notice().List()->GetItems().at(0), "lblNoticeName", "test")->GetText(),
              "甲");
}

// Each fruitless try sets up the next. The entry put in after one second is missed by the try that
// has just run, is still absent at 1.5 s and appears at 2 s as two cells, a title and a separator.
TEST_F(HomePopupsTest, AnEmptyNoticeListAsksAgainEverySecondUntilClosed) {
    gUIMgr->OpenActiveNotice({});
    EXPECT_TRUE(Cells().empty());
    Step(1.0f);
    EXPECT_TRUE(Cells().empty());
    activeNoticeData().tActiveNotice = {Entry("甲", 0, 0, 0)};
    Step(0.5f);
    EXPECT_TRUE(Cells().empty()) << "not before the second is up";
    Step(0.5f);
    EXPECT_EQ(Cells().size(), 2u);
    activeNoticeData().tActiveNotice.clear();
    // Refreshing on the emptied list starts a new one-second wait, so the popup is closed with a
    // retry outstanding.
    Notice().RefreshUI();
    gUIMgr->CloseActiveNotice();
    EXPECT_EQ(Notice().GetLayer(), nullptr);
    StepSeconds(2);  // the pending retry finds no popup
    EXPECT_EQ(Notice().GetRoot(), nullptr);
}

// An opening without a callback skips the login reward whatever the date says, and leaves
// bFirstOpen false, so the reward does not count as shown.
TEST_F(HomePopupsTest, FromTheButtonConfirmingOnlyCloses) {
    LastLogin("2025-12-31 21:40:00");
    gUIMgr->OpenActiveNotice({});
    TapIn(*Notice().GetRoot(), "btnSure");
    EXPECT_EQ(Notice().GetLayer(), nullptr);
    EXPECT_FALSE(RewardOpen()) << "even on the first login of the day";
    EXPECT_FALSE(Notice().bFirstOpen);
}

TEST_F(HomePopupsTest, FirstLoginOfTheDayGoesThroughTheLoginRewardOnce) {
    LastLogin("2025-12-31 21:40:00");
    gDataMgr->GetUserinfo().loginDays.curDays = 4;
    int continued = 0;
    gUIMgr->OpenActiveNotice([&] { ++continued; });
    TapIn(*Notice().GetRoot(), "btnSure");
    ASSERT_TRUE(RewardOpen());
    EXPECT_EQ(continued, 0) << "the start-up goes on when the login reward closes";
    Step(0);
    EXPECT_NE(Reward()->Playing(), nullptr) << "today's stamp plays";
    TapIn(*Reward()->GetRoot(), "btnOK");
    EXPECT_EQ(continued, 1);
    // another day in the same process: straight on
    LastLogin("2026-01-02 08:00:00");
    // Now is the 3rd and the last login the 2nd, so the dates alone would call this a first login.
    // The reward is passed over because it has already been shown, and the callback runs straight
    // from the notice.
    engine::SetFixedNow(kNow + 2 * 86400);
    gUIMgr->OpenActiveNotice([&] { ++continued; });
    TapIn(*Notice().GetRoot(), "btnSure");
    EXPECT_FALSE(RewardOpen());
    EXPECT_EQ(continued, 2);
}

// Month and year are ignored, so the 1st of December equals the 1st of January. Text without a
// date matches no day and counts as a first login. Three rows answer true on the same popup, so
// asking must not set bFirstOpen.
TEST_F(HomePopupsTest, OnlyTheDayOfTheMonthIsComparedAsWritten) {
    struct Case {
        const char* last;
        std::int64_t now;
        bool first;
    } cases[] = {
        {"2025-12-01 10:00:00", kNow, false},            // the 1st of another month against the 1st
        {"2025-12-31 10:00:00", kNow, true},
        {"2025-12-1 10:00:00", kNow, true},              // the texts differ: "1" against "01"
        {"2025-11-05", kNow + 4 * 86400, false},         // the 5th of an earlier month against the 5th
        {"no date", kNow, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.last);
        LastLogin(c.last);
        engine::SetFixedNow(c.now);
        EXPECT_EQ(Notice().JudgeFirstLogin(), c.first);
    }
}

TEST_F(HomePopupsTest, ALogoutForgetsTheShownLoginRewardAQuietReloginDoesNot) {
    LastLogin("2025-12-31 21:40:00");
    Notice().bFirstOpen = true;
    EXPECT_FALSE(Notice().JudgeFirstLogin());
    gUICtl->HandleRelogin({{"needLogin", false}});
    EXPECT_TRUE(Notice().bFirstOpen) << "a reconnect keeps it";
    gUICtl->HandleRelogin({{"needLogin", true}});
    EXPECT_FALSE(Notice().bFirstOpen);
    LastLogin("2025-12-31 21:40:00");
    EXPECT_TRUE(Notice().JudgeFirstLogin());
}

// Request 1113 follows only when the channel is 1024 or 1025, the platform is Android and the
// login gives a result. The callback runs in every row, also when the login is refused.
TEST_F(HomePopupsTest, OnTheAndroidOfferWallChannelsEachConfirmStartsTheChannelLogin) {
    struct Case {
        int channel;
        engine::Platform platform;
        std::optional<std::string> login;
        std::size_t requests;
    } cases[] = {
        {1024, engine::Platform::Android, "token:t,userId:u,userName:n,", 1},
        {1025, engine::Platform::Android, "token:t,userId:u,userName:n,", 1},
        {1025, engine::Platform::Android, std::nullopt, 0},  // refused: no reward request
        {1024, engine::Platform::IPhone, "token:t,userId:u,userName:n,", 0},
        {1002, engine::Platform::Android, "token:t,userId:u,userName:n,", 0},
    };
    LastLogin("2026-01-01 08:00:00");  // not the first login: the callback runs at once
    std::size_t total = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.channel);
        gChannelId = c.channel;
        engine::SetTargetPlatform(c.platform);
        native::SDKImplBridge::sharedInstance()->UseLocalService({c.login, true, false});
        int continued = 0;
        gUIMgr->OpenActiveNotice([&] { ++continued; });
        TapIn(*Notice().GetRoot(), "btnSure");
        EXPECT_EQ(continued, 1);
        total += c.requests;
        // The server keeps the requests of all rows, so the expected totals run 1, 2, 2, 2, 2.
        // Waiting for more than the total is meant to time out: it gives the due request time to
        // arrive and a surplus one time to show.
        StepUntil([&] { return servers->game.ReceivedWith(1113).size() > total; }, 300);
        EXPECT_EQ(servers->game.ReceivedWith(1113).size(), total);
    }
    // The service of the last row still grants a login, so with channel and platform right it is
    // the missing callback alone that keeps the total at 2.
    gUIMgr->OpenActiveNotice({});  // without a callback: no channel login
    gChannelId = 1024;
    engine::SetTargetPlatform(engine::Platform::Android);
    TapIn(*Notice().GetRoot(), "btnSure");
    StepUntil([&] { return servers->game.ReceivedWith(1113).size() > total; }, 300);
    EXPECT_EQ(servers->game.ReceivedWith(1113).size(), total);
}

}  // namespace
