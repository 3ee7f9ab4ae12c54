// The data model's rules against the shipped design tables, through a fresh client.
#include <gtest/gtest.h>

#include "engine/placeholder_words.h"
#include "game/common/path_cfg.h"
#include "game/data/addition/addition_mgr.h"
#include "game/data/data_manager.h"
#include "game/data/msg_notice_data.h"
#include "game/data/open_system_cfg.h"
#include "game/ui/library/library_attainment_data.h"
#include "support/fresh_client.h"
#include "support/screen_driver.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/director.h"
#include "engine/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/touch_group.h"
#include "game/data/data_links.h"

namespace {

using test_support::FreshClient;

// All levels go through one VipPrivilege object in turn, so each call also has to replace what the
// level before it left there.
TEST(ShippedRules, VipRowsGrantTheirPrivileges) {
    FreshClient client;
    ASSERT_NE(gAdditionMgr, nullptr);
    GamePrivilege& vip = gAdditionMgr->VipPrivilege;
    vip.SetDataByVipLevel(1);
    EXPECT_EQ(vip.extraVipPlateCount, 1);
    EXPECT_TRUE(vip.isOpenFightAcc);
    vip.SetDataByVipLevel(2);
    EXPECT_EQ(vip.blackShopRefreshCount, 1);
    EXPECT_EQ(vip.extraPVPRefreshCount, 1);
    EXPECT_EQ(vip.extraLuckyPlateCount, 1);
    vip.SetDataByVipLevel(3);
    EXPECT_EQ(vip.extraVipPlateCount, 2);
    EXPECT_EQ(vip.extraFriendHelpCount, 1);
    EXPECT_EQ(vip.extraTowerRefreshCount, 2);
    vip.SetDataByVipLevel(4);
    EXPECT_TRUE(vip.isOpenFightSkip);
    EXPECT_TRUE(vip.isOpenAutoExplore);
    EXPECT_EQ(vip.addAPLimiteCount, 15);
    EXPECT_EQ(vip.addBPLimiteCount, 20);
    // Going back down from 4 shows that values are reset and not merged: the skip flag that was
    // true at level 4 is false again, and the tower count of 2 seen at level 3 falls to 1, which
    // is what a player without VIP has.
    vip.SetDataByVipLevel(0);
    EXPECT_EQ(vip.extraTowerRefreshCount, 1);
    EXPECT_FALSE(vip.isOpenFightSkip);
}

TEST(ShippedRules, FeatureLocksFollowTheOpenTable) {
    FreshClient client;
    UserInfo& user = gDataMgr->GetUserinfo();
    struct Case { int level, vip, feature; bool open; };
    // Level and VIP level are alternatives, and the rows sit on both sides of a threshold: feature
    // 3 is closed at 14/0 but opens at 14/1 or 15/0, and feature 5 is closed at 34/3 but opens at
    // 34/4 or 35/0. Id 999 reads as open even at level 1 without VIP.
    const Case cases[] = {
        {14, 0, 3, false}, {14, 1, 3, true}, {15, 0, 3, true}, {35, 0, 5, true}, {34, 4, 5, true},
        {34, 3, 5, false}, {9, 0, 1, false}, {10, 0, 1, true}, {39, 0, 27, false}, {1, 0, 999, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + "/" + std::to_string(c.vip) + " #" + std::to_string(c.feature));
        // The fields are written directly, without a parsed record, so the check has to read the
        // user as it stands at the moment of the call.
        user.level = c.level;
        user.vip = c.vip;
        EXPECT_EQ(open_system::GetSystemIsOpen(c.feature, false), c.open);
    }
    const engine::Value* row = open_system::GetConfigById(3);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ((*row)["tips"], "15级或VIP1开放加速X2");
}

}  // namespace

