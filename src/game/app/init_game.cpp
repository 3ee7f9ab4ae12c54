/*
 * Brings the client from finished update stage to open login screen in one synchronous run:
 * settings, overrides and application notices first, then the services, each started once what it
 * leans on is there. The services are reached through process-wide pointers, which the delayed
 * foreground work tests again before use. That work starts at the foreground notice, waits in the
 * director's scheduler and ends in the network client and the store. Shutdown takes the notices
 * away before it tears the services down.
 */
#include "game/app/init_game.h"

#include "engine/device.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/notification_center.h"
#include "native/io_loop.h"
#include "game/common/startup_trace.h"
#include "game/ui/ui_manager.h"
#include "game/common/global_overload.h"
#include "game/common/path_cfg.h"
#include "game/media/sound_manager.h"
#include "game/utils/utils.h"
#include "game/data/data_manager.h"
#include "game/data/reader/config_reader.h"
#include "game/common/channel_cfg.h"
#include "game/common/global_cfg.h"
#include "game/common/global_const.h"
#include "game/common/global_ref.h"
#include "game/custom/statistics/game_analytics.h"
#include "game/common/module_registry.h"
#include "game/common/path_cfg.h"
#include "game/net/net.h"
#include "game/net/net_request.h"
#include "native/sdk_impl_bridge.h"

namespace {

constexpr float kForegroundDelay = 0.1f;

// Runs from the scheduler, later than the notice that asked for it, so it tests the globals itself
// and does not rely on the check made there. A missing network client skips only the heartbeat;
// the store is still tried.
void SendForegroundHeartbeat() {
    if (gNetReq != nullptr) {
        gNetReq->RespServerHeartBeat();
        TraceStartup("gNetReq:RespServerHeartBeat");
    }
    // only once the store was opened in this run: before that it holds no order
    if (gUIMgr == nullptr) return;
    if (StoreCtlPort* store = gUIMgr->Catalogue().Find<StoreCtlPort>()) store->ConnectSucced();
}

}  // namespace

namespace init_game {

void Load() {
    // The common helpers and the class helper are part of the program: nothing to load.
    global_cfg::Init();
    channel_cfg::Init();
    engine::LogInfo("Channel Id {}", gChannelId);
    // decided here from gUIUsePlist, so the settings must come first
    global_overload::Install({gUIUsePlist, {}});
    TraceStartup(gUIUsePlist ? "overrides:Install(sheets)" : "overrides:Install");
    // From here a notice can arrive while InitGame is still to run; the foreground handler copes
    // because it returns while gDataMgr is null.
    engine::SetAppNoticeHandlers({applicationDidEnterBackground, applicationWillEnterForeground});
    InitGame();
}

void InstallFrameHooks() {
    auto& director = engine::Director::Get();
    director.AddFrameHook(engine::FramePhase::Network, [](float) { native::PollIo(); }, "network poll");
    director.AddFrameHook(engine::FramePhase::Network,
                          [](float) { engine::NotificationCenter::Shared().DeliverQueued(); }, "native notices");
}

}  // namespace init_game

void InitGame() {
    path_cfg::Init();
    global_ref::Init();
    global_const::Init();
    gUtils->Init(gIsRelease);
    TraceStartup("gUtils:Init");
    gUtils->Services().sImagesPath = gImagesPath;
    // The sound manager is created further down, so the lambda looks at gSoundMgr on each click; a
    // click before that makes no sound.
    gUtils->Services().PlayClick = [] {
        if (gSoundMgr != nullptr) gSoundMgr->Play(SoundMgr::EFFECT_CLICK);
    };
    // gNet is the address of the object the registry hands out by reference, so nothing may delete
    // it through this pointer.
    gNet = &ModuleRegistry::Get<Net>();
    TraceStartup("gNet:new");
    gNet->Init();  // needs gEvent and gUIMgr
    TraceStartup("gNet:Init");
    gDataMgr->Init();  // needs the protocol ids
    TraceStartup("gDataMgr:Init");
    global_ref::CreateSoundMgr();
    gGameAnalyse->Init();
    TraceStartup("gGameAnalyse:Init");
    gConfigReader->Init();
    TraceStartup("gConfigReader:Init");
    gUIMgr->OpenUIScene();
    TraceStartup("gUIMgr:OpenUIScene");
    gUIMgr->OpenLoginUI();  // plays the login music: gSoundMgr must exist
    TraceStartup("gUIMgr:OpenLoginUI");
    if (engine::TargetPlatform() == engine::Platform::Android) {
        native::SDKImplBridge::sharedInstance()->doInit();
        TraceStartup("SDKImplBridge:doInit");
    }
}

void applicationDidEnterBackground() { engine::LogInfo("applicationDidEnterBackground"); }

void applicationWillEnterForeground() {
    // The null test must stay first, as it keeps GetUserinfo from being called without a data
    // manager.
    if (gDataMgr == nullptr || !gDataMgr->GetUserinfo().isLogin) return;
    engine::LogInfo("applicationWillEnterForeground");
    engine::LogInfo("send heartbeat in {} s", kForegroundDelay);
    auto& scheduler = engine::Director::Get().GetScheduler();
    scheduler.ScheduleOnce(SendForegroundHeartbeat, kForegroundDelay, "applicationWillEnterForeground");
}

void ShutdownGame() {
    // Empty handlers replace both notices first, so that neither function is called while the
    // globals go away.
    engine::SetAppNoticeHandlers({});
    global_ref::TearDown();
    global_cfg::Reset();
    gChannelId = 0;
}
