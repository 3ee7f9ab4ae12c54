#include "game/app/standins.h"

#include <fmt/format.h>

#include "engine/director.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "game/common/qel_aux.h"

UIMgr* gUIMgr = nullptr;
UIDef* gUIDef = nullptr;
MessageBox* gMessageBox = nullptr;
Utils* gUtils = nullptr;
DataManager* gDataMgr = nullptr;
CommonBoxConfig* gCommonBoxConfig = nullptr;
ConfigReader* gConfigReader = nullptr;
AdditionMgr* gAdditionMgr = nullptr;
SDKMgr* gSDKMgr = nullptr;
GameAnalyse* gGameAnalyse = nullptr;
Orvelle* gOrvelle = nullptr;
SoundMgr* gSoundMgr = nullptr;

std::vector<std::string>& StandinCalls() {
    static std::vector<std::string> calls;
    return calls;
}

void RecordStandinCall(std::string_view call) {
    engine::LogDebug("stand-in {}", call);
    StandinCalls().emplace_back(call);
}

void UIMgr::OpenLoginUI() { RecordStandinCall("gUIMgr:OpenLoginUI"); }

void Utils::Init() {
    RecordStandinCall("gUtils:Init");
    if (gQelAux != nullptr) gQelAux->Init();
}

SDKImplBridge* SDKImplBridge::sharedInstance() {
    static SDKImplBridge bridge;
    return &bridge;
}

void InstallWidgetOverrides(bool useSheets) {
    RecordStandinCall(useSheets ? "overrides:Install(sheets)" : "overrides:Install");
}

void UIMgr::OpenUIScene() {
    RecordStandinCall("gUIMgr:OpenUIScene");
    engine::Director::Get().ReplaceScene(engine::MakeRef<engine::Scene>());
}

engine::RefPtr<engine::Node> ReadLayout(std::string_view file) {
    RecordStandinCall(std::string("layout:") + std::string(file));
    auto root = engine::MakeRef<engine::Layer>();
    root->SetName(file);
    return root;
}

void ReleaseDesignTable(std::string_view table) { RecordStandinCall(std::string("release:") + std::string(table)); }

void Loading::Init(engine::RefPtr<engine::Node> root) {
    RecordStandinCall("Loading:Init");
    layer_ = std::move(root);
}

void Loading::SetProgress(double percent) { RecordStandinCall(fmt::format("Loading:SetProgress({})", percent)); }

void Loading::SetLabelText(std::string_view label, std::string_view text) {
    RecordStandinCall(fmt::format("Loading:{}={}", label, text));
    if (label == "lblLoading") lblLoading_ = text;
    if (label == "lblDownloadSize") lblDownloadSize_ = text;
}

std::string Loading::LabelText(std::string_view label) const {
    if (label == "lblLoading") return lblLoading_;
    if (label == "lblDownloadSize") return lblDownloadSize_;
    return {};
}
