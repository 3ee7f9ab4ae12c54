/*
 * Shows the player's equipment in one of four modes: pieces to strengthen, pieces to offer up,
 * pieces to advance and pieces to sell. The controller owns the widgets and the list, and forwards
 * what differs between modes to the current delegate. Data passes two filters: the delegate's rule
 * makes the module list from all owned pieces, then the shared filter and sort choice makes the
 * shown list. Enter picks the delegate first, builds the widgets if there are none, and then
 * refreshes. Exit only detaches the view, while Destroy releases it so that the next Enter builds
 * again.
 */
#include "game/ui/equip/train_equip_ctl.h"

#include <fmt/format.h>

#include "engine/log.h"
#include "engine/script_error.h"
#include "engine/ui/button.h"
#include "engine/ui/label_widgets.h"
#include "engine/ui/layout_reader.h"
#include "engine/ui/page_view.h"
#include "game/common/global_const.h"
#include "game/media/sound_manager.h"
#include "game/ui/equip/equip_const_def.h"
#include "game/ui/equip/equip_entity_mgr.h"
#include "game/ui/equip/equip_helper.h"
#include "game/ui/equip/equip_list_view.h"
#include "game/ui/equip/equip_sort_ctl.h"
#include "game/ui/equip/equip_sort_filter_mgr.h"
#include "game/ui/screen_kit.h"
#include "game/ui/ui_def.h"
#include "game/ui/ui_manager.h"
#include "game/ui/message_box.h"

using namespace equip_const_def;

namespace {

constexpr const char* kFullText = "选择武装已达到上限";

struct SideButton {
    int kind;
    const char* name;
};
// Ties each mode to its side button. Highlighting, resetting and tap binding all walk this table,
// and a kind added here also needs a case in SetDelegateType, which throws on unknown ones.
constexpr SideButton kSideButtons[] = {
    {UIDef::UI_ID_TRAIN_EQUIP_UPGRADE, "btn_7"},
    {UIDef::UI_ID_TRAIN_EQUIP_IMPROVE, "btn_8"},
    {UIDef::UI_ID_TRAIN_EQUIP_SALE, "btn_9"},
};

// The current mode's button is highlighted but stays touchable: tapping it chooses the mode
// again, which drops a sale choice.
void SetButton(engine::Widget* w, bool normal) {
    auto* b = dynamic_cast<engine::Button*>(w);
    if (b == nullptr) return;
    b->SetTouchEnabled(true);
    b->SetHighlighted(!normal);
}

engine::Widget* ShadeOf(engine::Widget* cellPanel) { return cellPanel != nullptr ? cellPanel->FindDescendant("panelShade") : nullptr; }

engine::Widget* CellPanelOf(engine::TableViewCell* cell) {
    return cell != nullptr ? dynamic_cast<engine::Widget*>(cell->GetChildByTag(EntityLstvCellTag)) : nullptr;
}

}  // namespace

// --- delegates --------------------------------------------------------------------------------

void TrainEquipDelegate::LstvCellTouch(engine::TableView*, engine::TableViewCell*) { engine::LogInfo("{}: LstvCellTouch", name); }
void TrainEquipDelegate::PgevCellTouch(engine::Widget*, int) { engine::LogInfo("{}: PgevCellTouch", name); }
void TrainEquipDelegate::ConfirmButtonAction() { engine::LogInfo("{}: ConfirmButtonAction", name); }
// Empty by default because the controller has already drawn the cell when it calls this. Only
// modes that mark chosen pieces add to it.
void TrainEquipDelegate::LstvCellProperty(engine::Widget*, int) {}
void TrainEquipDelegate::PgevCellProperty(engine::Widget*, int) {}
void TrainEquipDelegate::FilterEquip() { engine::LogInfo("{}: FilterEquip", name); }

void TrainEquipDelegate::SetEquipButtons() {
    TrainEquipView& view = oTarget.GetView();
    view.AddEquipButtons();
    view.ResetEquipButtons();
}

// Modes that open a piece on tap have nothing to confirm, so the panel is hidden and its button
// stops taking touches.
void TrainEquipDelegate::SetConfirmButton() {
    TrainEquipView& view = oTarget.GetView();
    view.SetConfirmVisible(false);
    if (engine::Widget* back = view.Find("panelConfirm/btnBack")) back->SetTouchEnabled(false);
}

