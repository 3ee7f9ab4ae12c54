#pragma once
// The card list picker, `cardListUI` (screen id UI_ID_CARD_LIST, layout "CardList.json"): the one
// screen on which the player chooses cards for a team slot, a training tab or a sale. It knows
// nothing of the purpose: the delegate in `cardListData` decides the candidates, taps, texts and
// confirm. It filters and sorts, shows the list as a table of card cells or as pages of 7 x 4
// icons, with a position slider, and gives the guide its hooks.
//
// Built once (on first opening or GetRoot) and kept: closing only takes the root off the display;
// views are built when first shown. E_CARD_LOCK stays registered from building until Destroy.
// Owned by the team controller.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include "engine/touch/touch_layer.h"
#include "engine/ui/button.h"
#include "engine/ui/label_widgets.h"
#include "engine/ui/page_view.h"
#include "engine/ui/table_view.h"
#include "game/system/event/event_arg.h"
#include "game/ui/layout_lookups.h"
#include "game/ui/team/cardlist/cardlist_custom_control.h"
#include "game/ui/team/cardlist/cardlist_slider.h"
#include "game/ui/team/team_base.h"

class CardListUI : public TeamBaseUI {
public:
    CardListUI() = default;
    ~CardListUI() override;
    std::string_view ClassName() const override { return "CardListUI"; }
    static const LayoutLookups& Layout();

    engine::Widget* GetRoot() override;
    engine::Widget* InitUI();
    void InitData();
    void SetPanelLayout();
    void RefreshData();
    void TrainUpdateCardList();
    void UpdateCardList();
    void UpdateCardCount();
    void SetBtnSortTitle();
    void SetTutorialRight();
    void RegEvent();
    void RemoveEvent();
    void CardLockCallback(const EventArg& arg);
    void ScrollTblvSlider();
    void ScrollPgevSlider(int page);
    void SetTblvTouchEnabled(bool enabled);
    engine::Widget* GetPanelOfButton() const { return panelContainer; }
    // Screen point of the lower-left corner of the cell at that position (from 1).
    std::optional<engine::Vec2> GetCardWorldPos(std::size_t index);
    std::optional<engine::Vec2> ScrollToCardLocation(std::int64_t userCardId);
    void Destroy() override;

    engine::TableView* GetTable() const { return table.Get(); }
    engine::PageView* GetPageView() const { return pageView.Get(); }
    const CustomPageView& GetPager() const { return customPageView; }
    bool IsViewBuilt(int style) const;
    SliderInterface* GetSlider(int style) const;

private:
    struct StyleRecord {
        bool built = false;
        std::unique_ptr<SliderInterface> slider;
    };

    void InitTblv() {}
    void InitPgev() {}
    void InitTouchLayer();
    void InitControl();
    void FindWidgets();
    void OnButton(engine::Button* btn, void (CardListUI::*action)());
    void BtnStyle();
    void BtnBack();
    void BtnSort();
    void BtnCardStyle();
    void ShowNoCardBox();
    StyleRecord& Style(int style) { return tStyleList[static_cast<std::size_t>(style == 2 ? 1 : 0)]; }
    void CreateView(int style);
    void ShowView(int style);
    void HideView(int style);
    void CreateTable();
    void CreatePages();
    void ShowTable();
    void ShowPages();
    std::unique_ptr<SliderInterface> MakeSlider(int style, engine::Node* view);

    // Declared before the views: the table calls its data source and the page view its pager.
    CustomTableView customTableView;
    CustomPageView customPageView;
    std::array<StyleRecord, 2> tStyleList;
    engine::RefPtr<engine::Widget> cardSample;
    engine::RefPtr<engine::Widget> panelPage;
    engine::RefPtr<engine::TableView> table;
    engine::RefPtr<engine::PageView> pageView;
    engine::RefPtr<engine::TouchLayer> touchLayer;
    bool eventsRegistered_ = false;

    engine::Widget* imgvBg = nullptr;
    engine::Widget* imgvSidebar = nullptr;
    engine::Button* btnSort1 = nullptr;
    engine::Button* btnSort2 = nullptr;
    engine::Button* btnSort3 = nullptr;
    engine::Button* btnBack = nullptr;
    engine::Label* lblTab = nullptr;
    engine::Widget* panelContainer = nullptr;
    engine::Widget* panelRoot = nullptr;
    engine::Widget* panelPgev = nullptr;
    engine::Widget* sliderCount = nullptr;
    engine::Widget* imgvBall = nullptr;
};
