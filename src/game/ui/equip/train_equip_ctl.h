#pragma once
// trainEquipCtl: the training hall's equipment list. It lists the player's pieces through the
// list kit in one of four modes: strengthening subjects, strengthening offerings (written straight
// into the caller's array), advancement subjects and pieces to sell. A side bar switches between
// strengthening, advancement and sale; the confirm panel serves the offering and sale modes. One
// controller for the run, entered by OpenTrainEquip; Exit keeps it built, Destroy releases it.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/touch/touch_layer.h"
#include "engine/ui/widget.h"
#include "game/common/base_class.h"
#include "game/ui/equip/cstyle_array.h"
#include "game/ui/equip/equip_lstv_kit.h"
#include "game/ui/layout_lookups.h"
#include "game/ui/ui_ports_modules.h"

class TrainEquipCtl;
class UIMgr;

// The rules of one mode. The base shows the side bar with every button in its normal look and
// hides the confirm panel; the rest only logs.
class TrainEquipDelegate : public BaseClass {
public:
    TrainEquipDelegate(TrainEquipCtl& target, std::string name) : oTarget(target), name(std::move(name)) {}
    std::string_view ClassName() const override { return "TrainEquipDelegate"; }
    const std::string& GetName() const { return name; }
    TrainEquipCtl& GetoTarget() const { return oTarget; }

    virtual void LstvCellTouch(engine::TableView* table, engine::TableViewCell* cell);
    virtual void PgevCellTouch(engine::Widget* cell, int pageNumber);
    virtual void SetEquipButtons();
    virtual void SetConfirmButton();
    virtual void ConfirmButtonAction();
    virtual void Exit() {}
    virtual void LstvCellProperty(engine::Widget* node, int index);
    virtual void PgevCellProperty(engine::Widget* node, int index);
    // The mode's pieces out of every registered one.
    virtual void FilterEquip();

protected:
    // Runs the named mode filter over all registered pieces into the list's module list.
    void RunModeFilter(const char* filterName, std::optional<std::int64_t> mainEquipId = std::nullopt);
    // Shows the side bar with the kind's own button highlighted.
    void ShowSideBar(int highlightedKind);
    // Opens the training frame on the current kind with the tapped piece.
    void OpenFrameOn(engine::TableViewCell* cell);
    // Chooses or un-chooses the tapped piece in the array; a full array refuses with a box.
    void ToggleChoice(CStyleArray* array, engine::TableViewCell* cell);
    // The confirm panel of a choosing mode; `keepButtonWhenEmpty` leaves "取消" touchable.
    void ShowChoiceCount(const CStyleArray* array, bool keepButtonWhenEmpty);

    TrainEquipCtl& oTarget;
    std::string name;
};

// Strengthening subjects: a tap opens the frame on strengthening with the piece.
class EquipUpgradeDelegate : public TrainEquipDelegate {
public:
    using TrainEquipDelegate::TrainEquipDelegate;
    void LstvCellTouch(engine::TableView* table, engine::TableViewCell* cell) override;
    void PgevCellTouch(engine::Widget*, int) override {}
    void SetEquipButtons() override;
    void ConfirmButtonAction() override {}
    void FilterEquip() override;
};

// Strengthening offerings, chosen in the caller's array; the side bar is taken away.
class EquipUpgradeOfferDelegate : public EquipUpgradeDelegate {
public:
    using EquipUpgradeDelegate::EquipUpgradeDelegate;
    void LstvCellTouch(engine::TableView* table, engine::TableViewCell* cell) override;
    void LstvCellProperty(engine::Widget* node, int index) override;
    void PgevCellProperty(engine::Widget*, int) override {}
    void ConfirmButtonAction() override;
    void SetConfirmButton() override;
    void FilterEquip() override;
    void SetEquipButtons() override;
};

// Advancement subjects: a tap opens the frame on advancement with the piece.
class EquipImproveDelegate : public TrainEquipDelegate {
public:
    using TrainEquipDelegate::TrainEquipDelegate;
    void LstvCellTouch(engine::TableView* table, engine::TableViewCell* cell) override;
    void PgevCellTouch(engine::Widget*, int) override {}
    void SetEquipButtons() override;
    void ConfirmButtonAction() override {}
    void FilterEquip() override;
};

// Pieces to sell, chosen in its own six-slot array, which leaving the mode empties.
class EquipSaleDelegate : public TrainEquipDelegate {
public:
    static constexpr int kCapacity = 6;
    EquipSaleDelegate(TrainEquipCtl& target, std::string name);
    void LstvCellTouch(engine::TableView* table, engine::TableViewCell* cell) override;
    void PgevCellTouch(engine::Widget*, int) override {}
    void LstvCellProperty(engine::Widget* node, int index) override;
    void SetEquipButtons() override;
    void Exit() override { ResetCStylerray(); }
    void SetConfirmButton() override;
    void ConfirmButtonAction() override;
    void FilterEquip() override;
    void ResetCStylerray() { cStyleArray = std::make_shared<CStyleArray>(kCapacity); }
    const CStyleArray& GetCStyleArray() const { return *cStyleArray; }

private:
    std::shared_ptr<CStyleArray> cStyleArray;
};

struct TrainEquipData {
    EquipIdList moduleEquipList = MakeIdList();
    EquipIdList equipList = MakeIdList();
    bool bLstvStyle = true;