void TrainEquipDelegate::RunModeFilter(const char* filterName, std::optional<std::int64_t> mainEquipId) {
    EquipFilter& filter = EquipSortFilterMgr::GetFilter();
    // MakeIdList builds a fresh vector on each call, so later in-place sorting works on this
    // screen's own list.
    filter.SetSrcList(MakeIdList(equipEntityMgr().GetEquipList()));
    filter.SetName(filterName);
    oTarget.GetData().SetModuleEquipList(filter.Execute(mainEquipId));
}

void TrainEquipDelegate::ShowSideBar(int highlightedKind) {
    // The qualified name is needed. A virtual call would reach the override that called
    // ShowSideBar and recurse without end.
    TrainEquipDelegate::SetEquipButtons();
    SetButton(oTarget.GetView().GetButton(highlightedKind), false);
}

void TrainEquipDelegate::OpenFrameOn(engine::TableViewCell* cell) {
    const auto id = cell != nullptr ? oTarget.IdAt(cell->GetIdx()) : std::nullopt;
    if (!id || gUIMgr == nullptr) return;
    // The id and the kind are both read before the close, so opening the next screen does not
    // depend on this one's state.
    const int kind = oTarget.GetUID();
    gUIMgr->CloseTrainEquip();
    gUIMgr->OpenTrain(kind, engine::Value(*id));
}

// Adds or removes the tapped piece and keeps its mark in step with the array. Removal is tested
// before fullness, so with 5 of 5 chosen a tap on a chosen piece still frees a slot, while a tap
// on another shows the limit message and changes nothing.
void TrainEquipDelegate::ToggleChoice(CStyleArray* array, engine::TableViewCell* cell) {
    const auto id = cell != nullptr ? oTarget.IdAt(cell->GetIdx()) : std::nullopt;
    if (array == nullptr || !id) return;
    engine::Widget* shade = ShadeOf(CellPanelOf(cell));
    if (array->find(*id)) {
        EquipHelper::SetLstvCellSelection(shade, false);
        array->Delete(*id);
    } else if (array->isFull()) {
        screen_kit::ShowBox(kFullText);
        return;
    } else {
        EquipHelper::SetLstvCellSelection(shade, true);
        array->insert(*id);
    }
    SetConfirmButton();
}

// With 2 pieces in an array of 5 the label reads "2/5" and the button confirms. With none, mark
// and count are hidden and the text turns to cancel. Whether that cancel button then stays usable
// is the caller's decision.
void TrainEquipDelegate::ShowChoiceCount(const CStyleArray* array, bool keepButtonWhenEmpty) {
    TrainEquipView& view = oTarget.GetView();
    view.SetConfirmVisible(true);
    engine::Widget* back = view.Find("panelConfirm/btnBack");
    engine::Widget* mark = view.Find("panelConfirm/lblMark");
    engine::Widget* count = view.Find("panelConfirm/lblCount");
    const bool any = array != nullptr && !array->isEmpty();
    if (mark != nullptr) mark->SetVisible(any);
    if (count != nullptr) count->SetVisible(any);
    if (any) view.SetLblCount(fmt::format("{}/{}", array->length(), array->capacity()));
    view.SetConfirmText(any ? "确认" : "取消");
    const bool active = any || keepButtonWhenEmpty;
    if (back != nullptr) {
        back->SetVisible(active);
        back->SetTouchEnabled(active);
    }
}

void EquipUpgradeDelegate::LstvCellTouch(engine::TableView*, engine::TableViewCell* cell) { OpenFrameOn(cell); }
void EquipUpgradeDelegate::SetEquipButtons() { ShowSideBar(UIDef::UI_ID_TRAIN_EQUIP_UPGRADE); }
void EquipUpgradeDelegate::FilterEquip() { RunModeFilter("kSStrengthen"); }

void EquipUpgradeOfferDelegate::LstvCellTouch(engine::TableView*, engine::TableViewCell* cell) {
    // This is the opener's own array, so each tap changes the opener's choice at once and
    // confirming has nothing to copy back.
    ToggleChoice(oTarget.GetCStyleArray().get(), cell);
}

