#pragma once
// A signed-in client for the catalogue's tests: the recording login controller and guide, a main
// scene with a real second-level container, and small test screens registered in place of the
// screens later modules build. Every test screen appends "<who>:<what>" to the shared trace.
#include <memory>
#include <string>

#include "engine/log.h"
#include "engine/ui/panel.h"
#include "engine/ui/touch_group.h"
#include "framework_fixture.h"
#include "game/data/data_manager.h"
#include "game/ui/ui_def.h"
#include "game/ui/message_box.h"
#include "recording_ports.h"

namespace framework_test {

// The main scene with a second-level container that a module switch empties.
class TestMainScene : public MainSceneCtlPort {
public:
    explicit TestMainScene(Trace& trace) : trace_(trace) {}
    void Init(int nUId) override {
        trace_.push_back("main:Init(" + std::to_string(nUId) + ")");
        layer = engine::MakeRef<engine::Layer>();
        root = engine::MakeRef<engine::Panel>();
        root->SetName("mainRoot");
        panelSecContainer = engine::MakeRef<engine::Node>();
        layer->AddChild(panelSecContainer);
    }
    engine::Node* GetUILayer() override { return layer.Get(); }
    engine::Widget* GetRoot() override { return root.Get(); }
    void HyperlinkOpenSubUI(int nUId) override {
        trace_.push_back("main:HyperlinkOpenSubUI(" + std::to_string(nUId) + ")");
        if (panelSecContainer) panelSecContainer->RemoveAllChildren(true);
    }
    void AddSecondPanel(const engine::RefPtr<engine::Node>& panel) override {
        if (panelSecContainer) panelSecContainer->AddChild(panel);
    }
    void RemoveAllSecondPanel() override { panelSecContainer->RemoveAllChildren(true); }
    void Destroy() override {
        trace_.push_back("main:Destroy");
        if (layer) layer->RemoveFromParent(true);
        layer.Reset();
    }

    engine::RefPtr<engine::Layer> layer;
    engine::RefPtr<engine::Panel> root;
    engine::RefPtr<engine::Node> panelSecContainer;

private:
    Trace& trace_;
};

// A screen layer named after its screen.
inline engine::RefPtr<engine::TouchGroup> NamedLayer(const std::string& name) {
    auto layer = engine::MakeRef<engine::TouchGroup>();
    layer->SetName(name);
    return layer;
}

class CatalogueTest : public FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        ports.Register(*gUIMgr);
        gUIMgr->Catalogue().Register<MainSceneCtlPort>([this] {
            auto made = std::make_unique<TestMainScene>(ports.trace);
            mainScene = made.get();
            return made;
        });
        gUIMgr->OpenLoginUI();
        gUIMgr->CloseLoginUI();
        gUIMgr->OpenMainScene(UIDef::UI_ID_MIAN_PAGE);
        SetPlayerLevel(60);
        ports.trace.clear();
    }
    static void SetPlayerLevel(std::int64_t level) { gDataMgr->GetUserinfo().level = level; }
    // Registers a factory that also hands the made screen to `out`.
    template <typename Port, typename Screen>
    void Register(Screen** out = nullptr) {
        gUIMgr->Catalogue().Register<Port>([this, out] {
            auto made = std::make_unique<Screen>(ports.trace);
            if (out != nullptr) *out = made.get();
            return made;
        });
    }
    std::size_t SecondLevelCount() const { return mainScene->panelSecContainer->GetChildrenCount(); }
    engine::Node* SecondLevelTop() const {
        const auto& children = mainScene->panelSecContainer->GetChildren();
        return children.empty() ? nullptr : children.back().Get();
    }
    bool OnMainLayer(const engine::Node* node) const { return node != nullptr && node->GetParent() == gUICtl->layerMain.Get(); }
    std::string LastMusic() const {
        for (auto it = audio_->Calls().rbegin(); it != audio_->Calls().rend(); ++it) {
            if (it->starts_with("playMusic") || it->starts_with("stopMusic")) return *it;
        }
        return "";
    }
    bool BoxShows(const std::string& text) { return gMessageBox->isShown && driver_.TextOf("panelBox/lblContent") == text; }

    RecordingPorts ports;
    TestMainScene* mainScene = nullptr;
    engine::LogCapture log;
};

}  // namespace framework_test
