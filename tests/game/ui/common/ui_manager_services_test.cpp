// The screen manager's entries to helpers of other subsystems: stories, help texts, locks.
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "game/data/data_manager.h"
#include "game/data/open_system_cfg.h"
#include "dialog_fixture.h"

namespace dialog_test {
namespace {

using ServicesTest = DialogUiTest;

TEST_F(ServicesTest, AStageWithoutAStoryGoesStraightToTheCallback) {
    int finished = 0;
    gUIMgr->ShowStory({2, nullptr, nullptr, nullptr, 11104, [&] { ++finished; }, true, nullptr});
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(log_.Contains("Copy 11104 have not Story--!")) << log_.Joined();
    EXPECT_TRUE(GroupsOn(gUICtl->GetTopLayer()).empty());
}

TEST_F(ServicesTest, AStoryRangeThatIsNotTwoEntriesGoesStraightToTheCallback) {
    int finished = 0;
    // 11401 has dialogue before its battle and none after
    gUIMgr->ShowStory({2, nullptr, nullptr, nullptr, 11401, [&] { ++finished; }, false, nullptr});
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(log_.Contains("剧情配置有误 1"));
    gUIMgr->ShowStory({2, nullptr, nullptr, nullptr, 11401, [&] { ++finished; }, true, nullptr});
    EXPECT_EQ(finished, 1);  // the story player takes it from here
    EXPECT_NE(GroupWith(gUICtl->GetTopLayer(), "panelStory"), nullptr) << "the story shows on the top layer";
}

TEST_F(ServicesTest, HelpTextIsTheTalkOfTheScreensRow) {
    EXPECT_EQ(gUIMgr->ShowHelpText(4).value_or("").find("队伍设置"), 2u);
    EXPECT_FALSE(gUIMgr->ShowHelpText(987654).has_value());
}

TEST_F(ServicesTest, OpenLockAnswersWithoutABoxWhenAskedNotToShowOne) {
    gDataMgr->GetUserinfo().level = 1;
    EXPECT_FALSE(gUIMgr->OpenLock(open_system::ID_DEF.RENKLIST, false));
    EXPECT_EQ(BoxText(), "");
    EXPECT_FALSE(gUIMgr->OpenLock(open_system::ID_DEF.RENKLIST));
    EXPECT_NE(BoxText(), "");
    EXPECT_TRUE(gUIMgr->OpenLock(987654, false));
}

TEST_F(ServicesTest, ALockedFeaturesButtonCarriesTheLockUntilItOpens) {
    auto button = engine::MakeRef<engine::Button>();
    button->SetContentSize({100, 50});
    gUICtl->layerMain->AddChild(button);
    gDataMgr->GetUserinfo().level = 1;
    gUIMgr->AddOpenLockOnBtn(button.Get(), open_system::ID_DEF.RENKLIST);
    engine::Node* overlay = button->GetChildByTag(open_system::kLockOverlayTag);
    ASSERT_NE(overlay, nullptr);
    // The level sits in the top-right corner, clear of the button's title in the middle.
    ASSERT_EQ(overlay->GetChildrenCount(), 1u);
    const engine::Node& level = *overlay->GetChildren()[0];
    ASSERT_EQ(level.GetAnchorPoint(), (engine::Vec2{1, 1}));
    const engine::Vec2 corner = level.WorldAnchorPosition();  // its top-right corner
    const engine::Vec2 centre = button->WorldAnchorPosition();
    EXPECT_NEAR(corner.x, centre.x + 50 - 4, 0.5f);
    EXPECT_NEAR(corner.y, centre.y + 25 - 2, 0.5f);
    gDataMgr->GetUserinfo().level = 99;
    gUIMgr->AddOpenLockOnBtn(button.Get(), open_system::ID_DEF.RENKLIST);
    EXPECT_EQ(button->GetChildByTag(open_system::kLockOverlayTag), nullptr);
}

}  // namespace
}  // namespace dialog_test
