#pragma once
// Replies for the shared dialogs' tests from `dialogs/replies.json`: the single-goods offer 1502,
// the purchase 1503, the item use 1702 and the card-limit rise 1705, each as a success (named by
// its id) and a refusal ("<id>_refused"). They are not bound by default (the store and item
// fixtures answer those ids); a test switches the game server to one of them.
#include <string>

#include "testserver/lib/server.h"

namespace testserver {

// Binds the reply named `name` ("1702", "1702_refused" ...) to its protocol id. Throws
// std::runtime_error when the fixture has no such reply.
void UseDialogReply(Server& game, const std::string& fixtureDir, const std::string& name);

}  // namespace testserver
