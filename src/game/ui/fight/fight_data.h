#pragma once
// The battle record: the parsed form of the server's whole course of one battle, for every fight
// type. A caller makes one FightData per battle, fills it with one Parse, attaches its own fields
// (enemy name and level, tower rewards) and hands it to the fight entry; the battle scene keeps it
// for the length of the battle. The server decides the battle; the parser trusts it and checks only
// that the required parts are present. A missing required part raises, so the handler that parsed
// is abandoned and no battle starts; Parse builds into a fresh record and commits only at the end,
// so a failed parse never leaves a half-filled record behind.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/value.h"
#include "game/data/data_manager.h"
#include "game/ui/fight/record_fields.h"


inline constexpr int FIGHT_TYPE_PVP = 1;
inline constexpr int FIGHT_TYPE_ARENA_FIGHT = 2;
inline constexpr int FIGHT_TYPE_ARENA_REPLAY = 3;
inline constexpr int FIGHT_TYPE_TOWER_FIGHT = 5;
inline constexpr int FIGHT_TYPE_TOWER_DEMO = 6;
inline constexpr int FIGHT_TYPE_RANK_FIGHT = 7;
inline constexpr int FIGHT_TYPE_PVE = 10;
inline constexpr int FIGHT_TYPE_MAIN_COPY = 11;
inline constexpr int FIGHT_TYPE_ACTIVITY_COPY = 12;
inline constexpr int FIGHT_TYPE_BOSS_FIGHT = 13;
inline constexpr int FIGHT_TYPE_DAILY_BOSS = 15;
inline constexpr int FIGHT_TYPE_WORLD_BOSS = 18;

// A side's attack and defence; pre-fight blocks also carry the team additions. Any field is
// accepted, so the blocks stay dynamic values.
using PositionValues = engine::Value;

struct PreFightSkill {
    fight::GuardedField<std::int64_t> position{"position", -1};
    fight::GuardedField<std::int64_t> userCardId{"userCardId", -1};
    fight::GuardedField<std::int64_t> cardId{"cardId", -1};
    fight::GuardedField<std::int64_t> cardQuality{"cardQuality", 1};
    fight::GuardedField<std::vector<std::int64_t>> skillIds{"skillIds", {}};
};

struct FightingSkill {
    fight::GuardedField<std::int64_t> skillId{"skillId", -1};
    fight::GuardedField<std::int64_t> ownAttackValue{"ownAttackValue", 0};
    fight::GuardedField<std::int64_t> ownDefenceValue{"ownDefenceValue", 0};
    fight::GuardedField<std::int64_t> enemyAttackValue{"enemyAttackValue", 0};
    fight::GuardedField<std::int64_t> enemyDefenceValue{"enemyDefenceValue", 0};
    fight::GuardedField<std::int64_t> enemyHp{"enemyHp", 0};
};

// One side's pre-fight phase, or one side's half of a round.
struct FightRoundPlayData {
    fight::GuardedField<bool> isPreFight{"isPreFight", false};
    fight::GuardedField<bool> isOwn{"isOwn", true};
    fight::GuardedField<std::int64_t> roundTag{"roundTag", -1};
    fight::GuardedField<std::int64_t> triggerPos{"triggerPos", -1};
    fight::GuardedField<bool> isOwnWin{"isOwnWin", true};
    fight::GuardedField<std::int64_t> userCardId{"userCardId", -1};
    fight::GuardedField<std::int64_t> cardId{"cardId", -1};
    std::vector<PreFightSkill> preFightSkills;  // `skills` of a pre-fight entry
    std::vector<FightingSkill> skills;          // `skills` of a half-round
    PositionValues ownPositionData = {{"attackBaseValue", 0}, {"defenceBaseValue", 0}};
    PositionValues enemyPositionData = {{"attackBaseValue", 0}, {"defenceBaseValue", 0}};
    fight::GuardedField<std::int64_t> monsterId{"monsterId", -1};
    fight::GuardedField<std::int64_t> hp{"hp", 0};
    fight::GuardedField<std::int64_t> critValue{"critValue", 0};
    std::vector<std::int64_t> unionskill;
};

