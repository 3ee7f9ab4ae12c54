/*
 * Shows one message list at a time, world, private or guild, and sends what the player types to
 * the matching room. GetSelfRoot builds the page on first use and DidHide takes it down, so the
 * raw widget pointers are valid only in between. Messages live in chatData; the page draws rows
 * from those lists and relies on a row and its record having the same position. Pushes and send
 * replies arrive through callbacks given to chatData, and nBtnShowFlag decides which list a
 * message is sent to or drawn in. The private target is kept in tSelectHeroData and has to be
 * chosen before a private message can go out.
 */
#include "game/ui/communication/social_chat/social_chat_ui.h"

#include "engine/director.h"
#include "engine/log.h"
#include "engine/ui/layout_reader.h"
#include "game/common/path_cfg.h"
#include "game/common/module_registry.h"
#include "game/data/card_list_data.h"
#include "game/data/data_manager.h"
#include "game/data/prop_list_data.h"
#include "game/data/reader/language_reader.h"
#include "game/data/reader/shield_font_reader.h"
#include "game/data/value_forms.h"
#include "game/media/sound_manager.h"
#include "game/net/net_request.h"
#include "game/net/proto_id.h"
#include "game/ui/communication/social_base_ui.h"
#include "game/ui/communication/social_chat/chat_data.h"
#include "game/ui/communication/social_const_define.h"
#include "game/ui/library/library_net_data.h"
#include "game/ui/mainscene/mainscene_ctl.h"
#include "game/ui/screen_kit.h"
#include "game/ui/ui_manager.h"
#include "game/ui/message_box.h"
#include "game/utils/utils.h"

namespace {

using engine::Value;
using social::tChatConfig;

constexpr const char* kEmptyText = "输入的消息不能为空！";
constexpr const char* kRefusedText = "当前好友不在线，只能在线聊天哦~";
constexpr const char* kChooseTarget = "请选择玩家进行私聊哦~";
constexpr const char* kNoUnion = "您当前没有加入公会！";
constexpr const char* kFriendAsked = "添加好友请求发送成功";
constexpr const char* kVipGrey = "/welfare/welfare_vip_grey.png";
constexpr const char* kVipColour = "/welfare/welfare_vip.png";
constexpr const char* kInputBack = "/common/pub_bg_window_inside.png";

// A null or unreadable id is not the player. Messages filed by OnSendConfirmed carry the player's
// own userId, so a tap on their portrait is recognised here.
bool IsPlayer(const Value& userId) {
    if (gDataMgr == nullptr || userId.is_null()) return false;
    return user_forms::ReadNumber(userId) == gDataMgr->GetUserinfo().userId;
}

// Without a data manager this returns 0, the same as having no guild. A caller that got a non-zero
// id may therefore use gDataMgr without a further check.
std::int64_t MyUnionId() { return gDataMgr != nullptr ? gDataMgr->GetUserinfo().myUnionId : 0; }

// The design card id of the exploration team's leader (position 5), or 0 while that place is empty.
std::int64_t LeaderCardId() {
    if (gDataMgr == nullptr) return 0;
    const auto userCardId = gDataMgr->GetTeamListData().GetUserCardId(TeamListData::TEAM_TYPE_EXPLORE, 5);
    if (!userCardId) return 0;
    const auto card = gDataMgr->GetCardListData().GetCardInfo(Value(*userCardId));
    return card ? card->cardId : 0;
}

// With a fallback, an empty string is replaced just like a missing or null field; without one, all
// three come out as empty text. Other types are turned into text.
std::string TextOf(const Value& record, const char* key, const char* fallback) {
    const Value* v = engine::Find(record, key);
    if (v == nullptr || v->is_null() || (fallback != nullptr && v->is_string() && v->get<std::string>().empty())) {
        return fallback != nullptr ? fallback : "";
    }
    return user_forms::AsText(*v);
}

// Kinds other than private and guild give the world list. The reference is to the live list in
// chatData, so copy what must outlast a change.
const std::vector<Value>& ListOf(int kind) {
    ChatData& data = chatData();
    if (kind == tChatConfig.SHOW_PRIVATE_CHAT) return data.tPrivateChatList;
    if (kind == tChatConfig.SHOW_UNION_CHAT) return data.tUnionChatList;
    return data.tChatList;
}

}  // namespace

SocialChatUI& gSocialChatUI() { return ModuleRegistry::Get<SocialChatUI>(); }

