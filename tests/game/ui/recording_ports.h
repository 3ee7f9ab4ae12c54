/*
 * The login, main scene and guide doubles write their calls into a trace they hold by reference,
 * while their plain getters and public fields stay out of it. RecordingPorts owns that trace and
 * registers factories for those three with a UIMgr, which fill its raw pointers when they run.
 * TouchMainScene and OpenedCardInfo keep no trace: a test reads their widgets and fields instead.
 */
#pragma once
// Test controllers for the screen manager's catalogue: each appends "<who>:<what>" to one shared
// trace, so a test asserts the order of a whole operation with one comparison.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene.h"
#include "engine/ui/panel.h"
#include "engine/ui/touch_group.h"
#include "game/ui/ui_manager.h"
#include "game/ui/ui_ports.h"

namespace framework_test {

using Trace = std::vector<std::string>;

// Holds the trace by reference, so the trace must outlive the controller.
class RecordingLoginCtl : public LoginCtlPort {
public:
    explicit RecordingLoginCtl(Trace& trace) : trace_(trace) {}
    void Init() override { trace_.push_back("login:Init"); }
    // Each call is traced, but the screen is built once and handed out again until CloseLoginUI
    // drops it; the next call then builds a fresh one.
    engine::Node* GetLoginUI() override {
        trace_.push_back("login:GetLoginUI");
        if (!screen) {
            screen = engine::MakeRef<engine::TouchGroup>();
            screen->SetName("loginScreen");
        }
        return screen.Get();
    }
    void CloseLoginUI() override {
        trace_.push_back("login:CloseLoginUI");
        // Detached before the reference is dropped, since a parent would otherwise keep the node
        // on show. Closing with no screen is still traced and does nothing else.
        if (screen) screen->RemoveFromParent(true);
        screen.Reset();
    }
    void InitEvents() override { trace_.push_back("login:InitEvents"); }
    void CleanupEvents() override { trace_.push_back("login:CleanupEvents"); }
    void SetupBeatLoop(bool enable) override { trace_.push_back(enable ? "login:SetupBeatLoop(true)" : "login:SetupBeatLoop(false)"); }
    void Relogin(std::function<void()> cleanup) override {
        trace_.push_back("login:Relogin");
        // Stored, not run, so a test can check the state while the reconnect is pending. A second
        // Relogin replaces the first callback.
        pendingCleanup = std::move(cleanup);
    }

    engine::RefPtr<engine::TouchGroup> screen;
    std::function<void()> pendingCleanup;  // run by the test when "the connection is up"

private:
    Trace& trace_;
};

class RecordingMainScene : public MainSceneCtlPort {
public:
    explicit RecordingMainScene(Trace& trace) : trace_(trace) {}
    // Makes a new layer and root each time. The root is not added to the layer, so a test reaches
    // it through GetRoot alone.
    void Init(int nUId) override {
        trace_.push_back("main:Init(" + std::to_string(nUId) + ")");
        layer = engine::MakeRef<engine::Layer>();
        root = engine::MakeRef<engine::Panel>();
        root->SetName("mainRoot");
    }
    engine::Node* GetUILayer() override { return layer.Get(); }
    engine::Widget* GetRoot() override { return root.Get(); }
    void HyperlinkOpenSubUI(int nUId) override { trace_.push_back("main:HyperlinkOpenSubUI(" + std::to_string(nUId) + ")"); }
    void AddSecondPanel(const engine::RefPtr<engine::Node>&) override {}
    void RemoveAllSecondPanel() override {}
    // Afterwards GetUILayer returns null, as before Init, while root stays alive until the next
    // Init or the end of this object.
    void Destroy() override {
        trace_.push_back("main:Destroy");
        if (layer) layer->RemoveFromParent(true);
        layer.Reset();
    }

