#pragma once
// The table from server key to parser of the player record.
#include <cstdint>
#include <map>
#include <string>

#include "engine/value.h"
#include "game/data/user_info.h"


// Returns false when the value is missing or malformed; the key is then skipped.
using UserInfoParser = bool (*)(UserInfo&, const engine::Value&);

const std::map<std::string, UserInfoParser>& UserInfoParsers();

// The two text forms with their own grammar.
bool ParseInvitation(UserInfo& u, const engine::Value& v);
bool ParseConRecharge(UserInfo& u, const engine::Value& v);

