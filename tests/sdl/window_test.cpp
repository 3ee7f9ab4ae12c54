// The window on SDL's offscreen driver: letterboxing, mouse touches through the dispatcher,
// keyboard text into the edit box, the back key and the close button.
#include <SDL.h>

#include <cstdlib>
#include <map>

#include "engine/device.h"
#include "engine/director.h"
#include "engine/scene.h"
#include "engine/sdl/window.h"
#include "engine/ui/button.h"
#include "engine/ui/edit_box.h"
#include "engine/ui/toolkit_reset.h"
#include "engine/ui/touch_group.h"
#include "sdl/sdl_fixture.h"

namespace sdl_test {
namespace {

using engine::MakeRef;
using engine::TouchEventType;

// Each test opens its own window on a running scene, queues SDL events with the helpers and calls
// Frame to have them handled; effects are checked after that step. SetUp has the scene running
// before Open attaches the window to the director.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // SDL picks its video driver when video starts, so the choice has to be in place before a
        // test opens a window.
        UseHeadlessDrivers();
        engine::Director::Get().Reset();
        engine::ResetToolkit();
        scene_ = MakeRef<engine::Scene>();
        engine::Director::Get().RunWithScene(scene_);
    }
    void TearDown() override {
        // The window was attached to the director, so it goes first, before the director is reset.
        window_.reset();
        engine::ResetDevice();
        engine::Director::Get().Reset();
        engine::ResetToolkit();
    }
    void Open(int w, int h) {
        std::string error;
        window_ = engine::sdl::Window::Open({"test", w, h, true}, error);
        ASSERT_TRUE(window_) << error;
        window_->AttachTo(engine::Director::Get());
    }
    // A button of 100 x 50 centred at the design point.
    engine::Button* AddButton(float x, float y) {
        auto group = MakeRef<engine::TouchGroup>();
        scene_->AddChild(group);
        auto button = MakeRef<engine::Button>();
        button->SetSize({100, 50});
        button->SetAnchorPoint({0.5f, 0.5f});
        button->SetPosition(x, y);
        button->AddTouchEventListener([this](engine::Widget*, TouchEventType t) { events_.push_back(t); });
        group->AddWidget(button);
        return button.Get();
    }
    // Takes window pixels counted from the top left with y downwards, while AddButton takes design
    // points with y upwards. The event has no effect until the next Frame.
    void Mouse(Uint32 type, int x, int y) { PushMouse(window_->Handle(), type, x, y); }
    void Frame() { engine::Director::Get().Step(1.0f / 60); }

    engine::RefPtr<engine::Scene> scene_;
    std::unique_ptr<engine::sdl::Window> window_;
    std::vector<TouchEventType> events_;
};

// Without a display SDL falls back to its offscreen driver; the program must hear "no display".
TEST_F(WindowTest, AnOffscreenFallbackThatWasNotAskedForIsNoDisplay) {
    // Only variables that were set are saved, so one that was missing stays missing afterwards
    // instead of coming back as an empty string.
    std::map<std::string, std::string> saved;
    for (const char* name : {"SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR"}) {
        if (const char* v = std::getenv(name)) saved[name] = v;
        unsetenv(name);
    }
    std::string error;
    auto window = engine::sdl::Window::Open({}, error);
    // The environment is put back before the expectations, so later tests in the process find it
    // as it was.
    for (const auto& [name, value] : saved) setenv(name.c_str(), value.c_str(), 1);
    UseHeadlessDrivers();
    EXPECT_FALSE(window);
    EXPECT_FALSE(error.empty());
}

