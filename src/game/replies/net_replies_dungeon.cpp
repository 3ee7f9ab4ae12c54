// Replies of the dungeon module (1600). The activity, exploration, progress and expedition
// replies are announced as reply records; the stage fight and the tower challenge as battle
// records, the reply travelling beside the record. A battle record that cannot be parsed raises:
// the handler is abandoned at the callback guard and nothing is announced, so no battle starts.
#include "engine/log.h"
#include "game/data/data_manager.h"
#include "game/net/net_error_box.h"
#include "game/net/net_neighbours.h"
#include "game/net/net_reply_forms.h"
#include "game/net/net_request.h"
#include "game/net/proto_def.h"
#include "game/net/proto_dispatch.h"
#include "game/net/proto_id.h"
#include "game/replies/net_replies.h"
#include "game/system/event/event_id.h"
#include "game/system/event/event_system.h"
#include "game/ui/fight/fight_data.h"

std::vector<RespRow> DungeonRespRows() {
    using P = ProtoId;
    using R = NetReplies;
    return {
        {P::NE_FUBEN_ACTIVITY_INFO_RESP, "HandleActivityCopyInfoResp", &R::HandleActivityCopyInfoResp},
        {P::NE_FUBEN_EXPLORE_RESP, "HandleCopyExploreResp", &R::HandleCopyExploreResp},
        {P::NE_FUBEN_PROGRESS_LIST_RESP, "HandleMainlyCopyInfos", &R::HandleMainlyCopyInfos},
        {P::NE_COPY_MAINLY_FIGHT_RESP, "HandleCopyMainlyFight", &R::HandleCopyMainlyFight},
        {P::NE_TRAIN_TOWER_CHALLENGE_RESP, "HandleTrainTowerChallengeResp", &R::HandleTrainTowerChallengeResp},
        {P::NE_TRAIN_TOWER_RESET_RESP, "HandleResetTowerResp", &R::HandleResetTowerResp},
        {P::NE_MAIN_FUBEN_SWEEP_RESP, "HandleMainCopySweepResp", &R::HandleMainCopySweepResp},
        {P::NE_TOWER_SWEEP_RESP, "HandleTowerSaoDangResp", &R::HandleTowerSaoDangResp},
        {P::NE_COPY_SKY_RESP, "HandleCopySkyInfos", &R::HandleCopySkyInfos},
    };
}

