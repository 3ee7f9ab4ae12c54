/*
 * Builds the list a screen orders: a control panel, a table and a page view, each a part of one
 * product. The factory picks the action target and has the builder make the parts in a fixed
 * order. Table and page parts keep a delegate and a state machine, and a state's Execute does the
 * work: "oCreate" prepares the view, "oShow" fills it and sets its slider, "oHide" hides it.
 * "oCreate" has to come first, as the others act on its view. Cell fills and taps go from the
 * delegate to the target.
 */
#include "game/ui/equip/equip_lstv_kit.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/ui/button.h"
#include "engine/ui/layout_reader.h"
#include "game/common/module_registry.h"
#include "game/data/data_manager.h"
#include "game/media/sound_manager.h"
#include "game/ui/equip/equip_const_def.h"
#include "game/ui/equip/equip_helper.h"
#include "game/ui/screen_kit.h"
#include "game/utils/debug_util.h"

using namespace equip_const_def;

// --- action target -------------------------------------------------------------------------------

void EntityLstvActionDelegate::InfoToSkillAction(engine::Widget*) { engine::LogDebug("EntityLstvActionDelegate:InfoToSkillAction"); }
// This and the other default actions only log, so an order without a target of its own still
// builds a list, whose buttons and cells then do nothing more.
void EntityLstvActionDelegate::SortAction(engine::Widget*) { engine::LogDebug("EntityLstvActionDelegate:SortAction"); }
void EntityLstvActionDelegate::ListToPageAction(engine::Widget*) { engine::LogDebug("EntityLstvActionDelegate:ListToPageAction"); }
void EntityLstvActionDelegate::LstvCellTouch(engine::TableView*, engine::TableViewCell*) {
    engine::LogDebug("EntityLstvActionDelegate:LstvCellTouch");
}
void EntityLstvActionDelegate::LstvCellProperty(engine::Widget*, int) { engine::LogDebug("EntityLstvActionDelegate:LstvCellProperty"); }
void EntityLstvActionDelegate::EnterEquipInfo(int) { engine::LogDebug("EntityLstvActionDelegate:EnterEquipInfo"); }
void EntityLstvActionDelegate::PgevCellProperty(engine::Widget*, int) { engine::LogDebug("EntityLstvActionDelegate:PgevCellProperty"); }
void EntityLstvActionDelegate::PgevCellTouch(engine::Widget*, int) { engine::LogDebug("EntityLstvActionDelegate:PgevCellTouch"); }

// --- state machine -------------------------------------------------------------------------------

template <typename Owner>
StateMachine<Owner>::StateMachine(Owner* owner) : oOWner(owner) {
    // A null owner is reported but kept; the methods below test for it and return without running
    // a state.
    if (owner == nullptr) {
        engine::LogError("Error:argList.oOWner == nil, invalid arg oOWner");
        Debug::AssertStack(false, "StateMachine");
    }
}

template <typename Owner>
bool StateMachine<Owner>::HandleMessage(const std::string& message) {
    if (oOWner == nullptr) return false;
    // The current state is asked first; the global one hears the message only when the current
    // state is missing or answers false.
    if (oCurrentState != nullptr && oCurrentState->OnMessage(*oOWner, message)) return true;
    return oGlobalState != nullptr && oGlobalState->OnMessage(*oOWner, message);
}

template <typename Owner>
void StateMachine<Owner>::Update() {
    if (oOWner == nullptr) return;
    if (oGlobalState != nullptr) oGlobalState->Execute(*oOWner);
    if (oCurrentState != nullptr) oCurrentState->Execute(*oOWner);
}

template <typename Owner>
void StateMachine<Owner>::ChangeState(State<Owner>* state) {
    // A change needs a state to leave, so the first one has to come through SetCurrentState. Only
    // Exit and Enter run here; the new state's Execute waits for the next Update.
    if (oCurrentState == nullptr || state == nullptr || oOWner == nullptr) return;
    oPreviousState = oCurrentState;
    oCurrentState->Exit(*oOWner);
    oCurrentState = state;
    oCurrentState->Enter(*oOWner);
}

