/*
 * Runs the card picker screen, which shows one filtered and sorted list either as a scrolling
 * table or as pages of icons. InitUI builds the fixed widgets; InitData then resets the shared
 * card list data, lets the target delegate lay out the panel and refreshes the list. Refreshing
 * filters and sorts first and then redraws the current style, whose view is created on first use
 * and kept until Destroy. Both styles share one slider bar and ball, so showing a style sets them
 * up again. What a confirm, a lock change or an empty list means is left to the target delegate.
 */
#include "game/ui/team/cardlist/cardlist_ui.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <fmt/format.h>

#include "engine/ui/panel.h"
#include "game/common/global_const.h"
#include "game/data/data_manager.h"
#include "game/data/reader/beginner_guide_reader.h"
#include "game/media/sound_manager.h"
#include "game/system/event/event_id.h"
#include "game/system/event/event_system.h"
#include "game/ui/screen_kit.h"
#include "game/ui/team/cardlist/cardlist_data.h"
#include "game/ui/team/cardlist/cardlist_delegate.h"
#include "game/ui/team/cardlist/cardlist_sort.h"
#include "game/ui/team/cardlist/cardlist_tblv_delegate.h"
#include "game/ui/team/cardlist/delegate/train_delegate.h"
#include "game/ui/team/cardlist/cardlist_utils.h"
#include "game/ui/team/team_utils.h"
#include "game/ui/ui_def.h"
#include "game/ui/ui_manager.h"
#include "game/ui/ui_ports.h"

using namespace cardlist_const_def;

namespace {

constexpr const char* kLayoutFile = "CardList.json";

}  // namespace

const LayoutLookups& CardListUI::Layout() {
    static const LayoutLookups kLayout{"CardListUI", kLayoutFile, {
        {"imgvBg", "ImageView"}, {"imgvSidebar", "ImageView"},
        {"btn_sort_1", "Button"}, {"btn_sort_2", "Button"}, {"btn_sort_3", "Button"},
        {"panelConfirm", "Panel"}, {"panelConfirm/btnBack", "Button"}, {"lblTab", "Label"},
        {"panelContainer", "Panel"}, {"panelRoot", "Panel"}, {"panelRoot/panelPgev", "Panel"},
        {"sliderCount", "ImageView"}, {"sliderCount/imgvBall", "ImageView"},
        {"pgevIcon", "PageView"}, {"pgevIcon/panelPage", "Panel"}, {"pgevIcon/panelPage/panelRow_1", "Panel"},
        {"pgevIcon/panelPage/panelRow_1/panelIcon_1", "Panel"},
        {"panelIcon_1/panelStar", "Panel"}, {"panelIcon_1/panelStar/imgvStar_0", "ImageView"},
        {"panelIcon_1/panelStar/imgvStar_5", "ImageView"},
    }};
    return kLayout;
}

CardListUI::~CardListUI() {
    RemoveEvent();
    // The page view may outlive this object in a scene being torn down.
    if (pageView) pageView->AddEventListener({});
}

engine::Widget* CardListUI::GetRoot() { return root ? root.Get() : InitUI(); }

engine::Widget* CardListUI::InitUI() {
    if (root) return root.Get();
    // The base class loads the layout and fills root, which all the steps below search or add to;
    // if it fails, nothing else is set up.
    if (TeamBaseUI::InitUI(UIDef::UI_ID_CARD_LIST) == nullptr) return nullptr;
    FindWidgets();
    InitTblv();
    InitPgev();
    InitTouchLayer();
    InitControl();
    RegEvent();
    return root.Get();
}

