/*
 * Runs the tab bar and swaps the pages beneath it. GetRoot builds the panel through Init, and
 * later taps arrive in OnTabTapped, which leaves the old page and then shows the new one.
 * ShowCurrentPage, SetBtnIsEnabled and DestroyData take no tab but read the current one from
 * libraryDataMgr, so the moment that flag changes decides which page they act on. The screen
 * manager reaches all this through the LibraryHost port registered at the end.
 */
#include "game/ui/library/library_ui_ctl.h"

#include "engine/log.h"
#include "engine/ui/image_widgets.h"
#include "engine/ui/layout_reader.h"
#include "game/common/global_const.h"
#include "game/common/module_registry.h"
#include "game/common/path_cfg.h"
#include "game/data/open_system_cfg.h"
#include "game/media/sound_manager.h"
#include "game/ui/library/library_attainment_ui.h"
#include "game/ui/library/library_card_appreciation_ui.h"
#include "game/ui/library/library_const_def.h"
#include "game/ui/library/library_data_manager.h"
#include "game/ui/library/library_faq_guide_ui.h"
#include "game/ui/library/library_info_ui.h"
#include "game/ui/library/library_sound_setting_ui.h"
#include "game/ui/screen_kit.h"
#include "game/ui/ui_manager.h"
#include "game/ui/ui_ports_modules.h"

namespace {

// Indexed directly by tab id, so the names must follow the order of the library::BTN_ constants.
// Slot 0 is blank because OnTabTapped uses 0 for "no tab".
constexpr const char* kTabNames[] = {"", "btnInfo", "btnAchieve", "btnCardInfo", "btnFAQ", "btnSet"};

bool IsTab(int tab) { return tab >= library::BTN_INFO && tab <= library::BTN_SOUND_SETTING; }

}  // namespace

LibraryUICtl& libraryUICtl() { return ModuleRegistry::Get<LibraryUICtl>(); }

const LayoutLookups& LibraryUICtl::Layout() {
    static const LayoutLookups kLayout{"LibraryUICtl", kLayoutFile, {
        {"imgvBg", "ImageView"}, {"btnInfo", "Button"}, {"btnAchieve", "Button"}, {"btnCardInfo", "Button"},
        {"btnFAQ", "Button"}, {"btnSet", "Button"}, {"panelSecond", "Panel"},
    }};
    return kLayout;
}

// Sets just the page pointers, which stay for the whole run. The btn half of each entry is null
// until InitConstRoot finds the widgets, and null again after DidHide.
LibraryUICtl::LibraryUICtl() {
    tBtnObjList[library::BTN_INFO].obj = &libraryInfoUI();
    tBtnObjList[library::BTN_ATTAINMENT].obj = &libraryAttainmentUI();
    tBtnObjList[library::BTN_CARD_APPRECIATION].obj = &libraryCardAppreciationUI();
    tBtnObjList[library::BTN_FAQ].obj = &gLibraryFAQGuideUI();
    tBtnObjList[library::BTN_SOUND_SETTING].obj = &librarySoundSettingUI();
}

LibraryBaseUI* LibraryUICtl::GetPage(int tab) const {
    auto it = tBtnObjList.find(tab);
    return it == tBtnObjList.end() ? nullptr : it->second.obj;
}

engine::Button* LibraryUICtl::GetTabButton(int tab) const {
    auto it = tBtnObjList.find(tab);
    return it == tBtnObjList.end() ? nullptr : it->second.btn;
}

int LibraryUICtl::CurrentTab() const { return libraryDataMgr().nBtnTypeFlag; }

engine::Widget* LibraryUICtl::GetRoot(int tab) {
    if (!root) {
        // The tab is checked only when the room has to be built; a bad one returns null before the
        // flag or root is touched.
        if (!IsTab(tab)) {
            engine::LogWarn("[libraryUICtl] GetRoot: the data room has no tab {}", tab);
            return nullptr;
        }
        Init(tab);
    }
    return Root();
}

void LibraryUICtl::Init(int tab) {
    // The flag goes first because ShowCurrentPage, at the end of this method, reads its tab from
    // there.
    libraryDataMgr().SetBtnTypeFlag(tab);
    engine::RefPtr<engine::Widget> loaded = engine::LoadLayout(kLayoutFile);
    // Thrown before root is assigned, so after a failed load the room still counts as closed and
    // the next GetRoot tries again.
    if (!loaded) throw engine::ScriptError("LibraryUICtl: LibraryBase.json did not load");
    root = loaded;
    InitConstRoot();
    InitConstRootBtnEvent();
    ShowCurrentPage();
}

void LibraryUICtl::InitConstRoot() {
    auto* bg = engine::FindWidget<engine::ImageView>(*Root(), "imgvBg", kLayoutFile);
    bg->LoadTexture(gImagesPath + "/common_bg/bg_commom.png");
    bg->SetScale(gScale);
    for (int tab = library::BTN_INFO; tab <= library::BTN_SOUND_SETTING; ++tab) {
        tBtnObjList[tab].btn = engine::FindWidget<engine::Button>(*Root(), kTabNames[tab], kLayoutFile);
    }
    // Must follow the loop: the red points are hung on buttons that GetTabButton reads from the
    // entries just filled.
    AddRedPoint();
}

void LibraryUICtl::InitConstRootBtnEvent() {
    for (int tab = library::BTN_INFO; tab <= library::BTN_SOUND_SETTING; ++tab) {
        tBtnObjList[tab].btn->AddTouchEventListener([this](engine::Widget* sender, engine::TouchEventType type) {
            if (type == engine::TouchEventType::Ended) OnTabTapped(static_cast<engine::Button*>(sender));
        });
    }
    // the lock is judged once per build: a level reached meanwhile shows at the next opening
    if (gUIMgr != nullptr) gUIMgr->AddOpenLockOnBtn(GetTabButton(library::BTN_CARD_APPRECIATION), open_system::ID_DEF.CARD_LIBRARY);
}

