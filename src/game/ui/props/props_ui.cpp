/*
 * Shows the held items of one bag tab and turns taps on them into item-use requests. ShowTab picks
 * the tab and RefreshList rebuilds its rows from the current counts; depending on the tab, a
 * tapped row opens the tips panel or the exchange panel, and the confirm buttons of both end in
 * UseProp. UseProp notes the item's id and type before it sends, and HandlePropUseResp reads those
 * notes to choose between a plain message, a pack's reward list and an error text. Init comes
 * first, as it stores the widget pointers the rest works on.
 */
#include "game/ui/props/props_ui.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/log.h"
#include "engine/sprite.h"
#include "engine/ui/layout_reader.h"
#include "game/common/global_const.h"
#include "game/common/path_cfg.h"
#include "game/data/data_links.h"
#include "game/data/data_manager.h"
#include "game/data/reader/item_prop_reader.h"
#include "game/data/reader/language_reader.h"
#include "game/media/sound_manager.h"
#include "game/net/net_request.h"
#include "game/net/proto_id.h"
#include "game/system/event/event_id.h"
#include "game/system/event/event_system.h"
#include "game/ui/common/picture_node.h"
#include "game/ui/screen_kit.h"
#include "game/ui/ui_ctl.h"
#include "game/ui/ui_manager.h"
#include "game/utils/utils.h"

namespace {

// These two items get an extra hint under the error title when their use is refused; see
// HandlePropUseResp.
constexpr std::int64_t kAdvanceCharm = 91024;
constexpr std::int64_t kInheritCharm = 91025;
constexpr int kCardBagFullBox = 1002;
constexpr int kExchangeEvent = 10071;
// Child names for PutCentred. A holder is given the same name each time, which is how the former
// picture is found and removed.
constexpr const char* kPieceMark = "pieceIcon";
constexpr const char* kChipMask = "chipMask";
constexpr const char* kRewardIcon = "rewardIcon";

// Looks `path` up below `parent`. Callers use the result without a null check, so a widget missing
// from the layout must not get past this call.
template <typename T>
T* In(engine::Widget& parent, std::string_view path, const char* file) {
    return engine::FindWidget<T>(parent, path, file);
}

// Switches touch together with visibility, so a hidden panel or button does not go on taking taps
// meant for what lies under it.
void Show(engine::Widget* w, bool shown) {
    w->SetVisible(shown);
    w->SetTouchEnabled(shown);
}

// A missing key gives an empty text, so an incomplete row still shows, only with a blank label.
std::string Text(const engine::Value& row, const char* key) { return engine::GetString(row, key, ""); }

// The item's table row, or null when the table has none; callers test for null unless the id was
// checked before.
const engine::Value* ItemRow(std::int64_t itemId) { return ItemPropReader::Get(engine::Value(itemId)); }

// The picture centred in `holder`, named so that the next one replaces it.
void PutCentred(engine::Widget& holder, engine::RefPtr<engine::Node> picture, const char* name) {
    // The old picture goes before the new one takes its name; the other way round, the lookup by
    // name could hit the new one.
    holder.RemoveChildByName(name, true);
    picture->SetName(name);
    picture->SetPosition(screen_kit::SlotCentre(holder));  // an image view's children sit from its anchor
    holder.AddChild(picture);
}

// `follower` starts where `lead`'s text ends.
void PlaceAfter(engine::Widget& lead, engine::Widget& follower) {
    // A widget's x is that of its anchor point, so the left edge lies anchor times width to its
    // left. With x 100, anchor 0.5 and width 40 the edge is at 80 and the follower is put at 120.
    const float leftEdge = lead.GetPosition().x - lead.GetAnchorPoint().x * lead.GetContentSize().width;
    // Sets the follower's own anchor point, so the two texts meet exactly when the follower is
    // anchored at its left. Call this after the lead's text is set, since its width enters the
    // sum.
    follower.SetPositionX(leftEdge + lead.GetContentSize().width);
}

}  // namespace

