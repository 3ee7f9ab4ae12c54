#pragma once
// The world boss on the game server (1310 information, 1311 attack): one boss for every account,
// whose damage each account deals counts in its hit points and its ranking (see the definition).
#include <string>

#include "testserver/lib/handlers_items.h"
#include "testserver/lib/handlers_login.h"
#include "testserver/lib/server.h"

namespace testserver {

// Given the item book, the settlement's items go into the account's bag.
void BindWorldBoss(Server& game, const std::string& fixtureDir, AccountService& accounts, ItemBook* items = nullptr);

}  // namespace testserver
