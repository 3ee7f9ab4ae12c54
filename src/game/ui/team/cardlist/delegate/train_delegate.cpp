/*
 * Drives card picking for training and, through a shared selection object, for the sale. A tap
 * from the table or an icon page is packed into TouchArgs and routed by doCellTouchedDelegate
 * according to tAlreadySelectedCard: absent, capacity 1, or larger. The selection handlers change
 * the array and the mark on the touched widget together, then setPanelConfirm redraws the count
 * from the array. The side bar keeps the current kind in nCurrent; its buttons swap in a matching
 * delegate and refilter the list, and the single-choice handler reads that kind to know which
 * training page to open.
 */
#include "game/ui/team/cardlist/delegate/train_delegate.h"

#include <fmt/format.h>

#include "engine/log.h"
#include "engine/ui/label_widgets.h"
#include "engine/ui/layout_reader.h"
#include "game/common/module_registry.h"
#include "game/data/data_manager.h"
#include "game/data/open_system_cfg.h"
#include "game/media/sound_manager.h"
#include "game/system/event/event_id.h"
#include "game/system/event/event_system.h"
#include "game/ui/screen_kit.h"
#include "game/ui/team/cardlist/cardlist_const_def.h"
#include "game/ui/team/cardlist/cardlist_data.h"
#include "game/ui/team/cardlist/cardlist_ui.h"
#include "game/ui/team/cardlist/cardlist_utils.h"
#include "game/ui/team/cardlist/delegate/card_sale.h"
#include "game/ui/team/team_ctl.h"
#include "game/ui/team/team_utils.h"
#include "game/ui/ui_def.h"
#include "game/ui/ui_manager.h"
#include "game/ui/message_box.h"

using namespace cardlist_const_def;

namespace {

constexpr std::string_view kSideBarFile = "TrainButton.json";

bool GuideShows() { return gUIMgr != nullptr && gUIMgr->IsShowNewUserGuide(); }

void GuideNextStep() {
    if (GuideShows() && gEvent != nullptr) gEvent->Send(EventId::E_NEWER_GUIDE_NEXT_STEP, engine::Value{{"nextStep", true}});
}

engine::Widget* PickerWidget(const char* name) {
    engine::Widget* root = BaseDelegate::getRoot();
    return root != nullptr ? root->FindDescendant(name) : nullptr;
}

// The cell's content hangs under CELL_TAG; a null cell, a missing child or a child that is no
// Widget all give null, so callers test just one result.
engine::Widget* CellNode(engine::TableViewCell* cell) {
    return cell != nullptr ? dynamic_cast<engine::Widget*>(cell->GetChildByTag(CELL_TAG)) : nullptr;
}

bool IsIconView() { return cardListData().nTblvStyle == ICON_VIEW; }

}  // namespace

// --- TrainDelegate ----------------------------------------------------------------------------

CardListDelegate::NoCardInfo TrainDelegate::getErrorInfo() const {
    NoCardInfo info{"没有符合条件的卡牌！", ""};
    if (nUId == UIDef::UI_ID_TRAIN_CARD_IMPROVE) info.tips = "(提示：将任意英灵卡强化至满级则可以进行进阶！)";
    return info;
}

void TrainDelegate::setAlreadySelectedCard(std::optional<int> capacity) {
    if (!capacity || *capacity == 0) {
        tAlreadySelectedCard.reset();
        return;
    }
    // Built in a local first, so a negative capacity, which init refuses, leaves the current
    // selection as it was. Nothing or 0 has already switched to single choice above.
    StandardArray selection;
    selection.init(*capacity);
    if (selection.capacity() == 0) return;  // refused (logged by init)
    tAlreadySelectedCard = std::move(selection);
}

int TrainDelegate::getCardCount() const { return static_cast<int>(cardListData().GetLocalCardList().GetCardCount()); }

