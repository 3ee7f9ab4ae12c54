/*
 * Runs the activity-reward tab: a container that swaps two pages, gift code and friend invitation,
 * in and out of one panel. A page is built by its first GetSelfRoot and after that only detached
 * and added again, so it keeps its widgets across a switch. Parts of the set-up run on later
 * frames through step_, which Destroy cancels. Gift-code replies come back through the reward
 * holder, invitation replies through gEvent. Closing the container destroys both pages before it
 * drops its own root.
 */
#include "game/ui/activity/active_reward_ui.h"

#include "engine/director.h"
#include "engine/log.h"
#include "engine/ui/image_widgets.h"
#include "engine/ui/label_widgets.h"
#include "engine/ui/layout_reader.h"
#include "game/common/global_const.h"
#include "game/common/path_cfg.h"
#include "game/data/data_manager.h"
#include "game/data/reader/language_reader.h"
#include "game/data/value_forms.h"
#include "game/media/sound_manager.h"
#include "game/net/net_request.h"
#include "game/net/proto_id.h"
#include "game/system/event/event_id.h"
#include "game/system/event/event_system.h"
#include "game/ui/activity/activity_const_define.h"
#include "game/ui/activity/activity_data.h"
#include "game/ui/library/library_base_ui.h"
#include "game/ui/screen_kit.h"
#include "game/ui/ui_ctl.h"
#include "game/ui/ui_manager.h"
#include "game/ui/message_box.h"

namespace {

using engine::Value;

constexpr int kCdkeyResp = 2006;
constexpr int SHOW_CDKEY_REWARD = 1003;
constexpr int kCdkeyEvent = 10123;
constexpr const char* kEditBackground = "/common/pub_bg_window_inside.png";
const engine::Rect kEditInsets{{16, 14}, {25, 21}};

// The code edit box of the reward pages: each page gives its size, length and touch priority.
engine::RefPtr<engine::EditBox> MakeCodeBox(engine::Size size, int maxLength, int priority, const char* placeholder) {
    auto box = engine::MakeRef<engine::EditBox>(size, gImagesPath + kEditBackground, priority, kEditInsets);
    box->SetAnchorPoint({0, 0});
    box->SetMaxLength(maxLength);
    box->SetFontName(gFontsPath + "/fzctjs.ttf");
    box->SetFontSize(25);
    box->SetFontColor({0, 0, 0});
    box->SetPlaceHolder(LanguageReader::GetString(placeholder));
    box->SetReturnTypeDone();
    return box;
}

void Unschedule(engine::ScheduleHandle& handle) {
    if (handle != engine::kNoSchedule) screen_kit::FrameScheduler().Unschedule(handle);
    handle = engine::kNoSchedule;
}

}  // namespace

// --- gift code ---------------------------------------------------------------------------------

const LayoutLookups& ActiveCDKUI::Layout() {
    static const LayoutLookups kLayout{"ActiveCDKUI", kLayoutFile, {{"btnGetReward", "Button"}, {"editBox", "Panel"}}};
    return kLayout;
}

ActiveCDKUI::~ActiveCDKUI() { Destroy(); }

// The root goes back to the caller before the page is complete: the layout stands in this frame,
// the button works in the next and the edit box appears in the one after. Later calls return the
// same root and schedule nothing.
engine::Widget* ActiveCDKUI::GetSelfRoot() {
    if (root) return root.Get();
    root = engine::LoadLayout(kLayoutFile);
    if (!root) throw engine::ScriptError(std::string("ActiveCDKUI: ") + kLayoutFile + " did not load");
    // the button on the next frame, the edit box on the one after
    step_ = screen_kit::FrameScheduler().ScheduleNextFrame([this] {
        // Cleared first, because InitUI stores the handle of the next step here; clearing
        // afterwards would put that step beyond the reach of Destroy.
        step_ = engine::kNoSchedule;
        InitUI();
    }, "gift code page set-up");
    return root.Get();
}

void ActiveCDKUI::InitUI() {
    screen_kit::OnTouchEnded(engine::FindWidget<engine::Button>(*root, "btnGetReward", kLayoutFile), [this] { Redeem(); });
    step_ = screen_kit::FrameScheduler().ScheduleNextFrame([this] {
        step_ = engine::kNoSchedule;
        InitEditBox();
    }, "gift code edit box");
}

