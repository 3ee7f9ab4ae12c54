// Replies of the store (1501), activity (2001) and task (2100) modules. Most are passed on
// unread; the goods details and the plates forward only `data`, the black-market replies a list
// of goods records, and the welfare claim drops successes that granted nothing. After a reply
// that several screens listen to, the owner mark of its request is forgotten.
#include "game/net/net_error_box.h"
#include "game/net/net_neighbours.h"
#include "game/net/net_reply_forms.h"
#include "game/net/net_request.h"
#include "game/net/proto_def.h"
#include "game/net/proto_dispatch.h"
#include "game/net/proto_id.h"
#include "game/net/request_owners.h"
#include "game/replies/net_replies.h"
#include "game/system/event/event_id.h"
#include "game/system/event/event_system.h"

std::vector<RespRow> StoreRespRows() {
    using P = ProtoId;
    using R = NetReplies;
    return {
        {P::NE_STORELIST_RESP, "HandleStoreResp", &R::HandleStoreResp},
        {P::NE_STOREPROP_RESP, "HandleStorePropResp", &R::HandleStorePropResp},
        {P::NE_BUYGOODS_RESP, "HandleBuyGoodsResp", &R::HandleBuyGoodsResp},
        {P::NE_REFRESH_BLACK_SHOP_RESP, "HandleRefreshBlackShopResp", &R::HandleRefreshBlackShopResp},
        {P::NE_XINGZUAN_BUY_RESP, "HandleXingZuanBuyResp", &R::HandleXingZuanBuyResp},
        {P::NE_RECHANGE_LIST_RESP, "HandleRechangeListResp", &R::HandleRechangeListResp},
        {P::NE_RECHANGE_FINSH_RESP, "HandleFinshRechargeResp", &R::HandleFinshRechargeResp},
        {P::NE_RANDOMBUY_REFRESH_RESP, "HandleRandomBuyRefreshResp", &R::HandleRandomBuyRefreshResp},
        {P::NE_GOD_WISH_RESP, "HandleGodWishResp", &R::HandleGodWishResp},
        {P::NE_LUCK_PLATE_RESP, "HandleLuckPlateResp", &R::HandleLuckPlateResp},
        {P::NE_BLACK_MARKETER_RESP, "HandleBlackMarketerResp", &R::HandleBlackMarketerResp},
        {P::NE_HUOYUE_REWARD_RESP, "HandleHuoyueRewardResp", &R::HandleHuoyueRewardResp},
        {P::NE_CDKEY_REWARD_RESP, "HandleCDKEYRewardResp", &R::HandleCDKEYRewardResp},
        {P::NE_WELFARE_GET_REWARD_RESP, "HandleWelfareRewardResp", &R::HandleWelfareRewardResp},
        {P::NE_OL_REWARD_RESP, "HandleOlRewardResp", &R::HandleOlRewardResp},
        {P::NE_FINISH_TASK_RESP, "HandleTaskFinishResp", &R::HandleTaskFinishResp},
    };
}

namespace {

using engine::Value;

constexpr int SHOW_LACK_DIAMOND = 1001;  // the common box of too few diamonds

using reply_forms::IdOf;
using reply_forms::IsTrue;

using reply_forms::ShowErrorBox;

// Forgets the owner of the answered request once the reply is out, also when a listener failed.
class OwnedReply {
public:
    explicit OwnedReply(int protoId) : protoId_(protoId) {}
    ~OwnedReply() { gRequestOwners().Finish(protoId_); }
    OwnedReply(const OwnedReply&) = delete;
    OwnedReply& operator=(const OwnedReply&) = delete;

private:
    int protoId_;
};

void PassOwned(const Value& r) {
    OwnedReply owned(IdOf(r));
    gEvent->Send(IdOf(r), r);
}

// The black-market goods of `data` as BlackMarketerResp records, in the order received.
Value GoodsList(const Value& r) {
    Value list = Value::array();
    const Value* data = engine::Find(r, "data");
    if (data == nullptr || !data->is_array()) return list;
    for (const auto& goods : *data) {
        ProtoRecord record = gProtoDef->New("BlackMarketerResp");
        for (auto [field, key] : {std::pair{"goodsId", "Goods_SerialId"}, {"disCount", "Discount"}, {"count", "Count"},
                                  {"money", "Rmb"}, {"coinType", "Coin_Type"}, {"remainCount", "Surplus_Count"}}) {
            if (const Value* v = engine::Find(goods, key); v != nullptr && !v->is_null()) record.Set(field, *v);
        }
        list.push_back(record.Fields());
    }
    return list;
}

void AnnounceGoods(const Value& r) {
    if (!IsTrue(r)) {
        ShowErrorBox(r);
        // the reply's listeners hear nothing; one waiting once for it can still let go
        gEvent->Send(gEventId.E_REPLY_REFUSED, Value{{"protocolId", IdOf(r)}, {"code", engine::GetOr(r, "code")}});
        return;
    }
    gEvent->Send(IdOf(r), GoodsList(r));
}

void AnnounceData(const Value& r) {
    const Value* data = engine::Find(r, "data");
    gEvent->Send(IdOf(r), data != nullptr ? *data : Value());
}

}  // namespace

void NetReplies::HandleStoreResp(engine::Value& r) { gEvent->Send(IdOf(r), r); }

void NetReplies::HandleStorePropResp(engine::Value& r) {
    if (!IsTrue(r)) {
        ShowErrorBox(r);
        return;
    }
    AnnounceData(r);
}

void NetReplies::HandleBuyGoodsResp(engine::Value& r) { PassOwned(r); }
void NetReplies::HandleRefreshBlackShopResp(engine::Value& r) { AnnounceGoods(r); }
void NetReplies::HandleXingZuanBuyResp(engine::Value& r) { PassOwned(r); }
void NetReplies::HandleRechangeListResp(engine::Value& r) { gEvent->Send(IdOf(r), r); }
void NetReplies::HandleFinshRechargeResp(engine::Value& r) { PassOwned(r); }
void NetReplies::HandleRandomBuyRefreshResp(engine::Value& r) { gEvent->Send(IdOf(r), r); }
void NetReplies::HandleGodWishResp(engine::Value& r) { gEvent->Send(IdOf(r), r); }

void NetReplies::HandleLuckPlateResp(engine::Value& r) {
    if (IsTrue(r)) {
        AnnounceData(r);
        return;
    }
    const Value code = ArgOf(r, "code");
    if (engine::AsInt(code) == 1006) {
        Neighbours().ShowCommonBox(SHOW_LACK_DIAMOND);
        return;
    }
    ShowTitledErrorBox(code);
}

void NetReplies::HandleBlackMarketerResp(engine::Value& r) { AnnounceGoods(r); }
void NetReplies::HandleHuoyueRewardResp(engine::Value& r) { gEvent->Send(IdOf(r), r); }
void NetReplies::HandleCDKEYRewardResp(engine::Value& r) { gEvent->Send(IdOf(r), r); }

void NetReplies::HandleWelfareRewardResp(engine::Value& r) {
    OwnedReply owned(IdOf(r));
    const Value* data = engine::Find(r, "data");
    const bool grantedNothing = data == nullptr || data->is_null() || ((data->is_array() || data->is_object()) && data->empty());
    // A claim that granted nothing is not told to anyone.
    if (engine::GetInt(r, "code") == 1000 && grantedNothing) return;
    gEvent->Send(IdOf(r), r);
}

void NetReplies::HandleOlRewardResp(engine::Value& r) { gEvent->Send(IdOf(r), r); }
void NetReplies::HandleTaskFinishResp(engine::Value& r) { gEvent->Send(IdOf(r), r); }
