/*
 * Builds the store screen from three layout files, switches between its goods and recharge tabs,
 * and runs the goods purchase overlay. Init must come first, since the other methods use the
 * widget pointers it fills without checking them. WillOpen and DidHide then bracket each showing,
 * switching the balance observers and the recharge list listener on and off. A goods list passes
 * through SetupGoodsList into grid cells; a touched cell opens the overlay through ShowTips, and
 * OnBuy sends the chosen item and count to the store controller. Goods are addressed by a 1-based
 * index, which the overlay panel carries as its tag.
 */
#include "game/ui/store/store_ui.h"
#include "game/ui/screen_kit.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/ui/layout_reader.h"
#include "game/common/global_const.h"
#include "game/common/path_cfg.h"
#include "game/data/data_manager.h"
#include "game/data/reader/shop_config_reader.h"
#include "game/net/net_request.h"
#include "game/net/proto_id.h"
#include "game/system/event/event_id.h"
#include "game/system/event/event_system.h"
#include "game/ui/store/store_ctl.h"
#include "game/ui/store/store_ui_support.h"
#include "game/ui/ui_manager.h"
#include "game/ui/ui_ports.h"
#include "game/utils/utils.h"

using store_ui::SetShown;

StoreUI::StoreUI() = default;

// Undoes what may still be registered with the scheduler, the user data and the event system,
// since each of them was given this object. kNoSchedule marks a handle with nothing pending. The
// recharge list handler is removed only if the screen goes away while open, as DidHide already
// removes it; the other three handlers stay registered from Init on, so they have no flag.
StoreUI::~StoreUI() {
    if (nextSend_ != engine::kNoSchedule) screen_kit::FrameScheduler().Unschedule(nextSend_);
    if (confirmExpiry_ != engine::kNoSchedule) screen_kit::FrameScheduler().Unschedule(confirmExpiry_);
    StopObserving();
    if (gEvent != nullptr) {
        if (listeningRecharge_) gEvent->Remove(ProtoId::NE_RECHANGE_LIST_RESP, this, &StoreUI::HandelRechangeGoodList);
        gEvent->Remove(ProtoId::NE_RECHANGE_FINSH_RESP, this, &StoreUI::HandelFinshRechange);
        gEvent->Remove(gEventId.E_LOST_CONNECT, this, &StoreUI::HandleLostConnect);
        gEvent->Remove(gEventId.E_REQ_TIMEOUT, this, &StoreUI::HandleRequestTimeout);
    }
}

// Lists the widget paths that InitUI and InitEvents look up in Store.json, with the kind each must
// have, so a renamed widget has to change in both places. A path may start at a nested panel, as
// "panelGoods/listGoods" does. The two title labels that ShowFrameTitle tries are not listed; that
// method accepts their absence. The table is built once, at the first call.
const LayoutLookups& StoreUI::Layout() {
    static const LayoutLookups kLayout{"StoreUI", kLayoutFile, {
        {"imgBg", "ImageView"}, {"lblMoneyGold", "Label"}, {"lblMoneyDiamond", "Label"},
        {"panelMenu", "Panel"}, {"panelMenu/btnTabStore", "Button"}, {"panelMenu/btnTabRecharge", "Button"},
        {"panelMain", "Panel"}, {"panelMain/panelGoods", "Panel"}, {"panelGoods/listGoods", "ListView"},
        {"panelGoods/sliderList", "Slider"}, {"panelMain/PanelRecharge", "Panel"},
        {"PanelRecharge/listGoods_0", "ListView"}, {"PanelRecharge/sliderList_0", "Slider"},
        {"panelTipMain", "Panel"}, {"panelTipMain/panelTipBg", "Panel"}, {"panelTipMain/panelTipRecharge", "Panel"},
        {"panelTipMain/lblPrice", "Label"}, {"panelTipMain/lblBuyCount", "Label"}, {"panelTipMain/btnPlus", "Button"},
        {"panelTipMain/btnMinus", "Button"}, {"panelTipMain/btnOk", "Button"}, {"panelTipMain/btnCancel", "Button"},
        {"panelTipMain/btnOkRecharge", "Button"}, {"panelTipMain/btnCancelRechage", "Button"},
        {"panelTipBg/lblPropName", "Label"}, {"panelTipBg/lblPropDesc", "Label"}, {"panelTipBg/imgIcon", "ImageView"},
        {"panelTipBg/Label_73", "Label"}, {"panelTipRecharge/LabelName", "Label"},
        {"panelTipRecharge/imgIcon", "ImageView"}, {"panelTipRecharge/lblPropDesc", "Label"},
        {"panelTipRecharge/ImageBlack", "ImageView"}, {"ImageBlack/Label_46", "Label"},
        {"panelTipRecharge/Label_153", "Label"},
    }};
    return kLayout;
}

