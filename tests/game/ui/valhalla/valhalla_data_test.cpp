// The summon data holder over loopback: the drawn cards of a successful draw reach callback slot
// 1 in reply order, decorated from the design tables; each refusal shows its own box and keeps
// the previous draw; the reply is heard only between Init and Destroy.
#include "game/ui/valhalla/valhalla_data.h"

#include <gtest/gtest.h>

#include "game/data/data_manager.h"
#include "game/net/net_neighbours.h"
#include "game/net/net_request.h"
#include "support/net_client.h"
#include "testserver/lib/game_servers.h"

namespace {

// Sends summon draws to the test server and checks what the data holder keeps and reports. A draw
// goes out as request 1703; the reply is turned into a card list, and its code reaches the
// callback in slot 1 or a refusal opens a box. The fixture records codes and boxes in separate
// lists, so a test can tell which way a reply went. Init and the registration come before the
// connection, and Destroy comes before the client is torn down.
class ValhallaDataTest : public testsupport::NetClientTest {
protected:
    void SetUp() override {
        NetClientTest::SetUp();
        gDataMgr->GetUserinfo().level = 30;
        Neighbours().ShowCommonBox = [this](int code) { commonBoxes.push_back(code); };
        Neighbours().ShowMessageBoxWithTitle = [this](const std::string& text, const std::string& title) {
            titled.push_back({title, text});
        };
        data.Init();
        data.RegNetCallback(1, [this](int code) { codes.push_back(code); });
        ConnectGame();
    }
    void TearDown() override {
        // May be the second Destroy, as one test has already called it by then.
        data.Destroy();
        NetClientTest::TearDown();
    }
    void Draw(int package, int times) {
        // The count is taken before sending, so a repeated draw waits for its own request and not
        // for an earlier one.
        const std::size_t before = servers->game.ReceivedWith(1703).size();
        gNetReq->CallSpriteReq({{"packgeid", package}, {"numbers", times}});
        ASSERT_TRUE(StepUntil([&] { return servers->game.ReceivedWith(1703).size() > before; }));
        StepUntil([] { return false; }, 100);
    }
    // Sets the reply for later draws, so it must be called before the Draw it is meant for.
    void Answer(const std::string& fixture) {
        servers->game.OnReply(1703, testserver::SummonReply(testserver::DefaultFixtureDir(), fixture));
    }

