/*
 * Decides which equipment ids a list shows and in what order. The constructors fill two tables
 * from rule name to function, and most rules are wrapped by OnPiece or OnPieces, which turn ids
 * into records at the moment of the test. The caller sets a name, and for the filter a source
 * list, before running it on the shared instance. That state stays until the next caller replaces
 * it, so nothing set earlier may be relied on.
 */
#include "game/ui/equip/equip_sort_filter_mgr.h"

#include <algorithm>

#include "engine/log.h"
#include "game/common/module_registry.h"
#include "game/data/reader/equip_reader.h"
#include "game/ui/equip/equip_entity_mgr.h"

namespace {

const EquipEntity* Piece(std::int64_t id) { return equipEntityMgr().Lookup(id); }

// An empty result covers both a missing design row and a column that gives no integer. Rules
// compare the optional directly, so an empty one equals no number and the piece fails the test.
std::optional<std::int64_t> DesignInt(const EquipEntity& piece, const char* column) {
    const engine::Value* row = EquipReader::Get(engine::Value(piece.equipId));
    if (row == nullptr) return std::nullopt;
    return engine::GetInt(*row, column);
}

std::optional<std::int64_t> Rarity(const EquipEntity& piece) { return DesignInt(piece, "rarity"); }
std::optional<std::int64_t> Exclusive(const EquipEntity& piece) { return DesignInt(piece, "exclusiveCardId"); }

// The experience total of the piece's quality and rarity; nothing without a row.
std::optional<std::int64_t> TotalExp(const EquipEntity& piece) {
    const auto rarity = Rarity(piece);
    // Rarity is checked before the experience table is asked, so a piece outside 1 to 3 gives
    // nothing rather than a lookup with an odd key.
    if (!rarity || *rarity < 1 || *rarity > 3) return std::nullopt;
    const engine::Value* row = EquipReader::GetEquipExp(engine::Value(piece.quality), engine::Value(*rarity));
    return row != nullptr ? engine::GetInt(*row, "totalExp") : std::nullopt;
}

// True for qualities 1 to 5.
bool Trainable(const EquipEntity& piece) { return piece.quality > 0 && piece.quality < 6; }

// Without a main piece nothing is excluded.
bool NotMain(std::int64_t id, std::optional<std::int64_t> mainId) { return !mainId || id != *mainId; }

// A filter rule over the record; a piece no longer registered is left out.
EquipFilter::Rule OnPiece(std::function<bool(const EquipEntity&, std::int64_t, std::optional<std::int64_t>)> keep) {
    return [keep = std::move(keep)](std::int64_t id, std::optional<std::int64_t> mainId) {
        const EquipEntity* piece = Piece(id);
        return piece != nullptr && keep(*piece, id, mainId);
    };
}

EquipFilter::Rule ByRarity(std::int64_t rarity) {
    return OnPiece([rarity](const EquipEntity& p, std::int64_t, std::optional<std::int64_t>) { return Rarity(p) == rarity; });
}

// A comparator over both records, looked up at each comparison.
EquipSorter::Comparator OnPieces(std::function<bool(const EquipEntity&, const EquipEntity&)> before) {
    return [before = std::move(before)](std::int64_t a, std::int64_t b) {
        const EquipEntity* pa = Piece(a);
        const EquipEntity* pb = Piece(b);
        return pa != nullptr && pb != nullptr && before(*pa, *pb);
    };
}

std::string EnglishName(const EquipEntity& piece) {
    const engine::Value* row = EquipReader::Get(engine::Value(piece.equipId));
    return row != nullptr ? engine::GetString(*row, "englishName", "") : std::string();
}

}  // namespace

EquipSorter::EquipSorter() {
    // Larger ids come first, so 3, 9, 5 becomes 9, 5, 3. No record is looked up, so this order
    // also works for ids that are no longer registered.
    fList["kDefault"] = [](std::int64_t a, std::int64_t b) { return a > b; };
    // The numeric orders run from high to low with a strict comparison. Equal values compare false
    // both ways, as std::stable_sort requires.
    fList["kAttack"] = OnPieces([](const EquipEntity& a, const EquipEntity& b) { return a.attack > b.attack; });
    fList["kDefence"] = OnPieces([](const EquipEntity& a, const EquipEntity& b) { return a.defence > b.defence; });
    fList["kLevel"] = OnPieces([](const EquipEntity& a, const EquipEntity& b) { return a.quality > b.quality; });
    // Byte by byte, as the texts are stored.
    fList["kName"] = OnPieces([](const EquipEntity& a, const EquipEntity& b) { return EnglishName(a) < EnglishName(b); });
}