namespace {

// The lookups of a row of cells "btnItem1" to "btnItem3", each holding the same labels and images.
LayoutLookups CellRowLookups(const char* file, std::initializer_list<const char*> labels,
                             std::initializer_list<const char*> images) {
    LayoutLookups l{"StoreUI", file, {}};
    // Cell numbers start at 1 to match the widget names. With the goods cell's three labels and
    // two images, each pass adds six entries, such as "btnItem1", "btnItem1/lblItemName" and
    // "btnItem1/imgIcon", so a full row gives 18.
    for (int j = 1; j <= StoreUI::kCellsPerRow; ++j) {
        const std::string cell = "btnItem" + std::to_string(j);
        l.widgets.push_back({cell, "Button"});
        for (const char* name : labels) l.widgets.push_back({cell + "/" + name, "Label"});
        for (const char* name : images) l.widgets.push_back({cell + "/" + name, "ImageView"});
    }
    return l;
}

}  // namespace

const LayoutLookups& StoreUI::CellLayout() {
    static const LayoutLookups kLayout =
        CellRowLookups(kCellFile, {"lblItemName", "lblItemPrice", "lblItemDisPrice"}, {"imgIcon", "Image_42"});
    return kLayout;
}

const LayoutLookups& StoreUI::RechargeCellLayout() {
    // A name may itself hold a slash: "Image_17/Label_21" becomes "btnItem2/Image_17/Label_21" for
    // the second cell, a label inside that cell's image.
    static const LayoutLookups kLayout = CellRowLookups(
        kRechargeCellFile, {"lblItemName", "lblItemPrice", "Image_17/Label_21", "Image_22/Label_24"},
        {"imgIcon", "imgCostType", "Image_17", "Image_22"});
    return kLayout;
}

// --- build ------------------------------------------------------------------------------------------

void StoreUI::Init() {
    rootPanel = engine::LoadLayout(kLayoutFile);
    goodsCellModel_ = engine::LoadLayout(kCellFile);
    rechargeCellModel_ = engine::LoadLayout(kRechargeCellFile);
    // All three layouts are needed before InitUI, which searches the root and hands both cell
    // models to their lists. Throwing here also means that no event handler has been registered
    // yet.
    if (!rootPanel || !goodsCellModel_ || !rechargeCellModel_) {
        throw engine::ScriptError("StoreUI: Store.json, StoreCell.json or StoreRechargeCell.json did not load");
    }
    InitUI();
    InitEvents();
    // For the whole run: a held order is confirmed also while the store is closed.
    gEvent->Reg(ProtoId::NE_RECHANGE_FINSH_RESP, this, &StoreUI::HandelFinshRechange, "HandelFinshRechange");
    gEvent->Reg(gEventId.E_LOST_CONNECT, this, &StoreUI::HandleLostConnect, "HandleLostConnect");
    gEvent->Reg(gEventId.E_REQ_TIMEOUT, this, &StoreUI::HandleRequestTimeout, "HandleRequestTimeout");
}

