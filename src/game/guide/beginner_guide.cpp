#include "game/guide/beginner_guide.h"

#include "engine/device.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/ui/layout_reader.h"
#include "game/common/global_cfg.h"
#include "game/data/data_manager.h"
#include "game/data/open_system_cfg.h"
#include "game/data/reader/beginner_guide_reader.h"
#include "game/net/net_request.h"
#include "game/net/proto_id.h"
#include "game/system/event/event_id.h"
#include "game/ui/copy/copy_main_data.h"
#include "game/ui/ui_ctl.h"
#include "game/ui/ui_def.h"
#include "game/ui/ui_manager.h"
#include "game/ui/message_box.h"

namespace {

// Rows the guide treats in a way of their own.
constexpr int kRowFirst = 1;
constexpr int kRowFailTips = 23;
constexpr int kRowStoryOnlyByAdvance = 74;
constexpr int kGuideTypeStory = 4;
// The guide-complete request's type for the end of a guide module (the fight tutorials report
// with types 3 and 4).
constexpr int kModuleEndReport = 1;
// A target not yet on its screen is looked for again after this long.
constexpr float kRetryDelay = 0.25f;
// How often a drawn row looks for a box lying over it.
constexpr float kBoxWatchDelay = 0.1f;

// The feature lock that keeps the control of a module's rows shut below its level, for the
// modules that can come up before it opens: module 9 leads to the exploration tab (open from
// level 5), which a player may reach module 9 without; module 12 to the tower (open from level
// 15), which module 11 at level 10 always comes before. The other guided controls are open by
// the time their rows come: the competition with module 11 at level 10, the arena before module
// 13's arena fight, and the doors the summon rows mark from level 1. 0 for a module with no lock.
int ModuleLock(int module) {
    switch (module) {
        case 9: return open_system::IdDef::ACTIVITIES;
        case 12: return open_system::IdDef::TOWER;
        default: return 0;
    }
}

bool ModuleLockOpen(int module) {
    const int lock = ModuleLock(module);
    return lock == 0 || open_system::GetSystemIsOpen(lock, false);
}

bool IsOneOf(int v, std::initializer_list<int> set) {
    for (int x : set) {
        if (x == v) return true;
    }
    return false;
}

}  // namespace

BeginnerGuide::BeginnerGuide() {
    playStory_ = [](int row, std::function<void()> done) {
        if (gUIMgr == nullptr) return;
        UIMgr::StoryArgs args;
        args.type = 3;
        args.index = 0;
        args.sex = 0;
        args.canMouId = 0;
        args.nCopyId = 0;
        args.finishCallback = std::move(done);
        args.isPrepose = false;
        args.guideIndex = row;
        gUIMgr->ShowStory(args);
    };
}

BeginnerGuide::~BeginnerGuide() {
    if (listening_ && gEvent != nullptr) {
        gEvent->Remove(gEventId.E_NEWER_GUIDE_NEXT_STEP, this, &BeginnerGuide::HandleNextStepMsg);
        gEvent->Remove(ProtoId::NE_END_GUIDE_RESP, this, &BeginnerGuide::HandleEndGuideMsg);
    }
    if (selectNeedGuideLayer) selectNeedGuideLayer->RemoveFromParent(true);
    auto& scheduler = engine::Director::Get().GetScheduler();
    for (engine::ScheduleHandle h : {retry_, boxWatch_, textWatch_}) {
        if (h != engine::kNoSchedule && scheduler.IsScheduled(h)) scheduler.Unschedule(h);
    }
}

const LayoutLookups& BeginnerGuide::SelectLayout() {
    static const LayoutLookups kLayout{"BeginnerGuide", "IsNeedGuide.json", {
        {"ImageBlack", "ImageView"},
        {"ImageBlack/ButtonNeed", "Button"},
        {"ImageBlack/ButtonNotNeed", "Button"},
    }};
    return kLayout;
}

int BeginnerGuide::RowInt(const engine::Value& row, const char* key) {
    return static_cast<int>(engine::AsInt(engine::GetOr(row, key)).value_or(0));
}

