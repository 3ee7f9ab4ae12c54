#pragma once
// CStyleArray: the fixed-capacity array of user equipment ids that carries a selection of pieces
// (strengthening offerings, pieces to sell) from one screen to another. It keeps the card
// pickers' StandardArray contract: slots 1..length() hold the ids in the order inserted, the rest
// 0; insert does not test for room (callers ask isFull first); delete removes the first match.
#include <cstdint>
#include <optional>
#include <vector>

#include "game/ui/team/cardlist/delegate/standard_array.h"

class CStyleArray : public StandardArray {
public:
    // A missing or non-positive capacity is logged and leaves an array without slots, which is
    // empty and full at once.
    explicit CStyleArray(std::optional<int> capacity);

    void Delete(std::int64_t id) { remove(id); }
    // The stored ids, in order, as a plain list.
    std::vector<std::int64_t> covertToQelTable() const { return chosen(); }
};