void StoreUI::InitUI() {
    // T is deduced from the member pointer passed in, so the declared type of the member decides
    // which widget class is looked up.
    const auto find = [this]<typename T>(std::string_view path, T*& out) {
        out = engine::FindWidget<T>(*rootPanel, path, kLayoutFile);
    };
    engine::ImageView* bg = nullptr;
    find("imgBg", bg);
    bg->LoadTexture(gImagesPath + "/common_bg/bg_commom.png");
    bg->SetScale(gScale);
    find("lblMoneyGold", lblMoneyGold);
    find("lblMoneyDiamond", lblMoneyDiamond);
    find("panelMenu/btnTabStore", btnTabStore);
    find("panelMenu/btnTabRecharge", btnTabRecharge);
    find("panelMain", panelMain);
    find("panelMain/panelGoods", panelGoods);
    find("panelMain/PanelRecharge", panelRecharge);
    find("panelGoods/listGoods", listGoods);
    find("panelGoods/sliderList", sliderList);
    find("PanelRecharge/listGoods_0", listRecharge);
    find("PanelRecharge/sliderList_0", sliderRecharge);
    find("panelTipMain", panelTipMain);
    find("panelTipMain/panelTipBg", panelTipBg);
    find("panelTipMain/panelTipRecharge", panelTipRecharge);
    find("panelTipMain/lblPrice", lblPrice);
    find("panelTipMain/lblBuyCount", lblBuyCount);
    find("panelTipBg/lblPropName", lblPropName);
    find("panelTipBg/lblPropDesc", lblPropDesc);
    find("panelTipBg/imgIcon", imgTipIcon);
    find("panelTipBg/Label_73", label73);
    find("panelTipRecharge/LabelName", lblRechargeName);
    find("panelTipRecharge/imgIcon", imgRechargeIcon);
    find("panelTipRecharge/lblPropDesc", lblRechargeDesc);
    find("panelTipRecharge/ImageBlack", imageBlack);
    find("ImageBlack/Label_46", label46);
    find("panelTipRecharge/Label_153", label153);
    listGoods->SetItemModel(goodsCellModel_);
    listRecharge->SetItemModel(rechargeCellModel_);
    // The starting state is set last because these calls use the panels found above: goods tab in
    // front, overlay hidden, store button highlighted.
    ShowGoodListType(STORE_TYPE_GOOD);
    HideTips();
    btnTabStore->SetHighlighted(true);
    btnTabRecharge->SetHighlighted(false);
}

void StoreUI::InitEvents() {
    // The callbacks capture a plain this, so the shared token alive_ is handed over with each of
    // them.
    const auto on = [this](const char* path, std::function<void()> fn) {
        screen_kit::OnTouchEnded(engine::FindWidget<engine::Button>(*rootPanel, path, kLayoutFile), alive_, std::move(fn));
    };
    on("panelTipMain/btnCancel", [this] { HideTips(); });
    on("panelTipMain/btnPlus", [this] { ChangeCount(1); });
    on("panelTipMain/btnMinus", [this] { ChangeCount(-1); });
    on("panelTipMain/btnOk", [this] { OnBuy(); });
    // Leaving the recharge overlay also clears the selected product, whereas the goods cancel
    // button only hides the overlay.
    on("panelTipMain/btnCancelRechage", [this] {
        HideTips();
        SetSelectState(0);
    });
    on("panelTipMain/btnOkRecharge", [this] { OnOkRecharge(); });
    on("panelMenu/btnTabStore", [this] { OnTabStore(); });
    on("panelMenu/btnTabRecharge", [this] { OnTabRecharge(); });
}

// --- opening and closing ------------------------------------------------------------------------------

void StoreUI::WillOpen() {
    // The flag keeps a second opening without a DidHide in between from registering the handler
    // twice, which would leave one registration behind after a single removal.
    if (!listeningRecharge_) {
        gEvent->Reg(ProtoId::NE_RECHANGE_LIST_RESP, this, &StoreUI::HandelRechangeGoodList, "HandelRechangeGoodList");
        listeningRecharge_ = true;
    }
    StartObserving();
    // The observers write the balance labels only when notified, so the current values are written
    // here directly.
    ShowBalances();
    ShowFrameTitle();
}