namespace {

// The key decides two things at once, the folder and the table field that names the file:
// smallImageId gives small_photo and the _s picture of the same card.
TEST(ShippedRules, CardArtPathsTakeTheFolderFromTheKey) {
    FreshClient client;
    EXPECT_EQ(DataManager::GetCardPath(10011, 1, "largeImageId"), gCardsPath + "/large_photo/arthur_1_l.png");
    EXPECT_EQ(DataManager::GetCardPath(10011, 1, "smallImageId"), gCardsPath + "/small_photo/arthur_1_s.png");
    EXPECT_EQ(DataManager::GetCardPath(10011, 1, "midImageId"), gCardsPath + "/mid_photo/arthur_1_m.png");
    // Any other key picks the large folder but still names the file by that key.
    EXPECT_EQ(DataManager::GetCardPath(10011, 1, "cardName"), gCardsPath + "/large_photo/亚瑟.png");
}

// The paths checked in the test above lead back to the card's name, whichever of the three sizes
// is asked for.
TEST(ShippedRules, ACardsAvatarAndPortraitsCarryItsNameWithoutArt) {
    FreshClient client;
    for (const char* key : {"smallImageId", "midImageId", "largeImageId"}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(engine::PictureWords(DataManager::GetCardPath(10011, 1, key)), "亚瑟");
    }
}

TEST(ShippedRules, WakeStarsRunRightToLeftOnTheBase) {
    FreshClient client;
    auto bare = DataManager::GetQualityAndWake(10011, 0);
    EXPECT_TRUE(bare->GetChildren().empty());
    // A null card still yields a node with its stars, so the number of stars depends on the second
    // argument alone.
    auto stars = DataManager::GetQualityAndWake(engine::Value(), 3);
    ASSERT_EQ(stars->GetChildren().size(), 3u);
    // Star places are fractions of the base's width, so the expectations hold whatever size the
    // base picture has.
    const float w = stars->GetContentSize().width;
    std::vector<float> xs;
    for (const auto& child : stars->GetChildren()) xs.push_back(child->GetPosition().x);
    // Sorting makes the check independent of the order in which the stars were added: with three
    // of them the rightmost stands at 0.85 of the width and the leftmost at 0.65.
    std::sort(xs.begin(), xs.end());
    EXPECT_FLOAT_EQ(xs.back(), 0.85f * w);
    EXPECT_FLOAT_EQ(xs.front(), 0.65f * w);
    // This takes the last child in the node's own order, not the last of the sorted places.
    auto* first = dynamic_cast<engine::Sprite*>(stars->GetChildren().back().Get());
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first->GetImageName().find("/cardlist/wake_first.png"), std::string::npos);
}

TEST(ShippedRules, RewardPicturesHaveACountStripOnlyWithACount) {
    FreshClient client;
    auto withCount = DataManager::GetPicWithCount(engine::Value::array({1, 2, 50}));
    auto without = DataManager::GetPicWithCount(engine::Value::array({7, 1}));
    ASSERT_TRUE(withCount);
    ASSERT_TRUE(without);
    // The comparison is relative, so the picture may gain or lose parts as long as the entry with
    // a count of 50 has more of them than the two-element entry.
    EXPECT_GT(withCount->children.size(), without->children.size());
    // An entry that gets no picture comes back as a null reference, so callers have to test the
    // result before using it.
    EXPECT_FALSE(DataManager::GetPicWithCount(engine::Value::array({6, 1, 1})));
}

}  // namespace

namespace {

TEST(ShippedRules, LockOverlayComesOnceAndGoesWhenTheFeatureOpens) {
    FreshClient client;
    auto scene = engine::MakeRef<engine::Scene>();
    engine::Director::Get().ReplaceScene(scene);
    client.Step(0);
    auto group = engine::MakeRef<engine::TouchGroup>(0);
    scene->AddChild(group);
    auto button = engine::MakeRef<engine::Button>();
    button->SetName("btnTower");
    button->SetContentSize({120, 60});
    button->SetPosition(300, 200);
    button->SetTouchEnabled(true);
    int buttonTaps = 0;
    button->AddTouchEventListener([&](engine::Widget*, engine::TouchEventType t) {
        // One tap sends several touch events; counting the end alone makes one tap add one.
        if (t == engine::TouchEventType::Ended) ++buttonTaps;
    });
    group->AddWidget(button);
    std::vector<std::string> boxes;
    // The hook is shared by the whole program and holds a reference to the local list of texts,
    // which is why the last line of the test puts the defaults back.
    data_links::GetNeighbours().showMessageBox = [&](const std::string& t) { boxes.push_back(t); };

    UserInfo& user = gDataMgr->GetUserinfo();
    user.level = 14;
    open_system::addOpenLockOnBtn(button.Get(), open_system::ID_DEF.TOWER);
    // The second call on a button that is already locked must find the existing overlay by its tag
    // and add no other.
    open_system::addOpenLockOnBtn(button.Get(), open_system::ID_DEF.TOWER);
    auto* overlay = button->GetChildByTag(open_system::kLockOverlayTag);
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->GetOpacity(), open_system::kLockOverlayOpacity);
    int overlays = 0;
    // The comparison adds 1 for each child with the overlay's tag and 0 for the others.
    for (const auto& child : button->GetChildren()) overlays += child->GetTag() == open_system::kLockOverlayTag;
    EXPECT_EQ(overlays, 1);

