/*
 * Runs the dungeon screen as three tabs over one shared page area, with the pages themselves
 * coming from other modules. GetRoot builds the tree and calls Init, which turns the stored origin
 * into a page type; Refresh then closes the pages and opens the chosen one, and a tap on another
 * tab takes the same path. For an origin of FROM_ACTIVITY, a successful list reply makes
 * HandleActivityInfo ask the main scene to open this screen. Destroy reads state_ and pageType_ to
 * pick the page to hide before the tree goes.
 */
#include "game/ui/copy/copy_common_ui.h"

#include <string>

#include "engine/log.h"
#include "engine/ui/layout_reader.h"
#include "game/common/global_const.h"
#include "game/common/module_registry.h"
#include "game/data/open_system_cfg.h"
#include "game/media/sound_manager.h"
#include "game/net/net_request.h"
#include "game/net/proto_id.h"
#include "game/system/event/event_id.h"
#include "game/system/event/event_system.h"
#include "game/ui/copy/copy_activity.h"
#include "game/ui/copy/copy_chapter_ui.h"
#include "game/ui/copy/copy_explore.h"
#include "game/ui/copy/copy_main_data.h"
#include "game/ui/copy/copy_mainly.h"
#include "game/ui/copy/copy_saodang.h"
#include "game/ui/copy/copy_sky.h"
#include "game/ui/mainscene/mainscene_ctl.h"
#include "game/ui/screen_kit.h"
#include "game/ui/ui_def.h"
#include "game/ui/ui_manager.h"

CopyCommonUI& gCopyCommonUI() { return ModuleRegistry::Get<CopyCommonUI>(); }

namespace {

constexpr const char* kLayout = "CopyCommon.json";
// The order is binding: index plus 1 is the page type Init hands to the tab's listener, and the
// Open methods use the same indexes. CopyStoryButton at index 2 becomes type 3, T_COPY_SKY.
constexpr std::array<const char*, 3> kTabNames = {"CopyMainButton", "CopyActivityButton", "CopyStoryButton"};

// The catalogue's view of the single dungeon screen.
class CopyCommonPortImpl : public CopyCommonUIPort {
public:
    void SetFormMainUi(int mode, std::int64_t fubenId) override { gCopyCommonUI().SetFormMainUi(mode, fubenId); }
    void ReqDailyCopyInfo() override { gCopyCommonUI().ReqDailyCopyInfo(); }
    void Init() override { gCopyCommonUI().Init(); }
    void OpenStage(int partIndex, int chapterIndex, int sectionIndex) override {
        gCopyCommonUI().SetOpenMainByIndex(partIndex, chapterIndex, sectionIndex);
    }
};

class SaoDangPortImpl : public SaoDangPort {
public:
    void ShowTowerSaoDang(const engine::Value& data) override { gSaoDangUI().ShowTowerSaoDang(data); }
};

}  // namespace

// Both ports are stateless and look their module up on each call, so a port keeps working after
// the screen behind it has been torn down and built again.
void RegisterCopyScreens(UIMgr& mgr) {
    mgr.Catalogue().Register<CopyCommonUIPort>([] { return std::make_unique<CopyCommonPortImpl>(); });
    mgr.DeclareLayout(CopyCommonUI::Layout());
    mgr.DeclareLayout(CopyMainlyUI::Layout());
    mgr.DeclareLayout(CopyChapterUI::Layout());
    mgr.Catalogue().Register<SaoDangPort>([] { return std::make_unique<SaoDangPortImpl>(); });
    mgr.DeclareLayout(SaoDangUI::Layout());
    mgr.DeclareLayout(CopySkyUI::Layout());
    mgr.DeclareLayout(CopyActivityUI::Layout());
    mgr.DeclareLayout(CopyExploreUI::Layout());
    mgr.DeclareLayout(CopySkyUI::ChooseTimeLayout());
    mgr.DeclareLayout(CopySkyUI::QuickComLayout());
    mgr.DeclareLayout(CopySkyUI::ShowRewardLayout());
}

