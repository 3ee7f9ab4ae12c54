// Requests of the store (1501), activity (2001) and task (2100) modules. The purchase, diamond
// purchase, recharge confirmation and welfare claim take the calling screen as an optional owner:
// several screens listen to those replies, and the owner mark tells each whose request it answers.
#include <map>

#include "engine/log.h"
#include "game/net/net_data.h"
#include "game/net/net_neighbours.h"
#include "game/net/net_request.h"
#include "game/net/request_owners.h"
#include "game/system/event/event_id.h"
#include "game/system/event/event_system.h"

namespace {


void AnalyseCustom(int eventId) {
    gEvent->Send(gEventId.E_ANALYSE_CUSTOM_EVENT, engine::Value{{"eventId", eventId}});
}

// The analytics event of a purchase, by goods id: the potions and the two charms.
std::optional<int> PurchaseEventOf(const engine::Value& goodsId) {
    static const std::map<std::int64_t, int> kEvents = {
        {91001, 10096}, {91002, 10097}, {91003, 10098},  // BP potions 1 to 3
        {91004, 10093}, {91005, 10094}, {91006, 10095},  // AP potions 1 to 3
        {91024, 10091}, {91025, 10092},                  // advancement and inheritance charms
    };
    const auto id = engine::AsInt(goodsId);
    if (!id) return std::nullopt;
    auto it = kEvents.find(*id);
    return it != kEvents.end() ? std::optional<int>(it->second) : std::nullopt;
}

// Sends the record, marking the caller as the owner of the outstanding request of its id; a
// request that never left owns nothing.
void SendOwned(NetReq& req, const ProtoRecord& record, const void* owner) {
    const bool leaves = gNetData->isConnected;
    req.SendDataToServer(record);
    gRequestOwners().Mark(record.ProtocolId(), leaves ? owner : nullptr);
}

}  // namespace

void NetReq::ReqStoreList() {
    ProtoRecord record = NewRecord("StoreListReq");
    record.Set("serial_id", Neighbours().GetSerialId());
    SendDataToServer(record);
}

void NetReq::StorePorpReq(const engine::Value& itemId) { SendWith("StorePropReq", "Goods_Id", itemId); }

void NetReq::ReqBuyGoods(const engine::Value& args, const void* owner) {
    const engine::Value count = ArgOf(args, "count");
    const auto amount = engine::AsNumber(count);
    if (!amount) {
        engine::LogError("net: ReqBuyGoods without a count ({}), nothing sent", count.dump());
        return;
    }
    if (*amount <= 0) {
        Neighbours().ShowMessageBox("购买数量不能为负数");
        return;
    }
    ProtoRecord record = NewRecord("BuyGoodsReq");
    record.Set("serial_id", Neighbours().GetSerialId());
    record.Set("Goods_SerialId", ArgOf(args, "id"));
    record.Set("Order_Count", count);
    record.Set("Sale_Channel", ArgOf(args, "storeType"));
    record.Set("Order_SerialNumber", ArgOf(args, "orderSerialId"));
    SendOwned(*this, record, owner);
    if (const auto eventId = PurchaseEventOf(ArgOf(args, "id"))) AnalyseCustom(*eventId);
}

void NetReq::RefreshBlackShopReq() {
    SendDataToServer(NewRecord("RefreshBlackShopReq"));
    AnalyseCustom(10051);
}

void NetReq::XingZuanBuyReq(const engine::Value& args, const void* owner) {
    ProtoRecord record = NewRecord("XingZuanBuy");
    const engine::Value type = ArgOf(args, "recharge_type");
    record.Set("recharge_type", type);
    record.Set("Order_Count", ArgOf(args, "Order_Count"));
    SendOwned(*this, record, owner);
    const auto kind = engine::AsInt(type);
    if (kind == 1) AnalyseCustom(10047);  // more ranked-fight challenges
    if (kind == 2) AnalyseCustom(10121);  // the growth plan
}

void NetReq::RechangeListReq() { SendDataToServer(NewRecord("RechangeList")); }

void NetReq::RechargeFinshReq(const engine::Value& order, const void* owner) {
    ProtoRecord record = NewRecord("RechargeFinsh");
    record.Set("data", order);  // forwarded as the payment service decoded it
    SendOwned(*this, record, owner);
}

void NetReq::RandomBuyRefreshReq(const engine::Value& giftId) { SendWith("RandomBuyRefreshReq", "gift_id", giftId); }

void NetReq::GodWishReq() { SendDataToServer(NewRecord("GodWishReq")); }

void NetReq::LuckPlateReq(const engine::Value& plateType) { SendWith("LuckPlateReq", "Trun_Type", plateType); }

void NetReq::BlackMarketerReq() { SendDataToServer(NewRecord("BlackMarketerReq")); }

void NetReq::HuoyueRewardReq(const engine::Value& rewardId) { SendWith("HuoyueRewardReq", "Rank_Reward_SerialId", rewardId); }

void NetReq::CDKEYRewardReq(const engine::Value& code) { SendWith("CDKEYRewardReq", "cdkey", code); }

void NetReq::WelfareGetRewardReq(const engine::Value& args, const void* owner) {
    ProtoRecord record = NewRecord("WelfareGetRewardReq");
    record.Set("Key", ArgOf(args, "key"));
    record.Set("Reward_SerialId", ArgOf(args, "rewardType"));
    SendOwned(*this, record, owner);
}

void NetReq::OlRewardReq(const engine::Value& minuteMark) { SendWith("OlRewardReq", "olRewardID", minuteMark); }

void NetReq::TaskFinishReq(const engine::Value& taskId) { SendWith("TaskFinishReq", "Task_SerialId", taskId); }
