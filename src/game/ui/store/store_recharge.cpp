// The recharge tab of the store screen: the grid of real-money products from the recharge list,
// the recharge tips, the payment through the channel and the confirmation of the channel's order.
//
// Held orders are the money side of this screen: a channel order that the game server has not
// confirmed is never dropped by the client. Orders wait in arrival order; a confirmation sends
// the oldest, only one is on its way at a time, and an order leaves the queue only on the game
// server's answer to the store's own confirmation request.
#include <cmath>

#include "engine/action_composite.h"
#include "engine/action_instant.h"
#include "engine/action_interval.h"
#include "engine/log.h"
#include "game/common/channel_cfg.h"
#include "game/common/path_cfg.h"
#include "game/data/data_manager.h"
#include "game/data/reader/error_code_reader.h"
#include "game/data/reader/language_reader.h"
#include "game/data/reader/reader_support.h"
#include "game/net/net.h"
#include "game/net/net_data.h"
#include "game/net/net_request.h"
#include "game/net/proto_id.h"
#include "game/net/request_owners.h"
#include "game/sdk/sdk_manager.h"
#include "game/system/event/event_system.h"
#include "game/ui/screen_kit.h"
#include "game/ui/store/store_ui.h"
#include "game/ui/store/store_ui_support.h"
#include "game/utils/utils.h"

using store_ui::SetShown;

namespace {

constexpr int kConfirmActionTag = 150701;
constexpr float kConfirmDelay = 1.0f;
constexpr float kPaidMessageDelay = 0.5f;
constexpr std::int64_t kStateNone = 0, kStateRebate = 1, kStateFirstCharge = 2;
constexpr engine::Color3 kFirstChargeTint{201, 12, 132};
constexpr engine::Color3 kRebateTint{255, 222, 0};

// The recharge-table row of a list entry; nothing (logged) when the table has none.
const engine::Value* RechargeRow(const engine::Value& entry) {
    const engine::Value id = engine::GetOr(entry, "Recharge_Goods_SerialId");
    const engine::Value* row = table::LookupConverted(table::ReaderTable("recharge_config"), id);
    if (row == nullptr) engine::LogError("[StoreUI] recharge entry {} has no recharge row", id.dump());
    return row;
}

std::optional<std::int64_t> RewardState(const engine::Value& entry) {
    const engine::Value* state = engine::Find(entry, "Reward_State");
    return state != nullptr ? engine::AsInt(*state) : std::nullopt;
}

// The bonus diamonds: `count` of the first element of the bonus (key "1" of an object, or the
// first of a list); nothing when the bonus is empty.
std::optional<std::string> BonusCount(const engine::Value& entry) {
    const engine::Value* bonus = engine::Find(entry, "Goods_Detial_Extend");
    if (bonus == nullptr) return std::nullopt;
    const engine::Value* first = nullptr;
    if (bonus->is_object()) first = engine::Find(*bonus, "1");
    if (bonus->is_array() && !bonus->empty()) first = &(*bonus)[0];
    const engine::Value* count = first != nullptr ? engine::Find(*first, "count") : nullptr;
    return count != nullptr ? table::AsText(*count) : std::nullopt;
}

std::string RowText(const engine::Value& row, const char* column) {
    const engine::Value* v = engine::Find(row, column);
    return v != nullptr ? table::AsText(*v).value_or("") : std::string();
}

std::string RechargeImage(const engine::Value& row) { return gImagesPath + "/recharge/" + RowText(row, "image") + ".png"; }

bool HasPaymentPath() { return gSDKMgr != nullptr && SDKManager::ChannelTable().count(gChannelId) > 0; }

}  // namespace

// --- grid ---------------------------------------------------------------------------------------------

void StoreUI::HandelRechangeGoodList(const EventArg& arg) {
    const engine::Value& reply = arg.Data();
    if (engine::GetBool(reply, "result") == true) {
        InitListRecharge(reply);
    } else {
        screen_kit::ShowErrorBox(reply);
    }
}

