// The versus battle's report, written by the client from the record: the line-ups and their
// totals, guild and pre-fight skills, each round's fighters, skills and figures with the round's
// winner, and the outcome. Lines are pieces joined by single spaces; each fixed text passes
// through the language table on its own. A design row that is missing stops the report (nothing
// is kept, so the next request tries again).
#include <fmt/format.h>

#include "engine/script_error.h"
#include "game/data/reader/card_reader.h"
#include "game/data/reader/language_reader.h"
#include "game/data/reader/skill_reader.h"
#include "game/scene/fight/fight_log_text.h"
#include "game/scene/fight/fight_rows.h"
#include "game/scene/fight/pvp_fight_scene.h"

namespace {

using fight_log_text::Join;
using fight_log_text::L;
using fight_log_text::N;
using fight_log_text::Side;
using fight_log_text::Value;

std::string Text(const engine::Value& row, const char* key) { return fight_rows::Text(row, key); }

// Raises when the card has no row.
std::string CardName(std::int64_t cardId) {
    const engine::Value* row = CardReader::Get(cardId);
    if (!row) throw engine::ScriptError(fmt::format("battle report: no card row for {}", cardId));
    return Text(*row, "name");
}

// Raises when the skill has no row (the reader raises too).
engine::Value SkillRow(std::int64_t skillId) { return SkillReader::Get(skillId); }

std::string Figures(std::int64_t attack, std::int64_t defence) {
    return Join({L("攻击:"), N(attack), L(" 防御:"), N(defence)});
}

}  // namespace

std::optional<FightLog> PVPFightScene::GenerateFightLog() {
    if (tFightLogData) return tFightLogData;
    FightLog log;
    log.items.push_back(OpeningItem());
    std::int64_t rounds = 0;
    for (const auto& half : tFightRoundData) rounds = std::max(rounds, half.roundTag());
    for (std::int64_t r = 1; r <= rounds; ++r) log.items.push_back(RoundItem(r));
    const bool won = tFightResultData.isOwnWin.is_boolean() && tFightResultData.isOwnWin.get<bool>();
    log.items.push_back({L(won ? "战斗结束 我方胜" : "战斗结束 敌方胜"), {}});
    tFightLogData = std::move(log);
    return tFightLogData;
}

FightLogItem PVPFightScene::OpeningItem() const {
    FightLogItem item{L("战斗开始"), {}};
    for (bool own : {true, false}) {
        const TeamConfig& team = SideConfig(own);
        std::vector<std::string> names{L(own ? "我方出战英灵" : "敌方出战英灵")};
        for (const auto& [pos, art] : team.ResConfig) names.push_back(Text(art, "cardName"));
        item.content.push_back(Join(names));
        item.content.push_back(Join({L("队伍总攻击:"), N(team.attackValue), L("总防御:"), N(team.defenceValue)}));
    }
    for (const auto& entry : tPreFightBattleData) {
        for (auto id : entry.unionskill) {
            const engine::Value skill = SkillRow(id);
            item.content.push_back(
                Join({Side(entry.isOwn()), L("发动公会技能"), Text(skill, "skillName"), Text(skill, "description")}));
        }
    }
    for (const auto& entry : tPreFightBattleData) {
        const bool own = entry.isOwn();
        for (const auto& card : entry.preFightSkills) {
            for (auto id : card.skillIds()) {
                const engine::Value skill = SkillRow(id);
                item.content.push_back(Join({Side(own), CardName(card.cardId()), L("发动战前技能"),
                                             Text(skill, "skillName"), Text(skill, "description")}));
            }
        }
        const engine::Value& block = own ? entry.ownPositionData : entry.enemyPositionData;
        item.content.push_back(Join({Side(own), L("队伍总攻击"),
                                     N(Value(block, "attackBaseValue") + Value(block, "attackAddtionValue")),
                                     L("总防御"), N(Value(block, "defenceBaseValue") + Value(block, "defenceAddtionValue"))}));
    }
    return item;
}

FightLogItem PVPFightScene::RoundItem(std::int64_t round) const {
    FightLogItem item{Join({L("第"), N(round), L("回合")}), {}};
    const FightRoundPlayData* ownHalf = nullptr;
    const FightRoundPlayData* enemyHalf = nullptr;
    for (const auto& half : tFightRoundData) {
        if (half.roundTag() != round) continue;
        (half.isOwn() ? ownHalf : enemyHalf) = &half;
    }
    for (const FightRoundPlayData* half : {ownHalf, enemyHalf}) {
        if (half && half->cardId() != -1) AddHalfLines(*half, item);
    }
    // The result line follows the flag of the round's last half, as the duel does.
    const FightRoundPlayData* last = enemyHalf ? enemyHalf : ownHalf;
    const bool ownWin = last && last->isOwnWin();
    const FightRoundPlayData* named = ownWin ? ownHalf : enemyHalf;
    const std::string name = named && named->cardId() != -1 ? CardName(named->cardId()) : std::string();
    item.content.push_back(Join({Side(ownWin), name, L("在战斗中取胜!")}));
    return item;
}

void PVPFightScene::AddHalfLines(const FightRoundPlayData& half, FightLogItem& item) const {
    const bool own = half.isOwn();
    const std::string name = CardName(half.cardId());
    const engine::Value& block = own ? half.ownPositionData : half.enemyPositionData;
    item.content.push_back(Join({Side(own), name, L("出战")}));
    item.content.push_back(Figures(Value(block, "attackBaseValue"), Value(block, "defenceBaseValue")));
    for (const auto& skill : half.skills) {
        const engine::Value row = SkillRow(skill.skillId());
        item.content.push_back(Join({Side(own), name, L("发动技能"), Text(row, "skillName"), Text(row, "description")}));
        item.content.push_back(own ? Figures(skill.ownAttackValue(), skill.ownDefenceValue())
                                   : Figures(skill.enemyAttackValue(), skill.enemyDefenceValue()));
    }
}
