#pragma once
// What a fight's settlement names and the account gains. The battle screen's result panel lists a
// settlement (`check_out` of the battle record) by the fight's kind and outcome: the soul-stone
// fragments (`Piece1` to `Piece3`) after a won versus fight (score arena, ranked fight) or tower
// floor, the reward rows (`pass_reward`) after a won tower floor, a won monster or stage fight and
// after every boss fight. The servers keep in the settlement only what its panel shows and the
// account can gain, grant exactly that, and push it before the reply.
#include <cstdint>

#include "engine/value.h"
#include "testserver/lib/design_tables.h"
#include "testserver/lib/handlers_items.h"
#include "testserver/lib/handlers_login.h"
#include "testserver/lib/server.h"

namespace testserver {

struct SettlementShows {
    bool fragments = false;
    bool rewards = false;
};

// Whether a reward entry of category `category` names something a grant gives: gold and
// diamonds (1, id 1 and 2), the soul stones (2, id 1 to 3), experience (7, id 0) and the cards,
// items and equipment (3, 4, 8) that have rows in the design tables.
bool Grantable(DesignTables& tables, std::int64_t category, std::int64_t id);

// Makes the settlement name what it shows and nothing else: the fragments and reward rows it does
// not show are set to none, the reward rows that name nothing grantable are dropped; grants what
// is left to the connection's account and returns the changed record keys, not yet pushed (items
// come with their goods push at once). A connection of no account gains nothing and keeps the
// settlement as it is.
// A battle record without a settlement is left as it is.
engine::Value SettleFight(AccountService& accounts, ItemBook* items, Session& session, engine::Value& record, SettlementShows shows);

// The same for a list of reward triples [category, id, count] (the expedition's collected
// rewards): the entries that name nothing grantable are dropped and the rest granted.
engine::Value SettleTriples(AccountService& accounts, ItemBook* items, Session& session, engine::Value& triples);

}  // namespace testserver
