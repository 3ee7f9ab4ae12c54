#pragma once
// What play costs the player: the one place that takes gold and diamonds from an account's record,
// which every handler that charges goes through (the day's and the period's consumption count
// every diamond spent here).
#include <cstdint>
#include <optional>

#include "engine/value.h"
#include "testserver/lib/handlers_login.h"
#include "testserver/lib/server.h"

namespace testserver {

// The one place that charges diamonds: takes `price` from the connection's "Recharge_Coin" when it
// holds that many and counts the spend into the day's consumption ("DailyRecharge": open flag,
// spent today, a claim flag per tier) and the period's ("SectionRecharge": open flag, spent, a
// state per tier, 0 not met becoming 1 claimable once the spend reaches the tier), each while its
// offer is open. Returns the changed keys, not yet written nor pushed, so a handler that checks
// more before it charges can still refuse; nullopt when the diamonds are short (or the price is
// negative).
std::optional<engine::Value> PayDiamonds(AccountService& accounts, const Session& session, std::int64_t price);
// The one place that charges gold: the "Gold_Coin" key with `price` taken from the connection's
// gold, not yet written nor pushed (as PayDiamonds); nullopt when the gold is short (or the price
// is negative).
std::optional<engine::Value> PayGold(AccountService& accounts, const Session& session, std::int64_t price);

}  // namespace testserver
