// The dungeon screen with its part map and chapter view, driven by taps through the real touch
// dispatcher on the test clock.
#include <algorithm>

#include <gtest/gtest.h>

#include "../framework_fixture.h"
#include "engine/anim/armature.h"
#include "engine/director.h"
#include "engine/ui/image_widgets.h"
#include "engine/ui/page_view.h"
#include "engine/ui/panel.h"
#include "engine/ui/scroll_view.h"
#include "engine/node_walk.h"
#include "engine/scene.h"
#include "engine/ui/label_widgets.h"
#include "engine/ui/touch_group.h"
#include "game/common/module_registry.h"
#include "game/data/data_manager.h"
#include "game/data/reader/config_reader.h"
#include "game/data/reader/copy_mainly_reader.h"
#include "game/data/reader/copy_reward_reader.h"
#include "game/data/reader/player_info_reader.h"
#include "game/common/path_cfg.h"
#include "game/common/global_const.h"
#include "game/media/sound_manager.h"
#include "game/ui/copy/copy_chapter_ui.h"
#include "game/ui/copy/copy_common_ui.h"
#include "game/ui/copy/copy_main_data.h"
#include "game/ui/copy/copy_mainly.h"
#include "game/ui/message_box.h"
#include "support/geometry_check.h"
#include "support/world_box.h"

namespace {

// The tests put the dungeon screen on a touch group in the running scene and drive it by taps.
// EnterDungeon stops at the part map and OpenPart goes on to a part's chapter view. Progress is a
// single number, the newest stage's id: 1, part, chapter and two digits of section, so 13205 is
// part 3, chapter 2, section 5. Page and stage numbers passed to the view start at 1, while the
// page view's own indices start at 0.
class CopyScreensTest : public framework_test::FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        // The tables must be loaded before a screen is built or a helper looks up a stage.
        gConfigReader->Init();
        // Drops the selected part, chapter and stage that an earlier test may have left in the
        // registry.
        ModuleRegistry::Release<CopyMainData>();
        layer_ = engine::MakeRef<engine::TouchGroup>();
        engine::Director::Get().GetRunningScene()->AddChild(layer_, 100);
    }
    void TearDown() override {
        // Looks the module up first, so that teardown does not build a screen only to destroy it.
        // It is destroyed while the layer that holds its root still exists.
        if (ModuleRegistry::Find<CopyCommonUI>() != nullptr) gCopyCommonUI().Destroy();
        layer_.Reset();
        FrameworkTest::TearDown();
    }
    // Enters the module as the main scene does: build, add to its container, WillOpen.
    void EnterDungeon(std::int64_t newest) {
        // Set before the screen is built and opened, because the open parts, pages and stages
        // follow from it.
        gDataMgr->GetUserinfo().lastFubenId = newest;
        engine::Node* root = gCopyCommonUI().GetRoot();
        ASSERT_NE(root, nullptr);
        layer_->AddWidget(engine::RefPtr<engine::Widget>(dynamic_cast<engine::Widget*>(root)));
        gCopyCommonUI().WillOpen();
        // One frame for the work that opening puts off.
        Step();
    }
    // The part map, then the part's chapter view once its first refresh and scroll are done.
    void OpenPart(std::int64_t newest, int part) {
        EnterDungeon(newest);
        driver_.Tap("MainPanel/PartPanel" + std::to_string(part));
        // The tap only selects the part, and the chapter view comes up on this next frame. The 0.4
        // seconds after it let the pages scroll to their place.
        Step();
        Step(0.4f);
        ASSERT_TRUE(gCopyChapterUI().IsIn());
    }
    static int Lines(int page) {
        int n = 0;
        // Adds each comparison as 0 or 1. Lines are found by the start of their names, so the
        // map's other children do not count.
        for (const auto& child : gCopyChapterUI().PageMap(page)->GetChildren()) n += child->GetName().starts_with("line");
        return n;
    }
    static int ShownNodes(int page) {
        int n = 0;
        // A page has nodes for all ten stages of its chapter; those beyond the progress are
        // hidden, not absent.
        for (int s = 1; s <= 10; ++s) n += gCopyChapterUI().PageStageNode(page, s)->IsVisible();
        return n;
    }
    static engine::Vec2 Location(std::int64_t stage) {
        // The stage must be in the table, as the lookup's result is used unchecked. The entry is a
        // pair, x then y.
        const engine::Value& loc = gCopyMainly->Get(engine::Value(stage))->at("imageLocation");
        return {loc[0].get<float>(), loc[1].get<float>()};
    }
    void TapNode(int page, int section) {
        // Taps the widget itself, so the page is chosen by number and not by a path.
        driver_.Tap(*gCopyChapterUI().PageStageNode(page, section));
    }
    static std::string PartTitle(std::int64_t part) {
        // The title is read from the part's first stage, such as 13101 for part 3.
        return engine::GetString(*gCopyMainly->Get(engine::Value(copy_const::StageId(part, 1, 1))), "pieceTitle", "");
    }

    engine::RefPtr<engine::TouchGroup> layer_;
};

