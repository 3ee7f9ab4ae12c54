#pragma once
// Stand-ins for the services that later work builds: the screen manager and its ids, the
// message box, the common-box codes, the store controller, the layout reader, the release of
// design tables and the loading screen. Each
// records every call it receives as "name:Call" in the start-up trace, so the start-up order is real
// and tested before the services exist. Each one is replaced, with its name, by the work that
// builds the service.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/node.h"
#include "engine/ref.h"
#include "engine/value.h"

#include "game/app/startup_trace.h"

// Screen manager; loading it also loads the UI controller, the screen ids and the guide.
class UIMgr {
public:
    UIMgr() { TraceStartup("gUIMgr:new"); }
    // Builds the UI controller's one scene and makes it the running scene.
    void OpenUIScene();
    void OpenLoginUI();
    void ChangeAccount() { TraceStartup("gUIMgr:ChangeAccount"); }
};
extern UIMgr* gUIMgr;

class UIDef {
public:
    UIDef() { TraceStartup("gUIDef:new"); }
};
extern UIDef* gUIDef;

class MessageBox {
public:
    MessageBox() { TraceStartup("gMessageBox:new"); }
};
extern MessageBox* gMessageBox;

class CommonBoxConfig {
public:
    CommonBoxConfig() { TraceStartup("gCommonBoxConfig:new"); }
};
extern CommonBoxConfig* gCommonBoxConfig;

class StoreUI {
public:
    // Confirms a held channel order to the game server.
    void ConnectSucced() { TraceStartup("oStoreUI:ConnectSucced"); }
};

// The store controller, a single instance made when its module first loads.
class StoreCtl {
public:
    StoreCtl() { TraceStartup("gStoreCtl:new"); }
    StoreUI* oStoreUI = nullptr;
};


// The engine's layout reader: the root of a layout file of the layout folder.
engine::RefPtr<engine::Node> ReadLayout(std::string_view file);

// The loading screen of the screen framework: portraits, tips, a progress bar and two labels.
class Loading {
public:
    Loading() { TraceStartup("Loading:New"); }
    void Init(engine::RefPtr<engine::Node> root);
    engine::Node* GetUILayer() { return layer_.Get(); }
    void SetProgress(double percent);
    void CancelAutoChangePortrait() { TraceStartup("Loading:CancelAutoChangePortrait"); }
    // The texts of the labels lblLoading and lblDownloadSize.
    void SetLabelText(std::string_view label, std::string_view text);
    std::string LabelText(std::string_view label) const;

    std::vector<std::int64_t> cardIds;  // the portraits it rotates through

private:
    engine::RefPtr<engine::Node> layer_;
    std::string lblLoading_;
    std::string lblDownloadSize_;
};