    testing_support::ScreenDriver driver(scene.Get());
    // While the lock is on, a tap on the button must end in the message that names level 15 and
    // must not reach the button's own listener.
    driver.Tap("btnTower");
    EXPECT_EQ(boxes, (std::vector<std::string>{"等级不足，试炼之塔15级开放！"}));
    EXPECT_EQ(buttonTaps, 0) << "the locked button itself hears nothing";

    user.level = 15;
    // The same call that adds the overlay takes it away once the level is enough. The test calls
    // it again after raising the level, and the next tap then reaches the button.
    open_system::addOpenLockOnBtn(button.Get(), open_system::ID_DEF.TOWER);
    EXPECT_EQ(button->GetChildByTag(open_system::kLockOverlayTag), nullptr);
    driver.Tap("btnTower");
    EXPECT_EQ(buttonTaps, 1);
    data_links::GetNeighbours() = data_links::Neighbours();
}

}  // namespace

namespace {

TEST(ShippedRules, AdviserIsALoopingModelOrOn1019AStillImage) {
    {
        // Each client lives in a block of its own, so the first is gone before the second starts
        // with another channelId.
        FreshClient client;
        auto node = DataManager::GetAdviserSkeletonNode(10641);
        auto* model = dynamic_cast<engine::SkeletonAnimation*>(node.Get());
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(DataManager::GetAdviserSkeletonNode(10021), nullptr) << "no model for this adviser";
    }
    {
        FreshClient client({.config = {{"channelId", 1019}}});
        auto node = DataManager::GetAdviserSkeletonNode(10011);
        auto* still = dynamic_cast<engine::Sprite*>(node.Get());
        ASSERT_NE(still, nullptr);
        // The anchor is the middle of the bottom edge, so the still image stands on the point
        // where it is placed.
        EXPECT_EQ(still->GetAnchorPoint(), (engine::Vec2{0.5f, 0}));
        EXPECT_NE(still->GetImageName().find("large_photo/arthur_1_l.png"), std::string::npos);
    }
}

}  // namespace

namespace {

TEST(ShippedRules, DailyActivenessNoticeReadsTheShippedRewardRows) {
    FreshClient client;
    UserInfo& user = gDataMgr->GetUserinfo();
    // the points, the progress of the twelve shipped tasks, then the five flags
    const auto list = [](std::vector<std::int64_t> flags) {
        // Index 0 holds the points, 1 to 12 the progress and 13 to 17 the flags, so the flag of
        // reward row 3 is at index 15. With 50 points, rows up to 45 are reached; once flag 3 is
        // set, the next row needs 65 and nothing is left to announce.
        std::vector<std::int64_t> out{50, 3, 0, 20, 1, 3, 1, 3, 2, 2000, 1, 1, 1};
        out.insert(out.end(), flags.begin(), flags.end());
        return out;
    };
    user.activeCount = list({1, 1, 0, 0, 0});
    EXPECT_TRUE(gDataMgr->GetNoticeDataById(ACTIVE_DATA_MSG)) << "row 3 (45 points) reached and untaken";
    user.activeCount = list({1, 1, 1, 0, 0});
    EXPECT_FALSE(gDataMgr->GetNoticeDataById(ACTIVE_DATA_MSG)) << "row 4 needs 65";
}

TEST(ShippedRules, AchievementEntriesFindTheirTableRows) {
    FreshClient client;
    UserInfo& user = gDataMgr->GetUserinfo();
    user.level = 25;
    // The level and the achieved value are set before Init, so the list is built with level 25
    // standing above the value of 20.
    user.achievement.levelAchieveValue = 20;
    auto& list = LibraryAttainmentData::Instance();
    list.Init();
    // Calling front() on an empty list is undefined, so the test has to stop here if Init built
    // nothing.
    ASSERT_FALSE(list.achievementList.empty());
    ASSERT_EQ(list.achievementList.front().kind, 1);
    engine::Value row = list.GetAchievementByIndex(1);
    ASSERT_TRUE(row.is_object());
    EXPECT_EQ(row["achievementType"], 1);
    EXPECT_TRUE(list.CheckIsAward(1));
    EXPECT_EQ(list.GetProgressValue(1), 100);
}

}  // namespace
