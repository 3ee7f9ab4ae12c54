// Records of the fight module (1301). The own zone id fields take the player record's value when
// the record is made; `my_User_Zone_Id` of the ranked fight is filled by its request method.
#include "game/net/proto_def.h"
#include "game/net/proto_id.h"

namespace {

using V = engine::Value;
using P = ProtoId;
constexpr auto kSerial = FieldSource::SerialId;
constexpr auto kZone = FieldSource::UserZoneId;

std::vector<RecordDef> FightRequestDefs() {
    return {
        // refresh_type: 1 plain list, 2 the player asked for new opponents
        {"EnemyListReq",
         {{"protoId", P::NE_ENEMYLIST_REQ}, {"serial_id", kSerial}, {"refresh_type", 1}, {"get_count", 10},
          {"User_Zone_Id", kZone}}},
        {"PVPFightReq",
         {{"protoId", P::NE_FIGHT_REQ}, {"serial_id", kSerial}, {"my_User_Zone_Id", kZone}, {"enemy_User_Zone_Id", 0}}},
        // Step: the exploration step of the encounter; attack_type: 1 normal, 2 all-out
        {"PVEFightReq",
         {{"protoId", P::NE_PVE_FIGHT_REQ}, {"serial_id", kSerial}, {"User_Zone_Id", kZone}, {"Step", 0},
          {"Fuben_Id", 0}, {"attack_type", 0}}},
        // fight_type: 1 fights the player started, 2 fights others started against the player
        {"FightHistoryReq",
         {{"protoId", P::NE_FIGHT_HISTORY_REQ}, {"serial_id", kSerial}, {"User_Zone_Id", kZone}, {"fight_type", 1}}},
        {"RankFightInfoReq", {{"protoId", P::NE_RANK_FIGHT_INFO_REQ}, {"serial_id", kSerial}}},
        // request_type: 0 the screen opens, 1 the player asks for another opponent
        {"RankFightMatchReq", {{"protoId", P::NE_RANK_FIGHT_MATCH_REQ}, {"serial_id", kSerial}, {"request_type", 0}}},
        {"RankFightFightReq",
         {{"protoId", P::NE_RANK_FIGHT_FIGHT_REQ}, {"serial_id", kSerial}, {"my_User_Zone_Id", 0},
          {"enemy_User_Zone_Id", 0}}},
        {"FightReplayReq",
         {{"protoId", P::NE_FIGHT_REPLAY_REQ}, {"serial_id", kSerial}, {"User_Zone_Id", kZone}, {"User_Fight_Log_Id", 0}}},
        {"BossHelpReq", {{"protoId", P::NE_BOSS_HELP_REQ}, {"serial_id", kSerial}, {"User_Zone_Id", kZone}, {"Fuben_Id", 0}}},
        // reportID: the last battle report the screen has, 0 at first
        {"WorldBossInfoReq", {{"protoId", P::NE_WORLD_BOSS_INFO_REQ}, {"serial_id", kSerial}, {"reportID", 0}}},
        {"WorldBossFightReq", {{"protoId", P::NE_WORLD_BOSS_FIGHT_REQ}, {"serial_id", kSerial}, {"attack_type", 0}}},
        {"DailyBossHelpReq",
         {{"protoId", P::NE_BOSS_HELP_REQ}, {"serial_id", kSerial}, {"User_Zone_Id", kZone}, {"Fuben_Id", 0}}},
        {"DailyBossHelpListReq", {{"protoId", P::NE_BOSS_HELP_LIST_REQ}, {"serial_id", kSerial}, {"User_Zone_Id", kZone}}},
        {"DailyBossHelpFightReq",
         {{"protoId", P::NE_BOSS_HELP_FIGHT_REQ}, {"serial_id", kSerial}, {"Fight_Boss_Log_Id", 0}, {"attack_type", 0}}},
        {"RankFightHistory",
         {{"protoId", P::NE_RANK_FIGHT_HISTORY_REQ}, {"serial_id", kSerial}, {"User_Zone_Id", kZone}, {"fight_type", 1}}},
        {"RankFightHistoryVideo",
         {{"protoId", P::NE_RANK_FIGHT_HISTORY_VIDEO_REQ}, {"serial_id", kSerial}, {"User_Fight_Log_Id", 0}}},
        {"RankFightYesterdayReward", {{"protoId", P::NE_RANK_FIGHT_YESTERDAY_REWARD_REQ}, {"serial_id", kSerial}}},
    };
}

}  // namespace

std::vector<RecordDef> FightRecordDefs() {
    std::vector<RecordDef> defs = FightRequestDefs();
    // damages: {index, name, damage}; mvp: {name, level, attack, defence, cardId, cardQuality};
    // reports: {reportType, userName, bossId, damage, id}
    defs.push_back({"WorldBossInfoResp",
                    {{"protoId", P::NE_WORLD_BOSS_INFO_RESP}, {"successed", 0}, {"errorCode", 0}, {"bossId", 0},
                     {"remainTime", 0}, {"hp", 0}, {"score", 0}, {"damages", V::array()}, {"mvp", V::object()},
                     {"reports", V::array()}}});
    // Declared; no handler fills it.
    defs.push_back({"WorldBossFightResp", {{"protoId", P::NE_WORLD_BOSS_FIGHT_RESP}, {"serial_id", 0}}});
    return defs;
}
