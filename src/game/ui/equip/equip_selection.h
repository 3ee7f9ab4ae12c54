#pragma once
// equipSelectionCtl: the picker a card's equipment slot opens. It lists the pieces no card wears,
// filtered and sorted by the shared sort choice, shows each piece's basic values or skill, opens
// a piece's detail from its info button and hands the chosen piece's user equipment id to the
// card detail (which sends the wear request). Built at the first opening, refreshed at every
// opening, kept off screen between openings and released when the card detail goes.
#include <functional>
#include <memory>

#include "engine/touch/touch_layer.h"
#include "engine/ui/touch_group.h"
#include "game/ui/equip/equip_lstv_kit.h"
#include "game/ui/layout_lookups.h"
#include "game/ui/ui_ports_modules.h"

class UIMgr;

struct EquipSelectionData {
    EquipIdList moduleEquipList = MakeIdList();
    EquipIdList equipList = MakeIdList();
    bool bLstvStyle = true;
};

class EquipSelectionCtl : public EquipSelectionCtlPort, public EntityLstvActionDelegate {
public:
    static const LayoutLookups& Layout();
    static const LayoutLookups& TemplateLayout();
    static const LayoutLookups& CellLayout();
    static const LayoutLookups& PageCellLayout();
    ~EquipSelectionCtl() override;

    engine::Node* GetViewNode() override { return view.Get(); }
    void Enter(std::function<void(const engine::Value&)> fCallback) override;
    void Exit() override;
    void Destroy() override;

    void InfoToSkillAction(engine::Widget* sender) override;
    void SortAction(engine::Widget* sender) override;
    void ListToPageAction(engine::Widget* sender) override;
    void LstvCellTouch(engine::TableView* table, engine::TableViewCell* cell) override;
    void LstvCellProperty(engine::Widget* cellPanel, int index) override;
    void EnterEquipInfo(int index) override;
    void PgevCellProperty(engine::Widget* page, int pageNumber) override;
    void PgevCellTouch(engine::Widget* cell, int pageNumber) override;
    EquipIdList GetEquipList() const override { return data.equipList; }

    EquipSelectionData& GetData() { return data; }
    engine::Widget* GetRoot() const { return root.Get(); }
    EntityLstv* GetLstv() const { return lstv.get(); }
    bool IsSkillView() const { return bSkill; }

private:
    void Build();
    void Refresh();
    // Filter and sort the module list by the shared choice, then the titles and the view.
    void ShowChoice();
    void SetSortTitle();
    void UpdateView();
    LstvPart* List() const;
    PgevPart* Pages() const;
    std::optional<std::int64_t> IdAt(int index) const;

    engine::RefPtr<engine::TouchGroup> view;
    engine::RefPtr<engine::Widget> root;
    engine::RefPtr<engine::TouchLayer> touchRecorder;
    std::unique_ptr<EntityLstv> lstv;
    EquipSelectionData data;
    std::function<void(const engine::Value&)> fCallback;
    bool bSkill = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

void RegisterEquipScreens(UIMgr& mgr);
