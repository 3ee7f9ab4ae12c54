/*
 * Checks how back and menu presses reach handlers that nodes register with the one shared
 * KeypadDispatcher. A handler runs only while its node is in the running scene, and an exception
 * in one does not stop the rest. Registrations hold their nodes and outlast a test's own
 * references, so the fixture clears them before the scene is torn down.
 */
#include "engine/touch/keypad.h"

#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/log.h"
#include "support/ui_fixture.h"

namespace {

using engine::KeypadDispatcher;
using engine::KeypadKey;

class KeypadTest : public testing_support::UiTest {
protected:
    void TearDown() override {
        KeypadDispatcher::Get().Reset();
        UiTest::TearDown();
    }
};

TEST_F(KeypadTest, PressReachesRunningOwnersInRegistrationOrderOnly) {
    std::vector<std::string> trace;
    auto first = engine::MakeRef<engine::Node>();
    auto second = engine::MakeRef<engine::Node>();
    auto offScene = engine::MakeRef<engine::Node>();
    scene_->AddChild(first);
    scene_->AddChild(second);
    auto& keys = KeypadDispatcher::Get();
    // Registered before first although added to the scene after it, so the trace tells
    // registration order from tree order.
    keys.SetHandler(second.Get(), [&trace](KeypadKey k) { trace.push_back(k == KeypadKey::Back ? "second:back" : "second:menu"); });
    keys.SetHandler(first.Get(), [&trace](KeypadKey) { trace.push_back("first"); });
    keys.SetHandler(offScene.Get(), [&trace](KeypadKey) { trace.push_back("off"); });
    keys.Dispatch(KeypadKey::Back);
    keys.Dispatch(KeypadKey::Menu);
    EXPECT_EQ(trace, (std::vector<std::string>{"second:back", "first", "second:menu", "first"}));

    trace.clear();
    keys.RemoveHandler(second.Get());
    // A second handler for the same node replaces the earlier one; otherwise "first" would show up
    // in the trace too.
    keys.SetHandler(first.Get(), [&trace](KeypadKey) { trace.push_back("first again"); });
    keys.Dispatch(KeypadKey::Back);
    EXPECT_EQ(trace, (std::vector<std::string>{"first again"}));
}

TEST_F(KeypadTest, AThrowingHandlerIsLoggedAndTheOthersStillRun) {
    auto a = engine::MakeRef<engine::Node>();
    auto b = engine::MakeRef<engine::Node>();
    scene_->AddChild(a);
    scene_->AddChild(b);
    int reached = 0;
    // Registered ahead of b, so the exception comes before the handler that must still run.
    KeypadDispatcher::Get().SetHandler(a.Get(), [](KeypadKey) { throw std::runtime_error("bad key"); });
    KeypadDispatcher::Get().SetHandler(b.Get(), [&reached](KeypadKey) { ++reached; });
    engine::LogCapture log;
    KeypadDispatcher::Get().Dispatch(KeypadKey::Back);
    EXPECT_TRUE(log.Contains("error in keypad handler: bad key"));
    EXPECT_EQ(reached, 1);
}

TEST_F(KeypadTest, RegistrationKeepsItsNodeAliveUntilRemoved) {
    auto node = engine::MakeRef<engine::Node>();
    engine::Node* raw = node.Get();
    KeypadDispatcher::Get().SetHandler(raw, [](KeypadKey) {});
    // From here the registration holds the last reference. After RemoveHandler, raw is merely an
    // address to look up and must not be dereferenced.
    node.Reset();
    EXPECT_TRUE(KeypadDispatcher::Get().HasHandler(raw));
    KeypadDispatcher::Get().Dispatch(KeypadKey::Back);  // not running: nothing called, nothing dangling
    KeypadDispatcher::Get().RemoveHandler(raw);
    EXPECT_FALSE(KeypadDispatcher::Get().HasHandler(raw));
}

}  // namespace
