/*
 * Builds the friends tab on first request and draws it from the shared friend list, the request
 * list and the user's flower data. Most taps follow one path: a reply handler is registered under
 * a protocol id, the request is sent, and the handler redraws or adjusts the widgets. Friend rows
 * and sender rows are found again by the zone id kept on their flower button. The senders popup is
 * a second layout with its own root; flowers sent from its rows are noted in cuFlowerList and
 * carried over to the friend list when its return button closes it. Replies can arrive after the
 * page or popup has gone, so the redraw methods they reach test root or flowerRoot_ first.
 */
#include "game/ui/communication/social_friend/social_friend_ui.h"

#include <any>

#include "engine/director.h"
#include "engine/log.h"
#include "engine/ui/layout_reader.h"
#include "game/common/module_registry.h"
#include "game/common/path_cfg.h"
#include "game/data/data_links.h"
#include "game/data/data_manager.h"
#include "game/data/reader/item_prop_reader.h"
#include "game/data/value_forms.h"
#include "game/media/sound_manager.h"
#include "game/net/net_request.h"
#include "game/net/proto_id.h"
#include "game/system/event/event_system.h"
#include "game/ui/common/picture_node.h"
#include "game/ui/communication/social_base_ui.h"
#include "game/ui/communication/social_const_define.h"
#include "game/ui/communication/social_friend/friend_info.h"
#include "game/ui/library/library_net_data.h"
#include "game/ui/mainscene/mainscene_ctl.h"
#include "game/ui/screen_kit.h"
#include "game/ui/ui_ctl.h"
#include "game/ui/ui_manager.h"
#include "game/ui/message_box.h"
#include "game/utils/utils.h"

namespace {

using engine::Value;
using social::tFriendConfig;

constexpr int kFlowerPriority = -100;

// Tells whether the user data already counts this player among those sent a flower, as the callers
// use it to grey the button. Without a data manager the answer is false, so the button stays
// enabled.
bool Sent(const Value& zoneId) { return gDataMgr != nullptr && gDataMgr->GetUserinfo().CheckIsInFriendList(zoneId); }

// A record without the key reads as an empty string, so a row can be filled from an incomplete
// record.
std::string Text(const Value& record, const char* key) { return user_forms::AsText(engine::GetOr(record, key, "")); }

// An answer counts as a success only when its result field reads as true.
bool Succeeded(const Value& answer) { return engine::GetBool(answer, "result") == true; }

// A row's flower button keeps the whole 64-bit zone id of its player: a widget tag holds only an
// int, and ids past that range would match the wrong row or none.
void SetRowZone(engine::Widget& button, const Value& zoneId) { button.UserData() = user_forms::ReadNumber(zoneId); }

user_forms::Number RowZone(const engine::Widget& button) {
    // The pointer form of any_cast gives null instead of throwing when the button holds no zone
    // id, for example because SetRowZone has not run on it. Such a button reads as having no
    // number.
    const auto* zone = std::any_cast<user_forms::Number>(&button.UserData());
    return zone != nullptr ? *zone : std::nullopt;
}

// The leading test on zone matters: two empty optionals compare equal, so without it an unreadable
// id would match each row whose own id is unreadable.
bool IsRowOf(const engine::Widget& button, const user_forms::Number& zone) { return zone && RowZone(button) == zone; }

std::string SmallPhoto(const Value& cardId) { return DataManager::GetCardPath(cardId, 1, "smallImageId"); }

// Searches below the given parent, so the same short path works on the root, on a page or on one
// cloned row. The layout file name is passed along with each lookup.
template <typename T>
T* In(engine::Widget& parent, const std::string& path) {
    return engine::FindWidget<T>(parent, path, SocialFriendUI::kLayoutFile);
}

}  // namespace

SocialFriendUI& gSocialFriendUI() { return ModuleRegistry::Get<SocialFriendUI>(); }

