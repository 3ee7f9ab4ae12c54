// The class reward popup as the screen manager shows it: titles by reward type, up to eight cells,
// emptied cells, the item tip, one close callback, and the held reward kept while one is open.
#include "game/ui/fight/fight_class_reward.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include "engine/log.h"
#include "game/ui/fight/fight_popup_entry.h"
#include "game/ui/ui_ctl.h"
#include "game/ui/ui_manager.h"
#include "game/ui/common/item_describe_tip.h"
#include "game/ui/screen_maker.h"
#include "../framework_fixture.h"
#include "support/net_client.h"
#include "support/screen_driver.h"

namespace framework_test {
namespace {

// Reward(3, 2) holds ids 20001 and 20002 with counts 10 and 20. A count of 0 leaves an empty
// array, not a missing one.
engine::Value Reward(int type, int count) {
    engine::Value data = engine::Value::array();
    for (int i = 1; i <= count; ++i) data.push_back({{"rewardId", 20000 + i}, {"rewardCount", 10 * i}});
    return {{"rewardType", type}, {"data", data}};
}

// Replaces the popup's registration with one that makes the same entry but remembers it, so that
// tests can read cells and labels directly.
class FightClassRewardTest : public FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        // The client's own popup entry, remembered so that the tests can read the popup back.
        RegisterNewScreen<FightClassRewardPort>(gUIMgr->Catalogue(), [this] {
            auto made = std::make_shared<FightClassRewardEntry>();
            last_ = made;
            return made;
        });
    }
    // Holds `reward` and shows it through the manager; the popup now open, or null.
    FightClassReward* Show(const engine::Value& reward, std::function<void()> callback = {}) {
        // The manager shows whatever reward is held, so it has to be set before ShowFightReward.
        gUICtl->SetFightRewardData(reward);
        if (!gUIMgr->ShowFightReward(std::move(callback))) return nullptr;
        return Open();
    }
    // The popup made last while it is still open.
    FightClassReward* Open() const {
        std::shared_ptr<FightClassRewardEntry> entry = last_.lock();
        // The entry may outlive its time on screen, so a layer without a parent counts as closed.
        // The pointer returned does not keep the entry alive and should not be used after the
        // popup closes.
        if (!entry || !entry->GetUILayer() || !entry->GetUILayer()->GetParent()) return nullptr;
        return &entry->GetReward();
    }
    static std::string Title(FightClassReward& popup) {
        return engine::FindWidget<engine::Label>(*popup.GetRootPanel(), "lblTitle", "test")->GetText();
    }
    static bool MaskShown(const FightClassReward::Cell& cell) {
        return cell.iconBg->FindChild("panelMask")->IsVisible();
    }
    engine::LogCapture log;

private:
    // Weak, so that the test does not prolong the life of a popup the client has let go.
    std::weak_ptr<FightClassRewardEntry> last_;
};

// The client's own registration, without the test's.
class FightClassRewardClientTest : public FrameworkTest {};

TEST_F(FightClassRewardClientTest, TheClientShowsThePopupOnTheTopLayer) {
    gUICtl->SetFightRewardData(Reward(3, 2));
    // The top layer may hold other children, so the test compares against this count and not
    // against zero.
    const std::size_t before = gUICtl->GetTopLayer()->GetChildren().size();
    ASSERT_TRUE(gUIMgr->ShowFightReward());
    ASSERT_EQ(gUICtl->GetTopLayer()->GetChildren().size(), before + 1);
    EXPECT_EQ(driver_.Find("root/panelBox/lblTitle")->IsVisible(), true);
    EXPECT_EQ(static_cast<engine::Label*>(driver_.Find("root/panelBox/lblTitle"))->GetText(), "当前贡献值奖励");
    driver_.Tap("root/panelBox/btnResultOk");
    EXPECT_EQ(gUICtl->GetTopLayer()->GetChildren().size(), before);
}

