// The summon doors of the bundled server: each door draws from its own cards of the summon
// table, the draw is paid for (soul stones, diamonds or the day's free draw), the cards join the
// account and are pushed after the reply, and a bag too small for them refuses the draw or sends
// what does not fit to the mailbox.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "testserver/lib/game_servers.h"
#include "testserver/lib/handlers_progress.h"
#include "tools/game_session.h"

namespace {

using engine::Value;
using testsupport::PumpUntil;
using tools_test::Heard;
using tools_test::kVeteran;

constexpr std::int64_t kHeld = 64;  // the cards every shipped account holds

class SummonDoorsTest : public tools_test::GameSessionTest {
protected:
    void SetUp() override {
        game = Open();
        SignIn(game, kVeteran);
        servers.Summons().Seed(60);
    }
    Value& Record() { return servers.Accounts().FindUser(kVeteran)->record; }
    // Plenty for every door, and room in the bag.
    void Hold() {
        for (const char* key : {"Piece1", "Piece2", "Piece3"}) Record()[key] = "9000,9000";
        Record()["Recharge_Coin"] = "9000,0,9000";
        Record()["Card_Package_Size"] = kHeld + 1000;
    }
    // The draw's reply and pushes, with the card-change push that follows a successful one.
    std::vector<Heard> Draw(std::int64_t door, std::int64_t times) {
        const std::size_t start = heard.size();
        std::vector<Heard> answer = Ask(game, 1703, {{"Luck_Package_SerialId", door}, {"times", times}});
        if (!answer.back().body["result"].get<bool>()) return answer;
        // what came with the reply may hold the push already
        const std::size_t after = start + answer.size();
        EXPECT_TRUE(PumpUntil([&] {
            return std::any_of(heard.begin() + static_cast<std::ptrdiff_t>(after), heard.end(), [](const Heard& h) { return h.id == 1208; });
        })) << "the card push after the reply";
        for (std::size_t i = after; i < heard.size(); ++i) answer.push_back(heard[i]);
        return answer;
    }
    static const Value& ReplyOf(const std::vector<Heard>& answer) {
        for (const Heard& h : answer)
            if (h.id == 1703) return h.body;
        static const Value none;
        return none;
    }
    static Value CardPush(const std::vector<Heard>& answer) {
        for (const Heard& h : answer)
            if (h.id == 1208) return h.body["data"];
        return Value::array();
    }
    static std::vector<std::int64_t> Designs(const Value& cards) {
        std::vector<std::int64_t> designs;
        for (const Value& c : cards) designs.push_back(c["Card_SerialId"].get<std::int64_t>());
        return designs;
    }
    Value Info() { return Reply(Open(), 1104, {{"User_Id", kVeteran}, {"token", servers.Accounts().TokenFor(kVeteran)}})["data"]; }