void StoreUI::InitListRecharge(const engine::Value& reply) {
    const engine::Value* data = engine::Find(reply, "data");
    if (data == nullptr || !data->is_array()) {
        engine::LogError("[StoreUI] recharge list without a list of entries; the grid stays");
        return;
    }
    tRechargeData = *data;
    const int n = std::min(static_cast<int>(data->size()), kMaxRechargeEntries);
    store_ui::FillCellRows(*listRecharge, n, kCellsPerRow, kRechargeCellFile, [this, data](engine::Button& cell, int index) {
        FillRechargeCell(cell, index, (*data)[static_cast<std::size_t>(index - 1)]);
    });
    if (gUtils != nullptr) gUtils->SetupScrollIndicator(listRecharge, sliderRecharge);
    isOpenRecharge = true;
}

void StoreUI::FillRechargeCell(engine::Widget& cell, int index, const engine::Value& entry) {
    const engine::Value* row = RechargeRow(entry);
    if (row == nullptr) {
        SetShown(&cell, false);
        return;
    }
    const auto label = [&cell](const char* name) { return engine::FindWidget<engine::Label>(cell, name, kRechargeCellFile); };
    const auto image = [&cell](const char* name) { return engine::FindWidget<engine::ImageView>(cell, name, kRechargeCellFile); };
    engine::Label* name = label("lblItemName");
    engine::Label* price = label("lblItemPrice");
    engine::ImageView* costType = image("imgCostType");
    name->SetTextDirect(RowText(*row, "exchangeName"));
    price->SetTextDirect(RowText(*row, "price"));
    image("imgIcon")->LoadTexture(RechargeImage(*row));
    cell.SetTag(index);
    screen_kit::OnTouchEnded(&cell, alive_, [this, index] {
        SetSelectState(index);
        ShowRechargeTips(index);
        seleceRechageIndex = index;
    });
    const std::optional<std::int64_t> state = RewardState(entry);
    if (!state) return;  // the badges stay as the item model has them
    engine::ImageView* firstCharge = image("Image_17");
    engine::ImageView* rebate = image("Image_22");
    const std::optional<std::string> bonus = BonusCount(entry);
    if (*state == kStateNone) {
        firstCharge->SetVisible(false);
        rebate->SetVisible(false);
        costType->SetPosition(18, -18);
        price->SetPosition(35, -18);
        name->SetPosition(36, 27);
    } else if (*state == kStateFirstCharge) {
        rebate->SetVisible(false);
        firstCharge->SetVisible(bonus.has_value());
        if (bonus) label("Label_21")->SetTextDirect(*bonus);
    } else if (*state == kStateRebate) {
        firstCharge->SetVisible(false);
        rebate->SetVisible(true);
        if (bonus) label("Label_24")->SetTextDirect(*bonus);
    }
}

engine::Widget* StoreUI::RechargeCell(int index) const {
    if (index < 1) return nullptr;
    engine::Widget* row = listRecharge->GetItem((index + kCellsPerRow - 1) / kCellsPerRow - 1);
    if (row == nullptr) return nullptr;
    const int j = index % kCellsPerRow == 0 ? kCellsPerRow : index % kCellsPerRow;
    return engine::FindWidget<engine::Button>(*row, "btnItem" + std::to_string(j), kRechargeCellFile);
}

const engine::Value* StoreUI::RechargeEntry(int index) const {
    if (index < 1 || index > static_cast<int>(tRechargeData.size())) return nullptr;
    return &tRechargeData[static_cast<std::size_t>(index - 1)];
}

void StoreUI::SetSelectState(int index) {
    if (engine::Widget* before = RechargeCell(selectIndex)) before->SetBright(true);
    selectIndex = 0;
    if (index == 0) return;
    if (engine::Widget* cell = RechargeCell(index)) cell->SetBright(false);
    selectIndex = index;
}

// --- tips -----------------------------------------------------------------------------------------------