// Pairs each widget path with the type expected there. Paths here start higher up than many of the
// lookups: a row asks for lblFriendName, listed here as panelFriendList/panelCell/lblFriendName.
// The table is a function-local static, built on the first call and returned by reference.
const LayoutLookups& SocialFriendUI::Layout() {
    static const LayoutLookups kLayout{"SocialFriendUI", kLayoutFile, {
        {"panelLayout", "Panel"}, {"panelFriendList", "Panel"}, {"panelAddFriend", "Panel"}, {"panelFriendApply", "Panel"},
        {"btnFriendList", "Button"}, {"btnAddFriend", "Button"}, {"btnFriendApply", "Button"},
        {"panelFriendList/lstvFriendList", "ListView"}, {"panelFriendList/panelCell", "Panel"},
        {"panelFriendList/lblNotice", "Label"}, {"panelFriendList/panelCell/lblFriendName", "Label"},
        {"panelFriendList/panelCell/lblFriendLevel", "Label"}, {"panelFriendList/panelCell/lblGameTime", "Label"},
        {"panelFriendList/panelCell/lblUnionName", "Label"}, {"panelFriendList/panelCell/imgvHero", "ImageView"},
        {"panelFriendList/panelCell/btnDoMore", "Button"}, {"panelFriendList/panelCell/btnFlower", "Button"},
        {"panelFriendList/blessBar", "LoadingBar"}, {"panelFriendList/lblProgress", "Label"},
        {"panelFriendList/btnGetReward", "Button"}, {"panelFriendList/btnBlessState", "Button"},
        {"panelAddFriend/lblErroNotice", "Label"}, {"panelAddFriend/panelEditBox", "Panel"},
        {"panelAddFriend/btnRecommendFriend", "Button"}, {"panelAddFriend/btnSendApply", "Button"},
        {"panelAddFriend/panelRecommendFriend", "Panel"}, {"panelRecommendFriend/btnCancel", "Button"},
        {"panelRecommendFriend/btnAddAll", "Button"}, {"panelRecommendFriend/btnRefreshList", "Button"},
        {"panelRecommendFriend/PlayerCell_1/lblPlayerLevel", "Label"},
        {"panelRecommendFriend/PlayerCell_1/lblPlayerName", "Label"},
        {"panelRecommendFriend/PlayerCell_1/imgvHero", "ImageView"}, {"panelRecommendFriend/PlayerCell_6/btnAdd", "Button"},
        {"panelFriendApply/lstvApplyList", "ListView"}, {"panelFriendApply/panelCell", "Panel"},
        {"panelFriendApply/lblNotice", "Label"}, {"panelFriendApply/panelCell/lblFriendName", "Label"},
        {"panelFriendApply/panelCell/lblFriendLevel", "Label"}, {"panelFriendApply/panelCell/imgvHero", "ImageView"},
        {"panelFriendApply/panelCell/btnDoMore", "Button"},
    }};
    return kLayout;
}

// The same kind of table for the senders popup. Its panelCell entries describe the template that
// DrawSenders clones, where the lookups start from the row itself.
const LayoutLookups& SocialFriendUI::FlowerLayout() {
    static const LayoutLookups kLayout{"SocialFriendUI", kFlowerLayoutFile, {
        {"ListView", "ListView"}, {"panelCell", "Panel"}, {"panelCell/imgvIcon", "ImageView"},
        {"panelCell/lblName", "Label"}, {"panelCell/btnFlower", "Button"}, {"btnSendAll", "Button"},
        {"btnReturn", "Button"}, {"slider", "Slider"},
    }};
    return kLayout;
}

SocialFriendUI::~SocialFriendUI() {
    // DidHide does this clean-up too and resets both marks, so after a normal hide neither line
    // acts. They matter when the object is destroyed while still built, because the event
    // registration carries a pointer to it.
    if (initHandleEditBox != engine::kNoSchedule) screen_kit::FrameScheduler().Unschedule(initHandleEditBox);
    if (listening_ && gEvent != nullptr) gEvent->Remove(ProtoId::NE_COMMEND_FRIEND_RESP, this, &SocialFriendUI::NetCommendFriendResp);
}

// Dereferences both root and the lookup result, so it may be called only while the page is built
// and with a path that exists in the layout.
engine::Widget& SocialFriendUI::W(const std::string& path) const { return *In<engine::Widget>(*root, path); }