// These are the paths GetRoot and Init look up; a renamed widget has to change here and there
// together.
const LayoutLookups& CopyCommonUI::Layout() {
    static const LayoutLookups kLookups{"CopyCommonUI", kLayout, {
        {"ButtonPanel", "Panel"},
        {"ButtonPanel/BgImage2", "ImageView"},
        {"ButtonPanel/CopyMainButton", "Button"},
        {"ButtonPanel/CopyActivityButton", "Button"},
        {"ButtonPanel/CopyStoryButton", "Button"},
        {"MainPanel", "Panel"},
    }};
    return kLookups;
}

engine::Node* CopyCommonUI::GetRoot() {
    if (!root) {
        engine::RefPtr<engine::Widget> tree = engine::LoadLayout(kLayout);
        // A failed load leaves root empty, so the next call tries again.
        if (!tree) return nullptr;
        // root must be set before Init, which returns at once without it. The page area and the
        // tabs are also found first, because Init opens a page in the one and binds listeners to
        // the others.
        root = tree;
        mainPanel_ = engine::FindWidget<engine::Widget>(*tree, "MainPanel", kLayout);
        for (std::size_t i = 0; i < kTabNames.size(); ++i)
            tabs_[i] = engine::FindWidget<engine::Widget>(*tree, std::string("ButtonPanel/") + kTabNames[i], kLayout);
        Init();
    }
    return root.Get();
}

void CopyCommonUI::WillOpen() {
    if (gUIMgr->IsShowNewUserGuide()) gUIMgr->DidOpenUI(UIDef::UI_ID_COPY_COMMON, static_cast<engine::Widget*>(root.Get()));
}

void CopyCommonUI::ResetToOriginal() { gUIMgr->CloseTeamSetUI(); }

void CopyCommonUI::DidHide() { Destroy(); }

// The page goes before the tree it hangs in. root is then emptied, which makes the next GetRoot
// build afresh, and the raw widget pointers are cleared because they point into the old tree.
void CopyCommonUI::Destroy() {
    if (state_ == MAINLY) gCopyMainlyUI().DidHide();
    if (state_ == MAINLY_CHAPTER) gCopyChapterUI().DidHide();
    if (state_ == ACTIVITY) CloseCopyActivity();
    if (state_ == ACTIVITY_EXPLORE && ModuleRegistry::Find<CopyExploreUI>() != nullptr) gCopyExploreUI().DidHide();
    // UiState has no value for the sky page, so this one is recognised by its page type.
    if (pageType_ == T_COPY_SKY) CloseSkyCopy();
    if (root) root->RemoveFromParent(true);
    root.Reset();
    mainPanel_ = nullptr;
    tabs_.fill(nullptr);
    RemoveActivityListener();
    if (gSoundMgr != nullptr) gSoundMgr->PlayBackgroundMusic(SoundMgr::MUSIC_MAIN_BG);
}

// Just stores the entry. The next Init turns it into a page, and a list reply arriving before that
// reads it too.
void CopyCommonUI::SetFormMainUi(int origin, std::int64_t fubenId) {
    isFormMainUi_ = origin;
    fubenId_ = fubenId;
}