// The member functions are defined in this source file, so other files can link only to the owners
// listed here; a further owner type needs its own line.
template class StateMachine<LstvPart>;
template class StateMachine<PgevPart>;

namespace {

// A view state: logs its name on every step; the kit's states add their own Execute steps.
template <typename Owner>
class ViewOwnedState : public State<Owner> {
public:
    explicit ViewOwnedState(std::string stateName) : name(std::move(stateName)) {}
    void Enter(Owner&) override { engine::LogDebug("{}:Enter", name); }
    void Exit(Owner&) override { engine::LogDebug("{}:Exit", name); }
    void Execute(Owner&) override { engine::LogDebug("{}:Execute", name); }
    const std::string& GetName() const { return name; }

private:
    std::string name;
};

class LstvCreate : public ViewOwnedState<LstvPart> {
public:
    LstvCreate() : ViewOwnedState("oCreate") {}
    void Execute(LstvPart& part) override {
        ViewOwnedState::Execute(part);
        // The template goes to the delegate before the table is made, because the table's cells
        // are clones of it. The slider comes last, as it is handed the finished view.
        part.GetDelegate().setCellNode(EquipHelper::CreateLstvSrcCell());
        part.SetSrcCell(engine::RefPtr<engine::Widget>(part.GetDelegate().GetCellNode()));
        part.SetView(part.GetSource().create(std::nullopt, part.SharedDelegate()));
        if (SliderInterface* slider = part.GetDelegate().GetOSlider()) slider->setView(part.GetView());
    }
};

class LstvShow : public ViewOwnedState<LstvPart> {
public:
    LstvShow() : ViewOwnedState("oShow") {}
    void Execute(LstvPart& part) override {
        ViewOwnedState::Execute(part);
        engine::TableView* view = part.GetView();
        if (view == nullptr) return;
        view->SetVisible(true);
        // The reload counts the delegate's cells while the slider below counts the target's list,
        // so both have to hold the same pieces for the slider to fit the table.
        view->ReloadData();
        SliderInterface* slider = part.GetDelegate().GetOSlider();
        if (slider == nullptr) return;
        const EntityLstvActionDelegate* target = part.GetOTarget();
        const EquipIdList shown = target != nullptr ? target->GetEquipList() : nullptr;
        slider->setTotalCard(shown ? static_cast<int>(shown->size()) : 0);
        slider->scale();
        slider->move();
    }
};

class LstvHide : public ViewOwnedState<LstvPart> {
public:
    LstvHide() : ViewOwnedState("oHide") {}
    void Execute(LstvPart& part) override {
        ViewOwnedState::Execute(part);
        if (part.GetView() != nullptr) part.GetView()->SetVisible(false);
    }
};

class PgevCreate : public ViewOwnedState<PgevPart> {
public:
    PgevCreate() : ViewOwnedState("oCreate") {}
    void Execute(PgevPart& part) override {
        ViewOwnedState::Execute(part);
        auto control = std::make_unique<CustomPageView>();
        engine::PageView* view = part.GetView();
        if (view != nullptr && view->GetPage(0) != nullptr) engine::LogDebug("oPgev first page: {}", view->GetPage(0)->GetName());
        PgevDelegate* pages = &part.GetDelegate();
        // The callback holds a plain pointer, so the delegate has to live as long as the control;
        // the part holds both.
        control->init(view, [pages](int pageNumber) { pages->scrollViewDidScroll(pageNumber); });
        part.SetOView(std::move(control));
        if (SliderInterface* slider = part.GetDelegate().GetOSlider()) slider->setView(view);
    }
};

class PgevShow : public ViewOwnedState<PgevPart> {
public:
    PgevShow() : ViewOwnedState("oShow") {}
    void Execute(PgevPart& part) override {
        ViewOwnedState::Execute(part);
        // As many pages of icons as the target's list fills, and at least one.
        const EntityLstvActionDelegate* target = part.GetOTarget();
        const EquipIdList shown = target != nullptr ? target->GetEquipList() : nullptr;
        const int perPage = PgevMaxColumn * PgevMaxRow;
        const int count = shown ? static_cast<int>(shown->size()) : 0;
        // Rounds up, so a partly filled page counts. If a page held 8 icons, 17 pieces would give
        // 24 / 8 = 3 pages, 16 would give 23 / 8 = 2, and an empty list 7 / 8 = 0, which max
        // raises to 1.
        const int pages = std::max(1, (count + perPage - 1) / perPage);
        if (part.GetView() != nullptr) part.GetView()->SetVisible(true);
        if (CustomPageView* control = part.GetOView()) control->updatePageView(pages, &part.GetDelegate());
        if (SliderInterface* slider = part.GetDelegate().GetOSlider()) {
            slider->setTotalCard(pages);
            slider->scale();
            slider->move(1);
        }
    }
};

class PgevHide : public ViewOwnedState<PgevPart> {
public:
    PgevHide() : ViewOwnedState("oHide") {}
    void Execute(PgevPart& part) override {
        ViewOwnedState::Execute(part);
        // Kept in place, so that the next "oShow" brings it back.
        if (part.GetView() != nullptr) part.GetView()->SetVisible(false);
    }
};

template <typename Owner>
State<Owner>* StateNamed(const std::string& name);

template <>
State<LstvPart>* StateNamed<LstvPart>(const std::string& name) {
    // One object of each state serves all table parts, so a state must not keep anything about a
    // part; what it needs comes in as the argument. The objects last until the program ends, which
    // keeps the machines' pointers to them valid.
    static LstvCreate create;
    static LstvShow show;
    static LstvHide hide;
    if (name == "oCreate") return &create;
    if (name == "oShow") return &show;
    if (name == "oHide") return &hide;
    return nullptr;
}

template <>
State<PgevPart>* StateNamed<PgevPart>(const std::string& name) {
    static PgevCreate create;
    static PgevShow show;
    static PgevHide hide;
    if (name == "oCreate") return &create;
    if (name == "oShow") return &show;
    if (name == "oHide") return &hide;
    return nullptr;
}

void GiveSlider(SliderInterface* slider, engine::Widget* track, engine::Widget* ball) {
    if (slider == nullptr) return;
    slider->setSlider(track);
    slider->setBall(ball);
}

}  // namespace

