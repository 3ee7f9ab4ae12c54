/*
 * Carries server replies from the event bus to the callbacks that screens registered by protocol
 * id. RegNetEvent subscribes the handlers, and each handler unpacks its event and passes it to
 * CallBack, which searches the instance's own map. Bus subscriptions and the callback map are
 * separate, so a reply needs both to reach a screen.
 */
#include "game/ui/team/team_net_data.h"

#include "engine/log.h"
#include "game/common/module_registry.h"
#include "game/net/proto_id.h"
#include "game/system/event/event_system.h"

// Only a boolean false is a refusal: {"result": false} gives true, while {"result": 0}, a missing
// key or a message that is no object gives false.
bool TeamBaseNetData::IsRefused(const engine::Value& msg) {
    auto it = msg.is_object() ? msg.find("result") : msg.end();
    return it != msg.end() && it->is_boolean() && !it->get<bool>();
}

void TeamBaseNetData::CallBack(int protoId, const engine::Value& arg) const {
    auto it = tNetCallbackFunc.find(protoId);
    // The second test covers an id registered with an empty function, which would throw when
    // called.
    if (it == tNetCallbackFunc.end() || !it->second) {
        engine::LogInfo("{}: no callback for reply {}", ClassName(), protoId);
        return;
    }
    it->second(arg);
}

void TeamSetNetData::RegNetEvent() {
    gEvent->Reg(ProtoId::NE_TEAMUPDATE_RESP, this, &TeamSetNetData::netTeamUpdate, "netTeamUpdate");
}

void TeamSetNetData::Destroy() { engine::LogInfo("TeamSetNetData Destroy"); }

void TeamSetNetData::netTeamUpdate(const EventArg& arg) {
    const engine::Value& msg = arg.Data();
    engine::LogInfo("netTeamUpdate: {}", msg.dump());
    CallBack(ProtoId::NE_TEAMUPDATE_RESP, msg);
}

void CardInfoNetData::RegNetEvent() {
    // The lock reply travels under the request's id, so callbacks for it must be registered with
    // NE_CARD_LOCK_REQ too.
    gEvent->Reg(ProtoId::NE_CARD_LOCK_REQ, this, &CardInfoNetData::netCardLockResp, "netCardLockResp");
    gEvent->Reg(ProtoId::NE_EQUIP_RESP, this, &CardInfoNetData::netEquipResp, "netEquipResp");
    gEvent->Reg(ProtoId::NE_EQUIP_REMOVE_RESP, this, &CardInfoNetData::netEquipRemoveResp, "netEquipRemoveResp");
}

void CardInfoNetData::Destroy() {
    // Each removal repeats the id, object and method of its Reg call, so a new route needs a line
    // in both. Callbacks stay in the map and work again after the next RegNetEvent.
    gEvent->Remove(ProtoId::NE_CARD_LOCK_REQ, this, &CardInfoNetData::netCardLockResp);
    gEvent->Remove(ProtoId::NE_EQUIP_RESP, this, &CardInfoNetData::netEquipResp);
    gEvent->Remove(ProtoId::NE_EQUIP_REMOVE_RESP, this, &CardInfoNetData::netEquipRemoveResp);
}

void CardInfoNetData::netCardLockResp(const EventArg& arg) { CallBack(ProtoId::NE_CARD_LOCK_REQ, arg.Data()); }
void CardInfoNetData::netEquipResp(const EventArg& arg) { CallBack(ProtoId::NE_EQUIP_RESP, arg.Data()); }
void CardInfoNetData::netEquipRemoveResp(const EventArg& arg) { CallBack(ProtoId::NE_EQUIP_REMOVE_RESP, arg.Data()); }

TeamSetNetData& teamSetNetData() { return ModuleRegistry::Get<TeamSetNetData>(); }
CardInfoNetData& cardInfoNetData() { return ModuleRegistry::Get<CardInfoNetData>(); }