void CopyCommonUI::Init() {
    if (!root) return;
    if (auto* tree = dynamic_cast<engine::Widget*>(root.Get())) {
        if (engine::Widget* backdrop = tree->FindByPath("ButtonPanel/BgImage2")) backdrop->SetScale(gScale);
    }
    // Origins 0, 1 and 2 give page types 1, 2 and 3. Another value keeps the current page type,
    // and with the initial -1 Refresh opens no page.
    if (isFormMainUi_ == FROM_MAINLY) pageType_ = T_COPY_MAINLY;
    if (isFormMainUi_ == FROM_ACTIVITY) pageType_ = T_COPY_ACTIVITY;
    if (isFormMainUi_ == FROM_COPYSKY) pageType_ = T_COPY_SKY;
    // Refresh has to run while the origin is still set: OpenActivityMainly requests the list when
    // it sees FROM_MAINLY. Resetting first would send that request for a FROM_ACTIVITY entry as
    // well.
    Refresh();
    isFormMainUi_ = FROM_MAINLY;
    state_ = MAINLY;
    for (std::size_t i = 0; i < tabs_.size(); ++i) {
        const int type = static_cast<int>(i) + 1;
        tabs_[i]->AddTouchEventListener([this, type](engine::Widget*, engine::TouchEventType t) { OnTab(type, t); });
    }
    gUIMgr->AddOpenLockOnBtn(tabs_[1], open_system::ID_DEF.ACTIVITIES);
    gUIMgr->AddOpenLockOnBtn(tabs_[2], open_system::ID_DEF.COPYSKY);
    RegActivityListener();
}

void CopyCommonUI::OnTab(int pageType, engine::TouchEventType type) {
    if (type != engine::TouchEventType::Ended) return;
    screen_kit::PlaySound(SoundMgr::EFFECT_BTN_CLICK);
    // A tap on the tab already shown makes its sound and rebuilds nothing.
    if (pageType == pageType_) return;
    // Set before Refresh, which picks the page from this field.
    pageType_ = pageType;
    Refresh();
    if (pageType == T_COPY_MAINLY) state_ = MAINLY;
    // The guided activity tab (exploration module): the guide goes on to the activity list,
    // which it finds on this screen once the list has come.
    if (pageType == T_COPY_ACTIVITY && gUIMgr->IsShowNewUserGuide()) {
        gEvent->Send(gEventId.E_NEWER_GUIDE_NEXT_STEP, engine::Value{{"nextStep", true}});
        gUIMgr->DidOpenUI(UIDef::UI_ID_COPY_COMMON, dynamic_cast<engine::Widget*>(root.Get()));
    }
}

void CopyCommonUI::Refresh() {
    ClearAll();
    if (pageType_ == T_COPY_MAINLY) OpenCopyMainly();
    if (pageType_ == T_COPY_ACTIVITY) OpenActivityMainly();
    if (pageType_ == T_COPY_SKY) OpenSkyCopy();
}

// Returns the screen to no page and no chosen tab. The Open methods rely on it, since they mark
// their own tab but leave the others as they are.
void CopyCommonUI::ClearAll() {
    for (engine::Widget* tab : tabs_) {
        if (tab == nullptr) continue;
        tab->SetHighlighted(false);
        tab->SetTouchEnabled(true);
    }
    CloseCopyMainly();
    CloseCopyActivity();
    CloseSkyCopy();
}

// Without a page or a page area this quietly does nothing, as when a page's layout gave no root.
void CopyCommonUI::AddPage(engine::Node* page) {
    if (page != nullptr && mainPanel_ != nullptr) mainPanel_->AddChild(engine::RefPtr<engine::Node>(page));
}

void CopyCommonUI::OpenCopyMainly() {
    if (tabs_[0] != nullptr) {
        tabs_[0]->SetHighlighted(true);
        tabs_[0]->SetTouchEnabled(false);
    }
    AddPage(gCopyMainlyUI().GetRoot());
    gCopyMainlyUI().Init(this);
}

void CopyCommonUI::OpenActivityMainly() {
    if (tabs_[1] != nullptr) {
        tabs_[1]->SetHighlighted(true);
        tabs_[1]->SetTouchEnabled(false);
    }
    AddPage(gCopyActivityUI().GetRoot());
    // Init puts the origin back to FROM_MAINLY after opening, so later switches to this tab
    // request a new list each time.
    if (isFormMainUi_ == FROM_MAINLY) ReqDailyCopyInfo();
}

void CopyCommonUI::OpenSkyCopy() {
    if (tabs_[2] != nullptr) {
        tabs_[2]->SetHighlighted(true);
        tabs_[2]->SetTouchEnabled(false);
    }
    if (auto* scene = dynamic_cast<MainSceneCtl*>(gUIMgr->GetMainSceneCtl())) scene->SetTitleVisible(true);
    AddPage(gCopySkyUI().GetRoot());
}