// The smaller of the two ratios is the scale, and the space left over is halved into bars. For
// 1600 x 640 the ratios are 1.67 and 1, so the scale is 1 and 1600 - 960 = 640 leaves 320 on each
// side; for 960 x 1000 the spare 360 gives 180.
TEST_F(WindowTest, ViewportLetterboxesTheDesignSizeAndKeepsItsAspect) {
    auto v = engine::sdl::Letterbox(1920, 1280, {960, 640});
    EXPECT_FLOAT_EQ(v.scale, 2);
    EXPECT_FLOAT_EQ(v.offsetX, 0);
    auto wide = engine::sdl::Letterbox(1600, 640, {960, 640});
    EXPECT_FLOAT_EQ(wide.scale, 1);
    EXPECT_FLOAT_EQ(wide.offsetX, 320);
    auto tall = engine::sdl::Letterbox(960, 1000, {960, 640});
    EXPECT_FLOAT_EQ(tall.offsetY, 180);
    // Pixel (320, 640) is the bottom left corner of the picture, just right of the bar, and so the
    // design origin. The opposite corner goes back to x = 320 + 960 = 1280 at pixel row 0.
    engine::Vec2 d = wide.PixelsToDesign(320, 640);
    EXPECT_FLOAT_EQ(d.x, 0);
    EXPECT_FLOAT_EQ(d.y, 0);
    engine::Vec2 back = wide.DesignToPixels().Apply({960, 640});
    EXPECT_FLOAT_EQ(back.x, 1280);
    EXPECT_FLOAT_EQ(back.y, 0);
}

TEST_F(WindowTest, TapOnAButtonInAWindowTwiceTheDesignSizePressesIt) {
    Open(1920, 1280);
    engine::Button* button = AddButton(700, 500);
    // design (700, 500) is pixel (1400, 280) at scale 2
    Mouse(SDL_MOUSEBUTTONDOWN, 1400, 280);
    // Press and release get a frame each, so the pressed state can be seen between them.
    Frame();
    EXPECT_TRUE(button->IsPressed());
    Mouse(SDL_MOUSEBUTTONUP, 1400, 280);
    Frame();
    EXPECT_EQ(events_, (std::vector<TouchEventType>{TouchEventType::Began, TouchEventType::Ended}));
    // a tap where the button is not drawn misses it
    events_.clear();
    // Pixel (700, 640) is design (350, 320), outside the button's 650 to 750 by 475 to 525. A
    // press that skipped the scale would take 700 as the design x, which is within the button's
    // width.
    Mouse(SDL_MOUSEBUTTONDOWN, 700, 640);
    Mouse(SDL_MOUSEBUTTONUP, 700, 640);
    Frame();
    EXPECT_TRUE(events_.empty());
}

TEST_F(WindowTest, TapsLandThroughTheLetterboxBarsOfAResizedWindow) {
    Open(960, 640);
    engine::Button* button = AddButton(100, 100);
    // The viewport follows only once the size event is handled, so a tap before the next frame
    // would still be mapped without bars.
    SDL_SetWindowSize(window_->Handle(), 1600, 640);
    Frame();  // the size change arrives as an event
    EXPECT_FLOAT_EQ(window_->GetViewport().offsetX, 320);
    // design (100, 100) is pixel (420, 540) with the left bar of 320 pixels
    Mouse(SDL_MOUSEBUTTONDOWN, 420, 540);
    Frame();
    EXPECT_TRUE(button->IsPressed());
    Mouse(SDL_MOUSEBUTTONUP, 420, 540);
    Frame();
    // Stops the test here on a wrong count, since the next line indexes the second event.
    ASSERT_EQ(events_.size(), 2u);
    EXPECT_EQ(events_[1], TouchEventType::Ended);
}

TEST_F(WindowTest, ADragLeavingTheWindowCancelsTheTouch) {
    Open(960, 640);
    AddButton(480, 320);
    Mouse(SDL_MOUSEBUTTONDOWN, 480, 320);
    // Design (490, 318) is still within the button's 430 to 530 by 295 to 345, so the move alone
    // does not take the finger off it.
    Mouse(SDL_MOUSEMOTION, 490, 322);
    Frame();
    EXPECT_TRUE(window_->IsTouching());
    SDL_Event leave{};
    leave.type = SDL_WINDOWEVENT;
    leave.window.event = SDL_WINDOWEVENT_LEAVE;
    // Handed straight to the window instead of the queue, so the cancel must show without another
    // frame.
    window_->HandleEvent(leave);
    EXPECT_FALSE(window_->IsTouching());
    ASSERT_FALSE(events_.empty());
    EXPECT_EQ(events_.back(), TouchEventType::Cancelled);
    Mouse(SDL_MOUSEBUTTONUP, 480, 320);  // the release outside belongs to no touch
    Frame();
    EXPECT_EQ(events_.back(), TouchEventType::Cancelled);
}

