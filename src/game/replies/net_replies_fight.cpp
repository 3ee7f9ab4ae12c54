// Replies of the fight module (1301) and its help push. Five replies carry a battle record that
// is parsed here and announced with the reply beside it; a record that cannot be parsed raises,
// which abandons the handler, so no battle starts. The world-boss and list replies are reshaped;
// the rest go on the bus as received.
#include <ctime>
#include <string>

#include <fmt/format.h>

#include "game/data/data_manager.h"
#include "game/net/net_error_box.h"
#include "game/net/net_neighbours.h"
#include "game/net/net_reply_forms.h"
#include "game/net/proto_dispatch.h"
#include "game/net/proto_id.h"
#include "game/replies/net_replies.h"
#include "game/system/event/event_id.h"
#include "game/system/event/event_system.h"
#include "game/ui/fight/fight_data.h"

using namespace reply_forms;

// Maps the fight protocol ids to the handlers that turn a server reply into an event, a message
// box or both. Handlers that start a battle check the reply and go through StartFight, which
// parses a record and sends it. Those that reshape build a new value under the names the listeners
// read, while PassOn forwards a reply without looking at it. The functions keep no state between
// replies, and only the history route writes into the reply itself. Some event keys come from
// ProtoId and others from gEventId, so a listener has to subscribe under the exact key its handler
// uses.
std::vector<RespRow> FightRespRows() {
    using P = ProtoId;
    using R = NetReplies;
    return {
        {P::NE_FIGHT_RESP, "HandlePVPFightResp", &R::HandlePVPFightResp},
        {P::NE_PVE_FIGHT_RESP, "HandlePVEFightResp", &R::HandlePVEFightResp},
        {P::NE_FIGHT_HISTORY_RESP, "HandleFightHistoryResp", &R::HandleFightHistoryResp},
        {P::NE_ENEMYLIST_RESP, "HandleEnemyListResp", &R::HandleEnemyListResp},
        {P::NE_BOSS_HELP_RESP, "HandleDailyBossHelpResp", &R::HandleDailyBossHelpResp},
        {P::NE_BOSS_HELP_LIST_RESP, "HandleDailyBossHelpListResp", &R::HandleDailyBossHelpListResp},
        {P::NE_BOSS_HELP_FIGHT_RESP, "HandleDailyBossHelpFightResp", &R::HandleDailyBossHelpFightResp},
        {P::NE_FIGHT_REPLAY_RESP, "HandleFightReplayResp", &R::HandleFightReplayResp},
        {P::NE_WORLD_BOSS_INFO_RESP, "HandleWorldBossInfo", &R::HandleWorldBossInfo},
        {P::NE_WORLD_BOSS_FIGHT_RESP, "HandleWorldBossFight", &R::HandleWorldBossFight},
        {P::NE_DAILY_BOSS_HELP_PUSH_REQ, "HandleDailyBossHelpPush", &R::HandleDailyBossHelpPush},
        {P::NE_RANK_FIGHT_INFO_RESP, "HandleRankInfoResp", &R::HandleRankInfoResp},
        {P::NE_RANK_FIGHT_FIGHT_RESP, "HandleRankFightResp", &R::HandleRankFightResp},
        {P::NE_RANK_FIGHT_MATCH_RESP, "HandleRankFightMatchResp", &R::HandleRankFightMatchResp},
        {P::NE_RANK_FIGHT_HISTORY_RESP, "HandleRankFightHistoryResp", &R::HandleRankFightHistoryResp},
        {P::NE_RANK_FIGHT_HISTORY_VIDEO_RESP, "HandleRankFightHistoryVideoResp", &R::HandleRankFightHistoryVideoResp},
        {P::NE_RANK_FIGHT_YESTERDAY_REWARD_RESP, "HandleRankFightYesterdayResp", &R::HandleRankFightYesterdayResp},
    };
}

