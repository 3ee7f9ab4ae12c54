#pragma once
// Achievement counters of the player record: per kind the player's progress (accumulation value)
// and the requirement of the next unclaimed step (achieve value, 0 once every step is claimed).
// Filled by the player record's key parsers; the achievement list is rebuilt from them.
#include <cstdint>
#include <map>


struct UserAchievement {
    using Keyed = std::map<std::int64_t, std::int64_t>;

    std::int64_t levelAchieveValue = 0;
    std::int64_t goldCoinAccumulationValue = 0;
    std::int64_t goldCoinAchieveValue = 0;
    std::int64_t rechargeCoinAccumulationValue = 0;
    std::int64_t rechargeCoinAchieveValue = 0;
    std::int64_t pvpAccumulationValue = 0;
    std::int64_t pvpAchieveValue = 0;
    std::int64_t cardInheritAccumulationValue = 0;
    std::int64_t cardInheritAchieveValue = 0;
    Keyed cardQualityAccumulationValue;
    Keyed cardQualityAchieveValue;
    Keyed cardRarityAccumulationValue;
    Keyed cardRarityAchieveValue;
    Keyed killBossCountAccumulationValue;
    Keyed killBossCountAchieveValue;
    Keyed usedRecoverCountAccumulationValue;
    Keyed usedRecoverCountAchieveValue;
    Keyed fightSuccPointAccumulationValue;  // never filled by the server's keys
    Keyed fightSuccPointAchieveValue;
};

