// Requests of the fight module (1301).
#include "game/net/net_neighbours.h"
#include "game/net/net_request.h"

namespace {

// Analytics of the attack kind: 10026 a normal attack, 10027 an all-out attack, none otherwise.
int AttackEventId(const engine::Value& attackType) {
    // An empty result from AsInt equals neither 1 nor 2, so a kind that cannot be read as a number
    // ends at 0.
    const auto kind = engine::AsInt(attackType);
    if (kind == 1) return 10026;
    if (kind == 2) return 10027;
    // Callers test this 0 in their if and then send no event, so 0 must not become a real event
    // id.
    return 0;
}

// A flag for which GetBool has no value counts as false, so callers may leave it out.
bool IsTrue(const engine::Value& args, const char* key) { return engine::GetBool(args, key).value_or(false); }

// A request whose one field is set from the caller's value.
ProtoRecord OneField(const char* type, const char* field, const engine::Value& value) {
    ProtoRecord record = gProtoDef->New(type);
    record.Set(field, value);
    return record;
}

}  // namespace

void NetReq::ReqEnemyList(const engine::Value& args) {
    // The wanted count stays the record's 10 whatever the caller asks.
    const bool refresh = IsTrue(args, "isRefresh");
    // A refresh asks with type 2 and reports 10042; a plain listing asks with type 1 and reports
    // nothing.
    SendDataToServer(OneField("EnemyListReq", "refresh_type", refresh ? 2 : 1));
    if (refresh) SendCustomAnalytics(10042);
}

void NetReq::ReqPVPFight(const engine::Value& args) {
    SendDataToServer(OneField("PVPFightReq", "enemy_User_Zone_Id", ArgOf(args, "enemyUserId")));
    SendCustomAnalytics(10041);
}

void NetReq::ReqPVEFight(const engine::Value& args) {
    ProtoRecord record = gProtoDef->New("PVEFightReq");
    const engine::Value step = ArgOf(args, "step");
    // An absent step is sent as 0 instead of null. The attack_type below has no such default and
    // goes out as given.
    record.Set("Step", step.is_null() ? engine::Value(0) : step);
    record.Set("Fuben_Id", ArgOf(args, "copyId"));
    const engine::Value attackType = ArgOf(args, "attack_type");
    record.Set("attack_type", attackType);
    SendDataToServer(record);
    // Kind 2 reports 10027 here; kind 3 maps to 0, so the fight is sent without an event.
    if (const int eventId = AttackEventId(attackType)) SendCustomAnalytics(eventId);
}

void NetReq::ReqFightHistory(const engine::Value& args) {
    SendDataToServer(OneField("FightHistoryReq", "fight_type", ArgOf(args, "fightType")));
}

void NetReq::ReqFightReplay(const engine::Value& args) {
    SendDataToServer(OneField("FightReplayReq", "User_Fight_Log_Id", ArgOf(args, "logId")));
}

void NetReq::ReqBossHelp(const engine::Value& args) {
    SendDataToServer(OneField("BossHelpReq", "Fuben_Id", ArgOf(args, "copyId")));
}

void NetReq::ReqRankFightInfo() { SendDataToServer(gProtoDef->New("RankFightInfoReq")); }

void NetReq::ReqMatchRankFightCompetitor(const engine::Value& args) {
    const engine::Value matchType = ArgOf(args, "matchType");
    SendDataToServer(OneField("RankFightMatchReq", "request_type", matchType));
    // Match type 1 reports 10046; for other values the request goes out with no event.
    if (engine::AsInt(matchType) == 1) SendCustomAnalytics(10046);
}

void NetReq::ReqRankFightFight(const engine::Value& args) {
    ProtoRecord record = gProtoDef->New("RankFightFightReq");
    // The player's own id comes from Neighbours, so callers supply just the opponent's.
    record.Set("my_User_Zone_Id", Neighbours().GetUserZoneId());
    record.Set("enemy_User_Zone_Id", ArgOf(args, "enemyUserId"));
    SendDataToServer(record);
    SendCustomAnalytics(10045);
}

void NetReq::ReqWorldBossInfo(const engine::Value& args) {
    SendDataToServer(OneField("WorldBossInfoReq", "reportID", ArgOf(args, "reportID")));
}

void NetReq::ReqWorldBossFight(const engine::Value& args) {
    // The key here is attackType, while ReqPVEFight and DailyBossHelpFightReq read attack_type.
    // Callers have to use the matching spelling, or neither the kind nor its event gets through.
    const engine::Value attackType = ArgOf(args, "attackType");
    SendDataToServer(OneField("WorldBossFightReq", "attack_type", attackType));
    if (const int eventId = AttackEventId(attackType)) SendCustomAnalytics(eventId);
}

// Takes the dungeon id itself, not an argument table as ReqBossHelp does.
void NetReq::DailyBossHelpReq(const engine::Value& copyId) {
    SendDataToServer(OneField("DailyBossHelpReq", "Fuben_Id", copyId));
    SendCustomAnalytics(10028);
}

void NetReq::DailyBossHelpListReq() { SendDataToServer(gProtoDef->New("DailyBossHelpListReq")); }

void NetReq::DailyBossHelpFightReq(const engine::Value& args) {
    ProtoRecord record = gProtoDef->New("DailyBossHelpFightReq");
    record.Set("Fight_Boss_Log_Id", ArgOf(args, "Fight_Boss_Log_Id"));
    const engine::Value attackType = ArgOf(args, "attack_type");
    record.Set("attack_type", attackType);
    SendDataToServer(record);
    // The fight reports 10029 first and its attack kind second: attack_type 1 gives 10029 and then
    // 10026, while 0 gives 10029 alone.
    SendCustomAnalytics(10029);
    if (const int eventId = AttackEventId(attackType)) SendCustomAnalytics(eventId);
}

void NetReq::RankFightHistoryReq(const engine::Value& page) {
    SendDataToServer(OneField("RankFightHistory", "fight_type", page));
}

// Fills the same field as ReqFightReplay but under another record type, so a ranked log id has to
// go through this method.
void NetReq::RankFightHistoryVideo(const engine::Value& logId) {
    SendDataToServer(OneField("RankFightHistoryVideo", "User_Fight_Log_Id", logId));
}

// The record type has no Req ending, unlike the method, so the two names must not be swapped when
// searching or editing.
void NetReq::RankFightYesterdayRewardReq() { SendDataToServer(gProtoDef->New("RankFightYesterdayReward")); }
