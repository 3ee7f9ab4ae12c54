/*
 * Opens an SDL2 window, feeds its events to the engine and presents the running scene. Once
 * attached, the director calls PumpEvents in the input phase and DrawFrame in the render phase.
 * Events pass through HandleEvent, which keeps one touch alive in touching_ and lastTouch_ and
 * sends text and editing keys to the focused input, edit boxes before text fields. After the queue
 * is drained, SyncTextInput matches SDL's text input to the focus. Size changes rebuild viewport_,
 * which both drawing and mouse conversion use, and set forceRedraw_ for the next draw.
 */
#include "engine/sdl/window.h"

#include <cmath>

#include "engine/device.h"
#include "engine/log.h"
#include "engine/node_walk.h"
#include "engine/scene.h"
#include "engine/sdl/painter.h"
#include "engine/touch/touch_dispatcher.h"

namespace engine::sdl {
namespace {

// The mouse is one pointer, so a single id serves all four touch calls; the dispatcher can match a
// move, end or cancel to its begin only if they share it.
constexpr int kTouchId = 0;

}  // namespace

// Once the Window object exists, each early return runs its destructor, which closes whatever was
// opened and balances the SDL_InitSubSystem call. A failed init returns before that, as there is
// nothing to balance yet. Hints come first because SDL may read them while video or the renderer
// starts.
std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string& error) {
    // a drag that leaves the window cancels its touch, so the pointer is never captured
    SDL_SetHint(SDL_HINT_MOUSE_AUTO_CAPTURE, "0");
    SDL_SetHint(SDL_HINT_IME_SHOW_UI, "1");
    if (options.software) {
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        // The software renderer draws into the window surface, which SDL may itself show through a
        // GPU texture; this hint keeps that path off the GPU too.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<Window> w(new Window());
    // SDL falls back to its offscreen driver when nothing shows windows; that is no display,
    // unless it was asked for (tests, tools)
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    // With SDL_VIDEODRIVER unset, "offscreen" is refused; with it set to "offscreen" the names
    // match and opening goes on.
    if ((driver == "offscreen" || driver == "dummy") && !(asked && driver == asked)) {
        error = "no display server";
        return nullptr;
    }
    w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  options.width, options.height, SDL_WINDOW_RESIZABLE);
    if (w->window_) {
        // The | binds tighter than ?:, so acceleration and vsync go together and the software case
        // gets neither.
        Uint32 flags = options.software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC;
        w->sdlRenderer_ = SDL_CreateRenderer(w->window_, -1, flags);
        // A machine without a usable GPU driver still gets a window, drawn in software.
        if (!w->sdlRenderer_) w->sdlRenderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!w->window_ || !w->sdlRenderer_) {
        // The message is copied before the return, because the SDL calls in the destructor could
        // replace it.
        error = SDL_GetError();
        return nullptr;  // the destructor closes what was opened
    }
    SDL_SetWindowMinimumSize(w->window_, 240, 160);
    // SDL2 can switch text input on by itself when video starts on a desktop, while textInput_
    // begins false. Stopping it here makes the two agree, which SyncTextInput relies on, since it
    // acts only on a change.
    SDL_StopTextInput();  // the keyboard opens with an edit box
    w->renderer_ = std::make_unique<Renderer>(w->sdlRenderer_);
    w->UpdateViewport();
    return w;
}

// The order is the reverse of opening: the hooks capture this and must go first, renderer_ was
// built on sdlRenderer_ and goes before it, the SDL renderer goes before its window, and the video
// subsystem is left last. The null checks serve a window that Open gave up on halfway.
Window::~Window() {
    Detach();
    focused_.Reset();
    renderer_.reset();
    if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Detaching first means a window is hooked to one director at a time and attaching twice does not
// pump or draw twice per frame. The hooks hold a bare this, so the window must stay at its address
// while attached.
void Window::AttachTo(Director& director) {
    Detach();
    director_ = &director;
    inputHook_ = director.AddFrameHook(FramePhase::Input, [this](float) { PumpEvents(); }, "window input");
    renderHook_ = director.AddFrameHook(FramePhase::Render, [this](float) { DrawFrame(); }, "window render");
}

void Window::Detach() {
    if (!director_) return;
    // At shutdown the director may be gone before the window; director_ would then dangle, so the
    // hooks are removed only while it lives.
    if (Director::IsAlive()) {
        director_->RemoveFrameHook(inputHook_);
        director_->RemoveFrameHook(renderHook_);
    }
    director_ = nullptr;
}

void Window::UpdateViewport() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(sdlRenderer_, &w, &h);
    viewport_ = Letterbox(w, h, Director::Get().DesignSize());
    // A resize leaves the scene itself unchanged, so the draw has to be forced for the new
    // viewport to show.
    forceRedraw_ = true;
}

