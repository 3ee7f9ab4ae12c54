// Requests of the card module (1201).
#include "game/net/net_neighbours.h"
#include "game/net/net_request.h"
#include "game/system/event/event_id.h"
#include "game/system/event/event_system.h"

namespace {

// {key: value}, or an empty table when the caller gave no value (nothing to name).
engine::Value IdObject(const char* key, const engine::Value& value) {
    // Started as an object on purpose: a default value would be null, and a missing id would then
    // give null instead of {}. With key "User_Card_Id" and value 7 the result is {"User_Card_Id":
    // 7}.
    engine::Value object = engine::Value::object();
    if (!value.is_null()) object[key] = value;
    return object;
}

// One {key: id} per element of the caller's list, in list order, appended to the field's list.
void AppendIdObjects(ProtoRecord& record, const char* field, const char* key, const engine::Value& ids) {
    // Works on the record's own list, so entries already there stay in front. Ids [5, 8] add {key:
    // 5} and {key: 8}; a repeated id is added twice, and a null element becomes {}. If the field
    // cannot be edited or the ids are not a list, the record stays as it was.
    engine::Value* list = record.Edit(field);
    if (list == nullptr || !ids.is_array()) return;
    for (const auto& id : ids) list->push_back(IdObject(key, id));
}

}  // namespace

// Shared by the request methods that report an event; it only wraps the number under "eventId" and
// leaves the reporting to whoever listens.
void NetReq::SendCustomAnalytics(int eventId) {
    gEvent->Send(gEventId.E_ANALYSE_CUSTOM_EVENT, engine::Value{{"eventId", eventId}});
}

void NetReq::ReqCardInfoList() { SendDataToServer(gProtoDef->New("CardInfoListReq")); }

// The card id is fixed, so the server id is the only part that varies; it is left out while the
// neighbours do not know it.
void NetReq::ReqCardInfo() {
    ProtoRecord record = gProtoDef->New("CardInfoReq");
    record.Set("User_Card_Id", 1);
    record.Set("Server_Id", Neighbours().GetServerId());
    SendDataToServer(record);
}

// The card to upgrade goes as one object and the consumed cards as a list of objects. With
// userCardId 7 and consums [5, 8], `main` is {"User_Card_Id": 7} and `expend` holds one object for
// 5 and one for 8.
void NetReq::ReqCardUpgrade(const engine::Value& req) {
    ProtoRecord record = gProtoDef->New("CardUpgradeReq");
    record.Set("main", IdObject("User_Card_Id", ArgOf(req, "userCardId")));
    AppendIdObjects(record, "expend", "User_Card_Id", ArgOf(req, "consums"));
    SendDataToServer(record);
    SendCustomAnalytics(10061);
}

void NetReq::ReqCardImprove(const engine::Value& req) {
    ProtoRecord record = gProtoDef->New("CardImproveReq");
    record.Set("main", IdObject("User_Card_Id", ArgOf(req, "userCardId")));
    // A single object here, not a list as in ReqCardUpgrade, since one card is consumed; the two
    // shapes of `expend` must not be mixed up.
    record.Set("expend", IdObject("User_Card_Id", ArgOf(req, "consumUserCardId")));
    record.Set("IsProtect", ArgOf(req, "protected"));  // the caller's flag as it is; absent leaves it out
    SendDataToServer(record);
    SendCustomAnalytics(10063);
}

void NetReq::ReqSkillImprove(const engine::Value& req) {
    ProtoRecord record = gProtoDef->New("SkillImproveReq");
    engine::Value main = IdObject("User_Card_Id", ArgOf(req, "userCardId"));
    // The position sits inside `main` beside the card id, and the key is added only when the
    // caller gave one, so no null entry ends up in the nested object. ReqSkillInherit differs:
    // there the position is a field of the record itself.
    if (const engine::Value pos = ArgOf(req, "skillPos"); !pos.is_null()) main["Position"] = pos;
    record.Set("main", std::move(main));
    record.Set("coin_type", ArgOf(req, "improveType"));
    AppendIdObjects(record, "expend", "User_Card_Id", ArgOf(req, "consums"));
    SendDataToServer(record);
    SendCustomAnalytics(10066);
}

void NetReq::ReqSkillInherit(const engine::Value& req) {
    ProtoRecord record = gProtoDef->New("SkillInheritReq");
    record.Set("main", IdObject("User_Card_Id", ArgOf(req, "userCardId")));
    record.Set("expend", IdObject("User_Card_Id", ArgOf(req, "consumUserCardId")));
    record.Set("Position", ArgOf(req, "skillPos"));
    record.Set("IsProtect", ArgOf(req, "protected"));
    SendDataToServer(record);
    SendCustomAnalytics(10065);
}

void NetReq::CardJianListReq() { SendDataToServer(gProtoDef->New("CardJianListReq")); }

void NetReq::CardJianInfoReq(const engine::Value& tab) {
    ProtoRecord record = gProtoDef->New("CardJianInfoReq");
    record.Set("Card_SerialId", ArgOf(tab, "cardid"));
    SendDataToServer(record);
}

// The value goes out exactly as the caller gave it, not wrapped into {key: id} objects as the
// upgrade's consumed cards are.
void NetReq::ReqCardSold(const engine::Value& userCardIds) { SendWith("CardSoldReq", "User_Card_Id", userCardIds); }

void NetReq::ReqCardLock(const engine::Value& args) {
    ProtoRecord record = gProtoDef->New("CardLockReq");
    record.Set("User_Card_Id", ArgOf(args, "userCardId"));
    // Sent as a number, and sent even without a flag: true gives 1, while false or an absent
    // `bLock` gives 0, which asks for unlocking. This differs from `IsProtect` above, which is
    // left out when absent.
    record.Set("IsLock", engine::GetBool(args, "bLock").value_or(false) ? 1 : 0);
    SendDataToServer(record);
}

// The four values are passed through unchecked, and an absent one is simply missing from the body;
// count gets no default of 1.
void NetReq::ReqAddStone(const engine::Value& req) {
    ProtoRecord record = gProtoDef->New("AddStoneReq");
    record.Set("User_Card_Id", ArgOf(req, "userCardId"));
    record.Set("Item_SerialId", ArgOf(req, "stoneId"));
    record.Set("count", ArgOf(req, "count"));
    record.Set("up_type", ArgOf(req, "addType"));
    SendDataToServer(record);
}

// Names the card alone; neither a stone nor a count is part of the request.
void NetReq::ReqRemoveStone(const engine::Value& req) {
    ProtoRecord record = gProtoDef->New("RemoveStoneReq");
    record.Set("User_Card_Id", ArgOf(req, "userCardId"));
    SendDataToServer(record);
}

void NetReq::ReqCardAwake(const engine::Value& req) {
    ProtoRecord record = gProtoDef->New("CardAwakeReq");
    record.Set("User_Card_Id", ArgOf(req, "userCardId"));
    SendDataToServer(record);
    SendCustomAnalytics(10064);
}

// Like selling, locking and the stone requests, this reports no analytics event; upgrade, improve,
// inherit and awake do.
void NetReq::ReqCardColReward(const engine::Value& kind) { SendWith("CardColRewardReq", "Type", kind); }