void EquipUpgradeOfferDelegate::LstvCellProperty(engine::Widget* node, int index) {
    const auto id = oTarget.IdAt(index);
    const CStyleArray* array = oTarget.GetCStyleArray().get();
    // Only the chosen case needs handling, because the controller clears the mark just before
    // calling this.
    if (id && array != nullptr && array->find(*id)) EquipHelper::SetLstvCellSelection(ShadeOf(node), true);
}

void EquipUpgradeOfferDelegate::ConfirmButtonAction() {
    // the caller's array already holds the choice: "取消" and "确认" both hand it back
    std::function<void()> callback = oTarget.GetFuncCallback();
    // The callback was copied out above, so it can run after the screen is closed.
    if (gUIMgr != nullptr) gUIMgr->CloseTrainEquip();
    if (callback) callback();
}

// Passing true keeps the button with an empty choice, since it is this mode's way back to the
// opener.
void EquipUpgradeOfferDelegate::SetConfirmButton() { ShowChoiceCount(oTarget.GetCStyleArray().get(), true); }
// The main piece is passed along so that it cannot be offered to itself.
void EquipUpgradeOfferDelegate::FilterEquip() { RunModeFilter("kOStrengthen", oTarget.GetMainEquipId()); }
// The side bar is taken away while offerings are chosen, so the mode cannot be switched halfway
// through a choice.
void EquipUpgradeOfferDelegate::SetEquipButtons() { oTarget.GetView().RemoveEquipButtons(); }

void EquipImproveDelegate::LstvCellTouch(engine::TableView*, engine::TableViewCell* cell) { OpenFrameOn(cell); }
void EquipImproveDelegate::SetEquipButtons() { ShowSideBar(UIDef::UI_ID_TRAIN_EQUIP_IMPROVE); }
void EquipImproveDelegate::FilterEquip() { RunModeFilter("kSAdvance"); }

// The sale mode keeps its own array instead of the one passed to Enter, so it also works when the
// opener gave none.
EquipSaleDelegate::EquipSaleDelegate(TrainEquipCtl& target, std::string name)
    : TrainEquipDelegate(target, std::move(name)), cStyleArray(std::make_shared<CStyleArray>(kCapacity)) {}

void EquipSaleDelegate::LstvCellTouch(engine::TableView*, engine::TableViewCell* cell) { ToggleChoice(cStyleArray.get(), cell); }

// A chosen piece keeps its mark when its row is drawn again (scrolling, sorting, the skill view).
void EquipSaleDelegate::LstvCellProperty(engine::Widget* node, int index) {
    const auto id = oTarget.IdAt(index);
    if (id && cStyleArray->find(*id)) EquipHelper::SetLstvCellSelection(ShadeOf(node), true);
}

void EquipSaleDelegate::SetEquipButtons() { ShowSideBar(UIDef::UI_ID_TRAIN_EQUIP_SALE); }
// Passing false hides the button while nothing is chosen, so an empty sale cannot be started from
// here.
void EquipSaleDelegate::SetConfirmButton() { ShowChoiceCount(cStyleArray.get(), false); }
void EquipSaleDelegate::FilterEquip() { RunModeFilter("kSale"); }

void EquipSaleDelegate::ConfirmButtonAction() {
    if (gUIMgr == nullptr) return;
    engine::Value ids = engine::Value::array();
    for (std::int64_t id : cStyleArray->covertToQelTable()) ids.push_back(id);
    TrainEquipCtl* target = &oTarget;
    gUIMgr->OpenEquipSale(ids, [this, target](bool sold) {
        // A cancelled or failed sale leaves the choice and the marks as they were, so the player
        // can try again.
        if (!sold) return;
        ResetCStylerray();
        SetConfirmButton();
        // The mode filter has to run again here, because sold pieces leave the list only when it
        // is rebuilt from the entity manager. The view is updated after that so it shows the new
        // list.
        target->FilterEquip();
        target->UpdateEquipView();
    });
}

// --- data and view ----------------------------------------------------------------------------

