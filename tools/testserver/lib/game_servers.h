#pragma once
// The four servers the client talks to, answering from the fixture files: the login server
// (1100 login, 1101 server choice, 1103 register; accounts of accounts.json), the game server
// (1104 composite player information of player.json, 1103 role registration, 1902 heartbeat), the chat list server (1822 chat room address) and the chat room
// server (1823 room login, 1817 chat message fanned out as 1818, 1902 heartbeat; chat_rooms.h). Addresses inside replies (the
// game server of 1101, the chat room of 1822) point at the servers of this set, so ephemeral
// ports work. Later features add their handlers with `On`/`OnReply` of the server concerned.
#include <cstdint>
#include <memory>
#include <string>

#include "testserver/lib/chat_rooms.h"
#include "testserver/lib/design_tables.h"
#include "testserver/lib/handlers_card.h"
#include "testserver/lib/handlers_equip.h"
#include "testserver/lib/handlers_items.h"
#include "testserver/lib/handlers_login.h"
#include "testserver/lib/handlers_summon.h"
#include "testserver/lib/handlers_union.h"
#include "testserver/lib/handlers_union_wars.h"
#include "testserver/lib/mail_book.h"
#include "testserver/lib/server.h"

namespace testserver {

struct Ports {
    std::uint16_t login = 0;
    std::uint16_t game = 0;
    std::uint16_t chatList = 0;
    std::uint16_t chatRoom = 0;
};

// The fixture folder shipped with the tools.
std::string DefaultFixtureDir();
// Reads one fixture file (`<dir>/<name>.json`): an object from protocol id text to reply body.
// Throws std::runtime_error naming the file when it is missing or not such an object.
engine::Value LoadFixture(const std::string& dir, const std::string& name);

// Card, team, item, equipment and fight modules: the game server answers every request of
// them from the fixture folders card/, team/ and fight/ (one replies.json each; the fights carry
// the battle records of fight/*.json).
void BindReplyFile(Server& server, const std::string& fixtureDir, const std::string& name);
void BindCardHandlers(Server& game, const std::string& fixtureDir);
void BindTeamHandlers(Server& game, const std::string& fixtureDir);
void BindFightHandlers(Server& game, const std::string& fixtureDir);
// The summon draw (1703) of the servers draws an account's cards from the door's own cards
// (SummonDoors, handlers_summon.h). In its place a test may bind fixed bodies: BindSummonDraws
// answers `one` for `times` 1 and `ten` for 10 and refuses another count (code 1002);
// SummonReply names a body of summon/replies.json ("one", "ten", "ten_overflow", "ten_strong",
// "empty", "1005", "1006", "1009"). After a successful draw the drawn cards are pushed as added
// cards (1208); given the card book, they join the connection's own cards (an account's under
// fresh user card ids, which the reply then names). Given the accounts, each draw is paid for in
// soul stones or diamonds, refused when the player holds too few.
void BindSummonDraws(Server& game, engine::Value one, engine::Value ten, CardBook* cards = nullptr, AccountService* accounts = nullptr);
// The team update (1401): every later one accepted and stored, or every later one refused (code 1401).
void AnswerTeamUpdates(Server& game, bool accept);
engine::Value SummonReply(const std::string& fixtureDir, const std::string& name);
// A reply with code 1000 whose `data` is the battle record of fight/<name>.json.
engine::Value BattleReply(const std::string& fixtureDir, const std::string& name);
// Friend, mail and chat (1801), guild (2300) and guild war (2400): the game server answers every
// request of them from fixtures/friend/, union/ and union_wars/ (one replies.json each; the chat
// requests are the chat servers' own fixtures).
void BindFriendHandlers(Server& game, const std::string& fixtureDir, AccountService* accounts = nullptr);
// A body of friend/bodies.json ("commend_three", "commend_six", "commend_failed"); throws naming
// a missing one.
engine::Value FriendBody(const std::string& fixtureDir, const std::string& name);
// Sets the flowers ({Flower_Point, SendFlower, Max_Flower_Point}) of every account and of the
// shared record, which 1824 counts on from and 1827 pays out; each account's own after that.
void SetFriendFlowers(AccountService& accounts, const engine::Value& flowers);
// Pushes 1816 with the player's fields and a State: 1 new friend, 2 friend gone, 3 new request.
void PushFriendUpdate(Server& game, int state, const engine::Value& who);
// A body of union_wars/bodies.json ("2412_empty", "2412_npc", "2412_failed"): the current battle
// with no guild battle, with none that was fought, and refused; throws naming a missing one.
engine::Value UnionWarsReply(const std::string& fixtureDir, const std::string& name);
// Activities: the notice list 1992 and the gift codes 2006.
void BindActivityHandlers(Server& game, const std::string& fixtureDir, AccountService& accounts, ItemBook& items);
// The black market's merchant (2004, 1504, 1503 with its stock, its prices and the player's restock
// count) and the random gift's refresh (1508), in place of the store fixture's replies.
void BindMarketHandlers(Server& game, const std::string& fixtureDir, AccountService& accounts, ItemBook& items);
// Competition: opponent lists by refresh kind, histories by page, and the
// rankings (1819) by type; CompetitionReply names a body of fight/competition.json ("1305_one",
// "1305_empty", "1313_first", "1606_lack", "1608_failed" ...) for a test to bind in their place.
void BindCompetitionHandlers(Server& game, const std::string& fixtureDir);
engine::Value CompetitionReply(const std::string& fixtureDir, const std::string& name);

class GameServers {
public:
    GameServers(asio::io_context& io, const Ports& ports = {}, const std::string& fixtureDir = DefaultFixtureDir());

