/*
 * Keeps the card being trained, the subject, and works out what training it brings and costs.
 * LoadMainCardInfo fills mainCardInfo from the owned card list and the design tables, and the
 * later calculations read quality, level, experience and camp from it. Offerings are turned into
 * experience one by one, summed, and compared with the upgrade table to give a level and a bar
 * fraction. Skill changes come back through ApplyReplySkills. Missing readers or rows mostly end
 * in zero or an empty result.
 */
#include "game/ui/train/train_data.h"

#include <algorithm>

#include "engine/log.h"
#include "game/data/addition/addition_mgr.h"
#include "game/data/data_manager.h"
#include "game/data/reader/card_reader.h"
#include "game/data/reader/skill_reader.h"
#include "game/data/reader/train_reader.h"
#include "game/utils/debug_util.h"

TrainData gTrainData;

namespace {

using namespace train_const_def;

const engine::Value* UpgradeRow(std::int64_t level, std::int64_t quality) {
    if (gCardUpgradeReader == nullptr) return nullptr;
    return gCardUpgradeReader->GetByLevelAndQuality(engine::Value(level), engine::Value(quality));
}

// A missing or non-numeric column counts as 0, so an absent bonus simply adds nothing.
double Num(const engine::Value& row, const char* key) {
    const engine::Value* v = engine::Find(row, key);
    return v != nullptr && v->is_number() ? v->get<double>() : 0.0;
}

std::optional<CardInfoListResp> OwnedCard(std::int64_t userCardId) {
    if (gDataMgr == nullptr) return std::nullopt;
    return gDataMgr->GetCardListData().GetCardInfo(engine::Value(userCardId));
}

}  // namespace

// No list keeps the earlier selection, whereas an empty list clears it.
void TrainData::Init(std::optional<std::vector<std::int64_t>> usrCardIds) {
    if (usrCardIds) selectUsrCardIds = std::move(*usrCardIds);
}

// The selected card ids are left as they are; just the page type and the subject are reset.
void TrainData::Reset() {
    SetCurPgType(std::nullopt);
    mainCardInfo.reset();
}

void TrainData::SetCurPgType(std::optional<int> pgType) { curPageType = pgType.value_or(T_CARDS_UPGRADE); }

void TrainData::SetCurPgTypeByName(const std::string& btnName) { curPageType = GetPgTypeByName(btnName); }

int TrainData::GetPgTypeByName(const std::string& btnName) {
    for (std::size_t i = 0; i < BtnNames.size(); ++i) {
        // The index plus one is the PageTypes value, so BtnNames and that enum must keep the same
        // order: "BtnSkillInherit" at index 2 gives 3, T_SKILL_INHERIT. An unknown name falls back
        // to T_CARDS_UPGRADE.
        if (BtnNames[i] == btnName) return static_cast<int>(i) + 1;
    }
    return T_CARDS_UPGRADE;
}

std::vector<CardInfoListResp> TrainData::GetSelectCardInfos() const {
    std::vector<CardInfoListResp> cards;
    for (std::int64_t id : selectUsrCardIds) {
        // Ids no longer in the card list are skipped, so the result can be shorter than the
        // selection and its indexes need not match.
        if (auto card = OwnedCard(id)) cards.push_back(std::move(*card));
    }
    return cards;
}

// Gives the lowest position whose skill is below the maximum level, as the map runs in ascending
// order; 0 means an empty map or nothing left to raise.
int TrainData::SetDefaultSkillPos(const std::map<int, SkillInfo>& skillArray) {
    for (const auto& [pos, skill] : skillArray) {
        if (skill.level != SKILL_MAX_LEVEL) return pos;
    }
    return 0;
}

void TrainData::SetNowWeakState() {
    if (!mainCardInfo) return;
    if (const engine::Value* row = CardReader::Get(engine::Value(mainCardInfo->cardId))) {
        // A row without a stage counts as stage 1; without any row the old stage stays.
        mainCardInfo->evolutionStage = engine::GetInt(*row, "wakeStage").value_or(1);
    }
}

