#include "game/app/standins.h"

#include "engine/director.h"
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
NetReq* gNetReq = nullptr;
Net* gNet = nullptr;

std::vector<std::string>& StandinCalls() {
    static std::vector<std::string> calls;
    return calls;
}

void RecordStandinCall(std::string_view call) { StandinCalls().emplace_back(call); }

void UIMgr::OpenLoginUI() { RecordStandinCall("gUIMgr:OpenLoginUI"); }

void Utils::Init() {
    RecordStandinCall("gUtils:Init");
    if (gQelAux != nullptr) gQelAux->Init();
}

void Net::Init() {
    RecordStandinCall("gNet:Init");
    gNetReq = &req_;
}

void InstallWidgetOverrides(bool useSheets) {
    RecordStandinCall(useSheets ? "overrides:Install(sheets)" : "overrides:Install");
}

void UIMgr::OpenUIScene() {
    RecordStandinCall("gUIMgr:OpenUIScene");
    engine::Director::Get().ReplaceScene(engine::MakeRef<engine::Scene>());
}
