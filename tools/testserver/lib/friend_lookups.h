#pragma once
// The answers about another player that the friend pages ask for:
// - a friend's details (1825, `Friend_User_Id` the friend's zone id): the row of the asking
//   account's friend list (name, level, card, guild) and the friend's own three teams (explore,
//   attack, defence): an account's as its team list and cards hold them, another player's as
//   friend/teams.json names their cards, grown to the friend's level (one with no entry there
//   has its leader card alone); each team's `Attack` and `Defence` are the sums of its cards'.
//   A zone id not on the list is refused (1002).
// - the look-up of a player by the id the invitation page shows (1802, `Friend_Invite_Code`,
//   the player's own invitation code): the account holding that code, as its level, name and
//   leader card; refused with 1003 (缺少数据) when no account holds it, or when none was typed.
//
// A friend has one record, which every reply that shows the friend reads (the friend list, the
// friends who can help, the details, the help requests and their pushes): a friend who is an
// account shows its own name, level and leader (the card at position 5 of its explore team),
// another player the row of the viewer's friend list. BindFriendLookups makes it the accounts'
// `friendShown`.
#include <optional>
#include <string>

#include "testserver/lib/handlers_login.h"
#include "testserver/lib/server.h"

namespace testserver {

void BindFriendLookups(Server& game, const std::string& fixtureDir, AccountService& accounts);

// The name, level and leader card (`User_Name`, `Vip_Level`, `Card_SerialId`) of the player of
// `zone` as `viewer` is shown them; nothing for a zone id of no account and no friend of the
// viewer.
std::optional<engine::Value> FriendFace(AccountService& accounts, const AccountService::Account& viewer, std::int64_t zone);
// `shown` with the face of the player its `User_Zone_Id` names, where there is one.
engine::Value AsFriendShows(AccountService& accounts, const AccountService::Account& viewer, engine::Value shown);

}  // namespace testserver
