#pragma once
// Game-server answers of the store (1501 to 1508), activity (2001 to 2008) and task (2102)
// modules from `store/replies.json`. The purchase 1503 echoes the goods and count bought.
#include <string>

#include "testserver/lib/server.h"

namespace testserver {

void BindStoreHandlers(Server& game, const std::string& fixtureDir);

}  // namespace testserver
