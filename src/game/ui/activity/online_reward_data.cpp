/*
 * Keeps track of which online-time tier the player is waiting for and when that wait began. The
 * server supplies the start time. A tier's claim moment is that start plus the tier's minutes, so
 * the time left is worked out anew at every question instead of being counted down. The waiting
 * tier is held as a position in the list of table keys, and an empty position means that nothing
 * is waited for. Login data, 2008 replies and the midnight check all feed the same start and
 * position.
 */
#include "game/ui/activity/online_reward_data.h"

#include <algorithm>

#include "engine/clock.h"
#include "engine/log.h"
#include "game/data/reader/config_reader.h"
#include "game/data/reader/reader_seams.h"
#include "game/net/net_request.h"
#include "game/net/proto_id.h"
#include "game/system/event/event_system.h"

namespace {

using engine::Value;

// Gives null both without a config reader and when the table lookup throws a ScriptError, so
// callers handle one case: no tiers.
const table::Table* Tiers() {
    if (gConfigReader == nullptr) return nullptr;
    try {
        return &gConfigReader->GetTable("online_reward");
    } catch (const engine::ScriptError& e) {
        engine::LogError("[gOLRewardData] {}", e.what());
        return nullptr;
    }
}

std::int64_t MinutesOf(const Value& row) { return engine::GetInt(row, "timeMin", 0); }

}  // namespace

ActivityOLRewardData& ActivityOLRewardData::Instance() {
    static ActivityOLRewardData data;
    return data;
}

void ActivityOLRewardData::Init() {
    hasGotLoginMsg = true;
    // Called for its side effect: it fills the key list, and the returned reference is dropped.
    GetOLRewardIndex();
    RegProto();
}

void ActivityOLRewardData::SetData(std::int64_t waitingMin, std::int64_t sTime) {
    startTime = sTime;
    // Zero has to leave before the search below, because a row without "timeMin" also reads as 0
    // minutes and would match.
    if (waitingMin == 0) {
        SetID(0);
        return;
    }
    std::optional<std::int64_t> id;
    if (const table::Table* tiers = Tiers()) {
        for (const auto& [key, row] : tiers->GetRows()) {
            // The first row with these minutes wins. With keys 1, 2, 3 of 5, 10 and 30 minutes, a
            // value of 10 finds key 2, which SetID turns into position 1.
            if (MinutesOf(row) == waitingMin) {
                id = key;
                break;
            }
        }
    }
    SetID(id);  // minutes of no tier: the first
}

void ActivityOLRewardData::SetID(std::optional<std::int64_t> olRewardID) {
    const std::vector<std::int64_t>& ids = GetOLRewardIndex();
    if (!olRewardID) {
        curIndexs_i = ids.empty() ? std::nullopt : std::optional<std::size_t>(0);
    } else if (*olRewardID == 0) {
        curIndexs_i.reset();
    } else if (auto it = std::find(ids.begin(), ids.end(), *olRewardID); it != ids.end()) {
        curIndexs_i = static_cast<std::size_t>(it - ids.begin());
    }
}

const std::vector<std::int64_t>& ActivityOLRewardData::GetOLRewardIndex() {
    // An empty list is not taken as final: if the table could not be read yet, the next call tries
    // again.
    if (olRewardIndex.empty()) {
        if (const table::Table* tiers = Tiers()) {
            for (const auto& [key, row] : tiers->GetRows()) olRewardIndex.push_back(key);
        }
    }
    return olRewardIndex;
}

const Value* ActivityOLRewardData::GetCurWaitingReward() {
    if (!curIndexs_i) return nullptr;
    const std::vector<std::int64_t>& ids = GetOLRewardIndex();
    if (*curIndexs_i >= ids.size()) return nullptr;
    const table::Table* tiers = Tiers();
    return tiers != nullptr ? tiers->Find(ids[*curIndexs_i]) : nullptr;
}

void ActivityOLRewardData::ResetMesWhenNextDay() {
    if (!startTime) return;
    const std::int64_t now = table::seams::ServerTime();
    const engine::LocalTime t = engine::BreakDownLocal(now);
    if (t.hour != 0 || t.minute != 0) return;
    // a start given in the first seconds of the day already belongs to the new day
    if (now - *startTime < 10 && curIndexs_i) return;
    if (t.second == 10) {
        // The popup's countdown asks about every 0.05 s, so some twenty calls can fall within
        // second 10. The mark lets only the first one send; a call in another second of that
        // minute clears it.
        if (hasResetMark) return;
        hasResetMark = true;
        GetStartTimeFromServer();
    } else {
        hasResetMark = false;
    }
}

