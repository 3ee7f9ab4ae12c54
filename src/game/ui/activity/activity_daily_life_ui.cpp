/*
 * Switches between the daily-event pages under one root: static tables tie page ids to buttons,
 * red point groups and level locks, and currentPage says which page is in front. Init loads the
 * layout, fills tObjList and shows the first page; a touch then takes the old page off, moves
 * currentPage and shows the new one. Blessing replies arrive through the callback that Init sets
 * on the daily-events holder and Destroy clears. RegisterDailyLifePages has to run before the
 * container is constructed, since the constructor reads the makers once.
 */
#include "game/ui/activity/activity_daily_life_ui.h"

#include <optional>

#include "engine/log.h"
#include "engine/ui/label_widgets.h"
#include "engine/ui/layout_reader.h"
#include "game/data/open_system_cfg.h"
#include "game/media/sound_manager.h"
#include "game/net/net_error_box.h"
#include "game/ui/activity/activity_const_define.h"
#include "game/ui/activity/activity_daily_active_ui.h"
#include "game/ui/activity/activity_god_bless_ui.h"
#include "game/ui/activity/activity_plate_ui.h"
#include "game/ui/activity/activity_data.h"
#include "game/ui/screen_catalogue.h"
#include "game/ui/screen_kit.h"
#include "game/ui/ui_manager.h"

namespace {

using engine::Value;

// Ties a page to its button in the layout; an empty redPointGroup means that the button gets no
// red point.
struct PageBinding {
    int pageId;
    const char* button;
    std::optional<int> redPointGroup;
};

// The blessing refused because it is asked outside its hours: the code's own text.
constexpr std::int64_t kOutsideBlessingHours = 1011;

// InitUI fills tObjList from these rows, and the lock and switching code looks buttons up there. A
// page id that can become current, or that kLocks names, therefore needs a row.
constexpr PageBinding kBindings[] = {
    {activity::SHOW_HUOYUE_VIEW, "btnDailyActive", 5},
    {activity::SHOW_PLATE_VIEW, "btnLuckPlate", std::nullopt},
    {activity::SHOW_VIP_PLATE_VIEW, "btnVIPPlate", std::nullopt},
    {activity::SHOW_GODBLESS_VIEW, "btnGodBless", 6},
    {activity::SHOW_REMCARD_VIEW, "btnRemCard", 16},
    {activity::SHOW_QANDA_VIEW, "btnQAndA", 17},
};

// The level locks, in the order they are put. The VIP plate's feature has no lock name, so its
// button stays unlocked.
struct PageLock {
    int pageId;
    int feature;
};
constexpr PageLock kLocks[] = {
    {activity::SHOW_REMCARD_VIEW, open_system::ID_DEF.REM_CARD},
    {activity::SHOW_QANDA_VIEW, open_system::ID_DEF.QANDA},
    {activity::SHOW_PLATE_VIEW, open_system::ID_DEF.LUCK_PAN},
};

// Set by the constructor and cleared by the destructor; it does not own the container.
ActivityDailyLifeUI* gCurrent = nullptr;

// Guards currentPage, which later serves as an index into the title table.
bool IsPageId(std::int64_t id) { return id >= 1 && id <= ActivityDailyLifeUI::kPageCount; }

}  // namespace

const LayoutLookups& ActivityDailyLifeUI::Layout() {
    static const LayoutLookups kLayout{"ActivityDailyLifeUI", kLayoutFile, {
        {"btnDailyActive", "Button"}, {"btnLuckPlate", "Button"}, {"btnVIPPlate", "Button"},
        {"btnGodBless", "Button"}, {"btnRemCard", "Button"}, {"btnQAndA", "Button"},
        {"lblTitleName_1", "Label"}, {"lblTitleName_2", "Label"},
    }};
    return kLayout;
}

std::map<int, ActivityDailyLifeUI::PageMaker>& ActivityDailyLifeUI::PageMakers() {
    // Created at the first call, so modules can register without depending on the order in which
    // static objects are set up.
    static std::map<int, PageMaker> makers;
    return makers;
}

ActivityDailyLifeUI* gActivityDailyLifeUI() { return gCurrent; }

ActivityDailyLifeUI::ActivityDailyLifeUI() {
    for (const auto& [id, make] : PageMakers()) {
        // An id outside 1 to 6, an empty maker or a maker that returns null leaves no entry, and
        // PageOf then answers null for that page.
        if (!IsPageId(id) || !make) continue;
        if (auto page = make()) pages_[id] = std::move(page);
    }
    gCurrent = this;
}