    ValhallaData data;
    std::vector<int> codes;
    std::vector<int> commonBoxes;
    std::vector<std::pair<std::string, std::string>> titled;
};

TEST_F(ValhallaDataTest, OneCardDrawReachesSlotOneDecorated) {
    Draw(11, 1);
    ASSERT_EQ(codes, (std::vector<int>{1000}));
    const auto& cards = data.GetCalltab();
    ASSERT_EQ(cards.size(), 1u);
    const DrawnCard& c = cards[0];
    EXPECT_EQ(c.cardId, 10111);
    EXPECT_EQ(c.userCardId, 300010);
    EXPECT_EQ(c.attack, 320);
    EXPECT_EQ(c.defence, 280);
    EXPECT_EQ(c.quality, 3);
    EXPECT_EQ(c.rarity, 3);
    EXPECT_FALSE(c.name.empty());
    EXPECT_FALSE(c.resouname.empty());
    EXPECT_EQ(c.skillIds, (std::array<std::int64_t, 3>{10010, 10011, 10012}));
    EXPECT_EQ(c.skillname[0], "斩击【初】");
    EXPECT_EQ(c.skillnamecolor[0], 1);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(ValhallaDataTest, TenCardDrawKeepsReplyOrderAndTheOverflowCodeReachesTheCallback) {
    Draw(12, 10);
    ASSERT_EQ(data.Callresptab().size(), 10u);
    EXPECT_EQ(data.Callresptab()[0].cardId, 10153);
    EXPECT_EQ(data.Callresptab()[9].cardId, 10162);
    Answer("ten_overflow");
    Draw(12, 10);
    // The overflow reply carries code 1009 together with cards, so it still calls the slot, unlike
    // a refusal.
    EXPECT_EQ(codes, (std::vector<int>{1000, 1009}));
    EXPECT_EQ(data.Callresptab().size(), 6u) << "the cards put into the mail are not listed";
}

TEST_F(ValhallaDataTest, EachRefusalShowsItsBoxAndKeepsThePreviousDraw) {
    Draw(11, 1);
    Answer("1006");
    Draw(14, 1);
    // The common box is asked for by its own number, 1001, which differs from the fixture's name.
    EXPECT_EQ(commonBoxes, (std::vector<int>{1001}));
    Answer("1005");
    Draw(11, 1);
    ASSERT_EQ(titled.size(), 1u);
    // Pairs are stored as title then text, the reverse of the hook's parameter order.
    EXPECT_EQ(titled[0].first, "魂石不足！");
    EXPECT_EQ(titled[0].second, "（通过主线副本、活动探索副本的BOSS战斗、玩家竞技、世界BOSS等可以获得大量的各种魂石）");
    Answer("1009");
    Draw(11, 1);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "卡牌背包数值已满，请前往强化或出售卡牌！");
    // The single code comes from the successful draw at the start.
    EXPECT_EQ(codes.size(), 1u) << "refusals never call the slot";
    ASSERT_EQ(data.Callresptab().size(), 1u);
    EXPECT_EQ(data.Callresptab()[0].cardId, 10111);
}

TEST_F(ValhallaDataTest, ReplyIsHeardOnlyWhileInitAndTheLastRegistrationWins) {
    data.Init();  // a second Init adds nothing
    std::vector<int> second;
    data.RegNetCallback(1, [&](int code) { second.push_back(code); });
    Draw(11, 1);
    EXPECT_TRUE(codes.empty());
    // Exactly one call also shows that the second Init did not register the reply twice.
    EXPECT_EQ(second.size(), 1u);
    data.Destroy();
    // The request still goes out and is answered, but nobody listens, so the count stays at 1.
    Draw(11, 1);
    EXPECT_EQ(second.size(), 1u);
}

TEST_F(ValhallaDataTest, MalformedRepliesGiveNoCardsAndNoCrash) {
    data.SetRespCalldata(engine::Value{{"x", 1}});
    EXPECT_TRUE(data.Callresptab().empty());
    // The number and the string are skipped and only the object becomes a card. Its missing skills
    // are read as 0.
    data.SetRespCalldata(engine::Value::array({1, "x", {{"Card_SerialId", 10011}}}));
    ASSERT_EQ(data.Callresptab().size(), 1u);
    EXPECT_EQ(data.Callresptab()[0].skillIds, (std::array<std::int64_t, 3>{0, 0, 0}));
    data.CallSpriteResp(EventArg::With(engine::Value("not a reply")));
    servers->game.OnReply(1703, engine::Value{{"result", true}, {"code", 1000}, {"data", "none"}});
    Draw(11, 1);
    // The one code is from the last draw: a success whose data is no list still calls the slot,
    // while the text event before it did not. The list is replaced, so the earlier card is gone.
    EXPECT_EQ(codes, (std::vector<int>{1000}));
    EXPECT_TRUE(data.Callresptab().empty());
}

// Doors 1 to 3 read the matching piece count and door 4 reads the recharge coins, here 500. Door 5
// has no amount and gives 0.
TEST_F(ValhallaDataTest, HeldAmountsFollowTheDoor) {
    UserInfo& u = gDataMgr->GetUserinfo();
    u.piece1 = 7;
    u.piece2 = 8;
    u.piece3 = 9;
    u.rechargeCoinValue = 500;
    EXPECT_EQ(ValhallaData::Getpiece(1), 7);
    EXPECT_EQ(ValhallaData::Getpiece(2), 8);
    EXPECT_EQ(ValhallaData::Getpiece(3), 9);
    EXPECT_EQ(ValhallaData::Getpiece(4), 500);
    EXPECT_EQ(ValhallaData::Getpiece(5), 0);
}

}  // namespace
