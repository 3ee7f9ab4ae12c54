#pragma once
// The item bag's and the VIP popup's requests, answered from props/replies.json.
//
// The item book keeps the player's items (the player fixture's item list) and answers the item
// use 1702: a refused item (the fixture's "refused" ids, or one a test refuses) and an item held
// too few times get result false with their code; a piece of "exchange" makes its card from the
// pieces held, universal pieces 80001 making up the rest, and pushes the card as added (1208); any
// other item is used up and does what it does. Each success pushes the new counts as the goods
// push 1704 before the reply, as the live server does; `onUsed` then does what the item does (a
// potion restores its points, the card-bag expansion card adds places, a pack grants its
// contents), with its own pushes, still before the reply, and the reply's `reward` lists the
// reward triples granted (none for a potion, whose points are no reward triple). A pack's
// contents are those its row of the item table names (PackContents, reward_rows.h); a random
// pack draws from the book's random source, which a test seeds.
//
// Each account has a bag of its own (kept in its notes, so saved with its state), begun from the
// shared one (the player fixture's) when it is first used; connections of no account use the
// shared bag. The VIP purchase 1111 answers the fixture's "1111" or, once refused, "1111_refused".
#include <cstdint>
#include <functional>
#include <map>
#include <random>
#include <vector>

#include "engine/value.h"
#include "testserver/lib/server.h"

namespace testserver {

class AccountService;

class ItemBook {
public:
    ItemBook(Server& game, const engine::Value& fixture, const engine::Value& playerItems, AccountService* accounts = nullptr);

    // The count in the current account's bag (the shared one before any).
    std::int64_t Held(std::int64_t itemId) const;
    // Sets the count in every bag.
    void SetHeld(std::int64_t itemId, std::int64_t count);
    // A bag (the shared one when null) as the player information's item list carries it.
    engine::Value ListBody(const engine::Value* bag = nullptr) const;
    // Every later use of the item is refused with the code.
    void Refuse(std::int64_t itemId, int code) { refused_[itemId] = code; }
    // Pushes 1704 with these entries {Item_Id, Item_Count} as given, to every open connection.
    void PushGoods(const engine::Value& entries);
    // Every later VIP purchase is refused (true) or granted (false).
    void RefuseVip(bool refuse) { refuseVip_ = refuse; }
    // Adds `count` of the item and pushes its new count (1704) to the connection.
    void Give(Session& session, std::int64_t itemId, std::int64_t count);
    // Adds `count` of the item without a push (for what the next player information carries).
    void Add(const Session& session, std::int64_t itemId, std::int64_t count);
    // The count in the connection's own bag.
    std::int64_t HeldBy(const Session& session, std::int64_t itemId);
    // Takes `count` of the item from the connection's bag and pushes its new count (1704); false,
    // with nothing taken, when the bag holds fewer.
    bool Take(Session& session, std::int64_t itemId, std::int64_t count);

    // A test's pack: each use of the item grants these reward triples [category, id, count] in
    // place of what its item row names.
    void SetContents(std::int64_t itemId, engine::Value triples) { contents_[itemId] = std::move(triples); }
    // The random packs' draws from now on follow this seed.
    void Seed(std::uint64_t seed) { random_.seed(seed); }

    // Runs after a plain use took its items and pushed their count, before the reply, with the
    // contents of `count` packs (an empty list for an item of no contents); returns the reward
    // triples it granted, which the reply lists.
    std::function<engine::Value(Session& session, std::int64_t itemId, std::int64_t count, const engine::Value& contents)> onUsed;
    // Offered the card a piece exchange made (a wire entry); true when it took the card into the
    // connection's own cards with its push.
    std::function<bool(Session& session, const engine::Value& card)> takeCard;

private:
    void Use(Session& s, const Message& m);
    // The connection's bag: an object from item id text to count.
    engine::Value& Bag(const Session& session);

    Server& game_;
    AccountService* accounts_;
    engine::Value fixture_;
    engine::Value held_ = engine::Value::object();
    std::vector<std::int64_t> order_;  // the ids in the player fixture's order
    std::map<std::int64_t, int> refused_;
    std::map<std::int64_t, engine::Value> contents_;
    bool refuseVip_ = false;
    std::int64_t cardsMade_ = 0;
    std::mt19937_64 random_{1702};  // a fixed seed, so that a test's packs repeat
};

}  // namespace testserver
