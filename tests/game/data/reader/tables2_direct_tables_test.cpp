// Tables that screens read without a reader: their rows as the screens index them.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/data/reader/reader_fixture.h"
#include "game/data/reader/reader_support.h"

namespace {

using engine::Value;

// The tests reach the shipped tables through the global gConfigReader and compare rows with
// literals, so a change to the data has to be matched by a change here. T returns a reference, so
// the rows read through it stay in the reader's own table.
class DirectTablesTest : public table::testing::ShippedTables {
protected:
    // The second argument picks a further table that a module publishes, such as randomGifs in
    // randomGoods or roundData in unionWarsCityConfig.
    const table::Table& T(const char* module, const char* published = "") {
        return gConfigReader->GetTable(module, published);
    }
};

// The tier screens look a value up in these bands ({from, to}, both ends included), which follow
// each other without a gap or an overlap over the whole range.
TEST_F(DirectTablesTest, RankTiersCoverRanksOneTo99999) {
    const table::Table& tiers = T("rankFight_config");
    const std::pair<std::int64_t, std::int64_t> bands[] = {{1, 50},     {51, 100},   {101, 300}, {301, 500},
                                                           {501, 1000}, {1001, 1500}, {1501, 99999}};
    // The loop below probes only keys 1 to 7, so an extra eighth tier would go unnoticed without
    // this count.
    ASSERT_EQ(tiers.Size(), std::size(bands));
    for (std::size_t i = 0; i < std::size(bands); ++i) {
        SCOPED_TRACE(i + 1);
        // Row keys start at 1 and the array at 0: bands[2], which is {101, 300}, belongs to row 3.
        const Value* row = tiers.Find(static_cast<std::int64_t>(i + 1));
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->at("rankInterval"), Value::array({bands[i].first, bands[i].second}));
    }
    // The loop has asserted that rows 1 to 7 exist, and a failed ASSERT leaves the test, so these
    // lookups can be dereferenced without a check of their own.
    EXPECT_EQ(tiers.Find(7)->at("rankName"), "无");
    EXPECT_EQ(tiers.Find(3)->at("rankIcon1"), "competitive_silver_big");
}

TEST_F(DirectTablesTest, QuizPointsFallInExactlyOneTier) {
    const table::Table& tiers = T("answer_Reward");
    const std::pair<int, int> bands[] = {{0, 499}, {500, 999}, {1000, 1499}, {1500, 2000}};
    ASSERT_EQ(tiers.Size(), std::size(bands));
    for (std::size_t i = 0; i < std::size(bands); ++i) {
        SCOPED_TRACE(i + 1);
        const Value* row = tiers.Find(static_cast<std::int64_t>(i + 1));
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->at("ID"), i + 1);
        EXPECT_EQ(row->at("wencai_Low"), bands[i].first);
        EXPECT_EQ(row->at("wencai_High"), bands[i].second);
    }
    EXPECT_EQ(tiers.Find(4)->at("reward"), Value::parse("[[1, 2, 10], [4, 91028, 1], [4, 91027, 1], [1, 1, 3000]]"));
    // Each score from 0 to 2000 is tried against every row. At 499 only row 1 matches and at 500
    // only row 2; a gap would give a count of 0 and an overlap a count of 2. ASSERT stops at the
    // first bad score instead of reporting every score in a broken band.
    for (int points = 0; points <= 2000; ++points) {
        int n = 0;
        // The whole && expression is evaluated before +=, so each row adds 1 when both of its
        // inclusive bounds hold and 0 otherwise.
        for (const auto& [k, row] : tiers.GetRows()) n += row.at("wencai_Low") <= points && points <= row.at("wencai_High");
        ASSERT_EQ(n, 1) << points;
    }
}

TEST_F(DirectTablesTest, RechargeOffers) {
    const table::Table& offers = T("recharge_config");
    // Indexed by id - 1. Offers 2 and 7 both cost 30, so a price alone does not identify an offer.
    const int prices[] = {10, 30, 98, 198, 328, 648, 30};
    ASSERT_EQ(offers.Size(), 7u);
    for (int id = 1; id <= 7; ++id) EXPECT_EQ(offers.Find(id)->at("price"), prices[id - 1]) << id;
    EXPECT_EQ(offers.Find(3)->at("exchangeName"), "980星钻");
    EXPECT_EQ(offers.Find(3)->at("explanation"), "充值可立即获得980星钻");
    EXPECT_EQ(offers.Find(7)->at("exchangeName"), "月卡");
    EXPECT_EQ(offers.Find(7)->at("commodity"), 0);
}

