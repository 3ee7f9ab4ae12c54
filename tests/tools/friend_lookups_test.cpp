// What the friend pages ask about other players: a friend's details show that friend's own
// teams with the sums of their cards, and a look-up finds the account holding the code typed.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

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
// A friend has one record: the friend list of the sign-in and its reply, the friends who can
// help, the details, the help list and the help requests pushed at sign-in all show the same
// name, level and leader card, for a friend of the fixture list and for a friend who is an account.
TEST_F(FriendLookupsTest, EveryReplyThatShowsAFriendShowsItsOneRecord) {
    using Face = std::tuple<std::string, std::int64_t, std::int64_t>;
    auto face = [](const Value& v) {
        return Face{engine::GetString(v, "User_Name", ""), engine::GetInt(v, "Vip_Level").value_or(-1), engine::GetInt(v, "Card_SerialId").value_or(-1)};
    };
    // the veteran asks its friends for help against its boss: player1 takes it among its friends first
    const int player = Open();
    SignIn(player, tools_test::kPlayer1);
    ASSERT_EQ(Reply(player, 1805, {{"Friend_User_Id", 21004}, {"request_type", 1}})["code"], 1000);
    const int veteran = Open();
    SignIn(veteran, tools_test::kVeteran);
    ASSERT_EQ(Reply(veteran, 1306, {{"Fuben_Id", 90001}})["code"], 1000);

    for (const std::int64_t user : {tools_test::kVeteran, tools_test::kPlayer1}) {
        SCOPED_TRACE(user);
        const int game = Open();
        const std::size_t before = heard.size();
        const Value info = Reply(game, 1104, {{"User_Id", user}, {"token", servers.Accounts().TokenFor(user)}})["data"];
        std::map<std::int64_t, Face> listed;
        for (const Value& f : info["1801"]["data"]) listed[engine::GetInt(f, "User_Zone_Id").value_or(0)] = face(f);
        ASSERT_FALSE(listed.empty());
        std::vector<std::pair<std::string, Value>> shown;
        testsupport::PumpUntil([] { return false; }, 300);  // the sign-in's pushes
        for (std::size_t i = before; i < heard.size(); ++i)
            if (heard[i].id == 1312) shown.emplace_back("help pushed", heard[i].body["data"]);
        for (const auto& [id, where] : {std::pair{1801u, "friend list"}, std::pair{1814u, "helpers"}, std::pair{1307u, "help list"}}) {
            const Value list = Reply(game, id)["data"];
            for (const Value& f : list) shown.emplace_back(where, f);
        }
        for (const auto& [zone, listedFace] : listed) {
            Value detail = Reply(game, 1825, {{"Friend_User_Id", zone}})["data"];
            detail["User_Zone_Id"] = zone;
            shown.emplace_back("details", detail);
        }
        std::size_t helps = 0;
        for (const auto& [where, v] : shown) {
            const std::int64_t zone = engine::GetInt(v, "User_Zone_Id").value_or(0);
            ASSERT_TRUE(listed.contains(zone)) << where << " shows " << zone << ", no friend: " << v.dump();
            EXPECT_EQ(face(v), listed[zone]) << where << " of " << zone << ": " << v.dump();
            helps += where == std::string("help list") ? 1 : 0;
        }
        EXPECT_GT(helps, 0u) << "help requests were shown";
    }
    // the account friend is shown as its account is: its level and the leader at position 5
    const Value friends = Reply(player, 1801)["data"];
    const auto asker = std::find_if(friends.begin(), friends.end(), [](const Value& f) { return f["User_Zone_Id"] == 21004; });
    ASSERT_NE(asker, friends.end());
    EXPECT_EQ(face(*asker), (Face{"老将军", 45, 10061}));
}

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