// --- delegates -----------------------------------------------------------------------------------

void LstvDelegate::setCellNode(engine::RefPtr<engine::Widget> node) {
    // A null template is still stored after the log line; tableCellAtIndex then hands out new
    // cells with nothing in them.
    if (!node) engine::LogError("TblvDelegate[setCellNode] args error:oCellNode is nil");
    oCellNode = std::move(node);
}

engine::RefPtr<engine::TableViewCell> LstvDelegate::tableCellAtIndex(engine::TableView* table, int idx) {
    engine::RefPtr<engine::TableViewCell> cell = table != nullptr ? table->DequeueCell() : nullptr;
    if (cell) {
        // A reused cell still shows the piece of its former index, so the fill has to overwrite
        // whatever that one set. Its place needs no change, since the lift was applied when it was
        // made.
        setCellProperty(dynamic_cast<engine::Widget*>(cell->GetChildByTag(EntityLstvCellTag)), idx);
        return cell;
    }
    cell = engine::MakeRef<engine::TableViewCell>();
    if (oCellNode) {
        engine::RefPtr<engine::Widget> node = oCellNode->Clone();
        setCellProperty(node.Get(), idx);
        // A row of cells lies along the table's floor; lifted to the middle of the table's height,
        // the row does not leave the space above it empty.
        if (table != nullptr) {
            const float lift = (table->GetViewSize().height - cellSizeForTable(table, idx).height) / 2;
            // In a table 300 high the lift is (300 - 170) / 2 = 65; in one 150 high it would be
            // -10 and is taken as 0, so the cell does not drop below the floor.
            node->SetPosition({node->GetPosition().x, node->GetPosition().y + std::max(lift, 0.0f)});
        }
        cell->AddChild(node, 0, EntityLstvCellTag);
    }
    return cell;
}

