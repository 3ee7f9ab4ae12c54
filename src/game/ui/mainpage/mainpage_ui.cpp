/*
 * Builds the home page from its layout, connects its shortcut buttons to the other screens and
 * keeps the adviser, the badges and the side bar current. GetModuleRoot runs SetUp while there is
 * no root; SetUp ties the page to events, user-data keys and clocks, and Destroy unties it before
 * it lets the root go. In between, the page is taken off the scene and put back rather than
 * rebuilt: some shortcuts detach the root and Show attaches it again. A tap travels from the
 * button's tag through btnActivate to the action made by ShortcutAction. Widgets are looked up by
 * name under root, so root must be set before any look-up.
 */
#include "game/ui/mainpage/mainpage_ui.h"

#include <algorithm>
#include <optional>
#include "game/ui/screen_kit.h"
#include "game/ui/userinfo/user_money_ui.h"

#include "engine/action_composite.h"
#include "engine/action_instant.h"
#include "engine/action_interval.h"
#include "engine/anim/animation_node.h"
#include "engine/anim/figure_parts.h"
#include "engine/node_walk.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/ui/layout_reader.h"
#include "game/common/global_cfg.h"
#include "game/data/data_manager.h"
#include "game/data/reader/card_reader.h"
#include "game/net/proto_id.h"
#include "game/media/sound_manager.h"
#include "game/net/net_request.h"
#include "game/system/event/event_id.h"
#include "game/system/event/event_system.h"
#include "game/ui/activity/activity_data.h"
#include "game/ui/activity/online_reward_data.h"
#include "game/common/module_registry.h"
#include "game/ui/helpFriend/help_friend.h"
#include "game/ui/ui_ports_frame.h"
#include "game/ui/task/task_net_data.h"
#include "game/ui/ui_def.h"
#include "game/ui/ui_manager.h"
#include "game/ui/ui_ports.h"

namespace {

constexpr int BTN_MAIL = 1;
constexpr int BTN_DAILY_ACTIVE = 2;
constexpr int BTN_BLACK_SHOP = 6;
// Tabs of OpenLibraryPartialUI, numbered apart from the ones above, which go to OpenActivityModel;
// that is why the value 1 appears twice.
constexpr int BTN_INFO = 1;
constexpr int BTN_CARD_APPRECIATION = 3;
constexpr int kBlackShopLock = 19;
constexpr int kRankListLock = 14;
constexpr int kCardLibraryLock = 23;
constexpr int kTeamTypeExplore = 1;
constexpr float kSideBarShift = 205.0f;

// The order is binding: position plus one is the index used by the button tags, btnActivate and
// the cases of ShortcutAction. "btnMail" is second, so its action is case 2. An insertion in the
// middle would shift every later button onto another action.
constexpr std::array<const char*, MainPageUI::kShortcutCount> kShortcuts = {
    "btnChongZhi",    "btnMail",       "btnHeiShi",   "btnNotice",  "btnDailyActivity", "btnBoss",
    "btnFormation",   "btnBigActivity", "btnLoginReward", "btnUserInfo", "btnActiveReward", "btnTest",
    "btnFriendHelp",  "btnShop",       "btnWTF",      "btnOlReward", "btnRankingList", "btnSociatyWar",
    "panelZhankai",   "btnExpedition", "btnCardJian",
};

void HideAndLock(engine::Widget* w) {
    w->SetVisible(false);
    w->SetTouchEnabled(false);
}

void ShowIf(engine::Widget* w, bool shown) {
    w->SetVisible(shown);
    w->SetTouchEnabled(shown);
}

}  // namespace

MainPageUI::MainPageUI() = default;

// Covers a page dropped without Destroy: the events and schedules hold callbacks into this object.
// After a Destroy the schedule handles are already cleared and the stops do nothing.
MainPageUI::~MainPageUI() {
    RemoveHolderEvents();
    StopAllCount();
    StopClocks();
    if (handleFunc != engine::kNoSchedule) screen_kit::FrameScheduler().Unschedule(handleFunc);
}