namespace {

void PassOn(int key, const engine::Value& reply) { gEvent->Send(key, reply); }

// Parses the reply's record into a new battle record and announces it; raises when it cannot.
void StartFight(int key, const engine::Value& reply, bool isPvP, int fightType) {
    // isPvP and fightType go only into the record, while the event key is chosen separately by the
    // caller. The callers keep the two in step: FIGHT_START_PVP goes with true, FIGHT_START_PVE
    // with false.
    FightData record;
    record.Parse(reply, isPvP, fightType);
    gEvent->Send(key, EventArg::Of(record, reply));
}

// A replay is started only from a successful reply that carries a record.
void StartReplay(const engine::Value& reply) {
    const engine::Value* data = engine::Find(reply, "data");
    // The null test must stay ahead of is_object, because Find gives no pointer for a missing
    // field. A successful reply whose data is a list or a plain value ends in the error box too,
    // and no event is sent.
    if (!IsTrue(reply) || data == nullptr || !data->is_object()) {
        ShowErrorBox(reply);
        return;
    }
    // A replay shares the start event of a live arena fight; the ARENA_REPLAY type handed to Parse
    // is what tells them apart.
    StartFight(gEventId.FIGHT_START_PVP, reply, true, FightData::ARENA_REPLAY);
}

const engine::Value* Entries(const engine::Value& object, const char* key) {
    // A list may come as an array or as an object; looping over either yields its values, so
    // callers need not care which it was. An empty list still returns a pointer, and null means
    // the field is missing or holds something else.
    const engine::Value* list = engine::Find(object, key);
    return list != nullptr && (list->is_array() || list->is_object()) ? list : nullptr;
}

// Five entries of true, the k-th replaced by the k-th digit of the text (more digits add entries).
engine::Value FightProcessOf(const engine::Value& process) {
    // The text "101" gives [1, 0, 1, true, true], and the integer 101 gives the same because its
    // decimal text is read. Null, a fraction or any other type leaves five times true. Replaced
    // entries are the numbers 0 to 9, not booleans.
    engine::Value out = engine::Value::array({true, true, true, true, true});
    std::string digits;
    if (process.is_string()) digits = process.get<std::string>();
    else if (process.is_number_integer() || process.is_number_unsigned()) digits = process.dump();
    std::size_t k = 0;
    for (char c : digits) {
        // A skipped character does not advance k, so "1,0" fills the first two places just as "10"
        // does.
        if (c < '0' || c > '9') continue;
        // k grows by one per digit and so never passes the end of the list: the sixth digit finds
        // k equal to 5 and is appended as the sixth entry.
        if (k < out.size()) out[k] = c - '0';
        else out.push_back(c - '0');
        ++k;
    }
    return out;
}

engine::Value HistoryItemOf(const engine::Value& entry) {
    // a numeric text counts as its number
    const auto result = engine::GetNumber(entry, "Result");
    // A missing or unreadable Result counts as a fight not won, since the test needs both a value
    // and that value to be 1.
    return {{"logId", engine::GetOr(entry, "User_Fight_Log_Id")},
            {"enemyId", engine::GetOr(entry, "User_Zone_Id")},
            {"enemyName", engine::GetOr(entry, "User_Name")},
            {"isOwnWin", result && *result == 1},
            {"fightProcess", FightProcessOf(engine::GetOr(entry, "Fight_Process"))}};
}

// The history list of 1304 and 1316; the event goes out whatever the code.
void SendHistory(int key, engine::Value& reply) {
    engine::Value list = engine::Value::array();
    // Three outcomes differ for the player but not for the listeners: a refused reply and a reply
    // without a list each show a message, while an empty list shows none. In all three the event
    // carries an empty recordData.
    if (!IsOk(reply)) {
        Neighbours().ShowMessageBox("无战斗记录");
    } else if (const engine::Value* data = Entries(reply, "data")) {
        for (const auto& entry : *data) list.push_back(HistoryItemOf(entry));
    } else {
        Neighbours().ShowMessageBox("无历史记录");
    }
    // The two fields are added to the received reply, so listeners also still see its code and raw
    // data. The list is complete by now, and no pointer into the reply is used after it changes.
    reply["recordData"] = std::move(list);
    reply["fightType"] = engine::GetOr(reply, "fight_type");
    gEvent->Send(key, reply);
}

engine::Value NumberOf(const engine::Value& object, const char* key) {
    // The test asks whether a number was read, not whether it is nonzero, so 0 stays 0 and only an
    // unreadable or missing value becomes null.
    const auto n = engine::GetInt(object, key);
    return n ? engine::Value(*n) : engine::Value();
}

engine::Value EnemyOf(const engine::Value& entry) {
    engine::Value team = engine::Value::object();
    if (const engine::Value* members = Entries(entry, "Team")) {
        for (const auto& m : *members) {
            // The team is keyed by the position as text, because object keys are strings: Position
            // 3 with Card_Id 10 becomes {"3": 10}. A member without a readable position is left
            // out, and when two share a position the later one stays.
            if (const auto pos = engine::GetInt(m, "Position")) team[std::to_string(*pos)] = NumberOf(m, "Card_Id");
        }
    }
    return {{"id", NumberOf(entry, "User_Zone_Id")},       {"name", engine::GetOr(entry, "User_Name")},
            {"level", engine::GetOr(entry, "Vip_Level")},         {"rank", NumberOf(entry, "Ranking")},
            {"teamId", NumberOf(entry, "Team_Id")},        {"winPoint", NumberOf(entry, "Pvp_Count")},
            {"rewardWinPoint", NumberOf(entry, "Reward_Pvp_Count")}, {"tTeamCfg", std::move(team)}};
}

// The world-boss record of a successful reply; lists in the order received.
engine::Value WorldBossRecordOf(const engine::Value& reply) {
    // The record starts from the named definition, so a field that is not set below keeps what the
    // definition gives it.
    ProtoRecord record = gProtoDef->New("WorldBossInfoResp");
    record.Set("successed", true);
    const engine::Value data = engine::GetOr(reply, "data");
    record.Set("bossId", engine::GetOr(data, "Monster_Id"));
    record.Set("hp", engine::GetOr(data, "Health"));
    record.Set("remainTime", engine::GetOr(data, "cutdowntime"));
    record.Set("score", engine::GetOr(data, "value"));
    // Entries must succeed before data["rank"] is read: data is const, and indexing a const value
    // by a key it lacks is undefined. Edit may also yield no list, in which case the damages are
    // skipped.
    if (engine::Value* damages = record.Edit("damages"); damages && Entries(data, "rank")) {
        for (const auto& e : data["rank"])
            damages->push_back({{"index", engine::GetOr(e, "index")}, {"name", engine::GetOr(e, "User_Name")}, {"damage", engine::GetOr(e, "hurt")}});
    }
    // an empty MVP object stays empty: the screen shows the player's own values then
    if (const engine::Value* mvp = engine::Find(data, "mvp"); mvp != nullptr && mvp->is_object() && !mvp->empty()) {
        record.Set("mvp", {{"name", engine::GetOr(*mvp, "User_Name")}, {"level", engine::GetOr(*mvp, "Vip_Level")},
                           {"attack", engine::GetOr(*mvp, "attack")}, {"defence", engine::GetOr(*mvp, "defence")},
                           {"cardId", engine::GetOr(*mvp, "Card_SerialId")}, {"cardQuality", engine::GetOr(*mvp, "QUality")}});
    }
    if (engine::Value* reports = record.Edit("reports"); reports && Entries(data, "report")) {
        for (const auto& e : data["report"]) {
            // Each log entry nests its details under a second "report": the type and id are read
            // from the outer object, the name, boss and damage from the inner one.
            const engine::Value inner = engine::GetOr(e, "report");
            const engine::Value hurt = engine::GetOr(inner, "hurt");
            // A report without a hurt value is shown with damage 0 rather than null.
            reports->push_back({{"reportType", engine::GetOr(e, "log_type")}, {"userName", engine::GetOr(inner, "User_Name")},
                                {"bossId", engine::GetOr(inner, "Monster_Id")}, {"damage", hurt.is_null() ? engine::Value(0) : hurt},
                                {"id", engine::GetOr(e, "reportID")}});
        }
    }
    return RecordValue(record);
}

// "label: month/day hour:minute" of the next opening, in the device's local time.
std::string NextOpeningText(std::int64_t seconds) {
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm local{};
    // localtime_r fills the caller's own struct instead of the shared buffer that localtime uses.
    localtime_r(&t, &local);
    // tm_mon counts from 0, hence the added 1, and only the minutes are padded: tm_mon 4, day 3, 9
    // hours and 5 minutes read "5/3 9:05".
    return fmt::format("{}: {}/{} {}:{:02d}", Neighbours().LangText("下次活动开启时间"), local.tm_mon + 1,
                       local.tm_mday, local.tm_hour, local.tm_min);
}

}  // namespace

