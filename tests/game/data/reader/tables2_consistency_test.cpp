// Cross-references of the progression, economy, activity and welfare tables: every id a row names
// has its row, so that a broken reference fails here and not on a screen.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "game/data/reader/copy_activity_reader.h"
#include "game/data/reader/copy_mainly_reader.h"
#include "game/data/reader/copy_reward_reader.h"
#include "game/data/reader/pvp_boss_reward_reader.h"
#include "game/data/reader/equip_reader.h"
#include "game/data/reader/reader_fixture.h"
#include "game/data/reader/reader_support.h"

namespace {

using engine::Value;

// Gathers broken references and reports them together, so one run shows every gap and not just the
// first. The helpers only add to the list: a test that uses them must end with ExpectNoneMissing,
// or its findings are lost.
class Tables2Consistency : public table::testing::ShippedTables {
protected:
    // A module may publish a table under another name or several at once. The second argument
    // picks one by that name and can be left out where a single name is enough.
    const table::Table& T(std::string_view module, std::string_view published = {}) {
        return gConfigReader->GetTable(module, published);
    }
    void Need(std::string_view module, const Value& id, const std::string& where) {
        // An id that yields no key is recorded just like one without a row, and its dump in the
        // message shows what stood there.
        std::optional<std::int64_t> k = table::DirectKey(id);
        if (!k || !T(module).Find(*k)) missing_.push_back(fmt::format("{}: {} {}", where, module, id.dump()));
    }
    void Item(const Value& id, const std::string& where) { Need("item_config", id, where); }
    // A card has to exist both as a card and as an item under the same id, so one bad id can add
    // two entries to the list.
    void Card(const Value& id, const std::string& where) {
        Need("card_config", id, where);
        Item(id, where);
    }
    void Equip(const Value& id, const std::string& where) {
        Need("equipment_config", id, where);
        Item(id, where);
    }
    // A reward triple {category, id, count} or a pair {category, id}: 1 currency, 2 soul stone,
    // 3 card, 4 item, 8 equipment; each names one item id.
    void Triple(const Value& e, const std::string& where) {
        // The length is checked before e[0] and e[1] are read. The return keeps a malformed entry
        // to one message.
        if (!e.is_array() || e.size() < 2) {
            missing_.push_back(where + ": not a reward entry " + e.dump());
            return;
        }
        // Only the first two elements count, which is why pairs pass as well as triples. {2, 3}
        // becomes item 105, while {3, 10031} needs both the card row and the item row of 10031.
        std::int64_t cat = e[0].get<std::int64_t>(), id = e[1].get<std::int64_t>();
        switch (cat) {
            case 1: Item(Value(100 + id), where); break;
            case 2: Item(Value(102 + id), where); break;
            case 3: Card(e[1], where); break;
            case 4: Item(e[1], where); break;
            case 8: Equip(e[1], where); break;
            // A category outside the list is reported too, so a new one must be added here before
            // tables can use it.
            default: missing_.push_back(where + ": reward category " + std::to_string(cat));
        }
    }
    void Triples(const Value& list, const std::string& where) {
        for (const Value* e : table::RewardEntries(list)) Triple(*e, where);
    }
    // Calls f with each row and a label made of module and key, such as "fuben_main 11101", which
    // the helpers put in front of their messages.
    template <typename F>
    void EachRow(std::string_view module, F&& f, std::string_view published = {}) {
        for (const auto& [key, row] : T(module, published).GetRows()) f(row, fmt::format("{} {}", module, key));
    }
    void ExpectNoneMissing() {
        // Joins all findings into one message, one to a line, so that the test fails once with the
        // full list.
        std::string all;
        for (const auto& m : missing_) all += m + "\n";
        EXPECT_TRUE(missing_.empty()) << all;
    }
    // GoogleTest builds a new fixture for every test, so the list starts empty each time.
    std::vector<std::string> missing_;
};

TEST_F(Tables2Consistency, EveryStageHasItsRewardsAndTheRewardsResolve) {
    const table::Table& stages = T("fuben_main");
    for (int p = 1; p <= 5; ++p)
        for (int c = 1; c <= 5; ++c)
            for (int s = 1; s <= 10; ++s) {
                // The digits spell the place: p = 2, c = 3, s = 10 gives 12310. The stage takes
                // the last two digits, so 10 fits without touching the chapter.
                std::int64_t id = 10000 + p * 1000 + c * 100 + s;
                const Value* stage = stages.Find(id);
                const Value* reward = T("fuben_reward").Find(id);
                if (!stage || !reward) {
                    missing_.push_back(fmt::format("stage {} lacks a row", id));
                    // Both pointers are dereferenced below, so a stage that lacks either row is
                    // noted and skipped.
                    continue;
                }
                // The piece title belongs to the very first stage of a part and the chapter title
                // to the first stage of each chapter. Both must be absent elsewhere, as the
                // comparisons work in both directions.
                bool titled = c == 1 && s == 1;
                EXPECT_EQ(!table::IsNone(engine::Find(*stage, "pieceTitle")), titled) << id;
                EXPECT_EQ(!table::IsNone(engine::Find(*stage, "chapterTitle")), s == 1) << id;
                // Only the tenth stage of a chapter may have a second money reward, and it must
                // have one.
                EXPECT_EQ(table::RewardEntries(reward->at("moneyReward2")).empty(), s != 10) << id;
            }
    EXPECT_NE(stages.Find(16101), nullptr);
    // The loops cover 5 * 5 * 10 = 250 stages, and 16101 is the one beyond them. An extra row
    // anywhere would break the sum.
    EXPECT_EQ(stages.Size(), 251u);
    EachRow("fuben_tansuo", [&](const Value& row, const std::string& where) {
        Need("fuben_reward", row.at("fuBenId"), where);
    });
    EachRow("fuben_reward", [&](const Value& row, const std::string& where) {
        for (const char* suffix : {"1", "2"}) {
            // The column name stands in for the category here, so entries start with the id and
            // the offset is added by hand: id 3 is item 103 under moneyReward, but 105 under
            // pieceReward.
            for (const Value* e : table::RewardEntries(row.at(std::string("moneyReward") + suffix))) Item(Value(100 + (*e)[0].get<int>()), where);
            for (const Value* e : table::RewardEntries(row.at(std::string("pieceReward") + suffix))) Item(Value(102 + (*e)[0].get<int>()), where);
            for (const Value* e : table::RewardEntries(row.at(std::string("cardReward") + suffix))) Card((*e)[0], where);
            for (const Value* e : table::RewardEntries(row.at(std::string("itemReward") + suffix))) Item((*e)[0], where);
        }
        // Bare ids without a count, hence no index, unlike the columns above.
        for (const Value& id : row.at("equipmentReward")) Equip(id, where);
        Triples(row.at("showReward"), where);
    });
    ExpectNoneMissing();
}

TEST_F(Tables2Consistency, MonstersAndDefendersExist) {
    EachRow("fuben_main", [&](const Value& row, const std::string& where) {
        // The monster id is the second element here, whereas encounterMonster below has it first.
        for (const Value* e : table::RewardEntries(row.at("monsterTeam"))) Need("monster_config", (*e)[1], where);
    });
    EachRow("fuben_tansuo", [&](const Value& row, const std::string& where) {
        for (const Value& m : row.at("encounterMonster")) Need("monster_config", m[0], where);
        for (const Value& c : row.at("gainCard")) Card(c[0], where);
        for (const Value* e : table::RewardEntries(row.at("gainItem"))) Item((*e)[0], where);
    });
    EachRow("climb_tower", [&](const Value& row, const std::string& where) {
        // Defenders need only a card row. Card() would ask for an item row as well.
        for (const Value& d : row.at("composition")) Need("card_config", d[1], where);
        for (const Value& i : row.at("itemReward")) Item(i[0], where);
        // The second element is looked up as an item id as it stands, with no offset for the
        // category.
        for (const Value& s : row.at("showReward")) Item(s[1], where);
    });
    ExpectNoneMissing();
}

TEST_F(Tables2Consistency, ShopGoodsAndPlatePrizesAreItems) {
    EachRow("shop_config", [&](const Value& row, const std::string& where) {
        Item(row.at("itemId"), where);
        // The picture is named by an item id too, which may differ from the item sold, so both are
        // checked.
        Item(row.at("imageId"), where);
    });
    for (const char* plate : {"zhuanpan_config", "VIPzhuanPan_config"}) {
        EachRow(plate, [&](const Value& row, const std::string& where) {
            Item(row.at("itemId"), where);
            // The card is optional on a plate slot. When present it is checked in addition to the
            // item.
            if (!table::IsNone(&row.at("cardId"))) Card(row.at("cardId"), where);
        });
    }
    ExpectNoneMissing();
}

TEST_F(Tables2Consistency, TicketAndBagCardItemsAreTheOnesTheseTablesName) {
    // the guild sign-in texts call {4, 91007} a challenge ticket; the lucky plate's slot 8 is 91008
    EXPECT_EQ(T("item_config").Find(91007)->at("itemName"), "挑战券");
    EXPECT_EQ(T("item_config").Find(91008)->at("itemName"), T("zhuanpan_config").Find(8)->at("name"));
}

TEST_F(Tables2Consistency, EveryAdvancementRowIsAPieceAndEveryPieceItsItem) {
    const table::Table& pieces = T("equipment_config");
    EachRow("equip_advance_config", [&](const Value& row, const std::string& where) {
        Equip(row.at("id"), where);
        EXPECT_EQ(row.at("attackBase").size(), 6u) << where;
        EXPECT_EQ(row.at("defenceBase").size(), 6u) << where;
    });
    // The loop above shows that every advancement row has its piece. With equal sizes no piece can
    // then be without an advancement row, as long as id is the key of both tables.
    EXPECT_EQ(T("equip_advance_config").Size(), pieces.Size());
    EachRow("equipment_config", [&](const Value& row, const std::string& where) {
        std::int64_t id = row.at("id").get<std::int64_t>();
        // The thousands digit of the id is the rarity: for an id such as 84012, 84012 / 1000 = 84
        // and 84 % 10 = 4.
        EXPECT_EQ(row.at("rarity"), (id / 1000) % 10) << where;
        // Each rarity in use must have an experience row for all of the qualities 1 to 6.
        for (int q = 1; q <= 6; ++q) EXPECT_NE(EquipReader::GetEquipExp(Value(q), row.at("rarity")), nullptr) << where;
        if (!table::IsNone(&row.at("exclusiveCardId"))) Card(row.at("exclusiveCardId"), where);
    });
    ExpectNoneMissing();
}

TEST_F(Tables2Consistency, RechargeAndGiftProductsResolve) {
    const table::Table& offers = T("recharge_config");
    for (std::int64_t id = 1; id <= 7; ++id) {
        const Value* row = offers.Find(id);
        ASSERT_NE(row, nullptr) << id;
        // Only type 1 offers carry a reward triple. The shown name repeats its count, so a count
        // of 60 must read "60星钻", and the two have to be edited together.
        if (row->at("type") == 1) {
            Triple(row->at("commodity"), fmt::format("recharge_config {}", id));
            EXPECT_EQ(row->at("exchangeName"), std::to_string(row->at("commodity")[2].get<int>()) + "星钻");
        }
    }
    EachRow("randomGoods", [&](const Value& row, const std::string& where) {
        // the pack's art: a card, or the equipment piece of the equipment pack
        if (row.at("ID") == 15) {
            Equip(row.at("bigCard"), where);
        } else {
            Card(row.at("bigCard"), where);
        }
        // Rows of other types are not read as reward lists in this table; the randomGifs rows
        // below are checked whatever their type.
        if (row.at("type") == 2) Triples(row.at("reward"), where);
    });
    // The same module publishes a second table, so its name follows the callback as the last
    // argument.
    EachRow("randomGoods", [&](const Value& row, const std::string& where) { Triples(row.at("reward"), where); },
            "randomGifs");
    ExpectNoneMissing();
}

TEST_F(Tables2Consistency, TaskAchievementAndWelfareRewardsResolve) {
    EachRow("mission_config", [&](const Value& row, const std::string& where) {
        for (const Value& e : row.at("missionReward")) {
            // These entries differ from ordinary triples: the id is the third element, and 3 means
            // an item and 4 a card, the reverse of Triple(). They are therefore checked by hand,
            // and other kinds are passed over.
            if (e[0] == 3) Item(e[2], where);
            if (e[0] == 4) Card(e[2], where);
        }
    });
    EachRow("achievement_config", [&](const Value& row, const std::string& where) { Triple(row.at("rewardValue"), where); });
    EachRow("cards_col_achievement", [&](const Value& row, const std::string& where) { Triples(row.at("reward"), where); });
    EachRow("cards_col_ways", [&](const Value& row, const std::string& where) {
        Need("card_config", row.at("id"), where);
        // Null stands for a row without skills and cannot be walked as a list of ids.
        if (!row.at("skillIds").is_null())
            for (const Value& s : row.at("skillIds")) Need("skill_config", s, where);
    });
    for (const char* module : {"huodong_7days", "huodong_cardCollect", "huodong_dailyConsume", "huodong_dailyTarget",
                               "huodong_djlb", "huodong_hyyq", "huodong_ljcz", "huodong_ljcz_r", "huodong_ljxf",
                               "huodong_lxcz", "huodong_mrcz_r", "huodong_scjl", "huodong_sevendaysLogin"}) {
        EachRow(module, [&](const Value& row, const std::string& where) { Triples(row.at("reward"), where); });
    }
    // rewardValue holds one entry, so Triple() is called directly; the tables whose column is a
    // list go through Triples().
    EachRow("loginReward_config", [&](const Value& row, const std::string& where) { Triple(row.at("rewardValue"), where); });
    EachRow("online_reward", [&](const Value& row, const std::string& where) { Triples(row.at("rewards"), where); });
    EachRow("activity_reward", [&](const Value& row, const std::string& where) { Triples(row.at("reward"), where); });
    EachRow("answer_Reward", [&](const Value& row, const std::string& where) { Triples(row.at("reward"), where); });
    EachRow("guild_Login_Reward", [&](const Value& row, const std::string& where) {
        // The type decides the shape of the column: type 4 holds reward entries, any other a bare
        // item id.
        if (row.at("reward_Type") == 4) {
            Triples(row.at("reward"), where);
        } else {
            Item(row.at("reward"), where);
        }
    });
    EachRow("yuanzheng_area", [&](const Value& row, const std::string& where) { Triples(row.at("reward"), where); });
    EachRow("pvpBoss_reward", [&](const Value& row, const std::string& where) {
        for (const Value& e : row.at("coinReward")) Item(Value(100 + e[0].get<int>()), where);
        for (const Value& e : row.at("pieceReward")) Item(Value(102 + e[0].get<int>()), where);
        for (const Value& e : row.at("cardReward")) Card(e[0], where);
        for (const Value& e : row.at("itemReward")) Item(e[0], where);
    });
    // These two lists are published values of the module and not table rows, so they are fetched
    // by name and labelled by hand.
    for (const Value& id : *gConfigReader->GetValue("remCard_config", "cardsWillAppear")) Card(id, "cardsWillAppear");
    for (const Value& e : *gConfigReader->GetValue("remCard_config", "remCardRewards")) Triple(e, "remCardRewards");
    ExpectNoneMissing();
}

TEST_F(Tables2Consistency, EveryMemberLoadsAndPublishesItsInstance) {
    for (const auto& p : report_.problems) ADD_FAILURE() << p.member << ": " << p.message;
    // Comparing counts catches an entry that was neither loaded nor reported as a problem.
    EXPECT_EQ(report_.loadedMembers.size(), table::ReaderEntries().size());
    // A reader can load without its global pointer being set, so some of the pointers are tested
    // on their own.
    EXPECT_NE(gCopyMainly, nullptr);
    EXPECT_NE(gCopyActivity, nullptr);
    EXPECT_NE(gCopyRewardReader, nullptr);
    EXPECT_NE(gPvpBossReward, nullptr);
}

// Modules without a reader load when their screen first needs them; each must parse and publish.
TEST_F(Tables2Consistency, ModulesReadDirectlyParseAndPublish) {
    // Each pair gives the module and the tables it publishes. The names can differ, even in case
    // alone, as with huodong_ljcz_r and huodong_ljcz_R, so they are spelled out.
    const std::pair<const char*, std::vector<const char*>> modules[] = {
        {"fuben_config", {"fuben_config"}}, {"fuben_story", {"fuben_story"}},
        {"yuanzheng_area", {"yuanzheng_area"}}, {"rankFight_config", {"rankFight_config"}},
        {"unionWarsCityConfig", {"unionWarsCityConfig", "roundData"}},
        {"UnionWarsIntroduction", {"unionWarsIntroduction_config"}}, {"recharge_config", {"recharge_config"}},
        {"randomGoods", {"randomGoods", "randomGifs"}}, {"gameQAndA_config", {"gameQAndA_config"}},
        {"answer_Reward", {"answer_Reward"}}, {"online_reward", {"online_reward"}},
        {"cards_col_achievement", {"cards_col_achievement"}}, {"cards_col_ways", {"cards_col_ways"}},
        {"huodong_7days", {"huodong_7days"}}, {"huodong_cardCollect", {"huodong_cardcol"}},
        {"huodong_czjh", {"huodong_czjh"}}, {"huodong_dailyConsume", {"huodong_daily_consume"}},
        {"huodong_dailyTarget", {"huodong_dailytarget"}}, {"huodong_djlb", {"huodong_djlb"}},
        {"huodong_hyyq", {"huodong_hyyq"}}, {"huodong_ljcz", {"huodong_ljcz"}}, {"huodong_ljcz_r", {"huodong_ljcz_R"}},
        {"huodong_ljxf", {"huodong_ljxf"}}, {"huodong_lxcz", {"huodong_lxcz"}}, {"huodong_mrcz_r", {"huodong_mrcz_R"}},
        {"huodong_scjl", {"huodong_scjl"}}, {"huodong_sevendaysLogin", {"huodong_sevendays_login"}},
    };
    for (const auto& [module, published] : modules) {
        SCOPED_TRACE(module);
        // Asks for a row as well, since an empty table would parse without complaint.
        for (const char* name : published) EXPECT_GT(T(module, name).Size(), 0u) << name;
    }
    EXPECT_EQ(T("fuben_story").Size(), 90u);
    std::size_t withoutAfter = 0;
    // The bool adds 1 for each story with no closing dialogue. 66 of the 90 have none, which
    // leaves 24 with one.
    for (const auto& [key, row] : T("fuben_story").GetRows()) withoutAfter += row.at("dialogAfterRange").empty();
    EXPECT_EQ(withoutAfter, 66u);
    EXPECT_NE(gConfigReader->GetValue("remCard_config", "remCardRewards"), nullptr);
}

}  // namespace
