// The level-up pop-up: the rows' values read at the rise, arrows and reveals only on grown rows,
// taps ignored until the burst ends, the three-second close and the tap that cancels it.
#include "game/ui/userinfo/fight_upgrade.h"

#include <gtest/gtest.h>

#include "engine/ui/label_widgets.h"
#include "engine/ui/touch_group.h"
#include "game/data/addition/addition_mgr.h"
#include "game/data/data_manager.h"
#include "game/data/reader/player_info_reader.h"
#include "game/system/event/event_id.h"
#include "game/system/event/event_system.h"
#include "game/ui/ui_ctl.h"
#include "game/ui/ui_manager.h"
#include "../framework_fixture.h"

namespace framework_test {
namespace {

using engine::Value;

// Drives the level-up pop-up through the UI manager: a rise is prepared first, then opened, and
// HaveNewLevel is expected to hold from the preparing until the closing. SetUp gives the player
// fixed figures, and the other expected numbers are read from the player table through Table. The
// lookups W and T search for the pop-up afresh on each call, so they work only while it is on the
// top layer. Time moves only when a test steps it, which lets the checks fall just before and just
// after each timed change.
class UpgradeUITest : public FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        RegisterUpgradeScreen(*gUIMgr);
        UserInfo& u = gDataMgr->GetUserinfo();
        u.userSex = 1;
        // The bought part is the size less the base of level 7, here 15. The row for level 6 is
        // therefore expected to show level 6's own base plus the same 15.
        u.cardPackageSize = Table(7, "cardSpace") + 15;  // bought beyond the level's base
        // Row 4 goes from 30 to 60 and counts as grown, while row 5 starts and ends at 20, which
        // is the case without an arrow or a reveal.
        u.lastChangeEnergyPoint = 30;
        u.energyMaxPoint = 60;
        u.lastChangephysicalPoint = 20;
        u.physicalMaxPoint = 20;
    }
    // Reads one number of a level's table entry, or -1 when the key gives no integer. The level
    // itself must exist, because the reader's result is dereferenced unchecked.
    static std::int64_t Table(std::int64_t level, const char* key) {
        return engine::GetInt(*PlayerInfoReader::Get(Value(level)), key).value_or(-1);
    }
    // The pop-up's root once it is on the top layer.
    static engine::Widget* Shown() {
        for (const auto& child : gUICtl->GetTopLayer()->GetChildren()) {
            // Other children of the top layer are passed over; the pop-up is recognised by a root
            // holding "panelUpgrade". A null result is how the tests see that it is closed.
            auto* group = dynamic_cast<engine::TouchGroup*>(child.Get());
            if (group == nullptr) continue;
            for (engine::Widget* root : group->GetRoots())
                if (root->GetChildByName("panelUpgrade") != nullptr) return root;
        }
        return nullptr;
    }
    // Shown() is dereferenced here, so a test asserts or otherwise knows that the pop-up is open
    // before it calls W, T or anything built on them.
    static engine::Widget& W(const std::string& path) { return *engine::FindWidget<engine::Widget>(*Shown(), path, "Upgrade.json"); }
    static std::string T(const std::string& path) { return dynamic_cast<engine::Label&>(W(path)).GetText(); }
    static std::string Row(int i, const char* name) { return "panelUpgrade/panel" + std::to_string(i) + "/" + name; }
    // Whole frames at sixty a second. The added half rounds to the nearest count, so 0.85 s gives
    // 51 frames even if the float product falls slightly below 51.
    void Seconds(float s) { Step(1.0f / 60, static_cast<int>(s * 60 + 0.5f)); }
    void TapPopup() { driver_.TapAt({100, 600}); }
};

TEST_F(UpgradeUITest, ARiseFromFiveToSevenShowsTheValuesOfSixAndSevenWithTheBoughtSpaceOnBothSides) {
    gDataMgr->GetUserinfo().level = 5;
    // The rows compare the new level with the one just below it, not with the player's starting
    // level: a rise from 5 to 7 shows 6 against 7.
    gUIMgr->PrepareUpgradeUI(7);
    gUIMgr->PrepareUpgradeUI(8);  // a second rise before the showing builds nothing
    ASSERT_TRUE(gUIMgr->HaveNewLevel());
    gUIMgr->OpenUpgradeUI();
    ASSERT_NE(Shown(), nullptr);
    EXPECT_EQ(T("lblTitleLevel"), "7");
    const std::int64_t vip = gAdditionMgr->VipPrivilege.addAPLimiteCount;
    EXPECT_EQ(T(Row(1, "lblPreLevel")), std::to_string(Table(6, "friendMax")));
    EXPECT_EQ(T(Row(1, "lblCurLevel")), std::to_string(Table(7, "friendMax")));
    EXPECT_EQ(T(Row(2, "lblPreLevel")), std::to_string(Table(6, "cardSpace") + 15));
    EXPECT_EQ(T(Row(2, "lblCurLevel")), std::to_string(Table(7, "cardSpace") + 15));
    EXPECT_EQ(T(Row(3, "lblPreLevel")), std::to_string(Table(6, "energyPointMax") + vip));
    EXPECT_EQ(T(Row(4, "lblPreLevel")), "30");
    EXPECT_EQ(T(Row(4, "lblCurLevel")), "60");
    EXPECT_EQ(T(Row(5, "lblCurLevel")), "20");
    EXPECT_TRUE(W(Row(4, "Image_19")).IsVisible());
    EXPECT_FALSE(W(Row(5, "Image_19")).IsVisible()) << "no arrow on a row that did not grow";
    // No frame has been stepped since the opening, so the burst has not ended and both the rows
    // and the portrait are still hidden, though already filled in.
    EXPECT_FALSE(W("panelUpgrade").IsVisible());
    EXPECT_FALSE(W("imgvPlayer").IsVisible());
    EXPECT_FALSE(W("imgvPlayer").GetChildren().empty()) << "the male portrait";
}