ActivityDailyLifeUI::~ActivityDailyLifeUI() {
    Destroy();
    // If a newer container has taken over the pointer, it stays in place.
    if (gCurrent == this) gCurrent = nullptr;
}

DailyLifePage* ActivityDailyLifeUI::PageOf(int pageId) const {
    auto it = pages_.find(pageId);
    return it != pages_.end() ? it->second.get() : nullptr;
}

// Answers null while the container is closed, because Destroy empties tObjList.
engine::Button* ActivityDailyLifeUI::ButtonOf(int pageId) const {
    auto it = tObjList.find(pageId);
    return it != tObjList.end() ? it->second.btn : nullptr;
}

void ActivityDailyLifeUI::Init(const Value& extArg) {
    // Reopening starts from the closed state, so the pages and the reply listeners of an earlier
    // opening are gone before new ones are set.
    Destroy();
    root = engine::LoadLayout(kLayoutFile);
    if (!root) throw engine::ScriptError(std::string("ActivityDailyLifeUI: ") + kLayoutFile + " did not load");
    // Set before InitUI, which marks the button of the current page.
    currentPage = activity::SHOW_HUOYUE_VIEW;
    if (!extArg.is_null()) {
        // A value that does not read as a number gives nothing. So 3 opens page 3, while 9 or a
        // word opens page 1 with a warning.
        const std::optional<std::int64_t> asked = engine::AsInt(extArg);
        if (asked && IsPageId(*asked)) {
            currentPage = static_cast<int>(*asked);
        } else {
            // the id comes from a design table's link: the first page stands in for a bad one
            engine::LogWarn("[gActivityDailyLifeUI] no daily-events page {}; page 1 opens", extArg.dump());
        }
    }
    InitUI();
    ChangeViewByPanel();
    SetTitle();
    activityDailyLifeData().RegNetEvent();
    activityDailyLifeData().onBlessing = [this](const engine::Value& reply) { OnBlessing(reply); };
    AddRedPointMsg();
}

void ActivityDailyLifeUI::InitUI() {
    tObjList.clear();
    for (const PageBinding& b : kBindings) {
        tObjList[b.pageId] = {PageOf(b.pageId), engine::FindWidget<engine::Button>(*root, b.button, kLayoutFile)};
    }
    // The locks need the button table filled above.
    for (const PageLock& lock : kLocks) {
        if (gUIMgr != nullptr) gUIMgr->AddOpenLockOnBtn(tObjList[lock.pageId].btn, lock.feature);
    }
    SetBtnEnabled(tObjList[currentPage].btn, false);
    for (auto& [id, entry] : tObjList) {
        // id is copied into the capture under a new name, as a structured binding cannot be
        // captured directly before C++20.
        entry.btn->AddTouchEventListener([this, pageId = id](engine::Widget*, engine::TouchEventType type) {
            if (type == engine::TouchEventType::Ended) TouchEvent(pageId);
        });
    }
}

void ActivityDailyLifeUI::TouchEvent(int pageId) {
    // A touch that arrives after closing, or on the page already shown, changes nothing.
    if (!root || pageId == currentPage) return;
    screen_kit::PlaySound(SoundMgr::EFFECT_CLICK);
    SetBtnEnabled(tObjList[currentPage].btn, true);
    // Has to run while currentPage still names the old page; the lines after the assignment work
    // on the new one.
    RemoveCurrentPage();
    currentPage = pageId;
    ChangeViewByPanel();
    SetBtnEnabled(tObjList[currentPage].btn, false);
    SetTitle();
    AddRedPointMsg();
}

void ActivityDailyLifeUI::ChangeViewByPanel() {
    DailyLifePage* page = PageOf(currentPage);
    if (page == nullptr) {
        // The container stays usable without the page: the title and buttons still follow
        // currentPage, and another page can be chosen.
        ScreenCatalogue::ReportMissing("gActivityDailyLifeUI:ChangeViewByPanel",
                                       "daily-events page " + std::to_string(currentPage));
        return;
    }
    // The page builds its root here at its first showing, so EnterMusic and WillOpen find it
    // built. They run before the root joins the container.
    engine::RefPtr<engine::Widget> pageRoot(page->GetRoot());
    page->EnterMusic();
    page->WillOpen();
    if (pageRoot && root) root->AddChild(pageRoot);
}