TEST_F(DirectTablesTest, RandomGiftPacksAreEightToFifteen) {
    const table::Table& packs = T("randomGoods");
    // Comparing two booleans checks both directions at once: ids 8 to 15 must be present, and 1 to
    // 7 and 16 to 20 must be absent.
    for (std::int64_t id = 1; id <= 20; ++id) EXPECT_EQ(packs.Find(id) != nullptr, id >= 8 && id <= 15) << id;
    for (const auto& [id, row] : packs.GetRows()) {
        // Only rows of type 2 carry the limit of nine rewards; rows of other types are passed
        // over.
        if (row.at("type") == 2) {
            EXPECT_LE(row.at("reward").size(), 9u) << "three rows of three";
        }
    }
    // This table has its own key space: id 1 exists here although it is absent from the module's
    // main table above.
    const Value* gift = T("randomGoods", "randomGifs").Find(1);
    ASSERT_NE(gift, nullptr);
    EXPECT_EQ(gift->at("piece"), "100星钻");
    EXPECT_EQ(gift->at("bigCard"), 18091);
}

TEST_F(DirectTablesTest, ExpeditionAreasSplitIntoOrdinaryAndGuild) {
    const table::Table& areas = T("yuanzheng_area");
    std::vector<std::int64_t> ordinary, guild;
    // Taking the first row as the smallest key relies on GetRows running in ascending key order,
    // as does the comparison with the sorted list below.
    std::int64_t smallest = areas.GetRows().begin()->first;
    // The split goes by distance from the smallest key. 61006 - 61001 is 5, so it is ordinary;
    // 62001 - 61001 is exactly 1000, which is no longer below the limit, so it is a guild area.
    for (const auto& [key, row] : areas.GetRows()) (key - smallest < 1000 ? ordinary : guild).push_back(key);
    EXPECT_EQ(ordinary, (std::vector<std::int64_t>{61001, 61002, 61003, 61004, 61005, 61006}));
    ASSERT_EQ(guild.size(), 8u);
    const table::Table& cities = T("unionWarsCityConfig");
    // Guild area 62000 + s pairs with city s, so area 62003 takes its name from city 3. A change
    // to either numbering breaks the pairing.
    for (std::int64_t s = 1; s <= 8; ++s) {
        SCOPED_TRACE(s);
        const Value& area = *areas.Find(62000 + s);
        EXPECT_EQ(area.at("req").at("reqArea"), 62000 + s) << "a guild area needs that very area";
        // Area 62002 is left out of the name comparison only; its reqArea is still checked.
        if (s != 2) {
            EXPECT_EQ(area.at("areaName"), cities.Find(s)->at("city"));
        }
    }
    EXPECT_EQ(areas.Find(61001)->at("picture"), "ankara.png");
}

TEST_F(DirectTablesTest, GuildWarCitiesRoundsAndHelpPage) {
    const table::Table& cities = T("unionWarsCityConfig");
    ASSERT_EQ(cities.Size(), 8u);
    EXPECT_EQ(cities.Find(1)->at("memberLimit"), 25);
    EXPECT_EQ(cities.Find(4)->at("memberLimit"), 15);
    // Array equality counts order as well as content: city 2 lists the other seven cities with 3
    // ahead of 1.
    EXPECT_EQ(cities.Find(2)->at("target"), Value::parse("[3, 1, 4, 5, 6, 7, 8]"));
    const table::Table& rounds = T("unionWarsCityConfig", "roundData");
    EXPECT_EQ(rounds.Find(2)->at("title"), "第二回合(8:10 - 8:30)");
    EXPECT_EQ(rounds.Find(4), nullptr);
    const table::Table& help = T("UnionWarsIntroduction");
    std::vector<std::int64_t> headings;
    std::int64_t id = 1;
    // The walk stops at the first missing key, which leaves id one past the last row reached. The
    // 29 expected below therefore means that rows 1 to 28 follow without a gap, and the fixed row
    // ranges further down rely on that.
    for (; help.Find(id); ++id)
        if (help.Find(id)->at("isEnd") == 1) headings.push_back(id);
    EXPECT_EQ(id, 29);
    EXPECT_EQ(headings, (std::vector<std::int64_t>{1, 2, 6, 14, 19, 22}));
    // Points of the battle's course (rows 7 to 13) and of the cities (15 to 18) that a player
    // must be told: each stands in a line of its own section.
    struct Point { std::int64_t first, last; const char* words; };
    const Point points[] = {
        {7, 13, "以其主人加入时的阵容为准"}, {7, 13, "阵亡的成员将在下一场战斗中复活"},
        {7, 13, "最后仍有成员可以出战的一方获胜"}, {7, 13, "获胜的进攻方立即转为防守方"},
        {15, 18, "占领的城市会自动加入本公会的防守列表"}, {15, 18, "没有任何成员加入的进攻申请视为失败"},
        {7, 13, "连续获胜五场后退场"}, {15, 18, "第一回合只能申请进攻外围的小型城市"},
    };
    for (const Point& p : points) {
        // The words may stand in any row from first to last. Once found is true, || skips the
        // search in the remaining rows.
        bool found = false;
        for (std::int64_t row = p.first; row <= p.last; ++row) {
            found = found || help.Find(row)->at("talk").get<std::string>().find(p.words) != std::string::npos;
        }
        EXPECT_TRUE(found) << p.words;
    }
}

