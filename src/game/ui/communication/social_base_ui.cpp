/*
 * Builds the social frame with its chat, friend and guild tabs and swaps the page that shows
 * inside it. GetRoot loads the frame on first need and Init wires it; from then on currentPage
 * names the entry of tSocialObjList that is selected. A change of tab frees the old button,
 * detaches the old page, sets currentPage, marks the new button and shows the page, in that order.
 * Chat and friend pages attach at once, while a switch to the guild page waits for a server reply.
 * DidHide takes the frame down, and the host classes at the end forward port calls to the shared
 * instances.
 */
#include "game/ui/communication/social_base_ui.h"

#include "engine/log.h"
#include "engine/ui/image_widgets.h"
#include "engine/ui/layout_reader.h"
#include "game/common/channel_cfg.h"
#include "game/common/global_const.h"
#include "game/common/module_registry.h"
#include "game/common/path_cfg.h"
#include "game/data/data_links.h"
#include "game/data/open_system_cfg.h"
#include "game/data/reader/language_reader.h"
#include "game/media/sound_manager.h"
#include "game/net/net_request.h"
#include "game/net/proto_id.h"
#include "game/sdk/sdk_base_interface.h"
#include "game/sdk/sdk_manager.h"
#include "game/system/event/event_id.h"
#include "game/system/event/event_system.h"
#include "game/ui/communication/social_chat/chat_ctl.h"
#include "game/ui/communication/social_chat/social_chat_ui.h"
#include "game/ui/communication/social_const_define.h"
#include "game/ui/communication/social_friend/friend_info.h"
#include "game/ui/communication/social_friend/social_friend_ui.h"
#include "game/ui/communication/social_union/join_union_ui.h"
#include "game/ui/communication/social_union/nor_union_ui.h"
#include "game/ui/communication/social_union/social_union_ui.h"
#include "game/ui/communication/social_union/union_data.h"
#include "game/ui/communication/social_union/union_shop_ui.h"
#include "game/ui/mainscene/main_modules.h"
#include "game/ui/mainscene/mainscene_ctl.h"
#include "game/ui/screen_kit.h"
#include "game/ui/ui_manager.h"
#include "game/ui/ui_ports_modules.h"
#include "game/ui/message_box.h"
#include "native/account_system.h"

namespace {

using engine::Value;

// Indexed by tab number, so the order has to match the social:: constants. Slot 0 stays empty, as
// OnTabTapped uses 0 for "no tab found".
constexpr const char* kTabNames[] = {"", "btnChat", "btnFriend", "btnUnion"};

// Null without a manager or when its controller is of another type, so callers test the result.
MainSceneCtl* MainScene() {
    return gUIMgr != nullptr ? dynamic_cast<MainSceneCtl*>(gUIMgr->GetMainSceneCtl()) : nullptr;
}

}  // namespace

// --- the frame -----------------------------------------------------------------------------------

SocialBaseUI& gSocialBaseUI() { return ModuleRegistry::Get<SocialBaseUI>(); }

const LayoutLookups& SocialBaseUI::Layout() {
    static const LayoutLookups kLayout{"SocialBaseUI", kLayoutFile, {
        {"imgvBg", "ImageView"}, {"btnChat", "Button"}, {"btnFriend", "Button"}, {"btnUnion", "Button"},
        {"btnCafe", "Button"},
    }};
    return kLayout;
}

// The map keeps plain pointers to pages the frame doesn't own. SetPage can swap one for another,
// but ignores a null page and a tab number that has no entry.
SocialBaseUI::SocialBaseUI() {
    tSocialObjList[social::BTN_CHAT].obj = &gSocialChatUI();
    tSocialObjList[social::BTN_FRIEND].obj = &gSocialFriendUI();
    tSocialObjList[social::BTN_UNION].obj = &gSocialUnionUI();
    fleshAfterExitWars = [] { engine::LogInfo("[gSocialBaseUI] gUnionWars:FleshUiAfterExitCurrentWars: not built yet"); };
}

