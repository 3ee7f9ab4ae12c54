#include "testserver/lib/train_costs.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "testserver/lib/handlers_daily.h"
#include "testserver/lib/handlers_progress.h"
#include "testserver/lib/payments.h"
#include "testserver/lib/replies.h"

namespace testserver {

namespace {

using engine::Value;

constexpr std::int64_t kTrainGoldPrivilege = 19;
constexpr double kUpgradeGoldPerOffering[] = {50, 100, 250, 450, 700, 1000};
// The client's own bonus table of the training privileges, by VIP tier (the VIP rows name the
// privilege, not its amount).
struct TierDiscount {
    std::int64_t vip;
    double discount;
};
constexpr TierDiscount kTierDiscounts[] = {{7, 0}, {8, 0.2}, {9, 0.2}, {10, 0.3}};

std::int64_t VipTier(const Value& record) {
    const Value* titles = engine::Find(record, "Vip_Title");
    return titles != nullptr && titles->is_array() && !titles->empty() ? engine::AsInt((*titles)[0]).value_or(0) : 0;
}

double Real(const Value& row, const char* column) { return engine::AsNumber(engine::GetOr(row, column)).value_or(0); }

// The first row of the table whose columns hold these whole numbers.
const Value* RowWith(DesignTables& tables, const char* table, std::initializer_list<std::pair<const char*, std::int64_t>> keys) {
    for (const Value& row : tables.Rows(table)) {
        if (std::all_of(keys.begin(), keys.end(), [&](const auto& k) { return RowInt(&row, k.first) == k.second; })) return &row;
    }
    return nullptr;
}

// Whole coins of a price: the tables and discounts give whole numbers, which the product can
// miss by a rounding step either way; a real fraction is rounded up, as the page's own check
// (gold below the figure is short) asks for.
std::int64_t WholeCoins(double price) {
    if (!(price > 0)) return 0;
    if (price >= 9.0e18) return std::numeric_limits<std::int64_t>::max();
    return static_cast<std::int64_t>(std::ceil(price - 1e-6));
}

}  // namespace

double TrainGoldDiscount(const Value& record, DesignTables& tables) {
    const std::int64_t vip = VipTier(record);
    const Value* row = tables.Row("VIP_config", vip);
    const Value* privileges = row != nullptr ? engine::Find(*row, "previlege") : nullptr;
    if (privileges == nullptr || !privileges->is_array()) return 0;
    const bool listed = std::any_of(privileges->begin(), privileges->end(), [](const Value& p) {
        return p.is_array() && p.size() >= 3 && engine::AsInt(p[2]) == kTrainGoldPrivilege;
    });
    if (!listed) return 0;
    for (const TierDiscount& t : kTierDiscounts) {
        if (t.vip == vip) return t.discount;
    }
    return 0;
}

double CardUpgradeGold(std::int64_t quality, std::size_t offerings) {
    if (quality < 1 || quality > 6) return 0;
    return kUpgradeGoldPerOffering[quality - 1] * static_cast<double>(offerings);
}

std::optional<double> CardImproveGold(DesignTables& tables, std::int64_t quality, std::int64_t offeringQuality) {
    const Value* row = RowWith(tables, "train_card_improve", {{"mainCardQuality", quality}, {"oblationCardQuality", offeringQuality}});
    if (row == nullptr) return std::nullopt;
    return Real(*row, "goldConsume");
}

std::optional<double> SkillInheritGold(DesignTables& tables, std::int64_t position, std::int64_t skillLevel) {
    const Value* row = RowWith(tables, "train_skill_inherit", {{"skillNo", position}, {"skillLevel", skillLevel}});
    if (row == nullptr) return std::nullopt;
    return Real(*row, "needGoldCoin");
}

std::optional<SkillImproveCost> SkillImproveCosts(DesignTables& tables, std::int64_t skillLevel) {
    // `probability` and `coinConsume` are the offering's quality and rarity, whatever their names
    const Value* row = RowWith(tables, "train_skill_improve", {{"skillLevel", skillLevel + 1}, {"probability", 2}, {"coinConsume", 2}});
    const Value* coins = row != nullptr ? engine::Find(*row, "needCoin") : nullptr;
    if (coins == nullptr || !coins->is_array() || coins->size() < 2 || !(*coins)[0].is_array() || !(*coins)[1].is_array() ||
        (*coins)[0].empty() || (*coins)[1].empty()) {
        return std::nullopt;
    }
    return SkillImproveCost{engine::AsNumber((*coins)[0][0]).value_or(0), engine::AsNumber((*coins)[1][0]).value_or(0)};
}

std::int64_t SkillLevelOf(DesignTables& tables, std::int64_t skillId) {
    const Value* row = skillId > 0 ? tables.Row("skill_config", skillId) : nullptr;
    if (row != nullptr && RowInt(row, "level") > 0) return RowInt(row, "level");
    return skillId > 0 ? skillId % 10 + 1 : 0;
}

std::int64_t PayForTraining(Server& game, AccountService& accounts, Session& s, TrainCoin coin, double price) {
    if (accounts.Of(s) == nullptr) return 0;
    const std::int64_t whole = WholeCoins(price);
    if (whole == 0) return 0;
    if (coin == TrainCoin::kDiamond) {
        // through the one diamond charge, so the spend counts toward the day's consumption
        std::optional<Value> keys = PayDiamonds(accounts, s, whole);
        if (!keys) return code::kShortDiamonds;
        PushPlayerKeys(game, accounts, s, *keys);
        return 0;
    }
    std::optional<Value> keys = PayGold(accounts, s, whole);
    if (!keys) return code::kShortGold;
    PushPlayerKeys(game, accounts, s, *keys);
    return 0;
}

}  // namespace testserver