engine::Widget* SocialFriendUI::GetSelfRoot() {
    if (!root) {
        // root is assigned before Init runs, because Init and the refresh methods work through it.
        // A failed load throws with root still empty, so the next call tries to load again.
        root = engine::LoadLayout(kLayoutFile);
        if (!root) throw engine::ScriptError("SocialFriendUI: SocialContackFriend.json did not load");
        Init();
    }
    return root.Get();
}

void SocialFriendUI::Init() {
    // DidHide can close the senders popup without passing through its return button, which leaves
    // ids here. They belong to the earlier build and are dropped.
    cuFlowerList.clear();
    // The order counts: the pages and row templates must exist before RefreshUI fills them, and
    // the tab button list must be filled before AddRedPoint reads its third entry.
    InitPanelLayout();
    BtnShowSocialContact();
    RefreshUI();
    AddRedPoint();
    friendRequestList().RegNetEvent();
    // listening_ prevents a second registration of the same handler and tells DidHide and the
    // destructor whether there is one to remove.
    if (gEvent != nullptr && !listening_) {
        gEvent->Reg(ProtoId::NE_COMMEND_FRIEND_RESP, this, &SocialFriendUI::NetCommendFriendResp, "NetCommendFriendResp");
        listening_ = true;
    }
}

void SocialFriendUI::InitPanelLayout() {
    auto* holder = In<engine::Widget>(*root, "panelLayout");
    engine::RefPtr<engine::Widget> page1(In<engine::Widget>(*root, "panelFriendList"));
    engine::RefPtr<engine::Widget> page2(In<engine::Widget>(*root, "panelAddFriend"));
    engine::RefPtr<engine::Widget> page3(In<engine::Widget>(*root, "panelFriendApply"));
    lstvFriendList = In<engine::ListView>(*page1, "lstvFriendList");
    lstvApplyList = In<engine::ListView>(*page3, "lstvApplyList");
    // Both pages have a child called panelCell, so each template is looked up under its own page,
    // not under the root.
    friendCell_ = engine::RefPtr<engine::Widget>(In<engine::Widget>(*page1, "panelCell"));
    applyCell_ = engine::RefPtr<engine::Widget>(In<engine::Widget>(*page3, "panelCell"));
    // The two cells are templates for list rows. They are taken off their pages so that they do
    // not show as rows themselves, and friendCell_ and applyCell_ keep them alive without a
    // parent. They are made visible because rows are cloned from them.
    for (auto* cell : {friendCell_.Get(), applyCell_.Get()}) {
        cell->RemoveFromParent(false);
        cell->SetVisible(true);
    }
    SetPanelLayout(holder);
    PushLayout(page1, 1);
    PushLayout(page2, 2, true);
    PushLayout(page3, 3, true);
}

void SocialFriendUI::BtnShowSocialContact() {
    // The entry order follows the page numbers: page n sits at index n - 1. InitBtnShowFunc and
    // AddRedPoint both count on this, so the list must be filled before either runs.
    tBtnShowList = {
        {In<engine::Button>(*root, "btnFriendList"), nullptr},
        {In<engine::Button>(*root, "btnAddFriend"), nullptr},
        {In<engine::Button>(*root, "btnFriendApply"), nullptr},
    };
    InitBtnShowFunc();
    nBtnBeforeFlag = nBtnShowFlag = tFriendConfig.SHOW_FRIEND_LIST;
    RefershBtnShowState();
    BtnShow();
}

void SocialFriendUI::InitBtnShowFunc() {
    // One draw function for each page, in page order. The array is local, so the loop below copies
    // the function it needs into each button's handler.
    const std::function<void()> draw[] = {[this] { RefreshFriendList(); }, [this] { RefreshAddFriend(); },
                                          [this] { RefreshFriendApply(); }};
    for (int page = 1; page <= 3; ++page) {
        // For page 3 this writes index 2, the btnFriendApply entry, with RefreshFriendApply as its
        // draw function. Page and function are captured by value because both are gone once the
        // loop ends.
        tBtnShowList[static_cast<std::size_t>(page - 1)].func = [this, page, fn = draw[page - 1]] {
            // The page is brought forward first, then redrawn, so opening a tab shows the lists as
            // they are now and not as they were at build time. The red points are refreshed last.
            ShowTargetLayout(page);
            fn();
            RefreshRedPoint();
        };
    }
}