const LayoutLookups& SocialChatUI::Layout() {
    // These names match the lookups in FindWidgets, BtnShowSocialContact and PushChatCell. The
    // "panelCell/" entries are children of the row template and are looked up in each new row.
    static const LayoutLookups kLayout{"SocialChatUI", kLayoutFile, {
        {"panelChatInfo", "Panel"}, {"btnSend", "Button"}, {"lstvChat", "ListView"}, {"panelCell", "Panel"},
        {"panelCell/lblName", "Label"}, {"panelCell/lblNeiRong", "Label"}, {"panelCell/lblTime", "Label"},
        {"panelCell/btnHeroPic", "Button"}, {"panelCell/imgvVIP", "ImageView"}, {"panelCell/lblVIPLevel", "LabelAtlas"},
        {"lblRecieveName", "Label"}, {"slider", "Slider"},
        {"btnWorldChat", "Button"}, {"btnPrivateChat", "Button"}, {"btnUnionChat", "Button"},
    }};
    return kLayout;
}

// The scheduled callbacks hold `this`, so they must not outlive the page object.
SocialChatUI::~SocialChatUI() { CancelTimers(); }

// `root` is set before Init runs, because the lookups there search below it. A layout that does
// not load raises a script error.
engine::Widget* SocialChatUI::GetSelfRoot() {
    if (!root) {
        root = engine::LoadLayout(kLayoutFile);
        if (!root) throw engine::ScriptError("SocialChatUI: SocialContackChat.json did not load");
        Init();
    }
    return root.Get();
}

void SocialChatUI::FindWidgets() {
    panelChatInfo = engine::FindWidget<engine::Widget>(*root, "panelChatInfo", kLayoutFile);
    btnSend = engine::FindWidget<engine::Button>(*root, "btnSend", kLayoutFile);
    lstvChatList = engine::FindWidget<engine::ListView>(*root, "lstvChat", kLayoutFile);
    // Held by a counted reference, unlike the other widgets, because RefreshUI takes the template
    // out of the tree that would otherwise keep it alive.
    panelCell = engine::RefPtr<engine::Widget>(engine::FindWidget<engine::Widget>(*root, "panelCell", kLayoutFile));
    lblRecieveName = engine::FindWidget<engine::Label>(*root, "lblRecieveName", kLayoutFile);
    slider = engine::FindWidget<engine::Slider>(*root, "slider", kLayoutFile);
}

// The order matters: the widgets come first, the channel buttons have to exist before AddRedPoint
// uses them, and RefreshUI sets the row template before it fills the list.
void SocialChatUI::Init() {
    FindWidgets();
    if (gUtils != nullptr) gUtils->SetLabelFont(root.Get());
    chatData().RegNetEvent();
    BtnShowSocialContact();
    RefreshUI();
    friendList().RegNetEvent();
    NetPushCallBack();
    // The input box is made one frame later. Until then editAccount is null and the send button
    // has no listener.
    initHandlerEditBox = screen_kit::FrameScheduler().ScheduleNextFrame(
        [this] {
            initHandlerEditBox = engine::kNoSchedule;
            InitConstUI();
        },
        "chat input box");
    AddRedPoint();
}

void SocialChatUI::InitConstUI() {
    if (!root) return;
    auto box = engine::MakeRef<engine::EditBox>(engine::Size{410, 37}, std::string(gImagesPath) + kInputBack, 0,
                                                engine::Rect{{16, 14}, {25, 21}});
    box->SetFontName(gFontsPath + "/fzctjs.ttf");
    box->SetFontSize(25);
    box->SetFontColor({0, 0, 0});
    box->SetMaxLength(kMaxInput);
    box->SetPlaceHolder(LanguageReader::GetString("点击请输入文字"));
    box->SetReturnTypeDone();
    box->SetAnchorPoint({0.5f, 0.5f});
    box->SetPosition({panelChatInfo->GetContentSize().width / 2, panelChatInfo->GetContentSize().height / 2});
    box->SetName("editAccount");
    panelChatInfo->AddChild(box);
    // A borrowed pointer: the local reference ends here and the panel keeps the box as its child.
    editAccount = box.Get();
    btnSend->AddTouchEventListener([this](engine::Widget*, engine::TouchEventType t) {
        if (t == engine::TouchEventType::Ended) OnSendTapped();
    });
}

void SocialChatUI::WillOpen() {
    if (panelChatInfo != nullptr) panelChatInfo->SetVisible(true);
}

void SocialChatUI::ResetToOriginal() { WillOpen(); }