// Copies the text of the two title labels from the main scene's frame into the labels of the same
// path in this screen. A missing frame, or a label that is absent or of another type on either
// side, leaves the store's own text as it is.
void StoreUI::ShowFrameTitle() {
    MainSceneCtlPort* frame = gUIMgr != nullptr ? gUIMgr->GetMainSceneCtl() : nullptr;
    engine::Widget* frameRoot = frame != nullptr ? frame->GetRoot() : nullptr;
    if (!rootPanel || frameRoot == nullptr) return;
    for (const char* path : {"panelTitle/lblTitleName_1", "panelTitle/lblTitleName_2"}) {
        auto* shown = dynamic_cast<engine::Label*>(frameRoot->FindByPath(path));
        auto* own = dynamic_cast<engine::Label*>(rootPanel->FindByPath(path));
        if (shown != nullptr && own != nullptr) own->SetTextDirect(shown->GetText());
    }
}

// Reverses WillOpen. The confirmation, lost connection and timeout handlers are left registered on
// purpose, because a held order can still be confirmed while the store is closed.
void StoreUI::DidHide() {
    if (isOpenRecharge) SetSelectState(0);
    HideTips();
    StopObserving();
    if (listeningRecharge_) {
        gEvent->Remove(ProtoId::NE_RECHANGE_LIST_RESP, this, &StoreUI::HandelRechangeGoodList);
        listeningRecharge_ = false;
    }
}

void StoreUI::StartObserving() {
    // once per opening at most: a second opening while open must not double the observers
    if (observingKeys_ || gDataMgr == nullptr) return;
    gDataMgr->GetUserinfo().AddObserverForKey("goldCoin", this);
    gDataMgr->GetUserinfo().AddObserverForKey("rechargeCoinValue", this);
    observingKeys_ = true;
}

void StoreUI::StopObserving() {
    if (!observingKeys_ || gDataMgr == nullptr) return;
    gDataMgr->GetUserinfo().RemoveObserverForKey("goldCoin", this);
    gDataMgr->GetUserinfo().RemoveObserverForKey("rechargeCoinValue", this);
    observingKeys_ = false;
}

void StoreUI::ShowBalances() {
    if (gDataMgr == nullptr) return;
    const UserInfo& player = gDataMgr->GetUserinfo();
    lblMoneyGold->SetTextDirect(std::to_string(player.goldCoin));
    lblMoneyDiamond->SetTextDirect(std::to_string(player.rechargeCoinValue));
}

void StoreUI::ObservedKeyChange(const std::string& key, const engine::Value& value) {
    // An integer is shown as plain digits, so 1200 gives "1200"; a value of another kind falls
    // back to its JSON text.
    const std::string text = engine::AsInt(value) ? std::to_string(*engine::AsInt(value)) : value.dump();
    if (key == "goldCoin") lblMoneyGold->SetTextDirect(text);
    // A gold change ends here; only the recharge currency goes on to refresh the product list, and
    // only while the recharge tab is current.
    if (key != "rechargeCoinValue") return;
    lblMoneyDiamond->SetTextDirect(text);
    // the bonus states follow a completed recharge
    if (nowStoreType == STORE_TYPE_RECHARGE && gNetReq != nullptr) gNetReq->RechangeListReq();
}

// --- tabs ----------------------------------------------------------------------------------------------

