/*
 * Supplies the world boss screen with its figures and words: table lookups, the player's own
 * summary, the next score target, and time, damage and report texts. Nearly all of it is
 * stateless; PushReports alone changes the object here, turning server records into finished lines
 * through FormatReport and remembering the last id for the next request.
 */
#include "game/ui/boss/world_boss_data.h"

#include <fmt/format.h>

#include "engine/log.h"
#include "game/data/data_manager.h"
#include "game/data/reader/language_reader.h"
#include "game/data/reader/pvp_boss_reward_reader.h"
#include "game/data/reader/reader_support.h"

namespace {

// The same number WorldBossRewardInfo::TableType gives for the world boss's score tab: 10 x 2 + 1.
constexpr int kWorldBossScoreType = 21;

std::string L(std::string_view text) { return LanguageReader::GetString(text); }

}  // namespace

std::optional<WorldBossConf> WorldBossData::GetBossConf(const engine::Value& monsterId) {
    const engine::Value* row = table::LookupDirect(table::ReaderTable("monster_config"), monsterId);
    if (row == nullptr) {
        engine::LogWarn("WorldBossData: no monster row for {}", monsterId.dump());
        return std::nullopt;
    }
    return WorldBossConf{engine::GetString(*row, "name", ""), engine::GetInt(*row, "level", 0),
                         engine::GetInt(*row, "health", 0), engine::GetString(*row, "image", "")};
}

std::string WorldBossData::GetCardConf(const engine::Value& cardId, const engine::Value& quality) {
    return DataManager::GetCardPath(cardId, quality.is_null() ? engine::Value(1) : quality, "smallImageId");
}

// The card id stays 0 when the slot asked for holds no card or the card list doesn't know it;
// quality keeps its default of 1.
WorldBossMyself WorldBossData::GetInfoMyself() {
    const UserInfo& user = gDataMgr->GetUserinfo();
    WorldBossMyself me;
    me.name = user.userName.is_string() ? user.userName.get<std::string>() : std::string();
    me.level = user.level;
    const auto [attack, defence] = gDataMgr->GetTeamListData().GetTeamATKAndDEFByType(engine::Value(1));
    me.attack = attack;
    me.defence = defence;
    const auto general = gDataMgr->GetTeamListData().GetUserCardId(1, 5);
    if (general) {
        if (const auto card = gDataMgr->GetCardListData().GetCardInfo(engine::Value(*general))) me.cardId = card->cardId;
    }
    return me;
}

// Takes the first match in the order the reader returns, so it is the nearest target only while
// those rows ascend by "integration".
std::int64_t WorldBossData::GetTargetScore(std::int64_t score) {
    if (gPvpBossReward == nullptr) return 0;
    for (const engine::Value* row : gPvpBossReward->GetByRewardType(engine::Value(kWorldBossScoreType))) {
        const std::int64_t target = engine::GetInt(*row, "integration", 0);
        if (target > score) return target;
    }
    return 0;
}

// Hours are not wrapped into days: 90061 seconds reads 25:01:01.
std::string WorldBossData::GetFormatedTime(std::int64_t seconds) {
    const std::int64_t s = std::max<std::int64_t>(0, seconds);
    return fmt::format("{:02d}:{:02d}:{:02d}", s / 3600, (s / 60) % 60, s % 60);
}

// The largest unit is tested first and the division drops the remainder, so 12345678 shows as 1千万
// and 1999999 as 1百万.
std::string WorldBossData::FormatDamage(std::int64_t damage) {
    if (damage >= 100000000) return std::to_string(damage / 100000000) + L("亿");
    if (damage >= 10000000) return std::to_string(damage / 10000000) + L("千万");
    if (damage >= 1000000) return std::to_string(damage / 1000000) + L("百万");
    return std::to_string(damage);
}

std::string WorldBossData::FormatReport(const engine::Value& report) {
    const std::string user = engine::GetString(report, "userName", "");
    const std::int64_t type = engine::GetInt(report, "reportType", 0);
    const std::int64_t damage = engine::GetInt(report, "damage", 0);
    const engine::Value* bossId = engine::Find(report, "bossId");
    // An unknown boss still gives a line, with its name and level left blank.
    const std::optional<WorldBossConf> boss = GetBossConf(bossId != nullptr ? *bossId : engine::Value());
    const std::string name = boss ? boss->name : "";
    const std::string level = boss ? std::to_string(boss->level) : "";
    switch (type) {
        case 1: {
            std::string line = user + L(" 奋勇一击，对 ") + name + L(" Lv") + level + L(" 造成了 ") + FormatDamage(damage) + L(" 点伤害!");
            return damage >= 1000000 ? L("哗! ") + line : line;
        }
        case 2:
            return L("喜大普奔! ") + user + L(" 成功击败了 ") + name + L(" Lv") + level + L(", 获得了稀有的战利品!");
        case 3:
            return user + L("深藏功与名, 在击败 ") + name + L(" Lv") + level + L(" 过程中居功至伟，获得额外贡献奖励!");
        default:
            // PushReports does not filter this out: a report of another type takes up an empty
            // line in the log.
            return "";
    }
}

void WorldBossData::PushReports(const engine::Value& reports) {
    if (!reports.is_array()) return;
    for (const engine::Value& report : reports) {
        // Records are read oldest to newest: each goes to the front, so the array's last one ends
        // on top and its id is the one kept. A record without an id leaves the previous id
        // standing.
        reportsQueue.push_front(FormatReport(report));
        lastReportId = engine::GetInt(report, "id", lastReportId);
    }
    while (reportsQueue.size() > kMaxReports) reportsQueue.pop_back();
}
