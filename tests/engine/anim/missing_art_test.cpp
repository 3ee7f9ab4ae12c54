// Missing art never stalls a flow: a movement or animation whose description is not there ends at
// its first advance with the end callbacks screens wait on, and it is logged once, not at every use.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/anim/armature.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/file_utils.h"
#include "engine/log.h"
#include "support/ui_fixture.h"
#include "support/case_name.h"

namespace engine {
namespace {

// Each test runs on file roots that point at a new, empty folder, so every description it asks for
// is absent unless the test builds one in memory.
class MissingArt : public testing_support::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        dir_ = std::filesystem::temp_directory_path() /
               ("missing_art_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // A parameterised test's name holds a slash, which makes this path more than one level
        // deep, so a call that creates a single level would fail.
        std::filesystem::create_directories(dir_);
        FileUtils::Shared().Reset(FileRoots{dir_, dir_ / "writable"});
    }
    void TearDown() override {
        UiTest::TearDown();
        FileUtils::Shared().Reset(FileRoots{});
        std::filesystem::remove_all(dir_);
    }
    // Records every callback of an armature as "kind:name".
    static void Record(Armature& arm, std::vector<std::string>& seen) {
        // The callbacks keep a reference to the caller's vector, which must therefore outlive
        // every step that can fire them. The kinds array below is indexed by the enum's value, so
        // its order has to follow MovementEventType.
        arm.GetAnimation().SetFrameEventCallFunc([&seen](const std::string& e, int) { seen.push_back("frame:" + e); });
        arm.GetAnimation().SetMovementEventCallFunc([&seen](MovementEventType t, const std::string& m) {
            const char* kinds[] = {"start", "complete", "loop"};
            seen.push_back(std::string(kinds[static_cast<int>(t)]) + ":" + m);
        });
    }
    // Counts matching lines, not matches: the comparison adds 1 or 0, so a line that holds the
    // text twice still counts once.
    static int Count(const LogCapture& log, const std::string& text) {
        int n = 0;
        for (const auto& line : log.Lines()) n += line.text.find(text) != std::string::npos;
        return n;
    }
    std::filesystem::path dir_;
};

// Holds "Animation1" and nothing else, so playing "Animation3" or "Animation9" on it misses the
// movement while the armature itself is found.
RefPtr<ArmatureData> OneMovement() {
    auto data = MakeRef<ArmatureData>();
    data->name = "effect0410_task";
    data->frameRate = 10;
    data->movements.push_back(MovementData{"Animation1", 5, true, {}});
    return data;
}

struct MissingCase {
    const char* what;
    bool loaded;  // the description is there, only the movement is not
    int loop;
};

class MissingMovement : public MissingArt, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(MissingMovement, EndsAtItsFirstAdvanceWithTheEndCallbacksOnce) {
    const MissingCase& c = GetParam();
    auto arm = c.loaded ? MakeRef<Armature>(OneMovement(), "effect0410_task") : Armature::Create("drawcard0901");
    std::vector<std::string> seen;
    Record(*arm, seen);
    arm->GetAnimation().Play("Animation3", c.loop);
    // Play on a missing movement still reports playing. The end waits for the first advance, so a
    // screen that plays first and adds the node afterwards does not miss it.
    EXPECT_TRUE(arm->GetAnimation().IsPlaying());
    scene_->AddChild(arm);
    driver_.Step(0.016f);
    EXPECT_EQ(seen, (std::vector<std::string>{"start:Animation3", "frame:aniFinish", "complete:Animation3"}))
        << c.what;
    EXPECT_FALSE(arm->GetAnimation().IsPlaying());
    driver_.Step(0.5f, 4);
    EXPECT_EQ(seen.size(), 3u) << "once, even when a loop was asked";
    // it can be played again, and ends again
    arm->GetAnimation().Play("Animation3");
    driver_.Step(0.016f);
    // The second Play brings the same three callbacks again: 3 + 3 = 6.
    EXPECT_EQ(seen.size(), 6u);
}

INSTANTIATE_TEST_SUITE_P(Cases, MissingMovement,
                         ::testing::Values(MissingCase{"no description", false, -1},
                                           MissingCase{"no description, looped", false, 1},
                                           MissingCase{"no such movement", true, -1},
                                           MissingCase{"no such movement, looped", true, 1}),
                         [](const ::testing::TestParamInfo<MissingCase>& c) { return testing_support::CaseName(c.param.what); });

// After arm.Reset() the test holds no reference, so the removal at aniFinish can drop the last one
// while the armature is still inside its own callback. The step has to finish without touching a
// destroyed node. The callback captures a raw pointer because a RefPtr stored in the armature's
// own callback would keep the armature alive.
TEST_F(MissingArt, AScreenRemovingThePlaceholderAtAniFinishIsSafe) {
    auto arm = Armature::Create("effect1201");
    Armature* raw = arm.Get();
    int finishes = 0;
    arm->GetAnimation().SetFrameEventCallFunc([&, raw](const std::string& e, int) {
        if (e != "aniFinish") return;
        ++finishes;
        raw->RemoveFromParent(true);
    });
    arm->GetAnimation().Play("play");
    scene_->AddChild(arm);
    arm.Reset();
    driver_.Step(0.016f, 3);
    EXPECT_EQ(finishes, 1);
    EXPECT_TRUE(scene_->GetChildren().empty());
}

// There are no frames to jump to, so frame 54 must neither hold up the end nor report a second
// start: the list is the same as for a plain Play.
TEST_F(MissingArt, GotoAndPlayOnAPlaceholderStillEnds) {
    auto arm = Armature::Create("war_win");
    std::vector<std::string> seen;
    Record(*arm, seen);
    arm->GetAnimation().Play("Animation1");
    arm->GetAnimation().GotoAndPlay(54);
    scene_->AddChild(arm);
    driver_.Step(0.016f);
    EXPECT_EQ(seen, (std::vector<std::string>{"start:Animation1", "frame:aniFinish", "complete:Animation1"}));
}

// Each missing piece is asked for twice and must leave one line. The capture is created first so
// that it sees the earliest of them.
TEST_F(MissingArt, EachMissingPieceIsLoggedOnce) {
    LogCapture log;
    EXPECT_FALSE(ArmatureCache::Instance().AddArmatureFileInfo("gone/gone.ExportJson"));
    EXPECT_FALSE(ArmatureCache::Instance().AddArmatureFileInfo("gone/gone.ExportJson"));
    // These are two separate armatures, so a single line shows that the memory of what was logged
    // outlives one object. The skeletons below check the same, while "Animation9" is asked twice
    // of one armature.
    Armature::Create("gone")->GetAnimation().Play("Animation1");
    Armature::Create("gone")->GetAnimation().Play("Animation1");
    auto known = MakeRef<Armature>(OneMovement(), "effect0410_task");
    known->GetAnimation().Play("Animation9");
    known->GetAnimation().Play("Animation9");
    SkeletonAnimation::Create("models/gone.json", "models/gone.atlas")->SetAnimation(0, "idle", true);
    SkeletonAnimation::Create("models/gone.json", "models/gone.atlas")->SetAnimation(0, "attack", false);
    EXPECT_EQ(Count(log, "armature file gone/gone.ExportJson"), 1);
    EXPECT_EQ(Count(log, "armature \"gone\" is not loaded"), 1);
    EXPECT_EQ(Count(log, "no movement \"Animation9\""), 1);
    EXPECT_EQ(Count(log, "skeleton models/gone.json"), 1);
}

// One step carries the whole chain: "attack" starts, completes and ends, and the queued "idle"
// starts. As "idle" loops, it gets no complete or end afterwards, which keeps the count at 4.
TEST_F(MissingArt, SkeletonWithoutFilesEndsItsSinglePlaysAndGoesOnToTheQueue) {
    auto model = SkeletonAnimation::Create("models/gone.json", "models/gone.atlas");
    ASSERT_TRUE(model->IsPlaceholder());
    std::vector<std::string> seen;
    model->SetListener([&](const SkeletonEvent& e) {
        const char* kinds[] = {"start", "event", "complete", "end"};
        seen.push_back(std::string(kinds[static_cast<int>(e.type)]) + ":" + e.animation);
    });
    EXPECT_TRUE(model->SetAnimation(0, "attack", false));
    EXPECT_TRUE(model->AddAnimation(0, "idle", true));
    scene_->AddChild(model);
    driver_.Step(0.016f);
    EXPECT_EQ(seen, (std::vector<std::string>{"start:attack", "complete:attack", "end:attack", "start:idle"}));
    driver_.Step(0.5f, 4);
    EXPECT_EQ(seen.size(), 4u) << "a looping stand-in just stays";
    EXPECT_EQ(model->State().CurrentName(), "idle");
}

// Here the description exists and lacks only "attacked". SetAnimation still returns true, and the
// absent animation takes no time: the full 0.016 s of the step ends up in "idle".
TEST_F(MissingArt, SkeletonAnimationMissingFromItsDescriptionEndsAtOnce) {
    std::string error;
    auto data = ParseSkeletonData(*ParseJson(R"({"animations": {"idle": {"duration": 1.0}}})"), error);
    ASSERT_TRUE(data) << error;
    SkeletonState s(data);
    std::vector<std::string> seen;
    s.SetListener([&](const SkeletonEvent& e) {
        if (e.type == SkeletonEventType::End) seen.push_back("end:" + e.animation);
        if (e.type == SkeletonEventType::Start) seen.push_back("start:" + e.animation);
    });
    EXPECT_TRUE(s.SetAnimation(0, "attacked", false));
    s.AddAnimation(0, "idle", true);
    s.Update(0.016f);
    EXPECT_EQ(seen, (std::vector<std::string>{"start:attacked", "end:attacked", "start:idle"}));
    EXPECT_FLOAT_EQ(s.CurrentTime(), 0.016f) << "the step's time goes on into the queued animation";
}

}  // namespace
}  // namespace engine