void SocialFriendUI::RefreshUI() {
    RefreshFriendList();
    RefreshAddFriend();
    RefreshFriendApply();
}

void SocialFriendUI::SetBtnState(engine::Button* btn, bool enabled) {
    // Callers may pass null, which is ignored.
    if (btn == nullptr) return;
    // Enabled means full white and touchable, disabled means grey and deaf to touches. Changing
    // both together keeps a grey flower button from sending a second flower.
    btn->SetColor(enabled ? engine::Color3{255, 255, 255} : engine::Color3{128, 128, 128});
    btn->SetTouchEnabled(enabled);
}

// --- page 1: the friend list -------------------------------------------------------------------

void SocialFriendUI::RefreshFriendList() {
    // Reached from network replies as well as from the tabs, so the page may already be torn down.
    if (!root) return;
    // The whole list is rebuilt from the template each time, so rows added earlier, their
    // listeners and their stored zone ids go with the old items.
    lstvFriendList->SetItemModel(friendCell_);
    lstvFriendList->RemoveAllItems();
    Friend& friends = friendList();
    In<engine::Label>(*LayoutAtIndex(1), "lblNotice")->SetText(friends.GetFriendCount() == 0 ? "无消息" : "");
    // Sorting has to come before the loop, since rows are filled by position in the friend list.
    friends.sortFriendList();
    // Friend positions count from 1 while list items count from 0. With three friends the loop
    // asks for positions 1 to 3 and fills items 0 to 2, each time the item just pushed at the end.
    for (std::size_t i = 1; i <= friends.GetFriendCount(); ++i) {
        lstvFriendList->PushBackDefaultItem();
        FillFriendRow(*lstvFriendList->GetItem(lstvFriendList->GetItemCount() - 1), friends.GetFriendInfoByIndex(i));
    }
    RefreshBlessBar();
}

void SocialFriendUI::FillFriendRow(engine::Widget& item, const Value& record) {
    In<engine::Label>(item, "lblFriendName")->SetTextDirect(Text(record, "userName"));
    In<engine::Label>(item, "lblFriendLevel")->SetTextDirect("Lv." + Text(record, "userLevel"));
    // loadTime goes in front of the "hours ago" suffix as it stands, with no conversion: a value
    // of 5 shows as 5小时前.
    In<engine::Label>(item, "lblGameTime")->SetText(Text(record, "loadTime") + "小时前", Value(true));
    const std::string guild = Text(record, "unionName");
    In<engine::Label>(item, "lblUnionName")->SetText(guild.empty() ? "无工会" : guild);
    In<engine::ImageView>(item, "imgvHero")->LoadTexture(SmallPhoto(engine::GetOr(record, "heroId")));
    auto* more = In<engine::Button>(item, "btnDoMore");
    // The listener captures its own copy of the record, because the reference passed in is not
    // kept beyond this call while the button can be tapped much later.
    more->AddTouchEventListener([this, record](engine::Widget* sender, engine::TouchEventType t) {
        if (t == engine::TouchEventType::Ended) OpenRowActions(sender, record);
    });
    auto* flower = In<engine::Button>(item, "btnFlower");
    const Value zoneId = engine::GetOr(record, "friendId");
    // The stored id is what DeleteFriend and setFriendDataUn later compare to find this row, so it
    // must be set on each row that is filled.
    SetRowZone(*flower, zoneId);
    SetBtnState(flower, !Sent(zoneId));
    flower->AddTouchEventListener([this, zoneId](engine::Widget* sender, engine::TouchEventType t) {
        if (t == engine::TouchEventType::Ended) SendFlowerToFriend(static_cast<engine::Button*>(sender), zoneId);
    });
}