namespace {

using engine::Value;

using reply_forms::IsTrue;

// Returns a reference into the reply, or to a shared null when there is no data, so callers can
// look up members without a check. The reply must outlive the reference.
const Value& DataOf(const Value& r) {
    const Value* data = engine::Find(r, "data");
    return data != nullptr ? *data : EventArg::NullValue();
}

// The member as a list; nothing (an empty list) for anything else.
const Value& ListOf(const Value& obj, const char* key) {
    // Static because the function returns a reference, which would dangle if the empty list were a
    // local.
    static const Value kEmpty = Value::array();
    const Value* v = engine::Find(obj, key);
    return v != nullptr && v->is_array() ? *v : kEmpty;
}

// Copies a reply field into the record; a field the reply lacks keeps the record's default.
void CopyField(ProtoRecord& record, const char* field, const Value& from, const char* key) {
    // An explicit null counts as lacking too, so it cannot overwrite a default.
    if (const Value* v = engine::Find(from, key); v != nullptr && !v->is_null()) record.Set(field, *v);
}

// Collected items as {itemType, id[, count]}.
Value Collects(const Value& items, bool withCount) {
    Value out = Value::array();
    // Anything but a list gives an empty list, so the field built from this is a list in every
    // case.
    if (!items.is_array()) return out;
    for (const auto& item : items) {
        Value entry{{"itemType", ArgOf(item, "item_type")}, {"id", ArgOf(item, "id")}};
        if (withCount) entry["count"] = ArgOf(item, "count");
        out.push_back(std::move(entry));
    }
    return out;
}

// Works in two passes: the first makes one entry for each dungeon in fuben_list, the second adds
// the player's own progress to the entries with the same id. Progress for a dungeon outside
// fuben_list is dropped, and an entry without progress has neither collects nor boss.
Value ActivityEntries(const Value& data) {
    Value entries = Value::array();
    for (const auto& dungeon : ListOf(data, "fuben_list")) {
        entries.push_back({{"copyId", ArgOf(dungeon, "Fuben_Id")},
                           {"step", ArgOf(dungeon, "Step")},
                           {"openTimes", ArgOf(dungeon, "Open_Times")},
                           {"remainTime", ArgOf(dungeon, "cutdown_time")}});
    }
    for (const auto& own : ListOf(data, "userFubenList")) {
        const Value id = ArgOf(own, "Fuben_Id");
        for (auto& entry : entries) {
            // The null check matters because two missing ids would compare equal and join
            // unrelated entries. With Fuben_Id 7 on both sides, the entry with copyId 7 gets the
            // items and the boss.
            if (id.is_null() || entry["copyId"] != id) continue;
            entry["collects"] = Collects(ArgOf(own, "Collection_Item"), true);
            const Value monster = ArgOf(own, "monster");
            // Without a monster the boss key is left out altogether, so its presence is what tells
            // that there is one.
            if (monster.is_object() && !monster.empty()) {
                entry["boss"] = {{"id", ArgOf(monster, "Monster_Id")},
                                 {"hp", ArgOf(monster, "Health")},
                                 {"time", ArgOf(monster, "cutdowntime")},
                                 {"fightId", ArgOf(monster, "Fight_Boss_Log_Id")}};
            }
        }
    }
    return entries;
}

void FillExploreStep(ProtoRecord& record, const Value& data) {
    const Value& steps = ListOf(data, "explore_data");
    // Copied before the check for an empty step list, so the pass reward survives a reply that has
    // no step.
    CopyField(record, "isPassReward", data, "pass_reward");
    if (steps.empty()) {
        engine::LogWarn("net: exploration step without explore_data, announced as a step that met nothing");
        return;
    }
    const Value& step = steps[0];  // only the first element counts
    CopyField(record, "step", step, "step");
    CopyField(record, "exploreType", step, "result_type");
    CopyField(record, "Id", step, "id");
    // Type 6 brings a name, a level and a card id in place of a count; lv is filled from
    // Vip_Level. A step of any other type takes the count branch.
    if (engine::GetInt(step, "result_type") == 6) {
        CopyField(record, "name", step, "User_Name");
        CopyField(record, "lv", step, "Vip_Level");
        CopyField(record, "headId", step, "Card_SerialId");
    } else {
        CopyField(record, "Count", step, "count");
    }
}

}  // namespace

void NetReplies::HandleActivityCopyInfoResp(engine::Value& r) {
    // The odd spelling is the key by which the record type is looked up, so it cannot be tidied
    // here alone.
    ProtoRecord record = gProtoDef->New("ActivityCopyINfoResp");
    record.Set("successed", IsTrue(r));
    if (IsTrue(r)) {
        CopyField(record, "copyType", DataOf(r), "Fuben_Type_Id");
        record.Set("activityListData", ActivityEntries(DataOf(r)));
    }
    gEvent->Send(ProtoId::NE_FUBEN_ACTIVITY_INFO_RESP, record.Fields());
}

void NetReplies::HandleCopyExploreResp(engine::Value& r) {
    ProtoRecord record = gProtoDef->New("MainlyCopyExploreResp");
    record.Set("successed", IsTrue(r));
    // Copied before the outcome is looked at, so a refused exploration is announced with its code
    // and no box is shown from here.
    CopyField(record, "errorCode", r, "code");
    if (IsTrue(r)) FillExploreStep(record, DataOf(r));
    gEvent->Send(ProtoId::NE_FUBEN_EXPLORE_RESP, record.Fields());
}

