#pragma once
// The card list's sort and filter dialog, `cardListSort` (layout "CardSort.json"). A choice is
// stored in the picker's state as soon as its button is released; confirm runs the picker's
// refresh, cancel only closes. Built on first showing and kept until Destroy (the picker's).
#include <functional>
#include <map>

#include "engine/ui/button.h"
#include "engine/ui/touch_group.h"
#include "game/common/base_class.h"
#include "game/ui/layout_lookups.h"

class CardListSort : public BaseClass {
public:
    std::string_view ClassName() const override { return "CardListSort"; }
    static const LayoutLookups& Layout();

    engine::TouchGroup* GetUILayer();
    void SetCallback(std::function<void()> fCallback) { updateCallback = std::move(fCallback); }
    void Destroy();
    void SetButtonState();
    void ResetSortButtonState();
    void ResetFilterButtonState();
    static void SetButtonEnabled(engine::Button* targetBtn, bool bIsEnabled);
    bool IsBuilt() const { return static_cast<bool>(uiLayer); }

    engine::RefPtr<engine::TouchGroup> uiLayer;
    engine::Widget* root = nullptr;
    std::function<void()> updateCallback;
    std::map<int, engine::Button*> tSortList;
    std::map<int, engine::Button*> tFilterList;

private:
    void InitControl();
    void BtnSort();
    void BtnFilter();
    void BtnBack();
    void BindChoices(const char* panel, std::map<int, engine::Button*>& list, int* target, bool sort);
    void Close();
};

CardListSort& cardListSort();
