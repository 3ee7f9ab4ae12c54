// A new account walks modules 1 to 4 of the beginner guide on the screens built so far, tapping
// only where the overlay lets a touch through. Stories end when the test reads them to the end;
// screens of later subsystems are test screens from their test layouts.
#include <gtest/gtest.h>

#include "engine/director.h"
#include "game/ui/copy/copy_common_ui.h"
#include "game/ui/copy/copy_chapter_ui.h"
#include "game/ui/mainscene/main_modules.h"
#include "guide_fixture.h"

namespace guide_test {
namespace {

// The dungeon screen as the main scene's bar module: the frame reaches bar modules through the
// catalogue, where the dungeon is not registered as one yet.
class CopyModule : public CopyModulePort {
public:
    engine::Node* GetModuleRoot() override { return gCopyCommonUI().GetRoot(); }
    void WillOpen() override { gCopyCommonUI().WillOpen(); }
    void DidHide() override { gCopyCommonUI().DidHide(); }
    void ResetToOriginal() override { gCopyCommonUI().ResetToOriginal(); }
    void SafeRemoveRoot() override { gCopyCommonUI().GetRoot()->RemoveFromParent(false); }
    void Destroy() override { gCopyCommonUI().Destroy(); }
};

class GuideWalkTest : public GuideTest {
protected:
    // Frames of 1/60 s until `done` holds or `frames` have run.
    bool Until(const std::function<bool()>& done, int frames = 600) {
        for (int i = 0; i < frames && !done(); ++i) {
            testsupport::PumpFor(1);
            Step(1.0f / 60);
        }
        return done();
    }
    // Taps the middle of the highlighted area, after checking that the filter lets it through.
    void TapGuided() {
        ASSERT_TRUE(OverlayShown()) << "row " << guide->GetNowStep();
        const engine::Rect area = StencilRect();
        const engine::Vec2 centre{area.origin.x + area.size.width / 2, area.origin.y + area.size.height / 2};
        ASSERT_FALSE(guide->FilterTouch(centre)) << "row " << guide->GetNowStep();
        TapAt(centre);
    }
    // The last lines of the log, for a row that did not come.
    std::string Recent() const {
        std::string out;
        const auto& lines = log.Lines();
        for (std::size_t i = lines.size() > 12 ? lines.size() - 12 : 0; i < lines.size(); ++i) out += lines[i].text + "\n";
        return out;
    }
    void ReachRow(int row) {
        ASSERT_TRUE(Until([&] { return guide->GetNowStep() == row; })) << "stuck on row " << guide->GetNowStep();
    }
    void DrawnRow(int row) {
        ReachRow(row);
        ASSERT_TRUE(Until([&] { return OverlayShown() && !guide->isNextNotFinsh; })) << "row " << row << " not drawn\n" << Recent();
    }
    // The monster tutorial takes two taps anywhere; the battle then plays out and the result's
    // touch panel leaves it.
    void FightTutorialAndBattle() {
        engine::Layer* guideLayer = gUIMgr->GetUIController()->layerGuide.Get();
        ASSERT_TRUE(Until([&] { return guideLayer->GetChildrenCount() == 1; })) << Recent();
        Step(1.0f / 60);  // the first row shows a frame later
        TapAt({10, 10});
        Step(1.0f / 60);
        TapAt({10, 10});
        ASSERT_EQ(guideLayer->GetChildrenCount(), 0u);
        EXPECT_TRUE(gDataMgr->GetUserinfo().isGuidedPVE);
        engine::Widget* exit = nullptr;
        ASSERT_TRUE(Until([&] {
            exit = driver.Find("panelTouchExit");
            return exit != nullptr && exit->IsTouchEnabled();
        }, 60 * 300)) << Recent();
        // A corner of the touch panel, beside the reward list that covers its middle.
        const engine::Vec2 corner = exit->WorldAnchorPosition();
        const engine::Size size = exit->GetContentSize();
        const engine::Vec2 anchor = exit->GetAnchorPoint();
        TapAt({corner.x - size.width * anchor.x + 5, corner.y - size.height * anchor.y + 5});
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
    gUIMgr->Catalogue().Register<CopyModulePort>([] { return std::make_unique<CopyModule>(); });
    // What the login controller does when a new account's opening has ended.
    guide->SetupGuideCfg();
    gUIMgr->ShowNewUserGuide();
    gUIMgr->OpenMainScene(UIDef::UI_ID_MIAN_PAGE);

    ReadStory(1);
    DrawnRow(2);
    TapGuided();  // the dungeon button of the bar
    DrawnRow(3);
    TapGuided();  // the first part
    DrawnRow(4);
    TapGuided();  // stage 1-1
    DrawnRow(5);
    TapGuided();  // the fight button
    ReachRow(6);
    FightTutorialAndBattle();
    DrawnRow(6);
}

}  // namespace
}  // namespace guide_test