void TrainData::LoadMainCardInfo(std::int64_t mainUserCardId) {
    // A new object is made rather than the old one refilled, so a page still sharing the old one
    // keeps its values. When the card is not owned the subject remains as a blank object, so a
    // non-null mainCardInfo does not prove a successful load.
    mainCardInfo = std::make_shared<TrainCardInfo>();
    const auto card = OwnedCard(mainUserCardId);
    if (!card) {
        engine::LogError("TrainData:LoadMainCardInfo card {} is not in the card list", mainUserCardId);
        return;
    }
    TrainCardInfo& info = *mainCardInfo;
    info.userCardId = card->userCardId;
    info.cardId = card->cardId;
    info.quality = card->quality;
    info.level = card->level;
    info.attack = card->attack;
    info.defence = card->defence;
    info.exp = static_cast<double>(card->exp);
    info.equipList = card->equipList;
    // Needs cardId, which is why it follows the copying above.
    SetNowWeakState();
    const std::pair<const char*, std::int64_t> skills[] = {
        {"skill1", card->skillIds.skill1}, {"skill2", card->skillIds.skill2}, {"skill3", card->skillIds.skill3}};
    for (const auto& [key, skillId] : skills) {
        const std::string name(key);
        // The key's last digit is the position: "skill2" goes to skillArr[2]. All three positions
        // are filled, even for a skill id of 0.
        const int pos = name.back() - '0';
        info.skillArr[pos] = CreateSkillDataById(skillId);
    }
    info.img = DataManager::GetCardPath(engine::Value(info.cardId), engine::Value(info.quality), "midImageId");
    if (const engine::Value* row = CardReader::Get(engine::Value(info.cardId))) {
        info.name = engine::GetString(*row, "name", "");
        info.camp = engine::GetInt(*row, "camp").value_or(0);
        info.rarity = engine::GetInt(*row, "rarity").value_or(0);
    }
}

std::optional<std::int64_t> TrainData::GetMaxLevel(std::optional<std::int64_t> quality) const {
    static constexpr std::int64_t kCap[] = {25, 40, 50, 60, 70, 80};
    // A given quality takes precedence over the subject's; with neither, 0 falls outside the range
    // and gives nothing. Quality 3 gives a cap of 50.
    const std::int64_t q = quality ? *quality : (mainCardInfo ? mainCardInfo->quality : 0);
    if (q < 1 || q > 6) return std::nullopt;
    return kCap[q - 1];
}

double TrainData::TrainCoinDiscount() { return gAdditionMgr != nullptr ? gAdditionMgr->VipPrivilege.trainCoinDiscount : 0.0; }

// Level and quality come from the caller and choose the table row; the owned card supplies just
// its design. Each bonus is a share of the base and they add up without compounding: base 100 with
// 0.2 for camp and 0.5 for rarity gives 170 and a rate of 1.7.
std::pair<double, std::optional<double>> TrainData::GetJpExpAndAddRate(std::int64_t usrCardId, std::int64_t level,
                                                                       std::int64_t quality) const {
    const auto card = OwnedCard(usrCardId);
    const engine::Value* design = card ? CardReader::Get(engine::Value(card->cardId)) : nullptr;
    const engine::Value* row = UpgradeRow(level, quality);
    if (design == nullptr || row == nullptr) return {0.0, std::nullopt};
    const double base = Num(*row, "oblationExp");
    double sum = base;
    if (mainCardInfo && engine::GetInt(*design, "camp") == mainCardInfo->camp) sum += base * Num(*row, "campAddition");
    switch (engine::GetInt(*design, "rarity").value_or(0)) {
        case 1: sum += base * Num(*row, "ironCard"); break;
        case 2: sum += base * Num(*row, "silverCard"); break;
        case 3: sum += base * Num(*row, "goldCard"); break;
        default: break;
    }
    if (engine::GetInt(*design, "sex") == 2) sum += base * Num(*row, "femaleAddition");
    // The rate includes the base itself, so 1 means no bonus; a base of 0 has no rate.
    return {sum, base != 0 ? std::optional<double>(sum / base) : std::nullopt};
}

