/*
 * Runs the activity panel: it holds one page object for each registered tab and shows one of them
 * at a time over a common background. Registration fills PageMakers(), the constructor turns the
 * makers into pages, and Init opens the page of the tab asked for. root is set while a page is
 * showing, and Destroy relies on it together with tCurrentType to close the right page. The
 * placeholder page for the first recharge and the registration of the panel's screens are here as
 * well.
 */
#include "game/ui/activity/activity_ctl.h"

#include "engine/director.h"
#include "engine/log.h"
#include "engine/sprite_frame.h"
#include "engine/ui/button.h"
#include "engine/ui/image_widgets.h"
#include "engine/ui/layout_reader.h"
#include "game/common/global_cfg.h"
#include "game/common/global_const.h"
#include "game/common/path_cfg.h"
#include "game/data/data_links.h"
#include "game/media/sound_manager.h"
#include "game/ui/activity/active_reward_ui.h"
#include "game/ui/activity/activity_const_define.h"
#include "game/ui/activity/activity_daily_life_ui.h"
#include "game/ui/activity/activity_data.h"
#include "game/ui/activity/library_mail_ui.h"
#include "game/ui/activity/little_game_screens.h"
#include "game/ui/screen_catalogue.h"
#include "game/ui/screen_kit.h"
#include "game/ui/ui_manager.h"
#include "game/ui/message_box.h"

namespace {

constexpr const char* kBackgroundName = "activityCommonBg";

}  // namespace

// The pages are made here, once for the panel's lifetime, and later registrations do not reach
// them. An empty maker or one that returns null leaves its tab without a page, which Init then
// reports.
ActivityCtl::ActivityCtl() {
    for (const auto& [tab, make] : PageMakers()) {
        if (auto page = make ? make() : nullptr) pages_[tab] = std::move(page);
    }
}

ActivityCtl::~ActivityCtl() { Destroy(); }

// The map is created at the first call, so registrations from different source files can come in
// any order. A second maker for the same tab replaces the first.
std::map<int, ActivityCtl::PageMaker>& ActivityCtl::PageMakers() {
    static std::map<int, PageMaker> makers;
    return makers;
}

// Holds bare pointers for lookup; pages_ stays the owner.
void ActivityCtl::SetObjList() {
    tActivityObjList.clear();
    for (const auto& [tab, page] : pages_) tActivityObjList[tab] = page.get();
}

// Uses find and not the index operator, which would add a null entry for an unknown tab.
ActivityPage* ActivityCtl::PageOf(int tBtnType) const {
    auto it = tActivityObjList.find(tBtnType);
    return it != tActivityObjList.end() ? it->second : nullptr;
}

void ActivityCtl::Init(int tBtnType, const engine::Value& extArg) {
    // Must come before SetCurrentType: Destroy finds the page to close by tCurrentType, which
    // still has to name the old tab.
    Destroy();  // an opening over an open panel closes that one first
    SetObjList();
    SetCurrentType(tBtnType);
    ActivityPage* page = PageOf(tBtnType);
    if (page == nullptr) {
        // the tab's page is not built (yet): said in the catalogue's words, and nothing opens
        ScreenCatalogue::ReportMissing("gActivityCtl:Init", "page of tab " + std::to_string(tBtnType));
        return;
    }
    page->Init(extArg);
    // A second reference to the page's root: Destroy still has the widget to remove after the page
    // has let go of its own.
    root = engine::RefPtr<engine::Widget>(page->GetRoot());
    if (!root) {
        engine::LogError("[gActivityCtl] the page of tab {} built no root", tBtnType);
        return;
    }
    if (gUIUsePlist) engine::SpriteFrameCache::Get().AddSpriteFramesWithFile("common_bg.plist");
    // every tab stands on the common background, also a page with a background of its own
    auto bg = engine::MakeRef<engine::ImageView>();
    bg->SetName(kBackgroundName);
    bg->LoadTexture(gImagesPath + "/common_bg/bg_commom.png");
    const engine::Size screen = engine::Director::Get().LogicalSize();
    bg->SetSize(screen);  // the screen's size, its picture there or not
    bg->SetScale(gScale);
    const engine::Vec2 origin = engine::Director::Get().VisibleOrigin();
    // The middle of the visible area: an origin of (0, 40) and a screen of 960 by 640 give (480,
    // 360).
    bg->SetPosition(root->FromCorner({origin.x + screen.width / 2, origin.y + screen.height / 2}));
    // The negative order puts it behind the page's own widgets.
    root->AddChild(bg, -1);
}