engine::RefPtr<engine::TableViewCell> TrainDelegate::tableCellAtIndex(engine::TableView* table, int idx) {
    engine::RefPtr<engine::TableViewCell> cell = BaseDelegate::tableCellAtIndex(table, idx);
    setTblvDataSource(CellNode(cell.Get()), idx);
    return cell;
}

bool TrainDelegate::tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) {
    if (BaseDelegate::tableCellTouched(table, cell)) return true;
    doCellTouchedDelegate({cell, table, nullptr, 0});
    return false;
}

void TrainDelegate::setTblvDataSource(engine::Widget* cellNode, int idx) {
    // In single choice neither lock nor mark is drawn, since both matter only to a selection.
    if (cellNode == nullptr || !tAlreadySelectedCard) return;
    auto card = cardListData().GetLocalCardList().GetCardInfoByIndex(static_cast<std::size_t>(idx));
    if (!card) return;
    cardlist_utils::SetDetailLockShade(cellNode->FindDescendant("panelLock"), card->bLock);
    if (tAlreadySelectedCard->find(card->userCardId)) cardlist_utils::SetDetailMarkShade(cellNode->FindDescendant("panelShade"), true);
}

void TrainDelegate::setIconCellProperty(engine::Widget* panelIcon, const CardInfoListResp& tCardInfo) {
    BaseDelegate::setIconCellProperty(panelIcon, tCardInfo);
    if (panelIcon == nullptr || !tAlreadySelectedCard) return;
    cardlist_utils::SetIconLockShade(panelIcon->FindDescendant("imgvIconLock"), tCardInfo.bLock);
    if (tAlreadySelectedCard->find(tCardInfo.userCardId)) cardlist_utils::SetIconMarkShade(panelIcon, true);
}

void TrainDelegate::handlePageCellTouch(engine::Widget* sender, int pageNumber) {
    doCellTouchedDelegate({nullptr, nullptr, sender, pageNumber});
}

// The second parameter is unnamed and ignored: the list depends on the kind's main filter alone,
// and a missing filter gives an empty list.
void TrainDelegate::FilterSubjectCard(int nFliterType, std::optional<std::int64_t>) {
    std::vector<std::int64_t> ids;
    auto it = getFilter().find(nFliterType);
    if (it != getFilter().end() && it->second.main && gDataMgr != nullptr) {
        ids = it->second.main(gDataMgr->GetCardListData().GetCardListArray());
    }
    cardListData().SetSourceCardList(ids);
    cardListData().SetLocalCardListData(std::move(ids));
}

void TrainDelegate::FilterOfferCard(int nFliterType, std::int64_t nUserCardId) {
    std::vector<std::int64_t> ids;
    auto it = getFilter().find(nFliterType);
    if (it != getFilter().end() && it->second.offer && gDataMgr != nullptr) {
        // The offer filter also receives the result of fliterTeamCard and the main card's id,
        // unlike the main filter, which sees just the player's cards.
        ids = it->second.offer(gDataMgr->GetCardListData().GetCardListArray(), cardlist_utils::fliterTeamCard(), nUserCardId);
    }
    cardListData().SetSourceCardList(ids);
    cardListData().SetLocalCardListData(std::move(ids));
}

void TrainDelegate::SetSubjectPanelLayout(int nFliterType) {
    engine::Widget* panel = getPanelButton(nFliterType);
    engine::Widget* container = PickerWidget("panelContainer");
    // A panel that already has a parent is left where it is; a detached one replaces whatever the
    // container holds.
    if (panel != nullptr && panel->GetParent() == nullptr && container != nullptr) {
        container->RemoveAllChildren(true);
        container->AddChild(engine::RefPtr<engine::Node>(panel));
    }
    setPanelConfirm();
    cardListSideBar().SetButtonEnabled(nFliterType, false);
}

void TrainDelegate::SetOfferPanelLayout(int nFliterType) {
    engine::Widget* panel = getPanelButton(nFliterType);
    // Detaching leaves the panel without a parent, the state SetSubjectPanelLayout looks for
    // before it adds a panel again.
    if (panel != nullptr) panel->RemoveFromParent(false);
    setPanelConfirm();
}

