#pragma once
// FightRankData: the rankings last received for each kind of battle (the weekly boss's score and
// one-hit lists, the world boss's two, the score arena, ranked fights), kept for the rest of the
// run so that a ranking popup shows an earlier opening's lists until its own reply comes. One
// instance, made on first use through the module registry (gRankData).
//
// A reply replaces the lists of its type only when every list and own entry that type carries
// is well formed; a malformed reply changes nothing.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/value.h"

// One row of a ranking, as the reply gives it.
struct RankData {
    engine::Value userId = 0;    // User_Zone_Id
    engine::Value userName = ""; // User_Name
    engine::Value level = 0;     // Vip_Level
    engine::Value rank = 0;      // Ranking
    engine::Value rankValue = 0; // Rank_Value
    engine::Value cardId = 0;    // Card_SerialId
    engine::Value atk = 0;       // Attack_Count
    engine::Value def = 0;       // Defence_Count
};

struct MyRankData {
    std::int64_t myRank = 0;
    std::int64_t rankValue = 0;
};

class FightRankData {
public:
    static constexpr int RANK_TYPE_DAILY = 1;
    static constexpr int RANK_TYPE_BOSS = 2;
    static constexpr int RANK_TYPE_PVP = 3;
    static constexpr int RANK_TYPE_RANK_FIGHT = 5;
    static constexpr int RANK_TAB_SCORE = 0;
    static constexpr int RANK_TAB_DAMAGE = 10;

    void Init() {}
    void Destroy() {}
    // Fills the lists and own entries of the reply's type; false (logged) when the reply is not
    // whole, leaving everything as it was. Other types are not ours and change nothing.
    bool ParseData(const engine::Value& reply);
    // Rows of a list as the reply gives them; none when `rows` is not a list of objects.
    static std::optional<std::vector<RankData>> ParseRankList(const engine::Value& rows);
    // None when `entry` is not an object with numeric Ranking and Rank_Value.
    static std::optional<MyRankData> ParseMyRank(const engine::Value& entry);

    // The list and own entry of a list key (rank type plus tab offset); empty ones for other keys.
    const std::vector<RankData>& List(int listKey) const;
    const MyRankData& Mine(int listKey) const;

    std::vector<RankData> oDailyBOSSScoreRankData, oDailyBOSSDamageRankData, oWorldBOSSScoreRankData,
        oWorldBOSSDamageRankData, oPVPScoreRankData, oRankFightData;
    MyRankData oMyDailyBOSSScoreRankData, oMyDailyBOSSDamageRankData, oMyWorldBOSSScoreRankData,
        oMyWorldBOSSDamageRankData, oMyPVPScoreRankData, oMyRankFightData;
};

FightRankData& gRankData();
