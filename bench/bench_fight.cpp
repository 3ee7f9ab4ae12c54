// Battle record parsing beside the bare JSON parse of the same bytes.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/file_utils.h"
#include "game/data/reader/config_reader.h"
#include "game/ui/fight/fight_data.h"

namespace {

using engine::Value;

// A monster half carries both Card_SerialId and Monster_Id, unlike a fighter in Team, which has
// one or the other. The skill is repeated three times, so 20 rounds of two halves hold 120 skill
// entries.
Value Half(bool monster) {
    Value skill = {{"Skill_Id", 7},
                   {"my", {{"attack_count", 11}, {"defence_count", 12}, {"Health", 500}}},
                   {"enemy", {{"attack_count", 21}, {"defence_count", 22}, {"Health", 400}}}};
    Value half = {{"Card_SerialId", 10011}, {"position", 1}, {"Health", 400},
                  {"my", {{"attack_base_count", 100}, {"defence_base_count", 10}}},
                  {"enemy", {{"attack_base_count", 200}, {"defence_base_count", 20}}},
                  {"skill", Value::array({skill, skill, skill})}};
    if (monster) half["Monster_Id"] = 101001;
    return half;
}

Value Team(bool monster) {
    Value fighters = Value::array();
    for (int p = 1; p <= 5; ++p) {
        Value f = {{"Position", p}, {"BaseAttack", 100}, {"BaseDefence", 10}, {"Skill_Id", Value::array({1, 2})},
                   {"User_Card_Id", 9000 + p}};
        if (monster) f["Monster_Id"] = 101001;
        else f["Card_SerialId"] = 10011;
        fighters.push_back(f);
    }
    return {{"team_data", fighters}, {"attack_base_count", 500}, {"defence_base_count", 50},
            {"attack_up_count", 5}, {"defence_up_count", 5}, {"Health", 4000}};
}

// The monster flag reaches only the enemy side; my_team is made of cards in both kinds of record.
// The winner alternates by round: 0, 1, 0 and so on.
std::string Record(int rounds, bool monster) {
    Value step2 = Value::array();
    for (int r = 0; r < rounds; ++r) {
        step2.push_back({{"winner", r % 2}, {"my_team", Half(false)}, {"enemy_team", Half(monster)}});
    }
    Value data = {{"step1", {{"my_team", Team(false)}, {"enemy_team", Team(monster)}}}, {"step2", step2},
                  {"winner", 1}, {"Monster_Health", 10},
                  {"check_out", {{"pass_reward", Value::array({{{"result_type", 1}, {"id", 1}, {"count", 5}}})}}}};
    return Value{{"code", 1000}, {"data", data}}.dump();
}

void BareParse(benchmark::State& state, bool monster, int rounds) {
    const std::string text = Record(rounds, monster);
    for (auto _ : state) benchmark::DoNotOptimize(Value::parse(text));
    // Total bytes over all iterations, from which the library reports bytes per second;
    // ParseRecord counts the same way, so the two rates compare directly.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void ParseRecord(benchmark::State& state, bool monster, int rounds) {
    engine::FileUtils::Shared().Reset({CARD_SOURCE_DIR, {}});
    ConfigsReader readers{table::TableSource{}};
    // The tables are loaded before the loop, so their cost stays out of the figure.
    readers.LoadAll();
    // The global only borrows this local object, so it must be cleared before the function
    // returns.
    gConfigReader = &readers;
    const std::string text = Record(rounds, monster);
    for (auto _ : state) {
        FightData fd;
        // The JSON parse is timed here too, so the gap to BareParse is what FightData adds. The
        // flag and the fight type both follow from monster, and have to agree with the record
        // built above.
        fd.Parse(Value::parse(text), !monster, monster ? FightData::ACTIVITY_FIGHT : FightData::ARENA_FIGHT);
        benchmark::DoNotOptimize(fd.tFightRoundData.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
    gConfigReader = nullptr;
}

// The arguments are monster, then rounds. Each BareParse and ParseRecord pair takes the same two,
// and so works on identical text.
BENCHMARK_CAPTURE(BareParse, pvp_20_rounds, false, 20);
BENCHMARK_CAPTURE(ParseRecord, pvp_20_rounds, false, 20);
BENCHMARK_CAPTURE(BareParse, monsters_10_rounds, true, 10);
BENCHMARK_CAPTURE(ParseRecord, monsters_10_rounds, true, 10);

}  // namespace
