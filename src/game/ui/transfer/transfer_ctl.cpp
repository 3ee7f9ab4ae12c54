/*
 * Shows a room of four destination rows and sends the player from the touched row to its screen.
 * Init loads the layout, copies the first row for the other destinations, wires the buttons,
 * registers for the dungeon reply and borrows the shared user info panel. The order of GetConfigs
 * ties rows to actions: titles come from it, and Enter picks the action by the same index. Three
 * rows act at once, while the activity row only sends a request and the room moves on when a
 * usable reply arrives.
 */
#include "game/ui/transfer/transfer_ctl.h"
#include "game/ui/screen_kit.h"

#include "engine/log.h"
#include "engine/ui/button.h"
#include "engine/ui/label_widgets.h"
#include "engine/ui/layout_reader.h"
#include "game/net/net_request.h"
#include "game/net/proto_id.h"
#include "game/system/event/event_system.h"
#include "game/ui/ui_def.h"
#include "game/ui/ui_manager.h"
#include "game/ui/userinfo/user_info_ctl.h"

namespace {

constexpr const char* kFile = TransferUI::kLayoutFile;

}  // namespace

const LayoutLookups& TransferUI::Layout() {
    static const LayoutLookups kLayout{"TransferUI", kFile, {
        {"ListView", "ListView"}, {"ListView/Panel", "Panel"}, {"ListView/Panel/Title_Label", "Label"},
        {"ListView/Panel/Enter_Button", "Button"}, {"Exit_Button", "Button"},
    }};
    return kLayout;
}

// TransferCtl::Destroy has normally run Destroy already; the listening_ flag then makes this
// second call do nothing.
TransferUI::~TransferUI() { Destroy(); }

// Built on each use: the actions reach the screen manager as it is at that moment.
std::vector<TransferUI::Config> TransferUI::GetConfigs() {
    return {
        {"主线剧情", [this] { OpenMainlyUI(); }},
        {"活动副本", [this] { ReqDailyCopyInfo(); }},
        {"玩家竞技", [this] { OpenArenaUI(); }},
        {"试炼之塔", [this] { OpenTowerUI(); }},
    };
}

void TransferUI::Init() {
    uid = UIDef::UI_ID_TRANSFER;
    rootPanel = engine::LoadLayout(kFile);
    // A throw here comes before RegProto, so listening_ is still false and the destructor removes
    // nothing.
    if (!rootPanel) throw engine::ScriptError(std::string("TransferUI: ") + kFile + " did not load");
    uiLayer = engine::MakeRef<engine::TouchGroup>();
    uiLayer->AddWidget(rootPanel);
    InitListView();
    InitTouchEvent();
    RegProto();
    InitUserInfoPanel();
}

void TransferUI::InitListView() {
    list_ = engine::FindWidget<engine::ListView>(*rootPanel, "ListView", kFile);
    // the first row is the layout's own and keeps its title; the others are copies of it
    engine::RefPtr<engine::Widget> first(engine::FindWidget<engine::Widget>(*list_, "Panel", kFile));
    list_->SetItemModel(first);
    const std::vector<Config> configs = GetConfigs();
    // Row 0 exists already, so four configs give three pushes: row 1 becomes item 1, found at
    // count 2 - 1, and is titled 活动副本.
    for (std::size_t row = 1; row < configs.size(); ++row) {
        list_->PushBackDefaultItem();
        engine::Widget* item = list_->GetItem(list_->GetItemCount() - 1);
        engine::FindWidget<engine::Label>(*item, "Title_Label", kFile)->SetText(configs[row].title);
    }
}

void TransferUI::InitTouchEvent() {
    std::weak_ptr<void> alive = alive_;
    // Needs InitListView to have run, as only rows already in the list get a listener.
    for (const auto& item : list_->GetItems()) {
        screen_kit::OnTouchEnded(engine::FindWidget<engine::Button>(*item, "Enter_Button", kFile), alive, [this] { Enter(); });
    }
    screen_kit::OnTouchEnded(engine::FindWidget<engine::Button>(*rootPanel, "Exit_Button", kFile), alive, [this] {
        CloseTransferUI();
        gUIMgr->OpenMainPageUI();
    });
}

