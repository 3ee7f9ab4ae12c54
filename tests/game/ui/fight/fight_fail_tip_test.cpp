// The defeat advice popup: each link closes it and leaves the battle with its screen, OK only
// closes, one object serves later defeats with their own battle, and the guide moves on.
#include "game/ui/fight/fight_fail_tip.h"

#include "engine/log.h"
#include "game/media/sound_manager.h"
#include "game/scene/fight/fight_harness.h"
#include "game/scene/fight/pvp_fight_scene.h"
#include "game/system/event/event_id.h"
#include "game/system/event/event_system.h"
#include "game/ui/ui_def.h"
#include "game/ui/ui_manager.h"
#include "game/ui/ui_ports.h"
#include "support/screen_driver.h"

namespace fight_test {
namespace {

// A guide that is showing or not, as the test says.
struct TestGuide : BeginnerGuidePort {
    // Keeps the address of the test's flag, not its value, so a test can flip the flag between
    // battles and a guide that already exists sees the change. The flag has to outlive the guide.
    explicit TestGuide(bool* showing) : showing_(showing) {}
    void DidOpenUI(int, engine::Widget*) override {}
    void Init() override {}
    void ShowModuleGuide(int) override {}
    bool IsShowGuideNow() override { return *showing_; }
    int GetNowStep() override { return 1; }
    int GetNowModel() override { return 1; }
    bool* showing_;
};

// Joins a loaded arena battle to one popup that is initialised once per test, as the tests show
// the same object for several battles.
class FightFailTipTest : public FightHarness {
protected:
    void SetUp() override {
        FightHarness::SetUp();
        ASSERT_TRUE(tip.Init());
    }
    // Puts a fresh versus battle in `scene` and returns once it has loaded. The battle isn't
    // played to a defeat: the popup needs only the scene, so tests call Show by hand right after
    // this.
    void Lose() {
        FightData record;
        record.Parse(testserver::BattleReply(testserver::DefaultFixtureDir(), "versus"), true, FightData::ARENA_FIGHT);
        Enter<PVPFightScene>(record);
        ASSERT_TRUE(RunUntil([&] { return Loaded(); }, 5));
    }
    // Counts the recorded audio calls that name the click effect. The count runs from the start of
    // the recording, so a test has to compare it before and after a tap.
    std::size_t Clicks() const {
        std::size_t n = 0;
        for (const auto& c : audio->Calls()) n += c.find(SoundMgr::EFFECT_CLICK) != std::string::npos;
        return n;
    }
    FightFailTip tip;
    testing_support::ScreenDriver driver;
};

TEST_F(FightFailTipTest, EachLinkClosesThePopupClicksAndLeavesWithItsScreen) {
    // Ordered by link number: `btnTip1` leads to the team screen, `btnTip4` to the last entry. The
    // loop counts links from 1, hence `screens[i - 1]`.
    const int screens[] = {UIDef::UI_ID_TEAM_SET, UIDef::UI_ID_TRAIN_CARD_UPGRADE, UIDef::UI_ID_TRAIN_SKILL_UPGRADE,
                           UIDef::UI_ID_VALHALLA};
    for (int i = 1; i <= 4; ++i) {
        SCOPED_TRACE(i);
        Lose();
        tip.Show(scene.Get());
        ASSERT_TRUE(tip.IsShown());
        // Both counts are taken after Show and just before the tap, so the differences belong to
        // the link alone. `exits` keeps growing over the four rounds, so the third link is
        // expected to bring it from 2 to 3.
        const auto clicks = Clicks();
        const auto left = exits.size();
        driver.Tap("root/panelTips/btnTip" + std::to_string(i));
        EXPECT_FALSE(tip.IsShown());
        EXPECT_EQ(Clicks(), clicks + 1);
        ASSERT_EQ(exits.size(), left + 1);
        EXPECT_EQ(exits.back().openUIId, screens[i - 1]);
    }
}

TEST_F(FightFailTipTest, OkOnlyClosesAndTheBattleIsLeftLaterWithMinusOne) {
    Lose();
    tip.Show(scene.Get());
    driver.Tap("root/panelTips/btnOk");
    EXPECT_FALSE(tip.IsShown());
    EXPECT_TRUE(exits.empty()) << "the battle stays on its result panel";
    scene->ExitFight();
    ASSERT_EQ(exits.size(), 1u);
    EXPECT_EQ(exits[0].openUIId, -1);
}

TEST_F(FightFailTipTest, TheSecondDefeatsLinkLeavesTheSecondBattle) {
    Lose();
    // Copies the handle, because Lose puts another battle in `scene`; the two scenes can then be
    // compared below.
    auto first = scene;
    tip.Show(first.Get());
    driver.Tap("root/panelTips/btnOk");
    Leave();
    Lose();
    ASSERT_NE(scene.Get(), first.Get());
    tip.Show(scene.Get());
    ASSERT_TRUE(tip.IsShown()) << "the same popup shows again";
    driver.Tap("root/panelTips/btnTip2");
    // One exit in all: neither OK on the first popup nor Leave counts as one, so this exit can
    // come only from the second popup's link.
    ASSERT_EQ(exits.size(), 1u);
    EXPECT_EQ(exits[0].openUIId, UIDef::UI_ID_TRAIN_CARD_UPGRADE);
}

TEST_F(FightFailTipTest, WithoutASceneALinkOnlyClosesAndSaysSo) {
    engine::LogCapture log;
    // With no scene to leave, the link still closes the popup but logs the error instead of
    // requesting an exit.
    tip.Show(nullptr);
    driver.Tap("root/panelTips/btnTip1");
    EXPECT_FALSE(tip.IsShown());
    EXPECT_TRUE(log.Contains("Error ! oFightSceneRef is nil !"));
    // The link has already closed the popup, so this second Close finds nothing open and only logs
    // that.
    tip.Close();
    EXPECT_TRUE(log.Contains("Fight Fail Tips Already close !"));
}

TEST_F(FightFailTipTest, WithTheGuideShowingOpeningAndTheSummonLinkEachMoveItOn) {
    bool showing = false;
    // Registers a factory, so every guide made from it shares the one `showing` flag through its
    // pointer.
    gUIMgr->Catalogue().Register<BeginnerGuidePort>([&showing] { return std::make_unique<TestGuide>(&showing); });
    int steps = 0;
    // Only the address matters: with the key "steps" it identifies the registration, and Remove
    // has to be given the same pair.
    const int owner = 0;
    gEvent->Reg(gEventId.E_NEWER_GUIDE_NEXT_STEP, &owner, "steps", [&](const EventArg& arg) {
        EXPECT_EQ(arg.Data().value("nextStep", false), true);
        ++steps;
    });
    struct Case {
        bool guide;
        int link;
        int steps;
    };
    // With no guide even the summon link sends no step. With the guide showing, opening the popup
    // sends one, so link 1 ends at 1, while link 4 adds its own and ends at 2.
    for (const Case c : {Case{false, 4, 0}, Case{true, 1, 1}, Case{true, 4, 2}}) {
        SCOPED_TRACE(c.link);
        showing = c.guide;
        steps = 0;
        Lose();
        tip.Show(scene.Get());
        driver.Tap("root/panelTips/btnTip" + std::to_string(c.link));
        EXPECT_EQ(steps, c.steps);
        Leave();
    }
    // The handler refers to `steps` on this stack frame, so it has to go before the test returns.
    gEvent->Remove(gEventId.E_NEWER_GUIDE_NEXT_STEP, &owner, "steps");
}

}  // namespace
}  // namespace fight_test
