#pragma once
// TrainDelegate: the picker's behaviour for the training pages (main card or offerings) and, as
// the sale object's base, for the sale. With no selection a tap picks the main card and opens
// the training page of the side bar's current kind; with a selection of capacity 1 a tap
// replaces the chosen card; with a larger one taps add and remove cards up to the capacity.
// In the two selection modes locked cards cannot be chosen and a confirm panel shows the count.
//
// CardListSideBar, one object `cardListSideBar()`: the training kinds beside the list while a
// main card is chosen (layout "TrainButton.json"); a tap switches the list to that kind.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>

#include "engine/ui/button.h"
#include "game/common/base_class.h"
#include "game/ui/layout_lookups.h"
#include "game/ui/team/cardlist/delegate/base_delegate.h"
#include "game/ui/team/cardlist/delegate/standard_array.h"

class TrainDelegate : public BaseDelegate {
public:
    static constexpr std::string_view kFull = "选择卡牌已达到上限";

    // Where a tap happened: a details cell of the table, or an icon of a page.
    struct TouchArgs {
        engine::TableViewCell* cell = nullptr;
        engine::TableView* table = nullptr;
        engine::Widget* icon = nullptr;
        int pageNumber = 0;
    };

    explicit TrainDelegate(int nUId) : nUId(nUId) {}

    NoCardInfo getErrorInfo() const override;
    // Nothing or 0: no selection; otherwise a new empty selection of that capacity.
    void setAlreadySelectedCard(std::optional<int> capacity);
    // The selection; nothing in single choice.
    StandardArray* getAlreadySelectedCard() { return tAlreadySelectedCard ? &*tAlreadySelectedCard : nullptr; }
    int getCardCount() const;

    engine::RefPtr<engine::TableViewCell> tableCellAtIndex(engine::TableView* table, int idx) override;
    bool tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;
    void setTblvDataSource(engine::Widget* cellNode, int idx);
    void setIconCellProperty(engine::Widget* panelIcon, const CardInfoListResp& tCardInfo) override;
    void handlePageCellTouch(engine::Widget* sender, int pageNumber) override;

    void FilterSubjectCard(int nFliterType, std::optional<std::int64_t> nUserCardId = std::nullopt);
    void FilterOfferCard(int nFliterType, std::int64_t nUserCardId);
    void SetPanelLayout() override {}
    virtual void SetSubjectPanelLayout(int nFliterType);
    void SetOfferPanelLayout(int nFliterType);
    virtual void setPanelConfirm();
    void BtnTrain(int nFliterType);
    bool CardLockCallback(std::int64_t nUserCardId) override;

    void doCellTouchedDelegate(const TouchArgs& args);
    void HypeLinkLocateSubject(std::int64_t userCardId);

    int nUId = 0;

protected:
    std::optional<std::size_t> getCardIndex(const TouchArgs& args) const;
    engine::Widget* getPanelShade(const TouchArgs& args) const;
    void setShadeMark(engine::Widget* panelShade, bool bShade) const;
    // The cell or icon now showing list position lastIndex (from 1), or nothing.
    engine::Widget* getLastPanelShade(const TouchArgs& args, std::size_t lastIndex) const;
    void HandleSingleSelection(const TouchArgs& args);
    void HandleMultiSelection(const TouchArgs& args);
    void HandleReplaceSelection(const TouchArgs& args);

    std::optional<StandardArray> tAlreadySelectedCard;
};

class CardListSideBar : public BaseClass {
public:
    std::string_view ClassName() const override { return "CardListSideBar"; }
    static const LayoutLookups& Layout();

    // Makes the kind current; builds the panels on first use; the panel of the kind.
    engine::Widget* GetPanelButton(engine::Widget* parent, int nFliterType);
    engine::Widget* GetPanelButtonByType() const;
    void DoBtnTrainCallback(engine::Widget* sender);
    int GetCurrentUId() const { return nCurrent; }
    // Every button normal, then the kind's button enabled or in the chosen look.
    void SetButtonEnabled(int nBtnType, bool bEnabled);
    void Destroy();
    engine::Button* Button(int kind) const;

    engine::RefPtr<engine::Widget> panelCardButton;
    engine::RefPtr<engine::Widget> panelSkillButton;
    std::map<int, engine::Button*> tTrainBtnList;
    int nCurrent = 0;

private:
    void InitTrainBtnList(engine::Widget* rootPanel);
};

CardListSideBar& cardListSideBar();