    int game = 0;
};

TEST_F(SummonDoorsTest, EachDoorDrawsFromItsOwnCardsOfTheSummonTable) {
    Hold();
    const struct {
        std::int64_t door;
        std::vector<std::int64_t> cards;  // the door's exampleCard row
    } doors[] = {
        {11, {10153, 10371, 10053, 10181}},
        {12, {10123, 10463, 10333, 10213}},
        {13, {10533, 10351, 10103, 10633}},
        {14, {10713, 10501, 10473, 10403, 10723, 10573}},
    };
    for (const auto& d : doors) {
        SCOPED_TRACE(testing::Message() << "door " << d.door);
        EXPECT_EQ(servers.Summons().Pool(d.door), d.cards);
        // enough draws that a door drawing from part of its cards shows it
        std::set<std::int64_t> seen;
        for (int round = 0; round < 4; ++round) {
            const auto answer = Draw(d.door, 10);
            ASSERT_EQ(ReplyOf(answer)["code"], 1000);
            for (std::int64_t design : Designs(ReplyOf(answer)["data"]["Li_new_card"])) {
                EXPECT_NE(std::find(d.cards.begin(), d.cards.end(), design), d.cards.end()) << design;
                seen.insert(design);
            }
        }
        EXPECT_EQ(seen, std::set<std::int64_t>(d.cards.begin(), d.cards.end())) << "every card of the door comes up";
    }
    EXPECT_TRUE(servers.Summons().Pool(15).empty());
}

TEST_F(SummonDoorsTest, TheSameSeedDrawsTheSameCards) {
    Hold();
    servers.Summons().Seed(7);
    const std::vector<std::int64_t> first = Designs(ReplyOf(Draw(14, 10))["data"]["Li_new_card"]);
    servers.Summons().Seed(7);
    const std::vector<std::int64_t> again = Designs(ReplyOf(Draw(14, 10))["data"]["Li_new_card"]);
    EXPECT_EQ(first, again);
    servers.Summons().Seed(8);
    EXPECT_NE(Designs(ReplyOf(Draw(14, 10))["data"]["Li_new_card"]), first);
}

// The drawn cards carry the card table's values, join the account under fresh ids of its own and
// come back with its player information; the stones are taken and pushed before the reply.
TEST_F(SummonDoorsTest, DrawnCardsAreTheTablesCardsAndJoinTheAccount) {
    Hold();
    const auto answer = Draw(11, 10);
    auto at = [&](std::uint32_t id) {
        return std::find_if(answer.begin(), answer.end(), [id](const Heard& h) { return h.id == id; }) - answer.begin();
    };
    EXPECT_LT(at(1106), at(1703)) << "the price is pushed before the reply";
    EXPECT_LT(at(1703), at(1208)) << "the cards after it";
    EXPECT_EQ(Pushed(answer)["Piece1"], "8000,9000") << "ten cards of 100 stones";
    const Value& cards = ReplyOf(answer)["data"]["Li_new_card"];
    ASSERT_EQ(cards.size(), 10u);
    const Value pushed = CardPush(answer);
    ASSERT_EQ(pushed.size(), 10u);
    std::set<std::int64_t> ids;
    for (std::size_t i = 0; i < cards.size(); ++i) {
        const Value& card = cards[i];
        const Value* row = servers.Tables().Row("card_config", card["Card_SerialId"].get<std::int64_t>());
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(card["Attack"], (*row)["attack"]);
        EXPECT_EQ(card["Defence"], (*row)["defence"]);
        EXPECT_EQ(card["Quality"], (*row)["quality"]);
        EXPECT_EQ(card["Level"], 1);
        EXPECT_TRUE(card["Skill"].is_object()) << "the reveal reads the skill map";
        EXPECT_EQ(pushed[i]["User_Card_Id"], card["User_Card_Id"]);
        EXPECT_EQ(pushed[i]["State"], 4);
        EXPECT_TRUE(pushed[i].contains("Skill_Ids")) << "in the card list's shape";
        ids.insert(card["User_Card_Id"].get<std::int64_t>());
    }
    EXPECT_EQ(ids.size(), 10u) << "ten ids of its own";
    const Value info = Info();
    EXPECT_EQ(info["1201"]["data"].size(), static_cast<std::size_t>(kHeld + 10));
    EXPECT_EQ(info["1104"]["data"]["Piece1"], "8000,9000");
}

// The diamond door's single draw is free while the free draw is due, and due again once the time
// it names is reached; ten draws never use it.
TEST_F(SummonDoorsTest, TheFreeDrawComesOnceADayAndReadsDueAgainAtTheNextSignIn) {
    Hold();
    const std::int64_t now = servers.Accounts().ServerNow();
    Record()["LuckPackage"] = "0,0";
    const auto ten = Draw(14, 10);
    EXPECT_EQ(Pushed(ten)["Recharge_Coin"], "8112,0,9000");
    EXPECT_FALSE(Pushed(ten).contains("LuckPackage")) << "the free draw stays due";

    const auto free = Draw(14, 1);
    EXPECT_EQ(ReplyOf(free)["code"], 1000);
    EXPECT_FALSE(Pushed(free).contains("Recharge_Coin"));
    const std::vector<std::int64_t> next = testserver::CommaNumbers(Pushed(free)["LuckPackage"], 2);
    EXPECT_EQ(next[0], 1);
    EXPECT_GE(next[1], now + 24 * 3600);
    EXPECT_LE(next[1], now + 24 * 3600 + 60);
    EXPECT_EQ(Pushed(Draw(14, 1))["Recharge_Coin"], "8012,0,9000") << "the next single draw is paid";
    EXPECT_EQ(Info()["1104"]["data"]["LuckPackage"], Pushed(free)["LuckPackage"]) << "not due before its time";

    // its time reached: free again at the draw, and due at the next sign-in
    Record()["LuckPackage"] = "1," + std::to_string(now - 1);
    const auto due = Draw(14, 1);
    EXPECT_FALSE(Pushed(due).contains("Recharge_Coin"));
    EXPECT_EQ(Pushed(due)["LuckPackage"].get<std::string>().substr(0, 2), "1,");
    Record()["LuckPackage"] = "1," + std::to_string(now - 1);
    EXPECT_EQ(Info()["1104"]["data"]["LuckPackage"], "0,0");
}

// The bag's free places: none refuses the draw and takes nothing; ten draws beyond them succeed
// with 1009, list the cards that fit and mail the rest, which the mail then grants.
TEST_F(SummonDoorsTest, ABagTooSmallRefusesTheDrawOrMailsWhatDoesNotFit) {
    const struct {
        std::int64_t room;
        std::int64_t times;
        bool result;
        std::int64_t code;
        std::size_t listed;
        std::int64_t mailed;
    } cases[] = {
        {0, 1, false, 1009, 0, 0},
        {0, 10, false, 1009, 0, 0},
        {3, 10, true, 1009, 3, 7},
        {1, 1, true, 1000, 1, 0},
        {10, 10, true, 1000, 10, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.room << " places, " << c.times << " draws");
        Hold();
        Record()["Card_Package_Size"] = static_cast<std::int64_t>(Info()["1201"]["data"].size()) + c.room;
        const std::size_t held = Info()["1201"]["data"].size();
        const auto answer = Draw(12, c.times);
        const Value& reply = ReplyOf(answer);
        EXPECT_EQ(reply["result"], c.result);
        EXPECT_EQ(reply["code"], c.code);
        if (!c.result) {
            EXPECT_TRUE(Pushed(answer).empty()) << "a refused draw costs nothing";
            EXPECT_EQ(Info()["1201"]["data"].size(), held);
            continue;
        }
        EXPECT_EQ(Pushed(answer)["Piece2"], std::to_string(9000 - 100 * c.times) + ",9000") << "every card drawn is paid";
        EXPECT_EQ(reply["data"]["Li_new_card"].size(), c.listed);
        EXPECT_EQ(CardPush(answer).size(), c.listed);
        EXPECT_EQ(Info()["1201"]["data"].size(), held + c.listed);
        Value mail;
        for (const Heard& h : answer)
            if (h.id == 1815) mail = h.body["data"][0];
        if (c.mailed == 0) {
            EXPECT_TRUE(mail.is_null());
            continue;
        }
        ASSERT_FALSE(mail.is_null()) << "the mail is pushed before the reply";
        std::int64_t attached = 0;
        for (const Value& r : mail["Reward_Content"]) {
            EXPECT_EQ(r["type"], 3) << "cards";
            EXPECT_NE(std::find(servers.Summons().Pool(12).begin(), servers.Summons().Pool(12).end(), r["id"].get<std::int64_t>()),
                      servers.Summons().Pool(12).end());
            attached += r["count"].get<std::int64_t>();
        }
        EXPECT_EQ(attached, c.mailed);
        // the mail grants the cards once claimed, with their push
        Record()["Card_Package_Size"] = 1000;
        const auto claim = Ask(game, 1809, {{"Mail_Id", mail["Mail_Id"]}});
        EXPECT_EQ(claim.back().body["code"], 1000);
        EXPECT_EQ(Info()["1201"]["data"].size(), held + c.listed + static_cast<std::size_t>(c.mailed));
    }
}

TEST_F(SummonDoorsTest, RefusedDrawsChangeNothing) {
    Hold();
    const struct {
        const char* what;
        std::int64_t door;
        std::int64_t times;
        const char* key;  // a holding set short first, or none
        const char* value;
        std::int64_t code;
    } cases[] = {
        {"a door of no summon row", 15, 1, nullptr, nullptr, 1002},
        {"a door below the first", 10, 10, nullptr, nullptr, 1002},
        {"five draws", 11, 5, nullptr, nullptr, 1002},
        {"no count", 11, 0, nullptr, nullptr, 1002},
        {"99 stones for one", 13, 1, "Piece3", "99,2000", 1005},
        {"999 stones for ten", 12, 10, "Piece2", "999,2000", 1005},
        {"887 diamonds for ten", 14, 10, "Recharge_Coin", "887,0,887", 1006},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Record()["LuckPackage"] = "1," + std::to_string(servers.Accounts().ServerNow() + 3600);
        if (c.key != nullptr) Record()[c.key] = c.value;
        const auto answer = Ask(game, 1703, {{"Luck_Package_SerialId", c.door}, {"times", c.times}});
        EXPECT_EQ(answer.back().body["result"], false);
        EXPECT_EQ(answer.back().body["code"], c.code);
        EXPECT_TRUE(Pushed(answer).empty());
        if (c.key != nullptr) {
            EXPECT_EQ(Record()[c.key], c.value);
        }
    }
    testsupport::PumpFor(50);
    EXPECT_TRUE(std::none_of(heard.begin(), heard.end(), [](const Heard& h) { return h.id == 1208; })) << "no card was given";
    EXPECT_EQ(Info()["1201"]["data"].size(), static_cast<std::size_t>(kHeld));
}

}  // namespace
