#pragma once
// Shared helpers for the engine's tests: a fresh director per test and a running scene.
#include <gtest/gtest.h>

#include "engine/director.h"
#include "engine/scene.h"

namespace engine::test {

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        Director::Get().Reset();
        scene_ = MakeRef<Scene>();
        Director::Get().RunWithScene(scene_);
    }
    void TearDown() override {
        scene_.Reset();
        Director::Get().Reset();
    }

    // A node already in the running scene.
    RefPtr<Node> OnStage() {
        auto n = MakeRef<Node>();
        scene_->AddChild(n);
        return n;
    }
    static void StepFor(float seconds, float dt) {
        for (float t = 0; t + dt / 2 < seconds; t += dt) Director::Get().Step(dt);
    }
    static void Step(float dt) { Director::Get().Step(dt); }

    RefPtr<Scene> scene_;
};

}  // namespace engine::test