TEST_F(CopyScreensTest, PartRegionsFollowTheNewestStage) {
    struct Case {
        std::int64_t newest;
        int open;
    };
    // 16101 lies in part 6, but the map has five regions, so all five are open and none is locked.
    for (const Case c : {Case{11101, 1}, Case{13205, 3}, Case{16101, 5}}) {
        SCOPED_TRACE(c.newest);
        EnterDungeon(c.newest);
        EXPECT_EQ(gCopyCommonUI().PageType(), CopyCommonUI::T_COPY_MAINLY);
        EXPECT_EQ(gCopyCommonUI().State(), CopyCommonUI::MAINLY);
        for (int p = 1; p <= 5; ++p) {
            SCOPED_TRACE(p);
            // Visibility, touch and the lock mark change together: an open region shows, takes
            // taps and has no lock, and a closed one is the reverse in all three.
            EXPECT_EQ(gCopyMainlyUI().PartRegion(p)->IsVisible(), p <= c.open);
            EXPECT_EQ(gCopyMainlyUI().PartRegion(p)->IsTouchEnabled(), p <= c.open);
            EXPECT_EQ(gCopyMainlyUI().LockMark(p)->IsVisible(), p > c.open);
        }
        // 13205 / 1000 is 13, and 13 % 10 leaves part 3. The title names this part even when it is
        // 6 and has no region of its own.
        const std::int64_t part = c.newest / 1000 % 10;
        EXPECT_EQ(gCopyMainlyUI().Title()->GetText(), "第" + std::to_string(part) + "篇  " + PartTitle(part));
        EXPECT_EQ(driver_.ImageOf("MainPanel/BgImage"), gCopysPath + "/dark.pvr.ccz");
        // In region order, part 1 first, hence the p - 1 below.
        const char* const pictures[] = {"america.png", "europe.png", "asia.png", "afrika.png", "australia.png"};
        for (int p = 1; p <= 5; ++p) {
            EXPECT_EQ(driver_.ImageOf("MainPanel/PartPanel" + std::to_string(p) + "/BgImage"),
                      gCopysPath + "/" + pictures[p - 1]);
        }
        EXPECT_FLOAT_EQ(driver_.Find("ButtonPanel/BgImage2")->GetScaleX(), gScale) << "the tab bar backdrop";
        EXPECT_EQ(gSoundMgr->GetCurrentBgMusicId(), SoundMgr::MUSIC_COPY_BG);
        // Leaves the module at the end of each case, so that the next one enters it anew.
        gCopyCommonUI().DidHide();
        EXPECT_EQ(gSoundMgr->GetCurrentBgMusicId(), SoundMgr::MUSIC_MAIN_BG) << "leaving plays the main music";
    }
}

TEST_F(CopyScreensTest, ATapOnAPartOpensItsChapterViewOneFrameLater) {
    EnterDungeon(13205);
    driver_.Tap("MainPanel/PartPanel2");
    // The selection changes at once, in the tap itself; only the change of view waits for the next
    // frame.
    EXPECT_EQ(gCopyMainData().GetCurCopyInfo().partIndex, 2);
    EXPECT_FALSE(gCopyChapterUI().IsIn()) << "not in the tap's frame";
    Step();
    EXPECT_TRUE(gCopyChapterUI().IsIn());
    EXPECT_EQ(gCopyCommonUI().State(), CopyCommonUI::MAINLY_CHAPTER);
    EXPECT_EQ(gCopyMainlyUI().GetRoot() != nullptr, true);  // rebuilt on demand, not shown
}