Vec2 Window::MouseToDesign(int x, int y) const {
    // mouse positions are in window points; the output may have more pixels (high density)
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    // The max with 1 keeps a zero window size from dividing. With a window 960 points wide and an
    // output of 1920 pixels kx is 2, so x = 10 becomes (10 + 0.5) * 2 = 21, the middle of that
    // point in pixels.
    float kx = static_cast<float>(viewport_.pixelWidth) / static_cast<float>(std::max(ww, 1));
    float ky = static_cast<float>(viewport_.pixelHeight) / static_cast<float>(std::max(wh, 1));
    return viewport_.PixelsToDesign((static_cast<float>(x) + 0.5f) * kx, (static_cast<float>(y) + 0.5f) * ky);
}

void Window::PumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) HandleEvent(event);
    // Runs once after the whole queue, so a focus that moves several times within one batch is
    // judged by where it ended.
    SyncTextInput();
}

void Window::HandleEvent(const SDL_Event& e) {
    auto& touches = TouchDispatcher::Get();
    switch (e.type) {
    case SDL_QUIT:
        Director::Get().End();
        break;
    case SDL_WINDOWEVENT:
        HandleWindowEvent(e.window);
        break;
    case SDL_MOUSEBUTTONDOWN:
        // A second press while a touch is live is dropped, so each begin is followed by one end or
        // cancel before the next begin.
        if (e.button.button == SDL_BUTTON_LEFT && !touching_) {
            touching_ = true;
            lastTouch_ = MouseToDesign(e.button.x, e.button.y);
            touches.TouchBegan(kTouchId, lastTouch_);
        }
        break;
    case SDL_MOUSEMOTION:
        if (touching_) {
            lastTouch_ = MouseToDesign(e.motion.x, e.motion.y);
            touches.TouchMoved(kTouchId, lastTouch_);
        }
        break;
    case SDL_MOUSEBUTTONUP:
        // After a cancel touching_ is already false, so a release that arrives later is ignored
        // and the touch does not finish twice.
        if (e.button.button == SDL_BUTTON_LEFT && touching_) {
            touching_ = false;
            lastTouch_ = MouseToDesign(e.button.x, e.button.y);
            touches.TouchEnded(kTouchId, lastTouch_);
        }
        break;
    case SDL_TEXTINPUT:
        // Committed text replaces the composition that was being shown, so the preview is cleared
        // even when no input takes the text.
        renderer_->SetComposition({});
        if (EditBox* box = FocusedEditBox()) {
            box->TypeText(e.text.text);
        } else if (TextField* field = FocusedTextField()) {
            field->InsertText(e.text.text);
        }
        break;
    case SDL_TEXTEDITING:
        renderer_->SetComposition(e.edit.text);
        break;
    case SDL_KEYDOWN:
        HandleKey(e.key);
        break;
    default:
        break;
    }
}

void Window::HandleWindowEvent(const SDL_WindowEvent& e) {
    switch (e.event) {
    // SDL sends this for every size change, whether made by the user or by a call, so one case
    // covers both.
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        UpdateViewport();
        break;
    case SDL_WINDOWEVENT_EXPOSED:
        forceRedraw_ = true;
        break;
    case SDL_WINDOWEVENT_LEAVE:
        if (touching_) {
            touching_ = false;
            // The leave event carries no position, so the cancel reports the last one the touch
            // had.
            TouchDispatcher::Get().TouchCancelled(kTouchId, lastTouch_);
        }
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
        ApplicationDidEnterBackground();
        break;
    case SDL_WINDOWEVENT_RESTORED:
        ApplicationWillEnterForeground();
        forceRedraw_ = true;
        break;
    default:
        break;
    }
}