// Only hides the panel. The callbacks stay set and the rows go on following new messages while the
// root exists.
void SocialChatUI::RemoveEvents() {
    if (panelChatInfo != nullptr) panelChatInfo->SetVisible(false);
}

void SocialChatUI::BtnShowSocialContact() {
    // The order is world, private, guild; InitBtnShowFunc and AddRedPoint address the entries by
    // these positions.
    tBtnShowList = {
        {engine::FindWidget<engine::Button>(*root, "btnWorldChat", kLayoutFile), nullptr},
        {engine::FindWidget<engine::Button>(*root, "btnPrivateChat", kLayoutFile), nullptr},
        {engine::FindWidget<engine::Button>(*root, "btnUnionChat", kLayoutFile), nullptr},
    };
    InitBtnShowFunc();
    // Both flags start on the world channel, so a refused guild tap has a valid channel to return
    // to.
    nBtnBeforeFlag = nBtnShowFlag = tChatConfig.SHOW_PUBLIC_CHAT;
    RefershBtnShowState();
    BtnShow();
}

void SocialChatUI::InitBtnShowFunc() {
    tBtnShowList[0].func = [this] {
        RefershBtnShowState();
        RefreshWorldChatUI();
        RefreshRedPoint();
    };
    tBtnShowList[1].func = [this] {
        RefershBtnShowState();
        RefreshPrivateChatUI();
    };
    // Without a guild the selection returns to nBtnBeforeFlag, and the list and title stay as they
    // were, since nothing is refilled on this path.
    tBtnShowList[2].func = [this] {
        if (MyUnionId() == 0) {
            screen_kit::ShowBox(kNoUnion);
            SetBtnShowFlag(nBtnBeforeFlag);
            RefershBtnShowState();
            return;
        }
        RefershBtnShowState();
        RefreshUnionChatUI();
    };
}

void SocialChatUI::RefreshUI() {
    // Taken out of the layout so that the template does not stand there as a loose row. It must be
    // set as the item model before the first PushChatCell, which appends copies of it.
    panelCell->RemoveFromParent(false);
    panelCell->SetVisible(true);
    lstvChatList->SetItemModel(panelCell);
    RefreshWorldChatUI();
}

void SocialChatUI::SetTitle(const std::string& text) { lblRecieveName->SetText(text); }

void SocialChatUI::FillList(const std::vector<Value>& records, int kind) {
    lstvChatList->RemoveAllItems();
    // `records` refers to a live list in chatData; the loop runs over a copy, so a change to that
    // list cannot upset it.
    const std::vector<Value> copy = records;
    for (const Value& r : copy) PushChatCell(r, kind);
    if (gUtils != nullptr) gUtils->SetupScrollIndicator(lstvChatList, slider);
    SetNextFrame();
}

void SocialChatUI::RefreshWorldChatUI() {
    SetTitle("世界");
    FillList(chatData().tChatList, tChatConfig.SHOW_PUBLIC_CHAT);
}

void SocialChatUI::RefreshPrivateChatUI(const Value& target) {
    // The mark is cleared before the red points are refreshed, because they read it at that
    // moment.
    chatData().SetMsgState(false);
    RefreshRedPoint();
    // A target that is not an object leaves no one chosen: the title falls back to "私聊" and
    // OnSendTapped asks for a player. The target affects only the title and sending; the list
    // still shows the private messages of all partners.
    tSelectHeroData = target.is_object() ? target : Value::object();
    const std::string name = TextOf(tSelectHeroData, "senderName", "");
    SetTitle(name.empty() ? "私聊" : name);
    FillList(chatData().tPrivateChatList, tChatConfig.SHOW_PRIVATE_CHAT);
}

void SocialChatUI::RefreshUnionChatUI() {
    // As with private chat, the mark has to go before the refresh that reads it.
    chatData().SetUnionMsgState(false);
    RefreshRedPoint();
    SetTitle("公会");
    FillList(chatData().tUnionChatList, tChatConfig.SHOW_UNION_CHAT);
}

