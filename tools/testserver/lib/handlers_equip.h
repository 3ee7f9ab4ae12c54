#pragma once
// The equipment book: the player's pieces as the test server keeps them (the equipment list of
// the player fixture), for the requests that change a piece and for the pushes a test asks for.
// Every change goes out as an equipment push (2209) before the reply, as the live server does:
// a wear marks the new piece worn (State 2) and the piece it replaced not worn (State 1); a sale
// (2208) pushes Flag 3 for each sold piece. A strengthening (2204) removes the offerings and adds
// experience to the main piece; an advancement (2205) raises the piece's quality by one and empties
// its experience. A test may refuse the next sale, strengthening or advancement with a code, and
// push pieces, removals, any `data` and gold and diamond changes (1106) on demand.
//
// A connection of an account works on the account's own pieces (the "2201" list of its player
// information, AccountService::OwnList), and its pushes go to that connection; a connection of
// no account works on the shared book (the player fixture's list and what a test put in).
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "engine/value.h"
#include "testserver/lib/replies.h"
#include "testserver/lib/server.h"

namespace testserver {

class AccountService;

class EquipBook {
public:
    static constexpr std::uint32_t kEquipStrengthen = 2204;
    static constexpr std::uint32_t kEquipAdvance = 2205;
    static constexpr std::uint32_t kEquipSale = 2208;
    static constexpr std::int64_t kCodeUnknownPiece = code::kMissing;

    // Holds the wire items of `pieces` and binds the sale on the game server; a sale that goes
    // through is answered with `saleReply` (the fixture's).
    EquipBook(Server& game, const engine::Value& pieces, engine::Value saleReply, AccountService* accounts = nullptr);

    void Put(const engine::Value& wirePiece);
    const engine::Value* Find(std::int64_t userEquipId) const;
    // The next sale is refused with the code (once).
    void FailNextSale(int code) { game_.RefuseNext(kEquipSale, code); }
    void FailNextStrengthen(int code) { game_.RefuseNext(kEquipStrengthen, code); }
    void FailNextAdvance(int code) { game_.RefuseNext(kEquipAdvance, code); }
    // The experience each offering adds to the main piece (100 unless a test says otherwise).
    void SetExpPerOffering(std::int64_t exp) { expPerOffering_ = exp; }

    // A wear or take-off of the connection changed a slot: the new piece is worn, the old one not.
    void SlotChanged(Session& session, std::int64_t removedId, std::int64_t wornId);
    // Whether the connection holds the piece.
    bool Holds(const Session& session, std::int64_t userEquipId);
    // New pieces of these designs of the equipment table for the connection, added and pushed
    // (Flag 2).
    void Give(Session& session, const std::vector<std::int64_t>& designs);

    // Pushes the held pieces of the ids with the flag, as a list or as a map keyed by id.
    void PushPieces(const std::vector<std::int64_t>& ids, int flag, bool asMap = false);
    // Pushes these wire items (stored unless flag 3 removes them) with the flag.
    void PushItems(const engine::Value& items, int flag, bool asMap = false);
    // Pushes any `data`, as it is (a malformed push for the client's error path).
    void PushData(const engine::Value& data);
    // A player-information push with the new gold and diamond amounts.
    void PushMoney(std::int64_t gold, std::int64_t diamond);

private:
    // A copy of the connection's piece; nullopt when it holds none.
    std::optional<engine::Value> Get(const Session& s, std::int64_t id);
    void Store(const Session& s, const engine::Value& piece);
    void Drop(const Session& s, std::int64_t id);
    // Stores (or, with flag 3, drops) the connection's pieces and pushes them to it with the flag.
    void SendItems(Session& s, const engine::Value& items, int flag);
    void Sell(Session& s, const Message& m);
    void Strengthen(Session& s, const Message& m);
    void Advance(Session& s, const Message& m);

    Server& game_;
    AccountService* accounts_;
    std::map<std::int64_t, engine::Value> pieces_;
    engine::Value saleReply_;
    std::int64_t expPerOffering_ = 100;
};

}  // namespace testserver