void ActiveCDKUI::InitEditBox() {
    editAccount = MakeCodeBox({245, 47}, kMaxLength, 0, "请输入激活码");
    engine::FindWidget<engine::Widget>(*root, "editBox", kLayoutFile)->AddChild(editAccount);
}

void ActiveCDKUI::Redeem() {
    screen_kit::PlaySound(SoundMgr::EFFECT_CONFIRM);
    // The button works one frame before the edit box exists; a press in between counts as an empty
    // code.
    const std::string code = editAccount ? editAccount->GetText() : std::string();
    if (code.empty()) {
        screen_kit::ShowBox("请输入激活码");
        return;
    }
    activeRewardData().RegNetCallback(kCdkeyResp, [this](const Value& data) { OnReward(data); });
    // sent as typed; the request's JSON body escapes it and nothing logs it
    if (gNetReq != nullptr) gNetReq->CDKEYRewardReq(code);
    // Emptied after sending, so pressing again without typing leads to the prompt instead of a
    // second request.
    editAccount->SetText("");
}

void ActiveCDKUI::OnReward(const Value& data) {
    if (gEvent != nullptr) gEvent->Send(gEventId.E_ANALYSE_CUSTOM_EVENT, Value{{"eventId", kCdkeyEvent}});
    if (gUIMgr != nullptr) gUIMgr->ShowCommonBox(SHOW_CDKEY_REWARD, Value{{"title", "兑换奖励"}, {"data", data}});
}

// The step is cancelled first, since it would look for widgets under a root that is gone. The
// local reference keeps the widget alive through RemoveFromParent while the page already counts as
// destroyed; the next GetSelfRoot builds it anew.
void ActiveCDKUI::Destroy() {
    Unschedule(step_);
    if (!root) return;
    engine::RefPtr<engine::Widget> held = std::move(root);
    held->RemoveFromParent(true);
    editAccount = nullptr;
}

// --- friend invitation ---------------------------------------------------------------------------

const LayoutLookups& ActivityFriendInviteUI::Layout() {
    static const LayoutLookups kLayout{"ActivityFriendInviteUI", kLayoutFile, {
        {"lblIdNumber", "Label"}, {"lblFriendNumber", "Label"}, {"panelEditBox", "Panel"},
        {"btnFriendInvit", "Button"}, {"panelIsInvited", "Panel"}, {"imgvFrindID", "ImageView"},
        {"lblFriendID", "Label"},
    }};
    return kLayout;
}

const LayoutLookups& ActivityFriendInviteUI::PopupLayout() {
    static const LayoutLookups kLayout{"ActivityFriendInviteUI popup", kPopupFile, {
        {"lblName", "Label"}, {"lblLevel", "Label"}, {"imgvPlayerHead", "ImageView"},
        {"btnCancel", "Button"}, {"btnAdd", "Button"},
    }};
    return kLayout;
}

ActivityFriendInviteUI::~ActivityFriendInviteUI() { Destroy(); }

engine::Widget* ActivityFriendInviteUI::GetSelfRoot() {
    if (root) return root.Get();
    root = engine::LoadLayout(kLayoutFile);
    if (!root) throw engine::ScriptError(std::string("ActivityFriendInviteUI: ") + kLayoutFile + " did not load");
    RefreshUI();
    // Registered once per build, as a kept root returns early above. A page that ShowPage has
    // taken off the panel still receives both replies.
    gEvent->Reg(ProtoId::NE_FRIEND_INVITE_RESP, this, &ActivityFriendInviteUI::NetFriendInviteCallBack,
                "NetFriendInviteCallBack");
    gEvent->Reg(ProtoId::NE_USERFIND_RESP, this, &ActivityFriendInviteUI::SearchFriendInfo, "SearchFriendInfo");
    return root.Get();
}