void Window::HandleKey(const SDL_KeyboardEvent& e) {
    switch (e.keysym.sym) {
    case SDLK_ESCAPE:
        // Holding the key makes SDL repeat it; only the first press counts, or one long press
        // would go back several times.
        if (!e.repeat) ApplicationBackKeyPressed();
        break;
    case SDLK_BACKSPACE:
        // while an input method composes, the key edits the composition, not the box
        if (!renderer_->Composition().empty()) break;
        if (EditBox* box = FocusedEditBox()) {
            box->DeleteBackward();
        } else if (TextField* field = FocusedTextField()) {
            field->DeleteBackward();
        }
        break;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        // While composing, Return belongs to the input method, which uses it to accept the text,
        // so the keyboard stays open.
        if (!renderer_->Composition().empty()) break;
        if (EditBox* box = FocusedEditBox()) {
            box->CloseKeyboard();
        } else if (TextField* field = FocusedTextField()) {
            field->DetachWithIme();
        }
        break;
    default:
        break;
    }
}

// The box found last time is returned while it is still editing and running, which spares a scene
// walk on every key. Otherwise the reference is dropped and the running scene searched; each match
// overwrites the one before, so of several editing boxes the last in draw order wins.
EditBox* Window::FocusedEditBox() {
    if (focused_ && focused_->IsEditing() && focused_->IsRunning()) return focused_.Get();
    focused_.Reset();
    Scene* scene = Director::Get().GetRunningScene();
    if (!scene) return nullptr;
    for (const RefPtr<Node>& node : NodesInDrawOrder(scene, HiddenNodes::Skip)) {
        auto* box = dynamic_cast<EditBox*>(node.Get());
        if (box && box->IsEditing()) focused_ = RefPtr<EditBox>(box);
    }
    return focused_.Get();
}

TextField* Window::FocusedTextField() {
    TextField* field = TextField::Attached();
    if (!field || !field->IsRunning()) return nullptr;
    // The visible flag is checked on the field and on each ancestor, since hiding a parent hides
    // the field without changing its own flag.
    for (const Node* n = field; n; n = n->GetParent()) {
        if (!n->IsVisible()) return nullptr;  // what cannot be seen takes no typing
    }
    return field;
}

SDL_Rect Window::FocusedInputRect() {
    Widget* input = FocusedEditBox();
    if (!input) input = FocusedTextField();
    if (!input) return {0, 0, 0, 0};
    return PixelBounds(viewport_.DesignToPixels() * input->WorldTransform(), {{0, 0}, input->GetContentSize()},
                       SDL_Rect{0, 0, viewport_.pixelWidth, viewport_.pixelHeight});
}

// Compares what the focus wants with textInput_ and calls SDL only when they differ, so it is
// cheap to run each frame. The rectangle is set before the start so the input method already has
// it when it opens.
void Window::SyncTextInput() {
    const bool wanted = FocusedEditBox() || FocusedTextField();
    if (wanted && !textInput_) {
        // the input method's window opens under the box
        SDL_Rect r = FocusedInputRect();
        SDL_SetTextInputRect(&r);
        SDL_StartTextInput();
        textInput_ = true;
    } else if (!wanted && textInput_) {
        SDL_StopTextInput();
        renderer_->SetComposition({});
        textInput_ = false;
    }
}

// forceRedraw_ is used up by one draw. Presenting only when something was drawn leaves the last
// picture on screen while the scene is still.
bool Window::DrawFrame(bool force) {
    const bool drawn = renderer_->Draw(Director::Get().GetRunningScene(), viewport_, force || forceRedraw_);
    forceRedraw_ = false;
    if (drawn) SDL_RenderPresent(sdlRenderer_);
    return drawn;
}

}  // namespace engine::sdl