void TrainDelegate::setPanelConfirm() {
    engine::Widget* panel = PickerWidget("panelConfirm");
    auto* back = dynamic_cast<engine::Button*>(PickerWidget("btnBack"));
    if (panel == nullptr || back == nullptr) return;
    back->SetVisible(true);
    // Single choice has nothing to confirm: the panel is hidden, and the back button is made
    // visible but takes no touches.
    if (!tAlreadySelectedCard) {
        panel->SetVisible(false);
        back->SetTouchEnabled(false);
        return;
    }
    panel->SetVisible(true);
    back->SetTouchEnabled(true);
    engine::Widget* mark = panel->FindDescendant("lblMark");
    auto* count = dynamic_cast<engine::Label*>(panel->FindDescendant("lblCount"));
    // With 3 of 12 chosen the label reads "3/12" and the button "确认"; with none chosen mark and
    // count are hidden and the button reads "取消".
    const bool any = tAlreadySelectedCard->length() > 0;
    if (mark != nullptr) mark->SetVisible(any);
    if (count != nullptr) {
        count->SetVisible(any);
        count->SetText(fmt::format("{}/{}", tAlreadySelectedCard->length(), tAlreadySelectedCard->capacity()));
    }
    back->SetTitleText(any ? "确认" : "取消");
}

void TrainDelegate::BtnTrain(int nFliterType) {
    FilterSubjectCard(nFliterType);
    updateCardList();
    setPanelConfirm();
}

// Drops the card from the selection without looking at its lock state; an id that was not chosen
// changes nothing. The result tells whether there is a selection at all, not whether a card was
// removed.
bool TrainDelegate::CardLockCallback(std::int64_t nUserCardId) {
    if (!tAlreadySelectedCard) return false;
    tAlreadySelectedCard->remove(nUserCardId);
    setPanelConfirm();
    return true;
}

std::optional<std::size_t> TrainDelegate::getCardIndex(const TouchArgs& args) const {
    if (IsIconView()) return IconListIndex(args.icon, args.pageNumber);
    // A negative index must be stopped here, because the cast to size_t would turn it into a huge
    // position.
    if (args.cell == nullptr || args.cell->GetIdx() < 0) return std::nullopt;
    return static_cast<std::size_t>(args.cell->GetIdx());
}

engine::Widget* TrainDelegate::getPanelShade(const TouchArgs& args) const {
    // Icon marks are set on the icon itself, details marks on the "panelShade" inside the cell;
    // setShadeMark makes the same choice, so the two must stay in step.
    if (IsIconView()) return args.icon;
    engine::Widget* node = CellNode(args.cell);
    return node != nullptr ? node->FindDescendant("panelShade") : nullptr;
}

void TrainDelegate::setShadeMark(engine::Widget* panelShade, bool bShade) const {
    if (IsIconView()) cardlist_utils::SetIconMarkShade(panelShade, bShade);
    else cardlist_utils::SetDetailMarkShade(panelShade, bShade);
}

