#pragma once
// The guild module's game-server side (2300) keeps the player's guild standing: whether the
// player is in a guild (2301 carries `union` only then; a creation 2302 joins, a departure 2309
// or dissolution 2310 leaves, each pushing the new `User_Union_Id` in 1106), the guilds applied
// to (2305 adds to the `requests` of 2301), the guild list in pages of ten (2304), a search that
// answers code 2201 for a guild it does not know (2303), the sign-in and donation counters; an
// account's sign-in (2316, once a day, refused with 1012 after) grants the reward of its guild
// level's row of the guild sign-in table, which the reply lists.
// The guild's applications (2306) and members (2313, each with its post `Union_Level`) are kept
// too, and the actions on them change those lists: an approval (2307) takes the applicant in as a
// member (a refusal only drops the application), a removal (2308) takes a member out, a post
// change (2311) answers the member as changed, a hand-over (2315) makes the member president and
// the player an ordinary member, a donation (2312) counts one for the player; each answers the
// player's own guild as it is afterwards (an approval and a removal move its member count); a
// notice (2314) becomes the guild's, which 2301 carries from then on. A new
// guild (2302) lists its creator alone, as president. Each action is refused (1003) while the
// player is in no guild, names no applicant or member of it, names the player, or asks for a post
// other than 2 or 3; the player's own post is not checked (the client keeps a president's menus
// after a hand-over until the guild tab is rebuilt). Every other id answers its body of
// union/replies.json.
//
// An account whose fixture entry names a guild post ("union": {"post": 1}, with its own
// "members" and "applicants" when it gives them) has a standing of its own, in that guild from
// the start, with the account's own row (its name, level and post) among the members; it is kept
// in the account's notes, so it is saved with the account's state. Every other connection shares
// one standing, the one the accessors below give a test.
//
// The standing holds the player's merit shop too (the offers with what is left of each, the paid
// refreshes, the feats of `user`): a purchase (2318) takes the feats and grants the goods, a
// refresh (2319) fills the offers again for its diamonds. And its personal guild skills (2320):
// a learning (2321) raises a skill by one level for its band's contribution and adds an hour of
// cool-down, which diamonds clear (2322).
#include <cstdint>
#include <functional>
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
    bool InGuild() const { return engine::GetBool(shared_, "inGuild").value_or(false); }
    void SetInGuild(bool in, int post = 3) { Join(shared_, in, post); }
    // The player guild state 2301 and the replies carrying it send (`user`).
    engine::Value& User() { return shared_["user"]; }
    // The player's own guild, which 2301 carries while the player is in it.
    engine::Value& Guild() { return shared_["guild"]; }

private:
    // A standing is an object: "user" (the player guild state), "guild" (the guild record),
    // "members" (2313), "applicants" (2306) and "inGuild".
    using Answer = std::function<engine::Value(engine::Value& standing, Session& session, const Message&)>;

    void Bind(std::uint32_t protoId, Answer answer);
    engine::Value& Of(const Session& session);
    // The fixture's guild with its members and applicants, the player in no guild.
    engine::Value Fresh() const;
    static void Join(engine::Value& standing, bool in, int post);
    // The player's zone id, name and level, from the connection's record.
    engine::Value Self(const Session& session) const;
    engine::Value Info(const engine::Value& standing) const;
    engine::Value Page(const Message& m) const;
    engine::Value Find(const engine::Value& standing, const Message& m) const;
    engine::Value Create(engine::Value& standing, const Session& session, const Message& m);
    engine::Value Leave(engine::Value& standing, std::uint32_t protoId);
    engine::Value Approve(engine::Value& standing, const Session& session, const Message& m);
    engine::Value Remove(engine::Value& standing, const Session& session, const Message& m);
    engine::Value ChangePost(engine::Value& standing, const Session& session, const Message& m);
    engine::Value HandOver(engine::Value& standing, const Session& session, const Message& m);
    // The merit shop (2317 to 2319) and the guild skills (2320 to 2322) of the standing.
    void BindShop();
    void BindSkills();
    // Moves the guild's member count (`c_count`, a text) by `change`.
    static void CountMembers(engine::Value& standing, std::int64_t change);

    Server& game_;
    AccountService* accounts_;
    engine::Value fixture_;
    engine::Value shared_;
    std::optional<std::int64_t> pushAfter_;  // the guild id the player information pushes next
};

}  // namespace testserver