std::optional<int> BeginnerGuide::RowScreenId(const engine::Value& row) {
    const engine::Value& name = engine::GetOr(row, "uiId");
    if (!name.is_string() || gUIDef == nullptr) return std::nullopt;
    return gUIDef->GetIdByConstName(name.get<std::string>());
}

// --- life ------------------------------------------------------------------------------------

void BeginnerGuide::Init() {
    moduleShown_ = false;
    BuildOverlay();
    if (!listening_ && gEvent != nullptr) {
        gEvent->Reg(gEventId.E_NEWER_GUIDE_NEXT_STEP, this, &BeginnerGuide::HandleNextStepMsg, "HandleNextStepMsg");
        gEvent->Reg(ProtoId::NE_END_GUIDE_RESP, this, &BeginnerGuide::HandleEndGuideMsg, "HandleEndGuideMsg");
        listening_ = true;
    }
    isRuning = true;
    UpdateSkip();
}

void BeginnerGuide::SetupGuideCfg() {
    if (gDataMgr == nullptr) return;
    const UserInfo& user = gDataMgr->GetUserinfo();
    isNewer = user.isNewerFlag;
    // Tested with the module held from before: the record's module is taken only afterwards.
    if (isNewer || IsShowGuideNow()) isRuning = true;
    nowModule_ = static_cast<int>(engine::AsInt(user.NowModel).value_or(-1));
    nowStep_ = GetStepIdWithModuleId(nowModule_);
    // A story cut off by a logout is told again from the start.
    storyRow_ = 0;
}

bool BeginnerGuide::IsShowGuideNow() {
    if (isNewer) return true;
    switch (nowModule_) {
        case -1:
            return false;
        case 5:
            return gCopyMainData().GetLastCopyInfo().fubenId >= 11106;
        case 7:
            return gCopyMainData().GetLastCopyInfo().fubenId >= 11108;
        case 11:
            return gDataMgr != nullptr && gDataMgr->GetUserinfo().level == 10;
        case 9: case 12:
            return ModuleLockOpen(nowModule_);
        case 6: case 8: case 10: case 13:
            return true;
        default:
            return false;
    }
}

bool BeginnerGuide::IsStopGuide() const {
    return IsOneOf(nowModule_, {-1, 5, 7, 11, 13}) || !ModuleLockOpen(nowModule_);
}

int BeginnerGuide::GetStepIdWithModuleId(int module) const {
    const table::Table& rows = BeginnerGuideReader::GetConfigData();
    for (std::size_t id = 1; id <= rows.Size(); ++id) {
        const engine::Value* row = rows.Find(static_cast<std::int64_t>(id));
        if (row != nullptr && RowInt(*row, "moduleId") == module) return static_cast<int>(id);
    }
    return -1;
}

void BeginnerGuide::ShowModuleGuide(int module) {
    nowModule_ = module;
    nowStep_ = GetStepIdWithModuleId(module);
    isRuning = true;
}

void BeginnerGuide::HideOverlay() {
    if (uiLayer) uiLayer->SetVisible(false);
    wayMark_ = false;
    drawnTarget_.Reset();
    StopFollowingTexts();
    UpdateSkip();
}

void BeginnerGuide::UpdateSkip() {
    if (!menuSkip) return;
    const bool running = isRuning && moduleShown_ && nowModule_ != -1 && nowStep_ > 0 && !gIsSkipNewGuide;
    menuSkip->SetVisible(running && uiLayer && uiLayer->GetParent() != nullptr);
}

void BeginnerGuide::RetryLater() {
    auto& scheduler = engine::Director::Get().GetScheduler();
    if (retry_ != engine::kNoSchedule && scheduler.IsScheduled(retry_)) return;
    const int row = nowStep_;
    retry_ = scheduler.ScheduleOnce(
        [this, row] {
            retry_ = engine::kNoSchedule;
            if (gIsSkipNewGuide || !isRuning || nowStep_ != row || row <= 0 || !currentRootPanel || !IsShowGuideNow()) return;
            if (uiLayer && uiLayer->IsVisible() && !isNextNotFinsh) return;  // drawn meanwhile
            const engine::Value& cfg = BeginnerGuideReader::Get(row);
            if (RowInt(cfg, "guideType") == kGuideTypeStory || RowScreenId(cfg) != currentUid) return;
            ShowGuideWithCfg(cfg, currentRootPanel.Get());
        },
        kRetryDelay, "guide target retry");
}