SocialBaseUI::~SocialBaseUI() {
    if (gEvent != nullptr) gEvent->Remove(gEventId.E_UNION_REFUSED, this, &SocialBaseUI::OnUnionRefused);
}

void SocialBaseUI::SetPage(int tab, SocialPage* page) {
    auto it = tSocialObjList.find(tab);
    if (it != tSocialObjList.end() && page != nullptr) it->second.obj = page;
}

SocialPage* SocialBaseUI::GetPage(int tab) const {
    auto it = tSocialObjList.find(tab);
    return it == tSocialObjList.end() ? nullptr : it->second.obj;
}

engine::Button* SocialBaseUI::GetTabButton(int tab) const {
    auto it = tSocialObjList.find(tab);
    return it == tSocialObjList.end() ? nullptr : it->second.btn;
}

// Builds the frame if there is none, so calling this is never a mere query. root and currentPage
// are set before Init, because Init looks up widgets below root and selects the button of
// currentPage. A layout that doesn't load throws and leaves root null, so the next call tries
// again.
engine::Widget* SocialBaseUI::GetRoot() {
    if (!root) {
        engine::RefPtr<engine::Widget> loaded = engine::LoadLayout(kLayoutFile);
        if (!loaded) throw engine::ScriptError("SocialBaseUI: SocialContackBase.json did not load");
        root = loaded;
        currentPage = social::BTN_CHAT;
        Init();
    }
    return static_cast<engine::Widget*>(root.Get());
}

void SocialBaseUI::Init() {
    InitBaseRoot();
    AddPartPage();
    gUnionData().Init();
    // DidHide and the destructor remove this registration with the same event, object and method;
    // a change to one of them has to be made in all three places.
    gEvent->Reg(gEventId.E_UNION_REFUSED, this, &SocialBaseUI::OnUnionRefused, "OnUnionRefused");
}

void SocialBaseUI::OnUnionRefused(const EventArg& arg) { screen_kit::ShowErrorBox(arg.Data()); }

void SocialBaseUI::InitBaseRoot() {
    TouchEvent();
    auto* bg = engine::FindWidget<engine::ImageView>(*static_cast<engine::Widget*>(root.Get()), "imgvBg", kLayoutFile);
    bg->LoadTexture(gImagesPath + "/common_bg/bg_commom.png");
    bg->SetScale(gScale);
}

// The button pointers are collected first, since the lock, the red points and the selected look
// all read them from tSocialObjList. They point into the frame and are valid only as long as it
// lives.
void SocialBaseUI::TouchEvent() {
    auto& frame = *static_cast<engine::Widget*>(root.Get());
    for (int tab = social::BTN_CHAT; tab <= social::BTN_UNION; ++tab) {
        tSocialObjList[tab].btn = engine::FindWidget<engine::Button>(frame, kTabNames[tab], kLayoutFile);
    }
    engine::Button* unionBtn = tSocialObjList[social::BTN_UNION].btn;
    // During the guild war this tab becomes a way back: the title says "return", and OnTabTapped
    // closes the frame instead of opening the guild page.
    if (IsInUnionWars) unionBtn->SetTitleText("返回");
    if (gUIMgr != nullptr) gUIMgr->AddOpenLockOnBtn(unionBtn, open_system::ID_DEF.UNION);
    AddRedPoint();
    SetBtnEnabled(tSocialObjList[currentPage].btn, false);
    for (int tab = social::BTN_CHAT; tab <= social::BTN_UNION; ++tab) {
        screen_kit::OnTouchEnded(tSocialObjList[tab].btn, [this](engine::Widget* sender) { OnTabTapped(static_cast<engine::Button*>(sender)); });
    }
    SetUpCafe();
}