struct PositionConfig {
    std::optional<std::int64_t> cardId = -1;
    std::optional<std::int64_t> monsterId = -1;
    std::optional<std::int64_t> position = -1;
    std::optional<std::int64_t> attackBaseValue = 0;
    std::optional<std::int64_t> defenceBaseValue = 0;
};

struct FightResultData {
    engine::Value isOwnWin = -1;  // -1 until parsed, then a flag
    std::optional<std::int64_t> winPoints = 0;
    std::optional<std::int64_t> piece1 = 0, piece2 = 0, piece3 = 0;
    engine::Value winType = 0;
    std::optional<std::int64_t> monsterHp = 0;
    std::vector<RewardItem> rewardData;
    engine::Value extra = engine::Value::object();  // fields callers attach
};

// The battle set-up of one side, built by the battle scenes from a record.
struct TeamConfig {
    std::int64_t attackValue = 0, defenceValue = 0;
    std::int64_t attackAddtionValue = 0, defenceAddtionValue = 0;
    std::map<std::int64_t, engine::Value> ResConfig;
    std::map<std::int64_t, engine::Value> modelConfig;
    std::int64_t maxHp = 0, currentHp = 0;
};

struct FightTeamData {
    std::map<std::int64_t, PositionConfig> ownTeam, enemyTeam;
};

struct EnemyInfo {
    engine::Value userId, level, userName;
};

class FightData {
public:
    // Fight-type aliases, as callers pass them to Parse.
    static constexpr int PVP_FIGHT = FIGHT_TYPE_PVP;
    static constexpr int PVE_FIGHT = FIGHT_TYPE_PVE;
    static constexpr int ARENA_FIGHT = FIGHT_TYPE_ARENA_FIGHT;
    static constexpr int DEMO_FIGHT = FIGHT_TYPE_TOWER_DEMO;
    static constexpr int MAIN_COPY_FIGHT = FIGHT_TYPE_MAIN_COPY;
    static constexpr int ACTIVITY_FIGHT = FIGHT_TYPE_ACTIVITY_COPY;
    static constexpr int TOWER_FIGHT = FIGHT_TYPE_TOWER_FIGHT;
    static constexpr int BOSS_FIGHT = FIGHT_TYPE_BOSS_FIGHT;
    static constexpr int ARENA_REPLAY = FIGHT_TYPE_ARENA_REPLAY;
    static constexpr int RANK_FIGHT = FIGHT_TYPE_RANK_FIGHT;

    // Fills the record from the decoded reply; raises engine::ScriptError when a required part is
    // missing, leaving the record as it was.
    void Parse(const engine::Value& tJsonData, bool isPvP, int nFightType);

    // Declared for one attribute of a position; nothing calls them and they do nothing.
    void GetPropertyValue(bool, int, int) const {}
    void SetPropertyValue(bool, int, int, const engine::Value&) {}

    std::vector<FightRoundPlayData> tPreFightData;
    std::vector<FightRoundPlayData> tFightRoundData;
    FightResultData tFightResultData;
    FightTeamData tFightTeamData;
    EnemyInfo tEnemyInfo;
    engine::Value enemyName = "";
    engine::Value enemyLevel = 0;
    engine::Value ownName = "";
    engine::Value ownLevel = 0;
    std::int64_t nRoundDataIndex = 0;
    bool isPvP = false;
    int fightType = 0;
    std::optional<std::vector<RewardItem>> towerRewardData;
    engine::Value extra = engine::Value::object();  // fields callers attach

private:
    void ParsePreFightData(const engine::Value& data);
    void ParseEnemyInfo(const engine::Value& data);
    void ParseFightData(const engine::Value& step2);
    FightRoundPlayData ParseTeamFightData(bool isOwn, const engine::Value& round, std::int64_t roundTag) const;
    void ParseFightResult(const engine::Value& data);
    FightRoundPlayData ParseTeam(const engine::Value& team, bool own, std::map<std::int64_t, PositionConfig>* map);
};

// The full-force attack choice of the boss fight being started.
class FightOtherData {
public:
    void SetFightType(bool bIsFifth) { isFifthFight = bIsFifth; }
    bool isFifthFight = false;
};

FightOtherData& gFightOtherData();