// Does nothing when no page is showing. The page closes first, while its widgets still exist, and
// the root leaves its parent afterwards.
void ActivityCtl::Destroy() {
    if (!root) return;
    if (ActivityPage* page = PageOf(tCurrentType)) page->Destroy();
    engine::RefPtr<engine::Widget> held = std::move(root);
    held->RemoveFromParent(true);
    // Put off to the next frame because held still refers to the root until this method returns.
    if (gUIMgr != nullptr) gUIMgr->ReleaseUnusedResourcesOnTheNextFrame();
}

// --- the first-recharge placeholder ---------------------------------------------------------------

const LayoutLookups& ActivityFirstPayUI::Layout() {
    static const LayoutLookups kLayout{"ActivityFirstPayUI", kLayoutFile, {{"btnQueDing", "Button"}}};
    return kLayout;
}

// Throws if the layout is missing, so the button lookup below has a root to work on.
void ActivityFirstPayUI::Init(const engine::Value&) {
    rootPanel = engine::LoadLayout(kLayoutFile);
    if (!rootPanel) throw engine::ScriptError(std::string("ActivityFirstPayUI: ") + kLayoutFile + " did not load");
    auto* btn = engine::FindWidget<engine::Button>(*rootPanel, "btnQueDing", kLayoutFile);
    btn->AddTouchEventListener([](engine::Widget*, engine::TouchEventType type) {
        // A press sends several event types; acting on Ended alone gives one sound and one box for
        // each press.
        if (type != engine::TouchEventType::Ended) return;
        screen_kit::PlaySound(SoundMgr::EFFECT_CLICK);
        screen_kit::ShowBox("目前按钮挂上了");
    });
}

// Fills PageMakers() and gives the catalogue a factory for ActivityCtl. The panel is built when
// that factory runs, so the makers have to be in place by then, including those other files add,
// such as the black market's.
void RegisterActivityScreens(UIMgr& mgr) {
    auto& makers = ActivityCtl::PageMakers();
    makers[activity::BTN_MAIL] = [] { return std::make_unique<LibraryMailUI>(); };
    makers[activity::BTN_PAY] = [] { return std::make_unique<ActivityFirstPayUI>(); };
    makers[activity::BTN_ACTIVE_REWARD] = [] { return std::make_unique<ActiveRewardBaseUI>(); };
    RegisterDailyLifePages(mgr);
    mgr.Catalogue().Register<ActivityCtlPort>([] { return std::make_unique<ActivityCtl>(); });
    mgr.DeclareLayout(ActivityFirstPayUI::Layout());
    mgr.DeclareLayout(LibraryMailUI::Layout());
    mgr.DeclareLayout(LibraryMailUI::RewardCellLayout());
    mgr.DeclareLayout(ActiveRewardBaseUI::Layout());
    mgr.DeclareLayout(ActiveCDKUI::Layout());
    mgr.DeclareLayout(ActivityFriendInviteUI::Layout());
    mgr.DeclareLayout(ActivityFriendInviteUI::PopupLayout());
    RegisterLittleGames(mgr);
    // The notice data is looked up when the hook is called, not at registration.
    data_links::GetNeighbours().systemNoticeDestroy = [] { activeNoticeData().Destroy(); };
}