    void Destroy() {
        moduleEquipList = MakeIdList();
        equipList = MakeIdList();
        bLstvStyle = true;
    }
    // The shared sort choice's filter over the module list, then its sort.
    void SortAndFilter();
    EquipIdList GetEquipList() const { return equipList; }
    void SetEquipList(EquipIdList l) { equipList = std::move(l); }
    EquipIdList GetModuleEquipList() const { return moduleEquipList; }
    void SetModuleEquipList(EquipIdList l) { moduleEquipList = std::move(l); }
    bool IsLstvStyle() const { return bLstvStyle; }
    void SetLstvStyle(bool b) { bLstvStyle = b; }
};

class TrainEquipView {
public:
    static constexpr std::string_view kLayoutFile = "TrainEquipList.json";
    static constexpr std::string_view kButtonFile = "TrainButton.json";

    void Enter();
    void Exit();
    void Destroy();
    void AddEquipLstv(engine::Widget* kitRoot);
    void ResetEquipButtons();
    void AddEquipButtons();
    void RemoveEquipButtons();
    engine::Widget* GetEquipButtons() const { return equipButton.Get(); }
    engine::Widget* GetButton(int kind) const;
    void SetTitleName(std::size_t current, std::size_t total);
    engine::Widget* GetRoot() const { return root.Get(); }
    engine::Widget* Find(std::string_view path) const;
    void SetConfirmVisible(bool visible);
    bool ConfirmVisible() const;
    void SetLblCount(const std::string& text);
    void SetConfirmText(const std::string& text);

private:
    void InitEquipButtons();

    engine::RefPtr<engine::Widget> root;
    engine::RefPtr<engine::Widget> equipButton;
};

class TrainEquipCtl : public TrainEquipCtlPort, public EntityLstvActionDelegate {
public:
    static const LayoutLookups& Layout();

    TrainEquipCtl();
    ~TrainEquipCtl() override;

    // --- port ---
    engine::Node* GetViewNode() override { return view.GetRoot(); }
    void Enter(int uID, std::shared_ptr<CStyleArray> cStyleArray, std::function<void()> fCallback,
               std::optional<std::int64_t> mainEquipId) override;
    void Exit() override;
    void Destroy() override;

    // --- list kit target ---
    void InfoToSkillAction(engine::Widget* sender) override;
    void SortAction(engine::Widget* sender) override;
    void ListToPageAction(engine::Widget* sender) override;
    void LstvCellTouch(engine::TableView* table, engine::TableViewCell* cell) override;
    void LstvCellProperty(engine::Widget* node, int index) override;
    void PgevCellTouch(engine::Widget*, int) override {}
    void PgevCellProperty(engine::Widget*, int) override {}
    void EnterEquipInfo(int index) override;
    EquipIdList GetEquipList() const override { return data.GetEquipList(); }

    // Mode filter, sort title, the shared choice's filter and sort, and the title.
    void FilterEquip();
    void SortAndFilter();
    void UpdateEquipView();
    void SetTitleName();

    TrainEquipView& GetView() { return view; }
    TrainEquipData& GetData() { return data; }
    int GetUID() const { return uID; }
    void SetUID(int id) { uID = id; }
    TrainEquipDelegate* GetDelegate() const { return delegate; }
    void SetDelegate(TrainEquipDelegate* d) { delegate = d; }
    const std::shared_ptr<CStyleArray>& GetCStyleArray() const { return cStyleArray; }
    void SetCStyleArray(std::shared_ptr<CStyleArray> a) { cStyleArray = std::move(a); }
    const std::function<void()>& GetFuncCallback() const { return fCallback; }
    void SetFuncCallback(std::function<void()> f) { fCallback = std::move(f); }
    std::optional<std::int64_t> GetMainEquipId() const { return mainEquipId; }
    void SetMainEquipId(std::optional<std::int64_t> id) { mainEquipId = id; }
    EntityLstv* GetLstv() const { return lstv.get(); }
    LstvPart* List() const;
    bool IsSkillView() const { return bSkill; }
    // The user equipment id of a row, if the row exists.
    std::optional<std::int64_t> IdAt(int index) const;
    EquipSaleDelegate& SaleDelegate() { return equipSale; }

private:
    void Execute();
    void SetDelegateType();
    void SetSortFilter();
    void CreateEquipLstv();
    void CreateOLstv();
    void CreateOPgev();
    void SetTargetAction();
    void OnKindButton(int kind);
    void LstvToPgev();
    void InfoToSkill();
    PgevPart* Pages() const;

    int uID = 0;
    std::shared_ptr<CStyleArray> cStyleArray;
    std::function<void()> fCallback;
    std::optional<std::int64_t> mainEquipId;
    TrainEquipView view;
    TrainEquipData data;
    std::unique_ptr<EntityLstv> lstv;
    engine::RefPtr<engine::TouchLayer> touchRecorder;
    EquipUpgradeDelegate equipUpgradeSubject;
    EquipUpgradeOfferDelegate equipUpgradeOffer;
    EquipImproveDelegate equipImproveSubject;
    EquipSaleDelegate equipSale;
    TrainEquipDelegate* delegate = nullptr;
    bool bSkill = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

void RegisterTrainEquipScreens(UIMgr& mgr);
