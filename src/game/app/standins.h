#pragma once
// Stand-ins for the services that later work builds: the screen manager and its ids, the
// message box, the general utilities, the data manager, the common-box codes, the table readers,
// the bonus additions, the channel SDK manager, the analytics bridge, the native notification
// names, the sound manager, the store controller, the
// native channel bridge, the widget overrides, the layout reader, the release of design tables and
// the loading screen. Each records every call it receives as "name:Call" in StandinCalls(), so
// the start-up order is real and tested before the services exist. Each one is replaced, with its
// name, by the work that builds the service.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/node.h"
#include "engine/ref.h"
#include "game/net/net.h"
#include "game/net/net_request.h"

std::vector<std::string>& StandinCalls();
void RecordStandinCall(std::string_view call);

// Screen manager; loading it also loads the UI controller, the screen ids and the guide.
class UIMgr {
public:
    UIMgr() { RecordStandinCall("gUIMgr:new"); }
    // Builds the UI controller's one scene and makes it the running scene.
    void OpenUIScene();
    void OpenLoginUI();
};
extern UIMgr* gUIMgr;

class UIDef {
public:
    UIDef() { RecordStandinCall("gUIDef:new"); }
};
extern UIDef* gUIDef;

class MessageBox {
public:
    MessageBox() { RecordStandinCall("gMessageBox:new"); }
};
extern MessageBox* gMessageBox;

class Utils {
public:
    Utils() { RecordStandinCall("gUtils:new"); }
    // Starts the utilities; in a release build printing is switched off from here on.
    void Init();
};
extern Utils* gUtils;

struct UserInfo {
    bool isLogin = false;  // a login has completed
};

class DataManager {
public:
    DataManager() { RecordStandinCall("gDataMgr:new"); }
    void Init() { RecordStandinCall("gDataMgr:Init"); }
    UserInfo* GetUserinfo() { return &userInfo_; }

private:
    UserInfo userInfo_;
};
extern DataManager* gDataMgr;

class CommonBoxConfig {
public:
    CommonBoxConfig() { RecordStandinCall("gCommonBoxConfig:new"); }
};
extern CommonBoxConfig* gCommonBoxConfig;

class ConfigReader {
public:
    ConfigReader() { RecordStandinCall("gConfigReader:new"); }
    // Builds the main-story stage index.
    void Init() { RecordStandinCall("gConfigReader:Init"); }
};
extern ConfigReader* gConfigReader;

class AdditionMgr {
public:
    AdditionMgr() { RecordStandinCall("gAdditionMgr:new"); }
};
extern AdditionMgr* gAdditionMgr;

class SDKMgr {
public:
    SDKMgr() { RecordStandinCall("gSDKMgr:new"); }
};
extern SDKMgr* gSDKMgr;

class GameAnalyse {
public:
    GameAnalyse() { RecordStandinCall("gGameAnalyse:new"); }
    void Init() { RecordStandinCall("gGameAnalyse:Init"); }
};
extern GameAnalyse* gGameAnalyse;

class Orvelle {
public:
    Orvelle() { RecordStandinCall("gOrvelle:new"); }
};
extern Orvelle* gOrvelle;

class SoundMgr {
public:
    // Preloads the main background music.
    void Init() { RecordStandinCall("gSoundMgr:Init"); }
};
extern SoundMgr* gSoundMgr;

class StoreUI {
public:
    // Confirms a held channel order to the game server.
    void ConnectSucced() { RecordStandinCall("oStoreUI:ConnectSucced"); }
};

// The store controller, a single instance made when its module first loads.
class StoreCtl {
public:
    StoreCtl() { RecordStandinCall("gStoreCtl:new"); }
    StoreUI* oStoreUI = nullptr;
};

// The app's native channel bridge.
class SDKImplBridge {
public:
    static SDKImplBridge* sharedInstance();
    void doInit() { RecordStandinCall("SDKImplBridge:doInit"); }
};

// Font, image and text-translation overrides of the widgets; the sprite-sheet ones only with
// sheets on.
void InstallWidgetOverrides(bool useSheets);

// The engine's layout reader: the root of a layout file of the layout folder.
engine::RefPtr<engine::Node> ReadLayout(std::string_view file);

// Releases a loaded design table; whoever needs it later loads it afresh.
void ReleaseDesignTable(std::string_view table);

// The loading screen of the screen framework: portraits, tips, a progress bar and two labels.
class Loading {
public:
    Loading() { RecordStandinCall("Loading:New"); }
    void Init(engine::RefPtr<engine::Node> root);
    engine::Node* GetUILayer() { return layer_.Get(); }
    void SetProgress(double percent);
    void CancelAutoChangePortrait() { RecordStandinCall("Loading:CancelAutoChangePortrait"); }
    // The texts of the labels lblLoading and lblDownloadSize.
    void SetLabelText(std::string_view label, std::string_view text);
    std::string LabelText(std::string_view label) const;

    std::vector<std::int64_t> cardIds;  // the portraits it rotates through

private:
    engine::RefPtr<engine::Node> layer_;
    std::string lblLoading_;
    std::string lblDownloadSize_;
};
