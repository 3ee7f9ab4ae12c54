/*
 * Answers the ranked and score-arena requests by joining fixture data, loaded once when the
 * handlers are bound, with a standing kept in the account's notes. In ranked play a match stores
 * the rival it offers; the fight accepts that rival alone and drops it afterwards, so a match must
 * come before each fight. The arena stores no offer: its fight looks the opponent up in the lists
 * read from the fixture. Both fights copy the same battle reply, rebuild its record when the
 * connection has an account, settle the outcome and push the changed player keys before replying.
 */
#include "testserver/lib/handlers_ranked.h"

#include <algorithm>
#include <ctime>
#include <sstream>
#include <vector>

#include "testserver/lib/game_servers.h"
#include "testserver/lib/handlers_claims.h"
#include "testserver/lib/handlers_daily.h"
#include "testserver/lib/handlers_progress.h"
#include "testserver/lib/payments.h"
#include "testserver/lib/proto_ids.h"
#include "testserver/lib/replies.h"
#include "testserver/lib/settlements.h"
#include "testserver/lib/versus_records.h"

namespace testserver {

using engine::Value;

namespace {

// Where the standing begins: the fixture's info, kept in the shared notes so that the purchase
// (answered by the 1505 handler of the welfare module) can begin one too.
constexpr const char* kSeedKey = "ranked_seed";
constexpr const char* kStandingKey = "ranked";
constexpr std::size_t kReportsKept = 10;
constexpr std::int64_t kRewardRankLimit = 1500;
constexpr std::int64_t kArenaPointsKind = 4;

// The standing of the connection's account: {myinfo, lastlog, rival (the last match), refreshes,
// pick (the rival template of the last match)}.
Value& Standing(AccountService& accounts, const Session& s) {
    AccountService::Account* a = accounts.Of(s);
    Value& part = a != nullptr ? a->notes[kStandingKey] : accounts.SharedNotes()[kStandingKey];
    // The seed is copied in only while no standing object exists, so progress already stored is
    // not overwritten by the fixture. If there is no seed either, the object starts empty, and the
    // two checks below give callers a `myinfo` and a `lastlog` they can use without testing.
    if (!part.is_object()) part = accounts.SharedNotes().value(kSeedKey, Value::object());
    if (!part.contains("myinfo") || !part["myinfo"].is_object()) part["myinfo"] = Value::object();
    if (!part.contains("lastlog") || !part["lastlog"].is_array()) part["lastlog"] = Value::array();
    return part;
}

// An absent or non-integer value reads as 0, which the callers rely on: a standing without a
// challenge count has none left, and one without a rank gets no match.
std::int64_t Number(const Value& obj, const char* key) {
    const Value* v = engine::Find(obj, key);
    return v != nullptr ? engine::AsInt(*v).value_or(0) : 0;
}

// A reply body without its envelope: the rival's fields of a match fixture.
Value RivalOf(const Value& body) {
    // The envelope keys go so that the stored rival holds nothing but fields about the rival; the
    // match builds its own envelope.
    Value rival = body;
    for (const char* key : {"result", "code", "message"}) rival.erase(key);
    return rival;
}

// The record of an account's fight: its attack team against the opponent's cards at the
// opponent's level, won as the guide needs it while the guide's competition modules run and
// otherwise as the teams' strength decides; a connection of no account keeps the fixture's.
void BuildRecord(AccountService& accounts, const Session& s, Value& record, const std::vector<std::pair<std::int64_t, std::int64_t>>& theirs,
                 const Value& level) {
    if (accounts.Of(s) == nullptr) return;
    DesignTables& tables = accounts.Tables();
    // The level is the first number of a comma text, so "12,340" fights at level 12; a smaller
    // value than 1 is raised to 1.
    record = VersusRecord(record, OwnSide(accounts, tables, s, kAttackTeam), CardSide(tables, theirs, std::max<std::int64_t>(1, CommaFirst(level))),
                          GuideNeedsVersusWin(accounts.Record(s)) ? FightOutcome::kWon : FightOutcome::kByStrength);
}

// The rival's team: its team list when it has one, its general alone otherwise.
std::vector<std::pair<std::int64_t, std::int64_t>> RivalCards(const Value& rival) {
    auto cards = TeamCards(rival.value("Team", Value::array()), "Card_Id");
    const std::int64_t general = engine::AsInt(rival.value("Card_SerialId", Value())).value_or(0);
    // The general stands in only when the list gave no cards and its id is positive; with neither,
    // the result is empty.
    if (cards.empty() && general > 0) cards.emplace_back(5, general);
    return cards;
}

void Info(Server& game, AccountService& accounts, const Value& top3, Session& s, const Message& m) {
    Value& standing = Standing(accounts, s);
    // This is a copy, so the record's current name goes into the reply without being written to
    // the standing. When the record has no text name, the stored one is shown.
    Value myinfo = standing["myinfo"];
    const Value name = accounts.Record(s).value("User_Name", Value());
    if (name.is_string()) myinfo["User_Name"] = name;
    Value reply = Ok();
    reply["myinfo"] = std::move(myinfo);
    reply["top3"] = top3;
    reply["lastlog"] = standing["lastlog"];
    game.Reply(s, m, std::move(reply));
}

void Match(Server& game, AccountService& accounts, const std::vector<Value>& rivals, Session& s, const Message& m) {
    Value& standing = Standing(accounts, s);
    const std::int64_t rank = Number(standing["myinfo"], "Ranking");
    // Rank 1 has nobody above it, and a missing rank reads 0, so both are refused here. The rank
    // computation below relies on a rank of at least 2.
    if (rivals.empty() || rank <= 1) return game.Reply(s, m, Refusal(kCodeNothingToClaim, "no better ranked rival"));
    const bool refresh = engine::GetInt(m.json, "request_type", 0) == 1;
    std::int64_t refreshes = Number(standing, "refreshes");
    std::int64_t pick = 0;
    if (refresh) {
        // A refusal leaves the standing untouched, so the rival matched before can still be
        // fought. A refresh with no match before it is refused too, since the missing count reads
        // 0.
        if (refreshes <= 0) return game.Reply(s, m, Refusal(kCodeNoneLeft));
        --refreshes;
        // Refreshes walk through the rivals in a circle: with two of them the picks run 0, 1, 0,
        // 1.
        pick = (Number(standing, "pick") + 1) % static_cast<std::int64_t>(rivals.size());
    } else {
        // A first match restores the full number of refreshes and starts again at rival 0,
        // whatever was left from the match before.
        refreshes = kRankedRefreshes;
    }
    // A copy, because the rank and level set below belong to this player while the list serves all
    // connections.
    Value rival = rivals[static_cast<std::size_t>(pick)];
    // Always one ranked better than the player, however the player climbed.
    const std::int64_t theirs = Number(rival, "Ranking");
    // A fixture rank that is already better is kept. Otherwise rank 50 with pick 1 gives 50 - 1 -
    // 1 = 48, and rank 2 with pick 1 gives 0, raised to 1, which is still better than 2.
    if (theirs <= 0 || theirs >= rank) rival["Ranking"] = std::max<std::int64_t>(1, rank - 1 - pick);
    // A rival without a level in the fixture takes the player's own, and the fight later reads it
    // from the stored rival.
    if (!rival.contains("Vip_Level")) rival["Vip_Level"] = LevelOf(accounts.Record(s));
    rival["Leave_Fight_Count"] = refreshes;
    standing["refreshes"] = refreshes;
    standing["pick"] = pick;
    // The whole rival is stored, with its team and level, because the fight takes them from here;
    // the reply below names just seven fields, with null for an absent one.
    standing["rival"] = rival;
    Value reply = Ok();
    for (const char* key : {"User_Zone_Id", "Card_SerialId", "Ranking", "User_Name", "Attack_Count", "Defence_Count", "Leave_Fight_Count"})
        reply[key] = rival.value(key, Value());
    game.Reply(s, m, std::move(reply));
}

// The test for a value matters: two empty optionals compare equal, so without it a request naming
// no zone would match a rival that has none.
bool SameZone(const Value& a, const Value& b) {
    const auto x = engine::AsInt(a);
    return x.has_value() && x == engine::AsInt(b);
}

void RankedFight(Server& game, AccountService& accounts, ItemBook* items, const Value& battle, Session& s, const Message& m) {
    Value& standing = Standing(accounts, s);
    const Value rival = standing.value("rival", Value());
    // Checked before the challenge is spent, so a request naming someone other than the matched
    // rival costs nothing.
    if (!rival.is_object() || !SameZone(engine::GetOr(m.json, "enemy_User_Zone_Id"), rival.value("User_Zone_Id", Value())))
        return game.Reply(s, m, Refusal(kCodeUnknownRival, "no such rival matched"));
    Value& myinfo = standing["myinfo"];
    const std::int64_t challenges = Number(myinfo, "Ranking_Fight_Point");
    if (challenges <= 0) return game.Reply(s, m, Refusal(kCodeNoneLeft));
    // The challenge is spent before the outcome is known, so a defeat costs one as well.
    myinfo["Ranking_Fight_Point"] = challenges - 1;

    Value reply = battle;
    Value& record = reply["data"];
    BuildRecord(accounts, s, record, RivalCards(rival), rival.value("Vip_Level", Value()));
    // Set after the record is built, so that it names the matched rival whether the record was
    // rebuilt or is still the fixture's.
    record["enemy_info"] = Value{{"User_Zone_Id", rival.value("User_Zone_Id", Value())},
                                 {"Vip_Level", rival.value("Vip_Level", Value())},
                                 {"User_Name", rival.value("User_Name", Value())}};
    const bool won = engine::GetInt(record, "winner", 0) == 1;
    const std::int64_t rank = Number(myinfo, "Ranking");
    const std::int64_t theirs = Number(rival, "Ranking");
    // Rank 50 beating a rival at 48 moves to 48 and reports change 1 with value 48; a defeat stays
    // at 50 and reports change 0 with value 50.
    const bool climbed = won && theirs > 0 && theirs < rank;
    if (climbed) myinfo["Ranking"] = theirs;
    Value report{{"time", LocalTime(accounts.ServerNow(), "%m-%d %H:%M")},
                 {"User_Name", rival.value("User_Name", Value())},
                 {"isAttack", 1},
                 {"isWonWin", won ? 1 : 0},
                 {"rankChange", climbed ? 1 : 0},
                 {"rankValue", climbed ? theirs : rank}};
    Value reports = Value::array({std::move(report)});
    // The new report is already first, so at most nine older ones follow it in their order and the
    // oldest falls off.
    for (const Value& r : standing["lastlog"]) {
        if (reports.size() >= kReportsKept) break;
        reports.push_back(r);
    }
    standing["lastlog"] = std::move(reports);
    // A won fight grants the soul stones its settlement names, a lost one names none; the ranked
    // standing is the rank, so no win points are named either.
    if (record.contains("check_out") && record["check_out"].is_object()) record["check_out"].erase("Fight_Succ_Point");
    // Settled on the finished record, since the grants come from what its settlement names;
    // nothing is pushed when nothing was granted.
    const Value granted = SettleFight(accounts, items, s, record, {won, false});
    if (!granted.empty()) PushPlayerKeys(game, accounts, s, granted);
    // A rival is fought once; the next fight needs a new match.
    standing.erase("rival");
    // Noted for a defeat as well as a win.
    NoteDailyAction(game, accounts, s, DailyAction::RankedFight);
    game.Reply(s, m, std::move(reply));
}

// The mail that brings yesterday's reward: the reward's entries as attachments.
Value RewardMail(const Value& reward, std::int64_t yesterday, std::int64_t now, std::int64_t number) {
    // The reward's `result_type` becomes the attachment's `type`; a field missing from an entry is
    // written as 0.
    Value attachments = Value::array();
    for (const Value& r : reward.value("data", Value::array())) {
        attachments.push_back(Value{{"type", r.value("result_type", Value(0))}, {"id", r.value("id", Value(0))}, {"count", r.value("count", Value(0))}});
    }
    // The running number keeps the ids of one standing's reward mails apart: "rank1", then
    // "rank2".
    return Value{{"Mail_Id", "rank" + std::to_string(number)},
                 {"Mail_Title", "排位赛奖励"},
                 {"Type", 1},
                 {"Send_Name", "系统"},
                 {"Send_Time", LocalTime(now, "%Y-%m-%d %H:%M:%S")},
                 {"Mail_Content", "您昨日的排位赛排名为第" + std::to_string(yesterday) + "名，奖励请查收。"},
                 {"Reward_Content", std::move(attachments)}};
}

void YesterdayReward(Server& game, AccountService& accounts, MailBook* mails, const Value& reward, Session& s, const Message& m) {
    Value& standing = Standing(accounts, s);
    Value& myinfo = standing["myinfo"];
    const std::int64_t yesterday = Number(myinfo, "Yesterday_Rank");
    // The flag must be 1 and yesterday's rank from 1 to 1500; a missing rank reads 0 and is
    // refused.
    if (Number(myinfo, "Yesterday_Reward_Flag") != 1 || yesterday <= 0 || yesterday > kRewardRankLimit)
        return game.Reply(s, m, Refusal(kCodeNothingToClaim, "no reward to claim"));
    // Cleared before the mail goes out, so a repeated claim is refused by the check above.
    myinfo["Yesterday_Reward_Flag"] = 0;
    if (mails != nullptr) {
        // The count lives in the standing, so numbering goes on from the last mail sent for it.
        const std::int64_t number = Number(standing, "rewardMails") + 1;
        standing["rewardMails"] = number;
        mails->MailTo(s, RewardMail(reward, yesterday, accounts.ServerNow(), number));
    }
    // The reply carries the reward with or without a mailbox.
    game.Reply(s, m, reward);
}

}  // namespace

Value ArenaOpponents(const Value& competition) {
    Value opponents = Value::object();
    for (const auto& [name, body] : competition.items()) {
        // The name is compared by its beginning, so several lists, each with its own suffix, are
        // gathered into one table.
        if (name.rfind("1305", 0) != 0) continue;
        const Value* list = engine::Find(body, "data");
        if (list == nullptr || !list->is_array()) continue;
        for (const Value& entry : *list) {
            const auto id = engine::AsInt(entry.value("User_Zone_Id", Value()));
            // Entries without a readable zone id are left out, and when an id appears twice the
            // later entry replaces the earlier.
            if (id) opponents[std::to_string(*id)] = entry;
        }
    }
    return opponents;
}

namespace {

void ArenaFight(Server& game, AccountService& accounts, ItemBook* items, const Value& battle, const Value& opponents, Session& s,
                const Message& m) {
    const auto id = engine::AsInt(engine::GetOr(m.json, "enemy_User_Zone_Id"));
    const Value* opponent = id ? engine::Find(opponents, std::to_string(*id)) : nullptr;
    // An unreadable id ends here too. This comes before the ticket is taken, so a refused opponent
    // costs no ticket.
    if (opponent == nullptr) return game.Reply(s, m, Refusal(kCodeUnknownRival, "no such opponent offered"));
    // The ticket is asked for only when there is both an item book and an account; other
    // connections fight without one.
    if (items != nullptr && accounts.Of(s) != nullptr && !items->Take(s, kArenaTicket, 1)) return game.Reply(s, m, Refusal(kCodeNoTicket));
    Value reply = battle;
    Value& record = reply["data"];
    BuildRecord(accounts, s, record, TeamCards(opponent->value("Team", Value::array()), "Card_Id"), opponent->value("Vip_Level", Value()));
    record["enemy_info"] = Value{{"User_Zone_Id", *id},
                                 {"Vip_Level", opponent->value("Vip_Level", Value())},
                                 {"User_Name", opponent->value("User_Name", Value())}};
    const bool won = engine::GetInt(record, "winner", 0) == 1;
    const std::int64_t gain = won ? Number(*opponent, "Reward_Pvp_Count") : 0;
    Value& checkOut = record["check_out"];
    // The settlement may be missing from the record, so it is made an object before the points are
    // written into it.
    if (!checkOut.is_object()) checkOut = Value::object();
    checkOut["Fight_Succ_Point"] = gain;
    // A win grants the soul stones the settlement names; a defeat names none.
    const Value granted = SettleFight(accounts, items, s, record, {won, false});
    const Value& player = accounts.Record(s);
    // The points go out before the counts: the arena tab redraws its figures when the counts
    // change, so the points must already be in place then, whatever order a push is applied in.
    Value points{{"Fight_Succ_Point", WinPointsAfter(player.value("Fight_Succ_Point", Value()), kArenaPointsKind, gain)}};
    // The stones join the points in one push; should both hold the same key, the granted value
    // stands.
    points.update(granted);
    accounts.SetPlayerKeys(s, points);
    SendPlayerPush(game, s, points);
    // The count rises after a defeat too, though its wins do not.
    const Value counts{{"Fight_Count", FightCountAfter(accounts.Record(s).value("Fight_Count", Value()), won)}};
    accounts.SetPlayerKeys(s, counts);
    s.Send(proto::kPlayerPush, Ok(counts), game.NextPushWaterId());
    NoteDailyAction(game, accounts, s, DailyAction::ScoreArena);
    game.Reply(s, m, std::move(reply));
}

// The entries of a "a,b|c,d" text, each with at least `width` numbers.
std::vector<std::vector<std::int64_t>> Entries(const Value& text, std::size_t width) {
    // Text that is not a string gives no entries, and empty pieces are skipped: "4,120||1,5" at
    // width 3 gives {4,120,0} and {1,5,0}. Callers may therefore index up to the width without
    // checking.
    std::vector<std::vector<std::int64_t>> out;
    if (!text.is_string()) return out;
    std::stringstream bars(text.get<std::string>());
    std::string entry;
    while (std::getline(bars, entry, '|')) {
        if (entry.empty()) continue;
        out.push_back(CommaNumbers(Value(entry), width));
    }
    return out;
}

// The reverse of Entries, except that padded zeros are written out; no entries give an empty text.
std::string JoinEntries(const std::vector<std::vector<std::int64_t>>& entries) {
    std::string text;
    for (const auto& e : entries) {
        if (!text.empty()) text += '|';
        text += CommaText(e);
    }
    return text;
}

}  // namespace

// The first entry of the kind counts: "1,5,0|4,120,1" gives 120.
std::int64_t ArenaPoints(const Value& record) {
    for (const auto& e : Entries(record.value("Fight_Succ_Point", Value()), 3))
        if (e[0] == kArenaPointsKind) return e[1];
    return 0;
}

// A win turns "3,7|1,2" into "4,8|1,2", a defeat into "3,8|1,2". Missing entries are filled with
// zeros first, so a first win on an empty text gives "1,1|0,0".
std::string FightCountAfter(const Value& text, bool won) {
    auto entries = Entries(text, 2);
    while (entries.size() < 2) entries.push_back({0, 0});
    entries[0][0] += won ? 1 : 0;
    entries[0][1] += 1;
    return JoinEntries(entries);
}

// With kind 4 and gain 30, "1,5,0|4,120,1" becomes "1,5,0|4,150,1", the flag kept. Without such an
// entry "4,30,0" is added at the end; a gain of 0 adds one as well.
std::string WinPointsAfter(const Value& text, std::int64_t kind, std::int64_t gain) {
    auto entries = Entries(text, 3);
    for (auto& e : entries) {
        if (e[0] != kind) continue;
        e[1] += gain;
        return JoinEntries(entries);
    }
    entries.push_back({kind, gain, 0});
    return JoinEntries(entries);
}

void BuyRankedChallenge(Server& game, AccountService& accounts, Session& s, const Message& m) {
    Value& myinfo = Standing(accounts, s)["myinfo"];
    const std::int64_t bought = Number(myinfo, "Ranking_Buy_Count");
    // The first purchase costs 10 and the third 30.
    const std::int64_t price = 10 * (bought + 1);
    const auto paid = PayDiamonds(accounts, s, price);
    // Returning here leaves the purchase count and the challenges as they were, so the next try
    // has the same price.
    if (!paid) return game.Reply(s, m, Refusal(kCodeShortDiamonds));
    const Value changed = *paid;
    accounts.SetPlayerKeys(s, changed);
    myinfo["Ranking_Buy_Count"] = bought + 1;
    myinfo["Ranking_Fight_Point"] = Number(myinfo, "Ranking_Fight_Point") + 1;
    s.Send(proto::kPlayerPush, Ok(changed), game.NextPushWaterId());
    game.Reply(s, m, Ok(Value::object()));
}

// The handlers keep their own copies of the fixture data but hold `game`, `accounts`, `items` and
// `mails` by reference or pointer, so these must live as long as the handlers can be called.
void BindStandingFights(Server& game, const std::string& fixtureDir, AccountService& accounts, ItemBook* items, MailBook* mails) {
    const Value competition = LoadFixture(fixtureDir, "fight/competition");
    const Value info = competition.value("1313", Value::object());
    // Stored at binding so that a standing begun by any later request, the purchase included,
    // finds its seed.
    accounts.SharedNotes()[kSeedKey] = Value{{"myinfo", info.value("myinfo", Value::object())},
                                             {"lastlog", info.value("lastlog", Value::array())}};
    const Value top3 = info.value("top3", Value::array());
    std::vector<Value> rivals;
    const Value teams = competition.value("rival_teams", Value::object());
    // The order sets the picks: the first body answers a first match, the second a refresh. A
    // missing body is skipped, and with no rivals at all a match is refused.
    for (const char* name : {"1315", "1315_again"}) {
        const Value* body = engine::Find(competition, name);
        if (body == nullptr || !body->is_object()) continue;
        Value rival = RivalOf(*body);
        // the rival's defence team, which the fight against it shows (the match reply names only its general)
        const auto zone = engine::AsInt(rival.value("User_Zone_Id", Value()));
        const Value* team = zone && teams.is_object() ? engine::Find(teams, std::to_string(*zone)) : nullptr;
        if (team != nullptr) rival["Team"] = *team;
        rivals.push_back(std::move(rival));
    }
    const Value battle = BattleReply(fixtureDir, "pvp");
    // Without the fixture's reply, a claim answers success with an empty list.
    const Value reward = LoadFixture(fixtureDir, "fight/replies").value("1318", Ok(Value::array()));
    const Value opponents = ArenaOpponents(competition);

    game.On(1313, [&game, &accounts, top3](Session& s, const Message& m) { Info(game, accounts, top3, s, m); });
    game.On(1315, [&game, &accounts, rivals](Session& s, const Message& m) { Match(game, accounts, rivals, s, m); });
    game.On(1314, [&game, &accounts, items, battle](Session& s, const Message& m) { RankedFight(game, accounts, items, battle, s, m); });
    game.On(1318, [&game, &accounts, mails, reward](Session& s, const Message& m) { YesterdayReward(game, accounts, mails, reward, s, m); });
    game.On(1301, [&game, &accounts, items, battle, opponents](Session& s, const Message& m) {
        ArenaFight(game, accounts, items, battle, opponents, s, m);
    });
}

}  // namespace testserver
