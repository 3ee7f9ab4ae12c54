#pragma once
// The list-screen kit: builds the scrolling list of pieces an equipment screen shows. An order
// names what to build (layout, action target, first cells), the builder makes the parts, the
// product holds them by name: the root view with its three buttons ("oViewCtl"), two
// placeholders ("oSort", "oSlider"), the horizontal table of cells with its slider ("oLstv") and
// the page view of icon cells ("oPgev"). The owning screen is the action target: it answers the
// buttons and cell taps and fills each cell; the kit runs the views and their states. Each list
// has its own table delegate, so two live lists never share cells, target or slider.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/geometry.h"
#include "engine/ui/page_view.h"
#include "engine/ui/table_view.h"
#include "engine/ui/widget.h"
#include "game/ui/equip/equip_sort_filter_mgr.h"
#include "game/ui/team/cardlist/cardlist_custom_control.h"
#include "game/ui/team/cardlist/cardlist_delegate.h"
#include "game/ui/team/cardlist/cardlist_slider.h"

// What a screen that owns a list answers. The base versions only log their names.
class EntityLstvActionDelegate {
public:
    virtual ~EntityLstvActionDelegate() = default;
    virtual void InfoToSkillAction(engine::Widget* sender);
    virtual void SortAction(engine::Widget* sender);
    virtual void ListToPageAction(engine::Widget* sender);
    virtual void LstvCellTouch(engine::TableView* table, engine::TableViewCell* cell);
    virtual void LstvCellProperty(engine::Widget* cellPanel, int index);
    virtual void EnterEquipInfo(int index);
    virtual void PgevCellProperty(engine::Widget* page, int pageNumber);
    virtual void PgevCellTouch(engine::Widget* cell, int pageNumber);
    // The ids the target shows (its data's equipment list): the list's slider is sized by it.
    virtual EquipIdList GetEquipList() const { return nullptr; }
};

// A general state machine over one owner; the kit sets states and updates only.
template <typename Owner>
class State {
public:
    virtual ~State() = default;
    virtual void Enter(Owner&) {}
    virtual void Exit(Owner&) {}
    virtual void Execute(Owner&) {}
    virtual bool OnMessage(Owner&, const std::string&) { return false; }
};

template <typename Owner>
class StateMachine {
public:
    explicit StateMachine(Owner* owner);
    bool HandleMessage(const std::string& message);
    void Update();
    void ChangeState(State<Owner>* state);
    void RevertToPreviousState() { ChangeState(oPreviousState); }
    State<Owner>* CurrentState() const { return oCurrentState; }
    State<Owner>* GlobalState() const { return oGlobalState; }
    State<Owner>* PreviousState() const { return oPreviousState; }
    void SetCurrentState(State<Owner>* s) { oCurrentState = s; }
    void SetGlobalState(State<Owner>* s) { oGlobalState = s; }
    void SetPreviousState(State<Owner>* s) { oPreviousState = s; }

private:
    Owner* oOWner;
    State<Owner>* oCurrentState = nullptr;
    State<Owner>* oPreviousState = nullptr;
    State<Owner>* oGlobalState = nullptr;
};

// The table delegate of one list: the card list's delegate kind, with its own cells, target,
// slider, template and the position of the last touch that began on the list's screen.
class LstvDelegate : public CardListDelegate {
public:
    void setCellNode(engine::RefPtr<engine::Widget> node) override;
    engine::RefPtr<engine::TableViewCell> tableCellAtIndex(engine::TableView* table, int idx) override;
    engine::Size cellSizeForTable(engine::TableView* table, int idx) override;
    int numberOfCellsInTableView(engine::TableView* table) override;
    // An info-button tap opens the piece's detail (not for a new player, not on a disabled
    // button); any other tap is the target's cell tap.
    bool tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;
    void scrollViewDidScroll(engine::TableView* table) override;
    void setCellProperty(engine::Widget* cellPanel, int index);

