#pragma once
// The guild-war module's game-server side (2400). The round's times of the city data (2402) are
// set around the server clock for a chosen phase and then stand, so the phases pass as the clock
// runs on; each city's applicant count (2403) may be any value, numbers outside 0..5 and texts
// too; an attack application (2404) answers a chosen code and, with 1000, marks the city and
// counts one more applicant; joining (2408) or leaving (2409) a city battle changes the own
// guild's application lists (2405) and pushes the new applicant count as `UnionFightList` of the
// player record (1106); the order of a city battle's fighters that the president sets (2407, the
// zone ids in order) is the one its fighter list (2406) answers from then on, each fighter's
// `Order` its place; the current battle (2412) is the fixture's or a body of
// union_wars/bodies.json. Every other id answers its body of union_wars/replies.json, and any id
// can fail on demand.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "testserver/lib/server.h"

namespace testserver {

class UnionWarsBook {
public:
    // Where the server clock stands in the round: before the applications close, in the
    // preparation before the fight, in the fight, past its end.
    enum class Phase { BeforeApply, Preparation, Fight, Over };

    UnionWarsBook(Server& game, const std::string& fixtureDir, std::function<std::int64_t()> clock);

    // The clock the round's times are set around; a test hands in its own.
    void SetClock(std::function<std::int64_t()> clock) { clock_ = std::move(clock); }
    // Sets the round's times around the clock's now for `phase`; until a first call, the first
    // city data sets them for BeforeApply.
    void SetPhase(Phase phase);
    // The round's times as the city data carries them: cutdownApply, cutdownFight, overFight.
    std::int64_t ApplyEnd() const { return apply_; }
    std::int64_t FightStart() const { return fight_; }
    std::int64_t FightEnd() const { return over_; }
    // The applicant count that 2403 answers for `city`, sent as given (any value).
    void SetCityCount(int city, engine::Value count) { counts_[city] = std::move(count); }
    // The code the next attack applications answer; 1000 (the default) accepts them.
    void SetApplyCode(int code) { applyCode_ = code; }
    // The current battle 2412 answers: "" the fixture's (three fought guild battles and one
    // without duels), or a body of union_wars/bodies.json ("2412_empty", "2412_npc", "2412_failed").
    // Throws naming a body that is missing.
    void UseCurrentBattle(const std::string& body);
    // The next reply to `protoId` is a failure with `code`; later ones answer again.
    void FailNext(std::uint32_t protoId, int code) { game_.RefuseNext(protoId, code); }
    // Pushes the applicant count of a city battle as the player record's `UnionFightList`.
    void PushFightList(int city, int side, std::int64_t applyNumber);
    // The own guild's application lists as 2405 answers them now.
    const engine::Value& Applications() const { return applications_; }

private:
    void Bind(std::uint32_t protoId, std::function<engine::Value(const Message&)> answer);
    engine::Value Cities();
    engine::Value Apply(const Message& m);
    engine::Value JoinOrLeave(const Message& m, bool join);
    engine::Value Fighters(const Message& m);
    engine::Value Arrange(const Message& m);

    Server& game_;
    std::string fixtureDir_;
    std::function<std::int64_t()> clock_;
    engine::Value fixture_;
    engine::Value applications_;
    engine::Value applied_;  // the cities the own guild applied to attack (attCityId)
    engine::Value currentBattle_;
    std::map<int, engine::Value> counts_;
    std::map<std::pair<int, int>, engine::Value> fighters_;  // the fighters of a city and side, in order
    std::function<void()> pushAfter_;  // what follows the reply being sent
    int applyCode_ = 1000;
    bool phaseSet_ = false;
    std::int64_t apply_ = 0, fight_ = 0, over_ = 0;
};

// The phase a name picks ("before-apply", "preparation", "fight", "over"); nullopt for another.
std::optional<UnionWarsBook::Phase> UnionWarsPhaseNamed(std::string_view name);

}  // namespace testserver