void CardListUI::FindWidgets() {
    const engine::Widget& r = *root;
    imgvBg = engine::FindWidget<engine::Widget>(r, "imgvBg", kLayoutFile);
    imgvSidebar = engine::FindWidget<engine::Widget>(r, "imgvSidebar", kLayoutFile);
    btnSort1 = engine::FindWidget<engine::Button>(r, "btn_sort_1", kLayoutFile);
    btnSort2 = engine::FindWidget<engine::Button>(r, "btn_sort_2", kLayoutFile);
    btnSort3 = engine::FindWidget<engine::Button>(r, "btn_sort_3", kLayoutFile);
    btnBack = engine::FindWidget<engine::Button>(r, "panelConfirm/btnBack", kLayoutFile);
    lblTab = engine::FindWidget<engine::Label>(r, "lblTab", kLayoutFile);
    panelContainer = engine::FindWidget<engine::Widget>(r, "panelContainer", kLayoutFile);
    panelRoot = engine::FindWidget<engine::Widget>(r, "panelRoot", kLayoutFile);
    panelPgev = engine::FindWidget<engine::Widget>(r, "panelRoot/panelPgev", kLayoutFile);
    sliderCount = engine::FindWidget<engine::Widget>(r, "sliderCount", kLayoutFile);
    imgvBall = engine::FindWidget<engine::Widget>(r, "sliderCount/imgvBall", kLayoutFile);
}

// Records where every touch began and lets it go on to the widgets below.
void CardListUI::InitTouchLayer() {
    touchLayer = engine::MakeRef<engine::TouchLayer>();
    touchLayer->SetName("cardListTouchLayer");
    engine::TouchCallbacks callbacks;
    callbacks.began = [](const engine::Touch& t) {
        // TblvDelegate::tableCellTouched tests this point against the info button to tell a tap on
        // it from a tap on the card.
        cardListData().oStartPos = t.location;
        return false;
    };
    touchLayer->SetTouchHandler(UIMgr::CARD_INFO_PRIORITY, false, std::move(callbacks));
    root->AddNode(touchLayer);
}

void CardListUI::OnButton(engine::Button* btn, void (CardListUI::*action)()) {
    // The sound comes on press and the action on release, so a touch that is cancelled is heard
    // but does nothing.
    btn->AddTouchEventListener([this, action](engine::Widget*, engine::TouchEventType type) {
        if (type == engine::TouchEventType::Began) screen_kit::PlaySound(SoundMgr::EFFECT_BTN_CLICK);
        if (type == engine::TouchEventType::Ended) (this->*action)();
    });
}

void CardListUI::InitControl() {
    imgvBg->SetScale(gScale);
    imgvSidebar->SetScale(1.0f, gScale);
    OnButton(btnSort3, &CardListUI::BtnStyle);
    OnButton(btnBack, &CardListUI::BtnBack);
    OnButton(btnSort2, &CardListUI::BtnSort);
    OnButton(btnSort1, &CardListUI::BtnCardStyle);
}

void CardListUI::RegEvent() {
    // The flag keeps the handler from being registered twice and lets RemoveEvent be called from
    // both Destroy and the destructor.
    if (eventsRegistered_ || gEvent == nullptr) return;
    gEvent->Reg(EventId::E_CARD_LOCK, this, &CardListUI::CardLockCallback, "CardLockCallback");
    eventsRegistered_ = true;
}

void CardListUI::RemoveEvent() {
    if (!eventsRegistered_ || gEvent == nullptr) return;
    gEvent->Remove(EventId::E_CARD_LOCK, this, &CardListUI::CardLockCallback);
    eventsRegistered_ = false;
}

void CardListUI::InitData() {
    // The data is reset first because the layout and the refresh both go through the delegate or
    // the list it holds.
    cardListData().Init();
    SetPanelLayout();
    RefreshData();
    SetTutorialRight();
}

void CardListUI::SetPanelLayout() {
    if (CardListDelegate* d = cardListData().GetTargetDelegate()) d->SetPanelLayout();
}

void CardListUI::RefreshData() {
    // The dialog's confirm repeats the three steps below. Filtering must come before
    // UpdateCardList, which reads the resulting list and page count.
    cardListSort().SetCallback([this] {
        cardlist_utils::DoFilterAndSort();
        SetBtnSortTitle();
        UpdateCardList();
    });
    cardlist_utils::DoFilterAndSort();
    SetBtnSortTitle();
    UpdateCardList();
}