engine::Size LstvDelegate::cellSizeForTable(engine::TableView*, int) { return {170, 170}; }

int LstvDelegate::numberOfCellsInTableView(engine::TableView*) { return cells ? static_cast<int>(cells->size()) : 0; }

bool LstvDelegate::tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) {
    if (cell == nullptr) return false;
    engine::LogDebug("LstvDelegate:tableCellTouched {}", cell->GetIdx());
    auto* panel = dynamic_cast<engine::Widget*>(cell->GetChildByTag(EntityLstvCellTag));
    engine::Widget* info = panel != nullptr ? panel->FindDescendant("btnEquipInfo") : nullptr;
    const bool newer = gDataMgr != nullptr && gDataMgr->GetUserinfo().isNewerFlag;
    // The table reports only the touched cell, so the stored touch position decides whether the
    // tap was on the information button. While isNewerFlag is set, or the button takes no touches,
    // the tap counts as one on the cell itself.
    if (info != nullptr && touchPos && info->HitTest(*touchPos) && !newer && info->IsTouchEnabled()) {
        screen_kit::PlaySound(SoundMgr::EFFECT_BTN_CLICK);
        if (oTarget != nullptr) oTarget->EnterEquipInfo(cell->GetIdx());
        return true;
    }
    if (oTarget != nullptr) oTarget->LstvCellTouch(table, cell);
    return true;
}

void LstvDelegate::scrollViewDidScroll(engine::TableView*) {
    if (oSlider) oSlider->move();
}

void LstvDelegate::setCellProperty(engine::Widget* cellPanel, int index) {
    if (oTarget != nullptr && cellPanel != nullptr) oTarget->LstvCellProperty(cellPanel, index);
}

// The callbacks above test what is cleared here: with target and slider gone they pass nothing on,
// and without cells the table counts 0.
void LstvDelegate::Destroy() {
    touchPos.reset();
    cells = nullptr;
    oSlider.reset();
    oTarget = nullptr;
}

void PgevDelegate::setPageCellProperty(engine::Widget* page, int pageNumber) {
    if (oTarget != nullptr) oTarget->PgevCellProperty(page, pageNumber);
    // Each icon answers a tap with its place on the page; pages are copies, so every fill binds.
    std::weak_ptr<PgevDelegate> self = weak_from_this();
    EquipHelper::ForEachPgevCell(page, [self, pageNumber](engine::Widget* icon, int place) {
        // The tag carries the icon's place to the target, which is given the icon and the page
        // number but no index.
        icon->SetTag(place);
        icon->SetTouchEnabled(true);
        icon->AddTouchEventListener([self, pageNumber](engine::Widget* sender, engine::TouchEventType type) {
            if (type != engine::TouchEventType::Ended) return;
            // The listener may outlive the delegate; the weak reference then fails to lock and the
            // tap is ignored. For this the delegate has to be owned by a shared_ptr.
            if (auto delegate = self.lock()) delegate->HandleCellTouch(sender, pageNumber);
        });
    });
}

void PgevDelegate::HandleCellTouch(engine::Widget* cell, int pageNumber) {
    if (oTarget != nullptr) oTarget->PgevCellTouch(cell, pageNumber);
}

void PgevDelegate::scrollViewDidScroll(int pageNumber) {
    if (oSlider) oSlider->move(pageNumber);
}

// --- parts ---------------------------------------------------------------------------------------