    engine::RefPtr<engine::Layer> layer;
    engine::RefPtr<engine::Panel> root;

private:
    Trace& trace_;
};

class RecordingGuide : public BeginnerGuidePort {
public:
    explicit RecordingGuide(Trace& trace) : trace_(trace) {}
    void DidOpenUI(int nUIId, engine::Widget* rootPanel) override {
        // A null panel is written as "-": id 7 with a panel named mainRoot gives
        // "guide:DidOpenUI(7,mainRoot)", and without a panel "guide:DidOpenUI(7,-)".
        trace_.push_back("guide:DidOpenUI(" + std::to_string(nUIId) + "," + (rootPanel ? rootPanel->GetName() : "-") + ")");
    }
    void Init() override { trace_.push_back("guide:Init"); }
    void ShowModuleGuide(int module) override { trace_.push_back("guide:ShowModuleGuide(" + std::to_string(module) + ")"); }
    bool IsShowGuideNow() override { return showNow; }
    int GetNowStep() override { return step; }
    int GetNowModel() override { return module; }

    // Answers to the guide queries, set by the test. ShowModuleGuide records its argument and
    // leaves these as they are.
    bool showNow = false;
    int step = 1;
    int module = -1;

private:
    Trace& trace_;
};

// A main scene of one touch group holding its second-level container, for screens that add
// themselves there: a module switch empties the container, as the real frame's does.
class TouchMainScene : public MainSceneCtlPort {
public:
    void Init(int) override {
        layer = engine::MakeRef<engine::TouchGroup>();
        root = engine::MakeRef<engine::Panel>();
        root->SetName("mainRoot");
        container = engine::MakeRef<engine::Panel>();
        container->SetName("panelSecContainer");
        container->SetSize({960, 640});
        // The container hangs in the layer, so panels added to it are part of the layer's tree;
        // root stays outside. The second-panel methods and HyperlinkOpenSubUI use the container
        // unchecked, so Init must come first.
        layer->AddWidget(container);
    }
    engine::Node* GetUILayer() override { return layer.Get(); }
    engine::Widget* GetRoot() override { return root.Get(); }
    void HyperlinkOpenSubUI(int) override { container->RemoveAllChildren(true); }
    void AddSecondPanel(const engine::RefPtr<engine::Node>& panel) override { container->AddChild(panel); }
    void RemoveAllSecondPanel() override { container->RemoveAllChildren(true); }
    void Destroy() override {
        if (layer) layer->RemoveFromParent(true);
        layer.Reset();
    }

    engine::RefPtr<engine::TouchGroup> layer;
    engine::RefPtr<engine::Panel> root;
    engine::RefPtr<engine::Panel> container;
};

// A card detail that only notes which cards it was opened for, and keeps the close callback.
class OpenedCardInfo : public CardInfoUIPort {
public:
    void Init(std::int64_t id, std::function<void()> cb) override {
        // Ids are kept in call order, repeats included, while onBack holds the callback of the
        // latest opening.
        opened.push_back(id);
        onBack = std::move(cb);
    }
    engine::Node* GetUILayer() override {
        // One layer serves every opening, as DestroyData does not drop it.
        if (!layer) layer = engine::MakeRef<engine::TouchGroup>();
        return layer.Get();
    }
    void DestroyData() override {}
    void SetTouchEnabled(bool) override {}
    engine::RefPtr<engine::TouchGroup> layer;
    std::vector<std::int64_t> opened;
    std::function<void()> onBack;
};

// Registers the three in place of the shipped ones; the returned pointers are made on first use.
struct RecordingPorts {
    // The controllers and the factories refer back to this object, so it must stay in place and
    // outlive both.
    Trace trace;
    // Not owned: each pointer is null until its factory has run, and is valid as long as the
    // controller that was made lives.
    RecordingLoginCtl* login = nullptr;
    RecordingMainScene* main = nullptr;
    RecordingGuide* guide = nullptr;

    void Register(UIMgr& mgr) {
        mgr.Catalogue().Register<LoginCtlPort>([this] {
            auto made = std::make_unique<RecordingLoginCtl>(trace);
            // Taken before ownership leaves with the return. If the factory runs again, the
            // pointer moves on to the newer controller.
            login = made.get();
            return made;
        });
        mgr.Catalogue().Register<MainSceneCtlPort>([this] {
            auto made = std::make_unique<RecordingMainScene>(trace);
            main = made.get();
            return made;
        });
        mgr.Catalogue().Register<BeginnerGuidePort>([this] {
            auto made = std::make_unique<RecordingGuide>(trace);
            guide = made.get();
            return made;
        });
    }
};

}  // namespace framework_test