void CardListUI::TrainUpdateCardList() {
    // Takes the short way of RefreshData: the dialog's callback and the sort button's title stay
    // as they were.
    cardlist_utils::DoFilterAndSort();
    UpdateCardList();
}

void CardListUI::UpdateCardList() {
    if (!root) return;
    const int style = cardListData().nTblvStyle;
    // The box does not stop the redraw: an empty list is still shown, so no cards of the former
    // list remain on screen.
    if (cardListData().nTotalPage == 0) ShowNoCardBox();
    if (!Style(style).built) CreateView(style);
    ShowView(style);
    UpdateCardCount();
}

namespace {

// The training side bar's buttons beside the list ("btn_1" to "btn_6").
constexpr std::string_view kSideBarButtonPrefix = "btn_";

// The guide marks a button of this list's side bar: it leads to another training's list, so the
// box that this list is empty would only stand over the mark before the player gets there.
bool GuideLeadsToTheSideBar() {
    if (gUIMgr == nullptr || gUIDef == nullptr || !gUIMgr->IsNewUserGuideIng() || !gUIMgr->IsShowNewUserGuide()) return false;
    const engine::Value* row = BeginnerGuideReader::GetConfigData().Find(gUIMgr->GetNowGuideStep());
    if (row == nullptr) return false;
    const std::string screen = engine::GetString(*row, "uiId", "");
    const std::string target = engine::GetString(*row, "clickLimitCtlId", "");
    // Finding the prefix at position 0 is a starts-with test: on this screen "btn_3" matches,
    // while "btnBack" does not because its fourth character is not an underscore.
    return gUIDef->GetIdByConstName(screen) == UIDef::UI_ID_CARD_LIST && target.rfind(kSideBarButtonPrefix, 0) == 0;
}

}  // namespace

void CardListUI::ShowNoCardBox() {
    if (GuideLeadsToTheSideBar()) return;
    CardListDelegate* d = cardListData().GetTargetDelegate();
    // Without a delegate the box is still shown, with the texts of a default NoCardInfo.
    const CardListDelegate::NoCardInfo info = d ? d->getErrorInfo() : CardListDelegate::NoCardInfo{};
    screen_kit::ShowTitledBox(info.tips, info.title, [] {
        // Outside guide model 9 the box has no after-effect; in it, the guide is told that the
        // main scene is open, with a null root if there is no main scene controller.
        if (gUIMgr == nullptr || gUIMgr->GetNowGuideModel() != 9) return;
        MainSceneCtlPort* main = gUIMgr->GetMainSceneCtl();
        gUIMgr->DidOpenUI(UIDef::UI_ID_MAIN_SCENE, main ? main->GetRoot() : nullptr);
    });
}

void CardListUI::UpdateCardCount() {
    // The first number counts the cards left after filtering, the second is the size of the bag
    // and not the number of cards owned: 12 shown with a bag of 50 reads "12/50".
    const auto shown = cardListData().GetLocalCardList().GetCardCount();
    const std::int64_t bag = gDataMgr != nullptr ? gDataMgr->GetUserinfo().cardPackageSize : 0;
    lblTab->SetText(fmt::format("可选卡牌: {}/{}", shown, bag), engine::Value(1));
}

void CardListUI::SetBtnSortTitle() {
    const CardListData& data = cardListData();
    btnSort2->SetTitleText(fmt::format("{}/{}", FilterTitle(data.nFilterType), SortTitle(data.nSortType)));
}

void CardListUI::SetTutorialRight() {
    // While the guide limits the player to the card view, the style button is both hidden and made
    // untouchable; without a UI manager it stays available.
    const bool shown = gUIMgr == nullptr || !gUIMgr->IsLimtToCard();
    btnSort3->SetVisible(shown);
    btnSort3->SetTouchEnabled(shown);
}

