#pragma once
// Window: the client's window on SDL2. It shows the design size scaled to the window with
// letterboxing (resizing keeps the aspect), draws the running scene every frame through the
// Renderer, and turns input into the engine's: the left mouse button is one touch through the
// touch dispatcher (cancelled when the pointer leaves the window), typed and composed text goes
// to the text input that has the keyboard (the edit box that is editing, else the layout text
// field attached to the input method), Backspace and Return edit and commit it, Escape is the back
// key, and the close button ends the director's loop. Minimising and restoring are the
// application's background and foreground notices.
#include <SDL.h>

#include <memory>
#include <string>

#include "engine/director.h"
#include "engine/sdl/renderer.h"
#include "engine/ui/edit_box.h"
#include "engine/ui/label_widgets.h"

namespace engine::sdl {

struct WindowOptions {
    std::string title = "Card client";
    int width = 960, height = 640;
    bool software = false;  // the software renderer (tests, machines without a GPU)
};

class Window {
public:
    // Opens the window; nothing, with the reason in `error`, when there is no display.
    static std::unique_ptr<Window> Open(const WindowOptions& options, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Polls input in the frame's input phase and draws in its render phase.
    void AttachTo(Director& director);
    void Detach();

    // Handles every pending SDL event (what the input phase runs).
    void PumpEvents();
    void HandleEvent(const SDL_Event& event);
    // Draws the running scene and presents it when it changed (or `force`); true when presented.
    bool DrawFrame(bool force = false);

    const Viewport& GetViewport() const { return viewport_; }
    Renderer& GetRenderer() { return *renderer_; }
    SDL_Window* Handle() const { return window_; }
    bool IsTouching() const { return touching_; }
    // The edit box that takes the keyboard now, if any.
    EditBox* FocusedEditBox();
    // The text field that takes the keyboard now (attached, in the running scene and shown), if
    // no edit box does.
    TextField* FocusedTextField();
    // The box of the text input that takes the keyboard now, in window pixels; empty when none.
    SDL_Rect FocusedInputRect();

private:
    Window() = default;
    void UpdateViewport();
    Vec2 MouseToDesign(int x, int y) const;
    void HandleWindowEvent(const SDL_WindowEvent& e);
    void HandleKey(const SDL_KeyboardEvent& e);
    void SyncTextInput();

    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
    Viewport viewport_;
    bool touching_ = false;
    Vec2 lastTouch_;
    bool forceRedraw_ = true;
    bool textInput_ = false;
    RefPtr<EditBox> focused_;
    Director* director_ = nullptr;
    FrameHookId inputHook_ = 0, renderHook_ = 0;
};

}  // namespace engine::sdl
