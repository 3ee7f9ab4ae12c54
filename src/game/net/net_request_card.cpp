// Requests of the card module (1201).
#include "game/net/net_request.h"
#include "game/system/event/event_id.h"
#include "game/system/event/event_system.h"

void NetReq::SendCustomAnalytics(int eventId) {
    gEvent->Send(gEventId.E_ANALYSE_CUSTOM_EVENT, engine::Value{{"eventId", eventId}});
}

void NetReq::ReqCardUpgrade(const engine::Value& req) {
    ProtoRecord record = gProtoDef->New("CardUpgradeReq");
    record.Set("main", engine::Value{{"User_Card_Id", ArgOf(req, "userCardId")}});
    if (engine::Value* expend = record.Edit("expend")) {
        const engine::Value consums = ArgOf(req, "consums");
        if (consums.is_array())
            for (const auto& id : consums) expend->push_back({{"User_Card_Id", id}});
    }
    SendDataToServer(record);
    SendCustomAnalytics(10061);
}

void NetReq::ReqCardLock(const engine::Value& args) {
    ProtoRecord record = gProtoDef->New("CardLockReq");
    record.Set("User_Card_Id", ArgOf(args, "userCardId"));
    record.Set("IsLock", engine::GetBool(args, "bLock").value_or(false) ? 1 : 0);
    SendDataToServer(record);
}
