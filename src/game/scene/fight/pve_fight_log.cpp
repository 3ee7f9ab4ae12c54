// The monster battle's report, written by the client from the record: the teams and their
// pre-fight skills, then each round's skills, attacks, damage and remaining hit points. Lines are
// pieces joined by single spaces; fixed texts pass through the language table.
#include <algorithm>

#include "engine/log.h"
#include "game/data/reader/language_reader.h"
#include "game/scene/fight/fight_log_text.h"
#include "game/scene/fight/fight_rows.h"
#include "game/scene/fight/pve_fight_scene.h"

namespace {

using fight_log_text::Join;
using fight_log_text::L;
using fight_log_text::N;
using fight_log_text::Side;
using fight_log_text::Value;

}  // namespace

// Own ids are looked up among the cards, enemy ids among the monsters. An id without a row gives
// an empty name, which callers take as the sign to leave out the lines that need it.
std::string PVEFightScene::FighterName(bool own, std::int64_t cardId) const {
    std::optional<engine::Value> row = own ? fight_rows::Card(cardId) : fight_rows::Monster(cardId);
    return row ? fight_rows::Text(*row, "name") : std::string();
}

FightLogItem PVEFightScene::OpeningItem() const {
    FightLogItem item{L("战斗开始"), {}};
    const TeamConfig& own = tTeamConfig.ownTeam;
    const TeamConfig& enemy = tTeamConfig.enemyTeam;
    std::vector<std::string> names{L("我方出战英灵")};
    for (const auto& [pos, art] : own.ResConfig) names.push_back(fight_rows::Text(art, "cardName"));
    item.content.push_back(Join(names));
    item.content.push_back(Join({L("队伍总攻击:"), N(own.attackValue), L("总防御:"), N(own.defenceValue)}));
    names = {L("敌方出战英灵")};
    for (const auto& [pos, art] : enemy.ResConfig) {
        names.push_back(fight_rows::Text(art, "name"));
        // A boss battle names just the first entry of the enemy line-up.
        if (isBossBattle) break;
    }
    item.content.push_back(Join(names));
    item.content.push_back(Join({L("队伍总攻击:"), N(enemy.attackValue), L("总防御:"), N(enemy.defenceValue)}));
    // A skill or fighter without its row leaves its line out.
    for (const auto& entry : tPreFightBattleData) {
        // Guild skills get a pass of their own, so those of both sides stand before the first
        // pre-fight skill.
        for (auto id : entry.unionskill) {
            auto skill = fight_rows::Skill(id);
            if (!skill) continue;
            item.content.push_back(Join({Side(entry.isOwn()), L("发动公会技能"), fight_rows::Text(*skill, "skillName"),
                                         fight_rows::Text(*skill, "description")}));
        }
    }
    for (const auto& entry : tPreFightBattleData) {
        const bool side = entry.isOwn();
        for (const auto& card : entry.preFightSkills) {
            const std::string name = FighterName(side, card.cardId());
            for (auto id : card.skillIds()) {
                auto skill = fight_rows::Skill(id);
                if (!skill || name.empty()) continue;
                item.content.push_back(Join({Side(side), name, L("发动战前技能"), fight_rows::Text(*skill, "skillName"),
                                             fight_rows::Text(*skill, "description")}));
            }
        }
        const engine::Value& block = side ? entry.ownPositionData : entry.enemyPositionData;
        // The own total comes from the team's maxHp, the enemy's from the record, with 0 when it
        // is not set.
        const std::int64_t hp = side ? own.maxHp : (entry.hp.IsSet() ? entry.hp() : 0);
        item.content.push_back(Join({Side(side), L("队伍总攻击"),
                                     N(Value(block, "attackBaseValue") + Value(block, "attackAddtionValue")),
                                     L("总防御"), N(Value(block, "defenceBaseValue") + Value(block, "defenceAddtionValue")),
                                     L("总血量"), N(hp)}));
    }
    return item;
}

