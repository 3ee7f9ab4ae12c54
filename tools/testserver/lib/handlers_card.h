#pragma once
// The card book: the player's cards as the test server keeps them, for the requests that change
// a card. Each change is pushed as a card-change (1208) to the connection before the reply, as
// the live server does: lock (1212), sale (1211), wear (2203) and take-off (2206), the
// training requests (handlers_train.cpp, handlers_train_skill.cpp) and the rune stones a card
// holds (handlers_card_stones.cpp).
//
// A connection of an account works on the account's own cards (the "1201" list its player
// information carries, AccountService::OwnList): every request names cards of that list or is
// refused (1201), and a sale pays the cards' price into the account's gold. A connection of no
// account (a test speaking to the server directly) works on the shared book, which holds what a
// test put in: a lock or sale naming only cards the shared book does not hold gets the fixture
// reply and changes nothing, one naming some held and some not is refused; wear, take-off and
// training also take the player fixture's cards into it on first use. Cards are wire entries
// (User_Card_Id, Card_SerialId, Quality, Level, Skill_Ids, IsLock, Arms ...).
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "engine/value.h"
#include "testserver/lib/design_tables.h"
#include "testserver/lib/replies.h"
#include "testserver/lib/server.h"

namespace testserver {

class AccountService;

class CardBook {
public:
    static constexpr std::int64_t kCodeUnknownCard = code::kUnknownCard;

    // Binds the requests on the game server; the fixture files give the replies for cards the
    // shared book does not hold (and the sale's reply data).
    CardBook(Server& game, const engine::Value& cardReplies, const engine::Value& teamReplies, AccountService* accounts = nullptr);

    // The shared book (connections of no account).
    void Put(const engine::Value& wireCard);
    const engine::Value* Find(std::int64_t userCardId) const;
    void Clear() { cards_.clear(); }
    // The next request of that id is refused with the code (once).
    void FailNext(std::uint32_t protoId, int code) { game_.RefuseNext(protoId, code); }
    // Told of each slot a wear or take-off changed (the connection, the piece taken off, the
    // piece put on; 0 for none), before the reply goes out.
    std::function<void(Session& session, std::int64_t removedId, std::int64_t wornId)> onSlotChange;
    // Whether the connection holds that piece of equipment (asked before a wear; true when unset).
    std::function<bool(Session& session, std::int64_t armsId)> holdsPiece;
    // The items an account's training uses (the charms, the awakening's materials): the count the
    // connection holds, and taking some with their goods push (false, taking nothing, when it holds
    // fewer). Unset, training uses no items.
    std::function<std::int64_t(Session& session, std::int64_t itemId)> heldItem;
    std::function<bool(Session& session, std::int64_t itemId, std::int64_t count)> takeItem;
    // Training requests (handlers_train.cpp): the outcome Type the next strengthening replies
    // with (1 success, 2 big, 3 super).
    int nextUpgradeType = 1;
    // Whether the next advancement (1205) succeeds; a failed one replies result false.
    bool nextImproveSucceeds = true;
    // Whether the next skill inheritance (1207) succeeds; a failed one replies result false.
    bool nextInheritSucceeds = true;
    // The player fixture's cards, which the shared book takes in on first use.
    void SetPlayerCards(const engine::Value& wireCards);

    // New cards of these designs for the connection (fresh user card ids for an account), added
    // and pushed as inserted (1208 State 4); returns the wire entries.
    engine::Value Give(Session& session, const std::vector<std::int64_t>& designs);
    // Takes drawn or made cards (wire entries, `Skill` or `Skill_Ids`) into the connection's cards:
    // an account's get fresh user card ids. Returns them as given back to the player, with the
    // ids they now have; they are announced at once, or, given `pushed`, the push's entries are
    // left there for the caller to announce (after its reply).
    engine::Value Receive(Session& session, const engine::Value& entries, engine::Value* pushed = nullptr);
    // Pushes received cards as inserted (1208 State 4); the account's new designs then join its
    // collection.
    void Announce(Session& session, const engine::Value& inserted);

private:
    // The cards one request works on (see above).
    struct Hand {
        engine::Value* own = nullptr;  // the account's list; null for the shared book
        std::map<std::int64_t, engine::Value>* shared = nullptr;
        const std::map<std::int64_t, engine::Value>* fixture = nullptr;
    };
    Hand HandOf(const Session& session);
    // A copy of the card; nullopt when the hand has none (the shared book takes a fixture card in).
    static std::optional<engine::Value> Get(Hand& hand, std::int64_t userCardId);
    // Whether the hand holds the card already (the shared book: without its fixture).
    static bool Holds(const Hand& hand, std::int64_t userCardId);
    static void Set(Hand& hand, const engine::Value& card);
    static void Remove(Hand& hand, std::int64_t userCardId);

    void Lock(Session& s, const Message& m);
    void Sell(Session& s, const Message& m);
    void Wear(Session& s, const Message& m, bool on);
    void BindTraining();
    // The rune stones (1213, 1214) and the cards of one design (1210), in handlers_card_stones.cpp.
    void BindStones();
    void Upgrade(Session& s, const Message& m);
    void Improve(Session& s, const Message& m);
    void Awake(Session& s, const Message& m);
    // Skill strengthening (1206) and inheritance (1207), in handlers_train_skill.cpp.
    void BindSkillTraining();
    void SkillImprove(Session& s, const Message& m);
    void SkillInherit(Session& s, const Message& m);
    void Refuse(Session& s, const Message& m, std::int64_t code);
    // New designs among these cards join the account's collection (its "1209" part), whose counts
    // rise; they are pushed as newly owned (1216).
    void Collect(Session& session, const engine::Value& cards);
    void PushChanged(Session& s, const engine::Value& entries);

    // False when the shared book holds none of the ids: the fixture reply went out.
    bool Held(Session& s, const Message& m, const engine::Value& ids);

    Server& game_;
    AccountService* accounts_;
    std::map<std::uint32_t, engine::Value> fixture_;
    std::map<std::int64_t, engine::Value> cards_;
    std::map<std::int64_t, engine::Value> playerCards_;
};

// A new card of a design as the card table makes it: the row's quality and level (at least 1),
// attack and defence (0 without a row or tables), no user card id yet (0).
engine::Value DesignedCard(DesignTables* tables, std::int64_t design);
// A card entry in the shape of the card list (Skill_Ids, IsLock, Arms), from a drawn-card entry.
engine::Value WireCard(const engine::Value& entry);
// "Changed" (1208 State 1) and "removed" (State 2) entries of the card-change push.
engine::Value ChangedCard(const engine::Value& card);
engine::Value RemovedCard(std::int64_t userCardId);

}  // namespace testserver