TEST_F(CopyScreensTest, StageNodesAndTheCostWindow) {
    EnterDungeon(11103);
    driver_.Tap("MainPanel/PartPanel1");
    Step();
    ASSERT_TRUE(gCopyChapterUI().IsIn());
    // 11103 opens sections 1 to 3 of the chapter and leaves the other seven nodes hidden.
    for (int s = 1; s <= 10; ++s) EXPECT_EQ(gCopyChapterUI().StageNode(s)->IsVisible(), s <= 3) << s;
    driver_.Tap("PageView/Panel/BgImage/Panel3");
    ASSERT_TRUE(gCopyChapterUI().CostPanel()->IsVisible());
    // "Panel3" on the page of part 1, chapter 1 selects 11103: the section is taken from the
    // node's name.
    EXPECT_EQ(gCopyMainData().GetCurCopyInfo().fubenId, 11103);
    const auto* ap = driver_.Get<engine::Label>("CostPanel/BlackImage/Image3/ApLabel");
    ASSERT_NE(ap, nullptr);
    // The newest stage shows the cost from energyConsume1, while a cleared one takes
    // energyConsume2. The -1 stands in for an absent value.
    EXPECT_EQ(ap->GetText(), std::to_string(engine::GetInt(*gCopyMainly->Get(engine::Value(11103)), "energyConsume1", -1)));
    // Only a cleared stage can be swept, and the newest is not cleared yet.
    EXPECT_FALSE(driver_.Find("CostPanel/BlackImage/SaoDangButton")->IsTouchEnabled()) << "the newest stage";
    // This exit belongs to the cost window and closes that alone. The one in the main panel,
    // tapped next, leaves the chapter view for the part map.
    driver_.Tap("CostPanel/BlackImage/ExitButton");
    EXPECT_FALSE(gCopyChapterUI().CostPanel()->IsVisible());

    driver_.Tap("MainPanel/ExitButton");
    EXPECT_FALSE(gCopyChapterUI().IsIn());
    EXPECT_EQ(gCopyCommonUI().State(), CopyCommonUI::MAINLY);
    EXPECT_TRUE(gCopyMainlyUI().PartRegion(1)->IsVisible()) << "back on the part map";
}

TEST_F(CopyScreensTest, ChapterPagesNodesLinesAndArrowFollowTheProgress) {
    struct Case {
        std::int64_t newest;
        int part;
        std::vector<int> lines;  // per page
        int shownOnLast;
        bool arrows;
    };
    // A full chapter has ten stages and nine lines between them. 11305 seen in part 1 gives two
    // full pages and a third with five stages and four lines. 13205 seen in part 1 is a part
    // already passed: five full pages and no arrow. Seen in part 3, it gives chapter 1 in full and
    // five stages of chapter 2.
    const Case cases[] = {
        {11101, 1, {0}, 1, true},
        {11305, 1, {9, 9, 4}, 5, true},
        {13205, 1, {9, 9, 9, 9, 9}, 10, false},
        {13205, 3, {9, 4}, 5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.newest) + " part " + std::to_string(c.part));
        OpenPart(c.newest, c.part);
        CopyChapterUI& view = gCopyChapterUI();
        const int pages = static_cast<int>(c.lines.size());
        ASSERT_EQ(view.PageCount(), pages);
        // The page view counts from 0, so the last of three pages has index 2.
        EXPECT_EQ(view.Pages()->GetCurPageIndex(), pages - 1) << "opens on the last open chapter";
        for (int p = 1; p <= pages; ++p) {
            SCOPED_TRACE(p);
            EXPECT_EQ(Lines(p), c.lines[p - 1]);
            EXPECT_EQ(ShownNodes(p), p < pages ? 10 : c.shownOnLast);
            // In the part that holds the newest stage each page has an arrow, though it shows on
            // the last one alone. In a passed part there are none.
            EXPECT_EQ(view.Arrow(p) != nullptr, c.arrows);
            if (view.Arrow(p) != nullptr) {
                EXPECT_EQ(view.Arrow(p)->IsVisible(), p == pages) << "only over the newest stage";
            }
        }
        if (c.arrows) {
            const engine::Vec2 at = Location(c.newest);
            // The arrow stands 17 to the right of the stage's table location and 80 above it.
            EXPECT_FLOAT_EQ(view.Arrow(pages)->GetPosition().x, at.x + 17);
            EXPECT_FLOAT_EQ(view.Arrow(pages)->GetPosition().y, at.y + 80);
        }
        const bool single = pages == 1;
        // A single chapter has nowhere to turn, so both buttons are hidden; with more pages at
        // least one of them shows.
        EXPECT_EQ(driver_.Find("MainPanel/BackwardButton")->IsVisible() || driver_.Find("MainPanel/ForwardButton")->IsVisible(),
                  !single);
        gCopyCommonUI().DidHide();
        EXPECT_FALSE(view.IsIn()) << "leaving the module in the chapter view hides it";
    }
}

