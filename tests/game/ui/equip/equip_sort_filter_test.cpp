// The shared equipment filter and sorter over registered pieces and the shipped equipment tables.
#include <algorithm>

#include <gtest/gtest.h>

#include "game/data/data_manager.h"
#include "game/ui/equip/equip_entity_mgr.h"
#include "game/ui/equip/equip_sort_filter_mgr.h"
#include "support/fresh_client.h"

namespace {

// Unlike the screen fixture's pieces, attack and defence default to 0, so a test names just the
// columns it is about.
struct Spec {
    std::int64_t id, equipId, quality, attack = 0, defence = 0, exp = 0;
    bool worn = false;
};

// Shipped design rows: 111001 "sword1" iron, 111002 "sword2" iron, 121001 "spear1" iron,
// 112001 "sword4" silver, 113001 "sword9" gold. Iron quality 1 totals 240, quality 2 656.
class EquipRulesTest : public testing::Test {
protected:
    // The registry is emptied on both sides of a test, so that no piece carries over into the next
    // one.
    void SetUp() override { equipEntityMgr().Reset(); }
    void TearDown() override { equipEntityMgr().Reset(); }
    static void Put(const Spec& s) {
        equipEntityMgr().RegisterEntity(EquipEntity::FromWire(engine::Value{{"User_Arms_Id", s.id}, {"Arms_SerialId", s.equipId},
                                                                        {"Level", s.quality},  {"Attack", s.attack},
                                                                        {"Defence", s.defence}, {"Experience", s.exp},
                                                                        {"State", s.worn ? 2 : 1}}));
    }
    // The filter object is shared and keeps its source and name between calls, so both are set
    // each time. The result is copied out, which leaves it untouched by later calls. It is
    // dereferenced unchecked, as Execute is expected to give a list even when nothing passes.
    static std::vector<std::int64_t> Filter(const std::string& name, std::vector<std::int64_t> source,
                                            std::optional<std::int64_t> main = std::nullopt) {
        EquipFilter& filter = EquipSortFilterMgr::GetFilter();
        filter.SetSrcList(MakeIdList(std::move(source)));
        filter.SetName(name);
        return *filter.Execute(main);
    }
    // Sort works in place on the by-value parameter, so the caller's list keeps its order and can
    // serve several sorters.
    static std::vector<std::int64_t> Sorted(const std::string& name, std::vector<std::int64_t> list) {
        EquipSorter& sorter = EquipSortFilterMgr::GetSorter();
        sorter.SetName(name);
        sorter.Sort(list);
        return list;
    }
    // As a member it is built before SetUp and destroyed after TearDown, so the registry resets in
    // both run within its lifetime.
    test_support::FreshClient client;
};

using Ids = std::vector<std::int64_t>;

TEST_F(EquipRulesTest, EachFilterKeepsItsPiecesInSourceOrder) {
    Put({1, 113001, 3, 0, 0, 0, true});  // gold, worn
    Put({2, 111001, 1, 0, 0, 10});       // iron, below its total
    Put({3, 112001, 2});                 // silver
    Put({4, 111001, 1, 0, 0, 240});      // iron, exactly its total
    Put({5, 111002, 6, 0, 0, 0, true});  // top quality, worn
    Put({6, 111001, 0});                 // quality 0
    // Listed from 6 down to 1, the reverse of registration, so a filter that walked the registry
    // instead of its source would fail.
    const Ids all{6, 5, 4, 3, 2, 1};
    // The main piece is never offered as its own material: with main 4, kOStrengthen drops 4 and
    // the worn 1 and 5, leaving {6, 3, 2}. Without a main, 4 comes back. Piece 4 also shows the
    // border between the two subject filters: experience 240 of 240 takes it out of kSStrengthen
    // and into kSAdvance, while piece 2 with 10 of 240 is the other way round.
    const struct {
        const char* name;
        Ids kept;
        std::optional<std::int64_t> main;
    } cases[] = {
        {"kGold", {1}, std::nullopt},
        {"kSliver", {3}, std::nullopt},
        {"kIron", {6, 5, 4, 2}, std::nullopt},
        {"kExclusive", {}, std::nullopt},
        {"kSStrengthen", {3, 2, 1}, std::nullopt},  // worn pieces are subjects too; quality 0 and 6 never
        {"kSAdvance", {4}, std::nullopt},
        {"kOStrengthen", {6, 3, 2}, 4},
        {"kOStrengthen", {6, 4, 3, 2}, std::nullopt},
        {"kSale", {6, 4, 3, 2}, std::nullopt},
        {"kOneKeyAdd", {6, 3, 2}, 4},
        {"kOneKeyAdd", {6, 4, 3}, 2},
        {"kEquip", {6, 4, 3, 2}, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Filter(c.name, all, c.main), c.kept) << c.name << (c.main ? " main " + std::to_string(*c.main) : "");
    }
}

TEST_F(EquipRulesTest, AllHandsBackItsSourceListAndAnEmptySourceGivesNothingAnywhere) {
    Put({1, 111001, 1, 5});
    Put({2, 111001, 1, 9});
    EquipFilter& filter = EquipSortFilterMgr::GetFilter();
    EquipIdList moduleList = MakeIdList({1, 2});
    filter.SetSrcList(moduleList);
    filter.SetName("kAll");
    EquipIdList shown = filter.Execute();
    // kAll makes no copy. The sort below puts attack 9 before attack 5 through shown, and
    // moduleList turns from {1, 2} into {2, 1} with it, so a caller that needs the old order has
    // to copy first.
    EXPECT_EQ(shown, moduleList);
    EquipSortFilterMgr::GetSorter().SetName("kAttack");
    EquipSortFilterMgr::GetSorter().Sort(*shown);
    EXPECT_EQ(*moduleList, (Ids{2, 1})) << "sorting the result reorders the module list too";
    for (const char* name : {"kAll", "kGold", "kSliver", "kIron", "kExclusive", "kSStrengthen", "kOStrengthen", "kSAdvance",
                             "kSale", "kOneKeyAdd", "kEquip"}) {
        EXPECT_TRUE(Filter(name, {}).empty()) << name;
    }
}

TEST_F(EquipRulesTest, IdsNoLongerRegisteredAndPiecesWithoutRowsAreLeftOut) {
    Put({1, 111001, 2, 0, 0, 10});
    Put({2, 999999, 2});  // no design row: no rarity, no total
    for (const char* name : {"kIron", "kSStrengthen", "kEquip"}) {
        // Id 77 was never registered, as when a piece has gone while a screen still lists its id.
        const Ids kept = Filter(name, {1, 2, 77});
        EXPECT_TRUE(std::find(kept.begin(), kept.end(), 77) == kept.end()) << name;
    }
    // Strengthening needs the experience total from the design row, so piece 2 drops out. kEquip
    // below needs no row and keeps it.
    EXPECT_EQ(Filter("kSStrengthen", {1, 2}), (Ids{1}));
    EXPECT_EQ(Filter("kEquip", {1, 2, 77}), (Ids{1, 2}));
}

TEST_F(EquipRulesTest, EachSorterOrdersByItsColumn) {
    Put({10, 111002, 3, 50, 9});  // sword2
    Put({30, 121001, 1, 70, 2});  // spear1
    Put({20, 111001, 5, 60, 4});  // sword1
    const Ids list{20, 10, 30};
    // The default order goes by id, highest first, which is why 30 leads although it was
    // registered second.
    EXPECT_EQ(Sorted("kDefault", list), (Ids{30, 20, 10})) << "latest acquired first";
    // Number columns run from high to low: attack 70, 60, 50 gives 30, 20, 10. Names run upwards
    // instead.
    EXPECT_EQ(Sorted("kAttack", list), (Ids{30, 20, 10}));
    EXPECT_EQ(Sorted("kDefence", list), (Ids{10, 20, 30}));
    EXPECT_EQ(Sorted("kLevel", list), (Ids{20, 10, 30}));
    EXPECT_EQ(Sorted("kName", list), (Ids{30, 20, 10})) << "spear1 < sword1 < sword2, byte by byte";
    EquipSortFilterMgr::GetSorter().SetName("kName");
    // Execute is the comparison itself, true when the first id belongs before the second: spear1
    // precedes sword1.
    EXPECT_TRUE(EquipSortFilterMgr::GetSorter().Execute(30, 20));
    EXPECT_FALSE(EquipSortFilterMgr::GetSorter().Execute(20, 30));
}

}  // namespace