void LibraryUICtl::ShowCurrentPage() {
    LibraryBaseUI* page = GetPage(CurrentTab());
    if (page == nullptr) return;
    engine::Widget* pageRoot = page->GetRoot();
    // A page that still has its root is shown again as it is; InitUI runs only for one that has
    // none.
    if (pageRoot == nullptr) pageRoot = page->InitUI(CurrentTab());
    // Done before the null check, so the tab is marked as current even when its page could not be
    // built.
    SetBtnIsEnabled(false);
    if (pageRoot == nullptr) return;
    // A reused root may still hang under a parent, so it is detached before being added here.
    // InitData comes last, when the page is already part of the panel.
    pageRoot->RemoveFromParent(false);
    Root()->AddChild(engine::RefPtr<engine::Node>(pageRoot));
    page->InitData();
}

// False marks the current tab: its button is highlighted and takes no touches. True gives it back
// its normal look and makes it tappable.
void LibraryUICtl::SetBtnIsEnabled(bool enabled) {
    engine::Button* btn = GetTabButton(CurrentTab());
    if (btn == nullptr) return;
    btn->SetHighlighted(!enabled);
    btn->SetTouchEnabled(enabled);
}

void LibraryUICtl::OnTabTapped(engine::Button* tapped) {
    int tab = 0;
    for (const auto& [id, entry] : tBtnObjList) {
        if (entry.btn == tapped) tab = id;
    }
    // An unknown button leaves tab at 0, and a tap on the current tab or after closing changes
    // nothing.
    if (tab == 0 || tab == CurrentTab() || !root) return;
    screen_kit::PlaySound(SoundMgr::EFFECT_BTN_CLICK);
    if (LibraryBaseUI* page = GetPage(CurrentTab())) page->HidePanel();
    // These steps work on the old tab and must come before SetBtnTypeFlag. Going from info to
    // questions, they release the info button and drop the info page's data; with the flag set
    // first they would hit the questions tab, and the info button would stay locked.
    SetBtnIsEnabled(true);
    DestroyData();
    libraryDataMgr().SetBtnTypeFlag(tab);
    ShowCurrentPage();
}

// Clears the current page's data and takes its root off the panel, but does not call the page's
// Destroy; that waits for DidHide.
void LibraryUICtl::DestroyData() {
    LibraryBaseUI* page = GetPage(CurrentTab());
    if (page == nullptr) return;
    if (engine::Widget* pageRoot = page->GetRoot(); pageRoot != nullptr && pageRoot->GetParent() != nullptr) {
        pageRoot->RemoveFromParent(true);
    }
    page->DestroyData();
}

void LibraryUICtl::AddSecondPanel(engine::Widget* panel) {
    if (!root || panel == nullptr) return;
    auto* second = engine::FindWidget<engine::Widget>(*Root(), "panelSecond", kLayoutFile);
    second->AddChild(engine::RefPtr<engine::Node>(panel));
}

void LibraryUICtl::AddRedPoint() {
    if (!root || gUIMgr == nullptr) return;
    gUIMgr->AddRedPointOnBtn(GetTabButton(library::BTN_ATTAINMENT), RED_POINT_ATTAINMENT);
    gUIMgr->AddRedPointOnBtn(GetTabButton(library::BTN_CARD_APPRECIATION), RED_POINT_CARD_APPRECIATION);
}

void LibraryUICtl::DidHide() {
    // An empty root means already closed, so a second call does nothing.
    if (!root) return;
    root->RemoveFromParent(true);
    root.Reset();
    // The buttons belong to the layout just released, so their raw pointers are cleared; the page
    // pointers stay for the next opening.
    for (auto& [tab, entry] : tBtnObjList) entry.btn = nullptr;
    Destroy();
    if (gUIMgr != nullptr) gUIMgr->ReleaseUnusedResourcesOnTheNextFrame();
}

void LibraryUICtl::Destroy() {
    // Visits every tab, also those never opened, so a page's Destroy must cope with having built
    // nothing.
    for (int tab = library::BTN_INFO; tab <= library::BTN_SOUND_SETTING; ++tab) {
        if (LibraryBaseUI* page = GetPage(tab)) page->Destroy();
    }
}

// --- registration --------------------------------------------------------------------------------

namespace {

// Holds no state of its own: however many hosts the factory makes, they all forward to the one
// libraryUICtl().
class LibraryHost : public LibraryUICtlPort {
public:
    engine::RefPtr<engine::Node> GetRoot(int nBtnTypeFlag) override {
        return engine::RefPtr<engine::Node>(libraryUICtl().GetRoot(nBtnTypeFlag));
    }
    void DidHide() override { libraryUICtl().DidHide(); }
};

}  // namespace

void RegisterLibraryScreens(UIMgr& mgr) {
    mgr.Catalogue().Register<LibraryUICtlPort>([] { return std::make_unique<LibraryHost>(); });
    mgr.DeclareLayout(LibraryUICtl::Layout());
    mgr.DeclareLayout(LibraryInfoUI::Layout());
    mgr.DeclareLayout(LibraryInfoUI::AdviserLayout());
    mgr.DeclareLayout(LibraryAttainmentUI::Layout());
    mgr.DeclareLayout(LibraryFAQGuideUI::Layout());
    mgr.DeclareLayout(LibrarySoundSettingUI::Layout());
    for (const LayoutLookups* lookups : LibraryCardAppreciationUI::Layouts()) mgr.DeclareLayout(*lookups);
}