// The widgets this class looks up in the main layout, with the type each is expected to have.
// Nested paths mirror the two-step lookups in Init and ShowExchange; keep the table in step with
// them.
const LayoutLookups& PropsUI::Layout() {
    static const LayoutLookups kLayout{"PropsUI", kLayoutFile, {
        {"imgBg", "ImageView"}, {"btnTabConsumable", "Button"}, {"btnTabMaterial", "Button"},
        {"btnTabPieces", "Button"}, {"listProps", "ListView"}, {"sliderList", "Slider"},
        {"lblEmptyTip", "Label"}, {"panelTipMain", "Panel"}, {"panelTipMain/lblPropName", "Label"},
        {"panelTipMain/lblPropDesc", "Label"}, {"panelTipMain/imgIcon", "ImageView"},
        {"panelTipMain/btnCancel", "Button"}, {"panelTipMain/btnOk", "Button"}, {"panelTipMain/btnOnce", "Button"},
        {"ExchangePanel", "Panel"}, {"ExchangePanel/PieceNameLabel", "Label"}, {"ExchangePanel/CardNameLabel", "Label"},
        {"ExchangePanel/PieceImage", "ImageView"}, {"ExchangePanel/CardImage", "ImageView"},
        {"ExchangePanel/HavenCountLabel", "Label"}, {"ExchangePanel/NeedCountLabel", "Label"},
        {"ExchangePanel/CountLabel", "Label"}, {"ExchangePanel/GeLabel", "Label"},
        {"ExchangePanel/FalseButton", "Button"}, {"ExchangePanel/ExchangeButton", "Button"},
    }};
    return kLayout;
}

// The same table for one list row; BuildRow looks these names up in each new cell.
const LayoutLookups& PropsUI::CellLayout() {
    static const LayoutLookups kLayout{"PropsUI", kCellFile, {
        {"imgIcon", "ImageView"}, {"lblName", "Label"}, {"lblCount", "Label"}, {"lblDesc", "Label"},
    }};
    return kLayout;
}

// The same table for the reward pop-up. The three panelR paths are the slots of one row, whose
// names ShowRewardList builds from the slot number.
const LayoutLookups& PropsUI::RewardLayout() {
    static const LayoutLookups kLayout{"PropsUI", kRewardFile, {
        {"LvAllItem", "ListView"}, {"LvAllItem/PanelOnce", "Panel"}, {"LvAllItem/PanelOnce/panelR_00", "Panel"},
        {"LvAllItem/PanelOnce/panelR_11", "Panel"}, {"LvAllItem/PanelOnce/panelR_22", "Panel"},
        {"RightSlider", "Slider"}, {"lblTitleReward", "Label"}, {"lblTime", "Label"}, {"lblLeftTimeDes", "Label"},
        {"btnWaiting", "Button"},
    }};
    return kLayout;
}

// The reward pop-up hangs on the top layer and not below this view's root, so it has to be taken
// down here by hand. The event registration is removed only if it still stands.
PropsUI::~PropsUI() {
    if (listening_ && gEvent != nullptr) gEvent->Remove(ProtoId::NE_PROP_USE_RESP, this, &PropsUI::HandlePropUseResp);
    if (rewardGroup) rewardGroup->RemoveFromParent(true);
}

