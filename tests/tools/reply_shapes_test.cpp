// Every reply and push the bundled server can send, from its fixture files and from its handlers
// driven over loopback, has the shape the client reads: a list where the client walks a list, an
// object where it reads members, and the members the client reads of the kinds it reads them as.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/file_utils.h"
#include "engine/log.h"
#include "native/client_net_mgr.h"
#include "native/io_loop.h"
#include "support/net_pump.h"
#include "testserver/lib/game_servers.h"

namespace {

using engine::Value;
using testsupport::PumpUntil;

// The kinds a JSON value can be asked to have; `Is` does the matching. NumberOrText is for members
// that may arrive as 5 or as "5", while Number refuses the text form. A new kind needs its own
// case in `Is`, or it falls through to the final false and matches nothing.
enum class Kind { Any, Number, Text, NumberOrText, List, Object, Bool };

// One required member. Lists of these are requirements, not full descriptions: a member that is
// present but not listed is never a fault. The name is a bare pointer, so it must outlive the
// list; the tables here use string literals.
struct Member {
    const char* name;
    Kind kind;
};

// The shape of a successful reply's `data`: its kind and, for an object, the members it must
// carry; for a list, the kind of each entry and the members each entry must carry.
struct Shape {
    // The kind is tested before the entries or members of `data` are walked in `Faults`, so a
    // mismatch here yields one fault instead of one per missing member.
    Kind data;
    std::vector<Member> members;
    // Needed where `members` is empty, since nothing else would then look at the entries. With the
    // 1608 row, `data` of [113, 114] gives two faults because each entry must be an object. Where
    // `members` is filled, a non-object entry is already reported as lacking them, so Any is
    // enough.
    Kind entry = Kind::Any;
    // Members of the body itself beside `data` (the tower fight's `pass_reward`).
    std::vector<Member> beside = {};
};

// The table from protocol id to the shape of a successful reply. An id without a row still has its
// `result` and `code` checked by `Faults`, and 1819 and 2101 get their own checks there instead of
// a row. An empty member list means that just the kind of `data` matters.
const std::map<std::uint32_t, Shape>& Shapes() {
    // Built once, on the first call, and then shared, so the returned reference and iterators into
    // the map stay valid for the whole run.
    static const std::map<std::uint32_t, Shape> shapes = {
        {1104, {Kind::Object,
                {{"Vip_Level", Kind::Text}, {"Vip_Title", Kind::List}, {"Experience", Kind::Number}, {"User_Energy", Kind::Number},
                 {"Max_User_Energy", Kind::Number}, {"User_Physicl", Kind::Number}, {"Max_User_Physicl", Kind::Number},
                 {"Gold_Coin", Kind::Text}, {"Recharge_Coin", Kind::Text}, {"Last_Fuben_SerialId", Kind::Number},
                 {"Last_Tower_SerialId", Kind::Text}, {"today_resetTowerTimes", Kind::Number}, {"Active_Count", Kind::Text},
                 {"LuckWish_State", Kind::Number}, {"LuckTruntable", Kind::Number}, {"User_Union_Id", Kind::Number},
                 {"New_User_Guide_Flag", Kind::Text}, {"Server_Time", Kind::Number}}}},
        {1106, {Kind::Object, {}}},
        {1201, {Kind::List, {{"User_Card_Id", Kind::Number}, {"Card_SerialId", Kind::Number}, {"Quality", Kind::Number}, {"Level", Kind::Number}}}},
        {1208, {Kind::List, {{"State", Kind::Number}, {"User_Card_Id", Kind::Number}}}},
        {1216, {Kind::List, {{"Card_SerialId", Kind::Number}}}},
        {1218, {Kind::Object, {{"reward", Kind::List}, {"CardType", Kind::NumberOrText}, {"NextRewardCount", Kind::NumberOrText}}}},
        // the arena fight's battle record, its settlement naming the points and soul stones won
        {1301, {Kind::Object,
                {{"winner", Kind::Number}, {"check_out", Kind::Object}, {"enemy_info", Kind::Object}, {"step1", Kind::Object}, {"step2", Kind::List}}}},
        {1305, {Kind::List,
                {{"User_Zone_Id", Kind::NumberOrText}, {"User_Name", Kind::Text}, {"Ranking", Kind::NumberOrText}, {"Team", Kind::List}}}},
        {1307, {Kind::List,
                {{"Fight_Boss_Log_Id", Kind::Number}, {"User_Name", Kind::Text}, {"Monster_Id", Kind::Number}, {"Health", Kind::Number}}}},
        {1312, {Kind::Object, {{"Action_Type", Kind::Number}, {"Fight_Boss_Log_Id", Kind::Number}, {"User_Name", Kind::Text}}}},
        // the ranked fight's battle record, naming the rival
        {1314, {Kind::Object, {{"winner", Kind::Number}, {"enemy_info", Kind::Object}, {"step1", Kind::Object}, {"step2", Kind::List}}}},
        // the daily boss's and a friend's boss's battle records, with the hit points they leave
        {1303, {Kind::Object, {{"winner", Kind::Number}, {"Monster_Health", Kind::Number}, {"step1", Kind::Object}, {"step2", Kind::List}}}},
        {1308, {Kind::Object, {{"winner", Kind::Number}, {"Monster_Health", Kind::Number}, {"step1", Kind::Object}, {"step2", Kind::List}}}},
        {1403, {Kind::List, {{"Team_Type", Kind::Number}, {"Team_Id", Kind::Number}, {"data", Kind::List}}}},
        {1503, {Kind::Object, {{"Goods_SerialId", Kind::NumberOrText}, {"Order_Count", Kind::NumberOrText}}}},
        {1601, {Kind::Object, {{"Fuben_Type_Id", Kind::Number}, {"fuben_list", Kind::List}, {"userFubenList", Kind::List}}}},
        {1602, {Kind::Object, {{"explore_data", Kind::List}}}},
        {1604, {Kind::Object, {{"pass_reward", Kind::List}, {"data", Kind::Object}}}},
        {1605, {Kind::Object, {{"winner", Kind::Number}, {"check_out", Kind::Object}, {"step1", Kind::Object}, {"step2", Kind::List}}, Kind::Any,
                {{"pass_reward", Kind::List}}}},
        {1606, {Kind::Object, {}}},
        // one entry per run or floor, each an object whose list members are its rewards
        {1607, {Kind::List, {}, Kind::Object}},
        {1608, {Kind::List, {}, Kind::Object}},
        {1701, {Kind::List, {{"Item_Id", Kind::Number}, {"Item_Count", Kind::Number}}}},
        {1703, {Kind::Object, {{"Li_new_card", Kind::List}}}},
        {1704, {Kind::List, {{"Item_Id", Kind::Number}, {"Item_Count", Kind::Number}}}},
        {1801, {Kind::List, {{"User_Zone_Id", Kind::Number}, {"User_Name", Kind::Text}}}},
        {1806, {Kind::List, {{"Mail_Id", Kind::NumberOrText}, {"Mail_Title", Kind::Text}}}},
        {1815, {Kind::List, {{"Mail_Id", Kind::NumberOrText}}}},
        {1816, {Kind::Object, {{"State", Kind::Number}}}},
        {2001, {Kind::List, {}}},
        {2005, {Kind::List, {}}},
        // the mini-games' and welfare rows' reward triples
        {2007, {Kind::List, {}, Kind::List}},
        // the online reward: what it granted, the next countdown's start and the next tier's minutes
        {2008, {Kind::Object, {{"reward", Kind::List}, {"starttime", Kind::Number}, {"next_time", Kind::Number}}}},
        // reward triples {category, id, count}
        {2102, {Kind::List, {}, Kind::List}},
        {2201, {Kind::List, {{"User_Arms_Id", Kind::Number}, {"Arms_SerialId", Kind::Number}}}},
        {2209, {Kind::List, {{"User_Arms_Id", Kind::Number}, {"Flag", Kind::Number}}}},
        {2301, {Kind::Object, {{"user", Kind::Object}}}},
        {2304, {Kind::List, {{"Union_Id", Kind::Number}, {"name", Kind::Text}}}},
        {2306, {Kind::List, {{"name", Kind::Text}, {"User_Zone_Id", Kind::Number}}}},
        {2307, {Kind::Object, {{"Union_Id", Kind::Number}, {"name", Kind::Text}}}},
        {2308, {Kind::Object, {{"Union_Id", Kind::Number}, {"name", Kind::Text}}}},
        {2311, {Kind::Object, {{"User_Zone_Id", Kind::Number}, {"Union_Level", Kind::Number}}}},
        {2312, {Kind::Object, {{"union", Kind::Object}, {"user", Kind::Object}}}},
        {2313, {Kind::List, {{"name", Kind::Text}, {"User_Zone_Id", Kind::Number}, {"Union_Level", Kind::Number}}}},
        {2315, {Kind::Object, {{"Union_Id", Kind::Number}, {"name", Kind::Text}}}},
    };
    return shapes;
}

// Number takes whole and fractional values alike but not digits in a string: 1 passes and "1" does
// not, which the case TaskProgressAsText relies on. A null value matches nothing but Any.
bool Is(const Value& v, Kind kind) {
    // There is no default label, so a compiler that warns about unhandled enumerators can point at
    // a kind added without a case.
    switch (kind) {
    case Kind::Any: return true;
    case Kind::Number: return v.is_number();
    case Kind::Text: return v.is_string();
    case Kind::NumberOrText: return v.is_number() || v.is_string();
    case Kind::List: return v.is_array();
    case Kind::Object: return v.is_object();
    case Kind::Bool: return v.is_boolean();
    }
    return false;
}

// Appends one fault per missing or mistyped member and carries on, so a single run lists every
// problem. `where` is the path shown in front of each fault, and `faults` is added to, never
// cleared, which lets callers chain several checks into one list.
void MembersFaults(const Value& v, const std::vector<Member>& members, const std::string& where, std::vector<std::string>& faults) {
    for (const Member& m : members) {
        // A value that is no object is treated as lacking each member. A number where a fighter
        // should be therefore gives one "has no" fault per required name, and callers need not
        // test the kind first.
        const Value* member = v.is_object() ? engine::Find(v, m.name) : nullptr;
        if (member == nullptr) {
            faults.push_back(where + " has no " + m.name);
        } else if (!Is(*member, m.kind)) {
            // The offending value is printed whole, so a count sent as text shows up with its
            // quotes.
            faults.push_back(where + "." + m.name + " is of the wrong kind: " + member->dump());
        }
    }
}

// A versus battle record (arena, ranked, tower): both teams of fighters the playback maps by
// position, and five duels, each with its winner and the halves present.
void VersusRecordFaults(const Value& record, const std::string& where, std::vector<std::string>& faults) {
    // The empty object stands in for an absent `step1`, so the checks below still run and report
    // the missing teams by name.
    const Value step1 = engine::GetOr(record, "step1", Value::object());
    for (const char* side : {"my_team", "enemy_team"}) {
        const Value team = engine::GetOr(step1, side);
        MembersFaults(team, {{"team_data", Kind::List}, {"attack_base_count", Kind::Number}, {"defence_base_count", Kind::Number},
                             {"attack_up_count", Kind::Number}, {"defence_up_count", Kind::Number}},
                      where + " step1." + side, faults);
        // An absent `team_data` becomes an empty list here and gives no fighter faults; its
        // absence has already been reported by the check just above.
        for (const Value& f : engine::GetOr(team, "team_data", Value::array()))
            MembersFaults(f, {{"Position", Kind::Number}, {"Card_SerialId", Kind::Number}, {"BaseAttack", Kind::Number}, {"BaseDefence", Kind::Number},
                              {"Skill_Id", Kind::List}},
                          where + " step1." + side + " fighter", faults);
    }
    const Value rounds = engine::GetOr(record, "step2", Value::array());
    // Only the upper limit is tested. Fewer rounds pass, even none, while the shape rows for 1301,
    // 1314 and 1605 separately demand that `step2` is a list.
    if (rounds.size() > 5) faults.push_back(where + " has more than five rounds");
    for (const Value& round : rounds) {
        MembersFaults(round, {{"winner", Kind::Number}}, where + " round", faults);
        for (const char* side : {"my_team", "enemy_team"}) {
            // A round may carry one side's half, both or neither, so an absent half is no fault.
            // The test must come before `round[side]`: indexing a const object by a key it lacks
            // is undefined, not a null.
            if (round.is_object() && round.contains(side))
                MembersFaults(round[side], {{"my", Kind::Object}, {"enemy", Kind::Object}, {"Card_SerialId", Kind::Number}, {"skill", Kind::List}},
                              where + " round." + side, faults);
        }
    }
}

// The ranking reply's lists by its type (its members sit beside `result`): the arena's one score
// list in a list with the own entry in a list, the ranked fight's rows with the own entry itself.
void RankingFaults(const Value& body, const std::string& where, std::vector<std::string>& faults) {
    // What each ranking row must carry. Ranking and Rank_Value have to be numbers here, whereas
    // the own entry below may give them as text.
    const std::vector<Member> row = {{"User_Zone_Id", Kind::NumberOrText}, {"User_Name", Kind::Text}, {"Ranking", Kind::Number},
                                     {"Rank_Value", Kind::Number},         {"Card_SerialId", Kind::NumberOrText}};
    const std::vector<Member> own = {{"Ranking", Kind::NumberOrText}, {"Rank_Value", Kind::NumberOrText}};
    const Value data = engine::GetOr(body, "data");
    const Value mine = engine::GetOr(body, "my_rank");
    // The reply's own `type` picks the layout to expect. One that is absent or cannot be read as
    // an integer becomes 0, and a value other than 3 or 5 leaves the function without adding a
    // fault.
    const std::int64_t type = engine::AsInt(engine::GetOr(body, "type")).value_or(0);
    if (type == 3) {
        // The order of the three tests matters: `data[0]` may be read only once `data` is known to
        // be a non-empty list. So [] is refused, while [[]] passes as a ranking with no rows. The
        // return hands back the void result of push_back, which ends the function with that one
        // fault.
        if (!data.is_array() || data.empty() || !data[0].is_array()) return faults.push_back(where + " data is no list of lists");
        for (const Value& r : data[0]) MembersFaults(r, row, where + " row", faults);
        // Type 3 wraps the own entry in a list, so a bare object is refused here before `mine[0]`
        // is read. ArenaRankingOwnEntryNotInAList covers this.
        if (!mine.is_array() || mine.empty()) return faults.push_back(where + " my_rank is no list");
        MembersFaults(mine[0], own, where + " my_rank", faults);
    } else if (type == 5) {
        if (!data.is_array()) return faults.push_back(where + " data is no list");
        for (const Value& r : data) MembersFaults(r, row, where + " row", faults);
        // For type 5 the own entry is passed as it is. If it came wrapped in a list, it would be
        // reported as lacking both members.
        MembersFaults(mine, own, where + " my_rank", faults);
    }
}

// What is wrong with a body sent under `protoId` (nothing for a sound one).
std::vector<std::string> Faults(std::uint32_t protoId, const Value& body) {
    // Faults gather here through the whole function. The early returns are for bodies that the
    // later steps could not examine or have no need to.
    std::vector<std::string> faults;
    const std::string id = std::to_string(protoId);
    // The lookups below need an object. A message whose JSON did not parse is stored as null by
    // the driven tests' callback, so it would end here with this fault.
    if (!body.is_object()) return {id + " is not an object"};
    // The two members demanded of every body, whatever its id. They are checked ahead of the shape
    // table, so refusals and ids without a row are held to them too.
    const Value* result = engine::Find(body, "result");
    const Value* code = engine::Find(body, "code");
    if (result == nullptr || !result->is_boolean()) faults.push_back(id + " has no boolean result");
    if (code == nullptr || !code->is_number()) faults.push_back(id + " has no number code");
    // The task push: its members, or those of its `data` off the wire, are tasks {Task_SerialId,
    // state, target {c, n} when present}.
    if (protoId == 2101) {
        // Tasks are taken from `data` when it is an object and otherwise from the body itself, so
        // both layouts go through the same loop. TaskWithoutState uses the flat one and
        // TasksOffTheWire the wrapped one.
        const Value* wired = engine::Find(body, "data");
        for (const auto& [key, task] : (wired != nullptr && wired->is_object() ? *wired : body).items()) {
            // In the flat layout `result` and `code` sit beside the tasks. Being a boolean and a
            // number, they are skipped here instead of being reported as broken tasks.
            if (!task.is_object()) continue;
            MembersFaults(task, {{"Task_SerialId", Kind::Number}, {"state", Kind::Number}}, id + " " + key, faults);
            if (task.contains("target")) MembersFaults(task["target"], {{"c", Kind::Number}, {"n", Kind::Number}}, id + " " + key + ".target", faults);
        }
    }
    // The shape rules hold for a success alone. A `result` that is missing or not a boolean counts
    // as no success, and `get` is reached only after the kind test, since it throws on another
    // kind.
    const bool succeeded = result != nullptr && result->is_boolean() && result->get<bool>();
    if (protoId == 1819 && succeeded) RankingFaults(body, id, faults);
    // These three ids share one record layout. The record is searched before the kind of `data` is
    // tested, so a badly broken reply can add faults from both places.
    if ((protoId == 1301 || protoId == 1314 || protoId == 1605) && succeeded) VersusRecordFaults(engine::GetOr(body, "data"), id, faults);
    const auto shape = Shapes().find(protoId);
    // A refusal ends here: {"result": false, "code": 1002} is sound without `data`. So is a
    // success whose id has no row, once the checks above have found nothing.
    if (shape == Shapes().end() || !succeeded) return faults;
    // `beside` is looked up in the body and not in `data`. For 1605 this is what refuses a reply
    // whose `pass_reward` is absent from the top level, as in TowerRewardsOutsideTheBody.
    MembersFaults(body, shape->second.beside, id, faults);
    if (protoId == 1605) {
        // A missing `pass_reward` is read as an empty list, because the line above has already
        // reported it.
        for (const Value& r : body.value("pass_reward", Value::array()))
            MembersFaults(r, {{"result_type", Kind::Number}, {"id", Kind::Number}, {"count", Kind::Number}}, id + " pass_reward", faults);
    }
    // The drawn cards, which the reveal and the results list read one by one.
    if (protoId == 1703) {
        const Value cards = engine::GetOr(engine::GetOr(body, "data"), "Li_new_card", Value::array());
        // Something other than a list is replaced by an empty one, so it is not walked as if it
        // held cards; the 1703 row reports its wrong kind further down.
        for (const Value& card : cards.is_array() ? cards : Value::array())
            MembersFaults(card,
                          {{"User_Card_Id", Kind::Number}, {"Card_SerialId", Kind::Number}, {"Quality", Kind::Number}, {"Level", Kind::Number},
                           {"Skill", Kind::Object}, {"Attack", Kind::Number}, {"Defence", Kind::Number}},
                          id + " Li_new_card", faults);
    }
    // The activity dungeons' entries and a step's find.
    if (protoId == 1601) {
        const Value data = engine::GetOr(body, "data", Value::object());
        for (const Value& e : engine::GetOr(data, "fuben_list", Value::array()))
            MembersFaults(e, {{"Fuben_Id", Kind::Number}, {"Step", Kind::Number}, {"Open_Times", Kind::Number}, {"cutdown_time", Kind::Number}},
                          id + " fuben_list", faults);
        for (const Value& e : engine::GetOr(data, "userFubenList", Value::array())) {
            // `monster` must be an object even when no boss is waiting; the empty object is how
            // that state is written.
            MembersFaults(e, {{"Fuben_Id", Kind::Number}, {"Collection_Item", Kind::List}, {"monster", Kind::Object}}, id + " userFubenList", faults);
            const Value monster = engine::GetOr(e, "monster", Value::object());
            // The boss's members are required only when the object has some content. {} passes,
            // while a monster with Health "20000" is refused because Health must be a number.
            if (monster.is_object() && !monster.empty())
                MembersFaults(monster,
                              {{"Monster_Id", Kind::Number}, {"Health", Kind::Number}, {"cutdowntime", Kind::Number}, {"Fight_Boss_Log_Id", Kind::Number}},
                              id + " monster", faults);
        }
    }
    if (protoId == 1602) {
        // The 1602 row asks only that `explore_data` is a list. This adds that it holds something
        // and checks the first entry, so [] is refused although its kind is right.
        const Value found = engine::GetOr(engine::GetOr(body, "data", Value::object()), "explore_data", Value::array());
        if (!found.is_array() || found.empty()) faults.push_back(id + " explore_data has no entry");
        else MembersFaults(found[0], {{"step", Kind::Number}, {"result_type", Kind::Number}}, id + " explore_data[0]", faults);
    }
    // A settlement's soul stones are whole counts and its rewards a list, when it names them.
    if (protoId == 1301) {
        // Each of these members is optional, so `contains` comes first, both to let an absent one
        // pass and because a const object must not be indexed by a key it lacks. {"Piece2": "1"}
        // adds a fault; {"Piece2": 1} does not.
        const Value checkOut = engine::GetOr(engine::GetOr(body, "data"), "check_out", Value::object());
        for (const char* key : {"Fight_Succ_Point", "Piece1", "Piece2", "Piece3"})
            if (checkOut.contains(key) && !checkOut[key].is_number()) faults.push_back(id + " check_out." + key + " is no number");
        if (checkOut.contains("pass_reward") && !checkOut["pass_reward"].is_array()) faults.push_back(id + " check_out.pass_reward is no list");
    }
    const Value* data = engine::Find(body, "data");
    // The final gate before `data` is walked. Below it the pointer is not null and the value has
    // the kind its row names, which in this table is either a list or an object.
    if (data == nullptr || !Is(*data, shape->second.data)) {
        // The printed value is cut to 80 characters, since a whole list or battle record would
        // bury the message.
        faults.push_back(id + " data is of the wrong kind: " + (data != nullptr ? data->dump().substr(0, 80) : "none"));
        return faults;
    }
    if (data->is_array()) {
        for (std::size_t i = 0; i < data->size(); ++i) {
            const std::string where = id + " data[" + std::to_string(i) + "]";
            // The entry's kind and its members are checked separately, with the index in the path,
            // so the third bad entry reads as "data[2]". An empty list has nothing to check and
            // passes.
            if (!Is((*data)[i], shape->second.entry)) faults.push_back(where + " is of the wrong kind");
            MembersFaults((*data)[i], shape->second.members, where, faults);
        }
    } else {
        MembersFaults(*data, shape->second.members, id + " data", faults);
    }
    // A sweep's run or floor: every list member holds reward entries {result_type, id, count}.
    if ((protoId == 1607 || protoId == 1608) && data->is_array()) {
        for (const Value& entry : *data) {
            if (!entry.is_object()) continue;
            // The names of the reward lists are not fixed, so whichever member holds a list is
            // taken as one and the others are skipped. {"coin": [{"result_type": 1, "id": 1}]}
            // under 1607 gives "1607 data.coin has no count".
            for (const auto& [field, list] : entry.items()) {
                if (!list.is_array()) continue;
                for (const Value& r : list)
                    MembersFaults(r, {{"result_type", Kind::Number}, {"id", Kind::Number}, {"count", Kind::Number}}, id + " data." + field, faults);
            }
        }
    }
    return faults;
}

// The protocol id a fixture key names: "1305", "1305_one" and the like; 0 for another key.
std::uint32_t IdOfKey(const std::string& key) {
    // Counts the leading digits. The cast to unsigned char in the loop is needed because
    // std::isdigit is undefined for a negative char, which a non-ASCII key could produce.
    std::size_t digits = 0;
    while (digits < key.size() && std::isdigit(static_cast<unsigned char>(key[digits]))) ++digits;
    // Exactly four digits, followed by the end or an underscore. "1305_one" gives 1305, while
    // "13051", "130" and "1305x" give 0. Callers may use 0 as "no protocol" because it has no row
    // in the shape table.
    if (digits != 4 || (digits < key.size() && key[digits] != '_')) return 0;
    // std::stoul cannot throw here: the test above leaves exactly four decimal digits.
    return static_cast<std::uint32_t>(std::stoul(key.substr(0, digits)));
}

// Tests the checker itself on small hand-written bodies, so that a clean result from the two
// larger tests means something. Several cases come in pairs, one sound body and one that differs
// in a detail. A new rule in `Faults` belongs here with such a pair.
TEST(ReplyShapes, TheCheckRefusesWhatTheClientCannotRead) {
    // `sound` is true when `Faults` must return an empty list and false when it must return at
    // least one entry.
    struct Case {
        const char* name;
        std::uint32_t id;
        Value body;
        bool sound;
    };
    // In these nested braces, a list made up of pairs that each start with a string becomes an
    // object. Real lists are therefore spelled `Value::array`, and dropping that word can silently
    // turn a list into an object. DrawBeyondTheBag also shows that a success may carry a code
    // other than 1000: the code need only be a number.
    const Case cases[] = {
        {"SweepAsOneObject", 1608, {{"result", true}, {"code", 1000}, {"data", {{"Tower_Id", 103}, {"pass_reward", Value::array()}}}}, false},
        {"SweepAsAList", 1608, {{"result", true}, {"code", 1000}, {"data", Value::array({{{"pass_reward", Value::array()}}})}}, true},
        {"SweepFloorsAsNumbers", 1608, {{"result", true}, {"code", 1000}, {"data", Value::array({113, 114})}}, false},
        {"SweepRunRewardWithoutItsCount", 1607,
         {{"result", true}, {"code", 1000}, {"data", Value::array({{{"coin", Value::array({{{"result_type", 1}, {"id", 1}}})}}})}}, false},
        {"SweepRunOfRewardLists", 1607,
         {{"result", true}, {"code", 1000},
          {"data", Value::array({{{"coin", Value::array({{{"result_type", 1}, {"id", 1}, {"count", 140}}})}, {"exp", Value::array({{{"result_type", 7}, {"id", 0}, {"count", 2}}})}}})}},
         true},
        {"MemberOfTheWrongKind", 2311, {{"result", true}, {"code", 1000}, {"data", {{"User_Zone_Id", "x"}, {"Union_Level", 2}}}}, false},
        {"MissingMember", 1312, {{"result", true}, {"code", 1000}, {"data", {{"Action_Type", 1}}}}, false},
        {"RefusalNeedsNoData", 1608, {{"result", false}, {"code", 1002}}, true},
        {"NoCode", 1106, {{"result", true}, {"data", Value::object()}}, false},
        {"TaskWithoutState", 2101, {{"result", true}, {"code", 1000}, {"1", {{"Task_SerialId", 119001}}}}, false},
        {"TasksOffTheWire", 2101, {{"result", true}, {"code", 1000}, {"data", {{"1", {{"Task_SerialId", 119001}, {"state", 2}}}}}}, true},
        {"TaskProgressAsText", 2101, {{"result", true}, {"code", 1000}, {"1", {{"Task_SerialId", 119001}, {"state", 1}, {"target", {{"c", "1"}, {"n", 5}}}}}}, false},
        {"ArenaSettlementStonesAsText", 1301,
         {{"result", true}, {"code", 1000}, {"data", {{"winner", 1}, {"check_out", {{"Piece2", "1"}}}, {"enemy_info", Value::object()}}}}, false},
        {"ArenaSettlement", 1301,
         [] {
             // The lambda is called on the spot to build the body from the shared "pvp" record.
             // `check_out` is set on it because the 1301 row requires that member, whereas the
             // 1314 row does not, so RankedRecord below uses the record as it comes.
             Value r = testserver::BattleReply(testserver::DefaultFixtureDir(), "pvp");
             r["data"]["check_out"] = {{"Piece2", 1}};
             return r;
         }(),
         true},
        {"DrawnCardWithoutSkills", 1703,
         {{"result", true}, {"code", 1000},
          {"data", {{"Li_new_card", Value::array({{{"User_Card_Id", 1}, {"Card_SerialId", 10153}, {"Quality", 1}, {"Level", 1}, {"Attack", 140}, {"Defence", 180}}})}}}}, false},
        {"DrawBeyondTheBag", 1703,
         {{"result", true}, {"code", 1009},
          {"data", {{"Li_new_card", Value::array({{{"User_Card_Id", 1}, {"Card_SerialId", 10153}, {"Quality", 1}, {"Level", 1},
                                                   {"Skill", {{"skill1", 0}}}, {"Attack", 140}, {"Defence", 180}}})}}}}, true},
        {"WaitingBossHealthAsText", 1601,
         {{"result", true}, {"code", 1000},
          {"data", {{"Fuben_Type_Id", 11}, {"fuben_list", Value::array()},
                    {"userFubenList", Value::array({{{"Fuben_Id", 90001}, {"Collection_Item", Value::array()},
                                                     {"monster", {{"Monster_Id", 201001}, {"Health", "20000"}, {"cutdowntime", 60},
                                                                  {"Fight_Boss_Log_Id", 1}}}}})}}}},
         false},
        {"NoBossWaiting", 1601,
         {{"result", true}, {"code", 1000},
          {"data", {{"Fuben_Type_Id", 11}, {"fuben_list", Value::array()},
                    {"userFubenList", Value::array({{{"Fuben_Id", 90001}, {"Collection_Item", Value::array()}, {"monster", Value::object()}}})}}}},
         true},
        {"StepThatFindsNothingAtAll", 1602, {{"result", true}, {"code", 1000}, {"data", {{"explore_data", Value::array()}}}}, false},
        {"TowerRewardsOutsideTheBody", 1605, {{"result", true}, {"code", 1000}, {"data", {{"winner", 1}, {"check_out", Value::object()}}}}, false},
        {"RankedRecordWithoutTeams", 1314,
         {{"result", true}, {"code", 1000}, {"data", {{"winner", 1}, {"enemy_info", Value::object()}, {"step2", Value::array()}}}}, false},
        {"RankedRecord", 1314, testserver::BattleReply(testserver::DefaultFixtureDir(), "pvp"), true},
        {"RankedRecordFighterWithoutSkills", 1314,
         [] {
             Value r = testserver::BattleReply(testserver::DefaultFixtureDir(), "pvp");
             // Removes one member from one fighter in an otherwise sound record, so the expected
             // fault comes from the depth of the versus check: "1314 step1.enemy_team fighter has
             // no Skill_Id".
             r["data"]["step1"]["enemy_team"]["team_data"][0].erase("Skill_Id");
             return r;
         }(),
         false},
        {"ArenaRankingRowsInOneList", 1819,
         {{"result", true}, {"code", 1000}, {"type", 3},
          {"data", Value::array({Value::array({{{"User_Zone_Id", 1}, {"User_Name", "a"}, {"Ranking", 1}, {"Rank_Value", 9}, {"Card_SerialId", 10011}}})})},
          {"my_rank", Value::array({{{"Ranking", 1}, {"Rank_Value", 9}}})}},
         true},
        {"ArenaRankingRowsNotInAList", 1819,
         {{"result", true}, {"code", 1000}, {"type", 3},
          {"data", Value::array({{{"User_Zone_Id", 1}, {"User_Name", "a"}, {"Ranking", 1}, {"Rank_Value", 9}, {"Card_SerialId", 10011}}})},
          {"my_rank", Value::array({{{"Ranking", 1}, {"Rank_Value", 9}}})}},
         false},
        {"ArenaRankingOwnEntryNotInAList", 1819,
         {{"result", true}, {"code", 1000}, {"type", 3}, {"data", Value::array({Value::array()})}, {"my_rank", {{"Ranking", 1}, {"Rank_Value", 9}}}},
         false},
    };
    for (const Case& c : cases) {
        // Adds the case's name to a failure, which would otherwise show only a mismatch of two
        // booleans.
        SCOPED_TRACE(c.name);
        // EXPECT rather than ASSERT, so one failing case does not hide those after it.
        EXPECT_EQ(Faults(c.id, c.body).empty(), c.sound);
    }
}

// Walks the fixture directory with its subfolders and gathers the faults of every file before
// judging, so one run shows them all. A new JSON fixture is picked up without being listed here.
TEST(ReplyShapes, EveryFixtureReplyHasTheShapeTheClientReads) {
    std::vector<std::string> faults;
    int checked = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(testserver::DefaultFixtureDir())) {
        if (entry.path().extension() != ".json") continue;
        const auto text = engine::ReadFileText(entry.path());
        // An unreadable file and one that does not parse both end as an empty optional. The ASSERT
        // below stops the test on either, since the loops after it dereference the value.
        const auto json = text ? engine::ParseJson(*text) : std::nullopt;
        ASSERT_TRUE(json) << entry.path();
        const std::string file = entry.path().filename().string();
        // Prefixes each fault with the file and key it came from and counts the body, sound or
        // not.
        auto check = [&](std::uint32_t id, const Value& body, const std::string& where) {
            for (const std::string& f : Faults(id, body)) faults.push_back(where + ": " + f);
            ++checked;
        };
        for (const auto& [key, body] : json->items()) {
            const std::uint32_t id = IdOfKey(key);
            // Passes over entries that are not replies: keys that name no protocol, values that
            // are no object and objects without a `result`.
            if (id == 0 || !body.is_object() || !body.contains("result")) continue;
            check(id, body, file + " " + key);
        }
        // The player information: one reply per part.
        if (file == "player.json") {
            // The copy must have a name. `items()` only refers to the object it is called on, so
            // calling it on the temporary in the loop header would leave the loop reading a
            // destroyed value. Unlike the entries above, these parts are checked even when they
            // lack a `result`, which is then a fault.
            const Value parts = json->value("data", Value::object());
            for (const auto& [key, part] : parts.items()) {
                if (IdOfKey(key) != 0) check(IdOfKey(key), part, file + " data." + key);
            }
        }
    }
    // An empty fault list proves nothing if hardly anything was read. The floor makes the test
    // fail when files or keys stop being recognised.
    EXPECT_GT(checked, 100);
    EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
}