void BeginnerGuide::WatchForBoxes() {
    auto& scheduler = engine::Director::Get().GetScheduler();
    if (boxWatch_ != engine::kNoSchedule && scheduler.IsScheduled(boxWatch_)) return;
    boxWatch_ = scheduler.ScheduleOnce(
        [this] {
            boxWatch_ = engine::kNoSchedule;
            if (!uiLayer || !uiLayer->IsVisible()) return;  // nothing drawn to step aside from
            const bool box = gMessageBox != nullptr && gMessageBox->isShown;
            if (!box) askingSkip_ = false;
            if (box && !askingSkip_) {
                engine::LogInfo("guide: a box lies over row {}; the overlay steps aside", nowStep_);
                HideOverlay();
                if (!targetTapped_) ReturnAfterBox(nowStep_);
                return;
            }
            // The guided screen made way for another (a team position's card list): a highlight
            // left behind would let through only taps on whatever lies there now. The row takes
            // no action from the other screen; its own screen's report draws it again.
            if (!box && DrawnTargetGone()) {
                engine::LogInfo("guide: the target of row {} left the screen; the overlay steps aside until its screen reports", nowStep_);
                HideOverlay();
                isNextNotFinsh = true;
                return;
            }
            WatchForBoxes();
        },
        kBoxWatchDelay, "guide box watch");
}

void BeginnerGuide::ReturnAfterBox(int row) {
    auto& scheduler = engine::Director::Get().GetScheduler();
    boxWatch_ = scheduler.ScheduleOnce(
        [this, row] {
            boxWatch_ = engine::kNoSchedule;
            // the guide moved on, ended or drew meanwhile: nothing to bring back
            if (gIsSkipNewGuide || !isRuning || nowStep_ != row || isNextNotFinsh || !IsShowGuideNow()) return;
            if (!uiLayer || uiLayer->IsVisible()) return;
            if (gMessageBox != nullptr && gMessageBox->isShown) {
                ReturnAfterBox(row);
                return;
            }
            const engine::Value& cfg = BeginnerGuideReader::Get(row);
            if (!currentRootPanel || RowScreenId(cfg) != currentUid) return;
            ShowGuideWithCfg(cfg, currentRootPanel.Get());
        },
        kBoxWatchDelay, "guide return after a box");
}

void BeginnerGuide::SetGuideEnable() { HideOverlay(); }

void BeginnerGuide::SetGuideFinish() {
    isRuning = false;
    moduleShown_ = false;
    HideOverlay();
    Destroy();
}

// --- screen reports --------------------------------------------------------------------------

void BeginnerGuide::DidOpenUI(int nUIId, engine::Widget* rootPanel) {
    if (gIsSkipNewGuide) return;
    if (!havenSelectNeedGuide && nowStep_ == kRowFirst && engine::DeviceLanguage() == engine::Language::Korean) {
        ShowSelectNeedGuide();
        return;
    }
    if (!uiLayer || !IsShowGuideNow()) return;
    currentUid = nUIId;
    currentRootPanel = engine::RefPtr<engine::Widget>(rootPanel);
    if (nowStep_ < 0) {
        HideOverlay();
        return;
    }
    const engine::Value& row = BeginnerGuideReader::Get(nowStep_);
    if (RowInt(row, "guideType") == kGuideTypeStory) {
        if (nowStep_ != kRowStoryOnlyByAdvance) PlayStoryRow(row);
        return;
    }
    if (RowScreenId(row) != nUIId) {
        if (RowDoneOn(nowStep_, nUIId)) {
            // The player did what the row asks on the way there.
            HideOverlay();
            isNextNotFinsh = false;
            NextStepGuide();
            return;
        }
        ShowWayMark(nowStep_, nUIId, rootPanel);
        return;
    }
    ShowGuideWithCfg(row, rootPanel);
}

