// The skill centre piece: effect by parity, name font by rarity, the shrinking name, the speed
// it is played at and the one report of its end.
#include <filesystem>
#include <fstream>

#include "engine/anim/armature_data.h"
#include "engine/file_utils.h"
#include "engine/ui/label_widgets.h"
#include "game/common/path_cfg.h"
#include "game/ui/fight/fight_ui_fixture.h"
#include "game/ui/fight/skill_manager.h"

namespace fight_ui_test {
namespace {

// Plays skill pieces in a battle scene and checks what they are built from, how they are timed and
// how they end. Play asks the manager for a piece, hangs it on the effect layer and counts end
// reports in finished, which the tests read after stepping time. The manager hands out the same
// effect and glow objects from piece to piece, so a test lets one piece end before it starts the
// next. LongGlow swaps the glow's data in the shared armature cache, and TearDown puts the shipped
// data back.
class SkillManagerTest : public FightUITest {
protected:
    void SetUp() override {
        FightUITest::SetUp();
        EnterBattle();
        mgr.Init();
    }
    void TearDown() override {
        // The manager is torn down before the armature data it was set up with is swapped, and the
        // swap comes before the base fixture's own teardown.
        mgr.Destroy();
        // Not empty only after LongGlow. The cache is a single shared instance, so without this
        // step later tests would play the long glow.
        if (!restore.empty()) {
            auto& cache = engine::ArmatureCache::Instance();
            cache.RemoveArmatureFileInfo(restore);
            cache.AddArmatureFileInfo(gEffectPath + "/skillname_glow/skillname_glow.ExportJson");
        }
        FightUITest::TearDown();
    }
    // The returned reference keeps the piece alive after it has left the layer, so a test can
    // still check its parent and children once it has ended.
    engine::RefPtr<engine::Node> Play(std::int64_t id) {
        auto node = mgr.PlaySkill(id, [this] { ++finished; });
        scene->GetEffectLayer()->AddChild(node);
        return node;
    }
    // Usable only while the piece is running: an ended piece has no children left, and the lookups
    // are chained without a null check.
    static engine::BitmapLabel* Name(engine::Node* piece) {
        return dynamic_cast<engine::BitmapLabel*>(piece->GetChildByName("skillNameNode")->GetChildByName("skillName"));
    }
    // A long "skillname_glow" in place of the shipped one, so the effect ends before the glow.
    void LongGlow() {
        // The update folder of the effects is searched first for every effect file.
        const std::string dir = engine::FileUtils::Shared().WritablePath() + "/" +
                                std::string(engine::kUpdateFolderName) + "/" + gEffectPath;
        std::filesystem::create_directories(dir);
        // Set before the cache is touched, so that TearDown restores the shipped glow even when
        // the assertion below fails.
        restore = "long_skillname_glow.ExportJson";
        // 300 frames at 60 a second last 5 s, far beyond the effect's 45 frames (0.75 s). The end
        // event sits on the last frame.
        std::ofstream(dir + "/" + restore) << R"({"frameRate": 60, "armatures": [{"name": "skillname_glow", "movements": [)"
                               << R"({"name": "Animation1", "frames": 300, "loop": false,)"
                               << R"( "events": [{"frame": 300, "name": "aniFinish"}]}]}]})";
        auto& cache = engine::ArmatureCache::Instance();
        cache.RemoveArmatureFileInfo(gEffectPath + "/skillname_glow/skillname_glow.ExportJson");
        ASSERT_TRUE(cache.AddArmatureFileInfo(restore));
        // SetUp has already initialised the manager with the shipped glow, so it is set up again
        // to take the replaced data.
        mgr.Destroy();
        mgr.Init();
    }