void SocialFriendUI::OpenRowActions(engine::Widget* at, const Value& record) {
    screen_kit::PlaySound(SoundMgr::EFFECT_CLICK);
    if (gUtils == nullptr) return;
    const Value zoneId = engine::GetOr(record, "friendId");
    // Each entry captures copies of the record or id, so the panel does not depend on the row it
    // was opened from; a refresh may rebuild the list while the panel is open.
    std::vector<BtnEntry> entries;
    entries.push_back({"私聊", [record, zoneId] {
                           screen_kit::PlaySound(SoundMgr::EFFECT_CLICK);
                           gSocialBaseUI().FriendChangeToChat({{"senderName", engine::GetOr(record, "userName", "")},
                                                               {"userId", zoneId}});
                       }});
    entries.push_back({"详情", [zoneId] {
                           screen_kit::PlaySound(SoundMgr::EFFECT_CLICK);
                           // The handler is registered before the request goes out, so it is in
                           // place when the reply comes. The same order is kept for the other
                           // requests in this class.
                           friendList().RegNetCallback(ProtoId::NE_GET_FRIEND_INFO_RESP, [](const Value& reply) {
                               const Value details = engine::GetOr(reply, "data", Value::object());
                               // The empty-object default covers only a reply without data. Data
                               // of another kind, such as a list or a string, still gets this far
                               // and is turned away here.
                               if (!details.is_object()) {
                                   engine::LogWarn("[gSocialFriendUI] friend details that are no record; nothing opens");
                                   return;
                               }
                               gfriendInfo().Init(details);
                           });
                           if (gNetReq != nullptr) gNetReq->GetFriendInfoReq(zoneId);
                       }});
    entries.push_back({"删除", [this, record] {
                           screen_kit::PlaySound(SoundMgr::EFFECT_CLICK);
                           DeleteFriend(record);
                       }});
    // popup_ holds the panel until it is replaced by the next one or released in DidHide.
    popup_ = gUtils->CreateButtonPanel(at, entries);
}

// No question first: the server's push 1816 takes the friend out of the list.
void SocialFriendUI::DeleteFriend(const Value& record) {
    const Value zoneId = engine::GetOr(record, "friendId");
    friendList().RegNetCallback(ProtoId::NE_DELETEFRIEND_RESP, [this, zoneId](const Value& answer) {
        // The list is redrawn whatever the answer says. On failure the server's text is shown and
        // no row is removed.
        RefreshFriendList();
        if (!Succeeded(answer)) {
            screen_kit::ShowBox(engine::GetString(answer, "text", ""));
            return;
        }
        // The rebuilt list may still contain the friend if the push has not been handled yet, so a
        // matching row is taken out by hand. If the push came first, the loop finds nothing. The
        // pointer is null after DidHide.
        if (lstvFriendList != nullptr) {
            const user_forms::Number gone = user_forms::ReadNumber(zoneId);
            for (int i = 0; i < lstvFriendList->GetItemCount(); ++i) {
                auto* flower = In<engine::Button>(*lstvFriendList->GetItem(i), "btnFlower");
                if (IsRowOf(*flower, gone)) {
                    lstvFriendList->RemoveItem(i);
                    // Removing an item shifts the ones behind it, so the loop stops at once
                    // instead of going on with a stale index.
                    break;
                }
            }
        }
        screen_kit::ShowBox("删除成功");
    });
    if (gNetReq != nullptr) gNetReq->DeleteFriendReq(zoneId);
}

// --- flowers and the blessing bar ------------------------------------------------------------------

void SocialFriendUI::SendFlowerToFriend(engine::Button* flower, const Value& zoneId) {
    // The reference keeps the button alive until the reply is handled, even if a refresh has
    // thrown its row out of the list by then.
    engine::RefPtr<engine::Button> keep(flower);
    friendList().RegNetCallback(ProtoId::NE_SEND_FLOWER_RESP, [this, keep](const Value&) {
        RefreshBlessBar();
        SetBtnState(keep.Get(), false);
        screen_kit::ShowBox("送花成功");
    });
    // The request takes a list of ids, so a single friend is sent as an array of one. The popup's
    // send-all button passes many ids through the same call.
    if (gNetReq != nullptr) gNetReq->SendFlowerReq(Value::array({zoneId}));
}