// The list is built once, at the first call, and names the widgets the page looks up together with
// the type each look-up expects.
const LayoutLookups& MainPageUI::Layout() {
    static const LayoutLookups kLayout = [] {
        LayoutLookups l{"MainPageUI", kLayoutFile, {}};
        // The type follows from the first letter: "panelZhankai" becomes a Panel, the btn names
        // become Buttons. A shortcut of another type would need its own rule here.
        for (const char* name : kShortcuts) l.widgets.push_back({name, name[0] == 'p' ? "Panel" : "Button"});
        for (const char* name : {"panelMoney", "panelBigActivity", "panelScale", "panelChatNotice", "panelDialog",
                                 "panelClick", "panelTask"}) {
            l.widgets.push_back({name, "Panel"});
        }
        for (const char* name : {"lblNewMsgNotice", "lblDialog", "lblName", "lblLevel", "lblAP", "lblBP", "lblAPTime",
                                 "lblBPTime", "lblExp", "lblVIPLevel", "lblOlTime"}) {
            l.widgets.push_back({name, "Label"});
        }
        l.widgets.push_back({"imgvBigPic", "ImageView"});
        l.widgets.push_back({"imgTask", "ImageView"});
        l.widgets.push_back({"imgvVIP", "ImageView"});
        l.widgets.push_back({"barExp", "LoadingBar"});
        return l;
    }();
    return kLayout;
}

// If the layout failed to load, root stays null, the caller gets null and the next call tries
// again.
engine::Node* MainPageUI::GetModuleRoot() {
    if (!root) SetUp();
    return root.Get();
}

// The order matters: root comes first because the look-ups need it, isKorea before BindShortcuts
// and LoadDecorations, which branch on it, and the hiding of the dialog before GreetAndNotice,
// which may show it again.
void MainPageUI::SetUp() {
    engine::RefPtr<engine::Widget> built = engine::LoadLayout(kLayoutFile);
    if (!built) {
        engine::LogError("[mainPageUI] {} does not load; no home page", kLayoutFile);
        return;
    }
    root = built;
    isKorea = gLlanguageType == engine::Language::Korean;
    if (gEvent != nullptr) {
        // Registered ahead of the chat login below, so a notice raised during the login already
        // finds its listener.
        gEvent->Reg(gEventId.E_CHAT_NOTICE_CHANGED, this, &MainPageUI::OnChatNoticeChanged, "OnChatNoticeChanged");
        gEvent->Reg(gEventId.E_HELP_REQUESTS_CHANGED, this, &MainPageUI::OnHelpRequestsChanged, "OnHelpRequestsChanged");
    }
    GetHomeNeighbours().loginChat();
    if (engine::RefPtr<engine::Node> bar = GetHomeNeighbours().moneyBarSetUp([this] {
            CleanCoverView();
            gUIMgr->OpenStoreUI();
        })) {
        // Held apart from the page's own widgets: the bar has a btnShop of its own, and the page's
        // look-ups (its 商城 shortcut among them) must find the page's, not the bar's.
        W<engine::Panel>("panelMoney")->AddNode(bar);
        // Null when the bar's root is not a Widget; RefreshUI then leaves the amounts alone.
        moneyBar = engine::RefPtr<engine::Widget>(dynamic_cast<engine::Widget*>(bar.Get()));
    }
    BindShortcuts();
    HideAndLock(W<engine::Button>("btnBigActivity"));
    JudgeShouldStartCount(1);
    JudgeShouldStartCount(2);
    // the task button wiggles: every 3 s three small swings
    engine::Widget* btnTest = W<engine::Button>("btnTest");
    // Each swing turns +15, -30 and +15 degrees, which adds up to 0, so the button does not drift
    // however often it repeats. One round lasts 3 s of rest and three swings of 0.2 s, 3.6 s in
    // all.
    engine::TimedActions swing;
    swing.push_back(engine::MakeRef<engine::DelayTime>(3.0f));
    for (int i = 0; i < 3; ++i) {
        swing.push_back(engine::MakeRef<engine::RotateBy>(0.05f, 15.0f));
        swing.push_back(engine::MakeRef<engine::RotateBy>(0.1f, -30.0f));
        swing.push_back(engine::MakeRef<engine::RotateBy>(0.05f, 15.0f));
    }
    btnTest->RunAction(engine::MakeRef<engine::RepeatForever>(engine::MakeRef<engine::Sequence>(swing)));
    if (gDataMgr != nullptr) {
        // Destroy removes the same keys. A key added here alone would leave the user data with an
        // observer that is gone.
        for (const char* key : {"energyPoint", "physicalPoint", "goldCoin", "rechargeCoinValue", "levelExp", "adviserId",
                                "energyMaxPoint", "vip", "physicalMaxPoint"}) {
            gDataMgr->GetUserinfo().AddObserverForKey(key, this);
        }
    }
    RefreshUI();
    W<engine::Panel>("panelDialog")->SetVisible(false);
    // While the new-user guide runs, both the greeting and the notice are left out.
    if (!gUIMgr->IsNewUserGuideIng()) GreetAndNotice();
    LoadDecorations();
    StartClocks();
}

