/*
 * Turns design rows into {category, id, count} triples, reading plate slots from their columns and
 * packs from the words of their descriptions. A plate turn goes through PlateSlotAt, PlateRow and
 * PlateSlotReward in that order. PackContents either draws from a pool of items or parses the
 * listed entries, resolves each name to a triple and merges triples of the same kind. Chance
 * enters as a number given by the caller, so the same rows and rolls give the same reward.
 */
#include "testserver/lib/reward_rows.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/log.h"

namespace testserver {
namespace {

using engine::Value;

constexpr std::int64_t kGuildDayChests = 5;  // the sign-in table's rows of the chests by days

// A missing, negative or non-finite rate counts as 0, so a bad cell takes its slot out of the draw
// and cannot spoil the total.
double RateOf(const Value& row) {
    const double rate = engine::GetNumber(row, "rate").value_or(0.0);
    return std::isfinite(rate) && rate > 0 ? rate : 0.0;
}

// The plate's rows in slot order.
std::vector<const Value*> InSlotOrder(const Value& rows) {
    std::vector<const Value*> out;
    if (!rows.is_array()) return out;
    for (const Value& row : rows) out.push_back(&row);
    // The sort is stable, so rows that share an id keep their table order. The pointers lead into
    // the caller's rows, which must outlive the list.
    std::stable_sort(out.begin(), out.end(), [](const Value* a, const Value* b) { return RowInt(a, "id") < RowInt(b, "id"); });
    return out;
}

std::string Text(const Value& row, const char* column) { return engine::GetString(row, column, ""); }

bool Has(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// One "name*count" entry of a description.
struct Entry {
    std::string name;
    std::int64_t count = 0;
};

// The entries the description lists after "获得：", joined by "，" and ended by "。".
std::vector<Entry> ListedEntries(const std::string& description) {
    static const std::string kAfter = "获得：";
    static const std::string kJoin = "，";
    static const std::string kEnd = "。";
    std::vector<Entry> out;
    const std::size_t from = description.find(kAfter);
    if (from == std::string::npos) return out;
    std::string rest = description.substr(from + kAfter.size());
    // Without the closing mark the list runs to the end of the text.
    if (const std::size_t end = rest.find(kEnd); end != std::string::npos) rest.resize(end);
    std::size_t at = 0;
    // The last piece sets next to rest.size(), so at moves past the end and the loop stops.
    // "获得：金币*100，星钻*5。" gives {金币, 100} and {星钻, 5}.
    while (at <= rest.size()) {
        std::size_t next = rest.find(kJoin, at);
        if (next == std::string::npos) next = rest.size();
        const std::string piece = rest.substr(at, next - at);
        // The count stands after the last star, so a name may hold a star itself. A piece with no
        // star, an empty name or a count that is not a positive number is dropped.
        const std::size_t star = piece.rfind('*');
        const auto count = star != std::string::npos ? engine::AsInt(Value(piece.substr(star + 1))) : std::nullopt;
        if (count && *count > 0 && star > 0) out.push_back({piece.substr(0, star), *count});
        at = next + kJoin.size();
    }
    return out;
}

// The currencies and soul stones go by their words ("金币", "众生魂石"), whatever id a row
// writes beside them.
std::optional<Value> MoneyOrStone(const std::string& name, std::int64_t count) {
    if (Has(name, "金币")) return Value::array({1, 1, count});
    if (Has(name, "星钻")) return Value::array({1, 2, count});
    if (!Has(name, "魂石")) return std::nullopt;
    // The place in this list is the soul stone's kind less one: five of "众生魂石" become {2, 2, 5}.
    const char* const kinds[] = {"降魔", "众生", "荣耀"};
    for (std::int64_t k = 0; k < 3; ++k)
        if (Has(name, kinds[k])) return Value::array({2, k + 1, count});
    return std::nullopt;
}

// The id that the guild's sign-in row of the chest writes beside the name: "name*count（id）".
std::optional<std::int64_t> GuildRowId(DesignTables& tables, std::int64_t chest, const std::string& name) {
    static const std::string kOpen = "（";
    static const std::string kClose = "）";
    for (const Value& row : tables.Rows("guild_Login_Reward")) {
        if (RowInt(&row, "reward_Type") != kGuildDayChests || RowInt(&row, "reward") != chest) continue;
        const std::string words = Text(row, "description");
        // The star is part of the search, so a name that merely begins a longer one does not
        // match. The number is taken from between the first pair of full-width brackets after it,
        // and a row without such a number leaves the search to the next one.
        const std::size_t at = words.find(name + "*");
        const std::size_t open = at != std::string::npos ? words.find(kOpen, at) : std::string::npos;
        const std::size_t close = open != std::string::npos ? words.find(kClose, open) : std::string::npos;
        if (close == std::string::npos) continue;
        const std::size_t first = open + kOpen.size();
        if (const auto id = engine::AsInt(Value(words.substr(first, close - first)))) return id;
    }
    return std::nullopt;
}

// The name must match in full, and the first row that bears it wins.
std::optional<std::int64_t> ItemNamed(DesignTables& tables, const std::string& name) {
    for (const Value& row : tables.Rows("item_config"))
        if (Text(row, "itemName") == name) return RowInt(&row, "itemId");
    return std::nullopt;
}

bool RandomPack(const Value& row) { return Has(Text(row, "description"), "随机获得一件道具"); }

bool IsPack(const Value& row) { return RandomPack(row) || !ListedEntries(Text(row, "description")).empty(); }

// What a random pack draws from: the consumables the bag lists that are no pack, by id.
std::vector<std::int64_t> RandomPackPool(DesignTables& tables) {
    std::vector<std::int64_t> pool;
    for (const Value& row : tables.Rows("item_config")) {
        // Leaving packs out means a random pack never yields another pack, itself included.
        if (RowInt(&row, "itemCategory") == 1 && RowInt(&row, "whetherShow") == 1 && !IsPack(row)) pool.push_back(RowInt(&row, "itemId"));
    }
    // Sorted by id, a given roll picks the same item however the table's rows are ordered.
    std::sort(pool.begin(), pool.end());
    return pool;
}

// Adds the triple to the list, into the entry of its kind when there is one.
void AddTo(Value& list, const Value& triple) {
    // Category and id together make the kind: {1, 1, 50} added to a list holding {1, 1, 100}
    // leaves the one entry {1, 1, 150}.
    for (Value& t : list) {
        if (t[0] == triple[0] && t[1] == triple[1]) {
            t[2] = engine::AsInt(t[2]).value_or(0) + engine::AsInt(triple[2]).value_or(0);
            return;
        }
    }
    list.push_back(triple);
}

}  // namespace

std::int64_t PlateSlotAt(const Value& rows, double roll) {
    const std::vector<const Value*> slots = InSlotOrder(rows);
    double total = 0;
    for (const Value* row : slots) total += RateOf(*row);
    if (total <= 0) return 0;
    // The roll becomes a point on the line of weights. With rates 10, 30 and 60 a roll of 0.25
    // gives 25, which is past the first slot's end at 10 and before the second's at 40, so the
    // second slot wins.
    const double at = std::clamp(roll, 0.0, 1.0) * total;
    double reached = 0;
    std::int64_t last = 0;
    for (const Value* row : slots) {
        // Skipping slots of no weight keeps last on a slot that can win, which matters when a roll
        // of 1 falls through to the final return.
        if (RateOf(*row) <= 0) continue;
        reached += RateOf(*row);
        last = RowInt(row, "id");
        if (at < reached) return last;
    }
    return last;  // a roll at the very end
}

const Value* PlateRow(const Value& rows, std::int64_t slot) {
    if (!rows.is_array()) return nullptr;
    for (const Value& row : rows)
        if (RowInt(&row, "id") == slot) return &row;
    return nullptr;
}

// The columns are tried in a fixed order, coin, piece, card, then item, and the first that is set
// decides. For a coin row the item id only tells diamonds (102) from gold (any other).
Value PlateSlotReward(const Value& row) {
    const std::int64_t item = RowInt(&row, "itemId");
    const std::int64_t count = RowInt(&row, "num");
    if (RowInt(&row, "coin") == 1) return Value::array({1, item == 102 ? 2 : 1, count});
    if (const std::int64_t kind = RowInt(&row, "piece"); kind >= 1 && kind <= 3) return Value::array({2, kind, count});
    if (const std::int64_t card = RowInt(&row, "cardId"); card != 0) return Value::array({3, card, count});
    return Value::array({4, item, count});
}

Value ItemIdTriple(DesignTables& tables, std::int64_t id, std::int64_t count) {
    // The subtraction turns the item id into the id within its category: 102 gives {1, 2, count}
    // and 104 gives {2, 2, count}.
    if (id == 101 || id == 102) return Value::array({1, id - 100, count});
    if (id >= 103 && id <= 105) return Value::array({2, id - 102, count});
    if (id == 106) return Value::array({7, 0, count});
    // An id found in both tables counts as a card, and one found in neither is granted as a plain
    // item.
    if (tables.Row("card_config", id) != nullptr) return Value::array({3, id, count});
    if (tables.Row("equipment_config", id) != nullptr) return Value::array({8, id, count});
    return Value::array({4, id, count});
}

std::optional<Value> PackContents(DesignTables& tables, std::int64_t itemId, std::int64_t count, const Roll& roll) {
    const Value* row = tables.Row("item_config", itemId);
    // Nullopt means there is nothing to open: an unknown item, one that is no pack, or a count
    // below 1. A pack that yields nothing gives an empty array instead.
    if (row == nullptr || !IsPack(*row) || count <= 0) return std::nullopt;
    Value out = Value::array();
    if (RandomPack(*row)) {
        const std::vector<std::int64_t> pool = RandomPackPool(tables);
        for (std::int64_t i = 0; i < count && !pool.empty(); ++i) {
            const double r = roll ? std::clamp(roll(), 0.0, 1.0) : 0.0;
            // The cap keeps a roll of exactly 1 inside the pool: of four items 0.6 picks index 2,
            // and 1 would give 4 but is held at 3. The loop condition rules out an empty pool,
            // where size() - 1 would wrap around.
            const auto at = std::min(pool.size() - 1, static_cast<std::size_t>(r * static_cast<double>(pool.size())));
            AddTo(out, ItemIdTriple(tables, pool[at], 1));
        }
        return out;
    }
    for (const Entry& e : ListedEntries(Text(*row, "description"))) {
        // Money words go first, then the item table, then the guild's sign-in row. Counts are
        // multiplied by the packs opened, so three packs listing two of an item grant six.
        std::optional<Value> triple = MoneyOrStone(e.name, e.count * count);
        if (!triple) {
            std::optional<std::int64_t> id = ItemNamed(tables, e.name);
            if (!id) id = GuildRowId(tables, itemId, e.name);
            if (id) triple = ItemIdTriple(tables, *id, e.count * count);
        }
        if (triple) AddTo(out, *triple);
        else engine::LogWarn("testserver: pack {} names {} that no table knows", itemId, e.name);
    }
    return out;
}

std::int64_t NamedGuildMerit(const Value& row) {
    static const std::string kMerit = "公会功勋";
    const std::string words = Text(row, "description");
    const std::size_t at = words.find(kMerit);
    if (at == std::string::npos) return 0;
    std::int64_t merit = 0;
    // Digits are read until the first other byte, so "公会功勋130点" goes 1, 13, 130. The bound is
    // checked before each step, which keeps the result below ten thousand million, well within 64
    // bits.
    for (std::size_t i = at + kMerit.size(); i < words.size() && words[i] >= '0' && words[i] <= '9' && merit < 1'000'000'000; ++i)
        merit = merit * 10 + (words[i] - '0');
    return merit;
}

}  // namespace testserver