// Only two channels use this button, one for the web cafe and one for the SDK's user centre. On
// other channels the early return leaves the button just as the layout made it.
void SocialBaseUI::SetUpCafe() {
    auto* cafe = engine::FindWidget<engine::Button>(*static_cast<engine::Widget*>(root.Get()), "btnCafe", kLayoutFile);
    if (gChannelId == kChannelCafe) {
        cafe->SetTitleText(LanguageReader::GetString("CAFE"));
        screen_kit::OnTouchEnded(cafe, [] { native::AccountSystem::sharedInstance()->openWebCafe(); });
    } else if (gChannelId == kChannelUserCentre) {
        cafe->SetTitleText(std::string(kUserCentreChannelName) + LanguageReader::GetString("用户中心"));
        screen_kit::OnTouchEnded(cafe, [] {
            if (gSDKMgr == nullptr) return;
            if (SDKBaseInterface* sdk = gSDKMgr->ShareInstance()) sdk->ShowUserCenter();
        });
    } else {
        return;
    }
    cafe->SetVisible(true);
    cafe->SetTouchEnabled(true);
}

// The selected tab is highlighted and takes no touch, so it can't be tapped again while its page
// shows. Passing false selects a button and true frees it.
void SocialBaseUI::SetBtnEnabled(engine::Button* btn, bool enabled) {
    if (btn == nullptr) return;
    btn->SetHighlighted(!enabled);
    btn->SetTouchEnabled(enabled);
}

void SocialBaseUI::OnTabTapped(engine::Button* tapped) {
    screen_kit::PlaySound(SoundMgr::EFFECT_CLICK);
    SetBtnEnabled(tSocialObjList[currentPage].btn, true);
    int tab = 0;
    // Finds the tab from the button pointer; an unknown button leaves 0, and no page is changed.
    for (const auto& [id, entry] : tSocialObjList) {
        if (entry.btn == tapped) tab = id;
    }
    if (tab == 0) return;
    if (tab == social::BTN_UNION && IsInUnionWars) {
        Destroy();
        return;
    }
    // Has to run before currentPage changes, because it detaches whichever page currentPage names.
    RemoveCurrentPage();
    currentPage = tab;
    SetBtnEnabled(tapped, false);
    ShowCurrentPage();
    RefreshRedPoint();
}

// Chat and friend pages are attached straight away. For the guild tab the handler is registered
// before the request goes out, and no page is attached until the reply arrives.
void SocialBaseUI::ShowCurrentPage() {
    if (currentPage != social::BTN_UNION) {
        AddPartPage();
        return;
    }
    // the guild page is rebuilt from the reply while the guild tab still shows
    gUnionData().RegNetCallback(ProtoId::NE_GET_UNION_INFO_RESP, [this](const UnionReply&) {
        // The reply may come after the player has changed tab or closed the frame; without this
        // test the guild page would be put into the wrong tab or a missing root.
        if (root && currentPage == social::BTN_UNION) CreateUnionToMyUnion();
    });
    if (gNetReq != nullptr) gNetReq->GetUnionInfoReq();
}

// Attaches the page of currentPage. The page is told it will open even when its root is already
// attached; the parent test only prevents adding the same node twice.
void SocialBaseUI::AddPartPage() {
    SocialPage* page = GetPage(currentPage);
    if (page == nullptr || !root) return;
    engine::Widget* pageRoot = page->GetSelfRoot();
    page->WillOpenPartModule();
    if (pageRoot != nullptr && pageRoot->GetParent() == nullptr) root->AddChild(engine::RefPtr<engine::Node>(pageRoot));
}

void SocialBaseUI::RemoveCurrentPage() {
    SocialPage* page = GetPage(currentPage);
    if (page == nullptr || !root) return;
    // Only a root that hangs in this frame is detached. That makes the call harmless when the
    // guild reply is still pending and nothing was attached.
    if (engine::Widget* pageRoot = page->GetSelfRoot(); pageRoot != nullptr && pageRoot->GetParent() == root.Get()) {
        pageRoot->RemoveFromParent(false);
    }
}

// The guild page gets DidHide before it is asked for its root again, so the page that goes in is
// prepared after the reply and not carried over from before it.
void SocialBaseUI::CreateUnionToMyUnion() {
    if (SocialPage* guild = GetPage(social::BTN_UNION)) guild->DidHide();
    RemoveCurrentPage();
    AddPartPage();
}

