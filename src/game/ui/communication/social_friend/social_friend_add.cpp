// The friends tab's add page (a request by name, the recommended players) and requests page.
#include "engine/log.h"
#include "game/common/path_cfg.h"
#include "game/data/data_manager.h"
#include "game/data/reader/language_reader.h"
#include "game/data/value_forms.h"
#include "game/media/sound_manager.h"
#include "game/net/net_request.h"
#include "game/net/proto_id.h"
#include "game/ui/communication/social_friend/social_friend_ui.h"
#include "game/ui/library/library_net_data.h"
#include "game/ui/screen_kit.h"
#include "game/ui/message_box.h"
#include "game/utils/utils.h"

namespace {

using engine::Value;

// Stands in for a request whose heroId does not read as a number; a heroId of 0 does read as one
// and is used as it is.
constexpr int kDefaultRequestCard = 10031;

// Anything but a true result counts as a failure.
bool Succeeded(const Value& answer) { return engine::GetBool(answer, "result") == true; }

std::string Text(const Value& record, const char* key) { return user_forms::AsText(engine::GetOr(record, key, "")); }

template <typename T>
T* In(engine::Widget& parent, const std::string& path) {
    return engine::FindWidget<T>(parent, path, SocialFriendUI::kLayoutFile);
}

}  // namespace

// --- page 2: adding friends ------------------------------------------------------------------------

void SocialFriendUI::RefreshAddFriend() {
    engine::Widget* page = LayoutAtIndex(2);
    if (!root || page == nullptr) return;
    In<engine::Widget>(*page, "lblErroNotice")->SetVisible(false);
    // The box is made on the next frame, and only if none exists or is pending. Without the handle
    // test, two refreshes within one frame would create two boxes.
    if (editAccount == nullptr && initHandleEditBox == engine::kNoSchedule) {
        initHandleEditBox = screen_kit::FrameScheduler().ScheduleNextFrame(
            [this] {
                // Cleared before the attempt: if CreateEditBox returns early, a later refresh can
                // schedule it again.
                initHandleEditBox = engine::kNoSchedule;
                CreateEditBox();
            },
            "friend name box");
    }
    screen_kit::OnTouchEnded(In<engine::Widget>(*page, "btnRecommendFriend"), [] {
        screen_kit::PlaySound(SoundMgr::EFFECT_CLICK);
        if (gNetReq != nullptr) gNetReq->CommendFriendReq();
    });
    screen_kit::OnTouchEnded(In<engine::Widget>(*page, "btnSendApply"), [this] { SendApply(); });
}

// Runs a frame after it was scheduled, so it checks root and the page again. The parent panel
// keeps the box alive once the local reference ends; editAccount receives only the plain pointer.
void SocialFriendUI::CreateEditBox() {
    engine::Widget* page = LayoutAtIndex(2);
    if (!root || page == nullptr) return;
    auto box = engine::MakeRef<engine::EditBox>(engine::Size{242, 45}, gImagesPath + "/common/pub_bg_window_inside.png", -1,
                                                engine::Rect{{16, 14}, {25, 21}});
    box->SetAnchorPoint({0, 0});
    // Separate from kMaxNameLength, which SendApply tests on its own before sending.
    box->SetMaxLength(20);
    box->SetFontName(gFontsPath + "/fzctjs.ttf");
    box->SetFontSize(25);
    box->SetFontColor({0, 0, 0});
    box->SetPlaceHolder(LanguageReader::GetString("请输入好友名"));
    box->SetReturnTypeDone();
    box->SetName("editAccount");
    In<engine::Widget>(*page, "panelEditBox")->AddChild(box);
    editAccount = box.Get();
}

// Asks for one friend by typed name. The reply handler is registered before the request goes out,
// and AddRecommended and AddAllRecommended register theirs under the same id, each with its own
// way of showing the outcome.
void SocialFriendUI::SendApply() {
    screen_kit::PlaySound(SoundMgr::EFFECT_CLICK);
    engine::Widget* page = LayoutAtIndex(2);
    if (page == nullptr || editAccount == nullptr) return;
    auto* notice = In<engine::Label>(*page, "lblErroNotice");
    friendList().RegNetCallback(ProtoId::NE_ADDFRIEND_RESP, [this, notice](const Value& answer) {
        // Emptied on success and on refusal alike, so a refused name has to be typed again.
        if (editAccount != nullptr) editAccount->SetText("");
        if (Succeeded(answer)) {
            notice->SetVisible(false);
            RefreshUI();
            screen_kit::ShowBox("添加好友请求发送成功");
            return;
        }
        notice->SetTextDirect(engine::GetString(answer, "text", ""));
        notice->SetVisible(true);
    });
    const std::string name = editAccount->GetText();
    // An empty or overlong name ends here with a notice and no request; a name of exactly
    // kMaxNameLength passes.
    if (name.empty() || Utils::GetUTF8StringLength(name) > kMaxNameLength) {
        notice->SetText(name.empty() ? "输入的角色名不能为空！" : "输入的角色名过长！");
        notice->SetVisible(true);
        return;
    }
    // One name travels as an array of one, the form AddAllRecommended uses for several.
    if (gNetReq != nullptr) gNetReq->AddFriendReq(Value::array({name}));
}

