// The requests the bundled servers still answer with a fixed body of the fixtures. Every request
// the client can send (each record type its request builders name) is looked up in the servers'
// handlers; the ones answered by a fixed body are listed below, and only requests that change
// nothing a player could see may be: what a player sets, arranges or opens from a row answers from
// the account's state.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "engine/file_utils.h"
#include "game/net/proto_def.h"
#include "native/io_loop.h"
#include "support/source_root.h"
#include "testserver/lib/game_servers.h"
#include "tools/game_session.h"

namespace {

// Each with what it answers and why a fixed body shows nothing the player changed.
const std::map<std::uint32_t, const char*> kFixedReplies = {
    {1501, "the store's goods and prices, the same for every player"},
    {1506, "the recharge offers, the same for every player"},
    {1808, "sending a mail: it goes to another player; the sender keeps no list of sent mail"},
    {1821, "recommended friends: other players"},
    {1826, "who sent the player flowers: what other players did"},
    {1902, "the heartbeat"},
    {1992, "the system notices"},
    {2401, "whether the guild war is open to the player: the server's round"},
    {2410, "one city's war records: the fights of the round"},
    {2411, "the guild's city records: the fights of the round"},
    {2413, "a guild-war fight's course by its path: a record of the past"},
    {2414, "the war-report notices"},
    {2415, "the cities the guild holds: the outcome of the round"},
};

// Requests no server answers: sent without waiting for an answer, or by no screen.
const std::map<std::uint32_t, const char*> kUnanswered = {
    {1102, "the reconnect: a new sign-in takes its place"},
    {1105, "the change of player information: no screen sends it"},
    {1113, "the offer wall's reward: a request only, not answered"},
    {1994, "the extended heartbeat: a request only, not answered"},
};

// The protocol id of every request record type.
std::map<std::string, std::uint32_t> RequestTypes() {
    std::map<std::string, std::uint32_t> ids;
    for (const auto& defs : {AccountRecordDefs(), CardRecordDefs(), TeamRecordDefs(), ItemRecordDefs(), EquipRecordDefs(),
                             FightRecordDefs(), DungeonRecordDefs(), StoreRecordDefs(), FriendRecordDefs(), UnionRecordDefs(),
                             UnionWarsRecordDefs()}) {
        for (const RecordDef& def : defs) {
            for (const FieldDef& f : def.fields) {
                if (f.name != "protoId" || f.source != FieldSource::Constant) continue;
                const auto id = engine::AsInt(f.value);
                if (id && *id > 0) ids[def.type] = static_cast<std::uint32_t>(*id);
            }
        }
    }
    return ids;
}

// The ids of the request types the client's request builders (src/game/net/net_request*.cpp) name.
std::set<std::uint32_t> ClientRequests() {
    const std::map<std::string, std::uint32_t> types = RequestTypes();
    const std::regex quoted("\"([A-Za-z_][A-Za-z0-9_]*)\"");
    std::set<std::uint32_t> ids;
    for (const auto& entry : std::filesystem::directory_iterator(test_support::SourceRoot() / "src" / "game" / "net")) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("net_request", 0) != 0 || entry.path().extension() != ".cpp") continue;
        const std::string text = engine::ReadFileText(entry.path().string()).value_or("");
        for (auto it = std::sregex_iterator(text.begin(), text.end(), quoted); it != std::sregex_iterator(); ++it) {
            if (const auto found = types.find((*it)[1].str()); found != types.end()) ids.insert(found->second);
        }
    }
    return ids;
}