void CopyCommonUI::CloseCopyMainly() {
    // The chapter view and the main page take turns, so one of the two is hidden, not both.
    if (gCopyChapterUI().IsIn()) {
        gCopyChapterUI().DidHide();
    } else {
        gCopyMainlyUI().DidHide();
    }
}

void CopyCommonUI::CloseCopyActivity() {
    if (ModuleRegistry::Find<CopyActivityUI>() != nullptr) gCopyActivityUI().DidHide();
}
void CopyCommonUI::CloseSkyCopy() {
    if (ModuleRegistry::Find<CopySkyUI>() != nullptr) gCopySkyUI().DidHide();
}

void CopyCommonUI::ReqDailyCopyInfo() {
    // The listener goes in before the request, so the reply is handled even if Destroy has removed
    // it or the screen has not been built yet.
    RegActivityListener();
    if (gNetReq == nullptr) {
        engine::LogWarn("dungeon: no network client for the activity-list request");
        return;
    }
    gNetReq->ReqActivityCopyInfo();
}

void CopyCommonUI::RegActivityListener() {
    // Init and ReqDailyCopyInfo both register; removing first keeps it to one registration.
    RemoveActivityListener();
    gEvent->Reg(ProtoId::NE_FUBEN_ACTIVITY_INFO_RESP, this, &CopyCommonUI::HandleActivityInfo, "HandleActivityInfo");
}

void CopyCommonUI::RemoveActivityListener() {
    if (gEvent != nullptr) gEvent->Remove(ProtoId::NE_FUBEN_ACTIVITY_INFO_RESP, this, &CopyCommonUI::HandleActivityInfo);
}

void CopyCommonUI::HandleActivityInfo(const EventArg& arg) {
    if (!engine::GetBool(arg.Data(), "successed").value_or(false)) {
        // the hyperlink's switch never came: the next build asks for the list itself
        if (isFormMainUi_ == FROM_ACTIVITY) isFormMainUi_ = FROM_MAINLY;
        return;
    }
    const int origin = isFormMainUi_;
    // While a sky entry is still waiting for Init, the activity list is ignored.
    if (origin == FROM_COPYSKY) return;
    if (origin == FROM_ACTIVITY) {
        // The target is handed over before the main scene is asked to open the screen. After
        // SetFormMainUi(1, 7), a successful reply passes (1, 7) here; a plain request passes (0,
        // 1).
        gCopyActivityUI().SetIndexOfFormMain(1, fubenId_);
        if (auto* mainScene = gUIMgr->Catalogue().Get<MainSceneCtlPort>("GoActivityFromMainUI"))
            mainScene->HyperlinkOpenSubUI(UIDef::UI_ID_COPY_COMMON);
    } else {
        gCopyActivityUI().SetIndexOfFormMain(0, 1);
    }
    // the list's root exists only while the activity tab shows it
    if (gCopyActivityUI().Root() != nullptr) gCopyActivityUI().Init(arg.Data(), this);
}

// Walks from part to chapter to section, writing each choice to the main data just before the step
// that follows it: the part before OpenChapter, the chapter before the page scroll, the section
// before the fight window. Keep these pairs in order.
void CopyCommonUI::SetOpenMainByIndex(std::int64_t part, std::int64_t chapter, std::int64_t section) {
    gCopyMainData().SetCurCopyInfo({.partIndex = part});
    gCopyMainlyUI().OpenChapter();
    gCopyMainData().SetCurCopyInfo({.chapterIndex = chapter});
    gCopyChapterUI().PageViewScoToLatPage(chapter);
    gCopyChapterUI().SetFormQuickGet(chapter);
    gCopyMainData().SetCurCopyInfo({.sectionIndex = section});
    gCopyChapterUI().TheWindowOfEnsureFight(true);
}
