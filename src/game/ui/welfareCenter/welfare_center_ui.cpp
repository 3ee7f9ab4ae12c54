/*
 * Turns a tab id into a page that is ready to attach: the layout root is loaded at the first
 * showing, kept in the tab's slot, and handed to the page object to refresh. Init has to run
 * first, since it makes the slots, and Destroy drops the roots but leaves the page objects. Three
 * network replies are passed on to the pages of their tabs, whichever tab is on show. The static
 * helpers draw rewards into numbered slots.
 */
#include "game/ui/welfareCenter/welfare_center_ui.h"

#include "engine/log.h"
#include "engine/ui/image_widgets.h"
#include "engine/ui/layout_reader.h"
#include "game/common/module_registry.h"
#include "game/common/path_cfg.h"
#include "game/data/data_manager.h"
#include "game/net/proto_id.h"
#include "game/system/event/event_system.h"
#include "game/ui/common/picture_node.h"
#include "game/ui/screen_kit.h"
#include "game/ui/ui_manager.h"
#include "game/ui/welfareCenter/welfare_center_define.h"

namespace {

using engine::Value;

constexpr const char* kIconName = "welfareRewardIcon";
constexpr const char* kGiftMarkName = "welfareGiftMark";
constexpr int kStripSlots = 5;
constexpr int kStoreRechargeTab = 2;

engine::Widget* SlotNamed(engine::Widget& panel, int i) { return panel.FindDescendant("child_" + std::to_string(i)); }

// Touch goes off too, since the slot keeps the icon and listener of an earlier reward.
void HideSlot(engine::Widget& slot) {
    slot.SetVisible(false);
    slot.SetTouchEnabled(false);
}

}  // namespace

WelfareCenterUI& gWelfareCenterUI() { return ModuleRegistry::Get<WelfareCenterUI>(); }

WelfareCenterUI::WelfareCenterUI() = default;

WelfareCenterUI::~WelfareCenterUI() { RemoveNetEvent(); }

void WelfareCenterUI::Init() {
    // the page objects stay for the run: a claim's listener may outlive the opening that sent it
    for (int id = 1; id <= welfare::kLastTab; ++id) {
        // operator[] adds the slot at the first opening and finds it at later ones, so one page
        // object serves each id.
        Slot& slot = tObjList[id];
        slot.root = nullptr;
        if (!slot.page) slot.page = MakeWelfarePage(id, *this);
    }
    // Set together with the listeners, because Destroy takes them off only while this is true.
    root = true;
    InitNetEvent();
}

WelfarePage* WelfareCenterUI::PageOf(int tabId) const {
    auto it = tObjList.find(tabId);
    return it != tObjList.end() ? it->second.page.get() : nullptr;
}

engine::Widget* WelfareCenterUI::GetRootByIndex(int tabId) {
    // Set before the checks, so a refused tab id still becomes the current page, and
    // GetCurrentRoot then gives null.
    currentPage = tabId;
    auto it = tObjList.find(tabId);
    auto config = welfare::tWelfareUIConfig().find(tabId);
    if (it == tObjList.end() || config == welfare::tWelfareUIConfig().end()) {
        engine::LogWarn("[gWelfareCenterUI] tab {} has no page", tabId);
        return nullptr;
    }
    Slot& slot = it->second;
    // Loaded once per opening: going back to a tab reuses its widgets, and just the refresh below
    // is repeated.
    if (!slot.root) {
        slot.root = engine::LoadLayout(config->second.rootFile);
        if (!slot.root) throw engine::ScriptError("WelfareCenterUI: " + config->second.rootFile + " did not load");
    }
    if (slot.page) slot.page->Refresh(*slot.root);
    return slot.root.Get();
}

engine::Widget* WelfareCenterUI::RootOf(int tabId) const {
    auto it = tObjList.find(tabId);
    return root && it != tObjList.end() ? it->second.root.Get() : nullptr;
}

engine::Widget* WelfareCenterUI::GetCurrentRoot() const {
    auto it = tObjList.find(currentPage);
    return it != tObjList.end() ? it->second.root.Get() : nullptr;
}

void WelfareCenterUI::Destroy() {
    for (auto& [id, slot] : tObjList) {
        if (slot.root) slot.root->RemoveFromParent(true);
        slot.root = nullptr;
    }
    if (root) RemoveNetEvent();
    // the pages may still have claims out: their listeners stay until their own reply
    root = false;
    firstOpenVip = false;
}

void WelfareCenterUI::InitNetEvent() {
    gEvent->Reg(ProtoId::NE_FRIEND_INVITE_RESP, this, &WelfareCenterUI::OnFriendInvite, "NetFriendInviteCallBack");
    gEvent->Reg(ProtoId::NE_USERFIND_RESP, this, &WelfareCenterUI::OnUserFind, "OpenPartInvite");
    gEvent->Reg(ProtoId::NE_TEAMATKANDDEF_RESP, this, &WelfareCenterUI::OnDailyTarget, "HandleDailyTargetMsg");
}