void TrainEquipData::SortAndFilter() {
    const EquipSortData& choice = EquipSortChoice();
    EquipFilter& filter = EquipSortFilterMgr::GetFilter();
    // The filter is shared and still holds the full list and rule name from RunModeFilter, so both
    // must be set again before it runs.
    filter.SetSrcList(moduleEquipList);
    filter.SetName(NameAt(EnumEquipEntityFilter, choice.GetCurFilterIdx()));
    // `kAll` hands back the module list itself, so sorting the shown list orders the module list too
    equipList = filter.Execute();
    EquipSorter& sorter = EquipSortFilterMgr::GetSorter();
    // The dialog's 1-based choice is turned into a rule name by table, so the order of the names
    // must match the order of the dialog's buttons.
    sorter.SetName(NameAt(EnumEquipEntitySorter, choice.GetCurSortIdx()));
    sorter.Sort(*equipList);
}

void TrainEquipView::Enter() {
    root = engine::LoadLayout(std::string(kLayoutFile));
    // On failure the root stays null, and TrainEquipCtl::Enter tests for that before it builds
    // anything on it.
    if (!root) {
        engine::LogError("trainEquipCtl: layout {} does not load", kLayoutFile);
        return;
    }
    InitEquipButtons();
}

void TrainEquipView::InitEquipButtons() {
    engine::RefPtr<engine::Widget> tree = engine::LoadLayout(std::string(kButtonFile));
    engine::Widget* panel = tree ? tree->FindDescendant("panelEquipButton") : nullptr;
    if (panel == nullptr) {
        engine::LogError("trainEquipCtl: no panelEquipButton in {}", kButtonFile);
        return;
    }
    // The reference is taken before the panel leaves its parent. Otherwise the detach could drop
    // the last one and free the panel.
    equipButton = engine::RefPtr<engine::Widget>(panel);
    panel->RemoveFromParent(false);
}

// The root is kept, so a later opening can show the same widgets without loading the layout again.
void TrainEquipView::Exit() {
    if (root) root->RemoveFromParent(false);
}

void TrainEquipView::Destroy() {
    if (!root) return;
    Exit();
    equipButton.Reset();
    root.Reset();
}

engine::Widget* TrainEquipView::Find(std::string_view path) const { return root ? root->FindByPath(std::string(path)) : nullptr; }

// Searches the button panel itself rather than the screen, so it also finds buttons while the
// panel is detached. SetTargetAction relies on this, as it binds them before the panel is added.
engine::Widget* TrainEquipView::GetButton(int kind) const {
    for (const SideButton& b : kSideButtons) {
        if (b.kind == kind && equipButton) return equipButton->FindDescendant(b.name);
    }
    return nullptr;
}

void TrainEquipView::AddEquipLstv(engine::Widget* kitRoot) {
    engine::Widget* panel = Find("panelRoot");
    if (panel == nullptr || kitRoot == nullptr) return;
    kitRoot->SetLayoutParameter(EquipHelper::CreateRelativeLayoutParamter(engine::RelativeAlign::Center));
    panel->AddChild(engine::RefPtr<engine::Node>(kitRoot));
}

void TrainEquipView::ResetEquipButtons() {
    for (const SideButton& b : kSideButtons) SetButton(GetButton(b.kind), true);
}

void TrainEquipView::AddEquipButtons() {
    engine::Widget* container = Find("panelContainer");
    // This runs at every mode change, and the parent test keeps a panel that is already in place
    // from being added a second time.
    if (container != nullptr && equipButton && equipButton->GetParent() == nullptr) container->AddChild(engine::RefPtr<engine::Node>(equipButton.Get()));
}

void TrainEquipView::RemoveEquipButtons() {
    if (equipButton) equipButton->RemoveFromParent(false);
}

void TrainEquipView::SetTitleName(std::size_t current, std::size_t total) {
    if (auto* l = dynamic_cast<engine::Label*>(Find("lblTab"))) l->SetText(fmt::format("可选武装:{}/{}", current, total), engine::Value(1));
}

void TrainEquipView::SetConfirmVisible(bool visible) {
    if (engine::Widget* p = Find("panelConfirm")) p->SetVisible(visible);
}

bool TrainEquipView::ConfirmVisible() const {
    engine::Widget* p = Find("panelConfirm");
    return p != nullptr && p->IsVisible();
}

void TrainEquipView::SetLblCount(const std::string& text) {
    if (auto* l = dynamic_cast<engine::Label*>(Find("panelConfirm/lblCount"))) l->SetTextDirect(text);
}