// The handlers' own bodies: the shipped level-45 account plays through the modules whose replies
// the server builds, and every reply and push it hears is checked.
class DrivenShapes : public testing::Test {
protected:
    void SetUp() override {
        // The port is asked of the running server, so `servers` has to be up first; as a member it
        // is constructed before SetUp runs.
        game = mgr.CNM_ConnectToSrv("127.0.0.1", servers.game.Port(), 2000);
        mgr.CNM_SetMsgCbFun(game, [this](int, int notify, int, int protoId, int, const std::string& json) {
            if (notify == native::kNotifyConnected) connected = true;
            // Replies and pushes go into the same list in order of arrival. Text that does not
            // parse is kept as null instead of being dropped, so `Faults` can refuse it.
            if (notify == native::kNotifyMessage) heard.push_back({static_cast<std::uint32_t>(protoId), engine::ParseJson(json).value_or(nullptr)});
            return 10;
        });
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no request is sent over
        // a connection that never opened.
        ASSERT_TRUE(PumpUntil([&] { return connected; }));
    }
    // Sends one request and waits until a message with the same id comes back, so requests run
    // strictly one after another. What it waits for is a reply, not a success: a refusal ends the
    // wait as well.
    void Ask(std::uint32_t protoId, const Value& body) {
        // The count is taken before sending. Several ids are asked more than once, and an earlier
        // reply would otherwise satisfy the wait at once.
        const std::size_t replies = RepliesTo(protoId);
        mgr.CNM_SendData(game, 1001, static_cast<int>(protoId), 1, body.dump());
        EXPECT_TRUE(PumpUntil([&] { return RepliesTo(protoId) > replies; })) << "reply to " << protoId;
    }
    // Counts everything heard under the id, pushes included, which is why it can also show that
    // the 1815 mail arrived.
    std::size_t RepliesTo(std::uint32_t protoId) const {
        std::size_t n = 0;
        for (const auto& [id, body] : heard) n += id == protoId ? 1 : 0;
        return n;
    }

