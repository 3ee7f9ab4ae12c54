// A new account walks modules 1 to 4 of the beginner guide on the real screens, tapping only
// where the overlay lets a touch through: the dungeon, three stages with their stories and
// battles, the team set and its card list, the defeat advice and the summon page's door. The guide's own
// dialogue rows end when the test reads them to the end.

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "engine/director.h"
#include "engine/sprite.h"
#include "engine/ui/table_view.h"
#include "game/data/card_list_data.h"
#include "game/data/reader/config_reader.h"
#include "game/ui/team/cardlist/cardlist_ui.h"
#include "game/ui/team/team_const_def.h"
#include "new_player_fixture.h"
#include "game/ui/team/team_ctl.h"
#include "support/world_box.h"
#include "testserver/lib/game_servers.h"
#include "guide_fixture.h"

namespace guide_test {
namespace {

class GuideWalkTest : public GuideTest {
protected:
    // Frames of 1/60 s until `done` holds or `frames` have run.
    bool Until(const std::function<bool()>& done, int frames = 600) {
        for (int i = 0; i < frames && !done(); ++i) {
            testsupport::PumpFor(1);
            Step(1.0f / 60);
            SkipStory();
        }
        return done();
    }
    // A stage's story plays over the walk; the player skips it once its curtain is up.
    void SkipStory() {
        if (engine::Widget* skip = new_player::StorySkip(driver)) driver.Tap(*skip);
    }
    // What a player without art follows: the ring framing the highlighted area, which is the
    // guided widget's box (drawn a little tighter, its middle kept, where a neighbour's label
    // stands at the area's edge), and the arrow's tip at the area's edge or 30 away from it,
    // pointing into it; both shown at full opacity on the overlay over the screens, the ring at
    // full size and the arrow at full size or, where nothing else holds it clear, shorter.
    void ExpectMarksOnTheArea() {
        const int rowId = guide->GetNowStep();
        SCOPED_TRACE("row " + std::to_string(rowId));
        const engine::Value& row = BeginnerGuideReader::Get(engine::Value(rowId));
        if (engine::GetInt(row, "arrowDirection", 0) == 5) return;  // the hand's rows
        // the area as the filter tests it: the stencil in world space, its scale included
        const testing_support::WorldBox area = testing_support::BoxOf(*guide->nodeClip->GetStencil());
        ASSERT_GT(area.Area(), 0);
        if (engine::GetInt(row, "guideType", 0) != 3 && guide->currentRootPanel) {
            engine::Widget* target = ResolveGuidePath(*guide->currentRootPanel, engine::GetString(row, "clickLimitCtlId", ""));
            ASSERT_NE(target, nullptr);
            // within two points: a stage's button pulses a little around its size
            const testing_support::WorldBox box = testing_support::BoxOf(*target);
            const float off = std::max({std::abs(box.x0 - area.x0), std::abs(box.y0 - area.y0), std::abs(box.x1 - area.x1),
                                        std::abs(box.y1 - area.y1)});
            EXPECT_LE(off, 2.0f) << "area " << area << ", target " << box;
        }
        for (engine::Node* mark : {static_cast<engine::Node*>(guide->sprArrow.Get()), static_cast<engine::Node*>(guide->rectAni.Get())}) {
            EXPECT_TRUE(mark->IsRunning()) << mark->GetName();
            for (engine::Node* n = mark; n != nullptr; n = n->GetParent()) {
                EXPECT_TRUE(n->IsVisible()) << n->GetName();
                EXPECT_EQ(n->GetOpacity(), 255) << n->GetName();
                if (n == guide->sprArrow.Get()) {
                    EXPECT_EQ(n->GetScaleX(), n->GetScaleY());
                    EXPECT_GE(n->GetScaleX(), BeginnerGuide::kArrowShortest);
                    EXPECT_LE(n->GetScaleX(), 1.0f);
                } else {
                    EXPECT_EQ(std::abs(n->GetScaleX() * n->GetScaleY()), 1.0f) << n->GetName();
                }
            }
        }
        const testing_support::WorldBox ring = testing_support::BoxOf(*guide->rectAni);
        // at most the set inset and a quarter of the area's side in, on each side
        const float mostX = std::min(BeginnerGuide::kRingMostInset, (area.x1 - area.x0) / 4) + 0.01f;
        const float mostY = std::min(BeginnerGuide::kRingMostInset, (area.y1 - area.y0) / 4) + 0.01f;
        const testing_support::WorldBox tightest{area.x0 + mostX, area.y0 + mostY, area.x1 - mostX, area.y1 - mostY};
        EXPECT_TRUE(ring.Inside(area) && tightest.Inside(ring)) << "ring " << ring << ", area " << area;
        EXPECT_NEAR(ring.x0 + ring.x1, area.x0 + area.x1, 0.02f) << "the ring's middle is the area's";
        EXPECT_NEAR(ring.y0 + ring.y1, area.y0 + area.y1, 0.02f) << "the ring's middle is the area's";
        // Unturned the arrow points down; its rotation turns it clockwise.
        const float turn = guide->sprArrow->GetRotation() * 3.14159265f / 180;
        const engine::Vec2 way{-std::sin(turn), -std::cos(turn)};
        const engine::Vec2 tip = guide->sprArrow->ConvertToWorldSpace({0, 0});
        // an image area keeps the gap on every side; a rectangle's arrow from the left or the
        // right keeps it, one from above or below stands on its edge
        const bool image = dynamic_cast<engine::Sprite*>(guide->nodeClip->GetStencil()) != nullptr;
        const bool sideways = std::abs(way.x) > 0.5f;
        const float gap = image || sideways ? BeginnerGuide::kArrowGap : 0;
        const testing_support::WorldBox inner{area.x0 + 1, area.y0 + 1, area.x1 - 1, area.y1 - 1};
        // the arrow lies on the screen; beside an area at the screen's edge it was moved back
        // onto it, and only then may its tip reach into the area
        const engine::Rect body = guide->ArrowWorldBox();
        const engine::Size screen = engine::Director::Get().LogicalSize();
        const float eps = 0.01f;
        EXPECT_TRUE(body.origin.x >= -eps && body.origin.y >= -eps && body.origin.x + body.size.width <= screen.width + eps &&
                    body.origin.y + body.size.height <= screen.height + eps)
            << "the arrow's body leaves the screen";
        const bool atEdge = body.origin.x <= eps || body.origin.y <= eps || body.origin.x + body.size.width >= screen.width - eps ||
                            body.origin.y + body.size.height >= screen.height - eps;
        EXPECT_TRUE(atEdge || !inner.Holds(tip)) << "the tip " << tip.x << "," << tip.y << " lies on " << area;
        // (kept off a text, the arrow may stand a little closer or farther)
        const float nearest = std::max(BeginnerGuide::kArrowMinGap, gap - BeginnerGuide::kArrowMaxCloser);
        const float farthest = gap + BeginnerGuide::kArrowMaxFarther;
        bool reaches = false;
        for (float d = gap > 0 ? nearest : 0; d <= farthest && !reaches; d += 1) {
            reaches = area.Holds({tip.x + way.x * (d + 2), tip.y + way.y * (d + 2)});
        }
        EXPECT_TRUE(reaches) << "the arrow at " << tip.x << "," << tip.y << " turned " << guide->sprArrow->GetRotation()
                             << " misses " << area;
    }
    // Taps the middle of the highlighted area, after checking that the filter lets it through.
    void TapGuided() {
        ASSERT_TRUE(OverlayShown()) << "row " << guide->GetNowStep();
        ExpectMarksOnTheArea();
        const engine::Rect area = StencilRect();
        const engine::Vec2 centre{area.origin.x + area.size.width / 2, area.origin.y + area.size.height / 2};
        ASSERT_FALSE(guide->FilterTouch(centre)) << "row " << guide->GetNowStep();
        TapAt(centre);
    }
    // The card list's area is a fixed place over its first card: taps where the two meet.
    void TapFirstCard() {
        ExpectMarksOnTheArea();
        CardListUI* list = FindCardListUI();
        ASSERT_NE(list, nullptr);
        engine::TableView* table = list->GetTable();
        ASSERT_NE(table, nullptr);
        engine::TableViewCell* cell = table->CellAtIndex(0);
        ASSERT_NE(cell, nullptr) << "no card in the list";
        auto* card = dynamic_cast<engine::Widget*>(cell->GetChildByTag(1000));
        ASSERT_NE(card, nullptr);
        const engine::Rect box = WorldBox(*card), area = StencilRect();
        const float left = std::max(box.origin.x, area.origin.x), right = std::min(box.origin.x + box.size.width, area.origin.x + area.size.width);
        const float bottom = std::max(box.origin.y, area.origin.y), top = std::min(box.origin.y + box.size.height, area.origin.y + area.size.height);
        ASSERT_TRUE(left < right && bottom < top) << "the area misses the first card";
        const engine::Vec2 p{(left + right) / 2, (bottom + top) / 2};
        ASSERT_FALSE(guide->FilterTouch(p));
        TapAt(p);
    }
    // The last lines of the log, for a row that did not come.
    std::string Recent() const {
        std::string out;
        const auto& lines = log.Lines();
        for (std::size_t i = lines.size() > 12 ? lines.size() - 12 : 0; i < lines.size(); ++i) out += lines[i].text + "\n";
        return out;
    }
    void ReachRow(int row) {
        ASSERT_TRUE(Until([&] { return guide->GetNowStep() == row; })) << "stuck on row " << guide->GetNowStep() << "\n" << Recent();
    }
    void DrawnRow(int row) {
        ReachRow(row);
        ASSERT_TRUE(Until([&] { return OverlayShown() && !guide->isNextNotFinsh; })) << "row " << row << " not drawn\n" << Recent();
    }
    // The monster tutorial takes two taps anywhere.
    void FightTutorialAndBattle() {
        engine::Layer* guideLayer = gUIMgr->GetUIController()->layerGuide.Get();
        ASSERT_TRUE(Until([&] { return guideLayer->GetChildrenCount() == 1; })) << Recent();
        Step(1.0f / 60);  // the first row shows a frame later
        TapAt({10, 10});
        Step(1.0f / 60);
        TapAt({10, 10});
        ASSERT_EQ(guideLayer->GetChildrenCount(), 0u);
        EXPECT_TRUE(gDataMgr->GetUserinfo().isGuidedPVE);
        Battle();
    }
    // The battle plays out; a tap on the result's touch panel leaves a won battle. A lost one
    // shows the defeat advice over its result by itself.
    void Battle(bool lost = false) {
        engine::Widget* exit = nullptr;
        ASSERT_TRUE(Until([&] {
            exit = driver.Find("panelTouchExit");
            return exit != nullptr && exit->IsTouchEnabled();
        }, 60 * 300)) << Recent();
        if (lost) {
            ASSERT_TRUE(Until([&] { return driver.Find("btnTip4") != nullptr; })) << "no defeat advice\n" << Recent();
            return;
        }
        // A corner of the touch panel, beside the reward list that covers its middle.
        const engine::Vec2 corner = exit->WorldAnchorPosition();
        const engine::Size size = exit->GetContentSize();
        const engine::Vec2 anchor = exit->GetAnchorPoint();
        TapAt({corner.x - size.width * anchor.x + 5, corner.y - size.height * anchor.y + 5});
    }
    // One pass through the main story's first part: bar, part, stage, fight button.
    void ToTheFight(int firstRow) {
        DrawnRow(firstRow);
        TapGuided();  // the dungeon button of the bar
        DrawnRow(firstRow + 1);
        TapGuided();  // the first part
        DrawnRow(firstRow + 2);
        TapGuided();  // the stage
        DrawnRow(firstRow + 3);
        TapGuided();  // the fight button
    }
    void ReadStory(int row) {
        ReachRow(row);
        ASSERT_TRUE(Until([&] { return !stories.empty() && stories.back() == row && storyEnd; })) << "story " << row;
        EndStory();
    }
};

TEST_F(GuideWalkTest, ANewAccountWalksModulesOneToFour) {
    UserInfo& u = gDataMgr->GetUserinfo();
    u.lastFubenId = 0;
    u.energyPoint = u.energyMaxPoint = 100;
    u.cardPackageSize = 100;
    u.isGuidedPVE = false;
    gConfigReader->Init();  // as the game's start does: the main story's stage index
    // A new account's cards: the general leads the explore team, the starter waits in the bag.
    for (int i = 1; i <= 3; ++i) {
        CardInfoListResp c;
        c.userCardId = gUIMgr->GetMainCardId(i);
        c.cardId = 10011 + 10 * i;
        c.quality = 2;
        c.level = 1;
        c.attack = 100;
        c.defence = 80;
        gDataMgr->GetCardListData().InsertCardData(c);
    }
    gDataMgr->GetTeamListData().SetUserCardId(team_const_def::EXPLORE_TEAM, 5, gUIMgr->GetMainCardId(1));
    testserver::BindSummonDraws(servers->game, testserver::SummonReply(testserver::DefaultFixtureDir(), "one"),
                                testserver::SummonReply(testserver::DefaultFixtureDir(), "ten_strong"));
    // Stage 1-3 is lost, the others won.
    const engine::Value base = testserver::LoadFixture(testserver::DefaultFixtureDir(), "dungeon/main_story");
    servers->game.On(1604, [this, base](testserver::Session& session, const testserver::Message& m) {
        engine::Value reply = base;
        if (engine::GetInt(m.json, "Fuben_Id", 0) == 11103) reply["data"]["data"]["winner"] = 2;
        servers->game.Reply(session, m, reply);
    });
    // What the login controller does when a new account's opening has ended.
    guide->SetupGuideCfg();
    gUIMgr->ShowNewUserGuide();
    gUIMgr->OpenMainScene(UIDef::UI_ID_MIAN_PAGE);

    ASSERT_NO_FATAL_FAILURE(ReadStory(1));
    ASSERT_NO_FATAL_FAILURE(ToTheFight(2));
    ASSERT_NO_FATAL_FAILURE(ReachRow(6));
    ASSERT_NO_FATAL_FAILURE(FightTutorialAndBattle());
    ASSERT_NO_FATAL_FAILURE(DrawnRow(6));
    ASSERT_NO_FATAL_FAILURE(TapGuided());  // home

    // Module 2: the team.
    ASSERT_NO_FATAL_FAILURE(ReadStory(7));
    ASSERT_NO_FATAL_FAILURE(DrawnRow(8));
    ASSERT_NO_FATAL_FAILURE(TapGuided());  // the team button of the home page
    ASSERT_NO_FATAL_FAILURE(DrawnRow(9));
    ASSERT_NO_FATAL_FAILURE(TapGuided());  // the vanguard position
    ASSERT_NO_FATAL_FAILURE(DrawnRow(10));
    ASSERT_NO_FATAL_FAILURE(TapFirstCard());  // the card list's first card, under the fixed card area
    const auto vanguard = gDataMgr->GetTeamListData().GetUserCardId(team_const_def::EXPLORE_TEAM, 1);
    ASSERT_TRUE(vanguard.has_value()) << "the chosen card stands in the vanguard";
    EXPECT_NE(*vanguard, gUIMgr->GetMainCardId(1));

    // Module 3: stage 1-2, won.
    ASSERT_NO_FATAL_FAILURE(ReadStory(11));
    gDataMgr->GetUserinfo().lastFubenId = 11102;
    ASSERT_NO_FATAL_FAILURE(ToTheFight(12));
    ASSERT_NO_FATAL_FAILURE(ReachRow(16));
    ASSERT_NO_FATAL_FAILURE(Battle());
    ASSERT_NO_FATAL_FAILURE(DrawnRow(16));
    ASSERT_NO_FATAL_FAILURE(TapGuided());  // home

    // Module 4: stage 1-3, lost; the fight button only hides the overlay.
    ASSERT_NO_FATAL_FAILURE(ReadStory(17));
    gDataMgr->GetUserinfo().lastFubenId = 11103;
    ASSERT_NO_FATAL_FAILURE(ToTheFight(18));
    EXPECT_EQ(guide->GetNowStep(), 21);
    EXPECT_FALSE(OverlayShown());
    ASSERT_NO_FATAL_FAILURE(Battle(true));
    ASSERT_NO_FATAL_FAILURE(ReadStory(22));  // the defeat advice advanced onto the story
    ASSERT_NO_FATAL_FAILURE(DrawnRow(23));
    EXPECT_EQ(guide->currentUid, UIDef::UI_ID_FAIL_FIGHT);
    ASSERT_NO_FATAL_FAILURE(TapGuided());  // the advice's summon choice
    ASSERT_NO_FATAL_FAILURE(ReachRow(24));
    // The battle leaves for the summon module, where the last row of module 4 marks the door
    // that a level-1 player can use.
    ASSERT_NO_FATAL_FAILURE(DrawnRow(24));
    EXPECT_EQ(guide->currentUid, UIDef::UI_ID_VALHALLA);
    ASSERT_NO_FATAL_FAILURE(TapGuided());  // the diamond door
    EXPECT_EQ(guide->GetNowModel(), 5);
    EXPECT_FALSE(guide->isRuning) << "module 5 waits for its start point";
    EXPECT_FALSE(gDataMgr->GetUserinfo().isNewerFlag);
}

}  // namespace
}  // namespace guide_test