// Runs in SetUp and again at each WillOpen, so it starts from an empty map and sets every state
// afresh instead of building on the last one.
void MainPageUI::BindShortcuts() {
    btnActivate.clear();
    for (int i = 1; i <= kShortcutCount; ++i) btnActivate[i] = ShortcutAction(i);
    HideAndLock(W<engine::Button>("btnSociatyWar"));
    HideAndLock(W<engine::Button>("btnBoss"));
    HideAndLock(W<engine::Button>("btnBigActivity"));
    // The second team shortcut acts on Korean devices only; elsewhere it is not offered at all.
    if (!isKorea) {
        // Without an entry the loop below does not wire the button, and RunShortcut(15) returns
        // early.
        btnActivate.erase(15);
        HideAndLock(W<engine::Button>("btnWTF"));
    }
    auto* chat = W<engine::Panel>("panelChatNotice");
    // The listener sits on the very panel it captures, so the raw pointer does not outlive it.
    chat->AddTouchEventListener([chat](engine::Widget*, engine::TouchEventType type) {
        if (type == engine::TouchEventType::Ended) chat->SetVisible(false);
    });
    W<engine::Button>("btnChongZhi")->SetVisible(false);
    for (const auto& [index, action] : btnActivate) {
        engine::Widget* w = ShortcutButton(index);
        // The tag carries the index to the shared listener, which needs no capture per button.
        w->SetTag(index);
        w->AddTouchEventListener([this](engine::Widget* sender, engine::TouchEventType type) {
            if (type == engine::TouchEventType::Ended) RunShortcut(sender->GetTag());
        });
    }
}

// The index counts from 1 and is not checked: it must lie within 1 to kShortcutCount.
engine::Widget* MainPageUI::ShortcutButton(int index) const {
    return W<engine::Widget>(kShortcuts[index - 1]);
}

// An unknown index changes nothing. A known one with an empty action, such as 1, still clears
// bRefreshHelpFriend.
void MainPageUI::RunShortcut(int index) {
    auto it = btnActivate.find(index);
    if (it == btnActivate.end()) return;
    bRefreshHelpFriend = false;
    if (it->second) it->second();
}

