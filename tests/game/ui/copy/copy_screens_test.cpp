// The dungeon screen with its part map and chapter view, driven by taps through the real touch
// dispatcher on the test clock.
#include <gtest/gtest.h>

#include "../framework_fixture.h"
#include "engine/director.h"
#include "engine/scene.h"
#include "engine/ui/label_widgets.h"
#include "engine/ui/touch_group.h"
#include "game/common/module_registry.h"
#include "game/data/data_manager.h"
#include "game/data/reader/config_reader.h"
#include "game/data/reader/copy_mainly_reader.h"
#include "game/media/sound_manager.h"
#include "game/ui/copy/copy_chapter_ui.h"
#include "game/ui/copy/copy_common_ui.h"
#include "game/ui/copy/copy_main_data.h"
#include "game/ui/copy/copy_mainly.h"

namespace {

class CopyScreensTest : public framework_test::FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        gConfigReader->Init();
        ModuleRegistry::Release<CopyMainData>();
        layer_ = engine::MakeRef<engine::TouchGroup>();
        engine::Director::Get().GetRunningScene()->AddChild(layer_, 100);
    }
    void TearDown() override {
        if (ModuleRegistry::Find<CopyCommonUI>() != nullptr) gCopyCommonUI().Destroy();
        layer_.Reset();
        FrameworkTest::TearDown();
    }
    // Enters the module as the main scene does: build, add to its container, WillOpen.
    void EnterDungeon(std::int64_t newest) {
        gDataMgr->GetUserinfo().lastFubenId = newest;
        engine::Node* root = gCopyCommonUI().GetRoot();
        ASSERT_NE(root, nullptr);
        layer_->AddWidget(engine::RefPtr<engine::Widget>(dynamic_cast<engine::Widget*>(root)));
        gCopyCommonUI().WillOpen();
        Step();
    }
    static std::string PartTitle(std::int64_t part) {
        return engine::GetString(*gCopyMainly->Get(engine::Value(copy_const::StageId(part, 1, 1))), "pieceTitle", "");
    }

    engine::RefPtr<engine::TouchGroup> layer_;
};

TEST_F(CopyScreensTest, PartRegionsFollowTheNewestStage) {
    struct Case {
        std::int64_t newest;
        int open;
    };
    for (const Case c : {Case{11101, 1}, Case{13205, 3}, Case{16101, 5}}) {
        SCOPED_TRACE(c.newest);
        EnterDungeon(c.newest);
        EXPECT_EQ(gCopyCommonUI().PageType(), CopyCommonUI::T_COPY_MAINLY);
        EXPECT_EQ(gCopyCommonUI().State(), CopyCommonUI::MAINLY);
        for (int p = 1; p <= 5; ++p) {
            SCOPED_TRACE(p);
            EXPECT_EQ(gCopyMainlyUI().PartRegion(p)->IsVisible(), p <= c.open);
            EXPECT_EQ(gCopyMainlyUI().PartRegion(p)->IsTouchEnabled(), p <= c.open);
            EXPECT_EQ(gCopyMainlyUI().LockMark(p)->IsVisible(), p > c.open);
        }
        const std::int64_t part = c.newest / 1000 % 10;
        EXPECT_EQ(gCopyMainlyUI().Title()->GetText(), "第" + std::to_string(part) + "篇  " + PartTitle(part));
        EXPECT_EQ(gSoundMgr->GetCurrentBgMusicId(), SoundMgr::MUSIC_COPY_BG);
        gCopyCommonUI().DidHide();
        EXPECT_EQ(gSoundMgr->GetCurrentBgMusicId(), SoundMgr::MUSIC_MAIN_BG) << "leaving plays the main music";
    }
}

TEST_F(CopyScreensTest, ATapOnAPartOpensItsChapterViewOneFrameLater) {
    EnterDungeon(13205);
    driver_.Tap("MainPanel/PartPanel2");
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
    for (int s = 1; s <= 10; ++s) EXPECT_EQ(gCopyChapterUI().StageNode(s)->IsVisible(), s <= 3) << s;
    driver_.Tap("PageView/Panel/BgImage/Panel3");
    ASSERT_TRUE(gCopyChapterUI().CostPanel()->IsVisible());
    EXPECT_EQ(gCopyMainData().GetCurCopyInfo().fubenId, 11103);
    const auto* ap = driver_.Get<engine::Label>("CostPanel/BlackImage/Image3/ApLabel");
    ASSERT_NE(ap, nullptr);
    EXPECT_EQ(ap->GetText(), std::to_string(engine::GetInt(*gCopyMainly->Get(engine::Value(11103)), "energyConsume1", -1)));
    EXPECT_FALSE(driver_.Find("CostPanel/BlackImage/SaoDangButton")->IsTouchEnabled()) << "the newest stage";
    driver_.Tap("CostPanel/BlackImage/ExitButton");
    EXPECT_FALSE(gCopyChapterUI().CostPanel()->IsVisible());

    driver_.Tap("MainPanel/ExitButton");
    EXPECT_FALSE(gCopyChapterUI().IsIn());
    EXPECT_EQ(gCopyCommonUI().State(), CopyCommonUI::MAINLY);
    EXPECT_TRUE(gCopyMainlyUI().PartRegion(1)->IsVisible()) << "back on the part map";
}

}  // namespace
