#pragma once
// gTrainData: the training hall's one data object. It keeps the subject (the card being trained)
// as a record of its own and turns design-table rows into the previews the card and skill pages
// show: the level cap, the level and bar the subject would reach with the chosen offerings, the
// experience each offering brings, gold costs and success rates. The server decides every
// outcome; the card list stays the only record of a card. Made on first use, kept for the run.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/geometry.h"
#include "engine/value.h"
#include "game/data/card_list_data.h"
#include "game/ui/train/train_const_def.h"

// One skill of the subject, by skill position.
struct SkillInfo {
    std::int64_t id = 0;
    std::string name;
    std::int64_t level = 0;
    bool inherited = false;
    std::int64_t rarity = 0;
};

// The subject record. `equipList` holds one user equipment id per slot (0 for empty).
struct TrainCardInfo {
    std::int64_t userCardId = 0;
    std::int64_t cardId = 0;
    std::string name;
    std::string img;
    std::int64_t quality = 0;
    std::int64_t rarity = 0;
    std::int64_t level = 0;
    std::int64_t attack = 0;
    std::int64_t defence = 0;
    std::vector<std::int64_t> skills;
    std::int64_t camp = 0;
    std::map<int, SkillInfo> skillArr;
    double exp = 0;
    std::int64_t evolutionStage = 1;
    engine::Value equipList = engine::Value::array();
};

// The chosen offerings: user card id -> chosen; a false value counts as not chosen.
using OfferingSet = std::map<std::int64_t, bool>;

class TrainData {
public:
    void Init(std::optional<std::vector<std::int64_t>> usrCardIds);
    void Reset();
    void SetCurPgType(std::optional<int> pgType);
    int GetCurPageType() const { return curPageType; }
    void SetCurPgTypeByName(const std::string& btnName);
    static int GetPgTypeByName(const std::string& btnName);
    std::vector<CardInfoListResp> GetSelectCardInfos() const;

    // The first position whose skill is below the top level (an empty one qualifies); 0 when
    // every position is at the top.
    static int SetDefaultSkillPos(const std::map<int, SkillInfo>& skillArray);
    void SetNowWeakState();
    // Replaces the subject with a new record of the card (the card must be in the card list).
    void LoadMainCardInfo(std::int64_t mainUserCardId);
    TrainCardInfo* GetMainCardInfo() { return mainCardInfo.get(); }
    std::shared_ptr<TrainCardInfo> GetMainCardRecord() const { return mainCardInfo; }
    // 25/40/50/60/70/80 by quality 1..6 (the subject's without one); nothing outside.
    std::optional<std::int64_t> GetMaxLevel(std::optional<std::int64_t> quality = std::nullopt) const;
    // The pages keep their own changes in the subject record; shared records stay as they are.
    void UpdateCurCardInfo() {}
    double CalculExpPercent(const OfferingSet& selectUsrCardIds) const;
    std::int64_t CalculLevel(const OfferingSet& selectUsrCardIds) const;
    bool JudgeMaxLevel(const OfferingSet& selectUsrCardIds, std::optional<std::int64_t> quality = std::nullopt) const;
    double CalculJpTotalExp(const OfferingSet& selectUsrCardIds) const;
    std::optional<double> GetUpgradeJpConsum(std::optional<std::int64_t> quality) const;
    // Gold for strengthening with this many offerings, the VIP discount taken off.
    double CardUpgradeGold(std::int64_t offerings) const;
    // Experience of one non-experience-card offering and its bonus rate (nothing without a row).
    std::pair<double, std::optional<double>> GetJpExpAndAddRate(std::int64_t usrCardId, std::int64_t level,
                                                                std::int64_t quality) const;
    // The advancement row of (subject quality, offering quality), its gold discounted.
    std::optional<engine::Value> GetCardImproveConfig(std::int64_t jpQuality) const;
    static SkillInfo CreateSkillDataById(std::int64_t skillId);
    // A skill training reply's `netSkillIds` ("skill1".."skill3" to skill ids) put into the
    // subject's slots, when the reply is for the subject (a reply without a card id is); entries
    // that name no slot or no id are skipped. False when the reply is for another card.
    bool ApplyReplySkills(const engine::Value& reply);
    static engine::Color3 GetSkillColorByRarity(std::int64_t rarity);
    static const engine::Value* GetSkillInheritConfig(std::int64_t skillPos, std::int64_t skillLevel);
    // The VIP training discount, a fraction of gold taken off.
    static double TrainCoinDiscount();

private:
    // The experience one offering brings, by its design row (experience cards) or its own level.
    double OfferingExp(std::int64_t usrCardId) const;

    int curPageType = train_const_def::T_CARDS_UPGRADE;
    std::shared_ptr<TrainCardInfo> mainCardInfo;
    std::vector<std::int64_t> selectUsrCardIds;
};

extern TrainData gTrainData;