void PropsUI::Init(engine::RefPtr<engine::Widget> panel) {
    BasicUI::Init(std::move(panel));
    engine::Widget& root = *rootPanel;
    imgBg = In<engine::ImageView>(root, "imgBg", kLayoutFile);
    imgBg->LoadTexture(gImagesPath + "/common_bg/bg_commom.png");
    imgBg->SetScale(gScale);
    listProps = In<engine::ListView>(root, "listProps", kLayoutFile);
    engine::RefPtr<engine::Widget> cell = engine::LoadLayout(kCellFile);
    // Without the cell layout no row could be built, so opening fails here and not at the first
    // RefreshList.
    if (!cell) throw engine::ScriptError(std::string("PropsUI: ") + kCellFile + " did not load");
    listProps->SetItemModel(cell);
    sliderList = In<engine::Slider>(root, "sliderList", kLayoutFile);
    lblEmptyTip = In<engine::Label>(root, "lblEmptyTip", kLayoutFile);
    panelTipMain = In<engine::Widget>(root, "panelTipMain", kLayoutFile);
    lblPropName = In<engine::Label>(*panelTipMain, "lblPropName", kLayoutFile);
    lblPropDesc = In<engine::Label>(*panelTipMain, "lblPropDesc", kLayoutFile);
    imgTipIcon = In<engine::ImageView>(*panelTipMain, "imgIcon", kLayoutFile);
    btnCancel = In<engine::Button>(*panelTipMain, "btnCancel", kLayoutFile);
    btnOk = In<engine::Button>(*panelTipMain, "btnOk", kLayoutFile);
    btnOnce = In<engine::Button>(*panelTipMain, "btnOnce", kLayoutFile);
    ExchangePanel = In<engine::Widget>(root, "ExchangePanel", kLayoutFile);
    // Runs only after the three tip buttons are found: HideTips tests panelTipMain alone and then
    // uses the buttons unchecked. HideExchange likewise needs ExchangePanel.
    HideTips();
    HideExchange();
    tTabButtons = {{TAB_CONSUMABLE, In<engine::Button>(root, "btnTabConsumable", kLayoutFile)},
                   {TAB_MATERIAL, In<engine::Button>(root, "btnTabMaterial", kLayoutFile)},
                   {TAB_PIECES, In<engine::Button>(root, "btnTabPieces", kLayoutFile)}};
    BindControls();
}

// Each handler captures `this`, so it is bound with a weak token that expires with alive_ when the
// view is destroyed.
void PropsUI::BindControls() {
    std::weak_ptr<void> alive = alive_;
    for (const auto& [tab, button] : tTabButtons) {
        screen_kit::OnTouchEnded(button, alive, [this, tab = tab] { ShowTab(tab); });
    }
    // A tap on the tips panel itself closes it, just as the cancel button does.
    screen_kit::OnTouchEnded(panelTipMain, alive, [this] { HideTips(); });
    screen_kit::OnTouchEnded(btnCancel, alive, [this] { HideTips(); });
    // nTipsPropId and nOnceCount are read when the button is tapped, so the handler follows
    // whichever item ShowTips set last.
    screen_kit::OnTouchEnded(btnOk, alive, [this] { UseProp(nTipsPropId, 1); });
    screen_kit::OnTouchEnded(btnOnce, alive, [this] { UseProp(nTipsPropId, nOnceCount); });
    screen_kit::OnTouchEnded(In<engine::Button>(*ExchangePanel, "FalseButton", kLayoutFile), alive, [this] { HideExchange(); });
    screen_kit::OnTouchEnded(In<engine::Button>(*ExchangePanel, "ExchangeButton", kLayoutFile), alive, [this] { Exchange(); });
}

void PropsUI::WillOpen() {
    // The flag keeps a second WillOpen without a DidHide between them from registering the handler
    // twice, which would handle each reply twice.
    if (!listening_) {
        gEvent->Reg(ProtoId::NE_PROP_USE_RESP, this, &PropsUI::HandlePropUseResp);
        listening_ = true;
    }
    BindControls();
}

// Leaves rewardGroup alone, so a reward list that is open stays up while the bag is hidden.
void PropsUI::DidHide() {
    HideTips();
    HideExchange();
    if (listening_ && gEvent != nullptr) gEvent->Remove(ProtoId::NE_PROP_USE_RESP, this, &PropsUI::HandlePropUseResp);
    listening_ = false;
}

void PropsUI::ShowTab(int tab) {
    // Set before RefreshList, which reads the tab from this field.
    nCurrentTab = tab;
    RefreshList();
    HideTips();
    HideExchange();
    for (const auto& [id, button] : tTabButtons) button->SetHighlighted(id == tab);
}

void PropsUI::RefreshList() {
    // The tab is 0 until the first ShowTab; a refresh before that has nothing to list.
    if (listProps == nullptr || nCurrentTab == 0) return;
    listProps->RemoveAllItems();
    // the map keeps the item ids in ascending order
    PropListData::Counts counts = gDataMgr->GetPropListdata().GetPropsByType(nCurrentTab);
    int rows = 0;
    for (const auto& [id, count] : counts) {
        const engine::Value* row = ItemRow(id);
        // An item is listed only if its row has whetherShow equal to 1; a missing key counts as 0
        // and hides it.
        if (row == nullptr || engine::GetInt(*row, "whetherShow", 0) != 1) continue;
        BuildRow(id, count);
        ++rows;
    }
    // Moved only after the loop, which still reads the counts. The stored map also holds the items
    // that were skipped above.
    tCurrentPropsData = std::move(counts);
    if (gUtils != nullptr) gUtils->SetupScrollIndicator(listProps, sliderList);
    // Counts the rows built and not the items held, so a tab with nothing but hidden items shows
    // the empty tip too.
    lblEmptyTip->SetVisible(rows == 0);
}