// Actions that call DetachRoot take the page off the scene before the next screen opens; the
// others leave it in place. An empty function means that a tap opens nothing.
std::function<void()> MainPageUI::ShortcutAction(int index) {
    UIMgr* m = gUIMgr;
    switch (index) {
        case 1: return {};
        case 2: return [this, m] { DetachRoot(); m->OpenActivityModel(BTN_MAIL); };
        case 3: return [this] { OpenBlackMarket(true); };
        case 4: return [m] { m->OpenActiveNotice({}); };
        case 5: return [this, m] { DetachRoot(); m->OpenActivityModel(BTN_DAILY_ACTIVE); };
        case 6: return [m] { m->OpenWorldBossUI(); };
        case 7: return [this] { OpenTeamSet(false); };
        case 8: return [m] { m->OpenActiveLinkUI(); };
        case 9: return [m] { m->OpenLoginReward(false, {}); };
        case 10: return [this, m] { DetachRoot(); m->OpenLibraryPartialUI(BTN_INFO); };
        case 11: return [m] { m->OpenWelfareCenter(); };
        case 12: return [m] {
            // During the guide a tap here counts as the step asked for, so the guide is moved on
            // before the task screen opens.
            if (m->IsShowNewUserGuide()) gEvent->Send(gEventId.E_NEWER_GUIDE_NEXT_STEP, engine::Value{{"nextStep", true}});
            screen_kit::PlaySound(SoundMgr::EFFECT_CLICK);
            m->OpenTaskSystem();
        };
        case 13: return [m] { m->OpenHelpFriend(); };
        case 14: return [m] { m->OpenStoreUI(); };
        case 15: return [this] { OpenTeamSet(false); };
        case 16: return [m] {
            gOLRewardData().PrintTime();
            m->OpenOnlineReward();
        };
        case 17: return [m] {
            if (m->OpenLock(kRankListLock)) m->OpenAllRankUI();
        };
        case 18: return [this] { HideAndLock(W<engine::Button>("btnSociatyWar")); };
        case 19: return [this] { SlideSideBar(); };
        case 20: return [m] { m->RequestHypeLinkForModule(engine::Value(2), engine::Value(3)); };
        case 21: return [this, m] {
            // The lock is tested before the root is detached; the other way round, a locked
            // feature would leave the player without the page.
            if (!m->OpenLock(kCardLibraryLock)) return;
            DetachRoot();
            m->OpenLibraryPartialUI(BTN_CARD_APPRECIATION);
        };
        default: return {};
    }
}

void MainPageUI::DetachRoot() {
    // Passing false keeps the running actions and listeners, and the root reference keeps the
    // widgets alive, so Show can put the same page back.
    if (root) root->RemoveFromParent(false);
}

// Asks the server for the goods first and opens the tab when the reply comes; until then the page
// stays on screen. Links pass false to skip the lock test.
void MainPageUI::OpenBlackMarket(bool checkLock) {
    if (checkLock && !gUIMgr->OpenLock(kBlackShopLock)) return;
    StopWaitingForBlackMarket();
    // A token for this one request. The reply callback holds it weakly, so ending the wait,
    // starting another or destroying the page makes the old callback do nothing.
    blackMarketWait_ = std::make_shared<int>(0);
    BlackShopData& shop = activityBlackShopData();
    shop.RegNetEvent();
    // the goods list opens the tab; the page sets its own callback for the lists after it
    std::weak_ptr<int> wait = blackMarketWait_;
    shop.RegNetCallback(ProtoId::NE_BLACK_MARKETER_RESP, [this, wait](const engine::Value&) {
        // Has to come before any use of this: an expired token may mean that the page is gone.
        if (wait.expired()) return;
        StopWaitingForBlackMarket();
        DetachRoot();
        gUIMgr->OpenActivityModel(BTN_BLACK_SHOP);
    });
    // once only: a refused or lost reply lets go too, or the next good one would open the tab
    const void* owner = this;
    const auto letGo = [this](const EventArg& arg) {
        // Refusals and timeouts of every request arrive through these two events, so replies to
        // other protocols are ignored.
        if (engine::GetInt(arg.Data(), "protocolId", 0) != ProtoId::NE_BLACK_MARKETER_RESP) return;
        StopWaitingForBlackMarket();
        activityBlackShopData().Destroy();  // no page opens to stop its listening
    };
    // The names are the keys by which StopWaitingForBlackMarket removes these handlers; both
    // places must spell them alike.
    gEvent->Reg(gEventId.E_REPLY_REFUSED, owner, "blackMarketRefused", letGo);
    gEvent->Reg(gEventId.E_REQ_TIMEOUT, owner, "blackMarketTimeout", letGo);
    // Sent last, when the reply, refusal and timeout handlers are all in place.
    if (gNetReq != nullptr) gNetReq->BlackMarketerReq();
}