// --- advancing -------------------------------------------------------------------------------

void BeginnerGuide::HandleNextStepMsg(const EventArg& arg) {
    const engine::Value* next = engine::Find(arg.Data(), "nextStep");
    if (next != nullptr && next->is_boolean() && next->get<bool>()) NextStepGuide();
}

void BeginnerGuide::NextStepGuide() {
    if (isNextNotFinsh) return;
    isNextNotFinsh = true;
    if (nowStep_ == -1) {
        HideOverlay();
        return;
    }
    const engine::Value& current = BeginnerGuideReader::Get(nowStep_);
    if (RowInt(current, "isComplete") == 1) {
        NextModuleGuide();
        if (IsStopGuide()) {
            SetGuideFinish();
            return;
        }
    }
    if (static_cast<std::size_t>(nowStep_ + 1) > BeginnerGuideReader::GetConfigData().Size()) {
        SetGuideFinish();
        return;
    }
    nowStep_ = PassDoneRows(nowStep_ + 1);
    const engine::Value& row = BeginnerGuideReader::Get(nowStep_);
    if (RowInt(row, "guideType") == kGuideTypeStory) {
        PlayStoryRow(row);
        return;
    }
    DrawOrWait(nowStep_, row);
}

void BeginnerGuide::DrawOrWait(int row, const engine::Value& cfg) {
    if (RowScreenId(cfg) == currentUid) {
        if (IsOneOf(row, {38, 52})) {
            MainSceneCtlPort* main = gUIMgr != nullptr ? gUIMgr->GetMainSceneCtl() : nullptr;
            gUIMgr->DidOpenUI(UIDef::UI_ID_MAIN_SCENE, main != nullptr ? main->GetRoot() : nullptr);
            return;
        }
        // The screen that sent the step often shows the next widget right after (a window that
        // opens): one that is not shown yet is looked for again a frame later, as a report.
        if (currentRootPanel && !RowWidgetShown(cfg, *currentRootPanel) && gUIMgr != nullptr) {
            HideOverlay();
            gUIMgr->DidOpenUI(currentUid, currentRootPanel.Get());
            return;
        }
        ShowGuideWithCfg(cfg, currentRootPanel.Get());
        return;
    }
    HideOverlay();
    if (row == kRowFailTips) {
        if (uiLayer) uiLayer->SetVisible(true);
        DidOpenUI(UIDef::UI_ID_FAIL_FIGHT, gUIMgr != nullptr ? gUIMgr->GetFightFailRootPanel() : nullptr);
    } else if (IsOneOf(row, {32, 42, 57, 68}) && gUIMgr != nullptr) {
        MainSceneCtlPort* main = gUIMgr->GetMainSceneCtl();
        gUIMgr->DidOpenUI(UIDef::UI_ID_MAIN_SCENE, main != nullptr ? main->GetRoot() : nullptr);
    } else {
        ShowWayMark(row, currentUid, currentRootPanel.Get());
    }
}

void BeginnerGuide::NextModuleGuide() {
    // The server keeps the module a login resumes at: it hears of each module's end from the
    // client, so that both take the same step whatever the player could or could not do on
    // the way (a summon door his level keeps shut, an advancement left for later).
    if (nowModule_ > 0 && gNetReq != nullptr) {
        gNetReq->ReqCompeteNewerGuide({{"nType", kModuleEndReport}, {"nModule", nowModule_}});
    }
    nowModule_ = GetStepIdWithModuleId(nowModule_ + 1) > 0 ? nowModule_ + 1 : -1;
    if (nowModule_ == 5) {
        isNewer = false;
        if (gDataMgr != nullptr) gDataMgr->GetUserinfo().isNewerFlag = false;
    }
    // A module that waits for its feature starts from its first row when the feature opens,
    // whichever start point brings it: the last row of the module before, left current, would be
    // drawn again and its action would end the waiting module unseen.
    if (!ModuleLockOpen(nowModule_)) nowStep_ = GetStepIdWithModuleId(nowModule_);
}