void TrainEquipView::SetConfirmText(const std::string& text) {
    if (auto* b = dynamic_cast<engine::Button*>(Find("panelConfirm/btnBack"))) b->SetTitleText(text);
}

// --- controller -------------------------------------------------------------------------------

const LayoutLookups& TrainEquipCtl::Layout() {
    static const LayoutLookups kLayout{"TrainEquipCtl", std::string(TrainEquipView::kLayoutFile), {
        {"panelRoot", "Panel"}, {"panelContainer", "Panel"}, {"lblTab", "Label"}, {"panelConfirm", "Panel"},
        {"panelConfirm/btnBack", "Button"}, {"panelConfirm/lblCount", "Label"}, {"panelConfirm/lblMark", "Label"},
    }};
    return kLayout;
}

// All four delegates are members that refer back to this controller. Changing the mode only moves
// a pointer, so a delegate's state outlives the switch unless its Exit clears it.
TrainEquipCtl::TrainEquipCtl()
    : equipUpgradeSubject(*this, "主体强化"),
      equipUpgradeOffer(*this, "祭品强化"),
      equipImproveSubject(*this, "主体进阶"),
      equipSale(*this, "出售") {}

// The screen manager may be going too: only this list's own nodes are let go.
TrainEquipCtl::~TrainEquipCtl() { view.Exit(); }

LstvPart* TrainEquipCtl::List() const { return equip_list::ListOf(lstv.get()); }
PgevPart* TrainEquipCtl::Pages() const { return equip_list::PagesOf(lstv.get()); }

// Stores what the opener passed, picks the mode and shows the list. The mode is chosen before the
// view is touched, so an unknown kind throws without detaching or building anything.
void TrainEquipCtl::Enter(int id, std::shared_ptr<CStyleArray> array, std::function<void()> callback, std::optional<std::int64_t> mainId) {
    uID = id;
    cStyleArray = std::move(array);
    fCallback = std::move(callback);
    mainEquipId = mainId;
    SetDelegateType();
    // taken off first: the opener puts it back on top of the second-level screens
    view.Exit();
    // Widgets and touch handlers are made once. Later openings go straight to Execute until
    // Destroy drops the root.
    if (!view.GetRoot()) {
        view.Enter();
        if (!view.GetRoot()) return;
        CreateEquipLstv();
        SetTargetAction();
    }
    Execute();
}

void TrainEquipCtl::SetDelegateType() {
    // The outgoing mode's Exit runs even if the same mode is picked again, so tapping the
    // highlighted side button starts that mode afresh.
    if (delegate != nullptr) delegate->Exit();
    switch (uID) {
        case UIDef::UI_ID_TRAIN_EQUIP_SALE:
            delegate = &equipSale;
            break;
        // A null array or one with a single slot lists the subjects, while a capacity of 2 or more
        // lists the offerings.
        case UIDef::UI_ID_TRAIN_EQUIP_UPGRADE:
            // an array of one slot counts as none: the strengthening subjects are listed
            delegate = cStyleArray && cStyleArray->capacity() > 1 ? static_cast<TrainEquipDelegate*>(&equipUpgradeOffer) : &equipUpgradeSubject;
            break;
        case UIDef::UI_ID_TRAIN_EQUIP_IMPROVE:
            delegate = &equipImproveSubject;
            break;
        default:
            throw engine::ScriptError(fmt::format("trainEquipCtl: no list for kind {}", uID));
    }
}

// The list is filtered first and drawn last, so the cells are filled from the new ids with the
// mode's buttons already set.
void TrainEquipCtl::Execute() {
    FilterEquip();
    delegate->SetEquipButtons();
    delegate->SetConfirmButton();
    UpdateEquipView();
}

// Starts over from all owned pieces, so gains and losses since the last call show up. The delegate
// must run first, because the shared choice then narrows the module list it made.
void TrainEquipCtl::FilterEquip() {
    if (delegate != nullptr) delegate->FilterEquip();
    SetSortFilter();
    SortAndFilter();
}

// Applies the shared choice to the existing module list without running the mode's filter again,
// which is enough after the sort dialog.
void TrainEquipCtl::SortAndFilter() {
    data.SortAndFilter();
    SetTitleName();
}

// With 12 pieces shown out of 40 owned, the title ends in 12/40. The second number counts every
// owned piece, not just those the mode allows.
void TrainEquipCtl::SetTitleName() { view.SetTitleName(data.equipList->size(), equipEntityMgr().GetEquipCount()); }

