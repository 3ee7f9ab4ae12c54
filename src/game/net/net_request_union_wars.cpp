// Requests of the guild-war module (2400), all on the game connection.
#include "game/net/net_request.h"

namespace {


// Shared by the requests that carry just a city and a type; the record type alone tells them
// apart.
void SendCityAndType(const char* type, const engine::Value& cityId, const engine::Value& kind) {
    ProtoRecord record = NewRecord(type);
    record.Set("City_Id", cityId);
    record.Set("Type", kind);
    // A free function has no NetReq of its own, so it sends through the global gNetReq, which must
    // be set before any method using this helper is called.
    gNetReq->SendDataToServer(record);
}

}  // namespace

void NetReq::GetUnionWarsStatusReq() { SendDataToServer(NewRecord("GetUnionWarsStatusReq")); }

void NetReq::GetUnionWarsAllCityInfoReq() { SendDataToServer(NewRecord("GetUnionWarsAllCityInfoReq")); }

void NetReq::GetUnionWarOneCityInfoReq(const engine::Value& cityId) {
    SendWith("GetUnionWarOneCityInfoReq", "City_Id", cityId);
}

void NetReq::UnionWarApplyCityReq(const engine::Value& cityId) { SendWith("UnionWarApplyCityReq", "City_Id", cityId); }

void NetReq::UnionWarSelfFightCityInfoReq() { SendDataToServer(NewRecord("UnionWarSelfFightCityInfoReq")); }

// The caller's type is passed on as the record's Type field, while the first string handed to the
// helper is the record type.
void NetReq::UnionWarGetAllFighterInfoReq(const engine::Value& cityId, const engine::Value& type) {
    SendCityAndType("UnionWarGetAllFighterInfoReq", cityId, type);
}

void NetReq::GetUnionWarsMofidyFighterInfoReq(const engine::Value& zoneIds, const engine::Value& cityId,
                                              const engine::Value& type) {
    // The spelling Mofidy is part of the record type's name; changing it here alone would break
    // the match with the definition.
    ProtoRecord record = NewRecord("GetUnionWarsMofidyFighterInfoReq");
    // The ids are set as one value, so their order is the one the caller gave.
    record.Set("Applyer_List", zoneIds);
    record.Set("City_Id", cityId);
    record.Set("Type", type);
    SendDataToServer(record);
}

void NetReq::UnionWarGoToFightReq(const engine::Value& cityId, const engine::Value& type) {
    SendCityAndType("UnionWarGoToFightReq", cityId, type);
}

// Leaving carries the same city and type fields as UnionWarGoToFightReq, under a different record
// type.
void NetReq::UnionWarExitFightReq(const engine::Value& cityId, const engine::Value& type) {
    SendCityAndType("UnionWarExitFightReq", cityId, type);
}

void NetReq::UnionWarsGetOneCityRecordInfoReq(const engine::Value& cityId, const engine::Value& round) {
    ProtoRecord record = NewRecord("UnionWarsGetOneCityRecordInfoReq");
    record.Set("City_Id", cityId);
    // The round narrows the request within one city; UnionWarsGetAllCityRecordInfoReq takes
    // neither value.
    record.Set("Round", round);
    SendDataToServer(record);
}

void NetReq::UnionWarsGetAllCityRecordInfoReq() { SendDataToServer(NewRecord("UnionWarsGetAllCityRecordInfoReq")); }

void NetReq::UnionWarsCurrentFightInfoReq() { SendDataToServer(NewRecord("UnionWarsCurrentFightInfoReq")); }

void NetReq::UnionWarsGetFightReplayReq(const engine::Value& fightPath) {
    SendWith("UnionWarsGetFightReplayReq", "fight_path", fightPath);
}

// Uses the same fight_path field as UnionWarsGetFightReplayReq, but a separate record type, so
// callers must pick the method that fits their path.
void NetReq::UnionWarsRecordReplayReq(const engine::Value& fightPath) {
    SendWith("UnionWarsRecordReplayReq", "fight_path", fightPath);
}

void NetReq::UnionWarsGetWorldNoticeReq(const engine::Value& type) {
    SendWith("UnionWarsGetWorldNoticeReq", "Type", type);
}

// The record type has Union in its name where the method does not.
void NetReq::GetOccupyCitiesReq() { SendDataToServer(NewRecord("GetUnionOccupyCitiesReq")); }
