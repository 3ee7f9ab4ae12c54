#pragma once
// The sale: `cardSaleInstance()`, a training delegate of the sale kind choosing up to 12 cards,
// whose confirm opens the sale dialog ("CardSold.json") over the list. The dialog shows the
// number of cards and the gold the design prices add up to; its confirm sends the sale request
// (ids in the order chosen). Any reply empties the choice and lists the candidates afresh: the
// sold cards leave the card store through the server's card-change push, not here.
#include <cstdint>
#include <memory>
#include <optional>

#include "engine/ui/button.h"
#include "engine/ui/label_widgets.h"
#include "engine/ui/touch_group.h"
#include "game/system/event/event_arg.h"
#include "game/ui/layout_lookups.h"
#include "game/ui/team/cardlist/delegate/train_delegate.h"

// The selection being sold.
class CardSaleData {
public:
    void Init(const StandardArray& selection) { standardArray = selection; }
    std::int64_t CalcGold() const;
    int CalcCardCount() const { return standardArray ? standardArray->length() : 0; }
    void Destroy() { standardArray.reset(); }

    std::optional<StandardArray> standardArray;
};

class CardSaleView {
public:
    static constexpr std::string_view kLayoutFile = "CardSold.json";
    static const LayoutLookups& Layout();

    // A new touch group holding the dialog; false when the layout does not load.
    bool Init();
    void SetGoldValue(std::int64_t goldValue);
    void SetCardCount(int cardCount);
    engine::Widget* GetRoot() const { return root.Get(); }
    engine::TouchGroup* GetUILayer() const { return uiLayer.Get(); }
    void Destroy();

    engine::RefPtr<engine::TouchGroup> uiLayer;
    engine::RefPtr<engine::Widget> root;
};

class CardSaleViewCtl {
public:
    // Shows the count and gold of the selection; false when the dialog could not be built.
    bool Init(const StandardArray& selection);
    void Destroy();
    // Sends the sale of the chosen ids, in the order chosen, and closes the dialog.
    void EventAction();
    CardSaleView& View() { return view; }

private:
    void SetTargetAction();

    CardSaleData data;
    CardSaleView view;
};

class CardSaleDelegate : public TrainDelegate {
public:
    CardSaleDelegate();
    ~CardSaleDelegate() override;

    void BtnConfirmDelegate() override;
    void netCardSold(const EventArg& arg);
    // The training confirm panel; with nothing chosen the button also hides.
    void setPanelConfirm() override;
    void SetSubjectPanelLayout(int nFilterType) override;
    CardSaleViewCtl& Controller() { return controller; }

private:
    CardSaleViewCtl controller;
};

std::shared_ptr<CardSaleDelegate> cardSaleInstance();
