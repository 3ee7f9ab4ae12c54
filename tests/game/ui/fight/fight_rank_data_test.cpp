// The ranking holder: each type's lists and own entries from the shipped replies, other types
// ignored, and a reply that is not whole changing nothing.
#include "game/ui/fight/fight_rank_data.h"

#include <gtest/gtest.h>

#include "engine/log.h"
#include "support/fresh_client.h"
#include "testserver/lib/game_servers.h"

namespace {

// The fixture holds one reply per ranking type, keyed by the type number as text. The result is a
// copy, so a test may damage it without touching another reply.
engine::Value Reply(const char* type) {
    return testserver::LoadFixture(testserver::DefaultFixtureDir(), "fight/rank").at(type);
}

std::vector<std::string> Names(const std::vector<RankData>& rows) {
    std::vector<std::string> names;
    for (const auto& r : rows) names.push_back(r.userName.get<std::string>());
    return names;
}

class FightRankDataTest : public ::testing::Test {
protected:
    // Declared before `data`, so it is constructed first and the holder is fetched only once the
    // fresh client exists.
    test_support::FreshClient client;
    FightRankData& data = gRankData();
};

TEST_F(FightRankDataTest, EachTypeFillsItsOwnListsAndOwnEntries) {
    // One reply of type 2 carries two lists, kept under 2 and under 2 + 10 = 12, each with its own
    // entry for the player.
    ASSERT_TRUE(data.ParseData(Reply("2")));
    EXPECT_EQ(Names(data.List(2)), (std::vector<std::string>{"玩家甲", "玩家乙"}));
    EXPECT_EQ(data.List(12).size(), 5u) << "the one-hit list is the second";
    EXPECT_EQ(data.Mine(2).myRank, 7);
    EXPECT_EQ(data.Mine(12).myRank, 9) << "a numeric text is read as its number";
    EXPECT_EQ(data.Mine(12).rankValue, 15000);
    EXPECT_TRUE(data.List(1).empty()) << "the weekly boss is untouched";
    ASSERT_TRUE(data.ParseData(Reply("5")));
    ASSERT_EQ(data.List(5).size(), 5u);
    // List positions start at 0 and ranks at 1, so index 3 holds rank 4.
    EXPECT_EQ(data.List(5)[3].rank, 4);
    EXPECT_EQ(data.List(5)[0].atk, 4000);
    EXPECT_EQ(data.List(5)[0].def, 3000);
    EXPECT_EQ(data.List(5)[0].cardId, 10011);
    EXPECT_EQ(data.Mine(5).myRank, 2);
    ASSERT_TRUE(data.ParseData(Reply("3")));
    EXPECT_EQ(data.List(3).size(), 5u);
    EXPECT_EQ(data.Mine(3).rankValue, 6000);
    EXPECT_TRUE(data.List(4).empty()) << "no list has key 4";
}

TEST_F(FightRankDataTest, AReplacedListIsReplacedWhole) {
    ASSERT_TRUE(data.ParseData(Reply("1")));
    engine::Value shorter = Reply("1");
    // Leaves only the fifth row in the first list. If the parse appended or merged rows, the names
    // below would include the earlier five.
    shorter["data"][0] = engine::Value::array({shorter["data"][0][4]});
    ASSERT_TRUE(data.ParseData(shorter));
    EXPECT_EQ(Names(data.List(1)), (std::vector<std::string>{"玩家戊"}));
}

TEST_F(FightRankDataTest, AMalformedReplyChangesNothing) {
    ASSERT_TRUE(data.ParseData(Reply("1")));
    struct Case {
        const char* name;
        engine::Value reply;
    };
    // Each case breaks one spot and leaves the rest whole. In the first three the damage sits in
    // the second half of the reply, after a good score list, so a parser that stored as it read
    // would already have changed something by then.
    engine::Value noDamage = Reply("1");
    noDamage["data"].erase(1);
    engine::Value badMine = Reply("1");
    badMine["my_rank"][1] = "第一";
    engine::Value badRow = Reply("1");
    badRow["data"][1][0] = 5;
    engine::Value noType = Reply("1");
    noType.erase("type");
    const Case cases[] = {{"noDamageList", noDamage}, {"ownEntryNotAnObject", badMine}, {"rowNotAnObject", badRow},
                          {"noType", noType}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each case, so a message logged by an earlier case can't satisfy the
        // check.
        engine::LogCapture log;
        EXPECT_FALSE(data.ParseData(c.reply));
        EXPECT_TRUE(log.Contains("nothing changes"));
        EXPECT_EQ(data.List(1).size(), 5u) << "the score list parsed before stays";
        EXPECT_EQ(data.List(11).size(), 2u);
        EXPECT_EQ(data.Mine(11).myRank, 30);
    }
}

TEST_F(FightRankDataTest, RepliesOfOtherTypesAreLeftToTheRankingListScreen) {
    engine::Value other = Reply("3");
    // The body stays a valid type 3 reply; only the type differs, so the refusal rests on the type
    // alone. List 3 must stay empty too, as the rows may not land under the type they came from.
    other["type"] = 4;
    EXPECT_FALSE(data.ParseData(other));
    EXPECT_TRUE(data.List(3).empty());
}

}  // namespace
