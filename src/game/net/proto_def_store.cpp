// Records of the store (1501), activity (2001) and task (2100) modules. Fields in declared order;
// `protoId` never reaches a body.
#include "game/net/proto_def.h"
#include "game/net/proto_id.h"

std::vector<RecordDef> StoreRecordDefs() {
    constexpr auto kSerial = FieldSource::SerialId;
    constexpr auto kZone = FieldSource::UserZoneId;
    using P = ProtoId;
    using V = engine::Value;
    return {
        // serial_id: filled in by the request method
        {"StoreListReq", {{"protoId", P::NE_STORELIST_REQ}, {"serial_id", ""}}},
        {"StorePropReq", {{"protoId", P::NE_STOREPROP_REQ}, {"serial_id", kSerial}, {"Goods_Id", 0}}},
        // Sale_Channel: 1 the store, 2 the black market; the order serial is always the caller's
        {"BuyGoodsReq",
         {{"protoId", P::NE_BUYGOODS_REQ},
          {"serial_id", ""},
          {"Goods_SerialId", ""},
          {"Order_Count", ""},
          {"Sale_Channel", 0},
          {"Order_SerialNumber", "20144291833"}}},
        {"RefreshBlackShopReq", {{"protoId", P::NE_REFRESH_BLACK_SHOP_REQ}, {"serial_id", kSerial}}},
        // recharge_type: 1 more ranked-fight challenges, 2 the growth plan
        {"XingZuanBuy",
         {{"protoId", P::NE_XINGZUAN_BUY_REQ}, {"serial_id", kSerial}, {"recharge_type", 0}, {"Order_Count", 0}}},
        {"RechangeList", {{"protoId", P::NE_RECHANGE_LIST_REQ}, {"serial_id", kSerial}}},
        // data: the payment service's order as decoded, `status` 1 when paid
        {"RechargeFinsh", {{"protoId", P::NE_RECHANGE_FINSH_REQ}, {"serial_id", kSerial}, {"data", V::object()}}},
        {"RandomBuyRefreshReq", {{"protoId", P::NE_RANDOMBUY_REFRESH_REQ}, {"serial_id", kSerial}, {"gift_id", 0}}},

        {"GodWishReq", {{"protoId", P::NE_GOD_WISH_REQ}, {"serial_id", kSerial}, {"User_Zone_Id", kZone}}},
        // Trun_Type: 1 the lucky plate, 2 the VIP plate
        {"LuckPlateReq",
         {{"protoId", P::NE_LUCK_PLATE_REQ}, {"serial_id", kSerial}, {"User_Zone_Id", kZone}, {"Trun_Type", 0}}},
        {"BlackMarketerReq", {{"protoId", P::NE_BLACK_MARKETER_REQ}, {"serial_id", kSerial}}},
        // Rank_Reward_SerialId: the activity page sends 9000 plus the reward's index
        {"HuoyueRewardReq",
         {{"protoId", P::NE_HUOYUE_REWARD_REQ}, {"serial_id", kSerial}, {"Rank_Reward_SerialId", 0}}},
        {"CDKEYRewardReq", {{"protoId", P::NE_CDKEY_REWARD_REQ}, {"serial_id", kSerial}, {"cdkey", ""}}},
        // Key: the reward family (a player-record key such as "DailyRecharge", or "Answers",
        // "MemoryCard"); Reward_SerialId: the reward within it
        {"WelfareGetRewardReq",
         {{"protoId", P::NE_WELFARE_GET_REWARD_REQ},
          {"serial_id", kSerial},
          {"User_Zone_Id", kZone},
          {"Key", ""},
          {"Reward_SerialId", 0}}},
        // olRewardID: the minute mark to claim, or 0 to ask when the current wait began
        {"OlRewardReq",
         {{"protoId", P::NE_OL_REWARD_REQ}, {"serial_id", kSerial}, {"User_Zone_Id", kZone}, {"olRewardID", 0}}},
        {"TaskFinishReq", {{"protoId", P::NE_FINISH_TASK_REQ}, {"serial_id", kSerial}, {"Task_SerialId", 0}}},

        // One black-market goods entry: price, quantity, discount, currency, how many are left.
        {"BlackMarketerResp",
         {{"goodsId", 0}, {"money", 0}, {"count", 0}, {"disCount", 0}, {"coinType", 0}, {"remainCount", 0}}},
        // One task: taskState 1 not done, 2 claimable, 3 restricted; -1 progress without a target
        {"TaskListResp", {{"taskId", 0}, {"taskState", 0}, {"curValue", -1}, {"totalValue", -1}}},
        // Declared; no handler fills it.
        {"OlRewardResp",
         {{"protoId", P::NE_OL_REWARD_RESP},
          {"result", 0},
          {"message", ""},
          {"code", 0},
          {"data", {{"reward", V::object()}, {"starttime", 0}, {"next_time", 0}}}}},
    };
}