// Does nothing to the title while the list kit is not built, so it may be called at any stage.
void TrainEquipCtl::SetSortFilter() {
    auto* viewCtl = lstv ? lstv->Part<ViewCtlPart>("oViewCtl") : nullptr;
    auto* button = dynamic_cast<engine::Button*>(viewCtl && viewCtl->GetRoot() ? viewCtl->GetRoot()->FindDescendant("btnSort") : nullptr);
    const EquipSortData& choice = EquipSortChoice();
    if (button != nullptr) button->SetTitleText(SortButtonTitle(choice.GetCurFilterIdx(), choice.GetCurSortIdx()));
}

void TrainEquipCtl::CreateEquipLstv() {
    EntityLstvFactory& factory = EntityLstvFactory::Instance();
    // The factory is a shared instance, so the order is set immediately before the build that uses
    // it. The list given here is only a start, and UpdateEquipView passes the current one later.
    factory.SetOrder({"LstvTemplate.json", this, data.equipList});
    EquipLstvBuilder builder;
    lstv = factory.BuildALstv(builder);
    SetSortFilter();
    CreateOLstv();
    auto* viewCtl = lstv->Part<ViewCtlPart>("oViewCtl");
    view.AddEquipLstv(viewCtl != nullptr ? viewCtl->GetRoot() : nullptr);
}

void TrainEquipCtl::CreateOLstv() {
    auto* viewCtl = lstv->Part<ViewCtlPart>("oViewCtl");
    engine::Widget* templ = viewCtl != nullptr ? viewCtl->GetRoot() : nullptr;
    LstvPart* list = List();
    if (templ == nullptr || list == nullptr) return;
    equip_list::PlaceTable(*list, *templ);
    // once the table has its size the slider's ball can take its own
    std::weak_ptr<bool> alive = alive_;
    screen_kit::FrameScheduler().ScheduleOnce([this, alive] {
        // The call comes in a later frame. By then the controller may be gone, which the weak
        // pointer shows, or Destroy may have dropped the list, which the second test catches.
        if (alive.lock() && lstv) UpdateEquipView();
    }, 0.0f);
}

void TrainEquipCtl::CreateOPgev() { equip_list::MakePages(lstv.get()); }

// Binds every handler once, right after the build. Each holds a weak pointer to the controller's
// life flag and does nothing once that has expired.
void TrainEquipCtl::SetTargetAction() {
    // where each touch began, for the rows' info buttons; the touch goes on to the widgets
    touchRecorder = engine::MakeRef<engine::TouchLayer>();
    touchRecorder->SetName("trainEquipTouches");
    engine::TouchCallbacks callbacks;
    std::weak_ptr<bool> alive = alive_;
    callbacks.began = [this, alive](const engine::Touch& t) {
        if (alive.lock() && List() != nullptr) List()->SetTouchPos(t.location);
        return false;
    };
    touchRecorder->SetTouchHandler(-1, false, std::move(callbacks));
    // The recorder hangs under the root, so it is attached and detached together with the screen.
    view.GetRoot()->AddNode(touchRecorder);
    for (const SideButton& b : kSideButtons) {
        const int kind = b.kind;
        screen_kit::OnTouchEnded(view.GetButton(kind), [this, alive, kind] {
            if (alive.lock()) OnKindButton(kind);
        });
    }
    screen_kit::OnTouchEnded(view.Find("panelConfirm/btnBack"), [this, alive] {
        if (!alive.lock()) return;
        screen_kit::PlaySound(SoundMgr::EFFECT_BTN_CLICK);
        // The delegate is read at the time of the tap, so this single binding serves whichever
        // mode is current.
        if (delegate != nullptr) delegate->ConfirmButtonAction();
    });
}

// Switches the mode in place. The array, callback and main id from Enter are kept, and the filter
// runs after the delegate changes so that it uses the new mode's rule.
void TrainEquipCtl::OnKindButton(int kind) {
    screen_kit::PlaySound(SoundMgr::EFFECT_BTN_CLICK);
    uID = kind;
    SetDelegateType();
    delegate->SetEquipButtons();
    delegate->SetConfirmButton();
    FilterEquip();
    UpdateEquipView();
}