// Asks the server again and goes through the same reply path as a tap on the guild tab. It does
// nothing if another tab shows, the frame is closed or the page reports no guild.
void SocialBaseUI::ChangeStateIfInUnion() {
    SocialPage* guild = GetPage(social::BTN_UNION);
    if (root && currentPage == social::BTN_UNION && guild != nullptr && guild->IsInUnion()) ShowCurrentPage();
}

void SocialBaseUI::FriendChangeToChat(const Value& target) {
    if (!root) return;
    SetBtnEnabled(tSocialObjList[currentPage].btn, true);
    RemoveCurrentPage();
    currentPage = social::BTN_CHAT;
    SetBtnEnabled(tSocialObjList[currentPage].btn, false);
    ShowCurrentPage();
    // Comes after the chat page has been attached and told to open, so the private chat is chosen
    // on a page that is already in place.
    gSocialChatUI().ChangeToPrivateChat(target);
}

// Changes tab like a tap does, but never builds the frame: with no root it logs and returns. Tabs
// outside the chat to guild range are refused first, so currentPage always has an entry in the
// map.
void SocialBaseUI::HyperlinkOpenSocial(int tab) {
    if (tab < social::BTN_CHAT || tab > social::BTN_UNION) {
        engine::LogWarn("[gSocialBaseUI] HyperlinkOpenSocial: no tab {}", tab);
        return;
    }
    if (!root) {
        engine::LogWarn("[gSocialBaseUI] HyperlinkOpenSocial: the social module is not shown");
        return;
    }
    SetBtnEnabled(tSocialObjList[currentPage].btn, true);
    RemoveCurrentPage();
    currentPage = tab;
    SetBtnEnabled(tSocialObjList[currentPage].btn, false);
    ShowCurrentPage();
    RefreshRedPoint();
}

void SocialBaseUI::AddRedPoint() {
    if (!root || gUIMgr == nullptr) return;
    gUIMgr->AddRedPointOnBtn(tSocialObjList[social::BTN_FRIEND].btn, RED_POINT_FRIEND);
    gUIMgr->AddRedPointOnBtn(tSocialObjList[social::BTN_CHAT].btn, RED_POINT_CHAT);
}

// Updates the two tab buttons and the main scene, but not the pages themselves; RefreshRedPoint
// does that as well. With the frame closed, only the main scene is updated.
void RefreshSocialRedPoints() {
    gSocialBaseUI().AddRedPoint();
    if (MainSceneCtl* main = MainScene()) main->AddRedPointMsg();
}

void SocialBaseUI::RefreshRedPoint() {
    AddRedPoint();
    if (MainSceneCtl* main = MainScene()) main->AddRedPointMsg();
    for (auto& [tab, entry] : tSocialObjList) {
        if (entry.obj != nullptr) entry.obj->AddRedPoint();
    }
}

void SocialBaseUI::WillOpen() {
    if (SocialPage* page = GetPage(currentPage)) page->WillOpen();
}

void SocialBaseUI::ResetToOriginal() {
    GetRoot();  // torn down meanwhile (the guild-war frame closed it): built again
    // A frame just built, or one detached by SafeRemoveRoot, has no parent and is put back into
    // the main scene. Without a main scene it stays detached, but its page is still reset.
    if (root->GetParent() == nullptr) {
        if (MainSceneCtl* main = MainScene()) main->AddPanel(root);
    }
    if (SocialPage* page = GetPage(currentPage)) page->ResetToOriginal();
}

void SocialBaseUI::RemoveEvents() {
    if (SocialPage* page = GetPage(currentPage)) page->RemoveEvents();
}

