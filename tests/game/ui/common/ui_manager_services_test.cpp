// The screen manager's entries to helpers of other subsystems: stories, help texts, locks.
#include <gtest/gtest.h>

#include "engine/placeholder_look.h"
#include "engine/ui/button.h"
#include "game/data/data_manager.h"
#include "game/data/open_system_cfg.h"
#include "support/geometry_check.h"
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

// Without art the lock is the theme's veil over the button: the open level written on it and the
// button's own title under it both read, as they do over the art's lock.
TEST_F(ServicesTest, ALockedButtonsOpenLevelAndTitleReadThroughTheLock) {
    auto button = engine::MakeRef<engine::Button>();
    button->LoadTextures("images/common/pub_btn_yellow.png", "images/common/pub_btn_yellow_01.png", "");
    button->SetContentSize({90, 80});
    button->SetTitleText("觉醒");
    button->SetTitleColor({24, 12, 10});
    button->SetPosition(480, 320);
    gUICtl->layerMain->AddChild(button);
    gDataMgr->GetUserinfo().level = 1;
    gUIMgr->AddOpenLockOnBtn(button.Get(), open_system::ID_DEF.CARD_WAKE);
    ASSERT_NE(button->GetChildByTag(open_system::kLockOverlayTag), nullptr);
    testing_support::GeometryCheck check("lock");
    check.Check("locked button");
    for (const auto& f : check.Findings()) EXPECT_NE(f.rule, 9) << f.Describe();

    // the title lies under the lock, which the window draws over it at the lock's opacity
    const std::string lock = std::string("images/") + open_system::kLockImage;
    const auto veil = engine::BodyOfArt(lock, engine::ClassifyArt(lock, engine::ArtHolder::ImageView), engine::ButtonLook::Normal,
                                        {255, 255, 255});
    ASSERT_TRUE(veil.has_value());
    const std::pair<const char*, engine::ButtonLook> looks[] = {{"images/common/pub_btn_yellow.png", engine::ButtonLook::Normal},
                                                                {"images/common/pub_btn_yellow_01.png", engine::ButtonLook::Pressed}};
    for (const auto& [picture, look] : looks) {
        const auto body = engine::BodyOfArt(picture, engine::ArtUse::Button, look, {255, 255, 255});
        ASSERT_TRUE(body.has_value());
        const engine::Color3 under = engine::MixedColor(body->At(0.5f), veil->At(0.5f), open_system::kLockOverlayOpacity / 255.0f);
        EXPECT_GE(engine::ContrastRatio(engine::ReadableTitleColor({24, 12, 10}, *body), under), engine::kReadableContrast)
            << picture;
    }
}

}  // namespace
}  // namespace dialog_test
