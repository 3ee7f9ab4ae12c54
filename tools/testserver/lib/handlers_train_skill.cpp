// The card book's skill training requests. Skill ids count levels in their last digit (an id
// ending in 0 is level 1, in 9 level 10). Strengthening raises the slot's skill one level and
// consumes the offerings; inheritance puts the offering's skill of the slot into the subject's
// slot and consumes the offering (a failed inheritance leaves the subject as it was and costs the
// offering unless a charm protects it; an account's
// charm, item 91025, is taken from its bag with the attempt, refused with 1008 when it holds
// none). Each change is pushed (1208) before the reply, which carries the subject's Skill_Ids.
//
// Both cost what their pages show (train_costs.h): strengthening the gold of the level the skill
// reaches, less the training discount, or in diamond mode (`coin_type` 2) its diamonds; inheritance
// the gold of the slot and the offering's skill level, less the discount, paid whether its roll
// succeeds or not. The price is paid and pushed before any card changes; an account short of it
// is refused (1004 gold, 1006 diamonds) with nothing changed. A mode other than 1 and 2 is refused
// (1002).
#include <algorithm>
#include <string>

#include "testserver/lib/handlers_card.h"
#include "testserver/lib/replies.h"
#include "testserver/lib/train_costs.h"

namespace testserver {

namespace {

constexpr std::uint32_t kSkillImprove = 1206;
constexpr std::uint32_t kSkillInherit = 1207;
constexpr std::int64_t kPayGold = 1;
constexpr std::int64_t kPayDiamonds = 2;
constexpr std::int64_t kInheritCharm = 91025;

std::string SlotKey(std::int64_t position) { return "skill" + std::to_string(position); }

std::int64_t SkillOf(const engine::Value& card, std::int64_t position) {
    return engine::GetInt(engine::GetOr(card, "Skill_Ids"), SlotKey(position).c_str()).value_or(0);
}

// The reply names the subject and its skills after the change.
engine::Value SkillsOf(const engine::Value& card) {
    return Ok(engine::Value{{"User_Card_Id", engine::GetOr(card, "User_Card_Id")}, {"Skill_Ids", engine::GetOr(card, "Skill_Ids")}});
}

}  // namespace

void CardBook::BindSkillTraining() {
    game_.On(kSkillImprove, [this](Session& s, const Message& m) { SkillImprove(s, m); });
    game_.On(kSkillInherit, [this](Session& s, const Message& m) { SkillInherit(s, m); });
}

void CardBook::SkillImprove(Session& s, const Message& m) {
    Hand hand = HandOf(s);
    const engine::Value mainRef = engine::GetOr(m.json, "main");
    const auto mainId = engine::AsInt(engine::GetOr(mainRef, "User_Card_Id"));
    std::optional<engine::Value> main = mainId ? Get(hand, *mainId) : std::nullopt;
    const std::int64_t position = engine::GetInt(mainRef, "Position").value_or(0);
    const engine::Value expend = engine::GetOr(m.json, "expend", engine::Value::array());
    if (!main || !expend.is_array() || expend.empty()) return Refuse(s, m, kCodeUnknownCard);
    const std::int64_t skill = position >= 1 && position <= 3 ? SkillOf(*main, position) : 0;
    if (skill <= 0) return Refuse(s, m, code::kMissing);
    if (skill % 10 == 9) return Refuse(s, m, code::kSkillAtTop);
    std::vector<std::int64_t> offerings;
    for (const engine::Value& e : expend) {
        const auto id = engine::AsInt(engine::GetOr(e, "User_Card_Id"));
        if (!id || *id == *mainId || !Get(hand, *id) || std::count(offerings.begin(), offerings.end(), *id) > 0) {
            return Refuse(s, m, kCodeUnknownCard);
        }
        offerings.push_back(*id);
    }
    const std::int64_t mode = engine::GetInt(m.json, "coin_type").value_or(0);
    if (mode != kPayGold && mode != kPayDiamonds) return Refuse(s, m, code::kBadFormat);
    if (accounts_ != nullptr) {
        DesignTables& tables = accounts_->Tables();
        // a level without a row of costs is charged nothing
        const SkillImproveCost cost = SkillImproveCosts(tables, SkillLevelOf(tables, skill)).value_or(SkillImproveCost{});
        const std::int64_t refused =
            mode == kPayDiamonds ? PayForTraining(game_, *accounts_, s, TrainCoin::kDiamond, cost.diamonds)
                                 : PayForTraining(game_, *accounts_, s, TrainCoin::kGold,
                                                  cost.gold * (1 - TrainGoldDiscount(accounts_->Record(s), tables)));
        if (refused != 0) return Refuse(s, m, refused);
    }
    (*main)["Skill_Ids"][SlotKey(position)] = skill + 1;
    Set(hand, *main);
    engine::Value entries = engine::Value::array({ChangedCard(*main)});
    for (std::int64_t id : offerings) {
        Remove(hand, id);
        entries.push_back(RemovedCard(id));
    }
    PushChanged(s, entries);
    game_.Reply(s, m, SkillsOf(*main));
}

void CardBook::SkillInherit(Session& s, const Message& m) {
    Hand hand = HandOf(s);
    const auto mainId = engine::AsInt(engine::GetOr(engine::GetOr(m.json, "main"), "User_Card_Id"));
    const auto offeringId = engine::AsInt(engine::GetOr(engine::GetOr(m.json, "expend"), "User_Card_Id"));
    std::optional<engine::Value> main = mainId ? Get(hand, *mainId) : std::nullopt;
    std::optional<engine::Value> offering = offeringId ? Get(hand, *offeringId) : std::nullopt;
    const std::int64_t position = engine::GetInt(m.json, "Position").value_or(0);
    if (!main || !offering || *mainId == *offeringId) return Refuse(s, m, kCodeUnknownCard);
    const std::int64_t skill = position >= 1 && position <= 3 ? SkillOf(*offering, position) : 0;
    if (skill <= 0) return Refuse(s, m, code::kMissing);
    const bool protect = engine::GetBool(m.json, "IsProtect").value_or(false);
    const bool own = accounts_ != nullptr && accounts_->Of(s) != nullptr;
    // an account's charm comes from its bag: one is taken with the attempt, whatever its roll
    if (own && protect && (!heldItem || heldItem(s, kInheritCharm) < 1)) return Refuse(s, m, code::kShortItems);
    if (accounts_ != nullptr) {
        DesignTables& tables = accounts_->Tables();
        const double gold = SkillInheritGold(tables, position, SkillLevelOf(tables, skill)).value_or(0) *
                            (1 - TrainGoldDiscount(accounts_->Record(s), tables));
        const std::int64_t refused = PayForTraining(game_, *accounts_, s, TrainCoin::kGold, gold);
        if (refused != 0) return Refuse(s, m, refused);
    }
    if (own && protect) takeItem(s, kInheritCharm, 1);
    const bool success = nextInheritSucceeds;
    nextInheritSucceeds = true;
    if (!success) {
        if (!protect) {
            Remove(hand, *offeringId);
            PushChanged(s, engine::Value::array({RemovedCard(*offeringId)}));
        }
        return Refuse(s, m, code::kFailedRoll);
    }
    // the offering goes into the inheritance, as its confirmation tells the player
    (*main)["Skill_Ids"][SlotKey(position)] = skill;
    Set(hand, *main);
    Remove(hand, *offeringId);
    PushChanged(s, engine::Value::array({ChangedCard(*main), RemovedCard(*offeringId)}));
    game_.Reply(s, m, SkillsOf(*main));
}

}  // namespace testserver