void NetReplies::HandlePVPFightResp(engine::Value& r) {
    if (!IsOk(r)) {
        // The titled box takes just the code, whereas the other fight handlers hand the whole
        // reply to ShowErrorBox.
        ShowTitledErrorBox(engine::GetOr(r, "code"));
        return;
    }
    StartFight(gEventId.FIGHT_START_PVP, r, true, FightData::ARENA_FIGHT);
}

void NetReplies::HandlePVEFightResp(engine::Value& r) {
    if (!IsOk(r)) {
        ShowErrorBox(r);
        return;
    }
    StartFight(gEventId.FIGHT_START_PVE, r, false, FightData::ACTIVITY_FIGHT);
}

void NetReplies::HandleDailyBossHelpFightResp(engine::Value& r) {
    if (!IsOk(r)) {
        ShowErrorBox(r);
        return;
    }
    // Parsed exactly like a PVE fight, but announced under its own protocol id, so listeners of
    // FIGHT_START_PVE do not hear it.
    StartFight(ProtoId::NE_BOSS_HELP_FIGHT_RESP, r, false, FightData::ACTIVITY_FIGHT);
}

void NetReplies::HandleFightReplayResp(engine::Value& r) { StartReplay(r); }
void NetReplies::HandleRankFightHistoryVideoResp(engine::Value& r) { StartReplay(r); }