engine::Widget* TrainDelegate::getLastPanelShade(const TouchArgs& args, std::size_t lastIndex) const {
    if (lastIndex == 0) return nullptr;
    if (!IsIconView()) {
        if (args.table == nullptr) return nullptr;
        // Table cells count from 0, so list position 5 asks for cell 4. A cell that the table does
        // not return gives null and no mark is touched.
        engine::Widget* node = CellNode(args.table->CellAtIndex(static_cast<int>(lastIndex) - 1));
        return node != nullptr ? node->FindDescendant("panelShade") : nullptr;
    }
    const int p = args.pageNumber;
    // Page p covers CARDS_PER_PAGE positions from first on. If a page held 8, page 2 would cover 9
    // to 16 and position 11 would be its third icon. For p below 1 the value is meaningless, and
    // the next line rejects it before any use.
    const auto first = static_cast<std::size_t>((p - 1) * CARDS_PER_PAGE + 1);
    if (p < 1 || lastIndex < first || lastIndex >= first + CARDS_PER_PAGE || args.icon == nullptr) return nullptr;
    // Only the touched icon is known, so the code climbs from icon to row to page and then follows
    // the row and column path down to the other icon.
    auto* row = dynamic_cast<engine::Widget*>(args.icon->GetParent());
    auto* page = row != nullptr ? dynamic_cast<engine::Widget*>(row->GetParent()) : nullptr;
    if (page == nullptr) return nullptr;
    const auto [r, c] = GetRowAndColumn(static_cast<int>(lastIndex - first + 1), ICON_MAX_COLUMN);
    return page->FindByPath("panelRow_" + std::to_string(r) + "/panelIcon_" + std::to_string(c));
}

void TrainDelegate::doCellTouchedDelegate(const TouchArgs& args) {
    // The other two handlers use tAlreadySelectedCard without testing it, so they may be entered
    // only past this point. Single choice leaves before the lock test, which means a locked card
    // can still be picked as the main card.
    if (!tAlreadySelectedCard) {
        HandleSingleSelection(args);
        return;
    }
    const auto idx = getCardIndex(args);
    auto card = idx ? cardListData().GetLocalCardList().GetCardInfoByIndex(*idx) : std::nullopt;
    if (!card || card->bLock) return;
    if (tAlreadySelectedCard->capacity() == 1) HandleReplaceSelection(args);
    else HandleMultiSelection(args);
}

void TrainDelegate::HypeLinkLocateSubject(std::int64_t userCardId) {
    if (gUIMgr == nullptr) return;
    gUIMgr->CloseCardListUI();
    gUIMgr->OpenTrain(cardListSideBar().GetCurrentUId(), engine::Value(userCardId));
}

void TrainDelegate::HandleSingleSelection(const TouchArgs& args) {
    // The id is copied out of the list before the picker closes, so opening the training page does
    // not depend on the list afterwards.
    const auto idx = getCardIndex(args);
    auto id = idx ? cardListData().GetLocalCardList().GetUserCardIdByIndex(*idx) : std::nullopt;
    if (!id || gUIMgr == nullptr) return;
    gUIMgr->CloseCardListUI();
    GuideNextStep();
    gUIMgr->OpenTrain(cardListSideBar().GetCurrentUId(), engine::Value(*id));
}

void TrainDelegate::HandleMultiSelection(const TouchArgs& args) {
    const auto idx = getCardIndex(args);
    auto id = idx ? cardListData().GetLocalCardList().GetUserCardIdByIndex(*idx) : std::nullopt;
    if (!id) return;
    engine::Widget* shade = getPanelShade(args);
    // Tested before isFull, so a chosen card can still be tapped off when the selection is full.
    // With capacity 12, a tap on a thirteenth card shows the box and changes nothing.
    if (tAlreadySelectedCard->find(*id)) {
        setShadeMark(shade, false);
        tAlreadySelectedCard->remove(*id);
    } else if (tAlreadySelectedCard->isFull()) {
        screen_kit::ShowBox(std::string(kFull));
        return;
    } else {
        setShadeMark(shade, true);
        tAlreadySelectedCard->insert(*id);
    }
    setPanelConfirm();
}