void StoreUI::ShowRechargeTips(int index) {
    const engine::Value* entry = RechargeEntry(index);
    const engine::Value* row = entry != nullptr ? RechargeRow(*entry) : nullptr;
    if (row == nullptr) return;
    ShowOverlay(panelTipRecharge, panelTipBg);
    lblRechargeName->SetTextDirect(RowText(*row, "exchangeName"));
    imgRechargeIcon->LoadTexture(RechargeImage(*row));
    lblRechargeDesc->SetTextDirect(RowText(*row, "explanation"));
    label153->SetTextDirect(RowText(*row, "price"));
    const std::optional<std::int64_t> state = RewardState(*entry);
    if (!state) return;  // the badge stays as the tips last showed it
    const std::optional<std::string> bonus = BonusCount(*entry);
    if (*state == kStateNone || (*state == kStateFirstCharge && !bonus)) {
        imageBlack->SetVisible(false);
    } else if (*state == kStateFirstCharge || *state == kStateRebate) {
        imageBlack->SetVisible(true);
        imageBlack->SetColor(*state == kStateFirstCharge ? kFirstChargeTint : kRebateTint);
        if (bonus) label46->SetTextDirect(*bonus);
    }
}

void StoreUI::OnOkRecharge() {
    const engine::Value* entry = RechargeEntry(seleceRechageIndex);
    if (entry == nullptr) return;
    const bool monthCard = engine::AsInt(engine::GetOr(*entry, "Recharge_Goods_SerialId")) == kMonthCardRow;
    if (monthCard && gDataMgr != nullptr && gDataMgr->GetUserinfo().monthCardRemainDay > 1) {
        screen_kit::ShowBox("您已购买月卡,最后一天才能续费哦~");
        return;
    }
    HideTips();
    SetSelectState(0);
    ReqRecharge();
}

// --- payment --------------------------------------------------------------------------------------------

void StoreUI::ReqRecharge() {
    const engine::Value* entry = RechargeEntry(seleceRechageIndex);
    const engine::Value* row = entry != nullptr ? RechargeRow(*entry) : nullptr;
    if (row == nullptr) return;
    if (!HasPaymentPath()) {
        engine::LogInfo("[StoreUI] channel {} has no channel SDK; no payment starts", gChannelId);
        return;
    }
    SDKBaseInterface* sdk = gSDKMgr->ShareInstance();
    std::unique_ptr<OrderInfo> order = sdk->CreateOrderInfo();
    const engine::Value price = engine::GetOr(*row, "price", 0);
    order->productCount = engine::AsNumber(price).value_or(0);
    order->productName = RowText(*row, "exchangeName");
    order->productId = engine::GetInt(*row, "id", 0);
    order->tdPrice = price;
    order->SetCustomOrderId();
    tdOrderId = order->customParam;
    sdk->AnalyseChargeStart(order.get());
    std::weak_ptr<int> alive = alive_;
    sdk->Pay(order.get(), [this, alive](const std::string& result) {
        if (!alive.expired()) OnPayResult(result);
    });
}

void StoreUI::OnPayResult(const std::string& result) {
    if (result == "1004") {
        ShowPaidLater();
        return;
    }
    std::string error;
    std::optional<engine::Value> order = engine::ParseJson(result, &error);
    if (!order || !order->is_object()) {
        engine::LogError("[StoreUI] the channel's order result is no JSON object ({}); nothing held",
                         order ? "not an object" : error);
        return;
    }
    // the same order handed back twice is confirmed once
    if (std::find(heldOrders.begin(), heldOrders.end(), *order) != heldOrders.end()) return;
    heldOrders.push_back(std::move(*order));
}

void StoreUI::ShowPaidLater() {
    std::weak_ptr<int> alive = alive_;
    auto show = engine::MakeRef<engine::CallFunc>(
        [this, alive] {
            if (alive.expired()) return;
            screen_kit::ShowBox(LanguageReader::GetString("支付成功") + "!");
            if (gDataMgr != nullptr) lblMoneyDiamond->SetTextDirect(std::to_string(gDataMgr->GetUserinfo().rechargeCoinValue));
            if (gNetReq != nullptr) gNetReq->RechangeListReq();
        },
        "StoreUI:paid");
    rootPanel->RunAction(engine::MakeRef<engine::Sequence>(engine::MakeRef<engine::DelayTime>(kPaidMessageDelay), show));
}

// --- confirmation ---------------------------------------------------------------------------------------