void SocialChatUI::PushChatCell(const Value& record, int kind) {
    lstvChatList->PushBackDefaultItem();
    engine::Widget* item = lstvChatList->GetItem(lstvChatList->GetItemCount() - 1);
    if (item == nullptr) return;
    const bool world = kind == tChatConfig.SHOW_PUBLIC_CHAT;
    auto* name = engine::FindWidget<engine::Label>(*item, "lblName", kLayoutFile);
    name->SetTextDirect(TextOf(record, "senderName", world ? "无名氏" : nullptr));
    engine::FindWidget<engine::Label>(*item, "lblNeiRong", kLayoutFile)
        ->SetTextDirect(TextOf(record, "sendInfo", world ? "你好" : nullptr));
    engine::FindWidget<engine::Label>(*item, "lblTime", kLayoutFile)
        ->SetTextDirect(TextOf(record, "sendTime", world ? "刚刚" : nullptr));
    Value heroId = engine::GetOr(record, "heroId");
    if (heroId.is_null() && world) heroId = kDefaultHeroId;
    auto* portrait = engine::FindWidget<engine::Button>(*item, "btnHeroPic", kLayoutFile);
    portrait->LoadTextureNormal(DataManager::GetCardPath(heroId, 1, "smallImageId"));
    // A missing or unreadable level counts as 0, which shows the grey badge without digits. Level
    // 3 shows the coloured badge with "3".
    const auto vip = user_forms::ReadNumber(engine::GetOr(record, "vip", 0)).value_or(0);
    auto* badge = engine::FindWidget<engine::ImageView>(*item, "imgvVIP", kLayoutFile);
    auto* digits = engine::FindWidget<engine::AtlasLabel>(*item, "lblVIPLevel", kLayoutFile);
    badge->LoadTexture(std::string(gImagesPath) + (vip == 0 ? kVipGrey : kVipColour));
    digits->SetVisible(vip != 0);
    digits->SetStringValue(std::to_string(vip));
    // The listener keeps the row itself and not its number, because numbers shift when the oldest
    // world row is removed.
    portrait->AddTouchEventListener([this, item, kind](engine::Widget* sender, engine::TouchEventType t) {
        if (t == engine::TouchEventType::Ended) OnPortraitTapped(item, sender, kind);
    });
}

void SocialChatUI::OnPortraitTapped(engine::Widget* item, engine::Widget* portrait, int kind) {
    screen_kit::PlaySound(SoundMgr::EFFECT_CLICK);
    const int index = lstvChatList->GetIndex(item);
    const std::vector<Value>& list = ListOf(kind);
    // A list can be shorter than the rows on screen: a new chat login empties the guild list
    // without touching the rows. A tap on a row without a record does nothing.
    if (index < 0 || index >= static_cast<int>(list.size())) return;
    // Copied out, because the popup buttons use the message later, when the list may have changed.
    const Value message = list[static_cast<std::size_t>(index)];
    const Value userId = engine::GetOr(message, "userId");
    if (kind == tChatConfig.SHOW_PRIVATE_CHAT) {
        // The row number counts from 0 and the position from 1, so row 0 becomes position 1.
        // Tapping one's own private message leaves the target as it is.
        if (!IsPlayer(userId)) ClickPrivateChatHead(index + 1);
        return;
    }
    // A world message without a sender id gets no popup, as there is no one to befriend or write
    // to.
    if (kind == tChatConfig.SHOW_PUBLIC_CHAT && userId.is_null()) return;
    if (IsPlayer(userId)) return;
    CreateNewBtn(portrait, message);
}

// Makes the sender of the message at this 1-based position the private target. A position outside
// the list clears the target and the title.
void SocialChatUI::ClickPrivateChatHead(int position) {
    const auto& list = chatData().tPrivateChatList;
    tSelectHeroData = position >= 1 && position <= static_cast<int>(list.size())
                          ? list[static_cast<std::size_t>(position - 1)]
                          : Value::object();
    SetTitle(TextOf(tSelectHeroData, "senderName", ""));
}

void SocialChatUI::CreateNewBtn(engine::Widget* portrait, const Value& message) {
    if (gUtils == nullptr) return;
    std::vector<BtnEntry> buttons;
    buttons.push_back({"加为好友", [message] {
                           screen_kit::PlaySound(SoundMgr::EFFECT_CLICK);
                           // Set before the request goes out, so the answer finds it. It captures
                           // nothing from the page and replaces any earlier callback for this
                           // reply.
                           friendList().RegNetCallback(ProtoId::NE_ADDFRIEND_RESP, [](const Value& answer) {
                               if (engine::GetBool(answer, "result") == true) screen_kit::ShowBox(kFriendAsked);
                               else screen_kit::ShowBox(engine::GetString(answer, "text", ""));
                           });
                           if (gNetReq != nullptr) gNetReq->AddFriendReq(engine::GetOr(message, "senderName", ""));
                       }});
    buttons.push_back({"私聊", [this, message] {
                           screen_kit::PlaySound(SoundMgr::EFFECT_CLICK);
                           // The channel is switched first and the list filled afterwards with
                           // this message as target, so the next send goes to its sender.
                           SetBtnShowFlag(tChatConfig.SHOW_PRIVATE_CHAT);
                           RefershBtnShowState();
                           RefreshPrivateChatUI(message);
                       }});
    popup_ = gUtils->CreateButtonPanel(portrait, buttons);
}