void ActivityFriendInviteUI::Destroy() {
    Unschedule(step_);
    popup_.Close();
    if (!root) return;
    engine::RefPtr<engine::Widget> held = std::move(root);
    held->RemoveFromParent(true);
    editBox = nullptr;
    // Only the removals need the event system, so the widgets are released before this test and go
    // even when gEvent is already null.
    if (gEvent == nullptr) return;
    gEvent->Remove(ProtoId::NE_FRIEND_INVITE_RESP, this, &ActivityFriendInviteUI::NetFriendInviteCallBack);
    gEvent->Remove(ProtoId::NE_USERFIND_RESP, this, &ActivityFriendInviteUI::SearchFriendInfo);
}

// Picks between two states from usedCDK. Empty or "0" means no inviter yet, and the entry is set
// up on the next frame; any other text, say 12345, hides the button and is shown as the inviter's
// code.
void ActivityFriendInviteUI::RefreshUI() {
    const InviteReward& invite = gDataMgr->GetUserinfo().inviteReward;
    engine::FindWidget<engine::Label>(*root, "lblIdNumber", kLayoutFile)->SetText(invite.myCDK);
    engine::FindWidget<engine::Label>(*root, "lblFriendNumber", kLayoutFile)->SetText(std::to_string(invite.myCDKCount));
    auto* btn = engine::FindWidget<engine::Button>(*root, "btnFriendInvit", kLayoutFile);
    if (invite.usedCDK.empty() || invite.usedCDK == "0") {
        Unschedule(step_);
        step_ = screen_kit::FrameScheduler().ScheduleNextFrame([this] {
            step_ = engine::kNoSchedule;
            TouchEvent();
        }, "friend invite edit box");
        return;
    }
    btn->SetVisible(false);
    engine::FindWidget<engine::Widget>(*root, "panelIsInvited", kLayoutFile)->SetVisible(true);
    engine::FindWidget<engine::ImageView>(*root, "imgvFrindID", kLayoutFile)->LoadTexture(gImagesPath + "/activity/friend_id.png");
    engine::FindWidget<engine::Label>(*root, "lblFriendID", kLayoutFile)->SetText(invite.usedCDK);
}

void ActivityFriendInviteUI::TouchEvent() {
    CreateEditBox();
    auto* btn = engine::FindWidget<engine::Button>(*root, "btnFriendInvit", kLayoutFile);
    // a refresh after a success that the player record does not show yet offers the entry again
    btn->SetTouchEnabled(true);
    screen_kit::OnTouchEnded(btn, [this] { LookUp(); });
}

void ActivityFriendInviteUI::CreateEditBox() {
    auto* panel = engine::FindWidget<engine::Widget>(*root, "panelEditBox", kLayoutFile);
    // A repeated refresh would otherwise stack a new box on the old one; text typed so far goes
    // with the old box.
    panel->RemoveAllChildren(true);
    editBox = MakeCodeBox({242, 45}, kMaxLength, -1, "请输入好友ID");
    panel->AddChild(editBox);
}

// friendCode links the two steps: the lookup receives it here, and OpenPartInvite passes the same
// member to the popup when the search reply arrives.
void ActivityFriendInviteUI::LookUp() { friend_invite::LookUp(editBox.Get(), friendCode); }

void ActivityFriendInviteUI::SearchFriendInfo(const EventArg& arg) { OpenPartInvite(arg.Data()); }

void ActivityFriendInviteUI::OpenPartInvite(const Value& tData) { popup_.Open(tData, friendCode); }

void ActivityFriendInviteUI::NetFriendInviteCallBack(const EventArg& arg) {
    const Value& reply = arg.Data();
    if (engine::GetBool(reply, "result") != true) {
        screen_kit::ShowErrorBox(reply);
        return;
    }
    screen_kit::ShowBox("受邀成功！快达到指定等级领取奖励吧~");
    // Blocks another press until RefreshUI has decided: with usedCDK set the inviter is shown,
    // otherwise TouchEvent builds a fresh box on the next frame and enables the button again.
    engine::FindWidget<engine::Button>(*root, "btnFriendInvit", kLayoutFile)->SetTouchEnabled(false);
    if (editBox) editBox->SetVisible(false);
    RefreshUI();
}

// --- the container -------------------------------------------------------------------------------

