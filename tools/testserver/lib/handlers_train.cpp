// The card book's training requests: each changes the connection's cards as the live server
// would, pushes the card change (1208: the trained card changed, the offerings deleted) and then
// replies. A card the connection does not hold is refused (1201).
//
// Strengthening and advancement cost the gold their pages show (train_costs.h): paid, and the
// gold pushed, before the cards change; an account short of it is refused (1004) with nothing
// changed. An advancement is paid for whether its roll succeeds or not; a failed roll is refused
// with the error table's plain failure (replies.h), which the page plays without a text.
//
// An account's advancement charm (item 91024) is taken from its bag with the attempt, whatever its
// roll (refused with 1008 when it holds none).
//
// Strengthening adds the offerings' experience of the design tables to the card's total
// experience (counted from level 1) and raises the level to the last one whose threshold the
// total passes, up to the cap of the card's quality; attack and defence grow by the design's
// growth per level gained.
#include <algorithm>
#include <cmath>

#include "testserver/lib/design_tables.h"
#include "testserver/lib/handlers_card.h"
#include "testserver/lib/handlers_daily.h"
#include "testserver/lib/handlers_login.h"
#include "testserver/lib/replies.h"
#include "testserver/lib/train_costs.h"

namespace testserver {

namespace {

constexpr std::uint32_t kCardUpgrade = 1204;
constexpr std::uint32_t kCardImprove = 1205;
constexpr std::uint32_t kCardAwake = 1217;
constexpr std::int64_t kImproveCharm = 91024;
constexpr std::int64_t kLevelCap[] = {25, 40, 50, 60, 70, 80};

std::int64_t CapOf(std::int64_t quality) { return quality >= 1 && quality <= 6 ? kLevelCap[quality - 1] : 25; }

std::int64_t Int(const engine::Value& card, const char* key) { return engine::GetInt(card, key).value_or(0); }

double Real(const engine::Value* row, const char* column) {
    const engine::Value* v = row != nullptr ? engine::Find(*row, column) : nullptr;
    return v != nullptr && v->is_number() ? v->get<double>() : 0.0;
}

// The strengthening row of a level and quality; null when the table has none.
const engine::Value* UpgradeRow(DesignTables& tables, std::int64_t level, std::int64_t quality) {
    for (const engine::Value& row : tables.Rows("train_card_upgrade"))
        if (RowInt(&row, "level") == level && RowInt(&row, "quality") == quality) return &row;
    return nullptr;
}

// The experience one offering brings to a card of `camp`: an experience card (design card type 2)
// its design experience, with the camp bonus of its design level's row; any other card the base
// experience of its level and quality with the camp, rarity and sex bonuses.
double OfferingExperience(DesignTables& tables, const engine::Value& offering, std::int64_t camp) {
    const engine::Value* design = tables.Row("card_config", Int(offering, "Card_SerialId"));
    if (design == nullptr) return 0;
    const bool sameCamp = RowInt(design, "camp") == camp;
    if (RowInt(design, "cardType") == 2) {
        const double e = Real(design, "experience");
        return sameCamp ? e + e * Real(UpgradeRow(tables, RowInt(design, "level"), RowInt(design, "quality")), "campAddition") : e;
    }
    const engine::Value* row = UpgradeRow(tables, Int(offering, "Level"), Int(offering, "Quality"));
    const double base = Real(row, "oblationExp");
    double sum = base;
    if (sameCamp) sum += base * Real(row, "campAddition");
    static const char* const kRarity[] = {"ironCard", "silverCard", "goldCard"};
    const std::int64_t rarity = RowInt(design, "rarity");
    if (rarity >= 1 && rarity <= 3) sum += base * Real(row, kRarity[rarity - 1]);
    if (RowInt(design, "sex") == 2) sum += base * Real(row, "femaleAddition");
    return sum;
}

}  // namespace

void CardBook::BindTraining() {
    game_.On(kCardUpgrade, [this](Session& s, const Message& m) { Upgrade(s, m); });
    game_.On(kCardImprove, [this](Session& s, const Message& m) { Improve(s, m); });
    game_.On(kCardAwake, [this](Session& s, const Message& m) { Awake(s, m); });
    BindSkillTraining();
}

void CardBook::Upgrade(Session& s, const Message& m) {
    Hand hand = HandOf(s);
    const auto mainId = engine::AsInt(engine::GetOr(engine::GetOr(m.json, "main"), "User_Card_Id"));
    std::optional<engine::Value> main = mainId ? Get(hand, *mainId) : std::nullopt;
    const engine::Value expend = engine::GetOr(m.json, "expend", engine::Value::array());
    if (!main || !expend.is_array() || expend.empty()) return Refuse(s, m, kCodeUnknownCard);
    std::vector<std::int64_t> offerings;
    for (const engine::Value& e : expend) {
        const auto id = engine::AsInt(engine::GetOr(e, "User_Card_Id"));
        if (!id || *id == *mainId || !Get(hand, *id) || std::count(offerings.begin(), offerings.end(), *id) > 0) {
            return Refuse(s, m, kCodeUnknownCard);
        }
        offerings.push_back(*id);
    }
    const std::int64_t level = Int(*main, "Level");
    const std::int64_t quality = Int(*main, "Quality");
    const std::int64_t cap = CapOf(quality);
    std::int64_t raised = level;
    if (accounts_ != nullptr) {
        DesignTables& tables = accounts_->Tables();
        const double gold = CardUpgradeGold(quality, offerings.size()) * (1 - TrainGoldDiscount(accounts_->Record(s), tables));
        const std::int64_t refused = PayForTraining(game_, *accounts_, s, TrainCoin::kGold, gold);
        if (refused != 0) return Refuse(s, m, refused);
        const engine::Value* design = tables.Row("card_config", Int(*main, "Card_SerialId"));
        // A card at a level holds at least that level's threshold, whatever its record says.
        double total = std::max<double>(static_cast<double>(Int(*main, "Experience")),
                                        Real(UpgradeRow(tables, level, quality), "serverExp"));
        for (std::int64_t id : offerings) {
            if (const auto offering = Get(hand, id)) total += OfferingExperience(tables, *offering, RowInt(design, "camp"));
        }
        total = std::min(total, 9.0e18);  // stays a whole number of the record
        // a level is reached once the total is above its threshold
        for (std::int64_t l = std::max<std::int64_t>(level, 1); l <= cap; ++l) {
            const engine::Value* row = UpgradeRow(tables, l, quality);
            if (row == nullptr || Real(row, "serverExp") >= total) break;
            raised = l;
        }
        (*main)["Experience"] = static_cast<std::int64_t>(std::floor(total));
        (*main)["Attack"] = Int(*main, "Attack") + RowInt(design, "attackGrow") * (raised - level);
        (*main)["Defence"] = Int(*main, "Defence") + RowInt(design, "defenceGgrow") * (raised - level);
    }
    (*main)["Level"] = raised;
    Set(hand, *main);
    engine::Value entries = engine::Value::array({ChangedCard(*main)});
    for (std::int64_t id : offerings) {
        Remove(hand, id);
        entries.push_back(RemovedCard(id));
    }
    PushChanged(s, entries);
    if (accounts_ != nullptr) NoteDailyAction(game_, *accounts_, s, DailyAction::Strengthen);
    game_.Reply(s, m, Ok(engine::Value{{"Type", nextUpgradeType},
                                       {"User_Card_Id", Int(*main, "User_Card_Id")},
                                       {"Attack", (*main)["Attack"]},
                                       {"Defence", (*main)["Defence"]},
                                       {"Level", raised},
                                       {"Experience", (*main)["Experience"]}}));
}

void CardBook::Improve(Session& s, const Message& m) {
    Hand hand = HandOf(s);
    const auto mainId = engine::AsInt(engine::GetOr(engine::GetOr(m.json, "main"), "User_Card_Id"));
    const auto offeringId = engine::AsInt(engine::GetOr(engine::GetOr(m.json, "expend"), "User_Card_Id"));
    std::optional<engine::Value> main = mainId ? Get(hand, *mainId) : std::nullopt;
    const std::optional<engine::Value> offering = offeringId && *offeringId != mainId.value_or(0) ? Get(hand, *offeringId) : std::nullopt;
    if (!main || !offering) return Refuse(s, m, kCodeUnknownCard);
    const bool protect = engine::GetBool(m.json, "IsProtect").value_or(false);
    const bool own = accounts_ != nullptr && accounts_->Of(s) != nullptr;
    // an account's charm comes from its bag: one is taken with the attempt, whatever its roll
    if (own && protect && (!heldItem || heldItem(s, kImproveCharm) < 1)) return Refuse(s, m, code::kShortItems);
    if (accounts_ != nullptr) {
        DesignTables& tables = accounts_->Tables();
        // a pair of qualities without a row (a card past the last quality) costs nothing here
        const double gold = CardImproveGold(tables, Int(*main, "Quality"), Int(*offering, "Quality")).value_or(0) *
                            (1 - TrainGoldDiscount(accounts_->Record(s), tables));
        const std::int64_t refused = PayForTraining(game_, *accounts_, s, TrainCoin::kGold, gold);
        if (refused != 0) return Refuse(s, m, refused);
    }
    if (own && protect) takeItem(s, kImproveCharm, 1);
    const bool success = nextImproveSucceeds;
    nextImproveSucceeds = true;
    engine::Value entries = engine::Value::array();
    if (success) {
        (*main)["Quality"] = Int(*main, "Quality") + 1;
        Set(hand, *main);
        entries.push_back(ChangedCard(*main));
    }
    // a charm keeps the offering of a failed advancement
    if (success || !protect) {
        entries.push_back(RemovedCard(*offeringId));
        Remove(hand, *offeringId);
    }
    if (!entries.empty()) PushChanged(s, entries);
    if (!success) return Refuse(s, m, code::kFailedRoll);
    game_.Reply(s, m, Ok(engine::Value{{"User_Card_Id", *mainId}}));
}

// The awakened design is the awakening row's `awake_cardId` (the design after its card's, stage 1
// becoming 2 and 2 becoming 3, for a connection of no account). An account pays what the
// awakening page shows: the row's items (refused with 1205 when it holds too few of one) and its
// gold less the training discount (1004), taken and pushed before the card changes; the card's
// attack and defence become what the page shows after the awakening.
void CardBook::Awake(Session& s, const Message& m) {
    Hand hand = HandOf(s);
    const auto id = engine::AsInt(engine::GetOr(m.json, "User_Card_Id"));
    std::optional<engine::Value> card = id ? Get(hand, *id) : std::nullopt;
    if (!card) return Refuse(s, m, kCodeUnknownCard);
    const std::int64_t design = Int(*card, "Card_SerialId");
    if (accounts_ != nullptr && accounts_->Of(s) != nullptr) {
        DesignTables& tables = accounts_->Tables();
        const engine::Value* row = tables.Row("disillusion_item_config", design);
        const std::int64_t next = RowInt(row, "awake_cardId");
        if (row == nullptr || tables.Row("card_config", next) == nullptr) return Refuse(s, m, code::kMissing);
        std::vector<std::pair<std::int64_t, std::int64_t>> needs;
        for (const engine::Value& e : row->value("used_item", engine::Value::array())) {
            if (!e.is_array() || e.size() < 2) continue;
            needs.emplace_back(engine::AsInt(e[0]).value_or(0), engine::AsInt(e[1]).value_or(0));
            if (!heldItem || heldItem(s, needs.back().first) < needs.back().second) return Refuse(s, m, code::kShortAwakening);
        }
        const double gold = Real(row, "money") * (1 - TrainGoldDiscount(accounts_->Record(s), tables));
        const std::int64_t refused = PayForTraining(game_, *accounts_, s, TrainCoin::kGold, gold);
        if (refused != 0) return Refuse(s, m, refused);
        for (const auto& [item, count] : needs) takeItem(s, item, count);
        const engine::Value* was = tables.Row("card_config", design);
        const engine::Value* now = tables.Row("card_config", next);
        const std::int64_t grown = std::max<std::int64_t>(0, Int(*card, "Level") - 1);
        (*card)["Attack"] = (RowInt(now, "attackGrow") - RowInt(was, "attackGrow")) * grown + RowInt(now, "attack") - RowInt(was, "attack") +
                            Int(*card, "Attack");
        (*card)["Defence"] = (RowInt(now, "defenceGgrow") - RowInt(was, "defenceGgrow")) * grown + RowInt(now, "defence") -
                             RowInt(was, "defence") + Int(*card, "Defence");
        (*card)["Card_SerialId"] = next;
    } else {
        (*card)["Card_SerialId"] = design + 1;
    }
    Set(hand, *card);
    PushChanged(s, engine::Value::array({ChangedCard(*card)}));
    game_.Reply(s, m, Ok(engine::Value{{"User_Card_Id", *id}}));
}

}  // namespace testserver