// Requires an item that has a table row: the pointer is dereferenced unchecked, and RefreshList
// has tested it.
void PropsUI::BuildRow(std::int64_t itemId, std::int64_t count) {
    const engine::Value& row = *ItemRow(itemId);
    listProps->PushBackDefaultItem();
    // PushBackDefaultItem appends a copy of the model, so the new cell is the last item.
    engine::Widget* cell = listProps->GetItem(listProps->GetItemCount() - 1);
    cell->SetTag(static_cast<int>(itemId));
    auto* icon = In<engine::ImageView>(*cell, "imgIcon", kCellFile);
    // Pieces get a picture node laid over imgIcon; all other types, including a row without
    // itemType, load their icon straight into it.
    if (engine::GetInt(row, "itemType", 0) == kPieceType) {
        PutCentred(*icon, common_ui::MakePictureNode(ItemPropReader::GetSmallPic(engine::Value(itemId))), kPieceMark);
    } else {
        icon->LoadTexture(gDataMgr->GetPropListdata().GetPropIconPath(engine::GetOr(row, "imageId")));
    }
    In<engine::Label>(*cell, "lblName", kCellFile)->SetText(Text(row, "itemName"));
    In<engine::Label>(*cell, "lblCount", kCellFile)->SetText(std::to_string(count));
    In<engine::Label>(*cell, "lblDesc", kCellFile)->SetText(Text(row, "description"));
    cell->SetTouchEnabled(true);
    // The id is captured by value, so the tap looks the item up afresh and does not depend on the
    // row read here.
    screen_kit::OnTouchEnded(cell, alive_, [this, itemId] { OnRowTapped(itemId); });
}

// Consumables open the tips. Pieces open the exchange, except the universal piece, which only
// fills up other exchanges. Taps on other tabs do nothing.
void PropsUI::OnRowTapped(std::int64_t itemId) {
    if (nCurrentTab == TAB_CONSUMABLE) {
        ShowTips(itemId);
        return;
    }
    if (nCurrentTab != TAB_PIECES || itemId == ItemPropReader::kUniversalPieceId) return;
    const engine::Value* piece = ItemRow(itemId);
    // Follows the piece's row through exchangeReward and cardId to the card's own row. A break
    // anywhere along the way leaves `card` null and ends in the log line below.
    const engine::Value* reward = piece != nullptr ? engine::Find(*piece, "exchangeReward") : nullptr;
    const auto cardId = reward != nullptr && reward->is_object() ? engine::GetInt(*reward, "cardId") : std::nullopt;
    const engine::Value* card = cardId ? ItemRow(*cardId) : nullptr;
    if (card == nullptr) {
        engine::LogError("[PropsUI] piece {} names no card to exchange for; no exchange offered", itemId);
        return;
    }
    // Copies of both rows, stored only once the card is found. ShowExchange and the later tap on
    // the exchange button work from this pair.
    tPieceInfo = *piece;
    tPieceCardInfo = *card;
    ShowExchange();
}