void TrainEquipCtl::UpdateEquipView() { equip_list::ShowIn(lstv.get(), data.bLstvStyle, data.equipList); }

// A piece a push removed since the list was made: its cell is hidden, and a tap that still
// reaches it chooses nothing.
std::optional<std::int64_t> TrainEquipCtl::IdAt(int index) const { return equip_list::HeldIdAt(data.equipList, index); }

void TrainEquipCtl::LstvCellProperty(engine::Widget* node, int index) {
    const auto id = IdAt(index);
    // a piece a push removed since the list was made is not drawn
    const EquipEntity* piece = id ? equipEntityMgr().Lookup(*id) : nullptr;
    // Visibility is set both ways, because a panel hidden for a removed piece may later be asked
    // to show a piece that exists.
    node->SetVisible(piece != nullptr);
    if (piece == nullptr) return;
    EquipHelper::SetLstvCellInfo(node, *piece, bSkill);
    engine::Widget* shade = ShadeOf(node);
    // The mark is cleared before the delegate sees the cell. In the other order, the marks it sets
    // on chosen pieces would be wiped, and without the clearing a reused panel could show another
    // piece's mark.
    EquipHelper::SetLstvCellSelection(shade, false);
    if (piece->State()) EquipHelper::SetLstvCellEquip(shade, true);
    if (delegate != nullptr) delegate->LstvCellProperty(node, index);
}

void TrainEquipCtl::LstvCellTouch(engine::TableView* table, engine::TableViewCell* cell) {
    if (delegate != nullptr) delegate->LstvCellTouch(table, cell);
}

void TrainEquipCtl::EnterEquipInfo(int index) { equip_list::OpenInfoAt(data.equipList, index); }

void TrainEquipCtl::InfoToSkillAction(engine::Widget*) { InfoToSkill(); }

void TrainEquipCtl::InfoToSkill() {
    screen_kit::PlaySound(SoundMgr::EFFECT_BTN_CLICK);
    // LstvCellProperty reads this flag for each cell, so it must flip before the redraw.
    bSkill = !bSkill;
    equip_list::RedrawInPlace(lstv.get(), [this] { UpdateEquipView(); });
}

void TrainEquipCtl::SortAction(engine::Widget*) {
    if (gUIMgr == nullptr) return;
    std::weak_ptr<bool> alive = alive_;
    // The callback runs on Confirm only, as Cancel restores the old choice and leaves the list as
    // it is. The life flag covers the controller going away while the dialog is open.
    gUIMgr->OpenEquipSort([this, alive](const engine::Value&) {
        if (!alive.lock()) return;
        SetSortFilter();
        SortAndFilter();
        UpdateEquipView();
    });
}

void TrainEquipCtl::ListToPageAction(engine::Widget*) { LstvToPgev(); }

// The style is stored because UpdateEquipView reads it. Without that, the next refresh would fall
// back to the previous view.
void TrainEquipCtl::LstvToPgev() { data.bLstvStyle = equip_list::FlipView(lstv.get(), data.bLstvStyle); }

// Widgets, list and page style survive for the next opening, but the skill view does not. The
// delegate pointer stays set too, so its Exit runs again in the next SetDelegateType and must
// tolerate being called twice.
void TrainEquipCtl::Exit() {
    view.Exit();
    if (delegate != nullptr) delegate->Exit();
    bSkill = false;
}

void TrainEquipCtl::Destroy() {
    // Detaching comes first, while the root and the delegate's targets still exist.
    Exit();
    view.Destroy();
    touchRecorder = nullptr;
    data.Destroy();
    if (lstv) lstv->Destroy();
    // The null pointer matters afterwards, since SetSortFilter and the delayed refresh both test
    // it.
    lstv.reset();
    // The sort dialog goes together with this list. Its own Destroy is where the shared filter and
    // sort return to 1 and 1.
    if (gUIMgr != nullptr) gUIMgr->DestroyEquipSort();
}

void RegisterTrainEquipScreens(UIMgr& mgr) {
    // Only a maker is registered here. The controller itself is created when the maker is called.
    mgr.Catalogue().Register<TrainEquipCtlPort>([] { return std::make_unique<TrainEquipCtl>(); });
    mgr.DeclareLayout(TrainEquipCtl::Layout());
}
