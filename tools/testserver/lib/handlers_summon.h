#pragma once
// The summon doors as the game server keeps them: the draw 1703 of an account's connection draws
// each card from the door's own cards (the `exampleCard` list of the door's `summon_config` row,
// every card as likely, since the tables give no weights), pays for the draw, adds the cards to
// the account and pushes them:
// - doors 11 to 13 take 100 soul stones of their kind ("Piece1" to "Piece3") a card (1005 when
//   short); door 14 takes 100 diamonds for one card and 888 for ten (1006 when short), except a
//   single draw while the free one is due ("LuckPackage" "0,..." or a next free time reached),
//   which dates the next one a day later ("1,<time>"); the paid keys are pushed (1106) first;
// - the cards take the free places of the card bag ("Card_Package_Size"): a draw with none left
//   is refused (1009) and costs nothing; ten draws with fewer places than cards succeed with code
//   1009, the cards beyond the bag going to the account's mailbox (one mail, pushed as 1815) and
//   left out of the reply's list, as the summon screen expects;
// - the reply names the cards under the account's own fresh user card ids, then the card-change
//   push (1208, state 4) and the collection's push follow;
// - another door or count is refused (1002).
// At each sign-in a free draw whose time has come reads due again ("0,0").
//
// Connections of no account (a test scripting the client) get the fixture bodies of
// summon/replies.json ("one", "ten") for nothing, as BindSummonDraws gives them.
//
// Owned by GameServers, created with it. The draws come from one random source, which a test
// seeds to make them repeatable.
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/value.h"
#include "testserver/lib/handlers_card.h"
#include "testserver/lib/mail_book.h"
#include "testserver/lib/server.h"

namespace testserver {

class AccountService;

class SummonDoors {
public:
    SummonDoors(Server& game, const std::string& fixtureDir, AccountService& accounts, CardBook& cards, MailBook& mails);

    // The draws from now on follow this seed.
    void Seed(std::uint64_t seed) { random_.seed(seed); }
    // The card ids a door draws from, each as likely, in table order; empty for a door without
    // cards of the card table.
    std::vector<std::int64_t> Pool(std::int64_t door);

private:
    void Draw(Session& s, const Message& m);
    // `count` cards of the pool, each drawn alone.
    std::vector<std::int64_t> Pick(const std::vector<std::int64_t>& pool, std::int64_t count);
    // Mails the cards that found no place in the bag.
    void MailOverflow(Session& s, const std::vector<std::int64_t>& designs);

    Server& game_;
    AccountService& accounts_;
    CardBook& cards_;
    MailBook& mails_;
    std::mt19937_64 random_;
};

}  // namespace testserver
