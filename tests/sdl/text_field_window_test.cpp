// Typing into a layout text field in the window, as a player does: the guild notice editor is
// opened and focused by mouse clicks, takes typed text, an input method's composition and
// Backspace from real SDL events, and the request the screen sends carries what was typed.
#include <SDL.h>

#include "engine/sdl/window.h"
#include "game/ui/communication/union_fixture.h"
#include "sdl/sdl_fixture.h"

namespace social_test {
namespace {

class NoticeInTheWindow : public UnionTest {
protected:
    void SetUp() override {
        sdl_test::UseHeadlessDrivers();
        UnionTest::SetUp();
        std::string error;
        window_ = engine::sdl::Window::Open({"test", 960, 640, true}, error);
        ASSERT_TRUE(window_) << error;
        window_->AttachTo(engine::Director::Get());
    }
    void TearDown() override {
        window_.reset();
        UnionTest::TearDown();
    }
    // A left click at the widget's centre, as window pixels, handled in the next frames.
    void Click(const engine::Widget& w) {
        const engine::Vec2 p = window_->GetViewport().DesignToPixels().Apply(driver.CentreOf(w));
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            sdl_test::PushMouse(window_->Handle(), type, static_cast<int>(p.x), static_cast<int>(p.y));
        }
        Settle();
    }
    void Key(SDL_Keycode key) {
        sdl_test::PushKey(key);
        Step(0);
    }
    void Text(const char* text, Uint32 type = SDL_TEXTINPUT) {
        sdl_test::PushText(text, type);
        Step(0);
    }

    std::unique_ptr<engine::sdl::Window> window_;
};

TEST_F(NoticeInTheWindow, TheNoticeEditorTakesTypingComposingAndDeletingAndTheRequestCarriesIt) {
    OpenGuildAs(1);
    Click(Join<engine::Button>("btnResetNotice"));
    union_ui::Popup& box = gJoinUnionUI().NoticePopup();
    ASSERT_TRUE(box.IsOpen());
    auto& field = In<engine::TextField>(box, "editText");
    ASSERT_EQ(field.GetText(), " ");  // the guild's notice is one space
    Text("ignored");  // nothing has the keyboard before the field is tapped
    EXPECT_EQ(field.GetText(), " ");
    EXPECT_FALSE(SDL_IsTextInputActive());

    Click(field);
    EXPECT_TRUE(field.IsAttachedWithIme());
    EXPECT_TRUE(SDL_IsTextInputActive());
    Key(SDLK_BACKSPACE);
    EXPECT_EQ(field.GetText(), "");
    Text("gong", SDL_TEXTEDITING);  // an input method composing
    EXPECT_EQ(window_->GetRenderer().Composition(), "gong");
    Key(SDLK_BACKSPACE);  // edits the composition, not the field
    Text("公告");
    EXPECT_EQ(window_->GetRenderer().Composition(), "");
    Text(": war at 8!");
    Key(SDLK_BACKSPACE);
    EXPECT_EQ(field.GetText(), "公告: war at 8");
    Key(SDLK_RETURN);  // commits: the keyboard goes
    EXPECT_FALSE(field.IsAttachedWithIme());
    EXPECT_FALSE(SDL_IsTextInputActive());
    Text("x");
    EXPECT_EQ(field.GetText(), "公告: war at 8");

    Click(In(box, "btnSet"));
    Answered(2314, 1);
    EXPECT_EQ(Last(2314)["notice"], "公告: war at 8");
    EXPECT_EQ(Join<engine::Label>("lblNotice").GetText(), "公告: war at 8");
    EXPECT_FALSE(box.IsOpen());
}

}  // namespace
}  // namespace social_test