void SocialFriendUI::NetCommendFriendResp(const Value& list) { OpenRecommendFriendUI(list); }

// Also serves while the panel is already open: the new list replaces commendList_ and the cells
// are drawn again. An empty list leaves the panel and the old list as they were.
void SocialFriendUI::OpenRecommendFriendUI(const Value& list) {
    engine::Widget* page = LayoutAtIndex(2);
    if (!root || page == nullptr) return;
    // A failed reply gives no players: no panel opens for it.
    if (!list.is_array() || list.empty()) {
        engine::LogInfo("[gSocialFriendUI] the recommendation brought no players");
        return;
    }
    // Looked up in the page only once and then held by reference, because btnCancel takes the
    // panel out of the page, where a later lookup could not find it.
    if (!panelCommendFriend) {
        panelCommendFriend = engine::RefPtr<engine::Widget>(In<engine::Widget>(*page, "panelRecommendFriend"));
    }
    commendList_ = list;
    panelCommendFriend->SetVisible(true);
    panelCommendFriend->SetTouchEnabled(true);
    // The panel has no parent after a cancel, so it is put back; at the first opening it still
    // sits in the page.
    if (panelCommendFriend->GetParent() == nullptr) page->AddChild(panelCommendFriend);
    if (editAccount != nullptr) editAccount->SetVisible(false);
    screen_kit::OnTouchEnded(In<engine::Widget>(*panelCommendFriend, "btnCancel"), [this] {
        screen_kit::PlaySound(SoundMgr::EFFECT_CLICK);
        // Only detached: panelCommendFriend still holds the panel for the next opening.
        panelCommendFriend->RemoveFromParent(false);
        if (editAccount != nullptr) editAccount->SetVisible(true);
    });
    screen_kit::OnTouchEnded(In<engine::Widget>(*panelCommendFriend, "btnAddAll"), [this] { AddAllRecommended(); });
    screen_kit::OnTouchEnded(In<engine::Widget>(*panelCommendFriend, "btnRefreshList"), [] {
        screen_kit::PlaySound(SoundMgr::EFFECT_CLICK);
        if (gNetReq != nullptr) gNetReq->CommendFriendReq();
    });
    DrawRecommend();
}

// Cells count from 1 and the list from 0: with three players, cells 1 to 3 show entries 0 to 2 and
// later cells are hidden. Players beyond kRecommendCells are not drawn, though AddAllRecommended
// still includes them.
void SocialFriendUI::DrawRecommend() {
    if (!panelCommendFriend) return;
    for (int i = 1; i <= kRecommendCells; ++i) {
        auto* cell = In<engine::Widget>(*panelCommendFriend, "PlayerCell_" + std::to_string(i));
        const bool has = static_cast<std::size_t>(i) <= commendList_.size();
        cell->SetVisible(has);
        if (!has) continue;
        const Value& entry = commendList_[static_cast<std::size_t>(i - 1)];
        In<engine::Label>(*cell, "lblPlayerLevel")->SetTextDirect("Lv " + Text(entry, "PlayerLevel"));
        In<engine::Label>(*cell, "lblPlayerName")->SetTextDirect(Text(entry, "PlayerName"));
        In<engine::ImageView>(*cell, "imgvHero")
            ->LoadTexture(DataManager::GetCardPath(engine::GetOr(entry, "PlayerHeadId"), 1, "smallImageId"));
        auto* add = In<engine::Button>(*cell, "btnAdd");
        // The reply handlers below set this flag in commendList_ and redraw, which is how a button
        // changes to its requested state.
        if (engine::GetBool(entry, "isAdd") == true) {
            add->SetTitleText("已申请");
            SetBtnState(add, false);
            continue;
        }
        add->SetTitleText("加好友");
        add->SetTag(i);
        SetBtnState(add, true);
        // The handler captures the cell number, not the player, so a tap reads whatever
        // commendList_ holds at that place by then.
        screen_kit::OnTouchEnded(add, [this, i] { AddRecommended(i); });
    }
}

// The index is the cell number, counted from 1. The player is marked as requested only when the
// answer reports success, so after a refusal the button can be tapped again.
void SocialFriendUI::AddRecommended(int index) {
    screen_kit::PlaySound(SoundMgr::EFFECT_CLICK);
    if (static_cast<std::size_t>(index) > commendList_.size()) return;
    friendList().RegNetCallback(ProtoId::NE_ADDFRIEND_RESP, [this, index](const Value& answer) {
        if (!Succeeded(answer)) {
            screen_kit::ShowBox(engine::GetString(answer, "text", ""));
            return;
        }
        // A refresh can replace the list before the answer arrives, so the bound is tested again
        // before indexing.
        if (static_cast<std::size_t>(index) <= commendList_.size()) commendList_[static_cast<std::size_t>(index - 1)]["isAdd"] = true;
        DrawRecommend();
        screen_kit::ShowBox("添加好友请求发送成功");
    });
    if (gNetReq != nullptr) gNetReq->AddFriendReq(engine::GetOr(commendList_[static_cast<std::size_t>(index - 1)], "PlayerName", ""));
}

