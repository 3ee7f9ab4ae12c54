#include "game/ui/team/team_net_data.h"
#include "game/ui/screen_kit.h"

#include <fmt/format.h>

#include "engine/log.h"
#include "game/common/module_registry.h"
#include "game/data/reader/error_code_reader.h"
#include "game/net/proto_id.h"
#include "game/system/event/event_system.h"

namespace {

bool Failed(const engine::Value& msg) {
    auto it = msg.is_object() ? msg.find("result") : msg.end();
    return it != msg.end() && it->is_boolean() && !it->get<bool>();
}

}  // namespace

bool TeamBaseNetData::IsNetRespSuccess(const engine::Value& msg, const std::string& sErrorObj) const {
    if (!Failed(msg)) return true;
    const engine::Value code = msg.is_object() && msg.contains("code") ? msg["code"] : engine::Value();
    const std::string errText = gErrCodeReader != nullptr ? gErrCodeReader->GetErrInfo(code) : std::string();
    screen_kit::ShowBox(fmt::format("{}, {}", sErrorObj, errText));
    return false;
}

void TeamBaseNetData::CallBack(int protoId, const engine::Value& arg) const {
    auto it = tNetCallbackFunc.find(protoId);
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
    if (Failed(msg)) screen_kit::ShowBox("队伍更新失败!!!");
    CallBack(ProtoId::NE_TEAMUPDATE_RESP, msg);
}

void CardInfoNetData::RegNetEvent() {
    gEvent->Reg(ProtoId::NE_CARD_LOCK_REQ, this, &CardInfoNetData::netCardLockResp, "netCardLockResp");
    gEvent->Reg(ProtoId::NE_EQUIP_RESP, this, &CardInfoNetData::netEquipResp, "netEquipResp");
    gEvent->Reg(ProtoId::NE_EQUIP_REMOVE_RESP, this, &CardInfoNetData::netEquipRemoveResp, "netEquipRemoveResp");
}

void CardInfoNetData::Destroy() {
    gEvent->Remove(ProtoId::NE_CARD_LOCK_REQ, this, &CardInfoNetData::netCardLockResp);
    gEvent->Remove(ProtoId::NE_EQUIP_RESP, this, &CardInfoNetData::netEquipResp);
    gEvent->Remove(ProtoId::NE_EQUIP_REMOVE_RESP, this, &CardInfoNetData::netEquipRemoveResp);
}

// The callback first, so the detail shows the card as the model holds it, then the box.
void CardInfoNetData::Route(int protoId, const engine::Value& msg, const char* failText) const {
    CallBack(protoId, engine::Value());
    if (Failed(msg)) screen_kit::ShowBox(failText);
}

void CardInfoNetData::netCardLockResp(const EventArg& arg) { Route(ProtoId::NE_CARD_LOCK_REQ, arg.Data(), "卡牌保护失败"); }
void CardInfoNetData::netEquipResp(const EventArg& arg) { Route(ProtoId::NE_EQUIP_RESP, arg.Data(), "装备穿戴失败"); }
void CardInfoNetData::netEquipRemoveResp(const EventArg& arg) {
    Route(ProtoId::NE_EQUIP_REMOVE_RESP, arg.Data(), "装备卸载失败");
}

TeamSetNetData& teamSetNetData() { return ModuleRegistry::Get<TeamSetNetData>(); }
CardInfoNetData& cardInfoNetData() { return ModuleRegistry::Get<CardInfoNetData>(); }
