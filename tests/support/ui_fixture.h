#pragma once
// A fresh engine with a running scene for widget and touch tests: the director and the toolkit
// (touch dispatch, widget hooks, animation caches) are reset before and after each test.
#include <gtest/gtest.h>

#include "engine/director.h"
#include "engine/scene.h"
#include "engine/touch/touch_dispatcher.h"
#include "engine/ui/toolkit_reset.h"
#include "engine/ui/touch_group.h"
#include "engine/ui/ui_hooks.h"
#include "support/screen_driver.h"

namespace testing_support {

class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::Get().Reset();
        engine::ResetToolkit();
        scene_ = engine::MakeRef<engine::Scene>();
        engine::Director::Get().RunWithScene(scene_);
    }
    void TearDown() override {
        engine::Director::Get().Reset();
        engine::ResetToolkit();
    }
    // A touch group at `priority` added to the scene.
    engine::RefPtr<engine::TouchGroup> AddGroup(int priority, int z = 0) {
        auto g = engine::MakeRef<engine::TouchGroup>(priority);
        scene_->AddChild(g, z);
        return g;
    }

    engine::RefPtr<engine::Scene> scene_;
    ScreenDriver driver_;
};

}  // namespace testing_support