void SocialChatUI::OnSendTapped() {
    screen_kit::PlaySound(SoundMgr::EFFECT_CLICK);
    if (editAccount == nullptr) return;
    // The text JudgeChatData returns is the one tested for emptiness, sent and later filed, not
    // the raw input.
    const std::string text = ShieldFontReader::JudgeChatData(editAccount->GetText());
    // The callback carries its own copy of the text, because the box is emptied before the reply
    // arrives.
    chatData().RegNetCallback(ProtoId::NE_CHAT_SEND_RESP, [this, text](const Value& reply) {
        if (ChatData::IsSendRefused(reply)) screen_kit::ShowBox(kRefusedText);
        else OnSendConfirmed(text);
    });
    if (text.empty()) {
        screen_kit::ShowBox(kEmptyText);
        return;
    }
    Value room;
    if (nBtnShowFlag == tChatConfig.SHOW_PRIVATE_CHAT) {
        const Value userId = engine::GetOr(tSelectHeroData, "userId");
        auto target = userId.is_null() || gDataMgr == nullptr ? std::nullopt : gDataMgr->GetRoomIdByUserId(userId);
        // No target chosen, or no room for that player: the typed text is cleared along with the
        // message. The guild and world refusals below leave it in the box.
        if (!target) {
            editAccount->SetText("");
            screen_kit::ShowBox(kChooseTarget);
            return;
        }
        room = *target;
    } else if (nBtnShowFlag == tChatConfig.SHOW_UNION_CHAT) {
        // Checked again although the guild button checks it too, since the player can lose the
        // guild while its list is open.
        if (MyUnionId() == 0) {
            screen_kit::ShowBox(kNoUnion);
            return;
        }
        room = gDataMgr->GetUnionRoomId();
    } else {
        const auto world = chatData().WorldRoomId();
        // Before LoginChat there is no world room id, so nothing can be addressed.
        if (!world) {
            engine::LogWarn("[gSocialChatUI] the chat rooms are not known yet: nothing sent");
            return;
        }
        room = *world;
    }
    if (gNetReq != nullptr) gNetReq->ChatSendReq(Value{{"content", text}, {"roomId", room}});
    // Emptied at once, without waiting for the reply. The message appears in the list only when
    // OnSendConfirmed runs.
    editAccount->SetText("");
}

// Files and draws the player's own message. This is needed because chatData drops the copy the
// server pushes back to its sender.
void SocialChatUI::OnSendConfirmed(const std::string& text) {
    if (!root || gDataMgr == nullptr) return;
    const UserInfo& user = gDataMgr->GetUserinfo();
    Value record{{"sendInfo", text},       {"chatType", nBtnShowFlag}, {"heroId", LeaderCardId()},
                 {"vip", user.vip},        {"userId", user.userId},    {"sendTime", ChatData::NowText()}};
    const std::string me = LanguageReader::GetString("我");
    if (nBtnShowFlag == tChatConfig.SHOW_PRIVATE_CHAT) {
        // Names the receiver as well, since private messages to all partners share one list: "我
        // ==> " followed by the target's name.
        record["senderName"] = me + " ==> " + TextOf(tSelectHeroData, "senderName", "");
        chatData().InsertPrivateMessage(record);
    } else if (nBtnShowFlag == tChatConfig.SHOW_UNION_CHAT) {
        record["senderName"] = me;
        chatData().InsertUnionMessage(record);
    } else {
        record["senderName"] = me;
        chatData().InsertMessage(record);
    }
    // Drawn after the record is stored. With 20 world messages on show, storing the 21st first
    // removes the top row through OnWorldMessageDropped, then the new row goes to the bottom, so
    // rows and records stay level.
    PushChatCell(record, nBtnShowFlag);
    SetNextFrame();
}

void SocialChatUI::NetPushCallBack() {
    chatData().RegNetCallback(ProtoId::NE_CHAT_UPDATE_PUSH, [this](const Value& record) { OnPush(record); });
    chatData().RegNetCallback(tChatConfig.DELETE_CHAT_LIST, [this](const Value& position) { OnWorldMessageDropped(position); });
}