void SocialFriendUI::RefreshBlessBar() {
    if (!root || gDataMgr == nullptr) return;
    const FriendSendFlower& flowers = gDataMgr->GetUserinfo().friendSendFlower;
    const auto current = user_forms::ReadNumber(flowers.currentPoint);
    const auto most = user_forms::ReadNumber(flowers.maxPoint);
    // Points that do not read as numbers mean the server has not supplied the flower feature's
    // data. The user is told so, and the bar and both buttons are left as they were.
    if (!current || !most) {
        screen_kit::ShowBox("服务器还未添加送花功能");
        return;
    }
    engine::Widget& page = *LayoutAtIndex(1);
    In<engine::Label>(page, "lblProgress")->SetTextDirect(std::to_string(*current) + "/" + std::to_string(*most));
    // An empty bar for a maximum of 0: nothing to divide by.
    const double percent = *most > 0 ? 100.0 * static_cast<double>(*current) / static_cast<double>(*most) : 0.0;
    // 30 of 50 points gives 60 percent. 70 of 50 would give 140 and is held at 100, while the
    // label still reads 70/50.
    In<engine::LoadingBar>(page, "blessBar")->SetPercent(static_cast<float>(std::clamp(percent, 0.0, 100.0)));
    auto* reward = In<engine::Button>(page, "btnGetReward");
    // The reward can be claimed once the bar is full. The first test keeps 0 of 0 from counting as
    // full.
    SetBtnState(reward, *most > 0 && *current >= *most);
    reward->AddTouchEventListener([this](engine::Widget*, engine::TouchEventType t) {
        if (t != engine::TouchEventType::Ended) return;
        friendList().RegNetCallback(ProtoId::NE_GET_FLOWER_REWARD_RESP, [this](const Value& reply) {
            if (gUIMgr == nullptr) return;
            // The goods display comes first; the bar is redrawn and the success box shown from its
            // callback. A reply without data is passed on as an empty list.
            gUIMgr->RisingGetGoods(engine::GetOr(reply, "data", Value::array()), [this] {
                RefreshBlessBar();
                screen_kit::ShowBox("领取成功");
            });
        });
        if (gNetReq != nullptr) gNetReq->FriendFlowerRewardReq();
    });
    In<engine::Button>(page, "btnBlessState")->AddTouchEventListener([this](engine::Widget*, engine::TouchEventType t) {
        if (t != engine::TouchEventType::Ended) return;
        // The popup opens only when the sender list arrives. Flowers sent from it can change the
        // points, hence the bar is redrawn when it closes.
        friendList().RegNetCallback(ProtoId::NE_GET_SENDER_RESP,
                                    [this](const Value& senders) { OpenFlowerInfo(senders, [this] { RefreshBlessBar(); }); });
        if (gNetReq != nullptr) gNetReq->GetSenderReq();
    });
}