std::optional<std::int64_t> ActivityOLRewardData::GetLeftSec() {
    // The midnight check has no timer of its own in this class; it runs whenever the time left is
    // asked for.
    ResetMesWhenNextDay();
    const Value* row = GetCurWaitingReward();
    if (row == nullptr || !startTime) return std::nullopt;
    // With a start of 1000 and a 5 minute tier the claim opens at 1300: at 1240 this gives 60, at
    // 1400 it gives 0.
    return std::max<std::int64_t>(0, *startTime + MinutesOf(*row) * 60 - table::seams::ServerTime());
}

void ActivityOLRewardData::PrintTime() {
    const Value* row = GetCurWaitingReward();
    if (row == nullptr || !startTime) return;
    engine::LogInfo("[gOLRewardData] server time {}, start {}, claimable at {}", table::seams::ServerTime(), *startTime,
                    *startTime + MinutesOf(*row) * 60);
}

void ActivityOLRewardData::ReqOLReward() {
    const Value* row = GetCurWaitingReward();
    if (row == nullptr || gNetReq == nullptr) return;
    // The tier is named to the server by its minutes, not by its table key. The time left is not
    // checked here.
    gNetReq->OlRewardReq(Value(MinutesOf(*row)));
}

void ActivityOLRewardData::GetStartTimeFromServer() {
    // The same request with 0 minutes asks for the start time; its answer is recognised by an
    // empty reward list.
    if (gNetReq != nullptr) gNetReq->OlRewardReq(Value(0));
}

void ActivityOLRewardData::HandleOLRewardResp(const EventArg& arg) {
    const Value& msg = arg.Data();
    // A reply without "result" counts as refused too, and a refusal leaves the start and the tier
    // as they were.
    if (engine::GetBool(msg, "result") != true) {
        if (onRefused) onRefused(msg);
        return;
    }
    const Value* data = engine::Find(msg, "data");
    const Value* reward = data != nullptr ? engine::Find(*data, "reward") : nullptr;
    const std::optional<std::int64_t> start = data != nullptr ? engine::GetInt(*data, "starttime") : std::nullopt;
    if (reward == nullptr || !start) {
        engine::LogError("[gOLRewardData] a 2008 reply without its reward list or start time: ignored");
        return;
    }
    if (reward->empty()) {  // the start-time answer
        startTime = *start;
        SetID(std::nullopt);
        return;
    }
    // This must come before the position moves, or the observer would be told the next tier's
    // goods. The rewards come from the table row, not from the reply.
    if (const Value* row = GetCurWaitingReward(); row != nullptr && onClaimed) {
        if (const Value* rewards = engine::Find(*row, "rewards")) onClaimed(*rewards);
    }
    startTime = *start;
    if (engine::GetInt(*data, "next_time", 0) == 0) {
        curIndexs_i.reset();
        if (onTierMoved) onTierMoved(true);
        return;
    }
    // the tiers run in table order whatever the reply names next
    if (curIndexs_i && *curIndexs_i + 1 < GetOLRewardIndex().size()) {
        curIndexs_i = *curIndexs_i + 1;
    } else if (!curIndexs_i) {
        SetID(std::nullopt);
    } else {
        curIndexs_i.reset();
    }
    if (onTierMoved) onTierMoved(false);
}

void ActivityOLRewardData::RegProto() {
    // a new event bus (a new session of the client) has no registration yet
    if (gEvent == nullptr || registeredOn_ == gEvent) return;
    registeredOn_ = gEvent;
    gEvent->Reg(ProtoId::NE_OL_REWARD_RESP, this, "HandleOLRewardResp",
                [this](const EventArg& arg) { HandleOLRewardResp(arg); });
}

void ActivityOLRewardData::RemoveProto() {
    if (registeredOn_ == nullptr) return;
    // The remembered bus is only compared, never called through: if gEvent has changed since, the
    // registration is simply forgotten.
    const bool sameBus = registeredOn_ == gEvent;
    registeredOn_ = nullptr;
    if (sameBus) gEvent->Remove(ProtoId::NE_OL_REWARD_RESP, this, "HandleOLRewardResp");
}

void ActivityOLRewardData::Destroy() { RemoveProto(); }

void ActivityOLRewardData::Reset() {
    RemoveProto();
    hasGotLoginMsg = false;
    hasResetMark = false;
    // Emptying the list makes the next GetOLRewardIndex read the table again. The three observers
    // stay set.
    olRewardIndex.clear();
    curIndexs_i.reset();
    startTime.reset();
    indexs_iShow.reset();
}