void MainPageUI::RemoveHolderEvents() {
    if (gEvent == nullptr) return;
    gEvent->Remove(gEventId.E_CHAT_NOTICE_CHANGED, this, &MainPageUI::OnChatNoticeChanged);
    gEvent->Remove(gEventId.E_HELP_REQUESTS_CHANGED, this, &MainPageUI::OnHelpRequestsChanged);
}

// The rescue button is redrawn by opening the page again, when it may and the help screen is not
// on show.
void MainPageUI::OnHelpRequestsChanged(const EventArg&) {
    // A null result means there is no help screen at all, which counts as not on show.
    const HelpFriend* screen = ModuleRegistry::Find<HelpFriend>();
    if (screen != nullptr && screen->isHelpIng) return;
    ScreenFramePort* frame = ScreenFrame();
    if (frame != nullptr && GetHelpFriendData()) frame->OpenMainPage();
}

void MainPageUI::StopWaitingForBlackMarket() {
    // Dropped before the gEvent test, so that a late reply is ignored even when there is no event
    // system. With no request pending, the whole call changes nothing.
    blackMarketWait_.reset();
    if (gEvent == nullptr) return;
    gEvent->Remove(gEventId.E_REPLY_REFUSED, this, "blackMarketRefused");
    gEvent->Remove(gEventId.E_REQ_TIMEOUT, this, "blackMarketTimeout");
}

// The guide step is sent while the guide shows, or in any case when the call comes from
// HypeLinkToTeamSet.
void MainPageUI::OpenTeamSet(bool alwaysGuideStep) {
    CleanCoverView();
    DetachRoot();
    if (alwaysGuideStep || gUIMgr->IsShowNewUserGuide()) {
        gEvent->Send(gEventId.E_NEWER_GUIDE_NEXT_STEP, engine::Value{{"nextStep", true}});
    }
    TeamSetArgs args;
    args.teamType = kTeamTypeExplore;
    // The way back: the team screen closes, Show reattaches the detached root and WillOpen
    // refreshes it.
    args.closeCallback = [this] {
        gUIMgr->CloseTeamSetUI();
        Show();
        WillOpen();
    };
    gUIMgr->OpenTeamSetUI(args);
}

void MainPageUI::HypeLinkToTeamSet() { OpenTeamSet(true); }

// tabSetId has its own numbering, apart from the shortcut indices: 3 is the black market in both,
// but 5 opens the library here. An extArg that is not an integer counts as 1, and an id without a
// case does nothing.
void MainPageUI::HypeLinkToActive(int tabSetId, const engine::Value& extArg) {
    UIMgr* m = gUIMgr;
    const int arg = static_cast<int>(engine::AsInt(extArg).value_or(1));
    switch (tabSetId) {
        case 1: m->OpenStoreUI(2); break;
        case 2: RunShortcut(2); break;
        case 3: OpenBlackMarket(false); break;
        case 4: DetachRoot(); m->OpenActivityModel(BTN_DAILY_ACTIVE, engine::Value(arg)); break;
        case 5: DetachRoot(); m->OpenLibraryPartialUI(arg); break;
        case 7: m->OpenHelpFriend(); break;
        case 8:
            // The page is brought up first so that the boss screen opens over it.
            m->OpenMainPage();
            m->OpenWorldBossUI();
            break;
        default: break;
    }
}