// Follows one edit from start to end: text before the box is opened is dropped, composing text
// stays with the renderer, and only committed text reaches the box.
TEST_F(WindowTest, KeyboardTypesIntoTheEditingBoxWithCompositionBackspaceAndReturn) {
    Open(960, 640);
    auto box = MakeRef<engine::EditBox>(engine::Size{200, 40}, "");
    box->SetPosition(480, 320);
    std::vector<engine::EditBoxEvent> seen;
    box->RegisterEventHandler([&](engine::EditBoxEvent e, engine::EditBox*) { seen.push_back(e); });
    scene_->AddChild(box);
    PushText("ignored");  // no box is editing
    Frame();
    EXPECT_EQ(box->GetText(), "");
    box->OpenKeyboard();
    Frame();
    EXPECT_TRUE(SDL_IsTextInputActive());
    PushText("ni", SDL_TEXTEDITING);  // an input method composing
    Frame();
    EXPECT_EQ(window_->GetRenderer().Composition(), "ni");
    // Queued ahead of the commit, so it arrives while "ni" is still being composed.
    PushKey(SDLK_BACKSPACE);  // edits the composition, not the box
    PushText("你好");
    Frame();
    EXPECT_EQ(window_->GetRenderer().Composition(), "");
    EXPECT_EQ(box->GetText(), "你好");
    PushKey(SDLK_BACKSPACE);
    Frame();
    // One backspace takes a whole character, here three bytes of UTF-8, not a single byte.
    EXPECT_EQ(box->GetText(), "你");
    PushKey(SDLK_RETURN);
    Frame();
    EXPECT_FALSE(box->IsEditing());
    // The order matters as well as the count: the ignored text leaves no Changed ahead of Began,
    // and Ended comes before Return.
    EXPECT_EQ(seen, (std::vector<engine::EditBoxEvent>{engine::EditBoxEvent::Began, engine::EditBoxEvent::Changed,
                                                       engine::EditBoxEvent::Changed, engine::EditBoxEvent::Changed,
                                                       engine::EditBoxEvent::Ended, engine::EditBoxEvent::Return}));
    EXPECT_FALSE(SDL_IsTextInputActive());
}

TEST_F(WindowTest, EscapeIsTheBackKeyAndTheCloseButtonEndsTheLoop) {
    Open(960, 640);
    int backs = 0;
    engine::SetBackKeyHandler([&] { ++backs; });
    PushKey(SDLK_ESCAPE);
    Frame();
    EXPECT_EQ(backs, 1);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    Frame();
    EXPECT_TRUE(engine::Director::Get().HasEnded());
}

TEST_F(WindowTest, FramesArePresentedOnlyWhenSomethingChanged) {
    Open(960, 640);
    auto layer = MakeRef<engine::ColorLayer>(engine::Color4{255, 0, 0, 255}, engine::Size{100, 100});
    scene_->AddChild(layer);
    Frame();
    // The count is taken after the frame that first draws the layer, so the checks below compare
    // with it and do not depend on how many frames came earlier.
    const auto drawn = window_->GetRenderer().FramesDrawn();
    Frame();
    Frame();
    EXPECT_EQ(window_->GetRenderer().FramesDrawn(), drawn);
    // A single property change must cost exactly one more drawn frame, after two idle steps that
    // cost none.
    layer->SetOpacity(100);
    Frame();
    EXPECT_EQ(window_->GetRenderer().FramesDrawn(), drawn + 1);
}

}  // namespace
}  // namespace sdl_test
