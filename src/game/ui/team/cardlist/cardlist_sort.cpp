/*
 * Builds the dialog once from its layout and ties two rows of five buttons to two integers in the
 * card list's data. Releasing a button writes its key there at once and marks the button by
 * disabling and highlighting it, so each row works like a radio group. Confirm runs the stored
 * callback and then detaches the layer, while cancel only detaches it. The owner sets the
 * callback, asks for the layer, adds it to a parent and then has the current keys marked.
 */
#include "game/ui/team/cardlist/cardlist_sort.h"

#include <string>

#include "engine/ui/layout_reader.h"
#include "game/common/module_registry.h"
#include "game/media/sound_manager.h"
#include "game/ui/screen_kit.h"
#include "game/ui/team/cardlist/cardlist_data.h"
#include "game/ui/ui_manager.h"

const LayoutLookups& CardListSort::Layout() {
    static const LayoutLookups kLayout{"CardListSort", "CardSort.json", {
        {"panelSort/btn_1", "Button"}, {"panelSort/btn_2", "Button"}, {"panelSort/btn_3", "Button"},
        {"panelSort/btn_4", "Button"}, {"panelSort/btn_5", "Button"},
        {"panelFilter/btn_1", "Button"}, {"panelFilter/btn_2", "Button"}, {"panelFilter/btn_3", "Button"},
        {"panelFilter/btn_4", "Button"}, {"panelFilter/btn_5", "Button"},
        {"btnCancel", "Button"}, {"btnConfirm", "Button"},
    }};
    return kLayout;
}

engine::TouchGroup* CardListSort::GetUILayer() {
    if (uiLayer) return uiLayer.Get();
    engine::RefPtr<engine::Widget> widgets = engine::LoadLayout("CardSort.json");
    // A layout that fails to load leaves uiLayer empty, so the next call tries again.
    if (!widgets) return nullptr;
    uiLayer = engine::MakeRef<engine::TouchGroup>();
    uiLayer->SetName("CardSort");
    uiLayer->AddWidget(widgets);
    // InitControl looks up its buttons under root, so root has to be set before it runs.
    root = widgets.Get();
    InitControl();
    return uiLayer.Get();
}

void CardListSort::Destroy() {
    if (!uiLayer) return;
    // The maps hold plain pointers to buttons inside the layer, so they are emptied before the
    // layer is let go.
    tSortList.clear();
    tFilterList.clear();
    uiLayer->RemoveFromParent(true);
    uiLayer.Reset();
    root = nullptr;
}

void CardListSort::InitControl() {
    BtnSort();
    BtnFilter();
    BtnBack();
}

// Wires one row: releasing panelSort/btn_3 stores 3 in nSortType. The listeners keep the address
// of that field, so the card list's data must stay in place as long as the buttons live.
void CardListSort::BindChoices(const char* panel, std::map<int, engine::Button*>& list, int* target, bool sort) {
    for (int key = 1; key <= 5; ++key) {
        auto* btn = engine::FindWidget<engine::Button>(*root, std::string(panel) + "/btn_" + std::to_string(key), "CardSort.json");
        list[key] = btn;
        btn->AddTouchEventListener([this, btn, key, target, sort](engine::Widget*, engine::TouchEventType type) {
            if (type != engine::TouchEventType::Ended) return;
            screen_kit::PlaySound(SoundMgr::EFFECT_BTN_CLICK);
            // The whole row is enabled before the chosen button is disabled; the other way round
            // the reset would wipe out the new mark.
            if (sort) ResetSortButtonState();
            else ResetFilterButtonState();
            *target = key;
            SetButtonEnabled(btn, false);
        });
    }
}

void CardListSort::BtnSort() { BindChoices("panelSort", tSortList, &cardListData().nSortType, true); }
void CardListSort::BtnFilter() { BindChoices("panelFilter", tFilterList, &cardListData().nFilterType, false); }

void CardListSort::BtnBack() {
    auto* cancel = engine::FindWidget<engine::Button>(*root, "btnCancel", "CardSort.json");
    auto* confirm = engine::FindWidget<engine::Button>(*root, "btnConfirm", "CardSort.json");
    cancel->AddTouchEventListener([this](engine::Widget*, engine::TouchEventType type) {
        if (type != engine::TouchEventType::Ended) return;
        screen_kit::PlaySound(SoundMgr::EFFECT_CANCEL);
        Close();
    });
    confirm->AddTouchEventListener([this](engine::Widget*, engine::TouchEventType type) {
        if (type != engine::TouchEventType::Ended) return;
        screen_kit::PlaySound(SoundMgr::EFFECT_BTN_CLICK);
        // The refresh reads the keys already stored by the choice buttons, so nothing is passed to
        // it.
        if (updateCallback) updateCallback();
        Close();
    });
}

// Leaves its parent without clean-up: the dialog is kept for the next showing.
void CardListSort::Close() {
    if (uiLayer) uiLayer->RemoveFromParent(false);
}

void CardListSort::SetButtonState() {
    const CardListData& data = cardListData();
    // A stored key without a button, such as one outside 1 to 5, marks nothing. The buttons exist
    // only after GetUILayer has built them.
    if (auto it = tSortList.find(data.nSortType); it != tSortList.end()) SetButtonEnabled(it->second, false);
    if (auto it = tFilterList.find(data.nFilterType); it != tFilterList.end()) SetButtonEnabled(it->second, false);
}

void CardListSort::ResetSortButtonState() {
    for (auto& [key, btn] : tSortList) SetButtonEnabled(btn, true);
}

void CardListSort::ResetFilterButtonState() {
    for (auto& [key, btn] : tFilterList) SetButtonEnabled(btn, true);
}

void CardListSort::SetButtonEnabled(engine::Button* targetBtn, bool bIsEnabled) {
    if (targetBtn == nullptr) return;
    // The chosen button takes no touches, so tapping it again neither plays the sound nor writes
    // the key.
    targetBtn->SetTouchEnabled(bIsEnabled);
    targetBtn->SetHighlighted(!bIsEnabled);
}

CardListSort& cardListSort() { return ModuleRegistry::Get<CardListSort>(); }
