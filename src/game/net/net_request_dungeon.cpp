// Requests of the dungeon module (1600): activity dungeons, exploration, main-story progress,
// stage fight and sweep, the trial tower and the expedition.
#include "game/net/net_request.h"
#include "game/system/event/event_id.h"
#include "game/system/event/event_system.h"

namespace {


// Analytics leave after the send step, whatever it did.
void AnalyseCustom(const engine::Value& eventId) {
    // The payload takes a Value rather than an int, so both a fixed code such as 10043 and a
    // caller's dungeon id can serve as the event id.
    gEvent->Send(gEventId.E_ANALYSE_CUSTOM_EVENT, engine::Value{{"eventId", eventId}});
}

// Reports a mission's start under its own event key; a tower challenge sends it on top of its
// custom event.
void AnalyseBegin(const engine::Value& missionId) {
    gEvent->Send(gEventId.E_ANALYSE_BEGIN, engine::Value{{"missionId", missionId}});
}

}  // namespace

void NetReq::ReqActivityCopyInfo(const engine::Value&) { SendDataToServer(NewRecord("ActivityCopyInfoReq")); }

void NetReq::ReqMainlyCopyExplore(const engine::Value& args) {
    ProtoRecord record = NewRecord("MainlyCopyExploreReq");
    // Read once and kept, because the same id fills the record and then names the analytics event.
    const engine::Value copyId = ArgOf(args, "copyId");
    record.Set("Fuben_Id", copyId);
    SendDataToServer(record);
    AnalyseCustom(copyId);  // the dungeon id is its own event id
}

void NetReq::ReqCopyInfos(const engine::Value& args) {
    ProtoRecord record = NewRecord("CopyInfosReq");
    record.Set("Fuben_Type_Id", ArgOf(args, "copyType"));
    SendDataToServer(record);
}

void NetReq::ReqMainlyCopyFight(const engine::Value& args) {
    ProtoRecord record = NewRecord("CopyMainlyFightReq");
    const engine::Value copyId = ArgOf(args, "copyId");
    record.Set("Fuben_Id", copyId);
    // Goes out as 0 whatever the caller passes; no friend id is read from the arguments.
    record.Set("Friend_User_Zone_Id", 0);
    SendDataToServer(record);
    AnalyseBegin(copyId);
}

void NetReq::RequestChallengeTower(const engine::Value& args) {
    ProtoRecord record = NewRecord("TrainTowerChallengeReq");
    const engine::Value towerId = ArgOf(args, "towerId");
    record.Set("Tower_Id", towerId);
    SendDataToServer(record);
    AnalyseCustom(10043);
    AnalyseBegin(towerId);
}

// The unnamed argument is ignored, so the record leaves with the values NewRecord gave it.
void NetReq::RequestResetTower(const engine::Value&) {
    SendDataToServer(NewRecord("TrainTowerResetReq"));
    AnalyseCustom(10044);
}

void NetReq::ReqMainCopySweep(const engine::Value& args) {
    ProtoRecord record = NewRecord("CopyMainlySweepReq");
    record.Set("Fuben_Id", ArgOf(args, "copyId"));
    record.Set("count", ArgOf(args, "count"));
    SendDataToServer(record);
    AnalyseCustom(10011);
}

void NetReq::TowerSaoDangReq() { SendDataToServer(NewRecord("TowerSaoDangReq")); }

void NetReq::ReqCopySkyInfo(const engine::Value& args) {
    ProtoRecord record = NewRecord("CopySkyReq");
    record.Set("oper", ArgOf(args, "oper"));
    const engine::Value given = ArgOf(args, "args");
    // The pointer leads into the record itself, so the loop edits what is sent below. If the
    // record has no such field, the loop is skipped and the request still goes out.
    if (engine::Value* held = record.Edit("args")) {
        // Only what the caller gives replaces a 0.
        for (const char* key : {"fbType", "fbNum", "setTimeNum", "useXZ"}) {
            engine::Value v = ArgOf(given, key);
            // With only fbType given as 2, the other three keys keep their defaults. A 0 from the
            // caller is not null, so it is written like any other value.
            if (!v.is_null()) (*held)[key] = std::move(v);
        }
    }
    SendDataToServer(record);
}