void BeginnerGuide::PlayStoryRow(const engine::Value&) {
    HideOverlay();
    // A story row is told once: reports that come while it plays do not start it again.
    if (!playStory_ || storyRow_ == nowStep_) return;
    storyRow_ = nowStep_;
    moduleShown_ = true;
    UpdateSkip();
    const int row = nowStep_;
    playStory_(row, [this, row] {
        if (storyRow_ == row) storyRow_ = 0;
        // Only the story of the current row moves the guide on.
        if (nowStep_ != row) return;
        isNextNotFinsh = false;
        if (gEvent != nullptr) gEvent->Send(gEventId.E_NEWER_GUIDE_NEXT_STEP, engine::Value{{"nextStep", true}});
    });
}

// --- the Korean question, the skip and its reply ---------------------------------------------

void BeginnerGuide::ShowSelectNeedGuide() {
    if (gUIMgr == nullptr || gUIMgr->GetUIController() == nullptr) return;
    if (selectNeedGuideLayer && selectNeedGuideLayer->GetParent() != nullptr) return;
    auto root = engine::LoadLayout(SelectLayout().layoutFile);
    if (!root) throw engine::ScriptError("BeginnerGuide: IsNeedGuide.json did not load");
    auto* black = engine::FindWidget<engine::Widget>(*root, "ImageBlack", "IsNeedGuide.json");
    auto* need = engine::FindWidget<engine::Widget>(*black, "ButtonNeed", "IsNeedGuide.json");
    auto* notNeed = engine::FindWidget<engine::Widget>(*black, "ButtonNotNeed", "IsNeedGuide.json");
    selectNeedGuideLayer = engine::MakeRef<engine::TouchGroup>(UIMgr::POP_WINDOW_TOUCH_PRIORITY);
    selectNeedGuideLayer->AddWidget(root);
    auto close = [this] {
        havenSelectNeedGuide = true;
        engine::RefPtr<engine::TouchGroup> layer = std::move(selectNeedGuideLayer);
        if (layer) layer->RemoveFromParent(true);
    };
    need->AddTouchEventListener([close](engine::Widget*, engine::TouchEventType type) {
        if (type != engine::TouchEventType::Ended) return;
        close();
        MainSceneCtlPort* main = gUIMgr->GetMainSceneCtl();
        gUIMgr->DidOpenUI(UIDef::UI_ID_MAIN_SCENE, main != nullptr ? main->GetRoot() : nullptr);
    });
    notNeed->AddTouchEventListener([this, close](engine::Widget*, engine::TouchEventType type) {
        if (type != engine::TouchEventType::Ended) return;
        EndForGood();
        close();
    });
    gUIMgr->GetUIController()->GetTopLayer()->AddChild(selectNeedGuideLayer);
}

void BeginnerGuide::AskSkip() {
    if (gMessageBox == nullptr) return;
    askingSkip_ = !gMessageBox->isShown;
    // The yes button reads "取消" and only closes; the no button, "确定", skips.
    gMessageBox->ShowMessageBox(
        kSkipText, MessageBox::MESSAGEBOX_TYPE_YESNO,
        [this](int answer) {
            askingSkip_ = false;
            if (answer != MessageBox::MESSAGEBOX_RET_NO) return;
            EndForGood();
            havenSelectNeedGuide = true;
        },
        std::string("取消"), std::string("确定"));
}

// The player declined the guide: the server is told, and the record the client holds says so at
// once, so no screen report, start point or later set-up brings the guide back while the
// server's own word is on its way (its push and reply say the same).
void BeginnerGuide::EndForGood() {
    if (gNetReq != nullptr) gNetReq->EndGuideReq();
    if (gDataMgr != nullptr) {
        UserInfo& user = gDataMgr->GetUserinfo();
        user.isNewerFlag = false;
        user.NowModel = engine::Value(-1);
    }
    isNewer = false;
    nowModule_ = -1;
    nowStep_ = -1;
    SetGuideFinish();
}

void BeginnerGuide::HandleEndGuideMsg(const EventArg&) {
    SetupGuideCfg();
    isRuning = false;
    SetGuideFinish();
}