TEST_F(CopyScreensTest, TheArrowHidesForTheNewerFlag) {
    gDataMgr->GetUserinfo().isNewerFlag = true;
    OpenPart(11101, 1);
    ASSERT_NE(gCopyChapterUI().Arrow(1), nullptr);
    // The arrow is built as usual and only hidden, hence the check that it exists.
    EXPECT_FALSE(gCopyChapterUI().Arrow(1)->IsVisible());
    // The flag belongs to the data manager's user record and not to the fixture, so it is put back
    // by hand.
    gDataMgr->GetUserinfo().isNewerFlag = false;
}

TEST_F(CopyScreensTest, PathLineGeometry) {
    struct Case {
        engine::Vec2 to;
        float rotation;
    };
    // from (100, 100); |dx| 30, |dy| 40, length 50
    const Case cases[] = {
        {{130, 140}, 36.8699f},   // right and up
        {{70, 140}, 323.1301f},   // left and up
        {{70, 60}, 216.8699f},    // left and down
        {{130, 60}, 143.1301f},   // right and down
        {{100, 150}, 0.0f},       // straight up
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rotation);
        const auto g = MakePathLineGeometry({100, 100}, c.to);
        ASSERT_TRUE(g.has_value());
        EXPECT_NEAR(g->rotation, c.rotation, 1e-3);
        // The line is placed by its middle: from x 100 to x 130 that is 115.
        EXPECT_FLOAT_EQ(g->position.x, (100 + c.to.x) / 2);
        EXPECT_FLOAT_EQ(g->position.y, (100 + c.to.y) / 2);
        // The scale is the distance divided by 36, so a length of 50 gives about 1.39. All five
        // cases have this length, the straight one included.
        EXPECT_FLOAT_EQ(g->scaleY, 50.0f / 36.0f);
    }
    // Two equal points have no direction and no length, so there is no geometry to return.
    EXPECT_FALSE(MakePathLineGeometry({5, 5}, {5, 5}).has_value()) << "coincident stages get no line";
    // The centre lies 45 to the right of a stage's table location and 52 above it.
    EXPECT_EQ(StageCentre({10, 20}), (engine::Vec2{55, 72}));
}

TEST_F(CopyScreensTest, ADrawnLineJoinsTheTwoStageCentres) {
    OpenPart(11103, 1);
    // A line carries the section number of the stage it starts from: "line2" runs from 11102 to
    // 11103.
    engine::Node* line = gCopyChapterUI().PageMap(1)->GetChildByName("line2");
    ASSERT_NE(line, nullptr);
    const auto g = MakePathLineGeometry(StageCentre(Location(11102)), StageCentre(Location(11103)));
    ASSERT_TRUE(g.has_value());
    // Exact equality holds because the expected values come from the same function with the same
    // points. The order of the points matters, since swapping them would turn the rotation by 180
    // degrees.
    EXPECT_EQ(line->GetPosition(), g->position);
    EXPECT_FLOAT_EQ(line->GetRotation(), g->rotation);
    EXPECT_FLOAT_EQ(line->GetScaleY(), g->scaleY);
    EXPECT_TRUE(dynamic_cast<engine::ImageView*>(line)->IsScale9Enabled());
}