const LayoutLookups& ActiveRewardBaseUI::Layout() {
    static const LayoutLookups kLayout{"ActiveRewardBaseUI", kLayoutFile, {
        {"btnChangeReward", "Button"}, {"btnFriendInvite", "Button"}, {"btnOnlineReward", "Button"},
        {"btnGrowReward", "Button"}, {"imgvBg", "ImageView"}, {"panelPage", "Panel"},
    }};
    return kLayout;
}

ActiveRewardBaseUI::ActiveRewardBaseUI() = default;

ActiveRewardBaseUI::~ActiveRewardBaseUI() { Destroy(); }

void ActiveRewardBaseUI::Init(const Value&) {
    // Must precede the loop below, which disables the button of the current page: at opening
    // btnChangeReward is disabled and btnFriendInvite can be pressed.
    currentPage = activity::SHOW_CDKEY_VIEW;
    root = engine::LoadLayout(kLayoutFile);
    if (!root) throw engine::ScriptError(std::string("ActiveRewardBaseUI: ") + kLayoutFile + " did not load");
    tActiveObjList = {
        {activity::SHOW_CDKEY_VIEW, {&cdk_, engine::FindWidget<engine::Button>(*root, "btnChangeReward", kLayoutFile)}},
        {activity::SHOW_FRIEND_INVITE_VIEW,
         {&invite_, engine::FindWidget<engine::Button>(*root, "btnFriendInvite", kLayoutFile)}},
    };
    for (auto& [page, entry] : tActiveObjList) {
        LibraryBaseUI::SetBtnEnabled(entry.btn, page != currentPage);
        // The init capture gives the handler its own copy of the page number; before C++20 a
        // structured binding cannot be captured by its plain name.
        screen_kit::OnTouchEnded(entry.btn, [this, page = page] {
            screen_kit::PlaySound(SoundMgr::EFFECT_CLICK);
            ShowPage(page);
        });
    }
    // This button and the next have no entry in tActiveObjList, so a press on them could not lead
    // to a page.
    engine::FindWidget<engine::Widget>(*root, "btnOnlineReward", kLayoutFile)->SetVisible(false);
    engine::FindWidget<engine::Widget>(*root, "btnGrowReward", kLayoutFile)->SetVisible(false);
    auto* bg = engine::FindWidget<engine::ImageView>(*root, "imgvBg", kLayoutFile);
    bg->LoadTexture(gImagesPath + "/common_bg/bg_commom.png");
    bg->SetScale(gScale);
    engine::FindWidget<engine::Widget>(*root, "panelPage", kLayoutFile)
        ->AddChild(engine::RefPtr<engine::Widget>(cdk_.GetSelfRoot()));
    // Set before Init, so the handler is in place when the holder starts. It captures nothing and
    // so does not depend on this container's lifetime.
    activeRewardData().onRefused = [](const engine::Value& reply) { screen_kit::ShowErrorBox(reply); };
    activeRewardData().Init();
}

void ActiveRewardBaseUI::ShowPage(int page) {
    // The count test guards the lookups below: operator[] on an unknown page would insert an Entry
    // with null pointers, which would then be used.
    if (page == currentPage || tActiveObjList.count(page) == 0) return;
    Entry& current = tActiveObjList[currentPage];
    LibraryBaseUI::SetBtnEnabled(current.btn, true);
    // Detached without clean-up; the page's own reference keeps the widget for the next switch.
    if (engine::Widget* shown = current.obj->GetSelfRoot()) shown->RemoveFromParent(false);
    currentPage = page;
    Entry& next = tActiveObjList[page];
    LibraryBaseUI::SetBtnEnabled(next.btn, false);
    engine::FindWidget<engine::Widget>(*root, "panelPage", kLayoutFile)
        ->AddChild(engine::RefPtr<engine::Widget>(next.obj->GetSelfRoot()));
}

// The pages go first, while the panel they hang in still exists. The map is cleared along with the
// root because its button pointers refer into that tree. A call before Init or after an earlier
// Destroy stops at the root test and leaves the reward holder alone.
void ActiveRewardBaseUI::Destroy() {
    cdk_.Destroy();
    invite_.Destroy();
    if (!root) return;
    root = nullptr;
    tActiveObjList.clear();
    activeRewardData().Destroy();
}
