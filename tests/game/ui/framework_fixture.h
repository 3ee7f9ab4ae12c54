#pragma once
// A fresh client with its singletons, the sound manager on the null audio backend and the UI
// scene running, for the screen framework's tests. Touches go through the real dispatcher.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio.h"
#include "game/common/global_ref.h"
#include "game/ui/ui_ctl.h"
#include "game/ui/ui_manager.h"
#include "support/fresh_client.h"
#include "support/screen_driver.h"

namespace framework_test {

class FrameworkTest : public ::testing::Test {
protected:
    virtual test_support::FreshClientOptions Options() const { return {}; }
    void SetUp() override {
        client_ = std::make_unique<test_support::FreshClient>(Options());
        audio_ = &engine::AudioEngine::Shared().UseNullBackend();
        global_ref::CreateSoundMgr();
        gUIMgr->OpenUIScene();
    }
    void TearDown() override { client_.reset(); }

    void Step(float dt = 1.0f / 60, int frames = 1) { driver_.Step(dt, frames); }
    int CountAudio(const std::string& call) const {
        int n = 0;
        for (const auto& c : audio_->Calls()) n += c == call ? 1 : 0;
        return n;
    }

    std::unique_ptr<test_support::FreshClient> client_;
    engine::NullAudioBackend* audio_ = nullptr;
    testing_support::ScreenDriver driver_;
};

}  // namespace framework_test