TEST_F(CopyScreensTest, LevelBar) {
    struct Case {
        std::int64_t level;
        std::int64_t exp;
    };
    // 60 is the highest level, and 61 checks that a level beyond it is treated the same. An exp of
    // 0 asks for a value worked out below.
    for (const Case c : {Case{60, 0}, Case{61, 5}, Case{59, 0}, Case{10, 0}}) {
        SCOPED_TRACE(c.level);
        UserInfo& u = gDataMgr->GetUserinfo();
        u.level = c.level;
        const engine::Value* here = PlayerInfoReader::Get(engine::Value(c.level));
        const engine::Value* next = PlayerInfoReader::Get(engine::Value(c.level + 1));
        // radeExperience2 is the total needed to reach a level. A level without a row counts as 0.
        const std::int64_t base = here != nullptr ? engine::GetInt(*here, "radeExperience2", 0) : 0;
        // Seven points into the current level, unless the case brings its own number.
        u.levelExp = c.exp != 0 ? c.exp : base + 7;
        OpenPart(11101, 1);
        const auto* bar = driver_.Get<engine::LoadingBar>("LvImage/ProgressBar");
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(driver_.TextOf("LvImage/Label"), std::to_string(c.level));
        // From level 60 on, the bar is full and nothing is left to gain, whatever experience the
        // player holds.
        if (c.level >= 60) {
            EXPECT_FLOAT_EQ(bar->GetPercent(), 100);
            EXPECT_EQ(driver_.TextOf("LvImage/LabelNumber"), "0");
        } else {
            ASSERT_NE(next, nullptr);
            // What is missing is the next level's total less the player's own total.
            EXPECT_EQ(driver_.TextOf("LvImage/LabelNumber"),
                      std::to_string(engine::GetInt(*next, "radeExperience2", 0) - u.levelExp));
            // radeExperience1 of the next level is the length of this step alone, and 7 points of
            // it are done. A step of 70 would give 10 percent.
            EXPECT_NEAR(bar->GetPercent(), 100.0 * 7 / engine::GetInt(*next, "radeExperience1", 1), 1e-3);
        }
        gCopyCommonUI().DidHide();
    }
}

TEST_F(CopyScreensTest, PageTurnsAndTheTenthNode) {
    // With the newest stage in part 2, all five chapters of part 1 are complete.
    OpenPart(12101, 1);
    CopyChapterUI& view = gCopyChapterUI();
    ASSERT_EQ(view.PageCount(), 5);
    // The view opens on chapter 5, so the label shows the diamonds from the reward row of that
    // chapter's last stage, 11510: the second value of the first entry. The -1 keeps an unreadable
    // entry from matching by chance.
    EXPECT_EQ(driver_.TextOf("RewardBgImage/DiamondLabel"),
              std::to_string(engine::AsInt((*table::RewardEntries(gCopyRewardReader->Get(engine::Value(11510))->at("moneyReward2"))[0])[1]).value_or(-1)));
    // The page view counts from 0, so 1 is the second chapter. PageIndex and the selected chapter
    // count from 1 and both read 2 afterwards.
    view.Pages()->ScrollToPage(1);
    Step(0.4f);
    EXPECT_EQ(view.PageIndex(), 2);
    EXPECT_EQ(gCopyMainData().GetCurCopyInfo().chapterIndex, 2);
    // Both buttons show because page 2 has neighbours on either side.
    EXPECT_TRUE(driver_.Find("MainPanel/BackwardButton")->IsVisible());
    EXPECT_TRUE(driver_.Find("MainPanel/ForwardButton")->IsVisible());
    TapNode(2, 10);
    EXPECT_EQ(gCopyMainData().GetCurCopyInfo().fubenId, 11210) << "\"Panel10\" ends in 0 and selects stage 10";
    EXPECT_TRUE(gCopyChapterUI().CostPanel()->IsVisible());
    EXPECT_TRUE(driver_.Find("CostPanel/BlackImage/SaoDangButton")->IsTouchEnabled()) << "a cleared stage";
    EXPECT_EQ(driver_.TextOf("CostPanel/BlackImage/Image3/ApLabel"),
              std::to_string(engine::GetInt(*gCopyMainly->Get(engine::Value(11210)), "energyConsume2", -1)));
}

