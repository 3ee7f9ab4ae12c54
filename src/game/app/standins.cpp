#include "game/app/standins.h"

#include <fmt/format.h>

#include "engine/director.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "game/common/qel_aux.h"

UIMgr* gUIMgr = nullptr;
UIDef* gUIDef = nullptr;
MessageBox* gMessageBox = nullptr;
CommonBoxConfig* gCommonBoxConfig = nullptr;


void UIMgr::OpenLoginUI() { TraceStartup("gUIMgr:OpenLoginUI"); }

void UIMgr::OpenUIScene() {
    TraceStartup("gUIMgr:OpenUIScene");
    engine::Director::Get().ReplaceScene(engine::MakeRef<engine::Scene>());
}

engine::RefPtr<engine::Node> ReadLayout(std::string_view file) {
    TraceStartup(std::string("layout:") + std::string(file));
    auto root = engine::MakeRef<engine::Layer>();
    root->SetName(file);
    return root;
}

void Loading::Init(engine::RefPtr<engine::Node> root) {
    TraceStartup("Loading:Init");
    layer_ = std::move(root);
}

void Loading::SetProgress(double percent) { TraceStartup(fmt::format("Loading:SetProgress({})", percent)); }

void Loading::SetLabelText(std::string_view label, std::string_view text) {
    TraceStartup(fmt::format("Loading:{}={}", label, text));
    if (label == "lblLoading") lblLoading_ = text;
    if (label == "lblDownloadSize") lblDownloadSize_ = text;
}

std::string Loading::LabelText(std::string_view label) const {
    if (label == "lblLoading") return lblLoading_;
    if (label == "lblDownloadSize") return lblDownloadSize_;
    return {};
}