void PropsUI::ShowTips(std::int64_t itemId) {
    const engine::Value* row = ItemRow(itemId);
    if (row == nullptr) return;
    nTipsPropId = itemId;
    Show(panelTipMain, true);
    // HideTips switches these two off on their own, so showing the panel is not enough to make
    // them work again.
    btnCancel->SetTouchEnabled(true);
    btnOk->SetTouchEnabled(true);
    panelTipMain->SetLocalZOrder(TOP_PANEL_ZORDER);
    lblPropName->SetText(Text(*row, "itemName"));
    lblPropDesc->SetText(Text(*row, "description"));
    imgTipIcon->LoadTexture(gDataMgr->GetPropListdata().GetPropIconPath(engine::GetOr(*row, "imageId")));
    if (engine::GetInt(*row, "itemType", 0) == kPackType) {
        // The bulk button offers what is held, up to kMaxOnce: 4 held packs give 4, 37 give 10.
        // The same number goes into the button's title and into the request.
        nOnceCount = std::min(gDataMgr->GetPropListdata().GetPropCountById(itemId), kMaxOnce);
        Show(btnOnce, true);
        btnOnce->SetTitleText(fmt::format("使用{}件", nOnceCount));
    } else {
        // nOnceCount keeps its old value here, which does no harm while the button that reads it
        // is hidden.
        Show(btnOnce, false);
    }
}

void PropsUI::HideTips() {
    // panelTipMain is null until Init has found it.
    if (panelTipMain == nullptr) return;
    panelTipMain->SetLocalZOrder(0);
    Show(panelTipMain, false);
    btnCancel->SetTouchEnabled(false);
    btnOk->SetTouchEnabled(false);
    Show(btnOnce, false);
}

// Sends one request for `count` of the item. The id and type are noted first because
// HandlePropUseResp takes them from here and not from the reply; they describe the latest request.
void PropsUI::UseProp(std::int64_t itemId, std::int64_t count) {
    const engine::Value* row = ItemRow(itemId);
    nCurrentUsePropsId = itemId;
    // An unknown item gets type 0, which is not kPackType, so a successful reply shows the plain
    // message.
    cItemType = row != nullptr ? engine::GetInt(*row, "itemType", 0) : 0;
    if (gNetReq != nullptr) gNetReq->ReqPropUse(engine::Value{{"nPropId", itemId}, {"nPropCount", count}});
}

// Reads the count from the data manager at each call. A piece that is not held is absent from the
// map and counts as 0.
std::int64_t PropsUI::PiecesHeld(std::int64_t itemId) const {
    const PropListData::Counts pieces = gDataMgr->GetPropListdata().GetPropsByType(TAB_PIECES);
    auto it = pieces.find(itemId);
    return it == pieces.end() ? 0 : it->second;
}

// Fills the panel from tPieceInfo and tPieceCardInfo, so OnRowTapped must have set both.
void PropsUI::ShowExchange() {
    Show(ExchangePanel, true);
    ExchangePanel->SetLocalZOrder(TOP_PANEL_ZORDER);
    engine::Widget& panel = *ExchangePanel;
    In<engine::Label>(panel, "PieceNameLabel", kLayoutFile)->SetText(Text(tPieceInfo, "itemName"));
    In<engine::Label>(panel, "CardNameLabel", kLayoutFile)->SetText(Text(tPieceCardInfo, "itemName"));
    auto* pieceImage = In<engine::ImageView>(panel, "PieceImage", kLayoutFile);
    pieceImage->LoadTexture(gCardsPath + "/small_photo/" + Text(tPieceInfo, "imageId") + ".png");
    // The chip mask is a child of the piece picture and is replaced at each showing, so repeated
    // openings do not stack masks.
    PutCentred(*pieceImage, engine::Sprite::Create(gPropsPath + "/tower_mask_chip.png"), kChipMask);
    In<engine::ImageView>(panel, "CardImage", kLayoutFile)
        ->LoadTexture(gCardsPath + "/small_photo/" + Text(tPieceCardInfo, "imageId") + ".png");
    auto* have = In<engine::Label>(panel, "HavenCountLabel", kLayoutFile);
    auto* need = In<engine::Label>(panel, "NeedCountLabel", kLayoutFile);
    have->SetText(std::to_string(PiecesHeld(engine::GetInt(tPieceInfo, "itemId", 0))));
    // The two labels read as one text: 30 held of 50 needed shows "30" followed by "/50". The need
    // label can only be placed once the held count is set.
    need->SetText("/" + std::to_string(engine::GetInt(tPieceInfo, "exchangeNumber", 0)));
    PlaceAfter(*have, *need);
    auto* universal = In<engine::Label>(panel, "CountLabel", kLayoutFile);
    // The universal pieces held, which may fill the gap between the two numbers above.
    universal->SetText(std::to_string(PiecesHeld(ItemPropReader::kUniversalPieceId)));
    PlaceAfter(*universal, *In<engine::Label>(panel, "GeLabel", kLayoutFile));
}