    Server login;
    Server game;
    Server chatList;
    Server chatRoom;

    // The client's design tables the replies grant from.
    DesignTables& Tables() { return accounts_->Tables(); }
    // Accounts, server choice and the player information; tests ask it for other outcomes.
    AccountService& Accounts() { return *accounts_; }
    // The cards that lock, sale, training and equipment requests change: each account's own, and
    // for connections of no account the shared book, empty until a test puts some.
    CardBook& Cards() { return *cards_; }
    // The pieces that wear and sale change: each account's own, and for connections of no
    // account the shared book (the player fixture's equipment list).
    EquipBook& Equips() { return *equips_; }
    // The player's tasks, which claims change.
    TaskBook& Tasks() { return *tasks_; }
    // The player's mailbox, which claims and deletions change.
    MailBook& Mails() { return *mails_; }
    // The chat room's logins and messages, and its misbehaviour on demand.
    ChatRooms& Chat() { return *chatRooms_; }
    // The player's guild standing, which the guild requests change.
    UnionBook& Union() { return *union_; }
    // The player's items, which item uses and exchanges change; also the VIP purchase.
    ItemBook& Items() { return *items_; }
    // The guild war: the round's phase, city counts, application outcomes, current battle.
    UnionWarsBook& UnionWars() { return *unionWars_; }
    // The summon doors, whose draws a test seeds.
    SummonDoors& Summons() { return *summons_; }

    // The host the replies name; the servers listen on loopback.
    static constexpr const char* kHost = "127.0.0.1";

private:
    void BindFixtures(Server& server, const engine::Value& fixture);
    void BindOwnLists(const std::string& fixtureDir);

    std::unique_ptr<AccountService> accounts_;
    std::unique_ptr<CardBook> cards_;
    std::unique_ptr<EquipBook> equips_;
    std::unique_ptr<TaskBook> tasks_;
    std::unique_ptr<MailBook> mails_;
    std::unique_ptr<ChatRooms> chatRooms_;
    std::unique_ptr<UnionBook> union_;
    std::unique_ptr<ItemBook> items_;
    std::unique_ptr<UnionWarsBook> unionWars_;
    std::unique_ptr<SummonDoors> summons_;
};

}  // namespace testserver