void NetReplies::HandleMainlyCopyInfos(engine::Value& r) {
    ProtoRecord record = gProtoDef->New("MainlyCopyInfosResp");
    record.Set("successed", IsTrue(r));
    std::optional<std::int64_t> newest;
    if (IsTrue(r)) {
        record.Set("hasCollectedIds", ListOf(DataOf(r), "isGetCollectReward_FubenId"));
        for (const auto& copy : ListOf(DataOf(r), "list")) {
            const bool isNew = engine::GetInt(copy, "isNew") == 1;
            // The record has one slot for each kind, so the last copy of a kind wins. With
            // Fuben_Id 3 not new and 4 new, curCopyInfo holds copy 3, newlyCopyInfo holds copy 4
            // and newest becomes 4.
            record.Set(isNew ? "newlyCopyInfo" : "curCopyInfo",
                       Value{{"copyId", ArgOf(copy, "Fuben_Id")},
                             {"step", ArgOf(copy, "Step")},
                             {"collects", Collects(ArgOf(copy, "Collection_Item"), false)}});
            if (isNew) newest = engine::AsInt(ArgOf(copy, "Fuben_Id"));
        }
    }
    // Stored before the event goes out, so a listener that reads lastFubenId already sees the new
    // value. Without a new copy the old value stays.
    if (newest && gDataMgr != nullptr) gDataMgr->GetUserinfo().lastFubenId = *newest;
    gEvent->Send(ProtoId::NE_FUBEN_PROGRESS_LIST_RESP, record.Fields());
}

void NetReplies::HandleCopyMainlyFight(engine::Value& r) {
    if (!IsTrue(r)) {
        reply_forms::ShowErrorBox(r);
        return;
    }
    const Value& data = DataOf(r);  // {pass_reward, data: the battle record}
    FightData record;
    // Parse gets the wrapper with pass_reward and the inner data, whereas the tower challenge
    // below hands it the whole reply.
    record.Parse(data, false, FightData::MAIN_COPY_FIGHT);
    // the reply travels beside the record: the chapter screen takes the stage rewards from it
    gEvent->Send(ProtoId::NE_COPY_MAINLY_FIGHT_RESP, EventArg::Of(record, r));
}

void NetReplies::HandleTrainTowerChallengeResp(engine::Value& r) {
    if (!IsTrue(r)) {
        ShowTitledErrorBox(ArgOf(r, "code"));
        return;
    }
    FightData record;
    record.Parse(r, true, FightData::TOWER_FIGHT);
    // Set after Parse, so that nothing Parse writes can replace the reward.
    record.towerRewardData = DataManager::ParseReward(ArgOf(r, "pass_reward"));
    // Announced under the shared fight start event and not under the challenge's protocol id,
    // unlike the stage fight above.
    gEvent->Send(gEventId.FIGHT_START_PVP, EventArg::Of(record, r));
}

// These three go out unchanged even on failure, so listeners must check the result; the reset uses
// a named event, the sweeps their protocol ids.
void NetReplies::HandleResetTowerResp(engine::Value& r) { gEvent->Send(gEventId.E_RESET_TOWER_RESP, r); }
void NetReplies::HandleMainCopySweepResp(engine::Value& r) { gEvent->Send(ProtoId::NE_MAIN_FUBEN_SWEEP_RESP, r); }
void NetReplies::HandleTowerSaoDangResp(engine::Value& r) { gEvent->Send(ProtoId::NE_TOWER_SWEEP_RESP, r); }

void NetReplies::HandleCopySkyInfos(engine::Value& r) {
    // A reply without `result` counts as a success.
    if (engine::GetBool(r, "result") == false) {
        reply_forms::ShowErrorBox(r);
        return;
    }
    ProtoRecord record = gProtoDef->New("CopySkyResp");
    // One name serves as both record field and reply key, so the spellings have to match the reply
    // exactly.
    for (const char* field : {"oper", "uStatus", "countDwnTime", "reuqYzResultCode", "expendXzCount", "fbNum"})
        CopyField(record, field, r, field);
    const Value* reward = engine::Find(r, "revcReward");
    // Points into the record itself, so the writes below change what is sent; the reward is
    // skipped if the record has no such field.
    Value* held = record.Edit("revcReward");
    // The reward is read only for oper 3; for other values revcReward keeps its default.
    if (engine::GetInt(r, "oper") == 3 && reward != nullptr && reward->is_object() && held != nullptr) {
        const Value code = ArgOf(*reward, "respCode");
        if (!code.is_null()) (*held)["respCode"] = code;
        // The code is handed on whatever it is, the list only when it is 0: code 0 with two
        // triples appends both, code 5 leaves the list as it was.
        if (engine::AsInt(code) == 0)
            for (const auto& triple : ListOf(*reward, "list")) (*held)["list"].push_back(triple);
    }
    gEvent->Send(ProtoId::NE_COPY_SKY_RESP, record.Fields());
}
