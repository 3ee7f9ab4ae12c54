// What the training requests cost an account on the bundled server: the gold (or, for a skill
// strengthened in diamond mode, the diamonds) the training pages show from the design tables,
// less the VIP training discount, taken from the account and pushed before the card changes; a
// shortage refused with its result code and nothing changed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testserver/lib/game_servers.h"
#include "testserver/lib/handlers_progress.h"
#include "tools/game_session.h"

namespace {

using engine::Value;
using tools_test::Heard;
using tools_test::kPlayer1;
using tools_test::kVeteran;

Value Expend(std::initializer_list<std::int64_t> ids) {
    Value list = Value::array();
    for (std::int64_t id : ids) list.push_back({{"User_Card_Id", id}});
    return list;
}

Value Upgrade(std::int64_t main, std::initializer_list<std::int64_t> offerings) {
    return {{"main", {{"User_Card_Id", main}}}, {"expend", Expend(offerings)}};
}
Value Improve(std::int64_t main, std::int64_t offering) {
    return {{"main", {{"User_Card_Id", main}}}, {"expend", {{"User_Card_Id", offering}}}, {"IsProtect", false}};
}
Value SkillImprove(std::int64_t main, std::int64_t position, std::int64_t coinType, std::initializer_list<std::int64_t> offerings) {
    return {{"main", {{"User_Card_Id", main}, {"Position", position}}}, {"coin_type", coinType}, {"expend", Expend(offerings)}};
}
Value Inherit(std::int64_t main, std::int64_t offering, std::int64_t position) {
    return {{"main", {{"User_Card_Id", main}}}, {"expend", {{"User_Card_Id", offering}}}, {"Position", position}, {"IsProtect", false}};
}

// One training request of player1 (VIP 2: no discount) and what it costs. player1's cards:
// 300001 quality 1; 300002 and 300014 quality 2; 300003 quality 3 with skill 10012 (level 3) in
// slot 1; 300004 quality 4 with 10013 (level 4); 300005 quality 5; 300016 quality 4 with 10065
// (level 6) in slot 2; 300007 and 300037 quality 1; 300009 quality 3; 300021 with 10030 (level 1).
struct Training {
    const char* what;
    std::uint32_t id;
    Value body;
    const char* coin;  // the record key paid from
    std::int64_t price;
    std::int64_t trained;  // the card whose change is pushed
};

std::vector<Training> Trainings() {
    return {
        {"strengthening a quality-1 card with two offerings: 2 x 50", 1204, Upgrade(300001, {300013, 300019}), "Gold_Coin", 100, 300001},
        {"advancing a quality-2 card", 1205, Improve(300002, 300014), "Gold_Coin", 4000, 300002},
        {"a level-3 skill to level 4 with gold", 1206, SkillImprove(300003, 1, 1, {300025}), "Gold_Coin", 1600, 300003},
        {"a level-4 skill to level 5 with diamonds", 1206, SkillImprove(300004, 1, 2, {300031}), "Recharge_Coin", 25, 300004},
        {"inheriting a level-6 skill into slot 2: twice slot 1's 5250", 1207, Inherit(300005, 300016, 2), "Gold_Coin", 10500, 300005},
    };
}

class TrainingCostsTest : public tools_test::GameSessionTest {
protected:
    Value& Record(std::int64_t user) { return servers.Accounts().FindUser(user)->record; }
    Value Cards(std::int64_t user) {
        return Reply(Open(), 1104, {{"User_Id", user}, {"token", servers.Accounts().TokenFor(user)}})["data"]["1201"]["data"];
    }
    static const Value* CardIn(const Value& cards, std::int64_t userCardId) {
        for (const Value& c : cards)
            if (engine::GetInt(c, "User_Card_Id") == userCardId) return &c;
        return nullptr;
    }
    // Where in the answer the first message of that id came; the answer's size when none did.
    static std::size_t First(const std::vector<Heard>& answer, std::uint32_t id) {
        for (std::size_t i = 0; i < answer.size(); ++i)
            if (answer[i].id == id) return i;
        return answer.size();
    }
    static bool Has(const std::vector<Heard>& answer, std::uint32_t id) { return First(answer, id) < answer.size(); }
};

TEST_F(TrainingCostsTest, EachTrainingPaysThePagesFigureBeforeTheCardsChange) {
    const int game = Open();
    SignIn(game, kPlayer1);
    for (const Training& t : Trainings()) {
        SCOPED_TRACE(t.what);
        const std::int64_t had = testserver::CommaFirst(Record(kPlayer1)[t.coin]);
        const std::string other = std::string(t.coin) == "Gold_Coin" ? "Recharge_Coin" : "Gold_Coin";
        const Value otherHad = Record(kPlayer1)[other];
        const auto answer = Ask(game, t.id, t.body);
        ASSERT_EQ(answer.back().body["code"], 1000);
        const Value pushed = Pushed(answer);
        ASSERT_TRUE(pushed.contains(t.coin)) << "the new balance is pushed";
        EXPECT_EQ(testserver::CommaFirst(pushed[t.coin]), had - t.price);
        EXPECT_FALSE(pushed.contains(other)) << "the other money is not touched";
        EXPECT_EQ(Record(kPlayer1)[other], otherHad);
        EXPECT_LT(First(answer, 1106), First(answer, 1208)) << "the money moves before the cards, for the bar to follow";
        ASSERT_TRUE(Has(answer, 1208));
        EXPECT_EQ(answer[First(answer, 1208)].body["data"][0]["User_Card_Id"], t.trained);
        EXPECT_EQ(testserver::CommaFirst(SignIn(Open(), kPlayer1)[t.coin]), had - t.price) << "kept for the account";
    }
    EXPECT_EQ(SignIn(Open(), kVeteran)["Gold_Coin"], "880000,0,880000") << "another account pays nothing";
}

TEST_F(TrainingCostsTest, AShortAccountIsRefusedWithTheShortagesCodeAndKeepsEverything) {
    const int game = Open();
    SignIn(game, kPlayer1);
    const Value cardsBefore = Cards(kPlayer1);
    for (const Training& t : Trainings()) {
        SCOPED_TRACE(t.what);
        const bool gold = std::string(t.coin) == "Gold_Coin";
        Record(kPlayer1)[t.coin] = std::to_string(t.price - 1) + ",0,9";
        const auto refused = Ask(game, t.id, t.body);
        EXPECT_EQ(refused.back().body["code"], gold ? 1004 : 1006);
        EXPECT_EQ(refused.back().body["result"], false);
        EXPECT_FALSE(Has(refused, 1106)) << "nothing is paid";
        EXPECT_FALSE(Has(refused, 1208)) << "no card changes";
        EXPECT_EQ(Record(kPlayer1)[t.coin], std::to_string(t.price - 1) + ",0,9");
    }
    EXPECT_EQ(Cards(kPlayer1), cardsBefore) << "neither the trained cards nor the offerings changed";

    // the price exactly is enough, and leaves nothing
    for (const Training& t : Trainings()) {
        SCOPED_TRACE(t.what);
        Record(kPlayer1)[t.coin] = std::to_string(t.price) + ",0,9";
        const auto paid = Ask(game, t.id, t.body);
        EXPECT_EQ(paid.back().body["code"], 1000);
        EXPECT_EQ(Pushed(paid)[t.coin], "0,0,9") << "the counts beside the balance stay";
    }
}

// The client's training bonus table: 0.2 off at VIP 8 and 9, 0.3 at VIP 10, none below (VIP 7
// lists the privilege with no discount). Diamonds are never discounted.
TEST_F(TrainingCostsTest, TheVipTrainingDiscountComesOffEveryGoldPriceButNotDiamonds) {
    const struct {
        std::int64_t vip;
        std::int64_t strengthen;  // quality 3, three offerings: 3 x 250
        std::int64_t advance;     // quality 5 with a quality-4 offering: 30000
        std::int64_t inherit;     // slot 1, level 1: 1000
        std::int64_t diamonds;    // a level-2 skill to level 3: 15 diamonds
    } cases[] = {
        {4, 750, 30000, 1000, 15},
        {7, 750, 30000, 1000, 15},
        {8, 600, 24000, 800, 15},
        {9, 600, 24000, 800, 15},
        {10, 525, 21000, 700, 15},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("VIP " + std::to_string(c.vip));
        // each round trains fresh copies of player1's cards, with gold enough
        servers.Accounts().FindUser(kPlayer1)->parts.erase("1201");
        Record(kPlayer1)["Gold_Coin"] = "880000,0,880000";
        Record(kPlayer1)["Vip_Title"] = Value::array({c.vip});
        const int game = Open();
        SignIn(game, kPlayer1);
        auto paid = [&](std::uint32_t id, const Value& body, const char* coin) {
            const std::int64_t had = testserver::CommaFirst(Record(kPlayer1)[coin]);
            const auto answer = Ask(game, id, body);
            EXPECT_EQ(answer.back().body["code"], 1000) << id;
            return had - testserver::CommaFirst(Record(kPlayer1)[coin]);
        };
        EXPECT_EQ(paid(1204, Upgrade(300009, {300025, 300031, 300037}), "Gold_Coin"), c.strengthen);
        EXPECT_EQ(paid(1205, Improve(300011, 300010), "Gold_Coin"), c.advance);
        EXPECT_EQ(paid(1207, Inherit(300027, 300021, 1), "Gold_Coin"), c.inherit);
        EXPECT_EQ(paid(1206, SkillImprove(300002, 1, 2, {300044}), "Recharge_Coin"), c.diamonds);
    }
}

TEST_F(TrainingCostsTest, AFailedRollIsPaidForAsAnAttempt) {
    const int game = Open();
    SignIn(game, kPlayer1);
    const std::int64_t gold = testserver::CommaFirst(Record(kPlayer1)["Gold_Coin"]);
    servers.Cards().nextImproveSucceeds = false;
    const auto improve = Ask(game, 1205, Improve(300007, 300037));  // quality 1: 1500
    EXPECT_EQ(improve.back().body["code"], testserver::code::kFailedRoll) << "no shortage is named";
    EXPECT_EQ(testserver::CommaFirst(Pushed(improve)["Gold_Coin"]), gold - 1500);
    servers.Cards().nextInheritSucceeds = false;
    const auto inherit = Ask(game, 1207, Inherit(300009, 300021, 1));  // slot 1, level 1: 1000
    EXPECT_EQ(inherit.back().body["code"], testserver::code::kFailedRoll);
    EXPECT_EQ(testserver::CommaFirst(Pushed(inherit)["Gold_Coin"]), gold - 2500);
}

TEST_F(TrainingCostsTest, ASkillStrengtheningOfNeitherModeIsRefusedUnpaid) {
    const int game = Open();
    SignIn(game, kPlayer1);
    for (const Value& mode : {Value(0), Value(3), Value("gold"), Value()}) {
        Value body = SkillImprove(300003, 1, 1, {300025});
        if (mode.is_null()) {
            body.erase("coin_type");
        } else {
            body["coin_type"] = mode;
        }
        const auto refused = Ask(game, 1206, body);
        EXPECT_EQ(refused.back().body["code"], 1002) << mode.dump();
        EXPECT_FALSE(Has(refused, 1106)) << mode.dump();
        EXPECT_FALSE(Has(refused, 1208)) << mode.dump();
    }
}

// A test speaking to the server without an account trains the shared book's cards for nothing,
// as its purchases are free.
TEST_F(TrainingCostsTest, AConnectionOfNoAccountPaysNothing) {
    const int game = Open();
    servers.Cards().Put(Value{{"User_Card_Id", 7000}, {"Card_SerialId", 10011}, {"Quality", 1}, {"Level", 1}, {"Experience", 0},
                              {"Skill_Ids", Value::object()}, {"IsLock", 0}, {"Arms", {0, 0}}});
    servers.Cards().Put(Value{{"User_Card_Id", 7001}, {"Card_SerialId", 10011}, {"Quality", 1}, {"Level", 1}, {"Experience", 0},
                              {"Skill_Ids", Value::object()}, {"IsLock", 0}, {"Arms", {0, 0}}});
    const auto answer = Ask(game, 1204, Upgrade(7000, {7001}));
    EXPECT_EQ(answer.back().body["code"], 1000);
    EXPECT_FALSE(Has(answer, 1106));
}

}  // namespace
