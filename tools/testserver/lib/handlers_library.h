#pragma once
// Replies for the data room's tests from `library/replies.json`: the achievement claim 1810 with
// another reward type ("1810_item") or refused, and the collection reward 1218 with its kind and
// next threshold as texts, refused, with a threshold that is no number or with no reward. The
// plain successes are the friend and card fixtures' 1810 and 1218; a test switches the game
// server to one of these.
#include <string>

#include "testserver/lib/server.h"

namespace testserver {

// Binds the reply named `name` ("1810_item", "1218_refused" ...) to its protocol id. Throws
// std::runtime_error when the fixture has no such reply.
void UseLibraryReply(Server& game, const std::string& fixtureDir, const std::string& name);

}  // namespace testserver