void CardListUI::CardLockCallback(const EventArg& arg) {
    CardListDelegate* d = cardListData().GetTargetDelegate();
    const auto id = engine::AsInt(arg.Data());
    // The delegate gets the id of the card whose lock changed and decides by its answer whether a
    // redraw is needed.
    if (d == nullptr || !id || !d->CardLockCallback(*id)) return;
    // UpdateCardList reloads the table, so the offset is saved here and put back afterwards. The
    // table is missing if only the icon pages have been shown so far.
    const std::optional<engine::Vec2> offset = table ? std::optional(table->GetContentOffset()) : std::nullopt;
    UpdateCardList();
    if (table && offset) table->SetContentOffset(*offset);
}

void CardListUI::ScrollTblvSlider() {
    // GetSlider gives null until the style's view has been created, so a scroll reported earlier
    // is ignored.
    if (SliderInterface* s = GetSlider(DETAILS_VIEW)) s->move();
}

void CardListUI::ScrollPgevSlider(int page) {
    if (SliderInterface* s = GetSlider(ICON_VIEW)) s->move(page);
}

void CardListUI::SetTblvTouchEnabled(bool enabled) {
    if (table) table->SetTouchEnabled(enabled);
}

// Style 2 uses record 1 and any other value record 0, so an unexpected style cannot index outside
// the list.
bool CardListUI::IsViewBuilt(int style) const { return tStyleList[static_cast<std::size_t>(style == 2 ? 1 : 0)].built; }

SliderInterface* CardListUI::GetSlider(int style) const {
    return tStyleList[static_cast<std::size_t>(style == 2 ? 1 : 0)].slider.get();
}

// --- buttons --------------------------------------------------------------------------------

void CardListUI::BtnStyle() {
    CardListData& data = cardListData();
    // The old view is hidden before the style changes, as HideView goes by the style it is given.
    // The list is neither filtered again nor checked for being empty here, since only its
    // presentation changes.
    HideView(data.nTblvStyle);
    data.nTblvStyle = data.nTblvStyle == DETAILS_VIEW ? ICON_VIEW : DETAILS_VIEW;
    if (!Style(data.nTblvStyle).built) CreateView(data.nTblvStyle);
    ShowView(data.nTblvStyle);
}

void CardListUI::BtnBack() {
    if (gUIMgr != nullptr && gUIMgr->IsShowNewUserGuide() && gEvent != nullptr) {
        gEvent->Send(EventId::E_NEWER_GUIDE_NEXT_STEP, engine::Value{{"nextStep", true}});
    }
    if (CardListDelegate* d = cardListData().GetTargetDelegate()) d->BtnConfirmDelegate();
}

void CardListUI::BtnSort() {
    // GetUILayer comes first because it builds the buttons that SetButtonState marks. The dialog
    // is only detached when closed, so it is added again only if it has no parent.
    engine::TouchGroup* dialog = cardListSort().GetUILayer();
    if (dialog == nullptr || gUIMgr == nullptr) return;
    if (dialog->GetParent() == nullptr) gUIMgr->AddToTopLayer(engine::RefPtr<engine::Node>(dialog));
    cardListSort().SetButtonState();
}

void CardListUI::BtnCardStyle() {
    CardListData& data = cardListData();
    data.bDisplayStyle = !data.bDisplayStyle;
    // Cells read bDisplayStyle while being drawn, so those on screen change only through a reload;
    // the player's place in the list is kept.
    ReloadKeepingOffset(table.Get());
    ScrollTblvSlider();
}

// --- views ------------------------------------------------------------------------------------

void CardListUI::CreateView(int style) {
    if (style == ICON_VIEW) CreatePages();
    else CreateTable();
    // Set once the view and its slider exist; from then on both are reused until Destroy clears
    // the record.
    Style(style).built = true;
}

void CardListUI::ShowView(int style) {
    if (style == ICON_VIEW) ShowPages();
    else ShowTable();
}