bool EquipSorter::Execute(std::int64_t a, std::int64_t b) const {
    auto it = fList.find(name);
    if (it == fList.end()) {
        engine::LogError("EquipSorter: no comparator named '{}'", name);
        return false;
    }
    return it->second(a, b);
}

void EquipSorter::Sort(std::vector<std::int64_t>& list) const {
    // The name is checked once up front. An unknown one logs a single line and leaves the list
    // untouched, and the at() below cannot throw.
    if (fList.count(name) == 0) {
        engine::LogError("EquipSorter: no comparator named '{}'", name);
        return;
    }
    const Comparator& before = fList.at(name);
    // Stability keeps pieces with equal values in their incoming order, so the list does not
    // shuffle between refreshes.
    std::stable_sort(list.begin(), list.end(), [&before](std::int64_t a, std::int64_t b) { return before(a, b); });
}

EquipFilter::EquipFilter() {
    using Main = std::optional<std::int64_t>;
    fList["kGold"] = ByRarity(3);
    fList["kSliver"] = ByRarity(2);
    fList["kIron"] = ByRarity(1);
    // Keeps nothing, whatever the source list holds.
    fList["kExclusive"] = [](std::int64_t, Main) { return false; };
    // Quality is tested first: a piece of quality 0 or 6 needs no experience row.
    fList["kSStrengthen"] = OnPiece([](const EquipEntity& p, std::int64_t, Main) {
        if (!Trainable(p)) return false;
        const auto total = TotalExp(p);
        return total && p.exp < *total;
    });
    // The counterpart of kSStrengthen, split at the total. With a total of 500, a piece at 499 can
    // still be strengthened and one at 500 is listed here. A piece without a total is in neither.
    fList["kSAdvance"] = OnPiece([](const EquipEntity& p, std::int64_t, Main) {
        if (!Trainable(p)) return false;
        const auto total = TotalExp(p);
        return total && p.exp >= *total;
    });
    // The exclusive card id must be present and 0, so a piece without a design row is left out
    // too.
    fList["kOStrengthen"] = OnPiece([](const EquipEntity& p, std::int64_t id, Main mainId) {
        return !p.state && Exclusive(p) == 0 && NotMain(id, mainId);
    });
    fList["kSale"] = OnPiece([](const EquipEntity& p, std::int64_t, Main) { return !p.state && Exclusive(p) == 0; });
    // Rarity 3 is never offered here, so such a piece has to be picked by hand.
    fList["kOneKeyAdd"] = OnPiece([](const EquipEntity& p, std::int64_t id, Main mainId) {
        const auto rarity = Rarity(p);
        return !p.state && (rarity == 1 || rarity == 2) && NotMain(id, mainId);
    });
    fList["kEquip"] = OnPiece([](const EquipEntity& p, std::int64_t, Main) { return !p.state; });
}

EquipIdList EquipFilter::Execute(std::optional<std::int64_t> mainEquipId) const {
    // Answered before the table lookup because the table has no such entry. The result shares the
    // source's vector, so sorting it reorders the source as well.
    if (name == "kAll") return srcList;
    EquipIdList kept = MakeIdList();
    auto it = fList.find(name);
    if (it == fList.end()) {
        engine::LogError("EquipFilter: no filter named '{}'", name);
        // An unknown name gives an empty list, not the unfiltered one.
        return kept;
    }
    for (std::int64_t id : *srcList) {
        if (it->second(id, mainEquipId)) kept->push_back(id);
    }
    return kept;
}

EquipSorter& EquipSortFilterMgr::GetSorter() { return ModuleRegistry::Get<EquipSorter>(); }

EquipFilter& EquipSortFilterMgr::GetFilter() { return ModuleRegistry::Get<EquipFilter>(); }