    void SetTouchPos(std::optional<engine::Vec2> pos) { touchPos = pos; }
    std::optional<engine::Vec2> GetTouchPos() const { return touchPos; }
    void SetCells(EquipIdList ids) { cells = std::move(ids); }
    const EquipIdList& GetCells() const { return cells; }
    void SetOSlider(std::unique_ptr<SliderInterface> slider) { oSlider = std::move(slider); }
    SliderInterface* GetOSlider() const { return oSlider.get(); }
    void SetOTarget(EntityLstvActionDelegate* target) { oTarget = target; }
    EntityLstvActionDelegate* GetOTarget() const { return oTarget; }
    engine::Widget* GetCellNode() const { return oCellNode.Get(); }
    void Destroy();

private:
    std::optional<engine::Vec2> touchPos;
    EquipIdList cells;
    std::unique_ptr<SliderInterface> oSlider;
    EntityLstvActionDelegate* oTarget = nullptr;
    engine::RefPtr<engine::Widget> oCellNode;
};

// The page view's delegate: fills a built page through the target, passes a tap on one of its
// icons on to the target and moves the page slider.
class PgevDelegate : public CardListDelegate, public std::enable_shared_from_this<PgevDelegate> {
public:
    void setPageCellProperty(engine::Widget* page, int pageNumber) override;
    void HandleCellTouch(engine::Widget* cell, int pageNumber);
    void scrollViewDidScroll(int pageNumber);
    void SetOSlider(std::unique_ptr<SliderInterface> slider) { oSlider = std::move(slider); }
    SliderInterface* GetOSlider() const { return oSlider.get(); }
    void SetOTarget(EntityLstvActionDelegate* target) { oTarget = target; }
    EntityLstvActionDelegate* GetOTarget() const { return oTarget; }
    void Destroy() { oSlider.reset(); }

private:
    std::unique_ptr<SliderInterface> oSlider;
    EntityLstvActionDelegate* oTarget = nullptr;
};

class EntityLstvPart {
public:
    explicit EntityLstvPart(std::string partName) : name(std::move(partName)) {}
    virtual ~EntityLstvPart() = default;
    const std::string& GetName() const { return name; }
    void SetOTarget(EntityLstvActionDelegate* target) { oTarget = target; }
    EntityLstvActionDelegate* GetOTarget() const { return oTarget; }
    virtual void Destroy() {}

protected:
    std::string name;
    EntityLstvActionDelegate* oTarget = nullptr;
};

class ViewCtlPart : public EntityLstvPart {
public:
    ViewCtlPart() : EntityLstvPart("oViewCtl") {}
    // Takes the layout's `root` out of it and wires the three buttons to the target.
    void Construct(const std::string& layoutName, EntityLstvActionDelegate* target);
    engine::Widget* GetRoot() const { return root.Get(); }
    void SetRoot(engine::RefPtr<engine::Widget> r) { root = std::move(r); }
    void SetSortTitle(const std::string& filterText, const std::string& sortText);
    void Destroy() override { root = nullptr; }

private:
    engine::RefPtr<engine::Widget> root;
};

class SortPart : public EntityLstvPart {
public:
    SortPart() : EntityLstvPart("oSort") {}
};

class SliderPart : public EntityLstvPart {
public:
    SliderPart() : EntityLstvPart("oSlider") {}
};

class LstvPart : public EntityLstvPart {
public:
    LstvPart() : EntityLstvPart("oLstv"), fsm(this) {}
    ~LstvPart() override;
    void Construct(EquipIdList cells, EntityLstvActionDelegate* target);
    // "oCreate", "oShow" or "oHide" becomes the current state; then the current state runs.
    void UpdateStateByName(const std::string& stateName);
    void ChangeState(const std::string& stateName);
    void SetLstvSlider(engine::Widget* track, engine::Widget* ball);
    void SetTouchPos(engine::Vec2 pos) { delegate->SetTouchPos(pos); }
    StateMachine<LstvPart>& GetFSM() { return fsm; }
    engine::TableView* GetView() const { return view.Get(); }
    void SetView(engine::RefPtr<engine::TableView> v) { view = std::move(v); }
    engine::Widget* GetSrcCell() const { return srcCell.Get(); }
    void SetSrcCell(engine::RefPtr<engine::Widget> cell) { srcCell = std::move(cell); }
    LstvDelegate& GetDelegate() { return *delegate; }
    const std::shared_ptr<LstvDelegate>& SharedDelegate() const { return delegate; }
    CustomTableView& GetSource() { return source; }
    void Destroy() override { srcCell = nullptr; }

private:
    std::shared_ptr<LstvDelegate> delegate = std::make_shared<LstvDelegate>();
    engine::RefPtr<engine::Widget> srcCell;
    engine::RefPtr<engine::TableView> view;
    CustomTableView source;
    StateMachine<LstvPart> fsm;
};