void SocialFriendUI::OpenFlowerInfo(const Value& senders, std::function<void()> onClose) {
    // At most one senders popup exists at a time, so an open one is removed before the members are
    // filled again.
    CloseFlowerInfo();
    flowerRoot_ = engine::LoadLayout(kFlowerLayoutFile);
    if (!flowerRoot_) throw engine::ScriptError("SocialFriendUI: BoxFlowerInfo.json did not load");
    // Anything but an array becomes an empty list, which lets DrawSenders and the send-all loop
    // iterate without further checks.
    senders_ = senders.is_array() ? senders : Value::array();
    onFlowerClose_ = std::move(onClose);
    flowerGroup_ = engine::MakeRef<engine::TouchGroup>(kFlowerPriority);
    flowerGroup_->AddWidget(flowerRoot_);
    // The popup goes through the UI controller when its main layer exists, and otherwise straight
    // onto the running scene. With neither, it is built but not attached.
    if (gUICtl != nullptr && gUICtl->layerMain) gUICtl->AddLayer(flowerGroup_);
    else if (auto* scene = engine::Director::Get().GetRunningScene()) scene->AddChild(flowerGroup_);
    auto* list = engine::FindWidget<engine::ListView>(*flowerRoot_, "ListView", kFlowerLayoutFile);
    // The row template is lifted out of the popup and kept in senderCell_, in the same way as the
    // friend and request cells.
    senderCell_ = engine::RefPtr<engine::Widget>(engine::FindWidget<engine::Widget>(*flowerRoot_, "panelCell", kFlowerLayoutFile));
    senderCell_->RemoveFromParent(false);
    senderCell_->SetVisible(true);
    list->SetItemModel(senderCell_);
    DrawSenders();
    engine::FindWidget<engine::Button>(*flowerRoot_, "btnSendAll", kFlowerLayoutFile)
        ->AddTouchEventListener([this](engine::Widget*, engine::TouchEventType t) {
            if (t != engine::TouchEventType::Ended) return;
            screen_kit::PlaySound(SoundMgr::EFFECT_CLICK);
            Value ids = Value::array();
            // Senders who already have a flower are left out. With four senders of whom three are
            // served, one id is sent; with all four served, the user gets a notice and no request
            // goes out.
            for (const auto& s : senders_)
                if (!Sent(engine::GetOr(s, "userId"))) ids.push_back(engine::GetOr(s, "userId"));
            friendList().RegNetCallback(ProtoId::NE_SEND_FLOWER_RESP, [this](const Value&) {
                DrawSenders();
                screen_kit::ShowBox("一键送花成功");
            });
            if (ids.empty()) {
                screen_kit::ShowBox("没有送花对象");
                return;
            }
            if (gNetReq != nullptr) gNetReq->SendFlowerReq(ids);
        });
    engine::FindWidget<engine::Button>(*flowerRoot_, "btnReturn", kFlowerLayoutFile)
        ->AddTouchEventListener([this](engine::Widget*, engine::TouchEventType t) {
            if (t != engine::TouchEventType::Ended) return;
            screen_kit::PlaySound(SoundMgr::EFFECT_CLICK);
            // This must run before cuFlowerList is cleared below, since it reads those ids to grey
            // the matching friend rows.
            setFriendDataUn();
            engine::RefPtr<engine::Widget> keep = flowerRoot_;  // this handler lives in the popup it removes
            // The close callback is moved into a local and called last, when the popup is already
            // gone and the id list is empty, so it may redraw the page or open another popup.
            auto done = std::move(onFlowerClose_);
            CloseFlowerInfo();
            cuFlowerList.clear();
            if (done) done();
        });
    // The scheduled call holds the popup root, which in turn keeps the raw list pointer valid. If
    // the popup has lost its parent by the next frame, the scroll indicator is not set up.
    engine::RefPtr<engine::Widget> shown = flowerRoot_;
    screen_kit::FrameScheduler().ScheduleNextFrame(
        [shown, list] {
            if (gUtils != nullptr && shown->GetParent() != nullptr) {
                gUtils->SetupScrollIndicator(list, engine::FindWidget<engine::Slider>(*shown, "slider", kFlowerLayoutFile));
            }
        },
        "flower senders slider");
}

void SocialFriendUI::DrawSenders() {
    // The send-all reply can arrive after the popup was closed, when there is no list to draw.
    if (!flowerRoot_) return;
    auto* list = engine::FindWidget<engine::ListView>(*flowerRoot_, "ListView", kFlowerLayoutFile);
    list->RemoveAllItems();
    for (const auto& sender : senders_) {
        list->PushBackDefaultItem();
        engine::Widget& row = *list->GetItem(list->GetItemCount() - 1);
        auto* icon = engine::FindWidget<engine::ImageView>(row, "imgvIcon", kFlowerLayoutFile);
        icon->RemoveAllNodes();
        // A sender without a heroId gets the picture of 10031 as the default.
        icon->AddNode(common_ui::MakePictureNode(ItemPropReader::GetSmallPic(engine::GetOr(sender, "heroId", 10031))));
        engine::FindWidget<engine::Label>(row, "lblName", kFlowerLayoutFile)->SetTextDirect(Text(sender, "userName"));
        auto* flower = engine::FindWidget<engine::Button>(row, "btnFlower", kFlowerLayoutFile);
        const Value zoneId = engine::GetOr(sender, "userId");
        SetRowZone(*flower, zoneId);
        // The sent state is asked again on each redraw, so after a send-all reply the rows the
        // user data now lists as served come out grey.
        SetBtnState(flower, !Sent(zoneId));
        flower->AddTouchEventListener([this, zoneId, list](engine::Widget* tapped, engine::TouchEventType t) {
            if (t != engine::TouchEventType::Ended) return;
            // zone is the comparable number used to match rows, while the captured zoneId goes
            // into the request unchanged.
            const user_forms::Number zone = RowZone(*tapped);
            engine::RefPtr<engine::Widget> keep(tapped);
            friendList().RegNetCallback(ProtoId::NE_SEND_FLOWER_RESP, [this, keep, zone, list](const Value&) {
                SetBtnState(static_cast<engine::Button*>(keep.Get()), false);
                screen_kit::ShowBox("送花成功");
                if (flowerRoot_) {
                    // There is no break here, because the same player may have several rows in the
                    // sender list and each of them should turn grey.
                    for (const auto& item : list->GetItems()) {
                        auto* other = engine::FindWidget<engine::Button>(*item, "btnFlower", kFlowerLayoutFile);
                        if (IsRowOf(*other, zone)) SetBtnState(other, false);
                    }
                }
                // Noted for setFriendDataUn, which greys the same player's button on the friend
                // page when the popup is closed. An unreadable id could match no row and is not
                // recorded.
                if (zone) cuFlowerList.push_back(*zone);
            });
            if (gNetReq != nullptr) gNetReq->SendFlowerReq(Value::array({zoneId}));
        });
    }
}

