// The activity tab over loopback: the merged list (open dungeons first, closed ones greyed), the
// selected dungeon's panel, the countdown, the enter button, links to one dungeon, and the
// daily boss's score targets and time text.
#include <gtest/gtest.h>

#include "engine/node_walk.h"
#include "engine/placeholder_words.h"
#include "engine/ui/image_widgets.h"
#include "explore_fixture.h"
#include "game/ui/team/teamset/teamset_ui.h"

namespace {

using engine::Value;
using explore_test::ExploreTest;

// Opens the activity list against scripted replies to request 1601 and compares what the widgets
// show with what gCopyActivityData() holds. A test scripts its reply first if it needs one, opens
// the list, then chooses rows or steps time and reads the result through the helpers here. Rows
// are counted from 1, as in ChooseRow and GetActivityData, while the list view's GetItem counts
// from 0, which is why the helpers pass row - 1. The last test needs no screen and calls the
// static table and time functions directly.
class ActivityListTest : public ExploreTest {
protected:
    std::vector<std::int64_t> Order() const {
        std::vector<std::int64_t> ids;
        for (const ActivityInfo& a : gCopyActivityData().GetActivities()) ids.push_back(a.copyId);
        return ids;
    }
    engine::Color3 Tint(int row) const {
        return engine::FindWidget<engine::Widget>(*Rows().GetItem(row - 1), "BgImage", "row")->GetColor();
    }
    bool Selected(int row) const {
        return engine::FindWidget<engine::Widget>(*Rows().GetItem(row - 1), "selectImage", "row")->IsVisible();
    }
    std::string Text(const std::string& path) const { return list.TextOf(path); }
    // Both flags must be on: a button that is only dimmed, or only deaf to touches, counts as not
    // usable.
    bool EnterUsable() const {
        auto* enter = list.Get<engine::Button>("MainPanel/EnterButton");
        return enter->IsTouchEnabled() && enter->IsBright();
    }
    // The list reply with one open dungeon of that id and step.
    static Value OneOpen(std::int64_t id, std::int64_t step) {
        return {{"result", true},
                {"code", 1000},
                {"data", {{"fuben_list", Value::array({{{"Fuben_Id", id}, {"Step", step}, {"cutdown_time", 60}}})}}}};
    }
};

TEST_F(ActivityListTest, OpenDungeonsComeFirstAndTheClosedOnesAreGreyed) {
    OpenList();
    // Two groups, each in rising id order: 80004 and 90001 are open, then come the closed 80001,
    // 80010 and 80011.
    EXPECT_EQ(Order(), (std::vector<std::int64_t>{80004, 90001, 80001, 80010, 80011}));
    ASSERT_EQ(Rows().GetItemCount(), 5);
    for (int row = 1; row <= 5; ++row) {
        SCOPED_TRACE(row);
        const engine::Color3 expected = row <= 2 ? engine::Color3{255, 255, 255} : engine::Color3{100, 100, 100};
        EXPECT_EQ(Tint(row), expected);
        EXPECT_EQ(Selected(row), row == 1);
    }
    EXPECT_EQ(gCopyCommonUI().State(), CopyCommonUI::ACTIVITY);
    EXPECT_TRUE(list.IsVisible("MainPanel/TimePanel"));
    EXPECT_EQ(Text("TimePanel/TimeLabel"), "01:30:00");
    EXPECT_EQ(Text("RewardsPanel/TitleLabel"), "副本 - 混沌经验日");
    EXPECT_EQ(Text("Image_23/StepLabel"), "2");
    EXPECT_EQ(Text("Image_23/StepMaxLabel"), "/15");
    EXPECT_EQ(Text("Image_26/ApLabel"), "3");
    EXPECT_EQ(list.Get<engine::ListView>("RewardsPanel/RewardListView")->GetItemCount(), 4);
    EXPECT_TRUE(EnterUsable());
    EXPECT_EQ(Text("BgImage1/ApLabelNum"), "100/100");

    // the daily boss: no time panel, its time not counted
    ChooseRow(2);
    EXPECT_TRUE(Selected(2));
    EXPECT_FALSE(Selected(1));
    EXPECT_FALSE(list.IsVisible("MainPanel/TimePanel"));
    EXPECT_EQ(Text("Image_23/StepLabel"), "9");
    // Row 2 is selected here, yet row 1 keeps counting in the background: 5400 - 2 = 5398. The
    // daily boss stays at its full 5400.
    StepSeconds(2);
    EXPECT_EQ(gCopyActivityData().GetActivityData(2)->remainTime, 5400);
    EXPECT_EQ(gCopyActivityData().GetActivityData(1)->remainTime, 5398);
    // Back on row 1 the label continues from the counted value instead of restarting: 5400 - 2 - 1
    // = 5397 seconds, which is 01:29:57.
    ChooseRow(1);
    StepSeconds(1);
    EXPECT_EQ(Text("TimePanel/TimeLabel"), "01:29:57");

    // a closed dungeon cannot be entered
    ChooseRow(4);
    EXPECT_FALSE(EnterUsable());
    EXPECT_EQ(Text("Image_23/StepLabel"), "0");
}

TEST_F(ActivityListTest, EachRowsBannerWithoutItsArtCarriesTheDungeonsName) {
    OpenList();
    ASSERT_EQ(Rows().GetItemCount(), 5);
    for (int row = 1; row <= Rows().GetItemCount(); ++row) {
        SCOPED_TRACE(row);
        auto* banner = engine::FindWidget<engine::ImageView>(*Rows().GetItem(row - 1), "BgImage", "row");
        const std::string& picture = banner->GetImage().name;
        // the words the window writes on the banner, as the engine places them
        const engine::Rect box{{0, 0}, banner->GetContentSize()};
        // An empty result would mean that nothing is written on the banner, so has_value is
        // asserted before the words are read.
        const auto words = engine::WordsOfArt(picture, engine::ClassifyArt(picture, engine::ArtHolder::ImageView, box.size), box,
                                              engine::LabelStandsOn(*banner, box), 1);
        ASSERT_TRUE(words.has_value()) << picture;
        const std::string& title = gCopyActivityData().GetActivityData(row)->title;
        ASSERT_FALSE(title.empty());
        EXPECT_EQ(words->text, title);
        EXPECT_TRUE(words->whole);
        // clear of the row's opening-time plate
        const engine::Rect plate = engine::WorldRect(*engine::FindWidget<engine::Widget>(*Rows().GetItem(row - 1), "TimeImage", "row"));
        // The words' rectangle is relative to the banner, so it is taken through the banner's
        // world transform before it is compared with the plate. The y axis points up: the words'
        // lower edge must not lie below the plate's top edge.
        const engine::Rect written = engine::BoundsUnder(banner->WorldTransform(), words->rect);
        EXPECT_GE(written.origin.y, plate.origin.y + plate.size.height);
    }
}

TEST_F(ActivityListTest, AnEmptyReplyShowsEveryDungeonClosedWithTheFirstSelected) {
    // The reply has to be in place before OpenList, which is what makes the client ask for the
    // list. With nothing open, row 1 is simply the lowest id.
    servers->game.OnReply(1601, Explore()["emptyList"]);
    OpenList();
    ASSERT_EQ(Rows().GetItemCount(), 5);
    for (int row = 1; row <= 5; ++row) EXPECT_EQ(Tint(row), (engine::Color3{100, 100, 100})) << row;
    EXPECT_TRUE(Selected(1));
    EXPECT_FALSE(list.IsVisible("MainPanel/TimePanel"));
    EXPECT_EQ(Text("Image_23/StepLabel"), "0");
    EXPECT_FALSE(EnterUsable());
}

TEST_F(ActivityListTest, TheProgressShowsTheStepBeforeTheServers) {
    const struct {
        std::int64_t step;
        const char* shown;
    } cases[] = {{0, "0"}, {1, "0"}, {5, "4"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        servers->game.OnReply(1601, OneOpen(80004, c.step));
        OpenList();
        EXPECT_EQ(Text("Image_23/StepLabel"), c.shown);
        // Closes the list and goes back to the main page, so that the next case opens a new list
        // and receives its own reply.
        gCopyCommonUI().Destroy();
        scene->HyperlinkOpenSubUI(UIDef::UI_ID_MIAN_PAGE);
        Step(0.1f);
    }
}

TEST_F(ActivityListTest, AListedDungeonWithoutATableRowIsLeftOut) {
    servers->game.OnReply(1601, OneOpen(12345, 2));
    OpenList(12345);
    EXPECT_TRUE(log.Contains("12345"));
    // Nothing in the tables is open now, so the whole list falls back to plain id order and 12345
    // does not appear.
    EXPECT_EQ(Order(), (std::vector<std::int64_t>{80001, 80004, 80010, 80011, 90001}));
    for (int row = 1; row <= 5; ++row) EXPECT_FALSE(Selected(row)) << "the link names no listed row";
    // Without a selection the call with no row gives null, so callers have to check it.
    EXPECT_EQ(gCopyActivityData().GetActivityData(), nullptr);
    EXPECT_FALSE(EnterUsable());
}

TEST_F(ActivityListTest, ALinkSelectsItsDungeon) {
    OpenList(80010);
    // 80010 is fourth in the sorted list 80004, 90001, 80001, 80010, 80011; the index counts from
    // 1.
    EXPECT_TRUE(Selected(4));
    EXPECT_EQ(gCopyActivityData().GetActivityIndex(), 4);
    EXPECT_EQ(Text("RewardsPanel/TitleLabel"), "副本 - 金币的黑洞");
}

TEST_F(ActivityListTest, TheTeamButtonOpensTheExploreTeam) {
    OpenList();
    Tap(*list.Find("ResourcePanel/teamButton"));
    Step(0.1f);
    TeamSetUI* team = FindTeamSetUI();
    ASSERT_NE(team, nullptr);
    ASSERT_NE(team->GetRoot(), nullptr);
    // on screen: shown all the way up to the running scene
    const engine::Node* top = team->GetRoot();
    bool shown = true;
    // Each node below the topmost one is checked, because a visible node under a hidden parent is
    // not drawn. The walk ends at the node without a parent, which is the running scene only if
    // the team screen is really attached to it.
    for (; top->GetParent() != nullptr; top = top->GetParent()) shown = shown && top->IsVisible();
    EXPECT_TRUE(shown);
    EXPECT_EQ(top, engine::Director::Get().GetRunningScene());
    EXPECT_EQ(team->ShownTeamType(), 1) << "the explore team";
}

TEST(ActivityListData, DailyBossTargetsAndTimes) {
    test_support::FreshClient client;
    // The target, piece and card lookups below read the config tables, so these are loaded first.
    gConfigReader->Init();
    const DailyBossTarget first = CopyActivityData::GetDailyBossConfig(0);
    EXPECT_EQ(first.nextScore, 50);
    ASSERT_EQ(first.rewardsIcons.size(), 2u);
    EXPECT_EQ(first.rewardsIcons[0].type, 1);
    EXPECT_EQ(first.rewardsIcons[0].itemId, 1);
    EXPECT_EQ(first.rewardsIcons[0].count, 2000);
    EXPECT_EQ(first.rewardsIcons[1].type, 2);
    EXPECT_EQ(first.rewardsIcons[1].itemId, 1);
    EXPECT_EQ(first.rewardsIcons[1].count, 500);
    // The comparison is strict: a score of exactly 50 has used up the 50 target and looks ahead to
    // 150.
    EXPECT_EQ(CopyActivityData::GetDailyBossConfig(50).nextScore, 150) << "a reached target gives the next";
    // Past the last target there is no next one, reported as a score of 0 with no rewards.
    const DailyBossTarget none = CopyActivityData::GetDailyBossConfig(4000);
    EXPECT_EQ(none.nextScore, 0);
    EXPECT_TRUE(none.rewardsIcons.empty());
    // The parts are not padded with zeros: 7200 seconds is 2:0:0, and 65 seconds is 0:1:5. The
    // activity list's own label, by contrast, pads to two digits.
    EXPECT_EQ(CopyActivityData::GetBossFormatedTime(7200), "2:0:0");
    EXPECT_EQ(CopyActivityData::GetBossFormatedTime(65), "0:1:5");
    // An id that cannot be resolved gets a fixed error text as its name instead of an empty one;
    // 10011 below shows a card that is found.
    EXPECT_EQ(CopyActivityData::GetPieceNameAndImgPath(2).name, "后端错误");
    EXPECT_EQ(CopyActivityData::GetCardNameAndImgPath(99999).name, "后端错误");
    EXPECT_EQ(CopyActivityData::GetCardNameAndImgPath(10011).name, "亚瑟");
}

}  // namespace