void PropsUI::HideExchange() {
    if (ExchangePanel == nullptr) return;
    ExchangePanel->SetLocalZOrder(0);
    Show(ExchangePanel, false);
}

void PropsUI::Exchange() {
    UserInfo& user = gDataMgr->GetUserinfo();
    // A full card bag is refused before the pieces are counted, since the exchange yields a card.
    if (static_cast<std::int64_t>(gDataMgr->GetCardListData().GetCardCount()) >= user.cardPackageSize) {
        gUIMgr->ShowCommonBox(kCardBagFullBox);
        return;
    }
    const std::int64_t pieceId = engine::GetInt(tPieceInfo, "itemId", 0);
    const std::int64_t own = PiecesHeld(pieceId);
    const std::int64_t need = engine::GetInt(tPieceInfo, "exchangeNumber", 0);
    // Own and universal pieces count together: with 30 own, 25 universal and 50 needed, the sum of
    // 55 passes and the request names 30. With 70 own pieces it names 50, never more than needed.
    if (own + PiecesHeld(ItemPropReader::kUniversalPieceId) < need) {
        screen_kit::ShowBox("碎片数量不够");
        return;
    }
    // the server makes up the rest from universal pieces
    UseProp(pieceId, std::min(own, need));
    // The panel closes at once, without waiting for the reply; the result is reported by
    // HandlePropUseResp.
    HideExchange();
    // Reports that an exchange was requested, whatever the server answers later.
    gEvent->Send(gEventId.E_ANALYSE_CUSTOM_EVENT, engine::Value{{"eventId", kExchangeEvent}});
}

void PropsUI::HandlePropUseResp(const EventArg& arg) {
    const engine::Value& reply = arg.Data();
    // A reply without a usable result flag is treated as a refusal.
    if (engine::GetBool(reply, "result").value_or(false)) {
        HideTips();
        // Everything but a pack gets the plain message, piece exchanges included. A pack shows its
        // contents instead, and nothing if the reply carries no reward array or an empty one.
        if (cItemType != kPackType) {
            screen_kit::ShowBox("道具使用成功");
        } else {
            const engine::Value* data = engine::Find(reply, "data");
            const engine::Value* rewards = data != nullptr && data->is_object() ? engine::Find(*data, "reward") : nullptr;
            if (rewards != nullptr && rewards->is_array() && !rewards->empty()) ShowRewardList(*rewards);
        }
        // Runs on success only, so that used-up items leave the list and the counts are current.
        RefreshList();
        return;
    }
    const std::string title = data_links::ErrorText(engine::GetOr(reply, "code"));
    std::string message;
    // For all other items `message` stays empty and the box shows the error title alone.
    if (nCurrentUsePropsId == kAdvanceCharm) message = "\n（" + LanguageReader::GetString("请在英灵进阶时选择使用") + ")";
    if (nCurrentUsePropsId == kInheritCharm) message = "\n（" + LanguageReader::GetString("请在技能继承时时选择使用") + ")";
    screen_kit::ShowTitledBox(message, title);
}

