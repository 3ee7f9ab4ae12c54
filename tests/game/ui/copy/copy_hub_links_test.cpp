// The dungeon module inside the real main scene over loopback: its bar button, its reset, and
// the hyperlink entries of module 2 (the main story tab, the activity list behind its lock).
#include <gtest/gtest.h>

#include "../mainhub/mainhub_fixture.h"
#include "game/common/module_registry.h"
#include "game/data/reader/config_reader.h"
#include "engine/ui/scroll_view.h"
#include "game/ui/copy/copy_activity.h"
#include "game/ui/copy/copy_chapter_ui.h"
#include "game/ui/copy/copy_common_ui.h"
#include "game/ui/copy/copy_main_data.h"
#include "game/ui/copy/copy_mainly.h"
#include "game/ui/message_box.h"

namespace {

// Runs the dungeon module inside the main scene, entered by the bar button or by hyperlinks
// through gUIMgr. The newest stage is 11105, that is part 1, chapter 1, section 5, so only part 1
// has open stages.
class CopyHubLinksTest : public mainhub_test::MainHubTest {
protected:
    void SetUp() override {
        MainHubTest::SetUp();
        gConfigReader->Init();
        // Drops the selection an earlier test may have left; it has to happen before Open builds
        // the scene.
        ModuleRegistry::Release<CopyMainData>();
        gDataMgr->GetUserinfo().lastFubenId = 11105;
        Open();
    }
    // The activity list's rows, once the reply has built them.
    static int ActivityRows() {
        // Gives 0 while the page has no root, so it can be called before the reply has built
        // anything.
        engine::Node* root = gCopyActivityUI().Root();
        if (root == nullptr) return 0;
        return engine::FindWidget<engine::ListView>(*static_cast<engine::Widget*>(root), "ListView", "CopyActivity.json")->GetItemCount();
    }
    static bool BoxShown() { return gMessageBox != nullptr && gMessageBox->isShown; }
};

TEST_F(CopyHubLinksTest, TheBarButtonOpensThePartMapAndPressingItAgainKeepsThePage) {
    Tap(Frame("btnModule_2"));
    Step(0.1f);
    ASSERT_EQ(scene->CurrentModule(), UIDef::UI_ID_COPY_COMMON);
    EXPECT_EQ(gCopyCommonUI().PageType(), CopyCommonUI::T_COPY_MAINLY);
    EXPECT_EQ(gCopyCommonUI().State(), CopyCommonUI::MAINLY);
    Tap(*gCopyMainlyUI().PartRegion(1));
    Step(0.1f);
    Step(0.4f);
    ASSERT_TRUE(gCopyChapterUI().IsIn());
    Step(1.1f);
    Tap(Frame("btnModule_2"));
    Step(0.1f);
    EXPECT_TRUE(gCopyChapterUI().IsIn()) << "the reset keeps the chapter view";
    EXPECT_EQ(gCopyCommonUI().State(), CopyCommonUI::MAINLY_CHAPTER);

    scene->HyperlinkOpenSubUI(UIDef::UI_ID_MIAN_PAGE);
    Step(0.1f);
    EXPECT_FALSE(gCopyChapterUI().IsIn()) << "leaving the module hides the chapter view";
    EXPECT_EQ(gCopyCommonUI().GetRoot() != nullptr, true);  // built anew on demand
    // The check above has just built a new root, so it is removed again before the test ends.
    gCopyCommonUI().Destroy();
}

TEST_F(CopyHubLinksTest, TheExpeditionTabShowsTheMainScenesTitlePanel) {
    gDataMgr->GetUserinfo().level = 60;
    // Hidden on purpose first, so that finding the panel visible later proves the tab brought it
    // back.
    scene->SetTitleVisible(false);
    gUIMgr->GoCopySkyUI();
    Step(0.1f);
    ASSERT_EQ(scene->CurrentModule(), UIDef::UI_ID_COPY_COMMON);
    EXPECT_EQ(gCopyCommonUI().PageType(), CopyCommonUI::T_COPY_SKY);
    EXPECT_TRUE(Frame("panelTitle").IsVisible());
    gCopyCommonUI().Destroy();
}

TEST_F(CopyHubLinksTest, TheMainStoryLinkSwitchesAndWithAStageOpensItsCostWindow) {
    gUIMgr->HypeLinkToCopy(engine::Value(1), engine::Value());
    Step(0.1f);
    ASSERT_EQ(scene->CurrentModule(), UIDef::UI_ID_COPY_COMMON);
    EXPECT_FALSE(gCopyChapterUI().IsIn()) << "without a stage only the part map";
    EXPECT_TRUE(gCopyMainlyUI().PartRegion(1)->IsVisible());

    // The window must be up as soon as the call returns, before any step. Section 3 gives stage
    // 11103, which is open because it lies below the newest, 11105.
    gUIMgr->HypeLinkToCopy(engine::Value(1), engine::Value{{"partIndex", 1}, {"chapterIndex", 1}, {"sectionIndex", 3}});
    EXPECT_TRUE(gCopyChapterUI().CostPanel()->IsVisible());
    EXPECT_EQ(gCopyMainData().GetCurCopyInfo().fubenId, 11103);
    // Both steps let the first refresh run. Had it selected the newest stage, the id checked below
    // would be 11105.
    Step(0.1f);
    Step(0.4f);
    EXPECT_TRUE(gCopyChapterUI().IsIn());
    EXPECT_EQ(gCopyMainData().GetCurCopyInfo().fubenId, 11103) << "the link's stage survives the first refresh";
}

// Covers both sides of the lock by changing only the player's level: at 1 the link ends in a tip,
// at 60 it sends request 1601 and the page switches when the answer arrives.
TEST_F(CopyHubLinksTest, TheActivityLinkAsksFirstAndSwitchesOnTheReply) {
    // closed: the feature's tips, nothing sent
    gDataMgr->GetUserinfo().level = 1;
    gUIMgr->GoActivityFromMainUI(1);
    Step(0.1f);
    EXPECT_TRUE(BoxShown());
    EXPECT_TRUE(servers->game.ReceivedWith(1601).empty());
    EXPECT_EQ(scene->CurrentModule(), UIDef::UI_ID_MIAN_PAGE);
    // A box left open would still be there during the second half.
    if (BoxShown()) gMessageBox->Close();

    // open: the request first, the switch only when the reply comes
    gDataMgr->GetUserinfo().level = 60;
    // Replies must be held before the link is followed, or the answer could arrive before the
    // check that no switch has happened yet.
    servers->game.HoldReplies(true);
    gUIMgr->GoActivityFromMainUI(1);
    ASSERT_TRUE(StepUntil([this] { return servers->game.ReceivedWith(1601).size() == 1; }));
    Step(0.1f);
    EXPECT_EQ(scene->CurrentModule(), UIDef::UI_ID_MIAN_PAGE) << "no switch before the reply";
    servers->game.HoldReplies(false);
    // Delivers the answer kept back so far; only now may the module change.
    servers->game.ReleaseHeld();
    ASSERT_TRUE(StepUntil([this] { return scene->CurrentModule() == UIDef::UI_ID_COPY_COMMON; }));
    Step(0.1f);
    EXPECT_EQ(gCopyCommonUI().PageType(), CopyCommonUI::T_COPY_ACTIVITY);
    EXPECT_EQ(gCopyCommonUI().Origin(), CopyCommonUI::FROM_MAINLY) << "the build set the origin back";
    // The total covers the whole test: none from the locked attempt, one from the link, and none
    // from the tab being built.
    EXPECT_EQ(servers->game.ReceivedWith(1601).size(), 1u) << "no second request";
    EXPECT_EQ(ActivityRows(), 5) << "the reply built the list under the tab";
    EXPECT_EQ(gCopyActivityUI().ListViewIndex(), 1) << "the link's first row";
}

TEST_F(CopyHubLinksTest, AFailedActivityReplyAfterALinkLetsTheNextBuildAskAgain) {
    gDataMgr->GetUserinfo().level = 60;
    // Replaces the normal list with a refusal, registered before the link sends its request.
    servers->game.OnReply(1601, engine::Value{{"result", false}, {"code", 1002}});
    gUIMgr->GoActivityFromMainUI(1);
    ASSERT_TRUE(StepUntil([this] { return servers->game.ReceivedWith(1601).size() == 1; }));
    // Half a second gives a wrong switch time to show before the module is checked.
    Step(0.5f);
    EXPECT_EQ(scene->CurrentModule(), UIDef::UI_ID_MIAN_PAGE) << "no switch after a refusal";
    // The link's origin must be put back after a refusal as well as after a success; otherwise it
    // would still be set when the page is next built.
    EXPECT_EQ(gCopyCommonUI().Origin(), CopyCommonUI::FROM_MAINLY);
}

}  // namespace