class PgevPart : public EntityLstvPart {
public:
    PgevPart() : EntityLstvPart("oPgev"), fsm(this) {}
    void Construct(EntityLstvActionDelegate* target);
    // Holds the page view and its `panelPage`, and builds the 7 x 4 icon grid of a page.
    void CreatePageView(engine::PageView* pageView);
    // "oCreate" first builds the page view; then as for the list.
    void UpdateStateByName(const std::string& stateName, engine::PageView* pageView = nullptr);
    void SetLstvSlider(engine::Widget* track, engine::Widget* ball);
    StateMachine<PgevPart>& GetFSM() { return fsm; }
    PgevDelegate& GetDelegate() { return *delegate; }
    engine::PageView* GetView() const { return view.Get(); }
    void SetView(engine::RefPtr<engine::PageView> v) { view = std::move(v); }
    CustomPageView* GetOView() const { return oView.get(); }
    void SetOView(std::unique_ptr<CustomPageView> v) { oView = std::move(v); }
    engine::Widget* GetPageCell() const { return pageCell.Get(); }
    void SetPageCell(engine::RefPtr<engine::Widget> cell) { pageCell = std::move(cell); }
    void Destroy() override;

private:
    std::shared_ptr<PgevDelegate> delegate = std::make_shared<PgevDelegate>();
    std::unique_ptr<CustomPageView> oView;
    engine::RefPtr<engine::PageView> view;
    engine::RefPtr<engine::Widget> pageCell;
    StateMachine<PgevPart> fsm;
};

// The product: the parts in the order they were added.
class EntityLstv {
public:
    void AddPart(std::unique_ptr<EntityLstvPart> part) { parts.push_back(std::move(part)); }
    EntityLstvPart* GetPartByName(const std::string& partName) const;
    template <typename T>
    T* Part(const std::string& partName) const { return dynamic_cast<T*>(GetPartByName(partName)); }
    const std::vector<std::unique_ptr<EntityLstvPart>>& Parts() const { return parts; }
    void Destroy();

private:
    std::vector<std::unique_ptr<EntityLstvPart>> parts;
};

class EntityLstvBuilder {
public:
    virtual ~EntityLstvBuilder() = default;
    void CreateProduct() { product = std::make_unique<EntityLstv>(); }
    std::unique_ptr<EntityLstv> GetProduct() { return std::move(product); }
    virtual void CreateViewCtl(const std::string&, EntityLstvActionDelegate*) {}
    virtual void CreateSort() {}
    virtual void CreateSlider() {}
    virtual void CreateLstv(EquipIdList, EntityLstvActionDelegate*) {}
    virtual void CreatePgev(EntityLstvActionDelegate*) {}

protected:
    std::unique_ptr<EntityLstv> product;
};

class EquipLstvBuilder : public EntityLstvBuilder {
public:
    void CreateViewCtl(const std::string& layoutName, EntityLstvActionDelegate* target) override;
    void CreateSort() override;
    void CreateSlider() override;
    void CreateLstv(EquipIdList cells, EntityLstvActionDelegate* target) override;
    void CreatePgev(EntityLstvActionDelegate* target) override;
};

struct EntityLstvOrder {
    std::string sJsonName = "LstvTemplate.json";
    EntityLstvActionDelegate* oTarget = nullptr;  // none: a base target that only logs
    EquipIdList tCells;
};

class EntityLstvFactory {
public:
    static EntityLstvFactory& Instance();
    void SetOrder(EntityLstvOrder o) { order = std::move(o); }
    void SetBuilder(EntityLstvBuilder* b) { builder = b; }
    // The parts in the order oViewCtl, oSort, oSlider, oLstv, oPgev.
    std::unique_ptr<EntityLstv> BuildALstv(EntityLstvBuilder& b);

private:
    EntityLstvBuilder* builder = nullptr;
    EntityLstvOrder order;
    EntityLstvActionDelegate baseTarget;  // the target of an order that names none
};