void ActivityDailyLifeUI::RemoveCurrentPage() {
    DailyLifePage* page = PageOf(currentPage);
    if (page == nullptr) return;
    page->DidHide();
    // the page keeps its root for its next showing
    if (engine::Widget* shown = page->GetRoot(); shown != nullptr && shown->GetParent() == root.Get()) {
        // False leaves out the clean-up that a page does in its own Destroy.
        shown->RemoveFromParent(false);
    }
}

void ActivityDailyLifeUI::SetTitle() {
    // Pages count from 1 and the table from 0, so page 3 takes entry 2.
    const activity::ActiveConfig& title = activity::tActiveConfig[currentPage - 1];
    engine::FindWidget<engine::Label>(*root, "lblTitleName_1", kLayoutFile)->SetText(title.ChineseName);
    engine::FindWidget<engine::Label>(*root, "lblTitleName_2", kLayoutFile)->SetText(title.EnglishName);
}

void ActivityDailyLifeUI::SetBtnEnabled(engine::Button* btnTarget, bool bIsEnabled) {
    if (btnTarget == nullptr) return;
    // The shown page's button is highlighted and takes no touches; the others are the reverse.
    btnTarget->SetHighlighted(!bIsEnabled);
    btnTarget->SetTouchEnabled(bIsEnabled);
}

// A granted blessing: its box and sound, and the red points put again. Outside the blessing hours
// the code's text; any other refusal the titled error box.
void ActivityDailyLifeUI::OnBlessing(const engine::Value& reply) {
    if (ActivityData::Succeeded(reply)) {
        screen_kit::ShowBox("领取成功");
        screen_kit::PlaySound(SoundMgr::EFFECT_GODBLESS);
        AddRedPointMsg();
        return;
    }
    if (engine::GetInt(reply, "code", 0) == kOutsideBlessingHours) screen_kit::ShowErrorBox(reply);
    else ShowTitledErrorBox(engine::GetOr(reply, "code", 0));
}

void ActivityDailyLifeUI::AddRedPointMsg() {
    // The active page calls this after a claim has been shown, when the container may already be
    // closed.
    if (!root || gUIMgr == nullptr) return;
    for (const PageBinding& b : kBindings) {
        if (b.redPointGroup) gUIMgr->AddRedPointOnBtn(tObjList[b.pageId].btn, *b.redPointGroup);
    }
}

// The pages go first, while the container's root still exists for them to be removed from. A
// second call finds no root and returns.
void ActivityDailyLifeUI::Destroy() {
    if (!root) return;
    for (auto& [id, page] : pages_) page->Destroy();
    activityDailyLifeData().Destroy();
    // The callback captured this container and must not stay behind in the holder, which outlives
    // the opening.
    activityDailyLifeData().onBlessing = nullptr;
    tObjList.clear();
    currentPage = 0;
    root = nullptr;  // the panel removes and releases it
}

// Stores makers, so no page is built here; assigning an id again replaces its earlier maker. The
// layouts are declared alongside, including the reward layout that belongs to PlatePage.
void RegisterDailyLifePages(UIMgr& mgr) {
    ActivityCtl::PageMakers()[activity::BTN_DAILY_ACTIVE] = [] { return std::make_unique<ActivityDailyLifeUI>(); };
    mgr.DeclareLayout(ActivityDailyLifeUI::Layout());
    auto& pages = ActivityDailyLifeUI::PageMakers();
    pages[activity::SHOW_HUOYUE_VIEW] = [] { return std::make_unique<ActivityDailyActiveUI>(); };
    mgr.DeclareLayout(ActivityDailyActiveUI::Layout());
    pages[activity::SHOW_PLATE_VIEW] = [] { return std::make_unique<ActivityPlateUI>(); };
    pages[activity::SHOW_VIP_PLATE_VIEW] = [] { return std::make_unique<VIPPlateUI>(); };
    mgr.DeclareLayout(ActivityPlateUI::Layout());
    mgr.DeclareLayout(VIPPlateUI::Layout());
    mgr.DeclareLayout(PlatePage::RewardLayout());
    pages[activity::SHOW_GODBLESS_VIEW] = [] { return std::make_unique<ActivityGodBlessUI>(); };
    mgr.DeclareLayout(ActivityGodBlessUI::Layout());
}