// Moves the bar out if at least half of it is on screen, otherwise in. On a screen 960 wide, a bar
// 240 wide with its left edge at 740 shows 220, so it moves right to 945; there it shows 15 and
// the next tap brings it back.
void MainPageUI::SlideSideBar() {
    auto* bar = W<engine::Panel>("panelScale");
    const float width = bar->GetContentSize().width;
    const float left = bar->ConvertToWorldSpace({0, 0}).x;
    const float screen = engine::Director::Get().LogicalSize().width;
    const bool mostlyOn = screen - left >= width / 2;
    bar->RunAction(engine::MakeRef<engine::MoveBy>(0.2f, engine::Vec2{mostlyOn ? kSideBarShift : -kSideBarShift, 0}));
}

// Polled by a clock, so the handle follows the bar while it slides. It applies the same half-width
// test as SlideSideBar and loads an image only when the answer changes.
void MainPageUI::WatchArrow() {
    if (!root) return;
    auto* bar = W<engine::Panel>("panelScale");
    auto* handle = W<engine::Panel>("panelZhankai");
    const float screen = engine::Director::Get().LogicalSize().width;
    const bool mostlyOn = screen - bar->ConvertToWorldSpace({0, 0}).x >= bar->GetContentSize().width / 2;
    if (mostlyOn && arrowPointsLeft) {
        handle->SetBackGroundImage("images/mainpage/mainpage_expand_yellow.png");
        arrowPointsLeft = false;
    } else if (!mostlyOn && !arrowPointsLeft) {
        handle->SetBackGroundImage("images/mainpage/mainpage_expand_red.png");
        arrowPointsLeft = true;
    }
}

// Refreshes the badges and also decides which of the task, help and online-reward buttons are
// offered at all.
void MainPageUI::ShouldAddRedPoint() {
    if (!root) return;
    if (!panelTask) {
        panelTask = engine::RefPtr<engine::Panel>(W<engine::Panel>("panelTask"));
        // the wiggle turns the task button about its centre; it stays where the layout puts it
        if (panelTask) {
            const engine::Vec2 anchor = panelTask->GetAnchorPoint();
            const engine::Size size = panelTask->GetContentSize();
            panelTask->SetAnchorPoint({0.5f, 0.5f});
            // Moving the anchor alone would shift the panel, so the position makes up for it: from
            // anchor 0,0 at a size of 100 by 80 it moves by 50 and 40. The old anchor must
            // therefore be read before it is replaced.
            panelTask->SetPosition(panelTask->GetPosition().x + (0.5f - anchor.x) * size.width,
                                   panelTask->GetPosition().y + (0.5f - anchor.y) * size.height);
        }
    }
    const std::pair<const char*, int> halos[] = {{"btnMail", 1},        {"btnDailyActivity", 2}, {"btnUserInfo", 3},
                                                 {"btnActiveReward", 14}, {"btnOlReward", 15},     {"imgTask", 12},
                                                 {"btnCardJian", 18}};
    for (const auto& [name, group] : halos) gUIMgr->AddRedPointOnBtn(W<engine::Widget>(name), group, 0);
    gUIMgr->AddRedPointOnBtn(W<engine::Widget>("panelZhankai"), 23, 1, 0.45f, 0.8f);
    ShowIf(W<engine::Button>("btnTest"), !gTaskNetData().isTaskListEmpty());
    ShowIf(W<engine::Button>("btnFriendHelp"), gDataMgr != nullptr && gDataMgr->GetNoticeDataById(7));
    const HomeNeighbours& n = GetHomeNeighbours();
    // OlRewardClock relies on this condition: once no time is reported the button hides, and the
    // clock stops asking for redraws.
    ShowIf(W<engine::Button>("btnOlReward"), n.olHasGotLoginMsg() && n.olGetLeftSec().has_value());
}

void MainPageUI::WillOpen() {
    bRefreshHelpFriend = true;
    RefreshUI();
    BindShortcuts();
    ReloadAdviser();
    ShouldAddRedPoint();
    // The callback captures nothing of the page and tests the manager, since either may be gone
    // 0.1 s later.
    screen_kit::FrameScheduler().ScheduleOnce([] {
        if (gUIMgr != nullptr) gUIMgr->OpenAutoTaskUI();
    }, 0.1f, "auto-task popup");
}

