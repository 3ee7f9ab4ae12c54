#pragma once
// EquipSortCtl: the equipment lists' filter and sort dialog on "CardSort.json". The choice (filter
// 1..5, sort 1..5, both 1 at start) is one setting shared by every equipment list; it survives
// openings and falls back to 1 and 1 only on Destroy. Confirm closes and calls the opener back
// (even without a change); Cancel restores the choice the dialog opened with and calls nothing.
//
// EquipSaleCtl: confirms selling the chosen pieces on "CardSold.json" (count, gold from the
// design prices), sends the sale and reports whether it went through. It listens for the sale
// reply exactly while it is open.
#include <functional>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/touch_group.h"
#include "game/system/event/event_system.h"
#include "game/ui/layout_lookups.h"
#include "game/ui/ui_ports_modules.h"

class UIMgr;

class EquipSortData {
public:
    int GetCurFilterIdx() const { return curFilterIdx; }
    int GetCurSortIdx() const { return curSortIdx; }
    void SetCurFilterIdx(int i) { curFilterIdx = i; }
    void SetCurSortIdx(int i) { curSortIdx = i; }
    int GetEnterFilterIdx() const { return enterFilterIdx; }
    int GetEnterSortIdx() const { return enterSortIdx; }
    void SetEnterFilterIdx(int i) { enterFilterIdx = i; }
    void SetEnterSortIdx(int i) { enterSortIdx = i; }
    void Reset() { curFilterIdx = curSortIdx = 1; }
    void Cancel() {
        curFilterIdx = enterFilterIdx;
        curSortIdx = enterSortIdx;
    }

private:
    int curFilterIdx = 1, curSortIdx = 1, enterFilterIdx = 1, enterSortIdx = 1;
};

// The shared choice, as the dialog and the lists read it.
EquipSortData& EquipSortChoice();

class EquipSortCtl : public EquipSortCtlPort {
public:
    static const LayoutLookups& Layout();
    engine::Node* GetViewNode() override { return view.Get(); }
    void Enter(std::function<void(const engine::Value&)> fCallback) override;
    void Exit() override;
    void Destroy() override;
    EquipSortData& GetData() { return data; }
    engine::Widget* GetRoot() const { return root.Get(); }

private:
    void BindChoices(const char* panel, bool sort);
    void Highlight(const char* panel, int chosen);

    engine::RefPtr<engine::TouchGroup> view;
    engine::RefPtr<engine::Widget> root;
    EquipSortData& data = EquipSortChoice();
    std::function<void(const engine::Value&)> fCallback;
};

class EquipSaleCtl : public EquipSaleCtlPort {
public:
    static const LayoutLookups& Layout();
    ~EquipSaleCtl() override;
    engine::Node* GetViewNode() override { return view.Get(); }
    void Enter(const engine::Value& cStyleArray, std::function<void(bool)> fCallback) override;
    void Exit() override;
    void Destroy() override;
    void ReqEquipSale();
    void netEquipSaleResp(const EventArg& arg);
    void RegProto();
    void RemoveProto();
    // The sum of the design prices of the chosen pieces, and their number.
    double CalcGold() const;
    std::size_t GetEquipCount() const { return ids.size(); }
    engine::Widget* GetRoot() const { return root.Get(); }

private:
    engine::RefPtr<engine::TouchGroup> view;
    engine::RefPtr<engine::Widget> root;
    std::vector<std::int64_t> ids;
    std::function<void(bool)> fCallback;
    bool listening_ = false;
};

void RegisterEquipSortScreens(UIMgr& mgr);
