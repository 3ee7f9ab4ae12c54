// Records of the dungeon module (1600): the requests, and the reply records its handlers fill
// and announce in place of the replies. Fields in declared order; `protoId` never reaches a body.
#include "game/net/proto_def.h"
#include "game/net/proto_id.h"

namespace {

using V = engine::Value;

// The dungeon in progress or the newest stage of the main-story progress.
V CopyInfo() { return {{"copyId", 0}, {"step", 0}, {"collects", V::array()}}; }

}  // namespace

std::vector<RecordDef> DungeonRecordDefs() {
    constexpr auto kSerial = FieldSource::SerialId;
    using P = ProtoId;
    return {
        {"ActivityCopyInfoReq", {{"protoId", P::NE_FUBEN_ACTIVITY_INFO_REQ}, {"serial_id", kSerial}}},
        // Fuben_Id: the exploration dungeon to take one step in
        {"MainlyCopyExploreReq", {{"protoId", P::NE_FUBEN_EXPLORE_REQ}, {"serial_id", kSerial}, {"Fuben_Id", 0}}},
        // Fuben_Type_Id: 1 main story, 2 exclusive dungeons, 11 daily dungeons, 12 weekly dungeons
        {"CopyInfosReq",
         {{"protoId", P::NE_FUBEN_PROGRESS_LIST_REQ},
          {"serial_id", kSerial},
          {"User_Zone_Id", FieldSource::UserZoneId},
          {"Fuben_Type_Id", 0}}},
        // Fuben_Id: the stage; Friend_User_Zone_Id: always 0
        {"CopyMainlyFightReq",
         {{"protoId", P::NE_COPY_MAINLY_FIGHT_REQ}, {"serial_id", kSerial}, {"Fuben_Id", 0}, {"Friend_User_Zone_Id", 0}}},
        // Tower_Id: the floor to challenge
        {"TrainTowerChallengeReq", {{"protoId", P::NE_TRAIN_TOWER_CHALLENGE_REQ}, {"serial_id", kSerial}, {"Tower_Id", 0}}},
        {"TrainTowerResetReq", {{"protoId", P::NE_TRAIN_TOWER_RESET_REQ}, {"serial_id", kSerial}}},
        // count: the number of runs
        {"CopyMainlySweepReq",
         {{"protoId", P::NE_MAIN_FUBEN_SWEEP_REQ}, {"serial_id", kSerial}, {"Fuben_Id", 0}, {"count", 0}}},
        {"TowerSaoDangReq", {{"protoId", P::NE_TOWER_SWEEP_REQ}, {"serial_id", kSerial}}},
        // oper: 1 the expedition's state, 2 start, 3 collect, 4 the price of finishing at once.
        // args: fbType 1 ordinary / 2 guild area, fbNum the area, setTimeNum minutes, useXZ 1 pay
        {"CopySkyReq",
         {{"protoId", P::NE_COPY_SKY_REQ},
          {"serial_id", kSerial},
          {"oper", 0},
          {"args", {{"fbType", 0}, {"fbNum", 0}, {"setTimeNum", 0}, {"useXZ", 0}}}}},

        // activityListData: entries {copyId, step, openTimes, remainTime[, collects][, boss]}
        {"ActivityCopyINfoResp",
         {{"protoId", P::NE_FUBEN_ACTIVITY_INFO_RESP},
          {"successed", false},
          {"copyType", 0},
          {"activityListData", V::array()},
          {"remainTime", {{"day", 0}, {"hour", 0}, {"minute", 0}}}}},
        // exploreType: 0 nothing, 1 coins, 2 soul-stone fragments, 3 a card, 4 an item,
        // 5 a monster, 6 another player (then name, lv and headId)
        {"MainlyCopyExploreResp",
         {{"protoId", P::NE_FUBEN_EXPLORE_RESP},
          {"successed", false},
          {"errorCode", -1},
          {"step", 0},
          {"exploreType", 0},
          {"Id", 0},
          {"Count", 0},
          {"isPassReward", 0},
          {"name", ""},
          {"lv", 0},
          {"headId", 0}}},
        {"MainlyCopyInfosResp",
         {{"protoId", P::NE_FUBEN_PROGRESS_LIST_RESP},
          {"successed", 0},
          {"hasCollectedIds", V::array()},
          {"curCopyInfo", CopyInfo()},
          {"newlyCopyInfo", CopyInfo()}}},
        // uStatus: 1 idle, 2 under way; countDwnTime 0 when the reward can be collected;
        // revcReward.respCode 0 collected (1006 too few diamonds), list of {category, id, count}
        {"CopySkyResp",
         {{"protoId", P::NE_COPY_SKY_RESP},
          {"oper", 0},
          {"uStatus", 0},
          {"countDwnTime", 0},
          {"reuqYzResultCode", 0},
          {"fbNum", 0},
          {"revcReward", {{"respCode", 0}, {"list", V::array()}}},
          {"expendXzCount", 0}}},
    };
}
