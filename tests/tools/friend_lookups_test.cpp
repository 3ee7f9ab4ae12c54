// What the friend pages ask about other players: a friend's details show that friend's own
// teams with the sums of their cards, and a look-up finds the account holding the code typed.
#include <gtest/gtest.h>

#include <set>

#include "testserver/lib/design_tables.h"
#include "testserver/lib/replies.h"
#include "tools/game_session.h"

namespace {

using engine::Value;

class FriendLookupsTest : public tools_test::GameSessionTest {
protected:
    // A design card's attack and defence grown to a level, as the card table gives them.
    std::pair<std::int64_t, std::int64_t> Grown(std::int64_t card, std::int64_t level) {
        const Value* row = servers.Tables().Row("card_config", card);
        EXPECT_NE(row, nullptr) << card;
        const std::int64_t up = std::max<std::int64_t>(level, 1) - 1;
        return {testserver::RowInt(row, "attack") + testserver::RowInt(row, "attackGrow") * up,
                testserver::RowInt(row, "defence") + testserver::RowInt(row, "defenceGgrow") * up};
    }
};

// Two friends of the fixture list: each shows its own three teams, each team's totals the sums of
// its cards at the friend's level.
TEST_F(FriendLookupsTest, EachFriendShowsItsOwnTeamsSummedFromTheirCards) {
    const int game = Open();
    SignIn(game, tools_test::kVeteran);
    std::set<std::string> seen;
    for (const std::int64_t zone : {20002, 20003, 20004}) {
        SCOPED_TRACE(zone);
        const Value detail = Reply(game, 1825, {{"Friend_User_Id", zone}});
        ASSERT_EQ(detail["code"], 1000) << detail.dump();
        const Value& data = detail["data"];
        const std::int64_t level = data["Vip_Level"].get<std::int64_t>();
        std::set<std::string> teams;
        for (const char* type : {"1", "2", "3"}) {
            const Value& team = data["User_Team_Info"][type];
            ASSERT_EQ(team["Card_SerialIds"].size(), 5u);
            std::int64_t attack = 0;
            std::int64_t defence = 0;
            for (const Value& id : team["Card_SerialIds"]) {
                if (id == 0) continue;
                const auto [a, d] = Grown(id.get<std::int64_t>(), level);
                attack += a;
                defence += d;
            }
            EXPECT_GT(attack, 0) << type;
            EXPECT_EQ(team["Attack"], attack) << type;
            EXPECT_EQ(team["Defence"], defence) << type;
            teams.insert(team["Card_SerialIds"].dump());
        }
        EXPECT_EQ(teams.size(), 3u) << "three teams of their own: " << data["User_Team_Info"].dump();
        EXPECT_TRUE(seen.insert(data["User_Team_Info"].dump()).second) << "another friend's teams";
    }
}

// A friend who is an account shows the teams its account holds, summed from its own cards, and
// follows them when they change.
TEST_F(FriendLookupsTest, AFriendWhoIsAnAccountShowsItsAccountsTeams) {
    const int game = Open();
    SignIn(game, tools_test::kVeteran);
    auto* other = servers.Accounts().FindUser(10002);
    ASSERT_NE(other, nullptr);
    const std::int64_t zone = engine::GetInt(other->record, "User_Zone_Id", 0);
    servers.Accounts().OwnList(*servers.game.LastSession(), "1801")->push_back({{"User_Zone_Id", zone}, {"User_Name", "player2"}, {"Vip_Level", 18}});
    auto sums = [&](std::int64_t type) {
        const Value cards = servers.Accounts().ListOf(*other, "1201");
        std::int64_t attack = 0;
        for (const Value& team : other->teams) {
            if (engine::GetInt(team, "Team_Type", 0) != type) continue;
            for (const Value& member : team["data"])
                for (const Value& c : cards)
                    if (c["User_Card_Id"] == member["User_Card_Id"]) attack += engine::GetInt(c, "Attack", 0);
        }
        return attack;
    };
    const Value before = Reply(game, 1825, {{"Friend_User_Id", zone}});
    ASSERT_EQ(before["code"], 1000) << before.dump();
    for (std::int64_t type = 1; type <= 3; ++type)
        EXPECT_EQ(before["data"]["User_Team_Info"][std::to_string(type)]["Attack"], sums(type)) << type;
    EXPECT_GT(sums(2), 0);
    // the account's attack team's first card grows stronger: its friend's view follows
    Value* cards = nullptr;
    other->parts["1201"] = testserver::Ok(servers.Accounts().ListOf(*other, "1201"));
    cards = &other->parts["1201"]["data"];
    std::int64_t first = 0;
    for (const Value& team : other->teams)
        if (engine::GetInt(team, "Team_Type", 0) == 2 && !team["data"].empty()) first = engine::GetInt(team["data"][0], "User_Card_Id", 0);
    for (Value& c : *cards)
        if (engine::GetInt(c, "User_Card_Id", 0) == first) c["Attack"] = engine::GetInt(c, "Attack", 0) + 1000;
    const Value after = Reply(game, 1825, {{"Friend_User_Id", zone}});
    EXPECT_EQ(after["data"]["User_Team_Info"]["2"]["Attack"], before["data"]["User_Team_Info"]["2"]["Attack"].get<std::int64_t>() + 1000);
}

// The look-up finds the account whose own invitation code was typed, or says none holds it.
TEST_F(FriendLookupsTest, ALookUpFindsTheAccountOfTheCodeOrSaysNoneIsFound) {
    const int game = Open();
    SignIn(game, tools_test::kPlayer1);
    const auto* veteran = servers.Accounts().FindUser(tools_test::kVeteran);
    const std::string text = engine::GetString(veteran->record, "Invitation_Code", "");
    const std::string code = text.substr(0, text.find(','));
    ASSERT_FALSE(code.empty());
    const Value found = Reply(game, 1802, {{"Friend_Invite_Code", code}});
    ASSERT_EQ(found["code"], 1000) << found.dump();
    EXPECT_EQ(found["data"]["User_Name"], "老将军");
    EXPECT_EQ(found["data"]["Vip_Level"], 45);
    EXPECT_GT(found["data"]["Card_SerialId"].get<std::int64_t>(), 0);
    struct Case {
        const char* name;
        Value typed;
    };
    const Case none[] = {{"UnknownCode", "nobody1"}, {"Empty", ""}, {"Absent", nullptr}};
    for (const Case& c : none) {
        SCOPED_TRACE(c.name);
        const Value body = c.typed.is_null() ? Value::object() : Value{{"Friend_Invite_Code", c.typed}};
        const Value reply = Reply(game, 1802, body);
        EXPECT_EQ(reply["result"], false);
        EXPECT_EQ(reply["code"], 1003) << "缺少数据: none is found";
        EXPECT_FALSE(reply.contains("data"));
    }
    // every account holds a code of its own
    std::set<std::string> codes;
    servers.Accounts().ForEachAccount([&](testserver::AccountService::Account& a) {
        const std::string t = engine::GetString(a.record, "Invitation_Code", "");
        EXPECT_TRUE(codes.insert(t.substr(0, t.find(','))).second) << a.name;
    });
}

}  // namespace