// Every page is told to hide, not just the current one, and this happens while the frame still
// exists.
void SocialBaseUI::DidHide() {
    for (auto& [tab, entry] : tSocialObjList) {
        if (entry.obj != nullptr) entry.obj->DidHide();
    }
    // Undoes what Init set up, so it runs only if a frame was built. A second call still reaches
    // the pages but leaves the guild data and the event alone.
    if (root) {
        root->RemoveAllChildren(true);
        root->RemoveFromParent(true);
        root.Reset();
        gUnionData().Destroy();
        gEvent->Remove(gEventId.E_UNION_REFUSED, this, &SocialBaseUI::OnUnionRefused);
    }
    // The buttons went with the frame, so their pointers are cleared; SetBtnEnabled accepts null.
    for (auto& [tab, entry] : tSocialObjList) entry.btn = nullptr;
}

void SocialBaseUI::Destroy() {
    // The hook runs while IsInUnionWars is still true and the frame still stands; the flag is
    // cleared after it, so a second Destroy doesn't run the hook again.
    if (IsInUnionWars && fleshAfterExitWars) fleshAfterExitWars();
    IsInUnionWars = false;
    DidHide();
}

// --- registration --------------------------------------------------------------------------------

namespace {

class SocialModuleHost : public SocialModulePort {
public:
    engine::Node* GetModuleRoot() override { return gSocialBaseUI().GetRoot(); }
    void WillOpen() override { gSocialBaseUI().WillOpen(); }
    void DidHide() override { gSocialBaseUI().DidHide(); }
    void ResetToOriginal() override { gSocialBaseUI().ResetToOriginal(); }
    void SafeRemoveRoot() override {
        // The qualified call takes the base class's getter. SocialBaseUI::GetRoot would load and
        // wire a whole frame just to detach it.
        if (engine::Node* root = gSocialBaseUI().UICtlBase::GetRoot()) root->RemoveFromParent(false);
    }
    void RemoveEvents() override { gSocialBaseUI().RemoveEvents(); }
    void Destroy() override { gSocialBaseUI().Destroy(); }
};

class SocialContactHost : public SocialContactUIPort {
public:
    void HyperlinkOpenSocial(int tab) override { gSocialBaseUI().HyperlinkOpenSocial(tab); }
    void ChangeStateIfInUnion() override { gSocialBaseUI().ChangeStateIfInUnion(); }
};

// Restart tears the chat controller down before setting it up again, so Init doesn't run on top of
// the old state.
class ChatCtlHost : public ChatCtlPort {
public:
    void ClearConnected() override { gChatCtl().isConnected = false; }
    void Restart() override {
        gChatCtl().Destroy();
        gChatCtl().Init();
    }
};

}  // namespace

// The makers can return a new host each time because hosts hold no state: each one forwards to the
// same shared instances. A layout added to one of these screens also has to be declared here for
// the manager to know it.
void RegisterSocialScreens(UIMgr& mgr) {
    mgr.Catalogue().Register<SocialModulePort>([] { return std::make_unique<SocialModuleHost>(); });
    mgr.Catalogue().Register<SocialContactUIPort>([] { return std::make_unique<SocialContactHost>(); });
    mgr.Catalogue().Register<ChatCtlPort>([] { return std::make_unique<ChatCtlHost>(); });
    mgr.DeclareLayout(SocialBaseUI::Layout());
    mgr.DeclareLayout(SocialChatUI::Layout());
    mgr.DeclareLayout(SocialFriendUI::Layout());
    mgr.DeclareLayout(SocialFriendUI::FlowerLayout());
    mgr.DeclareLayout(FriendInfo::Layout());
    mgr.DeclareLayout(NorUnionUI::Layout());
    for (const auto* layout : {&JoinUnionUI::Layout(), &JoinUnionUI::SignLayout(), &JoinUnionUI::DonateLayout(),
                               &JoinUnionUI::MemberLayout(), &JoinUnionUI::ApplyLayout(), &JoinUnionUI::NoticeLayout(),
                               &JoinUnionUI::SkillLayout(), &UnionShopUI::Layout(), &UnionShopUI::BuyLayout(),
                               &UnionShopUI::RefreshLayout(), &GongXunTitleUI::Layout()}) {
        mgr.DeclareLayout(*layout);
    }
}