void MainPageUI::DidHide() {
    bRefreshHelpFriend = false;
    ReleseSecondPanel();
    CleanCoverView();
}

// Returns to the bare home page: the screens opened from it are closed before the root is attached
// again. Unlike WillOpen, it does not bind the shortcuts anew and opens the task popup at once.
void MainPageUI::ResetToOriginal() {
    if (gSoundMgr != nullptr) gSoundMgr->PlayBackgroundMusic(SoundMgr::MUSIC_MAIN_BG);
    bRefreshHelpFriend = true;
    ReleseSecondPanel();
    Show();
    RefreshUI();
    CleanCoverView();
    ReloadAdviser();
    ShouldAddRedPoint();
    gUIMgr->OpenAutoTaskUI();
}

void MainPageUI::SafeRemoveRoot() { DetachRoot(); }

// Closes the activity screen only; the page's event registrations are removed by
// RemoveHolderEvents.
void MainPageUI::RemoveEvents() { gUIMgr->CloseActivityModel(); }

void MainPageUI::Show() {
    // A root that still has a parent is left where it is, so repeated calls are fine. If the scene
    // or its container is missing, the page stays detached until a later call.
    if (!root || root->GetParent() != nullptr) return;
    MainSceneCtlPort* scene = gUIMgr->GetMainSceneCtl();
    if (scene == nullptr || scene->GetRoot() == nullptr) return;
    if (auto* container = engine::FindWidget<engine::Panel>(*scene->GetRoot(), "panelContainer", "RootFrameUI.json")) {
        container->AddChild(root);
    }
}

void MainPageUI::CleanCoverView() {
    if (root) W<engine::Panel>("panelBigActivity")->RemoveAllChildren(true);
}

// Does not include the linked-activities list, which Destroy closes itself.
void MainPageUI::ReleseSecondPanel() {
    UIMgr* m = gUIMgr;
    m->CloseTeamSetUI();
    m->CloseLibraryPartialUI();
    m->CloseStoreUI();
    m->CloseActivityModel();
    m->CloseActiveNotice();
    m->CloseVIPUI();
    m->CloseWelfareCenter();
    m->CloseOnlineReward();
    m->CloseAllRankUI();
}

void MainPageUI::ReloadAdviser() {
    if (!root) return;
    auto* pic = W<engine::ImageView>("imgvBigPic");
    pic->RemoveAllChildren(true);
    // During the guide the place stays empty, and a greeting still open is removed as well.
    if (gUIMgr->IsNewUserGuideIng()) {
        RemoveGreeting();
        return;
    }
    if (gDataMgr == nullptr) return;
    PutAdviserFigure(*pic);
}

