#pragma once
// `gExpandCardLimitUI`: the card bag expansion dialog. The player raises the bag's limit for 20
// diamonds or by using one expansion card (item 91008); the server decides and answers. Opened
// by the screen manager's OpenAddCardUI (built anew from "ExpandCardLimit.json" every time, on
// the main layer) and closed by CloseAddCardUI. The single instance lives in the module registry;
// its replies go through expandCardData.
#include "engine/ui/touch_group.h"
#include "engine/ui/widget.h"
#include "game/ui/layout_lookups.h"

class ExpandCardLimitUI {
public:
    static constexpr int kPrice = 20;        // diamonds of price row 1 (5 card places)
    static constexpr int kPriceRow = 1;      // what the request carries
    static constexpr std::int64_t kExpansionCard = 91008;
    static constexpr const char* kLayoutFile = "ExpandCardLimit.json";

    static const LayoutLookups& Layout();

    // False when the layout does not load.
    bool Init();
    engine::TouchGroup* GetUILayer() const { return uiLayer.Get(); }
    void Destroy();
    void InitUI();
    void InitTouchEvent();

    engine::RefPtr<engine::Widget> root;
    engine::RefPtr<engine::TouchGroup> uiLayer;

private:
    void OnCancel();
    void OnDiamond();
    void OnProp();
};

ExpandCardLimitUI& gExpandCardLimitUI();