void SocialChatUI::OnPush(const Value& record) {
    // DidHide does not take this callback out of chatData, so a push can arrive while no page is
    // built.
    if (!root) return;
    const int kind = static_cast<int>(engine::GetInt(record, "chatType", 0));
    // A message for a channel not on show is already stored and keeps its unread mark; its row is
    // drawn when that channel is opened.
    if (kind != nBtnShowFlag) return;
    // chatData set the mark just before this call. The player is looking at the list, so it is
    // taken back.
    if (kind == tChatConfig.SHOW_PRIVATE_CHAT) chatData().SetMsgState(false);
    if (kind == tChatConfig.SHOW_UNION_CHAT) chatData().SetUnionMsgState(false);
    PushChatCell(record, kind);
    SetNextFrame();
}

void SocialChatUI::OnWorldMessageDropped(const Value& position) {
    // While another channel is shown the rows belong to a different list, and removing one would
    // delete the wrong message from view.
    if (!root || nBtnShowFlag != tChatConfig.SHOW_PUBLIC_CHAT) return;
    const auto at = user_forms::ReadNumber(position);
    // The position counts from 1 and rows from 0: position 1 removes row 0. A position beyond the
    // rows is ignored.
    if (at && *at >= 1 && *at <= lstvChatList->GetItemCount()) lstvChatList->RemoveItem(static_cast<int>(*at - 1));
}

void SocialChatUI::SetNextFrame() {
    // Rows added before the pending jump runs share it, so a burst of messages scrolls once.
    if (initFuncHandler != engine::kNoSchedule) return;
    initFuncHandler = screen_kit::FrameScheduler().ScheduleNextFrame(
        [this] {
            // Cleared first, so that a row added later can schedule a new jump.
            initFuncHandler = engine::kNoSchedule;
            if (lstvChatList != nullptr) lstvChatList->JumpToBottom();
        },
        "chat list to bottom");
}

// Opens private chat with a given player from outside the page. It does nothing until GetSelfRoot
// has built the page.
void SocialChatUI::ChangeToPrivateChat(const Value& target) {
    if (!root) return;
    SetBtnShowFlag(tChatConfig.SHOW_PRIVATE_CHAT);
    RefershBtnShowState();
    RefreshPrivateChatUI(target);
}

void SocialChatUI::AddRedPoint() {
    if (!root || gUIMgr == nullptr) return;
    // Entries 1 and 2 are the private and guild buttons; the world channel has no unread mark and
    // so no point.
    gUIMgr->AddRedPointOnBtn(tBtnShowList[1].btn, RED_POINT_PRIVATE_CHAT);
    gUIMgr->AddRedPointOnBtn(tBtnShowList[2].btn, RED_POINT_UNION_CHAT);
}

// Makes sure the channel buttons carry their points, then lets the social tabs and the home screen
// follow.
void SocialChatUI::RefreshRedPoint() {
    AddRedPoint();
    RefreshSocialRedPoints();
}

void SocialChatUI::CancelTimers() {
    if (initHandlerEditBox != engine::kNoSchedule) screen_kit::FrameScheduler().Unschedule(initHandlerEditBox);
    if (initFuncHandler != engine::kNoSchedule) screen_kit::FrameScheduler().Unschedule(initFuncHandler);
    // Resetting the handles matters as much as unscheduling: SetNextFrame takes a set handle for a
    // pending jump and would not schedule again.
    initHandlerEditBox = initFuncHandler = engine::kNoSchedule;
}

void SocialChatUI::DidHide() {
    if (root) {
        // Timers stop before the widgets go, since their callbacks use them.
        CancelTimers();
        if (popup_) popup_.Reset();
        root->RemoveFromParent(true);
        root.Reset();
        // The template is no longer under the root, so it needs its own release.
        panelCell.Reset();
        // The remaining pointers were borrowed from the tree just removed. Null is what WillOpen,
        // RemoveEvents and OnSendTapped test for.
        panelChatInfo = nullptr;
        btnSend = nullptr;
        lstvChatList = nullptr;
        lblRecieveName = nullptr;
        slider = nullptr;
        editAccount = nullptr;
        tBtnShowList.clear();
        tSelectHeroData = Value::object();
    }
    // Runs even when the page was never built, so the reply listeners are off after a hide in
    // either case.
    chatData().RemoveNetEvent();
    friendList().Destroy();
}