TEST(FixedReplies, OnlyRequestsThatChangeNothingAPlayerSeesAnswerFromAFixedBody) {
    const std::set<std::uint32_t> requests = ClientRequests();
    ASSERT_GT(requests.size(), 100u) << "the request builders were read";
    testserver::GameServers servers{native::IoContext()};
    // the game server answers what it handles; the login and chat requests go to their servers
    const testserver::Server* all[] = {&servers.game, &servers.login, &servers.chatList, &servers.chatRoom};
    std::set<std::uint32_t> fixed;
    std::set<std::uint32_t> unanswered;
    for (const std::uint32_t id : requests) {
        const testserver::Server* answering = nullptr;
        for (const testserver::Server* server : all)
            if (answering == nullptr && server->Handles(id)) answering = server;
        if (answering == nullptr) unanswered.insert(id);
        else if (answering->AnswersFixed(id)) fixed.insert(id);
    }
    auto keys = [&](const std::map<std::uint32_t, const char*>& table) {
        std::set<std::uint32_t> out;
        for (const auto& [id, why] : table) {
            out.insert(id);
            EXPECT_TRUE(requests.contains(id)) << id << " is no request of the client";
        }
        return out;
    };
    const std::set<std::uint32_t> listed = keys(kFixedReplies);
    for (const std::uint32_t id : fixed) EXPECT_TRUE(listed.contains(id)) << id << " answers a fixed body and is not listed";
    for (const std::uint32_t id : listed) EXPECT_TRUE(fixed.contains(id)) << id << " is listed but answers from the state";
    EXPECT_EQ(unanswered, keys(kUnanswered)) << "the requests no server answers";
}

class StateRepliesTest : public tools_test::GameSessionTest {};

// A friend's details are the ones of the row opened, not one fixed friend's.
TEST_F(StateRepliesTest, AFriendsDetailsAreTheOnesOfTheRowOpened) {
    const int game = Open();
    SignIn(game, tools_test::kVeteran);
    const engine::Value last = Reply(game, 1825, {{"Friend_User_Id", 20007}});
    ASSERT_EQ(last["code"], 1000) << last.dump();
    EXPECT_EQ(last["data"]["User_Name"], "好友己");
    EXPECT_EQ(last["data"]["Vip_Level"], 9);
    EXPECT_EQ(last["data"]["Card_SerialId"], 10031);
    EXPECT_EQ(last["data"]["User_Zone_Id"], 20007);
    EXPECT_TRUE(last["data"].contains("User_Team_Info"));
    EXPECT_EQ(Reply(game, 1825, {{"Friend_User_Id", 20002}})["data"]["User_Name"], "好友甲");
    EXPECT_EQ(Reply(game, 1825, {{"Friend_User_Id", 29999}})["code"], 1002) << "no friend of the player";
}

// The order the president gives a city battle's fighters is the one the fighter list shows next.
TEST_F(StateRepliesTest, TheFightersOrderIsTheOneSetLast) {
    const int game = Open();
    SignIn(game, tools_test::kVeteran);
    const engine::Value city{{"City_Id", 5}, {"Type", 1}};
    auto zones = [&](const engine::Value& list) {
        std::vector<std::int64_t> out;
        for (const engine::Value& f : list) out.push_back(engine::GetInt(f, "User_Zone_Id", 0) * 10 + engine::GetInt(f, "Order", 0));
        return out;
    };
    ASSERT_EQ(zones(Reply(game, 2406, city)["data"]), (std::vector<std::int64_t>{200051, 200062}));
    engine::Value order = city;
    order["Applyer_List"] = engine::Value::array({20006, 20005});
    EXPECT_EQ(Reply(game, 2407, order)["data"], order["Applyer_List"]);
    EXPECT_EQ(zones(Reply(game, 2406, city)["data"]), (std::vector<std::int64_t>{200061, 200052})) << "each in its new place";
    EXPECT_EQ(zones(Reply(game, 2406, {{"City_Id", 5}, {"Type", 2}})["data"]), (std::vector<std::int64_t>{200051, 200062}))
        << "the other side keeps its own";
    order["Applyer_List"] = engine::Value::array({20006, 29999});
    EXPECT_EQ(Reply(game, 2407, order)["code"], 1003) << "no fighter of the list";
    EXPECT_EQ(zones(Reply(game, 2406, city)["data"]), (std::vector<std::int64_t>{200061, 200052}));
}