void StoreUI::ConnectSucced() {
    if (!rootPanel) return;
    // one waiting confirmation at most: a newer return to the foreground replaces it
    rootPanel->StopActionByTag(kConfirmActionTag);
    std::weak_ptr<int> alive = alive_;
    auto send = engine::MakeRef<engine::CallFunc>(
        [this, alive] {
            if (!alive.expired()) SendHeldOrder();
        },
        "StoreUI:ConnectSucced");
    auto wait = engine::MakeRef<engine::Sequence>(engine::MakeRef<engine::DelayTime>(kConfirmDelay), send);
    wait->SetTag(kConfirmActionTag);
    rootPanel->RunAction(wait);
}

void StoreUI::SendHeldOrder() {
    if (heldOrders.empty() || gNetReq == nullptr) return;
    if (confirmInFlight_) {
        engine::LogInfo("[StoreUI] a confirmation is on its way; the held order is not sent again");
        return;
    }
    const bool leaves = gNetData != nullptr && gNetData->isConnected;
    gNetReq->RechargeFinshReq(heldOrders.front(), this);
    if (!leaves) return;
    confirmInFlight_ = true;
    // The client's own time-out follows only the request sent last; one sent after this one takes
    // it over, and its answer ends the count. So the store gives its confirmation the same time
    // itself: past it, the answer is not coming.
    auto& scheduler = screen_kit::FrameScheduler();
    scheduler.Unschedule(confirmExpiry_);
    confirmExpiry_ = scheduler.ScheduleOnce(
        [this] {
            confirmExpiry_ = engine::kNoSchedule;
            if (!confirmInFlight_) return;
            engine::LogInfo("[StoreUI] the confirmation went unanswered; it goes again at the next return");
            confirmInFlight_ = false;
        },
        static_cast<float>(REQ_TIMEOUT + 1), "StoreUI:confirmation time-out");
}

void StoreUI::ReleaseConfirmation() {
    confirmInFlight_ = false;
    screen_kit::FrameScheduler().Unschedule(confirmExpiry_);
    confirmExpiry_ = engine::kNoSchedule;
}

void StoreUI::HandelFinshRechange(const EventArg& arg) {
    // another screen's confirmation answers nothing held here, and leaves the store's own on its way
    if (!gRequestOwners().IsOwnReply(ProtoId::NE_RECHANGE_FINSH_RESP, this)) return;
    ReleaseConfirmation();
    if (heldOrders.empty()) return;
    if (engine::GetBool(arg.Data(), "result") != true) {
        engine::LogInfo("[StoreUI] the confirmation failed; the order stays held for the next return");
        return;
    }
    const engine::Value order = heldOrders.front();
    heldOrders.pop_front();
    if (engine::GetInt(order, "status", 0) == 1) {
        if (HasPaymentPath()) gSDKMgr->ShareInstance()->AnalyseChargeSuccess(tdOrderId);
        screen_kit::ShowBox(LanguageReader::GetString("支付成功") + "!");
        if (gDataMgr != nullptr) lblMoneyDiamond->SetTextDirect(std::to_string(gDataMgr->GetUserinfo().rechargeCoinValue));
        if (gNetReq != nullptr) gNetReq->RechangeListReq();
    } else {
        screen_kit::ShowBox(LanguageReader::GetString("支付失败") + "!");
    }
    if (heldOrders.empty()) return;
    // an order that came in meanwhile goes straight after, once this reply is done with
    auto& scheduler = screen_kit::FrameScheduler();
    scheduler.Unschedule(nextSend_);
    nextSend_ = scheduler.ScheduleNextFrame(
        [this] {
            nextSend_ = engine::kNoSchedule;
            SendHeldOrder();
        },
        "StoreUI:SendHeldOrder");
}

void StoreUI::HandleRequestTimeout(const EventArg&) {
    // The client times out only the request sent last, so any time-out while the confirmation is
    // unanswered means its answer is not coming: the next return to the foreground sends it again.
    if (!confirmInFlight_) return;
    engine::LogInfo("[StoreUI] the confirmation went unanswered; it goes again at the next return");
    ReleaseConfirmation();
}

void StoreUI::HandleLostConnect(const EventArg&) {
    engine::LogInfo("[StoreUI] connection lost");
    // a confirmation without an answer is sent again at the next return to the foreground
    ReleaseConfirmation();
}