void WelfareCenterUI::RemoveNetEvent() {
    if (gEvent == nullptr) return;
    // Each removal names the same id, object and method as its registration in InitNetEvent.
    gEvent->Remove(ProtoId::NE_FRIEND_INVITE_RESP, this, &WelfareCenterUI::OnFriendInvite);
    gEvent->Remove(ProtoId::NE_USERFIND_RESP, this, &WelfareCenterUI::OnUserFind);
    gEvent->Remove(ProtoId::NE_TEAMATKANDDEF_RESP, this, &WelfareCenterUI::OnDailyTarget);
}

// The page object exists from Init on, so a reply can reach it before its layout was ever loaded
// or while another tab is shown.
void WelfareCenterUI::OnFriendInvite(const EventArg& arg) {
    if (WelfarePage* page = PageOf(welfare::FRIEND_INVITE_VIEW)) page->OnFriendInvite(arg.Data());
}

void WelfareCenterUI::OnUserFind(const EventArg& arg) {
    if (WelfarePage* page = PageOf(welfare::FRIEND_INVITE_VIEW)) page->OnUserFind(arg.Data());
}

void WelfareCenterUI::OnDailyTarget(const EventArg& arg) {
    if (WelfarePage* page = PageOf(welfare::DAILY_TARGET)) page->OnDailyTarget(arg.Data());
}

// A reward with no picture is logged, but its slot stays visible and tappable. The old icon goes
// first, as a slot can be filled again at a later refresh.
void WelfareCenterUI::ShowRewardInSlot(engine::Widget& slot, const Value& reward, int tag) {
    slot.SetVisible(true);
    if (engine::Node* old = slot.GetChildByName(kIconName)) old->RemoveFromParent(true);
    if (auto picture = DataManager::GetPicWithCount(reward)) {
        engine::RefPtr<engine::Node> icon = common_ui::MakePictureNode(*picture);
        icon->SetName(kIconName);
        const engine::Size size = slot.GetContentSize();
        common_ui::ShrinkToFit(*icon, size);
        icon->SetPosition(screen_kit::SlotCentre(slot));
        slot.AddChild(icon, -1);
    } else {
        engine::LogWarn("[gWelfareCenterUI] a reward that is no triple is skipped: {}", reward.dump());
    }
    slot.SetTag(tag);
    slot.SetTouchEnabled(true);
    const Value type = reward.is_array() && !reward.empty() ? engine::AsInt(reward[0]).value_or(0) : 0;
    const Value id = reward.is_array() && reward.size() > 1 ? engine::AsInt(reward[1]).value_or(0) : 0;
    // The listener sits on the slot itself, so a bare pointer to the slot is enough; type and id
    // are copied because reward is just a reference.
    engine::Widget* at = &slot;
    slot.AddTouchEventListener([at, type, id](engine::Widget*, engine::TouchEventType event) {
        if (event == engine::TouchEventType::Ended && gUIMgr != nullptr) {
            gUIMgr->ShowDescribe(type, id, at->ConvertToWorldSpace({0, 0}));
        }
    });
}

void WelfareCenterUI::SetReward(engine::Widget& panel, const Value& rewards) {
    const int n = rewards.is_array() ? static_cast<int>(rewards.size()) : 0;
    // Integer division centres the strip: 1 or 2 rewards start at slot 3, 3 or 4 at slot 2, and 5
    // at slot 1. With 3 rewards, 4 - 4 / 2 = 2, so slots 2 to 4 are filled.
    const int first = 4 - (n + 1) / 2;
    for (int i = 1; i <= kStripSlots; ++i) {
        engine::Widget* slot = SlotNamed(panel, i);
        if (slot == nullptr) continue;
        const int k = i - first;  // from 0
        if (i < first || k >= n || n == 0) {
            HideSlot(*slot);
            continue;
        }
        ShowRewardInSlot(*slot, rewards[static_cast<std::size_t>(k)], k + 1);
    }
}

// Unlike SetReward this hides nothing: slots past the last reward stay as they were, and a value
// that is no array leaves the panel untouched.
void WelfareCenterUI::SetRewardWithOutAuto(engine::Widget& panel, const Value& rewards, bool isAddPic) {
    if (!rewards.is_array()) return;
    for (std::size_t i = 0; i < rewards.size(); ++i) {
        engine::Widget* slot = SlotNamed(panel, static_cast<int>(i) + 1);
        if (slot == nullptr) continue;
        ShowRewardInSlot(*slot, rewards[i], static_cast<int>(i) + 1);
        // A mark from an earlier call is kept, so a second fill does not stack another.
        if (!isAddPic || slot->GetChildByName(kGiftMarkName) != nullptr) continue;
        auto mark = engine::MakeRef<engine::ImageView>();
        mark->SetName(kGiftMarkName);
        mark->LoadTexture(gImagesPath + "/common/store_word_give.png");
        const engine::Size size = slot->GetContentSize();
        mark->SetPosition(slot->FromCorner({size.width / 2 - 0.45f * size.width, size.height / 2 + 0.45f * size.height}));
        slot->AddChild(mark, 1);
    }
}

void WelfareCenterUI::GoToPayAndCloseMe() {
    if (gUIMgr == nullptr) return;
    // The calling page's widgets may be gone after this call, so the next step uses nothing of the
    // page or the host.
    gUIMgr->CloseWelfareCenter();
    gUIMgr->OpenStoreUI(kStoreRechargeTab);
}
