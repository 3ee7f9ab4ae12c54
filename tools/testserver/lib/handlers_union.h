#pragma once
// The guild module's game-server side (2300) keeps the player's guild standing: whether the
// player is in a guild (2301 carries `union` only then; a creation 2302 joins, a departure 2309
// or dissolution 2310 leaves, each pushing the new `User_Union_Id` in 1106), the guilds applied
// to (2305 adds to the `requests` of 2301), the guild list in pages of ten (2304), a search that
// answers code 2201 for a guild it does not know (2303), the sign-in and donation counters.
// The guild's applications (2306) and members (2313) are kept too: an approval (2307) takes the
// applicant in, a removal (2308) takes a member out, a post change (2311) answers the member as
// changed, a hand-over (2315) makes the member president and the player an ordinary member, a
// donation (2312) counts one for the player; each answers the player's own guild as it is
// afterwards (an approval and a removal move its member count), and each is refused (1003) while
// the player is in no guild or names no applicant or member of it. Every other id answers its
// body of union/replies.json.
//
// An account whose fixture entry names a guild post ("union": {"post": 1}) has a standing of its
// own, in that guild from the start; every other connection shares one standing, the one the
// accessors below give a test.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "testserver/lib/handlers_login.h"
#include "testserver/lib/server.h"

namespace testserver {

class UnionBook {
public:
    UnionBook(Server& game, const engine::Value& fixture, AccountService* accounts = nullptr);
    // The next reply to `protoId` is a failure with `code`; later ones answer again.
    void FailNext(std::uint32_t protoId, int code) { game_.RefuseNext(protoId, code); }
    bool InGuild() const { return shared_.inGuild; }
    void SetInGuild(bool in, int post = 3) { Join(shared_, in, post); }
    // The player guild state 2301 and the replies carrying it send (`user`).
    engine::Value& User() { return shared_.user; }
    // The player's own guild, which 2301 carries while the player is in it.
    engine::Value& Guild() { return shared_.guild; }

private:
    struct Standing {
        engine::Value user;
        engine::Value guild;
        engine::Value members;     // the guild's members (2313)
        engine::Value applicants;  // the applications to the guild (2306)
        bool inGuild = false;
    };
    using Answer = std::function<engine::Value(Standing&, const Message&)>;

    void Bind(std::uint32_t protoId, Answer answer);
    Standing& Of(const Session& session);
    static void Join(Standing& standing, bool in, int post);
    engine::Value Info(const Standing& standing) const;
    engine::Value Page(const Message& m) const;
    engine::Value Find(const Standing& standing, const Message& m) const;
    engine::Value Create(Standing& standing, const Message& m);
    engine::Value Leave(Standing& standing, std::uint32_t protoId);
    engine::Value Approve(Standing& standing, const Message& m);
    engine::Value Remove(Standing& standing, const Message& m);
    engine::Value ChangePost(Standing& standing, const Message& m);
    engine::Value HandOver(Standing& standing, const Message& m);
    // Moves the guild's member count (`c_count`, a text) by `change`.
    static void CountMembers(Standing& standing, std::int64_t change);

    Server& game_;
    AccountService* accounts_;
    engine::Value fixture_;
    Standing shared_;
    std::map<std::int64_t, Standing> own_;
    std::optional<std::int64_t> pushAfter_;  // the guild id the player information pushes next
};

}  // namespace testserver
