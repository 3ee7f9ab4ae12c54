#pragma once
// The item bag's and the VIP popup's requests, answered from props/replies.json.
//
// The item book keeps the player's items (the player fixture's item list) and answers the item
// use 1702: a refused item (the fixture's "refused" ids, or one a test refuses) and an item held
// too few times get result false with their code; a pack (an id under "rewards") answers its
// reward triples; a piece of "exchange" makes its card from the pieces held, universal pieces
// 80001 making up the rest, and pushes the card as added (1208); any other item answers a plain
// success. Each success pushes the new counts as the goods push 1704 before the reply, as the live
// server does. The VIP purchase 1111 answers the fixture's "1111" or, once refused, "1111_refused".
#include <cstdint>
#include <map>

#include "engine/value.h"
#include "testserver/lib/server.h"

namespace testserver {

class ItemBook {
public:
    ItemBook(Server& game, const engine::Value& fixture, const engine::Value& playerItems);

    std::int64_t Held(std::int64_t itemId) const;
    void SetHeld(std::int64_t itemId, std::int64_t count) { held_[itemId] = count; }
    // Every later use of the item is refused with the code.
    void Refuse(std::int64_t itemId, int code) { refused_[itemId] = code; }
    // Pushes 1704 with these entries {Item_Id, Item_Count} as given, to every open connection.
    void PushGoods(const engine::Value& entries);
    // Every later VIP purchase is refused (true) or granted (false).
    void RefuseVip(bool refuse) { refuseVip_ = refuse; }

private:
    void Use(Session& s, const Message& m);

    Server& game_;
    engine::Value fixture_;
    std::map<std::int64_t, std::int64_t> held_;
    std::map<std::int64_t, int> refused_;
    bool refuseVip_ = false;
    std::int64_t cardsMade_ = 0;
};

}  // namespace testserver