TEST_F(DirectTablesTest, WelfareRowsFitTheirTabs) {
    // The number beside each module is the most entries that the reward list of one row may hold;
    // shorter lists pass.
    const std::pair<const char*, std::size_t> slots[] = {
        {"huodong_7days", 5},      {"huodong_cardCollect", 3}, {"huodong_dailyConsume", 5},
        {"huodong_dailyTarget", 3}, {"huodong_djlb", 5},       {"huodong_hyyq", 5},
        {"huodong_ljcz", 5},       {"huodong_ljcz_r", 5},      {"huodong_ljxf", 5},
        {"huodong_lxcz", 5},       {"huodong_mrcz_r", 5},      {"huodong_scjl", 8},
        {"huodong_sevendaysLogin", 5}};
    for (const auto& [module, most] : slots) {
        SCOPED_TRACE(module);
        const table::Table& t = T(module);
        std::int64_t n = 0;
        for (const auto& [key, row] : t.GetRows()) {
            // n restarts at 0 for each module and is raised once per row, so the first key must be
            // 1 and a skipped key makes this row and the later ones fail.
            EXPECT_EQ(key, ++n) << "keyed 1 to n in display order";
            EXPECT_LE(row.at("reward").size(), most);
        }
    }
    // The level is stored as a string, while the day in the next check is a number. The expected
    // literals must keep those types to compare equal.
    EXPECT_EQ(T("huodong_hyyq").Find(1)->at("level"), "10");
    EXPECT_EQ(T("huodong_sevendaysLogin").Find(1)->at("day"), 10);
    EXPECT_EQ(T("huodong_ljcz").Find(3)->at("payCount"), 1000);
    // GetValue fetches a single named value of the module, not a keyed row, and returns a pointer
    // that has to be dereferenced.
    EXPECT_EQ(*gConfigReader->GetValue("huodong_lxcz", "activityTime"), "7月17日-7月23日");
    EXPECT_EQ(*gConfigReader->GetValue("huodong_dailyConsume", "activityTime"), "7月9日-7月12日");
    EXPECT_EQ(T("huodong_czjh").Find(1)->at("content2")[0], 29);
}

TEST_F(DirectTablesTest, OnlineRewardsAndMemoryCards) {
    const table::Table& online = T("online_reward");
    // The tiers in key order with their waits; the server names the awaited tier by its wait.
    const int waits[] = {3, 5, 10, 20, 40, 60, 120};
    ASSERT_EQ(online.Size(), std::size(waits));
    for (std::size_t i = 0; i < std::size(waits); ++i) {
        SCOPED_TRACE(i + 1);
        const Value* row = online.Find(static_cast<std::int64_t>(i + 1));
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->at("timeMin"), waits[i]);
    }
    // The waits are all different, so 40 can match only one row: the fifth, whose id is 5.
    const Value* forty = table::Scan(online, [](const Value& r) { return r.at("timeMin") == 40; });
    ASSERT_NE(forty, nullptr);
    EXPECT_EQ(forty->at("id"), 5);
    EXPECT_EQ(forty->at("rewards"), Value::parse("[[4, 101, 5000], [4, 91004, 1]]"));
    EXPECT_EQ(online.Find(7)->at("rewards"), Value::parse("[[4, 101, 8000], [4, 102, 25]]"));
    const Value* cards = gConfigReader->GetValue("remCard_config", "cardsWillAppear");
    // The null test comes first, so is_array is not called through a null pointer; the loop below
    // then needs the array.
    ASSERT_TRUE(cards && cards->is_array());
    EXPECT_EQ(cards->size(), 58u);
    // Each listed id must leave a remainder of 3 when divided by 10, that is, end in the digit 3.
    for (const Value& id : *cards) EXPECT_EQ(id.get<std::int64_t>() % 10, 3);
    EXPECT_EQ(gConfigReader->GetValue("remCard_config", "remCardRewards")->size(), 8u);
    EXPECT_GE(T("gameQAndA_config").Size(), 20u) << "a quiz draws 20 different questions";
}

}  // namespace