void SocialFriendUI::AddAllRecommended() {
    screen_kit::PlaySound(SoundMgr::EFFECT_CLICK);
    friendList().RegNetCallback(ProtoId::NE_ADDFRIEND_RESP, [this](const Value& answer) {
        if (!Succeeded(answer)) {
            screen_kit::ShowBox(engine::GetString(answer, "text", ""));
            return;
        }
        // Entries left out of the request were marked already, so the whole list can be flagged
        // without sorting out which names were sent.
        for (auto& entry : commendList_) entry["isAdd"] = true;
        DrawRecommend();
        screen_kit::ShowBox("一键添加成功");
    });
    // Only players not yet requested are sent: of five entries with two marked, three names go
    // out. If none remain, a message box appears instead of a request.
    Value names = Value::array();
    for (const auto& entry : commendList_)
        if (engine::GetBool(entry, "isAdd") != true) names.push_back(engine::GetOr(entry, "PlayerName", ""));
    if (names.empty()) {
        screen_kit::ShowBox("已全部添加，如需继续添加，请点击刷新按钮");
        return;
    }
    if (gNetReq != nullptr) gNetReq->AddFriendReq(names);
}

// --- page 3: friend requests -------------------------------------------------------------------------

void SocialFriendUI::RefreshFriendApply() {
    engine::Widget* page = LayoutAtIndex(3);
    if (!root || page == nullptr) return;
    // Set before the loop, since PushBackDefaultItem makes each new row from this model.
    lstvApplyList->SetItemModel(applyCell_);
    lstvApplyList->RemoveAllItems();
    Friend& requests = friendRequestList();
    In<engine::Label>(*page, "lblNotice")->SetText(requests.GetFriendCount() == 0 ? "无消息" : "");
    // Requests are numbered from 1 but list items from 0, so the row just pushed is found at the
    // item count minus one.
    for (std::size_t i = 1; i <= requests.GetFriendCount(); ++i) {
        const Value record = requests.GetFriendInfoByIndex(i);
        lstvApplyList->PushBackDefaultItem();
        engine::Widget& row = *lstvApplyList->GetItem(lstvApplyList->GetItemCount() - 1);
        In<engine::Label>(row, "lblFriendName")->SetTextDirect(Text(record, "userName"));
        In<engine::Label>(row, "lblFriendLevel")->SetTextDirect("Lv." + Text(record, "userLevel"));
        Value hero = engine::GetOr(record, "heroId");
        if (!user_forms::ReadNumber(hero)) hero = kDefaultRequestCard;
        In<engine::ImageView>(row, "imgvHero")->LoadTexture(DataManager::GetCardPath(hero, 1, "smallImageId"));
        auto* more = In<engine::Widget>(row, "btnDoMore");
        // The record is captured by value, so the button keeps its own request after the loop's
        // variable is gone.
        more->AddTouchEventListener([this, record](engine::Widget* sender, engine::TouchEventType t) {
            if (t == engine::TouchEventType::Ended) OpenRequestActions(sender, record);
        });
    }
}

// Opens the accept and refuse buttons at the tapped widget. Both handlers carry their own copy of
// the record and differ only in the flag given to AnswerRequest. Without gUtils the click sounds
// but no panel opens.
void SocialFriendUI::OpenRequestActions(engine::Widget* at, const Value& record) {
    screen_kit::PlaySound(SoundMgr::EFFECT_CLICK);
    if (gUtils == nullptr) return;
    std::vector<BtnEntry> entries;
    entries.push_back({"同意", [this, record] {
                           screen_kit::PlaySound(SoundMgr::EFFECT_CLICK);
                           AnswerRequest(record, true);
                       }});
    entries.push_back({"拒绝", [this, record] {
                           screen_kit::PlaySound(SoundMgr::EFFECT_CLICK);
                           AnswerRequest(record, false);
                       }});
    popup_ = gUtils->CreateButtonPanel(at, entries);
}

// Sends 1 to accept or 0 to refuse. The request stays listed until the answer reports success; a
// failure shows the reply's text and changes nothing, so the player can try again.
void SocialFriendUI::AnswerRequest(const Value& record, bool accept) {
    const Value zoneId = engine::GetOr(record, "friendId");
    friendRequestList().RegNetCallback(ProtoId::NE_AFFIRMADDFRIEND_RESP, [this, zoneId, accept](const Value& answer) {
        if (!Succeeded(answer)) {
            screen_kit::ShowBox(engine::GetString(answer, "text", ""));
            return;
        }
        if (!accept) screen_kit::ShowBox("拒绝成功");
        // Deletion has to precede the redraw: RefreshFriendApply reads this same list and would
        // otherwise show the answered request again.
        friendRequestList().DeleteFriendData(zoneId);
        RefreshFriendApply();
        RefreshRedPoint();
        if (accept) screen_kit::ShowBox("同意好友邀请");
    });
    if (gNetReq != nullptr) gNetReq->ConfirmFriendReq(zoneId, accept ? 1 : 0);
}