void TrainDelegate::HandleReplaceSelection(const TouchArgs& args) {
    GuideNextStep();
    const auto idx = getCardIndex(args);
    auto id = idx ? cardListData().GetLocalCardList().GetUserCardIdByIndex(*idx) : std::nullopt;
    if (!id) return;
    engine::Widget* shade = getPanelShade(args);
    if (tAlreadySelectedCard->isEmpty()) {
        setShadeMark(shade, true);
        tAlreadySelectedCard->insert(*id);
        setPanelConfirm();
        return;
    }
    // The selection is not empty and ids are packed from the front, so the first slot holds the
    // one chosen id and not a padding 0.
    const std::int64_t chosen = tAlreadySelectedCard->dataArray().front();
    if (chosen == *id) {
        tAlreadySelectedCard->remove(*id);
        setShadeMark(shade, false);
        setPanelConfirm();
        return;
    }
    // The chosen card may be absent from the list now shown; then there is no mark to clear, but
    // the selection is still replaced.
    const auto position = cardListData().GetLocalCardList().GetIndexByUserCardId(chosen);
    // Must come before the insert below. Inserting into the full array would grow it to capacity
    // 2, and later taps would then go to HandleMultiSelection.
    tAlreadySelectedCard->remove(chosen);
    if (position) {
        if (engine::Widget* last = getLastPanelShade(args, *position)) setShadeMark(last, false);
    }
    setShadeMark(shade, true);
    tAlreadySelectedCard->insert(*id);
    setPanelConfirm();
}

// --- CardListSideBar --------------------------------------------------------------------------

namespace {

struct SideBarButton {
    int kind;
    const char* panel;
    const char* button;
};
// Ties each training kind to its button. Layout() builds the lookup paths from these rows and
// InitTrainBtnList the tags and listeners, so a new kind needs a row here and its button in the
// layout file.
constexpr std::array<SideBarButton, 6> kSideBarButtons{{
    {UIDef::UI_ID_TRAIN_CARD_UPGRADE, "panelCardButton", "btn_1"},
    {UIDef::UI_ID_TRAIN_CARD_IMPROVE, "panelCardButton", "btn_2"},
    {UIDef::UI_ID_TRAIN_CARD_WAKE, "panelCardButton", "btn_3"},
    {UIDef::UI_ID_TRAIN_CARD_SALE, "panelCardButton", "btn_4"},
    {UIDef::UI_ID_TRAIN_SKILL_UPGRADE, "panelSkillButton", "btn_5"},
    {UIDef::UI_ID_TRAIN_SKILL_INHERIT, "panelSkillButton", "btn_6"},
}};

}  // namespace

const LayoutLookups& CardListSideBar::Layout() {
    static const LayoutLookups kLayout = [] {
        LayoutLookups l{"CardListSideBar", std::string(kSideBarFile), {{"panelCardButton", "Panel"}, {"panelSkillButton", "Panel"}}};
        for (const SideBarButton& b : kSideBarButtons) l.widgets.push_back({std::string(b.panel) + "/" + b.button, "Button"});
        return l;
    }();
    return kLayout;
}

engine::Widget* CardListSideBar::GetPanelButton(engine::Widget*, int nFliterType) {
    // The kind is stored before the layout loads, so it stays current even when loading fails and
    // null is returned.
    nCurrent = nFliterType;
    if (!panelCardButton || !panelSkillButton) {
        engine::RefPtr<engine::Widget> root = engine::LoadLayout(std::string(kSideBarFile));
        if (!root) {
            engine::LogError("CardListSideBar: layout {} does not load", kSideBarFile);
            return nullptr;
        }
        InitTrainBtnList(root.Get());
    }
    return GetPanelButtonByType();
}

engine::Widget* CardListSideBar::GetPanelButtonByType() const {
    // Just the two skill kinds use the skill panel; any other value, including the initial 0, gets
    // the card panel.
    const bool skill = nCurrent == UIDef::UI_ID_TRAIN_SKILL_UPGRADE || nCurrent == UIDef::UI_ID_TRAIN_SKILL_INHERIT;
    return skill ? panelSkillButton.Get() : panelCardButton.Get();
}