// Every stage of a full chapter, placed where its table row says, stays in the screen above the
// module bar (0 to 84) and clear of the view's level, energy and reward bar, its exit and its
// page buttons.
TEST_F(CopyScreensTest, AFullChaptersStagesStayInTheScreenClearOfItsBars) {
    using testing_support::BoxOf;
    OpenPart(12101, 1);
    CopyChapterUI& view = gCopyChapterUI();
    // The view opens on the last chapter, so this looks at the layout of chapter 5.
    const int page = view.PageIndex();
    const testing_support::WorldBox screen{0, 84, 960, 560};
    for (int s = 1; s <= 10; ++s) {
        SCOPED_TRACE(s);
        engine::Widget* node = view.PageStageNode(page, s);
        ASSERT_TRUE(node != nullptr && node->IsVisible());
        const auto box = BoxOf(*node);
        EXPECT_TRUE(box.Inside(screen)) << box;
        for (const char* other : {"MainPanel/LvImage", "MainPanel/ResourcePanel", "MainPanel/RewardBgImage", "MainPanel/ExitButton",
                                  "MainPanel/BackwardButton", "MainPanel/ForwardButton"}) {
            // The page buttons are checked whether or not they show on this page, as the same
            // places are used on pages where they do.
            EXPECT_FALSE(box.Overlaps(BoxOf(*driver_.Find(other)))) << box << " meets " << other << " " << BoxOf(*driver_.Find(other));
        }
    }
}

// Each chapter's map fills its own page of the view and no more: the next page's map is drawn
// after this one, so a map wider than its page would lie over the right edge of the page before.
TEST_F(CopyScreensTest, EachChaptersMapStaysOnItsOwnPage) {
    using testing_support::BoxOf;
    OpenPart(12101, 1);
    CopyChapterUI& view = gCopyChapterUI();
    ASSERT_EQ(view.PageCount(), 5);
    // The view's box gives the size of one page, and its lower and upper edges hold for all the
    // pages.
    const auto pageBox = BoxOf(*view.Pages());
    for (int page = 1; page <= 5; ++page) {
        SCOPED_TRACE(page);
        const auto map = BoxOf(*view.PageMap(page));
        // Each map is measured against its own page, since the pages lie at different places and
        // only one of them is in view. Indices start at 0 here.
        const float left = BoxOf(*view.Pages()->GetPage(page - 1)).x0;
        EXPECT_GE(map.x0, left - 1) << map;
        // With a page from -960 that is 960 wide, the map may reach to 1 at most. The width check
        // after it makes sure that the map is not too narrow either; the 1 allows for rounding.
        EXPECT_LE(map.x1, left + pageBox.Width() + 1) << map;
        EXPECT_GE(map.Width(), pageBox.Width() - 1) << map;
        EXPECT_LE(map.y0, pageBox.y0 + 1) << map;
        EXPECT_GE(map.y1, pageBox.y1 - 1) << map;
    }
}

