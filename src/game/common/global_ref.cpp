#include "game/common/global_ref.h"

#include <memory>

#include "engine/log.h"
#include "game/app/screen_set.h"
#include "game/common/startup_trace.h"
#include "game/net/net.h"
#include "game/net/net_request.h"
#include "game/custom/statistics/game_analytics.h"
#include "game/data/addition/addition_mgr.h"
#include "game/data/data_links.h"
#include "game/data/data_manager.h"
#include "game/data/reader/analytics_reader.h"
#include "game/data/reader/config_reader.h"
#include "game/data/reader/reader_seams.h"
#include "game/common/module_registry.h"
#include "game/common/qel_aux.h"
#include "game/media/sound_manager.h"
#include "game/sdk/sdk_manager.h"
#include "game/sdk/sdk_notice_config.h"
#include "game/system/event/event_system.h"
#include "game/utils/debug_util.h"
#include "game/utils/table_util.h"
#include "game/utils/utils.h"
#include "game/ui/common/show_common_box_data.h"
#include "game/ui/ui_def.h"
#include "game/ui/task/task_net_data.h"
#include "engine/ui/toolkit_reset.h"

namespace global_ref {
namespace {

// Owns the instances behind the names, declared in creation order.
struct Singletons {
    ScreenManagerHolder uiMgr;
    std::unique_ptr<UIDef> uiDef;
    std::unique_ptr<Table> table;
    std::unique_ptr<Debug> debug;
    std::unique_ptr<EventSystem> event;
    MessageBoxHolder messageBox;
    std::unique_ptr<QelAux> qelAux;
    std::unique_ptr<Utils> utils;
    std::unique_ptr<DataManager> dataMgr;
    std::unique_ptr<CommonBoxConfig> commonBoxConfig;
    std::unique_ptr<ConfigsReader> configReader;
    std::unique_ptr<AdditionMgr> additionMgr;
    std::unique_ptr<SDKManager> sdkMgr;
    std::unique_ptr<GameAnalyse> gameAnalyse;
    std::unique_ptr<SDKNoticeConfig> orvelle;
    std::unique_ptr<SoundMgr> soundMgr;
};

void ClearNames();

// The instances, also when the process ends without TearDown (a lost display ends it from
// inside the windowing library): the names are cleared before the members go, so that a
// screen going late does not reach an event system already gone.
struct HeldSingletons {
    std::unique_ptr<Singletons> ptr;
    ~HeldSingletons() {
        if (!ptr) return;
        ClearNames();
        ptr.reset();
    }
};

std::unique_ptr<Singletons>& Held() {
    static HeldSingletons held;
    return held.ptr;
}

template <typename T>
T* Publish(std::unique_ptr<T>& slot) {
    slot = std::make_unique<T>();
    return slot.get();
}

void ClearNames() {
    ClearScreenFrameNames();
    gUIDef = nullptr;
    gTable = nullptr;
    gDebug = nullptr;
    gEvent = nullptr;
    gQelAux = nullptr;
    gUtils = nullptr;
    gDataMgr = nullptr;
    table::seams::SetServerTimeHook(nullptr);
    data_links::SetManagerUser(nullptr);
    gCommonBoxConfig = nullptr;
    gConfigReader = nullptr;
    gAdditionMgr = nullptr;
    gSDKMgr = nullptr;
    gGameAnalyse = nullptr;
    gOrvelle = nullptr;
    gSoundMgr = nullptr;
    gNet = nullptr;
    gNetReq = nullptr;
}

}  // namespace

void Init() {
    auto& held = Held();
    if (held) return;
    held = std::make_unique<Singletons>();
    Singletons& s = *held;
    s.uiMgr = MakeScreenManager();
    TraceStartup("gUIMgr:new");
    RegisterScreens(*s.uiMgr);
    gUIDef = Publish(s.uiDef);
    TraceStartup("gUIDef:new");
    gTable = Publish(s.table);
    gDebug = Publish(s.debug);
    gEvent = Publish(s.event);
    // gEventId is a constant table: nothing to create.
    s.messageBox = MakeMessageBox();
    TraceStartup("gMessageBox:new");
    gQelAux = Publish(s.qelAux);  // loaded by the utilities
    gUtils = Publish(s.utils);
    TraceStartup("gUtils:new");
    gDataMgr = Publish(s.dataMgr);
    // the pieces the manager stands on reach its clock and its player through what it hands in
    table::seams::SetServerTimeHook([manager = gDataMgr] { return manager->GetServerTime(); });
    data_links::SetManagerUser([manager = gDataMgr] { return &manager->GetUserinfo(); });
    TraceStartup("gDataMgr:new");
    gDataMgr->SetHolder(HolderSlot::TaskNetData, &gTaskNetData());
    gCommonBoxConfig = Publish(s.commonBoxConfig);
    // The readers load every design table now, through the search path (update folder first).
    s.configReader = std::make_unique<ConfigsReader>(table::TableSource{});
    s.configReader->LoadAll();
    gConfigReader = s.configReader.get();
    TraceStartup("gConfigReader:new");
    gAdditionMgr = Publish(s.additionMgr);
    TraceStartup("gAdditionMgr:new");
    gSDKMgr = Publish(s.sdkMgr);
    TraceStartup("gSDKMgr:new");
    GameAnalyse::SetRowLookup(&AnalyticsReader::Get);
    gGameAnalyse = Publish(s.gameAnalyse);
    TraceStartup("gGameAnalyse:new");
    gOrvelle = Publish(s.orvelle);
    TraceStartup("gOrvelle:new");
    LoadListeningModules(*s.uiMgr);  // needs gEvent
}

void CreateSoundMgr() {
    auto& held = Held();
    if (!held || held->soundMgr) return;
    auto sound = std::make_unique<SoundMgr>();
    sound->Init();
    TraceStartup("gSoundMgr:Init");
    held->soundMgr = std::move(sound);
    gSoundMgr = held->soundMgr.get();
}

bool IsInitialised() { return Held() != nullptr; }

void TearDown() {
    ClearNames();
    ModuleRegistry::Clear();
    auto& held = Held();
    held.reset();  // members go in reverse order of declaration: the reverse of creation
    engine::ResetToolkit();
    engine::SetConsoleSilenced(false);
}

}  // namespace global_ref
