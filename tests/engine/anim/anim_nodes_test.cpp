/*
 * Plays armature, skeleton and particle nodes on a running scene, using small asset files that
 * each test writes itself. The fixture gives every test its own temporary folder, makes it the
 * root for file lookups and empties the shared caches, so nothing loaded earlier can answer for a
 * file. Tests write the assets first, create the node by relative path, add it to the scene and
 * then advance frames through the driver.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/anim/armature.h"
#include "engine/anim/particle_system.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/file_utils.h"
#include "engine/log.h"
#include "support/ui_fixture.h"

namespace engine {
namespace {

class AnimNodes : public testing_support::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // The test name is part of the folder name, so tests running in parallel processes do not
        // overwrite each other's assets.
        dir_ = std::filesystem::temp_directory_path() /
               ("anim_nodes_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::create_directories(dir_ / "fx");
        std::filesystem::create_directories(dir_ / "models");
        FileUtils::Shared().Reset(FileRoots{dir_, dir_ / "writable"});
        ArmatureCache::Instance().Clear();
        ClearSkeletonDataCache();
    }
    // The folder is deleted last, after the caches, the scene and the file roots have let go of
    // it.
    void TearDown() override {
        ArmatureCache::Instance().Clear();
        ClearSkeletonDataCache();
        UiTest::TearDown();
        FileUtils::Shared().Reset(FileRoots{});
        std::filesystem::remove_all(dir_);
    }
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // next load. Subfolders must already exist; SetUp makes fx and models.
    void Write(const std::string& name, const std::string& text) { std::ofstream(dir_ / name) << text; }
    std::filesystem::path dir_;
};

TEST_F(AnimNodes, ArmatureRemovingItselfInAniFinishGetsNoFurtherEvents) {
    // Two events share frame 5, so the removal happens between them and "after" must be dropped.
    Write("fx/fx.ExportJson", R"({"frameRate": 10, "armatures": [{"name": "effect1201", "movements": [
        {"name": "play", "frames": 5, "events": [{"frame": 2, "name": "cardappear"},
         {"frame": 5, "name": "aniFinish"}, {"frame": 5, "name": "after"}]}]}]})");
    ASSERT_TRUE(ArmatureCache::Instance().AddArmatureFileInfo("fx/fx.ExportJson"));
    auto arm = Armature::Create("effect1201");
    std::vector<std::string> seen;
    // A RefPtr captured by the armature's own callback would keep it alive; with the raw pointer,
    // the removal below can destroy it during its own update.
    Armature* raw = arm.Get();
    arm->GetAnimation().SetFrameEventCallFunc([&seen, raw](const std::string& e, int) {
        seen.push_back(e);
        if (e == "aniFinish") raw->RemoveFromParent(true);
    });
    arm->GetAnimation().Play("play");
    scene_->AddChild(arm);
    arm.Reset();  // the scene holds the only reference
    driver_.Step(0.1f, 10);
    EXPECT_EQ(seen, (std::vector<std::string>{"cardappear", "aniFinish"}));
    EXPECT_TRUE(scene_->GetChildren().empty());
}

TEST_F(AnimNodes, ArmaturePausesOffSceneAndMissingNamesArePlaceholders) {
    Write("fx/fx.ExportJson", R"({"frameRate": 10, "armatures": [{"name": "a", "movements": [
        {"name": "m", "frames": 10}]}]})");
    ArmatureCache::Instance().AddArmatureFileInfo("fx/fx.ExportJson");
    auto arm = Armature::Create("a");
    arm->GetAnimation().Play("m");
    scene_->AddChild(arm);
    driver_.Step(0.2f);
    arm->RemoveFromParent(false);
    // These 0.5 seconds pass off the scene and must not count. Only 0.2 + 0.1 seconds do, which at
    // 10 frames per second is frame 3, not 8.
    driver_.Step(0.5f);
    scene_->AddChild(arm);
    driver_.Step(0.1f);
    EXPECT_FLOAT_EQ(arm->GetAnimation().GetCurrentFrame(), 3);
    LogCapture log;
    // An unknown name yields a usable placeholder node and a log line, not a null pointer.
    EXPECT_TRUE(Armature::Create("nothing")->IsPlaceholder());
    EXPECT_TRUE(log.Contains("armature \"nothing\" is not loaded"));
}

TEST_F(AnimNodes, SkeletonModelPlaysOnTheSceneAndMissingFilesAreReported) {
    Write("models/siegfried.json", R"({"animations": {"idle": {"duration": 1.0, "events": [{"time": 0.5, "name": "blink"}]}}})");
    Write("models/siegfried.atlas", "{}");
    auto model = SkeletonAnimation::Create("models/siegfried.json", "models/siegfried.atlas", -0.6f);
    ASSERT_FALSE(model->IsPlaceholder());
    EXPECT_FLOAT_EQ(model->GetScaleX(), -0.6f);
    std::vector<std::string> seen;
    model->SetListener([&](const SkeletonEvent& e) {
        if (e.type == SkeletonEventType::Event) seen.push_back(e.animation + ":" + e.eventName);
    });
    model->SetAnimation(0, "idle", true);
    scene_->AddChild(model);
    // Eight steps of 0.25 make 2 seconds, two passes of the one second loop, with a blink at 0.5
    // and at 1.5.
    driver_.Step(0.25f, 8);
    EXPECT_EQ(seen, (std::vector<std::string>{"idle:blink", "idle:blink"}));
    LogCapture log;
    EXPECT_TRUE(SkeletonAnimation::Create("models/x.json", "models/x.atlas")->IsPlaceholder());
    // Both files are missing, and the report names the atlas.
    EXPECT_TRUE(log.Contains("skeleton models/x.json: atlas \"models/x.atlas\" is missing"));
}

TEST_F(AnimNodes, ParticleResetAfterRemovalWithoutCleanupRestartsIt) {
    Write("parti_press.plist", R"({"duration": 0.5})");
    auto p = ParticleSystem::Create("parti_press.plist");
    int ends = 0;
    p->SetOnFinished([&] { ++ends; });
    scene_->AddChild(p);
    // Three steps of 0.2 pass the 0.5 second duration; the finish callback must fire just once.
    driver_.Step(0.2f, 3);
    EXPECT_FALSE(p->IsActive());
    EXPECT_EQ(ends, 1);
    p->RemoveFromParent(false);
    // The reset happens while the system has no parent. It must still be active, with its elapsed
    // time at 0, once it is back on the scene.
    p->ResetSystem();
    p->SetPosition({100, 100});
    scene_->AddChild(p);
    EXPECT_TRUE(p->IsActive());
    EXPECT_FLOAT_EQ(p->GetElapsed(), 0);
    driver_.Step(0.2f);
    EXPECT_FLOAT_EQ(p->GetElapsed(), 0.2f);
}

}  // namespace
}  // namespace engine