// A stage's label reads as its name, chapter and section joined by a dash ("1-3"): the three
// texts stand in that order on one line, each close to the next.
TEST_F(CopyScreensTest, AStagesLabelReadsChapterDashSection) {
    OpenPart(12101, 1);
    CopyChapterUI& view = gCopyChapterUI();
    const int page = view.PageIndex();
    for (int s = 1; s <= 10; ++s) {
        SCOPED_TRACE(s);
        engine::Widget* node = view.PageStageNode(page, s);
        ASSERT_NE(node, nullptr);
        std::vector<engine::Rect> texts;
        std::string drawn;
        for (const char* part : {"ChapterAtlasLabel", "lblDash", "SentionAtlasLabel"}) {
            engine::Widget* label = node->FindDescendant(part);
            ASSERT_NE(label, nullptr) << part;
            // The box of the text as drawn, not of the widget, whose size could hide a gap or an
            // overlap.
            const auto box = testing_support::TextRect(*label);
            ASSERT_TRUE(box.has_value()) << part;
            texts.push_back(*box);
            drawn += testing_support::DrawnText(*label);
        }
        EXPECT_EQ(drawn, std::to_string(view.PageIndex()) + "-" + std::to_string(s));
        for (std::size_t i = 1; i < texts.size(); ++i) {
            // From the end of one text to the start of the next: if the first ends at 110, the
            // next may start between 109.5 and 115. A negative gap beyond the half unit means that
            // they overlap or stand in the wrong order.
            const float gap = texts[i].origin.x - (texts[i - 1].origin.x + texts[i - 1].size.width);
            EXPECT_GE(gap, -0.5f) << i;
            EXPECT_LE(gap, 5.0f) << i << " " << testing_support::FormatRect(texts[i - 1]) << " " << testing_support::FormatRect(texts[i]);
            // Intersects each text with a band across the screen at the height of the first; an
            // empty overlap means that it stands on another line.
            EXPECT_GT(testing_support::Intersection(texts[i], {{0, texts[0].origin.y}, {960, texts[0].size.height}}).size.height, 0) << i;
        }
    }
}

// A path line runs under the stage tiles: where a line meets a stage's label, the tile is drawn
// after the line and fills its face opaquely, so the label reads over no line.
TEST_F(CopyScreensTest, PathLinesPassUnderTheStageLabels) {
    OpenPart(12101, 1);
    CopyChapterUI& view = gCopyChapterUI();
    const int page = view.PageIndex();
    const auto order = engine::NodesInDrawOrder(view.PageMap(page), engine::HiddenNodes::Skip);
    const auto drawnAt = [&order](const engine::Node* n) {
        // The place in the draw order, where a higher number is drawn later. A node that is not in
        // the list would get the list's length and pass for the topmost, so the loops below skip
        // whatever is not shown.
        return std::find_if(order.begin(), order.end(), [n](const engine::RefPtr<engine::Node>& o) { return o.Get() == n; }) - order.begin();
    };
    // Counts the meetings found. Without it the test would pass on a map where no line comes near
    // a label.
    int met = 0;
    for (const auto& child : view.PageMap(page)->GetChildren()) {
        if (!child->GetName().starts_with("line") || !engine::ShownInTree(*child)) continue;
        const engine::Rect line = engine::WorldRect(*child);
        for (int s = 1; s <= 10; ++s) {
            engine::Widget* node = view.PageStageNode(page, s);
            if (node == nullptr || !engine::ShownInTree(*node)) continue;
            for (const char* label : {"ChapterAtlasLabel", "lblDash", "SentionAtlasLabel"}) {
                const auto text = testing_support::TextRect(*node->FindDescendant(label));
                // Only pairs whose boxes overlap are of interest; a line that stays clear of the
                // label may be drawn in any order.
                if (!text || testing_support::Intersection(line, *text).size.width <= 0) continue;
                ++met;
                EXPECT_GT(drawnAt(node), drawnAt(child.Get())) << child->GetName() << " over stage " << s;
                // Being drawn later is not enough: a tile without a fill, or with an alpha below
                // 255, would still let the line show through.
                const auto fill = dynamic_cast<engine::Panel*>(node)->GetBackGroundFill();
                ASSERT_TRUE(fill.has_value()) << s;
                EXPECT_EQ(fill->a, 255) << "stage " << s << " lets " << child->GetName() << " show through its label";
            }
        }
    }
    EXPECT_GT(met, 0) << "a line's box meets some stage label on a full chapter";
}