// Writes one half and lowers the defender's running total through the reference, so halves must be
// passed in playing order. The index counts from 1 and must name an existing half, because the
// result of Half is used unchecked.
void PVEFightScene::AddHalfLines(std::size_t index, std::int64_t& ownHp, std::int64_t& enemyHp,
                                 FightLogItem& item) const {
    const FightRoundPlayData& half = *Half(index);
    const bool side = half.isOwn();
    const std::string name = FighterName(side, half.cardId());
    const engine::Value& block = side ? half.ownPositionData : half.enemyPositionData;
    std::int64_t attack = Value(block, "attackBaseValue");
    std::int64_t defence = Value(block, "defenceBaseValue");
    // Captures by reference, so each call prints attack and defence as they stand then: once
    // before the skills and once after each.
    auto values = [&] { return Join({L("攻击:"), N(attack), L(" 防御:"), N(defence)}); };
    if (!name.empty()) item.content.push_back(Join({Side(side), name, L("出战")}));
    item.content.push_back(values());
    for (const auto& s : half.skills) {
        // A skill's values replace the earlier ones instead of adding to them. With a base attack
        // of 100 and skills giving 130 and then 150, the blow is struck with 150.
        attack = side ? s.ownAttackValue() : s.enemyAttackValue();
        defence = side ? s.ownDefenceValue() : s.enemyDefenceValue();
        auto skill = fight_rows::Skill(s.skillId());
        if (skill && !name.empty()) {
            item.content.push_back(Join({Side(side), name, L("发动技能"), fight_rows::Text(*skill, "skillName"),
                                         fight_rows::Text(*skill, "description")}));
        }
        item.content.push_back(values());
    }
    // A critical value adds damage for the own side alone, the same rule as in
    // GetCurrentRoundDamageValue.
    const std::int64_t crit = side && half.critValue() > 0 ? half.critValue() : 0;
    // No damage from an attack of 0 or less, as the playback shows it.
    const std::int64_t damage = attack > 0 ? attack + crit : 0;
    if (!name.empty()) {
        item.content.push_back(Join({Side(side), name, L(crit > 0 ? "发动会心一击" : "发动普通攻击"), "", ""}));
        item.content.push_back(Join({Side(side), name, L("对"), Side(!side), L("造成"), N(damage), L("点伤害")}));
    }
    std::int64_t& defenderHp = side ? enemyHp : ownHp;
    // The loss is capped at what is left: a blow of 50 against 30 leaves 0, though the damage line
    // above still reads 50.
    defenderHp -= std::min(damage, defenderHp);
    item.content.push_back(Join({L("我方剩余血量:"), N(ownHp), L("敌方剩余血量:"), N(enemyHp)}));
}

// The report is built once and kept. Later calls just refresh its two final totals from the
// members, while the first call also sets those members.
std::optional<FightLog> PVEFightScene::GenerateFightLog() {
    if (tFightLogData) {
        tFightLogData->ownFinalHp = ownFinalHp;
        tFightLogData->enemyFinalHp = enemyFinalHp;
        return tFightLogData;
    }
    // A result that is not a boolean counts as a defeat.
    const bool ownWon = tFightResultData.isOwnWin.is_boolean() && tFightResultData.isOwnWin.get<bool>();
    std::int64_t ownHp = tTeamConfig.ownTeam.maxHp;
    std::int64_t enemyHp = tPreFightBattleData.size() > 1 && tPreFightBattleData[1].hp.IsSet() ? tPreFightBattleData[1].hp() : 0;
    FightLog log;
    log.items.push_back(OpeningItem());
    const std::size_t halves = tFightRoundData.size();
    // Two halves make a round, so 5 halves give rounds starting at 1, 3 and 5, the last with a
    // single half.
    for (std::size_t i = 1; i <= halves; i += 2) {
        FightLogItem round{Join({L("第"), N(Half(i)->roundTag()), L("回合")}), {}};
        for (std::size_t h = i; h <= std::min(i + 1, halves); ++h) {
            // When the own side won, the last half is left out, just as NextRound ends the
            // playback before it. A round whose halves are all skipped keeps its heading.
            if (Half(h)->cardId() < 0 || (h == halves && ownWon)) continue;
            AddHalfLines(h, ownHp, enemyHp, round);
        }
        log.items.push_back(std::move(round));
    }
    log.items.push_back({L(ownWon ? "战斗结束 我方胜" : "战斗结束 敌方胜"), {}});
    ownFinalHp = ownHp;
    // The total worked out here replaces the one held before, and the log takes it over below, so
    // this must come before the log's final values are filled in.
    if (enemyHp != enemyFinalHp) {
        engine::LogWarn("最后血量与服务器返回不一致，可能存在问题-> 通知前端主程");
        enemyFinalHp = enemyHp;
    }
    log.ownFinalHp = ownFinalHp;
    log.enemyFinalHp = enemyFinalHp;
    tFightLogData = log;
    return log;
}
