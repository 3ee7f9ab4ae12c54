#pragma once
// Game-server answers of the store (1501 to 1508) and activity (2001 to 2008) modules from
// `store/replies.json`, which also holds the task reward the task book hands out (the purchase
// 1503, the merchant's 2004 and 1504 and the random gift's 1508 are answered by the market
// handlers of game_servers.h from the same file). The defaults succeed: seven goods (1501), the
// seven recharge products with their bonus states (1506) and an accepted recharge confirmation
// (1507).
#include <string>

#include "testserver/lib/server.h"

namespace testserver {

void BindStoreHandlers(Server& game, const std::string& fixtureDir);
// A body of store/cases.json ("goods_empty", "goods_failed", "buy_failed", "buy_lack_gold",
// "buy_lack_diamond", "restock_failed", "recharge_thirteen", "recharge_failed", "confirm_failed")
// for a test to bind in place of a default. Throws std::runtime_error naming an unknown case.
engine::Value StoreReply(const std::string& fixtureDir, const std::string& name);

}  // namespace testserver