double TrainData::OfferingExp(std::int64_t usrCardId) const {
    const auto card = OwnedCard(usrCardId);
    if (!card) return 0.0;
    const engine::Value* design = CardReader::Get(engine::Value(card->cardId));
    if (design != nullptr && engine::GetInt(*design, "cardType") == 2) {
        // An experience card brings its design experience; its camp bonus uses the row of its
        // design level and quality, not the owned card's.
        const double e = Num(*design, "experience");
        if (!mainCardInfo || engine::GetInt(*design, "camp") != mainCardInfo->camp) return e;
        const engine::Value* row =
            UpgradeRow(engine::GetInt(*design, "level").value_or(0), engine::GetInt(*design, "quality").value_or(0));
        return row != nullptr ? e + e * Num(*row, "campAddition") : e;
    }
    // An ordinary card is valued at its own level and quality.
    return GetJpExpAndAddRate(usrCardId, card->level, card->quality).first;
}

// The parameter hides the member of the same name: the sum covers the set passed in, and entries
// marked false count for nothing.
double TrainData::CalculJpTotalExp(const OfferingSet& selectUsrCardIds) const {
    double total = 0;
    for (const auto& [id, chosen] : selectUsrCardIds) {
        if (chosen) total += OfferingExp(id);
    }
    return total;
}

std::int64_t TrainData::CalculLevel(const OfferingSet& selectUsrCardIds) const {
    if (!mainCardInfo) return 0;
    const TrainCardInfo& s = *mainCardInfo;
    // The thresholds are compared with the subject's present experience plus the offerings, not
    // with the offerings alone.
    const double total = s.exp + CalculJpTotalExp(selectUsrCardIds);
    std::int64_t result = s.level;
    // A quality without a cap lets the loop test just the present level.
    const std::int64_t cap = GetMaxLevel().value_or(s.level);
    // A level counts as reached only when the total is strictly above its threshold.
    for (std::int64_t l = s.level; l <= cap; ++l) {
        const engine::Value* row = UpgradeRow(l, s.quality);
        // Suppose the thresholds of levels 10, 11 and 12 are 900, 1200 and 1500. A level 10
        // subject with a total of 1500 gets 11, because 1500 is not above the last one. The result
        // is at least the present level.
        if (row == nullptr || Num(*row, "serverExp") >= total) break;
        result = l;
    }
    return result;
}

double TrainData::CalculExpPercent(const OfferingSet& selectUsrCardIds) const {
    if (!mainCardInfo) return 0;
    const TrainCardInfo& s = *mainCardInfo;
    const double total = s.exp + CalculJpTotalExp(selectUsrCardIds);
    const std::int64_t cap = GetMaxLevel().value_or(s.level);
    std::int64_t reached = s.level;
    // Here a level counts as reached when the total equals its threshold.
    for (std::int64_t i = s.level; i <= cap; ++i) {
        const engine::Value* row = UpgradeRow(i, s.quality);
        if (row == nullptr || Num(*row, "serverExp") > total) break;
        reached = i;
    }
    if (reached >= cap) return 1;
    const engine::Value* at = UpgradeRow(reached, s.quality);
    const engine::Value* next = UpgradeRow(reached + 1, s.quality);
    if (at == nullptr || next == nullptr || Num(*next, "clientExp") <= 0) return 0;
    // The fraction is the experience past the reached level's threshold over the next level's
    // clientExp: a total of 1650 over a threshold of 1500 with a clientExp of 300 gives 0.5.
    return std::min(1.0, (total - Num(*at, "serverExp")) / Num(*next, "clientExp"));
}

// The quality chooses just the cap to compare with; the level is still worked out for the
// subject's own quality. An unknown quality gives false.
bool TrainData::JudgeMaxLevel(const OfferingSet& selectUsrCardIds, std::optional<std::int64_t> quality) const {
    const auto cap = GetMaxLevel(quality);
    return cap && CalculLevel(selectUsrCardIds) >= *cap;
}