void PropsUI::ShowRewardList(const engine::Value& rewards) {
    // a list already open keeps the player's attention: the later rewards are not shown
    if (rewardGroup) return;
    // Loaded anew for each list. If loading fails rewardGroup stays empty, so the next pack tries
    // again.
    rewardPanel = engine::LoadLayout(kRewardFile);
    if (!rewardPanel) {
        engine::LogError("[PropsUI] {} did not load; the pack's rewards are not listed", kRewardFile);
        return;
    }
    rewardGroup = engine::MakeRef<engine::TouchGroup>();
    rewardGroup->AddWidget(rewardPanel);
    gUICtl->GetTopLayer()->AddChild(rewardGroup);
    // Kept for the confirm button, which hands the rewards on after the reply is gone.
    tRewards = rewards;
    engine::Widget& popup = *rewardPanel;
    auto* list = In<engine::ListView>(popup, "LvAllItem", kRewardFile);
    // The reference is taken before the panel leaves the list, so that it survives the removal and
    // can serve as the row model.
    engine::RefPtr<engine::Widget> model(In<engine::Widget>(*list, "PanelOnce", kRewardFile));
    model->RemoveFromParent(false);
    list->SetLocalZOrder(TOP_PANEL_ZORDER);
    list->SetVisible(true);
    list->SetItemModel(model);
    list->RemoveAllItems();
    auto* slider = In<engine::Slider>(popup, "RightSlider", kRewardFile);
    slider->SetVisible(true);
    In<engine::Label>(popup, "lblTitleReward", kRewardFile)->SetText(LanguageReader::GetString("所含物品"));
    In<engine::Label>(popup, "lblTime", kRewardFile)->SetVisible(false);
    In<engine::Label>(popup, "lblLeftTimeDes", kRewardFile)->SetVisible(false);
    auto* ok = In<engine::Button>(popup, "btnWaiting", kRewardFile);
    ok->SetTitleText("确定");
    std::size_t k = 0;
    for (const engine::Value& triple : rewards) {
        // Three rewards fill a row, and slot 0 starts a new one. Reward k = 4 gets slot 1 of the
        // second row, named "panelR_11"; four rewards therefore make two rows with one slot used
        // in the second.
        const int slot = static_cast<int>(k % kRewardsPerRow);
        if (slot == 0) list->PushBackDefaultItem();
        engine::Widget* row = list->GetItem(list->GetItemCount() - 1);
        const std::string name = fmt::format("panelR_{}{}", slot, slot);
        FillRewardSlot(*In<engine::Widget>(*row, name, kRewardFile), triple);
        ++k;
    }
    if (gUtils != nullptr) gUtils->SetupScrollIndicator(list, slider);
    screen_kit::OnTouchEnded(ok, alive_, [this] {
        screen_kit::PlaySound(SoundMgr::EFFECT_CLICK);
        // Copied first, because CloseRewardList empties tRewards.
        const engine::Value got = tRewards;
        CloseRewardList();
        gUIMgr->RisingGetGoods(got);
    });
}

// Puts one reward's picture into a slot and makes the slot open the item's description. A reward
// without a picture leaves the slot untouched and without a handler.
void PropsUI::FillRewardSlot(engine::Widget& slot, const engine::Value& triple) {
    std::optional<table::PictureSpec> picture = DataManager::GetPicWithCount(triple);
    if (!picture) {
        engine::LogWarn("[PropsUI] reward {} has no picture; its slot stays empty", triple.dump());
        return;
    }
    slot.RemoveAllChildren(true);
    PutCentred(slot, common_ui::MakePictureNode(*picture), kRewardIcon);
    // The first two entries are the category and the id. An entry that is absent becomes null, so
    // a short or malformed triple is not indexed out of range.
    const engine::Value category = triple.is_array() && !triple.empty() ? triple[0] : engine::Value();
    const engine::Value id = triple.is_array() && triple.size() > 1 ? triple[1] : engine::Value();
    slot.SetTouchEnabled(true);
    // The handler belongs to this very slot and so uses the pointer only while the slot exists.
    // The position is read at the tap, so a list scrolled in the meantime still gives the right
    // place.
    engine::Widget* at = &slot;
    screen_kit::OnTouchEnded(&slot, alive_, [at, category, id] { gUIMgr->ShowDescribe(category, id, at->WorldAnchorPosition()); });
}

void PropsUI::CloseRewardList() {
    // Without an open list rewardPanel may be null, and the lookups below would fail.
    if (!rewardGroup) return;
    auto* list = In<engine::ListView>(*rewardPanel, "LvAllItem", kRewardFile);
    list->SetLocalZOrder(0);
    list->SetVisible(false);
    In<engine::Slider>(*rewardPanel, "RightSlider", kRewardFile)->SetVisible(false);
    // the button that closes it is inside: the group goes on the next line, the handler is done
    engine::RefPtr<engine::TouchGroup> group = std::move(rewardGroup);
    rewardPanel.Reset();
    tRewards = engine::Value();
    // The local `group` holds the last reference until this method returns, while the members are
    // already cleared and a new list could be opened.
    group->RemoveFromParent(true);
}
