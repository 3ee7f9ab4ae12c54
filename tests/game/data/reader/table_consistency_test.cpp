/*
 * Follows ids from one shipped table into the next and fails where the row they name is absent or
 * disagrees. The fixture supplies the loaded reader, its two lookup helpers fetch a table and test
 * a key, and two free functions turn compound columns into plain ids: reward triples into item
 * ids, tower teams into a set of card ids. The tests only read the tables and share no results, so
 * they can run in any order. EXPECT records a bad row and carries on, while ASSERT ends the test,
 * mostly where the next lines would dereference a null row.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/data/reader/reader_fixture.h"

// Walks the cross-references of the shipped tables, so that a broken reference fails here and not
// on a screen.
namespace {

class TableConsistency : public table::testing::ShippedTables {
protected:
    const table::Table& T(const char* module) { return gConfigReader->GetTable(module); }
    // The type check has to come first: && stops there, so get() never runs on text, null or a
    // fraction. Such a key counts as a broken reference and not as an exception. A module name is
    // resolved only for a key that passed.
    bool Has(const char* module, const engine::Value& key) {
        return key.is_number_integer() && T(module).Find(key.get<std::int64_t>()) != nullptr;
    }
};

// The item id a reward triple {category, id, count} names: currency 100 + id, soul stone 102 + id,
// card, item and equipment their own id, ranking points 106 + id.
std::optional<std::int64_t> RewardItemId(const engine::Value& triple) {
    // Worked through: {1, 3, 500} gives 103, {2, 3, 10} gives 105, {7, 1, 5} gives 107, and {4,
    // 20003, 1} gives 20003 unchanged. The count is not looked at.
    std::int64_t category = triple[0];
    std::int64_t id = triple[1];
    switch (category) {
        case 1: return 100 + id;
        case 2: return 102 + id;
        case 3:
        case 4:
        case 8: return id;
        case 7: return 106 + id;
        // An unknown category gives no id at all, so that a caller can tell it from an id that
        // merely lacks a row.
        default: return std::nullopt;
    }
}

TEST_F(TableConsistency, PartOneTablesAllLoad) {
    const char* members[] = {"CardResReader", "ItemPropReader", "SkillReader", "CardReader", "gCardUpgradeReader",
                             "gCardImproveReader", "gSkillInheritReader", "gSkillImproveReader", "gCardpackge",
                             "MonsterReader", "MonsterResReader", "gErrCodeReader", "BeginnerGuideReader",
                             "StoryReader", "ModelConfigReader", "SquireLineConfig", "CardStrategyReader", "VIPReader",
                             "LanguageReader", "HelpTextReader"};
    for (const char* m : members) EXPECT_TRUE(reader_->IsMemberLoaded(m)) << m;
    for (const auto& p : report_.problems)
        for (const char* m : members) EXPECT_NE(p.member, m) << p.message;
}

TEST_F(TableConsistency, EveryCardHasResourceStrategyItemAndModel) {
    // Id 10011 is checked before the walk, since the loop below would not notice its absence if
    // card_config lacked it too.
    ASSERT_NE(T("cardRes_config").Find(10011), nullptr) << "the fallback row";
    for (const auto& [id, card] : T("card_config").GetRows()) {
        SCOPED_TRACE(id);
        const engine::Value* res = T("cardRes_config").Find(id);
        ASSERT_NE(res, nullptr);
        // Rarity is stored in both tables, so the two copies must be changed together.
        EXPECT_EQ((*res)["rarity"], card["rarity"]);
        EXPECT_TRUE(Has("model_config", (*res)["modelId"]));
        const engine::Value* item = T("item_config").Find(id);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ((*item)["itemCategory"], 4);
        // Ids ending in 1 to 3 carry the stage in that digit: a type 1 card 10222 must have
        // wakeStage 2. Endings 4 to 9 and other card types are left out of the rule.
        if (card["cardType"] == 1 && id % 10 <= 3) {
            EXPECT_EQ(card["wakeStage"], id % 10) << "the last digit is the awakening stage";
        }
    }
    // The opposite direction: the loop above finds cards without a resource row, this one finds
    // resource rows that no card uses.
    for (const auto& [id, res] : T("cardRes_config").GetRows()) EXPECT_TRUE(Has("card_config", id)) << id;
}

// The card ids of the trial tower's defending teams: they fight only there, and no player owns one.
std::set<std::int64_t> TowerDefenders(const table::Table& tower) {
    // A set, because the same card may stand on several floors and callers want each id once.
    std::set<std::int64_t> ids;
    for (const auto& [floor, row] : tower.GetRows())
        for (const auto& entry : row["composition"]) ids.insert(entry[1].get<std::int64_t>());
    return ids;
}

TEST_F(TableConsistency, EveryCardThatOpensTheDetailHasAStrategyRow) {
    // the detail button of a card cell is dimmed only for experience and advancement cards
    const std::set<std::int64_t> defenders = TowerDefenders(T("climb_tower"));
    // Counts the rows that were really tested. If the filter below ever skipped every card, the
    // loop would pass without checking anything, and the final EXPECT_GT turns that into a
    // failure.
    int checked = 0;
    for (const auto& [id, card] : T("card_config").GetRows()) {
        const std::int64_t type = card["cardType"];
        if (type == 2 || type == 3 || defenders.count(id) != 0) continue;
        SCOPED_TRACE(id);
        ++checked;
        EXPECT_NE(T("card_strategy").Find(id), nullptr) << "card type " << type;
    }
    EXPECT_NE(T("card_strategy").Find(40000), nullptr) << "the special cards open the detail too";
    EXPECT_GT(checked, 0);
}

TEST_F(TableConsistency, TowerDefendersAreOfAKindNoCountTakes) {
    const std::set<std::int64_t> defenders = TowerDefenders(T("climb_tower"));
    // These are distinct ids, as the set has merged repeats. A new defender changes the number
    // here, and its card then has to be of type 6 as well.
    ASSERT_EQ(defenders.size(), 50u);
    for (std::int64_t id : defenders) {
        SCOPED_TRACE(id);
        const engine::Value* card = T("card_config").Find(id);
        ASSERT_NE(card, nullptr);
        const std::int64_t type = (*card)["cardType"];
        // hero counts take 1 (and the collection 5), the special total 2 to 4
        EXPECT_EQ(type, 6);
    }
}

TEST_F(TableConsistency, EverySkillIdNamedExists) {
    // Id 0 must be a real row, because columns with no skill hold 0 and are looked up below like
    // any other id.
    ASSERT_NE(T("skill_config").Find(0), nullptr) << "the blank skill";
    for (const auto& [id, row] : T("card_strategy").GetRows())
        for (const auto& skill : row["recommendSkill"]) EXPECT_TRUE(Has("skill_config", skill)) << id;
    for (const auto& [id, row] : T("monster_config").GetRows())
        for (const char* col : {"skillId1", "skillId2", "skillId3"})
            EXPECT_TRUE(Has("skill_config", row[col])) << id << " " << col;
}

TEST_F(TableConsistency, EveryMonsterHasResourceAndModel) {
    for (const auto& [id, row] : T("monster_config").GetRows()) {
        const engine::Value* res = T("monsterRes_config").Find(id);
        ASSERT_NE(res, nullptr) << id;
        EXPECT_TRUE(Has("model_config", (*res)["modelId"])) << id;
    }
}

TEST_F(TableConsistency, LoadingPortraitsAndSummonExamplesHaveRows) {
    const int portraits[] = {
        10063, 10053, 10153, 10023, 10143, 10163, 10222, 10223, 10242, 10243, 10332, 10333, 10172, 10173, 10183, 10192,
        10193, 10203, 10252, 10253, 10263, 10283, 10543, 10102, 10103, 10212, 10213, 10113, 10492, 10493, 10122, 10123,
        10371, 10372, 10373, 10451, 10452, 10453, 10481, 10482, 10483, 10631, 10632, 10633, 10321, 10322, 10323, 10341,
        10342, 10343, 10351, 10352, 10353, 10381, 10382, 10383, 10461, 10462, 10463, 10531, 10532, 10533, 10441, 10442,
        10443, 10471, 10472, 10473, 10361, 10362, 10363, 10401, 10402, 10403, 10411, 10412, 10413, 10501, 10502, 10503,
        10561, 10562, 10563, 10601, 10602, 10603, 10621, 10622, 10623, 10571, 10572, 10573, 10711, 10712, 10713, 10721,
        10722, 10723};
    // Guards the hand-written list itself: an id dropped or added by mistake changes the count.
    ASSERT_EQ(std::size(portraits), 98u);
    for (int id : portraits) EXPECT_NE(T("cardRes_config").Find(id), nullptr) << id;
    // exampleCard is a list of plain card ids, unlike the reward columns, so each entry is looked
    // up as it stands.
    for (const auto& [gate, row] : T("summon_config").GetRows())
        for (const auto& card : row["exampleCard"]) EXPECT_TRUE(Has("card_config", card)) << gate;
    for (int adviser : {10641, 10671}) EXPECT_NE(T("card_config").Find(adviser), nullptr) << adviser;
}

TEST_F(TableConsistency, EveryRewardAndPieceNamesAnItem) {
    for (const auto& [level, row] : T("VIP_config").GetRows()) {
        for (const char* col : {"dailyReward", "firstReward"}) {
            for (const auto& triple : row[col]) {
                std::optional<std::int64_t> item = RewardItemId(triple);
                // Has to be an ASSERT, because the next line dereferences the optional. The dumped
                // triple in the message shows which entry of the row is at fault.
                ASSERT_TRUE(item.has_value()) << level << " " << triple.dump();
                EXPECT_NE(T("item_config").Find(*item), nullptr) << level << " " << triple.dump();
            }
        }
    }
    // The offset ids that small currencies and soul stones lead to, such as 101 = 100 + 1 and 104
    // = 102 + 2. They are tested directly because the VIP rewards need not use all of them.
    for (std::int64_t id = 101; id <= 106; ++id) EXPECT_NE(T("item_config").Find(id), nullptr) << id;
    EXPECT_NE(T("item_config").Find(80001), nullptr);
    for (const auto& [id, item] : T("item_config").GetRows()) {
        // Category 3 items are exchanged for a card, so they need a positive exchange number and a
        // card that exists. 80001 is exempt and needs only its row, tested just above.
        if (item["itemCategory"] != 3 || id == 80001) continue;
        EXPECT_GT(item["exchangeNumber"].get<int>(), 0) << id;
        EXPECT_TRUE(Has("card_config", item["exchangeReward"]["cardId"])) << id;
    }
}

TEST_F(TableConsistency, AwakeningMaterialsHaveSources) {
    for (const auto& [id, row] : T("disillusion_item_config").GetRows()) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(Has("card_config", id));
        // Awakening steps to the neighbouring id: 10031 must lead to 10032, and 10032 to 10033.
        EXPECT_EQ(row["awake_cardId"], id + 1) << "stage 1 becomes 2, stage 2 becomes 3";
        EXPECT_TRUE(Has("card_config", row["awake_cardId"]));
        EXPECT_LE(row["used_item"].size(), 6u);
        // The first element of each entry is the material's item id. It needs both an item row and
        // a row in the link table that tells where to get it.
        for (const auto& entry : row["used_item"]) {
            EXPECT_TRUE(Has("item_config", entry[0])) << entry.dump();
            EXPECT_TRUE(Has("disillusion_link_config", entry[0])) << entry.dump();
        }
    }
    // Accepts the three shapes a source column may have: the number 0 for none, one source written
    // flat, or a list of sources. Every source has exactly size elements and ends in text. With
    // size 2, [5, "a"] and [[5, "a"], [6, "b"]] pass, while [] and [5, 6] fail.
    auto wellFormed = [](const engine::Value& sources, std::size_t size) {
        if (sources == 0) return true;
        if (!sources.is_array() || sources.empty()) return false;
        // The first element decides between the flat and the nested shape, so a nested list must
        // hold arrays throughout.
        if (!sources[0].is_array()) return sources.size() == size && sources.back().is_string();
        for (const auto& s : sources)
            if (!s.is_array() || s.size() != size || !s.back().is_string()) return false;
        return true;
    };
    for (const auto& [id, row] : T("disillusion_link_config").GetRows()) {
        EXPECT_TRUE(wellFormed(row["main_ID"], 4)) << id;
        EXPECT_TRUE(wellFormed(row["explore_ID"], 2)) << id;
    }
}

TEST_F(TableConsistency, StoryRangesAndTalkKeysResolve) {
    const table::Table& lines = T("story_config");
    auto rangeResolves = [&](const engine::Value& r) {
        if (!r.is_array() || r.empty()) return true;
        for (std::int64_t i = r[0]; i <= r[1].get<std::int64_t>(); ++i)
            if (!lines.Find(i)) return false;
        return true;
    };
    for (const auto& [id, row] : T("story_talk_config").GetRows()) {
        EXPECT_TRUE(rangeResolves(row["dialogBeforeRange"])) << id;
        EXPECT_TRUE(rangeResolves(row["dialogAfterRange"])) << id;
    }
    // Puts the two index columns into the [first, last] form that rangeResolves takes, so both
    // layouts share one check.
    auto stepRange = [](const engine::Value& row) { return engine::Value::array({row["beginIndex"], row["endIndex"]}); };
    for (const auto& [id, row] : T("begin_config").GetRows()) {
        // Only type 1 rows hold story line indexes here; in the guide table below the same part is
        // played by guideType 4.
        if (row["type"] != 1) continue;
        EXPECT_TRUE(rangeResolves(stepRange(row))) << id;
    }
    for (const auto& [id, row] : T("beginner_guide_config").GetRows()) {
        if (row["guideType"] != 4) continue;
        EXPECT_TRUE(rangeResolves(stepRange(row))) << id;
    }
    for (const auto& [id, row] : lines.GetRows()) {
        std::int64_t talk = row["dialoguetId"];
        // Key 0 means the line refers to no talk table, so it must bring its own text or an image.
        if (talk == 0) {
            EXPECT_TRUE(row["content"].is_string() || row["imageId"].is_array()) << "a line of its own: " << id;
            continue;
        }
        const char* pair[2] = {"man_talk_config", "girl_talk_config"};
        // Role type 2 replaces both tables of the pair. Each key must exist in both tables of
        // whichever pair applies.
        if (row["roleType"] == 2) pair[0] = "daji_talk_config", pair[1] = "qigefei_talk_config";
        for (const char* m : pair) EXPECT_NE(T(m).Find(talk), nullptr) << id << " -> " << m << " " << talk;
    }
}

TEST_F(TableConsistency, ScannedTablesHoldNoTwoMatchingRows) {
    // One table and the columns that together must pick out a single row. A search by those
    // columns would otherwise depend on which matching row comes first.
    struct Scan {
        const char* module;
        std::vector<const char*> columns;
    };
    const Scan scans[] = {
        {"language_config", {"chinese"}},
        {"help_text", {"uid"}},
        {"cardRes_config", {"cardId"}},
        {"train_card_upgrade", {"level", "quality"}},
        {"train_card_improve", {"mainCardQuality", "oblationCardQuality"}},
        {"train_skill_inherit", {"skillNo", "skillLevel"}},
        {"train_skill_improve", {"skillLevel", "probability", "coinConsume"}},
        {"squire_lines", {"time", "squire"}},
    };
    for (const Scan& s : scans) {
        std::set<std::string> seen;
        for (const auto& [id, row] : T(s.module).GetRows()) {
            std::string combo;
            // The bar keeps neighbouring values apart: 1 and 12 give "1|12|", 11 and 2 give
            // "11|2|", while without it both would read "112".
            for (const char* c : s.columns) combo += row[c].dump() + "|";
            EXPECT_TRUE(seen.insert(combo).second) << s.module << " row " << id << " repeats " << combo;
        }
    }
}

TEST_F(TableConsistency, GreetingRangesWithinTheGreetingTable) {
    for (const auto& [id, row] : T("squire_lines").GetRows())
        for (const auto& n : row["wordRange"]) EXPECT_TRUE(Has("squireLines_config", n)) << id;
}

}  // namespace