    // Declared first, so it is constructed before the servers and the client and destroyed after
    // them.
    engine::LogCapture log;
    testserver::GameServers servers{native::IoContext()};
    native::ClientNetMgr mgr{native::IoContext()};
    // Kept whole for the length of the test: `Ask` counts in it, the overflow step looks up the
    // latest reply in it, and the shapes are checked from it at the end.
    std::vector<std::pair<std::uint32_t, Value>> heard;
    bool connected = false;
    int game = 0;
};

TEST_F(DrivenShapes, EveryBuiltReplyAndPushHasTheShapeTheClientReads) {
    // Logs in before anything else, with a token taken from the server's own account store.
    Ask(1104, {{"User_Id", 10004}, {"token", servers.Accounts().TokenFor(10004)}});
    // The requests share one account on one server, so each meets the state left by those before
    // it. Repeats are deliberate entries: 1308 is sent twice with the same body, and 1601 is asked
    // both before and after the boss fights. Reordering or removing an entry can change what later
    // replies contain.
    const std::vector<std::pair<std::uint32_t, Value>> requests = {
        {1604, {{"Fuben_Id", 13101}}},
        {1604, {{"Fuben_Id", 11101}}},
        {1605, {{"Tower_Id", 112}}},
        {1608, Value::object()},
        {1607, {{"Fuben_Id", 11105}, {"count", 2}}},
        {1606, Value::object()},
        {1401, {{"Team_Type", 2}, {"data", Value::array({{{"User_Card_Id", 300001}, {"Position", 1}}})}}},
        {1109, {{"addType", 1}}},
        {2005, {{"Rank_Reward_SerialId", 9002}}},
        {2002, {{"Trun_Type", 1}}},
        {2001, Value::object()},
        {2203, {{"User_Card_Id", 300001}, {"Arms_Site", 2}, {"User_Arms_Id", 500002}}},
        {2206, {{"User_Card_Id", 300001}, {"Arms_Site", 2}}},
        {1305, Value::object()},
        {1401, {{"Team_Type", 2}, {"data", Value::array({{{"User_Card_Id", 300001}, {"Position", 1}}, {{"User_Card_Id", 300005}, {"Position", 5}}})}}},
        {1301, {{"enemy_User_Zone_Id", 20002}}},
        {1819, {{"type", 3}}},
        {1313, Value::object()},
        {1315, {{"request_type", 0}}},
        {1314, {{"enemy_User_Zone_Id", 20004}}},
        {1505, {{"recharge_type", 1}, {"Order_Count", 1}}},
        {1318, Value::object()},
        {1307, Value::object()},
        {2301, Value::object()},
        {2306, {{"union_id", 0}}},
        {2313, {{"union_id", 0}}},
        {2307, {{"req_uid", 20009}, {"result", true}}},
        {2311, {{"tag_uid", 20005}, {"level", 2}}},
        {2312, {{"num", 1000}}},
        {2308, {{"del_uid", 20005}}},
        {2315, {{"tag_uid", 20006}}},
        {1824, {{"F_User_Zone_Id", Value::array({20002})}}},
        {1809, {{"Mail_Id", "m1"}}},
        {1212, {{"User_Card_Id", 300020}, {"IsLock", 1}}},
        {1211, {{"User_Card_Id", Value::array({300021})}}},
        {1204, {{"main", {{"User_Card_Id", 300001}}}, {"expend", Value::array({{{"User_Card_Id", 300022}}})}}},
        {1703, {{"Luck_Package_SerialId", 11}, {"times", 1}}},
        {1218, {{"Type", 1}}},
        {2102, {{"Task_SerialId", 211001}}},
        {2102, {{"Task_SerialId", 119001}}},
        {1503, {{"Goods_SerialId", 91006}, {"Order_Count", 1}, {"Sale_Channel", 2}, {"Order_SerialNumber", "1"}}},
        {1503, {{"Goods_SerialId", 91004}, {"Order_Count", 2}, {"Sale_Channel", 1}, {"Order_SerialNumber", "2"}}},
        {2007, {{"Key", "Answers"}, {"Reward_SerialId", 50001}}},
        {2007, {{"Key", "DailyRecharge"}, {"Reward_SerialId", 190001}}},
        {2007, {{"Key", "ConRecharge"}, {"Reward_SerialId", 110004}}},
        {1602, {{"Fuben_Id", 80004}}},
        {1601, Value::object()},
        {1303, {{"Step", 4}, {"Fuben_Id", 80004}, {"attack_type", 0}}},
        {1303, {{"Step", 10}, {"Fuben_Id", 90001}, {"attack_type", 1}}},
        {1308, {{"Fight_Boss_Log_Id", 7101}, {"attack_type", 1}}},
        {1308, {{"Fight_Boss_Log_Id", 7101}, {"attack_type", 1}}},
        {1601, Value::object()},
        {1703, {{"Luck_Package_SerialId", 14}, {"times", 10}}},
        {2208, {{"User_Arms_Id_List", Value::array({500009})}}},
        {2008, {{"olRewardID", 10}}},
        {2008, {{"olRewardID", 0}}},
    };
    for (const auto& [id, body] : requests) Ask(id, body);
    // a ten-draw beyond the bag: a success with 1009 and the mail of the cards left over
    Ask(1104, {{"User_Id", 10004}, {"token", servers.Accounts().TokenFor(10004)}});
    // Later matches overwrite earlier ones, so this ends as the card count from the second login,
    // after the draws and other requests above. The lookup expects that reply to carry part 1201
    // with its list.
    std::size_t held = 0;
    for (const auto& [id, body] : heard)
        if (id == 1104) held = body["data"]["1201"]["data"].size();
    // Sets the limit straight in the server's record to one more than the cards held. With 30 held
    // it becomes 31, so a draw of ten runs over. It has to come after the count and before the
    // draw.
    servers.Accounts().FindUser(10004)->record["Card_Package_Size"] = held + 1;
    Ask(1703, {{"Luck_Package_SerialId", 12}, {"times", 10}});
    Value overflow;
    // 1703 was also asked twice in the list above; keeping the last match picks the draw just
    // made.
    for (const auto& [id, body] : heard)
        if (id == 1703) overflow = body;
    EXPECT_EQ(overflow["code"], 1009);
    // Nothing is pumped between the draw's reply and this line, so the push must have been heard
    // by the time `Ask` returned.
    EXPECT_GT(RepliesTo(1815), 0u) << "the overflow's mail";
    std::vector<std::string> faults;
    // Checking waits until the end so that pushes, which no request names, are covered along with
    // the replies.
    for (const auto& [id, body] : heard) {
        // The player information is one reply per part.
        if (id == 1104) {
            // Named for the same reason as in the fixture test: `items()` must not refer to a
            // temporary. The parts are not filtered by key here, so one whose key names no
            // protocol is checked under id 0, for its `result` and `code` alone.
            const Value parts = body.value("data", Value::object());
            for (const auto& [key, part] : parts.items())
                for (const std::string& f : Faults(IdOfKey(key), part)) faults.push_back("1104 part: " + f);
            // The enclosing 1104 body is not passed to `Faults`: its `data` is keyed by part ids
            // such as 1201, while the 1104 row lists a single player's members.
            continue;
        }
        for (const std::string& f : Faults(id, body)) faults.push_back(f);
    }
    // At least one message per listed request, plus one for the first login. Pushes only raise the
    // number, so this is a lower bound and not an exact count.
    EXPECT_GE(heard.size(), requests.size() + 1);
    EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
}

}  // namespace