// The lists answer the account's own cards, collection, teams, items and equipment, as its
// player information carries them after play changed them.
TEST_F(StateRepliesTest, TheListsAnswerTheAccountsOwnState) {
    const int game = Open();
    SignIn(game, tools_test::kVeteran);
    testserver::AccountService::Account& veteran = *servers.Accounts().FindUser(tools_test::kVeteran);
    veteran.teams[0]["data"] = engine::Value::array({{{"Position", 3}, {"User_Card_Id", 300002}}});
    (*servers.Accounts().OwnList(*servers.game.LastSession(), "1201"))[0]["Level"] = 2;
    const engine::Value info = Reply(game, 1104, {{"User_Id", tools_test::kVeteran}, {"token", servers.Accounts().TokenFor(tools_test::kVeteran)}})["data"];
    for (const std::uint32_t id : {1201u, 1209u, 1403u, 1701u, 2201u}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(Reply(game, id)["data"], info[std::to_string(id)]["data"]);
    }
    EXPECT_EQ(Reply(game, 1403)["data"][0]["data"][0]["User_Card_Id"], 300002) << "the team as it was left";
    const engine::Value one = Reply(game, 1202, {{"User_Card_Id", 300001}});
    EXPECT_EQ(one["data"]["Level"], 2);
    EXPECT_EQ(Reply(game, 1202, {{"User_Card_Id", 999}})["code"], 1002) << "no card of the account";
}

// The power target reads the attack of the team as its cards hold it and the days as claimed.
TEST_F(StateRepliesTest, ThePowerTargetReadsTheTeamAndTheClaimedDays) {
    const int game = Open();
    SignIn(game, tools_test::kPlayer1);
    testserver::AccountService::Account& player = *servers.Accounts().FindUser(tools_test::kPlayer1);
    player.teams[0]["data"] = engine::Value::array({{{"Position", 1}, {"User_Card_Id", 300001}}, {{"Position", 2}, {"User_Card_Id", 300002}}});
    player.record["Fight7Activity"] = {{"0", 1}, {"120001", 2}, {"120002", 1}};
    engine::Value& cards = *servers.Accounts().OwnList(*servers.game.LastSession(), "1201");
    const std::int64_t attack = cards[0]["Attack"].get<std::int64_t>() + cards[1]["Attack"].get<std::int64_t>();
    EXPECT_EQ(Reply(game, 1404, {{"Team_Type", 1}, {"Attack_or_Defent", 0}})["data"], std::to_string(attack) + "/2/1/0/0/0/0/0");
    cards[0]["Attack"] = cards[0]["Attack"].get<std::int64_t>() + 100;
    EXPECT_EQ(Reply(game, 1404, {{"Team_Type", 1}, {"Attack_or_Defent", 0}})["data"], std::to_string(attack + 100) + "/2/1/0/0/0/0/0")
        << "a strengthened card counts";
}

// A deleted friend stays deleted and an accepted request becomes a friend, in the lists and the
// next player information alike.
TEST_F(StateRepliesTest, TheFriendListIsTheOneThePlayerLeft) {
    const int game = Open();
    SignIn(game, tools_test::kVeteran);
    auto zones = [](const engine::Value& list) {
        std::set<std::int64_t> out;
        for (const engine::Value& f : list) out.insert(engine::GetInt(f, "User_Zone_Id", 0));
        return out;
    };
    const std::set<std::int64_t> before = zones(Reply(game, 1801)["data"]);
    ASSERT_TRUE(before.contains(20003));
    ASSERT_TRUE(zones(Reply(game, 1813)["data"]).contains(20009));
    EXPECT_EQ(Reply(game, 1804, {{"Friend_User_Id", 20003}})["code"], 1000);
    EXPECT_EQ(Reply(game, 1804, {{"Friend_User_Id", 20003}})["code"], 1002) << "no longer a friend";
    EXPECT_EQ(Reply(game, 1805, {{"Friend_User_Id", 20009}, {"request_type", 1}})["code"], 1000);
    EXPECT_EQ(Reply(game, 1805, {{"Friend_User_Id", 20010}, {"request_type", 0}})["code"], 1000);

    std::set<std::int64_t> after = before;
    after.erase(20003);
    after.insert(20009);
    EXPECT_EQ(zones(Reply(game, 1801)["data"]), after);
    EXPECT_TRUE(Reply(game, 1813)["data"].empty());
    EXPECT_EQ(zones(Reply(game, 1814)["data"]), after) << "the friends who can help";
    const engine::Value info = Reply(game, 1104, {{"User_Id", tools_test::kVeteran}, {"token", servers.Accounts().TokenFor(tools_test::kVeteran)}});
    EXPECT_EQ(zones(info["data"]["1801"]["data"]), after) << "a relaunch finds the list as it was left";
    const int other = Open();
    SignIn(other, tools_test::kPlayer1);
    EXPECT_EQ(zones(Reply(other, 1801)["data"]), before) << "another account keeps its own";
}

}  // namespace