// The adviser's model stands on the bottom of its place. Its model has no art, so it stands in
// as a figure with the adviser's name: the player sees who speaks in the bubble beside it. The
// bubble opens over the lower left of the place (where a portrait's art would leave room), so the
// figure, narrower than a portrait, steps right of it within its place rather than stand under it.
void MainPageUI::PutAdviserFigure(engine::ImageView& pic) {
    constexpr float kGapToBubble = 8;
    const engine::Value adviser(gDataMgr->GetUserinfo().adviserId);
    auto figure = DataManager::GetAdviserSkeletonNode(adviser);
    if (!figure) return;
    figure->SetPosition(pic.FromCorner({pic.GetContentSize().width / 2, 0}));
    auto* model = dynamic_cast<engine::AnimationNode*>(figure.Get());
    if (model != nullptr) {
        const engine::Value* card = CardReader::Get(adviser);
        model->SetStandInFigure({card != nullptr ? engine::GetString(*card, "name", "") : std::string(), true});
    }
    // Added before anything is measured: the world rectangles below depend on the figure's
    // parents.
    pic.AddChild(figure);
    auto* page = dynamic_cast<engine::Widget*>(pic.GetParent());
    engine::Widget* bubble = page != nullptr ? page->FindDescendant("panelDialog") : nullptr;
    if (model == nullptr || bubble == nullptr) return;
    // a plain copy, set from the start: the optimiser cannot follow an optional's parts through the loop
    engine::FigureParts parts{};
    if (const std::optional<engine::FigureParts> found = engine::WorldFigureParts(*model)) {
        parts = *found;
    } else {
        return;
    }
    float left = parts.body.origin.x, right = parts.body.origin.x + parts.body.size.width;
    for (const engine::Rect& r : {parts.head, parts.plate}) {
        // A part without width is absent; counting it would pull the edges towards its empty
        // rectangle.
        if (r.size.width <= 0) continue;
        left = std::min(left, r.origin.x);
        right = std::max(right, r.origin.x + r.size.width);
    }
    const engine::Rect box = engine::WorldRect(*bubble), place = engine::WorldRect(pic);
    // With the figure spanning 260 to 470, the bubble ending at 300 and the place at 500, shift is
    // 48 and room is 30. The figure moves by the smaller, 30, staying within its place even if
    // some overlap remains.
    const float shift = box.origin.x + box.size.width + kGapToBubble - left;
    const float room = place.origin.x + place.size.width - right;
    if (shift <= 0 || room <= 0) return;
    // the step in the place's own space
    const float step = pic.ConvertToNodeSpace({std::min(shift, room), 0}).x - pic.ConvertToNodeSpace({0, 0}).x;
    // The step is the difference of two converted points, so the place's position cancels out and
    // its scale remains: at a scale of 0.5, 30 world units become 60 here.
    const engine::Vec2 at = figure->GetPosition();
    figure->SetPosition({at.x + step, at.y});
}

// Undoes SetUp while root still exists, because several steps look widgets up in it; root is
// released last. A second call returns at once, and the next GetModuleRoot builds a new page.
void MainPageUI::Destroy() {
    if (!root) return;
    ReleseSecondPanel();
    gUIMgr->CloseActiveLinkUI();
    gUIMgr->ReleseRedPoint();
    UnloadDecorations();
    StopAllCount();
    GetHomeNeighbours().moneyBarDestroy();
    if (panelTask) panelTask->RemoveFromParent(true);
    panelTask.Reset();
    if (handleFunc != engine::kNoSchedule) screen_kit::FrameScheduler().Unschedule(handleFunc);
    handleFunc = engine::kNoSchedule;
    chatLabel.Reset();
    StopClocks();
    // Comes after StopClocks, so the reward clock no longer reads the data being dropped.
    if (GetHomeNeighbours().olHasGotLoginMsg()) GetHomeNeighbours().olDestroy();
    // a greeting still up goes with the root: it is not shown again in this run
    if (greetingDialog != nullptr) {
        RemoveGreeting();
    }
    if (gDataMgr != nullptr) {
        for (const char* key : {"energyPoint", "physicalPoint", "goldCoin", "rechargeCoinValue", "levelExp", "adviserId",
                                "energyMaxPoint", "vip", "physicalMaxPoint"}) {
            gDataMgr->GetUserinfo().RemoveObserverForKey(key, this);
        }
    }
    // Ends a pending request too, so a reply arriving later opens no tab.
    StopWaitingForBlackMarket();
    RemoveHolderEvents();
    moneyBar.Reset();
    // Also cancels the delayed notice step of GreetAndNotice, which holds a pointer to this page.
    root->StopAllActions();
    root->RemoveFromParent(true);
    root.Reset();
}

// Registers a maker, not a page: the object is created when the catalogue calls it. The money
// bar's layout is declared here as well, since this page hosts the bar.
void RegisterMainPageScreens(UIMgr& mgr) {
    mgr.Catalogue().Register<MainPageUIPort>([] { return std::make_unique<MainPageUI>(); });
    mgr.DeclareLayout(MainPageUI::Layout());
    mgr.DeclareLayout(UserMoneyUI::Layout());
}