void StoreUI::ShowGoodListType(int tab) {
    // the current tab follows the panel on screen
    nowStoreType = tab == STORE_TYPE_RECHARGE ? STORE_TYPE_RECHARGE : STORE_TYPE_GOOD;
    // Values other than STORE_TYPE_RECHARGE have become the goods tab by now, so a tab of 5 shows
    // the goods panel. The shown panel gets z-order 10 and the hidden one 0, along with the change
    // of visibility.
    engine::Widget* shown = nowStoreType == STORE_TYPE_RECHARGE ? panelRecharge : panelGoods;
    engine::Widget* hidden = nowStoreType == STORE_TYPE_RECHARGE ? panelGoods : panelRecharge;
    SetShown(shown, true);
    panelMain->ReorderChild(shown, TOP_PANEL_ZORDER);
    SetShown(hidden, false);
    panelMain->ReorderChild(hidden, 0);
}

void StoreUI::OnTabStore() {
    ShowGoodListType(STORE_TYPE_GOOD);
    HideTips();
    SetSelectState(0);
    btnTabStore->SetHighlighted(true);
    btnTabRecharge->SetHighlighted(false);
    // Refills the grid from the list kept by the last SetupGoodsList; before a first list has
    // arrived there is nothing to refill.
    if (tGoodsData) SetupGoodsList(tGoodsData);
}

void StoreUI::OnTabRecharge() { openByIndex(STORE_TYPE_RECHARGE); }

// Handles the recharge tab only: openByIndex(1) returns without changing anything. The product
// grid is not filled here but requested from the server, and the reply reaches
// HandelRechangeGoodList only between WillOpen and DidHide.
void StoreUI::openByIndex(int tab) {
    if (tab != STORE_TYPE_RECHARGE) return;
    ShowGoodListType(STORE_TYPE_RECHARGE);
    btnTabStore->SetHighlighted(false);
    btnTabRecharge->SetHighlighted(true);
    HideTips();
    if (gNetReq != nullptr) gNetReq->RechangeListReq();
}

// --- goods grid and tips ----------------------------------------------------------------------------------

void StoreUI::SetupGoodsList(const std::shared_ptr<const StoreGoodsList>& list) {
    // A null or empty list leaves both the current grid and the stored list untouched.
    if (!list || list->empty()) return;
    // Kept because the overlay reads goods from it long after this call. From OnTabStore the
    // argument is tGoodsData itself, and shared_ptr allows that self-assignment.
    tGoodsData = list;
    store_ui::FillCellRows(*listGoods, static_cast<int>(list->size()), kCellsPerRow, kCellFile,
                           [this, &list](engine::Button& cell, int index) {
                               FillGoodsCell(cell, index, (*list)[static_cast<std::size_t>(index - 1)]);
                           });
    if (gUtils != nullptr) gUtils->SetupScrollIndicator(listGoods, sliderList);
}

// Fills one cell for a 1-based index. Goods without a shop row still appear with their prices and
// can be touched, but with an empty name and an empty icon path.
void StoreUI::FillGoodsCell(engine::Widget& cell, int index, const StoreGoods& goods) {
    const engine::Value* shop = ShopConfigRead::Get(goods.id);
    if (shop == nullptr) engine::LogWarn("[StoreUI] goods {} has no shop row; shown without name and icon", goods.id.dump());
    const auto label = [&cell](const char* name) { return engine::FindWidget<engine::Label>(cell, name, kCellFile); };
    label("lblItemName")->SetTextDirect(shop != nullptr ? engine::GetString(*shop, "itemName", "") : "");
    label("lblItemPrice")->SetTextDirect(std::to_string(goods.price));
    label("lblItemDisPrice")->SetTextDirect(std::to_string(goods.discountPrice));
    auto* icon = engine::FindWidget<engine::ImageView>(cell, "imgIcon", kCellFile);
    icon->LoadTexture(shop != nullptr ? gDataMgr->GetPropListdata().GetPropIconPath(engine::GetOr(*shop, "imageId")) : "");
    // The VIP threshold of 7 is repeated in ShowTips and the two must agree, or the grid would
    // mark a discount that the overlay does not apply. Here it only moves Image_42 between y 0 and
    // y -30; both prices are written either way.
    const bool discounted = gDataMgr != nullptr && gDataMgr->GetUserinfo().vip >= 7;
    engine::FindWidget<engine::ImageView>(cell, "Image_42", kCellFile)->SetPosition(45, discounted ? 0 : -30);
    cell.SetTag(index);
    // The callback keeps the index, not the goods, so a touch reads whatever tGoodsData holds at
    // that moment, and ShowTips checks the range again.
    screen_kit::OnTouchEnded(&cell, alive_, [this, index] { ShowTips(index); });
}