    SkillManager mgr;
    int finished = 0;
    std::string restore;
};

TEST_F(SkillManagerTest, ParityChoosesTheEffectAndRarityTheFont) {
    struct Case {
        std::int64_t id;
        const char* effect;
        const char* font;
    };
    // The four ids pair each parity with each font, which shows that the two choices do not depend
    // on each other.
    const Case cases[] = {{10010, "jineng_3", "skill_blue.fnt"},
                          {10011, "gongji_huoyan", "skill_blue.fnt"},
                          {10070, "jineng_3", "skill_yellow.fnt"},
                          {10081, "gongji_huoyan", "skill_yellow.fnt"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        finished = 0;
        auto piece = Play(c.id);
        auto* effect = dynamic_cast<engine::Armature*>(piece->GetChildren().front().Get());
        ASSERT_NE(effect, nullptr);
        EXPECT_EQ(effect->GetArmatureName(), c.effect);
        // The piece holds the manager's own effect for that parity, not a copy.
        EXPECT_EQ(effect, mgr.GetEffect(c.id % 2 == 0));
        EXPECT_NE(Name(piece.Get())->GetFntFile().find(c.font), std::string::npos);
        ASSERT_TRUE(RunUntil([&] { return finished > 0; }, 3));
        EXPECT_EQ(piece->GetParent(), nullptr);
        // An ended piece must let go of its children, since the first and third cases use the same
        // effect object, as do the second and fourth.
        EXPECT_EQ(piece->GetChildrenCount(), 0u);
    }
}

TEST_F(SkillManagerTest, TheNameShrinksFromThreeTimesItsSizeAtThePlaySpeed) {
    struct Case {
        float speed, shrink;
    };
    // The shrink lasts 0.12 s divided by the speed: 0.12 / 2 = 0.06 and 0.12 / 3.2 = 0.0375.
    for (const Case& c : {Case{1, 0.12f}, Case{2, 0.06f}, Case{3.2f, 0.0375f}}) {
        SCOPED_TRACE(c.speed);
        mgr.SetPlaySpeed(c.speed);
        finished = 0;
        auto piece = Play(10010);
        engine::Node* name = piece->GetChildByName("skillNameNode");
        EXPECT_FLOAT_EQ(name->GetScaleX(), 3.0f);
        EXPECT_FLOAT_EQ(mgr.GetEffect(true)->GetAnimation().GetSpeedScale(), c.speed);
        Step(c.shrink * 0.5f);
        EXPECT_GT(name->GetScaleX(), 1.0f);
        // The glow joins the name only when the shrink is over, so halfway through it has no
        // parent.
        EXPECT_EQ(mgr.GetGlow()->GetParent(), nullptr);
        // The extra millisecond keeps float rounding from leaving the shrink just short of its
        // end.
        Step(c.shrink * 0.5f + 0.001f);
        EXPECT_FLOAT_EQ(name->GetScaleX(), 1.0f);
        EXPECT_EQ(mgr.GetGlow()->GetParent(), name);
        EXPECT_FLOAT_EQ(mgr.GetGlow()->GetAnimation().GetSpeedScale(), c.speed);
        ASSERT_TRUE(RunUntil([&] { return finished > 0; }, 3));
    }
}

TEST_F(SkillManagerTest, TheGlowEndingFirstEndsThePieceOnce) {
    auto piece = Play(10010);
    // The glow (0.12 s + 30 frames) ends before the 45-frame effect.
    Step(0.12f + 0.01f);
    // The first step finishes the shrink and lets the glow start; this one covers its 30 frames.
    // The total of 0.63 s is past the glow's end at 0.62 s but before the effect's at 0.75 s.
    Step(0.5f);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(piece->GetParent(), nullptr);
    EXPECT_EQ(mgr.GetGlow()->GetParent(), nullptr);
    EXPECT_EQ(mgr.GetEffect(true)->GetParent(), nullptr);
    // Runs past the moment when the effect would have ended by itself, where a second report would
    // show up.
    Step(1);
    EXPECT_EQ(finished, 1);
}

TEST_F(SkillManagerTest, TheEffectEndingFirstCutsTheGlowOff) {
    LongGlow();
    auto piece = Play(10010);
    Step(0.5f);
    EXPECT_EQ(mgr.GetGlow()->GetParent(), piece->GetChildByName("skillNameNode"));
    EXPECT_EQ(finished, 0);
    // 0.5 + 0.26 = 0.76 s, just past the effect's 0.75 s, while the long glow still has over four
    // seconds to go.
    Step(0.26f);  // the effect's 45 frames
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(mgr.GetGlow()->GetAnimation().IsPlaying());
    EXPECT_EQ(piece->GetParent(), nullptr);
    Step(1);
    EXPECT_EQ(finished, 1);
}

TEST_F(SkillManagerTest, ASpeedChangeWaitsForTheNextPieceAndTheSameEffectRestarts) {
    auto first = Play(10010);
    mgr.SetPlaySpeed(2);
    EXPECT_FLOAT_EQ(mgr.GetEffect(true)->GetAnimation().GetSpeedScale(), 1.0f);
    Step(0.05f);
    EXPECT_GT(first->GetChildByName("skillNameNode")->GetScaleX(), 1.0f);  // still shrinking at speed 1
    ASSERT_TRUE(RunUntil([&] { return finished == 1; }, 3));
    // Another even id, so it reuses the effect that has just played to its end; it must start
    // again from frame 0 and take up the speed set earlier.
    Play(10012);
    EXPECT_FLOAT_EQ(mgr.GetEffect(true)->GetAnimation().GetSpeedScale(), 2.0f);
    EXPECT_FLOAT_EQ(mgr.GetEffect(true)->GetAnimation().GetCurrentFrame(), 0.0f);
    ASSERT_TRUE(RunUntil([&] { return finished == 2; }, 3));
}

TEST_F(SkillManagerTest, AnUnknownSkillShowsNothingAndNeverReports) {
    EXPECT_ANY_THROW(mgr.PlaySkill(999999, [this] { ++finished; }));
    // Longer than the 0.75 s of a normal effect, so a report still on its way after the throw
    // would be counted.
    Step(1);
    EXPECT_EQ(finished, 0);
}

}  // namespace
}  // namespace fight_ui_test
