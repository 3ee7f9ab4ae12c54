#pragma once
// The beginner guide's progress as a game server keeps it: the client reports the end of each
// guide module (the guide-complete request 1108 of type 1 with the module), and the server moves
// the player's module on to the next one, never on a request the player's level may refuse. The
// player information then carries the module reached, so a relaunch resumes there; from module 5
// on the player no longer counts as new. A skip (1112) ends it all.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/value.h"
#include "testserver/lib/server.h"

namespace testserver {

// Hears every reply of `server` as it is given and may change it before it leaves: state that
// follows what the player did keeps up without each handler knowing of it. (Kept with the
// server, in server.cpp.)
using ReplyFilter = std::function<void(Session& session, const Message& request, engine::Value& reply)>;
void FilterReplies(Server& server, ReplyFilter filter);

// The module a player at `module` goes on to when the server answers `protoId` (`request`,
// `reply`): the next one (-1 after the last) for a successful report of that module's end; none
// for any other answer.
std::optional<std::int64_t> GuideModuleAfter(std::int64_t module, std::uint32_t protoId, const engine::Value& request,
                                             const engine::Value& reply);
// The four parts of a guide flag text "new|module|pve|pvp" (missing ones read "0"), and the text
// of four parts (missing or empty ones again "0").
std::vector<std::string> GuideFlagParts(const std::string& flag);
std::string JoinGuideFlag(const std::vector<std::string>& parts);
// The guide flag text ("new|module|pve|pvp") with its module moved to `module`: from module 5
// on, and when all is done (-1), the player no longer counts as new.
std::string GuideFlagAt(const std::string& flag, std::int64_t module);

class AccountService;
// Given the accounts, each account's module is kept in its guide progress (`Account::guide`), which
// its saved state carries; users of no account are kept in memory.
void BindGuideProgress(Server& game, AccountService* accounts = nullptr);

}  // namespace testserver