// Goods and recharge tips share panelTipMain, so one inner panel must be hidden whenever the other
// is shown. The overlay is raised within the root, the inner panel within the overlay.
void StoreUI::ShowOverlay(engine::Widget* shown, engine::Widget* hidden) {
    SetShown(panelTipMain, true);
    rootPanel->ReorderChild(panelTipMain, TOP_PANEL_ZORDER);
    SetShown(shown, true);
    panelTipMain->ReorderChild(shown, TOP_PANEL_ZORDER);
    SetShown(hidden, false);
    panelTipMain->ReorderChild(hidden, 0);
}

void StoreUI::ShowTips(int index) {
    if (!tGoodsData || index < 1 || index > static_cast<int>(tGoodsData->size())) return;
    const StoreGoods& goods = (*tGoodsData)[static_cast<std::size_t>(index - 1)];
    ShowOverlay(panelTipBg, panelTipRecharge);
    // OnBuy reads this tag to learn which goods the overlay stands for.
    panelTipMain->SetTag(index);
    const engine::Value* shop = ShopConfigRead::Get(goods.id);
    lblPropName->SetTextDirect(shop != nullptr ? engine::GetString(*shop, "itemName", "") : "");
    lblPropDesc->SetTextDirect(shop != nullptr ? engine::GetString(*shop, "description", "") : "");
    imgTipIcon->LoadTexture(shop != nullptr ? gDataMgr->GetPropListdata().GetPropIconPath(engine::GetOr(*shop, "imageId")) : "");
    nBuyCount = 1;
    lblBuyCount->SetTextDirect("1");
    const bool discounted = gDataMgr != nullptr && gDataMgr->GetUserinfo().vip >= 7;
    label73->SetVisible(discounted);
    // This unit price is what ChangeCount multiplies. For a price of 100 and a discount price of
    // 80, VIP 7 stores 80 and VIP 6 stores 100.
    nCurrentItemPrice = discounted ? goods.discountPrice : goods.price;
    lblPrice->SetTextDirect(std::to_string(nCurrentItemPrice));
}

// Only hides and lowers the overlay. The tag, count and unit price keep their old values until
// ShowTips sets them anew.
void StoreUI::HideTips() {
    rootPanel->ReorderChild(panelTipMain, 0);
    SetShown(panelTipMain, false);
}

void StoreUI::ChangeCount(int delta) {
    // The count stays within 1 to 10: plus at 10 gives 11 and is clamped back to 10, minus at 1
    // stays at 1. With a unit price of 80, a count of 3 shows 240.
    nBuyCount = std::clamp(nBuyCount + delta, 1, kMaxBuyCount);
    lblPrice->SetTextDirect(std::to_string(nCurrentItemPrice * nBuyCount));
    lblBuyCount->SetTextDirect(std::to_string(nBuyCount));
}

void StoreUI::OnBuy() {
    const int index = panelTipMain->GetTag();
    // The tag is checked again because SetupGoodsList may have replaced the list with a shorter
    // one while the overlay was open. A stale index or an unset controller makes the button do
    // nothing.
    if (!tGoodsData || index < 1 || index > static_cast<int>(tGoodsData->size()) || oStoreCtlRef == nullptr) return;
    const StoreGoods& goods = (*tGoodsData)[static_cast<std::size_t>(index - 1)];
    // the price is not sent: the server charges its own
    oStoreCtlRef->RequestBuyItem(engine::Value{{"id", goods.id}, {"price", goods.discountPrice}, {"count", nBuyCount},
                                               {"storeType", kSaleChannel}});
}