void NetReplies::HandleFightHistoryResp(engine::Value& r) { SendHistory(gEventId.E_FIGHT_HISTORY_RESP, r); }
void NetReplies::HandleRankFightHistoryResp(engine::Value& r) { SendHistory(ProtoId::NE_RANK_FIGHT_HISTORY_RESP, r); }

void NetReplies::HandleEnemyListResp(engine::Value& r) {
    if (!IsOk(r)) {
        ShowErrorBox(r);
        return;
    }
    // Once the reply is accepted the event goes out even without entries, so that an empty
    // enemyList replaces the old one on the listener's side.
    engine::Value enemies = engine::Value::array();
    if (const engine::Value* data = Entries(r, "data")) {
        for (const auto& entry : *data) enemies.push_back(EnemyOf(entry));
    }
    gEvent->Send(gEventId.FIGHT_ENEMY_LIST,
                 engine::Value{{"restRefreshCount", NumberOf(r, "Leave_Refresh_Times")}, {"enemyList", enemies}});
}

void NetReplies::HandleWorldBossInfo(engine::Value& r) {
    if (IsTrue(r)) {
        gEvent->Send(gEventId.E_WORLD_BOSS_RESP, WorldBossRecordOf(r));
        return;
    }
    // Code 1303 is the one refusal that still reaches the listeners; other codes end in the error
    // box without an event. The opening time shown comes from the stored user info, not from this
    // reply.
    if (CodeOf(r) != 1303) {
        ShowErrorBox(r);
        return;
    }
    // Not open: the next opening, then the record with successed false and empty lists.
    Neighbours().ShowMessageBox(NextOpeningText(gDataMgr->GetUserinfo().worldBossOpenTime));
    ProtoRecord record = gProtoDef->New("WorldBossInfoResp");
    // The reply's own result is copied over; without that field the definition's value for
    // successed stays.
    if (const engine::Value* result = engine::Find(r, "result")) record.Set("successed", *result);
    gEvent->Send(gEventId.E_WORLD_BOSS_RESP, RecordValue(record));
}

void NetReplies::HandleDailyBossHelpResp(engine::Value& r) { PassOn(ProtoId::NE_BOSS_HELP_RESP, r); }
void NetReplies::HandleDailyBossHelpListResp(engine::Value& r) { PassOn(ProtoId::NE_BOSS_HELP_LIST_RESP, r); }
void NetReplies::HandleWorldBossFight(engine::Value& r) { PassOn(ProtoId::NE_WORLD_BOSS_FIGHT_RESP, r); }
void NetReplies::HandleDailyBossHelpPush(engine::Value& r) { PassOn(ProtoId::NE_DAILY_BOSS_HELP_PUSH_REQ, r); }
void NetReplies::HandleRankInfoResp(engine::Value& r) { PassOn(gEventId.E_RANK_FIGHT_INFO_RESP, r); }
void NetReplies::HandleRankFightResp(engine::Value& r) { PassOn(gEventId.E_RANK_FIGHT_FIGHT_RESP, r); }
void NetReplies::HandleRankFightMatchResp(engine::Value& r) { PassOn(gEventId.E_RANK_FIGHT_MATCH_RESP, r); }
void NetReplies::HandleRankFightYesterdayResp(engine::Value& r) {
    PassOn(ProtoId::NE_RANK_FIGHT_YESTERDAY_REWARD_RESP, r);
}