TEST_F(FightClassRewardTest, TheTitleNamesThePointsOfTheRewardType) {
    // Type 1 and the text "x" have no title of their own and fall back to that of type 2. The
    // types are engine values so that one of them can be text.
    const std::pair<engine::Value, const char*> cases[] = {
        {2, "当前积分奖励"}, {3, "当前贡献值奖励"}, {4, "当前胜利点数奖励"}, {1, "当前积分奖励"}, {"x", "当前积分奖励"},
    };
    for (const auto& [type, title] : cases) {
        SCOPED_TRACE(type.dump());
        engine::Value reward = Reward(0, 1);
        // Reward takes only an int, so the type is overwritten here.
        reward["rewardType"] = type;
        FightClassReward* popup = Show(reward);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(Title(*popup), title);
        // A second show is refused while a popup is open, so each case must close its own.
        gUIMgr->CloseFightReward();
    }
}

TEST_F(FightClassRewardTest, CellsShowTheRewardsInOrderAndEmptyOnesLoseFrameAndTouch) {
    // The counts lie around the limit of eight cells, with 0 for an empty reward. They rise
    // because one log capture serves the whole loop: the rounds that expect no message must come
    // before the first that logs it.
    for (int count : {0, 7, 8, 9}) {
        SCOPED_TRACE(count);
        FightClassReward* popup = Show(Reward(3, count));
        ASSERT_NE(popup, nullptr);
        const auto cells = popup->Cells();
        ASSERT_EQ(cells.size(), 8u);
        // The list has two items whatever the count, and unfilled cells are emptied, not removed.
        EXPECT_EQ(popup->listReward->GetItemCount(), 2);
        for (std::size_t i = 0; i < cells.size(); ++i) {
            // With 9 rewards the index still stops at 7, so all eight cells are filled and the
            // ninth reward appears nowhere.
            const bool filled = static_cast<int>(i) < count;
            EXPECT_EQ(MaskShown(cells[i]), filled) << i;
            EXPECT_EQ(cells[i].iconBg->IsTouchEnabled(), filled) << i;
            // The third cell, i = 2, reads "X30".
            EXPECT_EQ(cells[i].countLabel->GetText(), filled ? fmt::format("X{}", 10 * (i + 1)) : "") << i;
            if (filled) {
                // The tag carries the reward id: cell 0 has 20001 and cell 7 has 20008.
                EXPECT_EQ(cells[i].iconBg->GetTag(), 20001 + static_cast<int>(i));
                EXPECT_FALSE(cells[i].iconBg->GetNodes().empty()) << "the item's icon";
            }
        }
        // The message is expected from 8 rewards on, when the last cell has just been filled, and
        // not only from 9.
        EXPECT_EQ(log.Contains("奖励数量超过8 +++++"), count >= 8);
        gUIMgr->CloseFightReward();
    }
}

TEST_F(FightClassRewardTest, AMalformedRewardIsLeftOutAndTheRestShow) {
    engine::Value reward = Reward(2, 0);
    // The first entry is no object and the second lacks its rewardId. The third lands in cell 0,
    // so entries left out leave no gap.
    reward["data"] = engine::Value::array({"bad", {{"rewardCount", 3}}, {{"rewardId", 20005}, {"rewardCount", 4}}});
    FightClassReward* popup = Show(reward);
    ASSERT_NE(popup, nullptr);
    const auto cells = popup->Cells();
    EXPECT_EQ(cells[0].iconBg->GetTag(), 20005);
    EXPECT_EQ(cells[0].countLabel->GetText(), "X4");
    EXPECT_FALSE(MaskShown(cells[1]));
}

TEST_F(FightClassRewardTest, TappingAFilledCellShowsItsItemTipAndAnEmptiedOneNothing) {
    FightClassReward* popup = Show(Reward(4, 1));
    ASSERT_NE(popup, nullptr);
    const auto cells = popup->Cells();
    // The tip is a shared object whose layer may exist while off screen, hence the parent check.
    auto tipShown = [] { return gDescribeTipUI().GetUILayer() && gDescribeTipUI().GetUILayer()->GetParent(); };
    // The emptied cell is tapped first, because a tip already open from the filled one would hide
    // whether this tap did anything.
    driver_.TapAt(cells[1].iconBg->WorldAnchorPosition());
    EXPECT_FALSE(tipShown());
    driver_.TapAt(cells[0].iconBg->WorldAnchorPosition());
    EXPECT_TRUE(tipShown());
}

