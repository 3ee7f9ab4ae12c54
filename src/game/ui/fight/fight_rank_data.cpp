/*
 * Turns ranking replies into stored lists, each paired with the player's own entry, and serves
 * them by key. ParseData picks the layout by the reply's type, parses each list it needs through
 * Pair, and only then replaces the stored data, so a refused reply leaves the earlier rankings in
 * place. List and Mine read that data back and must be asked with the same key to give matching
 * results.
 */
#include "game/ui/fight/fight_rank_data.h"

#include "engine/log.h"
#include "game/common/module_registry.h"

namespace {

const engine::Value* At(const engine::Value& v, std::size_t i) {
    return v.is_array() && i < v.size() ? &v[i] : nullptr;
}

// Returns a copy, or the fallback when the key is absent; a value that is present is passed on
// whatever its type.
engine::Value Field(const engine::Value& row, const char* key, engine::Value fallback) {
    auto it = row.find(key);
    return it == row.end() ? fallback : *it;
}

// One list and its own entry, parsed before anything is committed.
struct Parsed {
    std::vector<RankData> rows;
    MyRankData mine;
};

// Gives a result only when both halves parse, so a list is never stored with another reply's own
// entry.
std::optional<Parsed> Pair(const engine::Value* rows, const engine::Value* mine) {
    if (!rows || !mine) return std::nullopt;
    auto list = FightRankData::ParseRankList(*rows);
    auto own = FightRankData::ParseMyRank(*mine);
    if (!list || !own) return std::nullopt;
    return Parsed{std::move(*list), *own};
}

}  // namespace

FightRankData& gRankData() { return ModuleRegistry::Get<FightRankData>(); }

// Tolerant of missing fields but not of malformed rows: a row without Vip_Level gets 0, while one
// row that is not an object rejects the whole list. An empty array is valid and yields an empty
// list.
std::optional<std::vector<RankData>> FightRankData::ParseRankList(const engine::Value& rows) {
    if (!rows.is_array()) return std::nullopt;
    std::vector<RankData> list;
    for (const auto& r : rows) {
        if (!r.is_object()) return std::nullopt;
        RankData d;
        d.userId = Field(r, "User_Zone_Id", 0);
        d.userName = Field(r, "User_Name", "");
        d.level = Field(r, "Vip_Level", 0);
        d.rank = Field(r, "Ranking", 0);
        d.rankValue = Field(r, "Rank_Value", 0);
        d.cardId = Field(r, "Card_SerialId", 0);
        d.atk = Field(r, "Attack_Count", 0);
        d.def = Field(r, "Defence_Count", 0);
        list.push_back(std::move(d));
    }
    return list;
}

// Stricter than the rows: both numbers must be readable, since no default stands in for them here.
std::optional<MyRankData> FightRankData::ParseMyRank(const engine::Value& entry) {
    if (!entry.is_object()) return std::nullopt;
    auto rank = engine::AsInt(Field(entry, "Ranking", engine::Value()));
    auto value = engine::AsInt(Field(entry, "Rank_Value", engine::Value()));
    if (!rank || !value) return std::nullopt;
    return MyRankData{*rank, *value};
}

// True means that stored lists were replaced. False covers a missing type, a reply that is not
// whole and a type not kept here; the last is not logged.
bool FightRankData::ParseData(const engine::Value& reply) {
    const auto type = reply.is_object() ? engine::AsInt(Field(reply, "type", engine::Value())) : std::nullopt;
    if (!type) {
        engine::LogError("ranking reply without a type; nothing changes");
        return false;
    }
    const engine::Value data = Field(reply, "data", engine::Value());
    const engine::Value mine = Field(reply, "my_rank", engine::Value());
    auto refuse = [&] {
        engine::LogError("ranking reply of type {} is not whole; nothing changes", *type);
        return false;
    };
    switch (*type) {
        case RANK_TYPE_DAILY:
        case RANK_TYPE_BOSS: {
            // Boss replies carry two boards, score at index 0 and damage at index 1, in both data
            // and my_rank. Both are parsed before either is stored, so a good score board with a
            // broken damage board changes nothing.
            auto score = Pair(At(data, 0), At(mine, 0));
            auto damage = Pair(At(data, 1), At(mine, 1));
            if (!score || !damage) return refuse();
            // Daily and world boss replies share one layout; this flag only selects which set of
            // members receives it.
            const bool daily = *type == RANK_TYPE_DAILY;
            (daily ? oDailyBOSSScoreRankData : oWorldBOSSScoreRankData) = std::move(score->rows);
            (daily ? oMyDailyBOSSScoreRankData : oMyWorldBOSSScoreRankData) = score->mine;
            (daily ? oDailyBOSSDamageRankData : oWorldBOSSDamageRankData) = std::move(damage->rows);
            (daily ? oMyDailyBOSSDamageRankData : oMyWorldBOSSDamageRankData) = damage->mine;
            return true;
        }
        case RANK_TYPE_PVP: {
            auto score = Pair(At(data, 0), At(mine, 0));
            if (!score) return refuse();
            oPVPScoreRankData = std::move(score->rows);
            oMyPVPScoreRankData = score->mine;
            return true;
        }
        case RANK_TYPE_RANK_FIGHT: {
            // Here data is itself the list and my_rank the entry, with no outer array to index.
            auto list = Pair(&data, &mine);
            if (!list) return refuse();
            oRankFightData = std::move(list->rows);
            oMyRankFightData = list->mine;
            return true;
        }
        default:
            return false;  // the ranking list screen's own lists
    }
}

// A damage board's key is its type plus RANK_TAB_DAMAGE; the bare type gives the score board. The
// reference points at the stored list, so a later ParseData changes what it shows. An unknown key
// gives a shared empty list.
const std::vector<RankData>& FightRankData::List(int listKey) const {
    static const std::vector<RankData> kNone;
    switch (listKey) {
        case RANK_TYPE_DAILY: return oDailyBOSSScoreRankData;
        case RANK_TYPE_DAILY + RANK_TAB_DAMAGE: return oDailyBOSSDamageRankData;
        case RANK_TYPE_BOSS: return oWorldBOSSScoreRankData;
        case RANK_TYPE_BOSS + RANK_TAB_DAMAGE: return oWorldBOSSDamageRankData;
        case RANK_TYPE_PVP: return oPVPScoreRankData;
        case RANK_TYPE_RANK_FIGHT: return oRankFightData;
        default: return kNone;
    }
}

// Takes the same keys as List; an unknown one gives a default entry.
const MyRankData& FightRankData::Mine(int listKey) const {
    static const MyRankData kNone;
    switch (listKey) {
        case RANK_TYPE_DAILY: return oMyDailyBOSSScoreRankData;
        case RANK_TYPE_DAILY + RANK_TAB_DAMAGE: return oMyDailyBOSSDamageRankData;
        case RANK_TYPE_BOSS: return oMyWorldBOSSScoreRankData;
        case RANK_TYPE_BOSS + RANK_TAB_DAMAGE: return oMyWorldBOSSDamageRankData;
        case RANK_TYPE_PVP: return oMyPVPScoreRankData;
        case RANK_TYPE_RANK_FIGHT: return oMyRankFightData;
        default: return kNone;
    }
}