// The row under the touch is the list's selection by the time its button hears the touch.
void TransferUI::Enter() {
    const int row = list_->GetCurSelectedIndex();
    std::vector<Config> configs = GetConfigs();
    if (row < 0 || static_cast<std::size_t>(row) >= configs.size()) {
        engine::LogWarn("[TransferUI] no destination in row {}", row);
        return;
    }
    // The action may close the room, so it runs from a local and Enter touches no member after it.
    std::function<void()> action = std::move(configs[static_cast<std::size_t>(row)].action);
    action();
}

void TransferUI::RegProto() {
    gEvent->Reg(ProtoId::NE_FUBEN_ACTIVITY_INFO_RESP, this, &TransferUI::HandleActivityCopyInfo);
    listening_ = true;
}

void TransferUI::InitUserInfoPanel() {
    UserInfoCtl& info = gUserInfoCtl();
    info.ui.RefreshUI();
    engine::RefPtr<engine::Widget> strip(info.GetRootPanel());
    // The panel belongs to the user info controller and may still hang in another screen. It
    // leaves that parent without clean-up, so it can be shown again here.
    strip->RemoveFromParent(false);
    rootPanel->AddChild(strip);
}

void TransferUI::Destroy() {
    if (listening_ && gEvent != nullptr) gEvent->Remove(ProtoId::NE_FUBEN_ACTIVITY_INFO_RESP, this, &TransferUI::HandleActivityCopyInfo);
    listening_ = false;
}

void TransferUI::CloseTransferUI() {
    // Another screen may have taken the strip since, and it must not be pulled out of that one.
    if (engine::Widget* strip = gUserInfoCtl().GetRootPanel(); strip->GetParent() == rootPanel.Get()) strip->RemoveFromParent(false);
    // this room is destroyed here: nothing of it may be touched afterwards
    gUIMgr->CloseTransferUI();
}

void TransferUI::HandleActivityCopyInfo(const EventArg& arg) {
    const engine::Value& reply = arg.Data();
    const engine::Value* list = engine::Find(reply, "activityListData");
    // A failed reply, or a missing, non-array or empty list, leaves the room open. Nothing checks
    // that this room sent the request.
    if (engine::GetBool(reply, "successed") != true || list == nullptr || !list->is_array() || list->empty()) return;
    OpenActivityUI(*list);
}

void TransferUI::OpenMainlyUI() {
    CloseTransferUI();
    gUIMgr->OpenCopyMainlyUI();
}

void TransferUI::ReqDailyCopyInfo() { gNetReq->ReqActivityCopyInfo(); }

// Unlike the story and activity rows, this one and the tower row do not call CloseTransferUI.
void TransferUI::OpenArenaUI() { gUIMgr->OpenArenaUI(); }

void TransferUI::OpenTowerUI() { gUIMgr->OpenTrainTower(); }

void TransferUI::OpenActivityUI(const engine::Value& activityListData) {
    const engine::Value args{{"activityListData", activityListData}};
    CloseTransferUI();
    gUIMgr->OpenCopyActivityUI(args);
}

void TransferCtl::Init() {
    if (ui) Destroy();
    ui = std::make_unique<TransferUI>();
    ui->Init();
}

void TransferCtl::Destroy() {
    if (!ui) return;
    // the room may be closing from its own handler: it goes once that handler is done
    std::shared_ptr<TransferUI> retired(ui.release());
    retired->Destroy();
    // ui is already null, so GetLayer returns null from now on; the empty callback only keeps the
    // object alive until the next frame.
    screen_kit::FrameScheduler().ScheduleNextFrame([retired] {}, "TransferUI release");
}

void RegisterTransferScreens(UIMgr& mgr) {
    mgr.Catalogue().Register<TransferCtlPort>([] { return std::make_unique<TransferCtl>(); });
    mgr.DeclareLayout(TransferUI::Layout());
    RegisterUserInfoPanel(mgr);
}
