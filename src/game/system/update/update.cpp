#include "game/system/update/update.h"

#include <cmath>
#include <utility>

#include "engine/action_composite.h"
#include "engine/action_instant.h"
#include "engine/action_interval.h"
#include "engine/config.h"
#include "engine/device.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/settings_store.h"
#include "engine/sprite.h"
#include "engine/texture.h"
#include "engine/ui/layout_reader.h"
#include "game/ui/ui_ports_frame.h"
#include "game/common/channel_cfg.h"
#include "game/common/module_registry.h"
#include "game/system/update/version.h"
#include "native/update_scene.h"

namespace update {
namespace {

constexpr float kSplashHidden = 1.0f;
constexpr float kSplashFadeIn = 0.25f;
constexpr float kSplashShown = 1.0f;
constexpr float kSplashFadeOut = 0.05f;

Handover& TheHandover() {
    static Handover handover;
    return handover;
}

std::int64_t StoredClientVersion() { return engine::SettingsStore::Shared().GetInt(kClientVersionKey, 0); }

void StoreDefaultVersion() {
    auto& settings = engine::SettingsStore::Shared();
    if (settings.GetInt(kClientVersionKey, 0) != 0) return;
    settings.SetInt(kClientVersionKey, kDefaultClientVersion);
    settings.Flush();
}

void ShowSplash() {
    auto scene = engine::MakeRef<engine::Scene>();
    auto white = engine::MakeRef<engine::ColorLayer>(engine::Color4{255, 255, 255, 255});
    auto image = engine::Sprite::Create("splash.png");
    // the design resolution the program set from the logical size, not the layouts' 960 x 640
    const engine::Size design = engine::Director::Get().LogicalSize();
    image->SetAnchorPoint({0.5f, 0.5f});
    image->SetPosition(design.width / 2, design.height / 2);
    white->AddChild(image);
    scene->AddChild(white);
    image->RunAction(engine::MakeRef<engine::Sequence>(
        engine::TimedActions{engine::MakeRef<engine::Hide>(), engine::MakeRef<engine::DelayTime>(kSplashHidden),
                             engine::MakeRef<engine::Show>(), engine::MakeRef<engine::FadeIn>(kSplashFadeIn),
                             engine::MakeRef<engine::DelayTime>(kSplashShown),
                             engine::MakeRef<engine::FadeOut>(kSplashFadeOut),
                             engine::MakeRef<engine::CallFunc>([] { ModuleRegistry::Get<UpdateRes>().StartUpdate(); },
                                                               "StartUpdate")}));
    engine::Director::Get().RunWithScene(scene);
}

}  // namespace

VersionChoice ChooseVersion(std::int64_t stored, std::int64_t base) {
    if (base > stored) return {base, true};
    return {stored, false};
}

std::string UpdateAddress(std::string_view base, std::int64_t version, int osType, int channelId) {
    return fmt::format("{}/{}/{}/{}", base, version, osType, channelId);
}

std::optional<std::int64_t> WholeCode(const engine::Value& code) {
    if (code.is_number_integer()) return engine::AsInt(code);
    if (!code.is_number_float()) return std::nullopt;
    return engine::ExactInt(code.get<double>());
}

void OnUpdateReport(int type, const engine::Value& value, double done, double total) {
    UpdateRes* res = ModuleRegistry::Find<UpdateRes>();
    if (res == nullptr) return;
    res->OnReport(type, value, done, total);
    if (type == kFinished) {
        // the update module and its loading screen go; the game start loads what it needs afresh
        ModuleRegistry::Release<UpdateRes>();
        const Handover& handover = TheHandover();
        if (handover.releaseTable) {
            handover.releaseTable("cardRes_config");
            handover.releaseTable("loading_tips");
        }
    }
}

void SetHandover(Handover handover) { TheHandover() = std::move(handover); }

void Load() {
    ModuleRegistry::Get<UpdateRes>();
    StoreDefaultVersion();
    ShowSplash();
}

}  // namespace update

UpdateRes::UpdateRes() = default;
UpdateRes::~UpdateRes() = default;

void UpdateRes::StartUpdate() {
    const std::int64_t stored = update::StoredClientVersion();
    const update::VersionChoice choice = update::ChooseVersion(stored, kBaseVersion);
    engine::LogInfo("base version {}, client version {}", kBaseVersion, stored);
    const int osType = engine::UpdateOsType(engine::TargetPlatform());
    channel_cfg::Init();
    const std::string address =
        update::UpdateAddress(engine::Config::Shared().GetString("updateBase"), choice.version, osType, gChannelId);

    engine::LogInfo("update address {}{}", address, choice.reset ? ", update folder reset" : "");

    auto scene = native::UpdateScene::Create(address);
    scene->SetUpdateCallback(update::OnUpdateReport);
    scene->ResetDirectory(choice.reset);
    scene->CheckUpdate();
    engine::Director::Get().ReplaceScene(scene);

    // in the same frame, so the loading screen is up before the first report
    // before the game start points the search list at the layout folders: the shipped file by its path
    panelRoot = engine::LoadLayout("res/layout/LoadingUI.json");
    oLoadingUI = MakeUpdateLoading();
    oLoadingUI->Build(engine::RefPtr<engine::Widget>(dynamic_cast<engine::Widget*>(panelRoot.Get())));
    scene->AddChild(engine::RefPtr<engine::Node>(oLoadingUI->GetLayer()));
}

void UpdateRes::OnReport(int type, const engine::Value& value, double done, double total) {
    if (finished_) return;  // the finished report is the last one
    switch (type) {
        case update::kMessage:
            if (oLoadingUI) oLoadingUI->SetLabelText("lblLoading", engine::AsString(value).value_or(""));
            break;
        case update::kProgress:
            if (!oLoadingUI) break;
            oLoadingUI->SetProgress(engine::AsNumber(value).value_or(0));
            oLoadingUI->SetLabelText("lblDownloadSize", fmt::format("{:.2f}M/{:.2f}M", done, total));
            break;
        case update::kFinished:
            Finish(value);
            break;
        default:
            engine::LogWarn("Not support this CALLBACK_TYPE !");
            break;
    }
}

void UpdateRes::Finish(const engine::Value& code) {
    finished_ = true;
    const std::optional<std::int64_t> whole = update::WholeCode(code);
    if (whole == 0) {
        engine::LogInfo("更新完成");
    } else if (whole) {
        engine::LogError("更新错误, error code = {}", *whole);
    } else {
        // a code that is no whole number says nothing about success: a failure like any other
        engine::LogError("更新错误, error code = {}", code.dump());
    }
    if (oLoadingUI) oLoadingUI->StopPortraits();
    // the layer stays on the update scene until the game start replaces the scene
    panelRoot.Reset();
    engine::Director::Get().GetScheduler().ScheduleNextFrame(
        [] {
            engine::TextureCache::Get().RemoveUnusedTextures();
            if (const auto& start = update::TheHandover().startGame) start();
        },
        "init_game");
}
