#pragma once
// The score arena's ranking built from the players the server knows (see handlers_competition.cpp).
#include <string>

#include "testserver/lib/handlers_login.h"
#include "testserver/lib/server.h"

namespace testserver {

// After the competition handlers: answers an account's ranking of type 3 in their place; other
// types, and connections of no account, keep the fixture's lists.
void BindArenaRanking(Server& game, const std::string& fixtureDir, AccountService& accounts);

}  // namespace testserver