void ViewCtlPart::Construct(const std::string& layoutName, EntityLstvActionDelegate* target) {
    SetOTarget(target);
    engine::RefPtr<engine::Widget> layout = engine::LoadLayout(layoutName);
    engine::Widget* found = layout ? (layout->GetName() == "root" ? layout.Get() : layout->FindDescendant("root")) : nullptr;
    if (found == nullptr) {
        engine::LogError("oViewCtl: {} has no root", layoutName);
        return;
    }
    // The reference is taken before the widget leaves its parent, since the parent's may be the
    // only other one and its release would free the widget.
    root = engine::RefPtr<engine::Widget>(found);
    root->RemoveFromParent(false);
    using Action = void (EntityLstvActionDelegate::*)(engine::Widget*);
    const std::pair<const char*, Action> buttons[] = {{"btnInfoToSkill", &EntityLstvActionDelegate::InfoToSkillAction},
                                                      {"btnSort", &EntityLstvActionDelegate::SortAction},
                                                      {"btnListToPage", &EntityLstvActionDelegate::ListToPageAction}};
    for (const auto& [name, action] : buttons) {
        engine::Widget* button = root->FindDescendant(name);
        if (button == nullptr) continue;
        button->AddTouchEventListener([this, action = action](engine::Widget* sender, engine::TouchEventType type) {
            // oTarget is read at the tap, so a target set after construction gets the actions too.
            if (type == engine::TouchEventType::Ended && oTarget != nullptr) (oTarget->*action)(sender);
        });
    }
}

void ViewCtlPart::SetSortTitle(const std::string& filterText, const std::string& sortText) {
    if (auto* button = dynamic_cast<engine::Button*>(root ? root->FindDescendant("btnSort") : nullptr)) {
        button->SetTitleText(filterText + "/" + sortText);
    }
}

LstvPart::~LstvPart() {
    // The table calls its data source, which dies with this part.
    if (view) view->RemoveFromParent(true);
}

void LstvPart::Construct(EquipIdList cells, EntityLstvActionDelegate* target) {
    SetOTarget(target);
    delegate->SetCells(std::move(cells));
    delegate->SetOTarget(target);
    delegate->SetOSlider(EquipHelper::CreateSliderByName("oLstv"));
    // Delegate and slider have to be complete by now: "oCreate" hands the delegate to the new
    // table and ties the slider to it. SetCurrentState is used because ChangeState does nothing
    // without a current state.
    fsm.SetCurrentState(StateNamed<LstvPart>("oCreate"));
    fsm.Update();
}

void LstvPart::UpdateStateByName(const std::string& stateName) {
    // An unknown name leaves the state as it is, and Update then runs that one again.
    if (State<LstvPart>* state = StateNamed<LstvPart>(stateName)) fsm.SetCurrentState(state);
    fsm.Update();
}

void LstvPart::ChangeState(const std::string& stateName) { fsm.ChangeState(StateNamed<LstvPart>(stateName)); }

void LstvPart::SetLstvSlider(engine::Widget* track, engine::Widget* ball) { GiveSlider(delegate->GetOSlider(), track, ball); }

// No state runs yet: the page view is handed over later, together with "oCreate".
void PgevPart::Construct(EntityLstvActionDelegate* target) {
    SetOTarget(target);
    delegate->SetOTarget(target);
    delegate->SetOSlider(EquipHelper::CreateSliderByName("oPgev"));
}