TEST_F(FightClassRewardTest, OkClosesThePopupAndRunsTheCallbackOnce) {
    int called = 0;
    FightClassReward* popup = Show(Reward(2, 2), [&] { ++called; });
    ASSERT_NE(popup, nullptr);
    // Taken while the popup is open. After the close it serves only as an address to compare with
    // the remaining children and is not dereferenced.
    engine::Node* layer = popup->GetUILayer();
    EXPECT_EQ(layer->GetParent(), gUICtl->GetTopLayer());
    EXPECT_EQ(popup->GetUILayer()->GetTouchPriority(), UIMgr::POP_WINDOW_TOUCH_PRIORITY);
    EXPECT_FALSE(gUIMgr->HaveFightReward()) << "taken when shown";
    driver_.Tap("root/panelBox/btnResultOk");
    EXPECT_EQ(called, 1);
    EXPECT_EQ(Open(), nullptr);
    for (const auto& n : gUICtl->GetTopLayer()->GetChildren()) EXPECT_NE(n.Get(), layer);
    gUIMgr->CloseFightReward();
    EXPECT_EQ(called, 1) << "a later close runs nothing";
}

TEST_F(FightClassRewardTest, WithoutAHeldRewardNothingShowsAndASecondShowKeepsTheReward) {
    int called = 0;
    // This callback and the one given to the refused second show must be dropped. The popup in
    // between has none of its own, so called staying 0 after OK proves that neither was kept for
    // it.
    EXPECT_FALSE(gUIMgr->ShowFightReward([&] { ++called; }));
    EXPECT_EQ(Open(), nullptr);
    ASSERT_NE(Show(Reward(2, 1)), nullptr);
    // Setting a reward while a popup is open changes only what is held. It appears once the first
    // popup has closed.
    gUICtl->SetFightRewardData(Reward(4, 3));
    EXPECT_FALSE(gUIMgr->ShowFightReward([&] { ++called; }));
    EXPECT_TRUE(gUIMgr->HaveFightReward()) << "kept for a later call";
    driver_.Tap("root/panelBox/btnResultOk");
    EXPECT_EQ(called, 0);
    ASSERT_TRUE(gUIMgr->ShowFightReward());
    FightClassReward* second = Open();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(Title(*second), "当前胜利点数奖励");
    // The third cell of the three-reward set, which the first popup with its single reward could
    // not have filled.
    EXPECT_EQ(second->Cells()[2].iconBg->GetTag(), 20003);
}

}  // namespace
}  // namespace framework_test

namespace {

// Built on the network fixture and not on FrameworkTest, so the popup comes from the client's own
// registration.
class FightClassRewardPushTest : public testsupport::NetClientTest {};

// The server's push, over a real connection, is held and then shown by the client's popup.
TEST_F(FightClassRewardPushTest, APushedRewardIsHeldUntilShownAndTheLastOneWins) {
    gUIMgr->OpenUIScene();
    ConnectGame();
    // The wire uses Reward_Type and its own item keys, while the held value is read by rewardType,
    // so the handler converts before holding.
    GameSession()->Send(1110, {{"Reward_Type", 2}, {"data", {{{"result_type", 1}, {"id", 1}, {"count", 5}}}}}, 1);
    GameSession()->Send(1110, {{"Reward_Type", 4}, {"data", {{{"result_type", 1}, {"id", 1}, {"count", 7}}}}}, 2);
    ASSERT_TRUE(StepUntil([] {
        const auto& held = gUICtl->GetFightRewardData();
        // Waiting for type 4, and not merely for some reward, keeps the test from going on after
        // the first push alone.
        return held && engine::GetInt(*held, "rewardType", 0) == 4;
    }));
    ASSERT_TRUE(gUIMgr->ShowFightReward());
    testing_support::ScreenDriver driver;
    auto* title = driver.Get<engine::Label>("root/panelBox/lblTitle");
    auto* count = driver.Get<engine::Label>("root/panelBox/listReward/panelReward/lblName1");
    ASSERT_TRUE(title && count);
    EXPECT_EQ(title->GetText(), "当前胜利点数奖励");
    // The 7 comes from the second push. The first, with 5, was replaced and not queued, which is
    // why nothing is left to show after OK.
    EXPECT_EQ(count->GetText(), "X7");
    EXPECT_FALSE(gUIMgr->HaveFightReward());
    driver.Tap("root/panelBox/btnResultOk");
    EXPECT_FALSE(gUIMgr->ShowFightReward()) << "nothing held any more";
}

}  // namespace