void SocialFriendUI::CloseFlowerInfo() {
    // Also called when no popup is open, hence the test. The close callback is not run from here:
    // the return button does that itself, and DidHide closes the popup without it.
    if (flowerGroup_) flowerGroup_->RemoveFromParent(true);
    flowerGroup_.Reset();
    flowerRoot_.Reset();
    senderCell_.Reset();
}

void SocialFriendUI::setFriendDataUn() {
    // Without a built friend page there are no rows to update.
    if (!root || lstvFriendList == nullptr) return;
    for (const Value& id : cuFlowerList) {
        const user_forms::Number zone = user_forms::ReadNumber(id);
        for (const auto& item : lstvFriendList->GetItems()) {
            auto* flower = In<engine::Button>(*item, "btnFlower");
            if (IsRowOf(*flower, zone)) {
                SetBtnState(flower, false);
                // A friend has one row in this list, so the search ends at the first match and
                // goes on with the next id.
                break;
            }
        }
    }
}

// --- red points and tear-down ----------------------------------------------------------------------

void SocialFriendUI::AddRedPoint() {
    // DidHide empties the button list, so its size is checked before the third entry is used. That
    // entry is the button of the requests page.
    if (!root || gUIMgr == nullptr || tBtnShowList.size() < 3) return;
    gUIMgr->AddRedPointOnBtn(tBtnShowList[2].btn, RED_POINT_FRIEND_APPLY);
}

void SocialFriendUI::RefreshRedPoint() {
    AddRedPoint();
    RefreshSocialRedPoints();
}

void SocialFriendUI::DidHide() {
    // root marks a built page, which makes a second DidHide without a rebuild in between do
    // nothing.
    if (!root) return;
    CloseFlowerInfo();
    // The pending edit box job is cancelled before the widgets go, and the handle is reset so that
    // the destructor does not cancel it again.
    if (initHandleEditBox != engine::kNoSchedule) screen_kit::FrameScheduler().Unschedule(initHandleEditBox);
    initHandleEditBox = engine::kNoSchedule;
    if (editAccount != nullptr) editAccount->RemoveFromParent(true);
    editAccount = nullptr;
    popup_.Reset();
    RemovePanelLayoutChildren();
    root->RemoveFromParent(true);
    Destroy();
    tBtnShowList.clear();
    // The lists belong to the layout being dropped, so the raw pointers are cleared.
    // DeleteFriend's handler and setFriendDataUn test lstvFriendList for null.
    lstvFriendList = lstvApplyList = nullptr;
    friendCell_.Reset();
    applyCell_.Reset();
    friendRequestList().Destroy();
    if (listening_ && gEvent != nullptr) gEvent->Remove(ProtoId::NE_COMMEND_FRIEND_RESP, this, &SocialFriendUI::NetCommendFriendResp);
    // Cleared so that Init registers the handler again on the next build.
    listening_ = false;
    if (panelCommendFriend) panelCommendFriend->RemoveFromParent(true);
    panelCommendFriend.Reset();
    commendList_ = Value::array();
}
