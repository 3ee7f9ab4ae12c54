#pragma once
// What the training requests (handlers_train.cpp, handlers_train_skill.cpp) cost: the figures the
// training pages show from the same design tables, less the VIP training discount the client takes
// off every training gold cost, and the payment that takes them from the account.
//
// A payment is made after the request's cards were checked and before any card changes: the new
// balance is kept in the account's record and pushed (1106), so the money bar follows before the
// card push and the reply arrive. An account holding less is refused with the result code of the
// shortage (1004 gold, 1006 diamonds) and nothing changes. A connection of no account (a test
// speaking to the server directly) pays nothing.
#include <cstdint>
#include <optional>

#include "engine/value.h"
#include "testserver/lib/design_tables.h"
#include "testserver/lib/handlers_login.h"
#include "testserver/lib/server.h"

namespace testserver {

enum class TrainCoin { kGold, kDiamond };

// The fraction of training gold the record's VIP tier takes off: the client's fixed bonus of the
// tier (0.2 at VIP 8 and 9, 0.3 at VIP 10), once the tier's VIP row lists the training-gold
// privilege; 0 otherwise.
double TrainGoldDiscount(const engine::Value& record, DesignTables& tables);

// Gold before the discount. Strengthening: the per-offering gold of the card's quality (50, 100,
// 250, 450, 700, 1000 for qualities 1 to 6) times the offerings; 0 for another quality.
double CardUpgradeGold(std::int64_t quality, std::size_t offerings);
// Advancement: `goldConsume` of the row of the card's and the offering's qualities.
std::optional<double> CardImproveGold(DesignTables& tables, std::int64_t quality, std::int64_t offeringQuality);
// Inheritance: `needGoldCoin` of the row of the slot and the offering's skill level.
std::optional<double> SkillInheritGold(DesignTables& tables, std::int64_t position, std::int64_t skillLevel);
// Skill strengthening of a skill at `skillLevel`: the gold and diamond costs of the row of the
// level it reaches for an offering of quality 2 and rarity 2, as the page reads them.
struct SkillImproveCost {
    double gold = 0;
    double diamonds = 0;
};
std::optional<SkillImproveCost> SkillImproveCosts(DesignTables& tables, std::int64_t skillLevel);
// The level of a skill id: the skill table's `level`, or by the id's last digit (0 is level 1)
// for an id the table lacks.
std::int64_t SkillLevelOf(DesignTables& tables, std::int64_t skillId);

// Takes the price, rounded up to a whole coin, from the connection's account and pushes the new
// balance; returns 0, or the refusal code when the account holds less (then nothing changed).
std::int64_t PayForTraining(Server& game, AccountService& accounts, Session& session, TrainCoin coin, double price);

}  // namespace testserver