void CardListUI::HideView(int style) {
    if (!Style(style).built) return;
    if (style == ICON_VIEW) {
        // The pages leave the tree but stay alive through the pageView reference, and ShowPages
        // adds them back. The table instead stays in place and is only made invisible.
        if (pageView) pageView->RemoveFromParent(true);
        return;
    }
    btnSort1->SetVisible(false);
    btnSort1->SetTouchEnabled(false);
    if (table) table->SetVisible(false);
}

std::unique_ptr<SliderInterface> CardListUI::MakeSlider(int style, engine::Node* view) {
    // The factory returns null for any flag but DETAILS_VIEW and ICON_VIEW, so the style must be
    // one of the two: the result is used unchecked.
    auto slider = SliderFactory::CreateSliderByFlag(style);
    slider->setView(view);
    slider->setSlider(sliderCount);
    slider->setBall(imgvBall);
    return slider;
}

void CardListUI::CreateTable() {
    engine::Widget* sample = team_utils::GetSampleLayout();
    engine::Widget* cell = sample != nullptr ? sample->FindDescendant("panelCardSample") : nullptr;
    cardSample = cell != nullptr ? cell->Clone() : nullptr;
    // The template goes to the target delegate, or to the shared one if there is none, before the
    // table is made and can ask for cells.
    if (CardListDelegate* d = cardListData().GetTargetDelegate()) d->setCellNode(cardSample);
    else tblvDelegate().setCellNode(cardSample);
    table = customTableView.create();
    table->SetName("tblvCard");
    // Scales the panel's design width to the device, then shifts the table left by half the excess
    // over panelPgev. With a device width of 1280, a design width of 960 and both panels 720 wide,
    // rootWidth is 960 and x is -120.
    const float rootWidth = gDeviceLogicResolutionSize.width * panelRoot->GetSize().width / gUIDesignResolutionSize.width;
    table->SetPosition(-(rootWidth - panelPgev->GetSize().width) / 2, 0);
    table->SetVisible(false);
    panelPgev->AddNode(table);
    Style(DETAILS_VIEW).slider = MakeSlider(DETAILS_VIEW, table.Get());
}

void CardListUI::CreatePages() {
    auto* pages = engine::FindWidget<engine::PageView>(*root, "pgevIcon", kLayoutFile);
    panelPage = engine::RefPtr<engine::Widget>(engine::FindWidget<engine::Widget>(*pages, "panelPage", kLayoutFile));
    auto* row = engine::FindWidget<engine::Widget>(*panelPage, "panelRow_1", kLayoutFile);
    auto* icon = engine::FindWidget<engine::Widget>(*row, "panelIcon_1", kLayoutFile);
    team_utils::SetLinerLayoutParameter({PAGE_VIEW_CELL_DISTANCE, 0, 0, 0}, engine::LinearGravity::CenterVertical);
    // The layout's own icon is the first of the row, hence one copy less than the column count.
    // The row is filled before it is copied itself, so each further row comes with all its icons:
    // 5 columns and 2 rows would give 10.
    team_utils::BatchCreateCell(row, icon, ICON_MAX_COLUMN - 1);
    team_utils::SetLinerLayoutParameter({0, PAGE_VIEW_CELL_DISTANCE, 0, 0}, engine::LinearGravity::CenterHorizontal);
    team_utils::BatchCreateCell(panelPage.Get(), row, ICON_MAX_ROW - 1);
    pages->SetVisible(true);
    pages->SetTouchEnabled(true);
    // This reference must be taken before the page view leaves its parent below, which might
    // otherwise hold the last one. Being without a parent is also what makes ShowPages place it in
    // panelRoot.
    pageView = engine::RefPtr<engine::PageView>(pages);
    customPageView.init(pages, [this](int page) { ScrollPgevSlider(page); });
    pages->RemoveFromParent(false);
    Style(ICON_VIEW).slider = MakeSlider(ICON_VIEW, pages);
}

