#pragma once
// Shared helpers for the engine's tests: a fresh director per test and a running scene.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/director.h"
#include "engine/scene.h"

namespace engine::test {

// A PNG file of w x h pixels as far as the headless layer reads one: only its header.
inline std::string PngHeader(std::uint32_t w, std::uint32_t h) {
    std::string b = "\x89PNG\r\n\x1a\n";
    b += std::string("\0\0\0\x0d", 4) + "IHDR";
    for (std::uint32_t v : {w, h}) {
        for (int shift = 24; shift >= 0; shift -= 8) b += static_cast<char>((v >> shift) & 0xFF);
    }
    b += std::string("\x08\x06\0\0\0", 5);
    return b;
}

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