std::optional<double> TrainData::GetUpgradeJpConsum(std::optional<std::int64_t> quality) const {
    // A missing quality fails the assertion, while one outside 1 to 6 gives nothing without a
    // report.
    if (!quality) {
        Debug::AssertStack(false, "quality is nill in function [TrainData:GetUpgradeJpConsum]");
        return std::nullopt;
    }
    return CardUpgradeConsum(*quality);
}

double TrainData::CardUpgradeGold(std::int64_t offerings) const {
    const auto each = GetUpgradeJpConsum(mainCardInfo ? std::optional<std::int64_t>(mainCardInfo->quality) : std::nullopt);
    // For a subject of quality 3, four offerings at a discount of 0.1 cost 250 * 4 * 0.9 = 900
    // gold.
    return each ? *each * static_cast<double>(offerings) * (1 - TrainCoinDiscount()) : 0.0;
}

std::optional<engine::Value> TrainData::GetCardImproveConfig(std::int64_t jpQuality) const {
    if (gCardImproveReader == nullptr || !mainCardInfo) return std::nullopt;
    const engine::Value* row = gCardImproveReader->Get(engine::Value(mainCardInfo->quality), engine::Value(jpQuality));
    if (row == nullptr) return std::nullopt;
    // The discount goes into a copy: written into the table row, it would be taken off again at
    // each call. The returned goldConsume is already reduced, so callers must not discount it once
    // more.
    engine::Value copy = *row;
    copy["goldConsume"] = Num(*row, "goldConsume") * (1 - TrainCoinDiscount());
    return copy;
}

SkillInfo TrainData::CreateSkillDataById(std::int64_t skillId) {
    SkillInfo skill;
    skill.id = skillId;
    // An id of 0 or less stands for no skill: the id is kept and the other fields stay at their
    // defaults.
    if (skillId <= 0) return skill;
    const engine::Value row = SkillReader::Get(engine::Value(skillId));
    skill.name = engine::GetString(row, "skillName", "");
    skill.level = engine::GetInt(row, "level").value_or(0);
    skill.rarity = engine::GetInt(row, "rarity").value_or(0);
    skill.inherited = engine::GetInt(row, "inherit") == 1;
    return skill;
}

engine::Color3 TrainData::GetSkillColorByRarity(std::int64_t rarity) {
    switch (rarity) {
        case 1: return {255, 255, 255};
        case 2: return {8, 245, 97};
        case 3: return {252, 21, 21};
        default: return {252, 249, 196};
    }
}

bool TrainData::ApplyReplySkills(const engine::Value& reply) {
    if (!mainCardInfo) return false;
    const std::int64_t replied = engine::GetInt(reply, "userCardId").value_or(0);
    // A reply without a card id, or with 0, is taken as meant for the subject; one for another
    // card is refused and changes nothing.
    if ((replied != 0 ? replied : mainCardInfo->userCardId) != mainCardInfo->userCardId) return false;
    const engine::Value ids = engine::GetOr(reply, "netSkillIds");
    if (ids.is_object()) {
        for (const auto& [key, id] : ids.items()) {
            // The slot is the key's last character, so "skill3" fills slot 3. An entry with a slot
            // outside 1 to 3 or an id that is no integer is skipped, and the others still apply.
            const int slot = key.empty() ? 0 : key.back() - '0';
            const auto skillId = engine::AsInt(id);
            if (slot < 1 || slot > 3 || !skillId) continue;
            mainCardInfo->skillArr[slot] = CreateSkillDataById(*skillId);
        }
    }
    // Reached also when the reply carries no skills, so true means that the reply was for this
    // subject, not that a skill changed.
    UpdateCurCardInfo();
    return true;
}

const engine::Value* TrainData::GetSkillInheritConfig(std::int64_t skillPos, std::int64_t skillLevel) {
    if (gSkillInheritReader == nullptr) return nullptr;
    return gSkillInheritReader->Get(engine::Value(skillPos), engine::Value(skillLevel));
}