void CardListSideBar::InitTrainBtnList(engine::Widget* rootPanel) {
    // The members take their references before the panels are detached below. The loaded root goes
    // away when GetPanelButton returns, and these references are what keeps the panels alive.
    panelCardButton = engine::RefPtr<engine::Widget>(rootPanel->FindDescendant("panelCardButton"));
    panelSkillButton = engine::RefPtr<engine::Widget>(rootPanel->FindDescendant("panelSkillButton"));
    if (panelCardButton) panelCardButton->RemoveFromParent(false);
    if (panelSkillButton) panelSkillButton->RemoveFromParent(false);
    tTrainBtnList.clear();
    for (const SideBarButton& b : kSideBarButtons) {
        engine::Widget* panel = std::string_view(b.panel) == "panelCardButton" ? panelCardButton.Get() : panelSkillButton.Get();
        auto* btn = panel != nullptr ? dynamic_cast<engine::Button*>(panel->FindDescendant(b.button)) : nullptr;
        if (btn == nullptr) continue;
        // The tag carries the kind to the listener: DoBtnTrainCallback reads it back from the
        // sender, so it must not be used for anything else.
        btn->SetTag(b.kind);
        tTrainBtnList[b.kind] = btn;
        btn->AddTouchEventListener([](engine::Widget* sender, engine::TouchEventType type) {
            // Acts only when the touch ends on the button, so one press switches the list once.
            if (type != engine::TouchEventType::Ended) return;
            screen_kit::PlaySound(SoundMgr::EFFECT_BTN_CLICK);
            cardListSideBar().DoBtnTrainCallback(sender);
            GuideNextStep();
        });
    }
    // Looks the button up in tTrainBtnList, so it has to follow the loop that fills the map.
    if (gUIMgr != nullptr) gUIMgr->AddOpenLockOnBtn(Button(UIDef::UI_ID_TRAIN_CARD_WAKE), open_system::ID_DEF.CARD_WAKE);
}

engine::Button* CardListSideBar::Button(int kind) const {
    auto it = tTrainBtnList.find(kind);
    return it == tTrainBtnList.end() ? nullptr : it->second;
}

void CardListSideBar::DoBtnTrainCallback(engine::Widget* sender) {
    if (sender == nullptr) return;
    // Needs the old nCurrent to find the button to release, so it runs before the kind is
    // overwritten.
    if (engine::Button* current = Button(nCurrent)) team_utils::SetButtonEnabled(current, true);
    nCurrent = sender->GetTag();
    if (engine::Button* chosen = Button(nCurrent)) team_utils::SetButtonEnabled(chosen, false);
    std::shared_ptr<TrainDelegate> target;
    if (nCurrent == UIDef::UI_ID_TRAIN_CARD_SALE) {
        target = cardSaleInstance();
        // The sale object is shared, and this call gives it a new empty selection of 12, dropping
        // cards chosen on an earlier visit. The other kinds get a fresh delegate without a
        // selection, so a tap there picks the main card.
        target->setAlreadySelectedCard(12);
    } else {
        target = std::make_shared<TrainDelegate>(nCurrent);
    }
    cardListData().SetTargetDelegate(target);
    target->BtnTrain(nCurrent);
}

void CardListSideBar::SetButtonEnabled(int nBtnType, bool bEnabled) {
    // Resets all the buttons first, so at most one keeps the chosen look; a kind without a button
    // leaves them all enabled.
    for (auto& [kind, btn] : tTrainBtnList) team_utils::SetButtonEnabled(btn, true);
    if (engine::Button* btn = Button(nBtnType)) team_utils::SetButtonEnabled(btn, bEnabled);
}

void CardListSideBar::Destroy() {
    if (panelCardButton && panelSkillButton) {
        panelCardButton->RemoveFromParent(true);
        panelSkillButton->RemoveFromParent(true);
        panelCardButton.Reset();
        panelSkillButton.Reset();
    }
    // The map holds plain pointers to buttons owned by the panels, so it is emptied along with
    // them. nCurrent is kept, and GetCurrentUId still answers with the last kind.
    tTrainBtnList.clear();
}

CardListSideBar& cardListSideBar() { return ModuleRegistry::Get<CardListSideBar>(); }
