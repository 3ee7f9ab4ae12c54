#pragma once
// The guild module's game-server side (2300) keeps the player's guild standing: whether the
// player is in a guild (2301 carries `union` only then; a creation 2302 joins, a departure 2309
// or dissolution 2310 leaves, each pushing the new `User_Union_Id` in 1106), the guilds applied
// to (2305 adds to the `requests` of 2301), the guild list in pages of ten (2304), a search that
// answers code 2201 for a guild it does not know (2303), the sign-in and donation counters.
// Every other id answers its body of union/replies.json. Failures on demand per id.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "testserver/lib/server.h"

namespace testserver {

class UnionBook {
public:
    UnionBook(Server& game, const engine::Value& fixture);
    // The next reply to `protoId` is a failure with `code`; later ones answer again.
    void FailNext(std::uint32_t protoId, int code) { failNext_[protoId] = code; }
    bool InGuild() const { return inGuild_; }
    void SetInGuild(bool in, int post = 3);
    // The player guild state 2301 and the replies carrying it send (`user`).
    engine::Value& User() { return user_; }
    // The player's own guild, which 2301 carries while the player is in it.
    engine::Value& Guild() { return guild_; }

private:
    void Bind(std::uint32_t protoId, std::function<engine::Value(const Message&)> answer);
    engine::Value Info() const;
    engine::Value Page(const Message& m) const;
    engine::Value Find(const Message& m) const;
    engine::Value Create(const Message& m);
    engine::Value Leave(std::uint32_t protoId);

    Server& game_;
    engine::Value fixture_;
    engine::Value user_;
    engine::Value guild_;
    bool inGuild_ = false;
    std::map<std::uint32_t, int> failNext_;
    std::optional<std::int64_t> pushAfter_;  // the guild id the player information pushes next
};


}  // namespace testserver