void PgevPart::CreatePageView(engine::PageView* pageView) {
    SetView(engine::RefPtr<engine::PageView>(pageView));
    engine::Widget* page = pageView != nullptr ? pageView->FindDescendant("panelPage") : nullptr;
    SetPageCell(engine::RefPtr<engine::Widget>(page));
    engine::Widget* row = page != nullptr ? page->FindDescendant("panelRow_1") : nullptr;
    engine::Widget* icon = row != nullptr ? row->FindDescendant("panelIcon_1") : nullptr;
    if (icon == nullptr) {
        engine::LogError("oPgev: the page view has no panelPage/panelRow_1/panelIcon_1");
        return;
    }
    // The grid grows from the inside out: the cell goes into the first icon, the icon is copied
    // along its row, and the full row is copied down the page, so each copy brings its contents
    // along. The counts are one short because the originals are part of the grid: 4 columns and 2
    // rows would take 3 icon copies and 1 row copy for 8 cells.
    if (engine::RefPtr<engine::Widget> cell = EquipHelper::CreatePgevSrcCell()) icon->AddChild(cell);
    EquipHelper::BatchCreate(row, *icon, PgevMaxColumn - 1,
                             EquipHelper::CreateLinerLayoutParameter({EntityPgevCellInstance, 0, 0, 0}, engine::LinearGravity::CenterVertical));
    EquipHelper::BatchCreate(page, *row, PgevMaxRow - 1,
                             EquipHelper::CreateLinerLayoutParameter({0, EntityPgevCellInstance, 0, 0}, engine::LinearGravity::CenterHorizontal));
}

void PgevPart::UpdateStateByName(const std::string& stateName, engine::PageView* pageView) {
    // Runs before the state, because PgevCreate works on the view set here; for other names
    // pageView is not used.
    if (stateName == "oCreate") CreatePageView(pageView);
    if (State<PgevPart>* state = StateNamed<PgevPart>(stateName)) fsm.SetCurrentState(state);
    fsm.Update();
}

void PgevPart::SetLstvSlider(engine::Widget* track, engine::Widget* ball) { GiveSlider(delegate->GetOSlider(), track, ball); }

void PgevPart::Destroy() {
    delegate->Destroy();
    pageCell = nullptr;
    view = nullptr;
}

// --- product, builder, factory -------------------------------------------------------------------

EntityLstvPart* EntityLstv::GetPartByName(const std::string& partName) const {
    for (const auto& part : parts) {
        if (part->GetName() == partName) return part.get();
    }
    return nullptr;
}

void EntityLstv::Destroy() {
    // Each part is torn down before the list frees them; pointers got from GetPartByName must not
    // be used after that.
    for (const auto& part : parts) part->Destroy();
    parts.clear();
}

void EquipLstvBuilder::CreateViewCtl(const std::string& layoutName, EntityLstvActionDelegate* target) {
    auto part = std::make_unique<ViewCtlPart>();
    part->Construct(layoutName, target);
    product->AddPart(std::move(part));
}

void EquipLstvBuilder::CreateSort() { product->AddPart(std::make_unique<SortPart>()); }
void EquipLstvBuilder::CreateSlider() { product->AddPart(std::make_unique<SliderPart>()); }

void EquipLstvBuilder::CreateLstv(EquipIdList cells, EntityLstvActionDelegate* target) {
    auto part = std::make_unique<LstvPart>();
    part->Construct(std::move(cells), target);
    product->AddPart(std::move(part));
}

void EquipLstvBuilder::CreatePgev(EntityLstvActionDelegate* target) {
    auto part = std::make_unique<PgevPart>();
    part->Construct(target);
    product->AddPart(std::move(part));
}

// In the module registry: its order names a list's target, which tear-down destroys with it.
EntityLstvFactory& EntityLstvFactory::Instance() { return ModuleRegistry::Get<EntityLstvFactory>(); }

std::unique_ptr<EntityLstv> EntityLstvFactory::BuildALstv(EntityLstvBuilder& b) {
    // The fallback target belongs to the factory and is shared by the lists ordered without one.
    EntityLstvActionDelegate* target = order.oTarget != nullptr ? order.oTarget : &baseTarget;
    SetBuilder(&b);
    // The product has to exist first, as each later step adds its part to it; GetProduct then
    // hands it to the caller.
    builder->CreateProduct();
    builder->CreateViewCtl(order.sJsonName, target);
    builder->CreateSort();
    builder->CreateSlider();
    builder->CreateLstv(order.tCells, target);
    builder->CreatePgev(target);
    return builder->GetProduct();
}