TEST_F(UpgradeUITest, RowsRevealAfterTheBurstTapsWaitForItAndItClosesThreeSecondsLater) {
    gUIMgr->PrepareUpgradeUI(7);
    gUIMgr->OpenUpgradeUI();
    EXPECT_EQ(CountAudio("playEffect res/sounds/level_up.mp3 once"), 1);
    TapPopup();
    Step();
    ASSERT_NE(Shown(), nullptr) << "a tap before the burst ends does nothing";
    Seconds(1.0f);  // the burst's sixty frames at sixty a second
    ASSERT_TRUE(W("panelUpgrade").IsVisible());
    EXPECT_TRUE(W("imgvPlayer").IsVisible());
    EXPECT_FALSE(W(Row(4, "panelHide")).IsVisible());
    Seconds(0.85f);
    EXPECT_TRUE(W(Row(4, "panelHide")).IsVisible());
    EXPECT_FALSE(W(Row(5, "panelHide")).IsVisible()) << "a row that did not grow stays hidden";
    // One sound is expected for each of rows 1 to 4; row 5 stays at 20 and adds none.
    EXPECT_EQ(CountAudio("playEffect res/sounds/skill_return.mp3 once"), 4);
    // This makes 0.85 + 2.0 = 2.85 s since the burst, just short of the three seconds. The next
    // 0.3 s brings it to 3.15 s, past the close.
    Seconds(2.0f);
    EXPECT_NE(Shown(), nullptr);
    Seconds(0.3f);
    EXPECT_EQ(Shown(), nullptr) << "closed three seconds after the burst";
    EXPECT_FALSE(gUIMgr->HaveNewLevel());
}

TEST_F(UpgradeUITest, ATapAfterTheBurstClosesAtOnceAndCancelsBothTimers) {
    gDataMgr->GetUserinfo().userSex = 0;
    gUIMgr->PrepareUpgradeUI(7);
    gUIMgr->OpenUpgradeUI();
    EXPECT_TRUE(W("imgvPlayer").GetChildren().empty()) << "no portrait for a sex other than 1 and 2";
    // 63 frames, three more than the burst's sixty, so the tap is accepted while the auto-close is
    // still almost three seconds away.
    Seconds(1.05f);
    TapPopup();
    Step();
    EXPECT_EQ(Shown(), nullptr);
    EXPECT_FALSE(gUIMgr->HaveNewLevel());
    // Capturing starts after the close and runs for 4 s, longer than the three-second timer, so a
    // timer left running would fire inside this window and its message would be caught.
    engine::LogCapture log;
    Seconds(4.0f);
    EXPECT_FALSE(log.Contains("oUpgradeUi already close !")) << "the auto-close went with the pop-up";
    gUIMgr->OpenUpgradeUI();  // nothing pending: nothing shows
    EXPECT_EQ(Shown(), nullptr);
}

TEST_F(UpgradeUITest, ARiseSeenByTheUIControllerAfterALoginIsShownAtTheNextOpening) {
    UserInfo& u = gDataMgr->GetUserinfo();
    // The starting level is written to the field before the login event, and the rise then goes
    // through SetLevel. The test makes no PrepareUpgradeUI call of its own, so the pending level
    // must come from the controller.
    u.level = 6;
    gEvent->Send(gEventId.E_LOGIN_SUCC);  // the UI controller watches the level from here on
    u.SetLevel(7);
    ASSERT_TRUE(gUIMgr->HaveNewLevel());
    EXPECT_EQ(Shown(), nullptr) << "prepared, not shown";
    gUIMgr->OpenUpgradeUI();
    ASSERT_NE(Shown(), nullptr);
    EXPECT_EQ(T("lblTitleLevel"), "7");
}

}  // namespace
}  // namespace framework_test