TEST_F(CopyScreensTest, AQuickGetLinkKeepsItsChapterThroughTheRefresh) {
    EnterDungeon(11405);
    // Part 1, chapter 2, section 3, which is stage 11203. The newest stage lies in chapter 4,
    // where the view would open by itself.
    gCopyCommonUI().SetOpenMainByIndex(1, 2, 3);
    EXPECT_TRUE(gCopyChapterUI().CostPanel()->IsVisible()) << "the cost window opens before the first refresh";
    EXPECT_EQ(driver_.TextOf("CostPanel/BlackImage/Image1/AtlasPart"), "2");
    Step();
    Step(0.4f);
    // All four open chapters get a page, but the refresh must not move the selection to the last
    // one: the page stays at index 1, chapter 2.
    EXPECT_EQ(gCopyChapterUI().PageCount(), 4);
    EXPECT_EQ(gCopyMainData().GetCurCopyInfo().chapterIndex, 2);
    EXPECT_EQ(gCopyMainData().GetCurCopyInfo().fubenId, 11203);
    EXPECT_EQ(gCopyChapterUI().Pages()->GetCurPageIndex(), 1);
}

TEST_F(CopyScreensTest, TheLockedTabsCarryTheirFeatureLocks) {
    // Too low for the activity feature, so its tab is locked.
    gDataMgr->GetUserinfo().level = 1;
    EnterDungeon(11101);
    driver_.Tap("ButtonPanel/CopyActivityButton");
    Step();
    EXPECT_EQ(gCopyCommonUI().PageType(), CopyCommonUI::T_COPY_MAINLY) << "a locked tab keeps the selection";
    EXPECT_TRUE(gCopyMainlyUI().PartRegion(1)->IsVisible());
    ASSERT_TRUE(gMessageBox != nullptr && gMessageBox->isShown) << "the feature's tips";
    // Closed by hand, so that the tips do not stay over the screen for the second half.
    gMessageBox->Close();
    gCopyCommonUI().DidHide();

    gDataMgr->GetUserinfo().level = 60;
    EnterDungeon(11101);
    driver_.Tap("ButtonPanel/CopyActivityButton");
    Step();
    EXPECT_EQ(gCopyCommonUI().PageType(), CopyCommonUI::T_COPY_ACTIVITY) << "an open feature's tab switches";
    gCopyCommonUI().SetFormMainUi(CopyCommonUI::FROM_MAINLY);
    driver_.Tap("ButtonPanel/CopyMainButton");
    EXPECT_EQ(gCopyCommonUI().PageType(), CopyCommonUI::T_COPY_MAINLY);
}

TEST_F(CopyScreensTest, TheSweepButtonOfAClearedStageAsksForLevel45OrVip4) {
    struct Case {
        std::int64_t level, vip;
        bool message;
    };
    // Either condition is enough: 45/0 passes by level alone and 1/4 by VIP alone, while 44/3
    // misses both by one.
    for (const Case c : {Case{45, 0, false}, Case{1, 4, false}, Case{44, 3, true}}) {
        SCOPED_TRACE(std::to_string(c.level) + "/" + std::to_string(c.vip));
        gDataMgr->GetUserinfo().level = c.level;
        gDataMgr->GetUserinfo().vip = c.vip;
        OpenPart(11103, 1);
        TapNode(1, 2);
        // The button takes taps for any cleared stage, even when level and VIP are too low; the
        // refusal is the message after the tap.
        ASSERT_TRUE(driver_.Find("CostPanel/BlackImage/SaoDangButton")->IsTouchEnabled());
        const auto* list = driver_.Get<engine::ListView>("CostPanel/BlackImage/ListView");
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->GetItemCount(), static_cast<int>(gCopyMainData().NowSentionRewards().size())) << "one item per drop";
        driver_.Tap("CostPanel/BlackImage/SaoDangButton");
        // The box may not have been created yet when no message has come up, hence the null check
        // first.
        const bool shown = gMessageBox != nullptr && gMessageBox->isShown;
        EXPECT_EQ(shown, c.message);
        if (shown) {
            EXPECT_EQ(gMessageBox->lblContent->GetText(), "VIP4或人物等级45以上即可进行扫荡");
            gMessageBox->Close();
        }
        gCopyCommonUI().DidHide();
    }
    // The user record outlives the loop's cases, so the VIP level of the last one is taken back.
    gDataMgr->GetUserinfo().vip = 0;
}

}  // namespace