void CardListUI::ShowTable() {
    team_utils::SetWidgetEnabled(sliderCount, true);
    team_utils::SetWidgetEnabled(btnSort1, true);
    table->SetVisible(true);
    SliderInterface* slider = GetSlider(DETAILS_VIEW);
    // The slider's width is the bar divided by this total, and scale and move also read the
    // table's content size, so the total and the reload both come before them.
    slider->setTotalCard(static_cast<int>(cardListData().GetLocalCardList().GetCardCount()));
    table->ReloadData();
    slider->scale();
    slider->move();
}

void CardListUI::ShowPages() {
    team_utils::SetWidgetEnabled(sliderCount, true);
    btnSort1->SetVisible(false);
    btnSort1->SetTouchEnabled(false);
    if (pageView->GetParent() == nullptr) {
        const engine::Size outer = panelRoot->GetSize(), inner = pageView->GetSize();
        pageView->SetAnchorPoint({0, 0});
        // With the anchor at the lower left corner this centres the pages: 800 by 400 inside 900
        // by 500 lands at (50, 50).
        pageView->SetPosition((outer.width - inner.width) / 2, (outer.height - inner.height) / 2);
        panelRoot->AddChild(pageView);
    }
    const int pages = cardListData().nTotalPage;
    customPageView.updatePageView(pages);
    SliderInterface* slider = GetSlider(ICON_VIEW);
    // Here the total is the number of pages, not cards. Every showing starts with the ball on page
    // 1, and scale hides the ball if there are no pages.
    slider->setTotalCard(pages);
    slider->scale();
    slider->move(1);
}

// --- the guide's hooks ------------------------------------------------------------------------

std::optional<engine::Vec2> CardListUI::GetCardWorldPos(std::size_t index) {
    // The index counts from 1 while table rows count from 0, so 0 is refused and 1 means the first
    // card.
    if (!table || index == 0) return std::nullopt;
    const int idx = static_cast<int>(index) - 1;
    engine::TableViewCell* cell = table->CellAtIndex(idx);
    if (cell == nullptr) {
        const float target = TABLE_CELL_SIZE.width * static_cast<float>(idx);
        const float maximum = table->GetContainerSize().width - table->GetViewSize().width;
        table->ReloadData();
        // The table has no cell for a row out of view, so it is scrolled there and asked again.
        // The offset stops at the end of the content: with cells 100 wide, row 6 wants 600, but
        // content of 1000 in a view of 500 allows only -500. The inner maximum keeps a list
        // shorter than the view at 0.
        table->SetContentOffset({-std::min(target, std::max(0.0f, maximum)), table->GetContentOffset().y});
        ScrollTblvSlider();
        cell = table->CellAtIndex(idx);
    }
    if (cell == nullptr) return std::nullopt;
    return cell->ConvertToWorldSpace({0, 0});
}

std::optional<engine::Vec2> CardListUI::ScrollToCardLocation(std::int64_t userCardId) {
    auto index = cardListData().GetLocalCardList().GetIndexByUserCardId(userCardId);
    // A card that the current filter leaves out has no index, so the table is not scrolled for it.
    if (!index) return std::nullopt;
    return GetCardWorldPos(*index);
}

void CardListUI::Destroy() {
    if (!root) return;
    RemoveEvent();
    TeamBaseUI::Destroy();
    cardListSort().Destroy();
    cardListSideBar().Destroy();
    if (pageView) {
        // The page view's listener leads back to this object, so it is cut before the view is let
        // go. Hidden pages hang on no parent, so tearing down the root does not reach them and
        // they are released here.
        pageView->AddEventListener({});
        pageView->RemoveFromParent(true);
    }
    if (table) table->RemoveFromParent(true);
    table.Reset();
    pageView.Reset();
    customPageView = CustomPageView();
    // Clearing the records drops the sliders, which point to the views released above, and resets
    // the built flags so that the next showing creates the views anew.
    for (StyleRecord& record : tStyleList) record = StyleRecord();
    cardSample.Reset();
    panelPage.Reset();
    touchLayer.Reset();
}
