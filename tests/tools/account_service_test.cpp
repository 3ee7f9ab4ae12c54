// The account side of the test servers: logins against the fixture accounts, the server choice
// and the player information with the outcomes a test asks for.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/log.h"
#include "native/client_net_mgr.h"
#include "native/io_loop.h"
#include "support/net_pump.h"
#include "testserver/lib/game_servers.h"

namespace {

using testsupport::PumpUntil;

// Both servers run inside the test, and a real client manager talks to them over loopback. Open
// adds a connection, Ask sends one request and pumps the loop until an answer lands in replies,
// and Login wraps Ask for the login connection. All connections share the one replies list, so
// requests have to go out one at a time. Each test gets a fresh fixture, so accounts registered or
// outcomes forced in one test are gone in the next.
class AccountServiceTest : public testing::Test {
protected:
    int Open(std::uint16_t port) {
        const int id = mgr.CNM_ConnectToSrv("127.0.0.1", port, 2000);
        // One callback serves every connection and drops the connection id, so replies holds
        // messages in arrival order whichever server sent them. Text that doesn't parse is stored
        // as null, which still ends a wait in Ask.
        mgr.CNM_SetMsgCbFun(id, [this](int, int notify, int, int, int, const std::string& json) {
            if (notify == native::kNotifyConnected) ++connected;
            if (notify == native::kNotifyMessage) replies.push_back(engine::ParseJson(json).value_or(nullptr));
            return 10;
        });
        // The target is read before the pumping starts: with one connection already up, want is 2
        // and the wait ends when the second notice is counted.
        const int want = connected + 1;
        EXPECT_TRUE(PumpUntil([&] { return connected == want; }));
        return id;
    }
    engine::Value Ask(int id, int protoId, const engine::Value& body) {
        const std::size_t before = replies.size();
        mgr.CNM_SendData(id, 1001, protoId, 1, body.dump());
        EXPECT_TRUE(PumpUntil([&] { return replies.size() > before; })) << "reply to " << protoId;
        // Hands back the newest message, not the first after the send. Where a request brings a
        // push as well as a reply, a test has to send it itself and index replies. After a timeout
        // the result is null.
        return replies.size() > before ? replies.back() : engine::Value();
    }
    engine::Value Login(const char* name, const char* password, int type) {
        return Ask(login, 1100, {{"User_Name", name}, {"Password", password}, {"User_Login_Type", type}});
    }

    engine::LogCapture log;
    testserver::GameServers servers{native::IoContext()};
    native::ClientNetMgr mgr{native::IoContext()};
    std::vector<engine::Value> replies;
    int connected = 0;
    // Opens the login connection while the fixture is being built. Members are initialised in the
    // order declared, so this has to stay below servers, mgr, replies and connected: Open uses
    // them all, and a later "connected = 0" would wipe the count.
    int login = Open(servers.login.Port());
};

TEST_F(AccountServiceTest, LoginsAnswerByAccountAndLoginType) {
    struct Case {
        const char* name;
        const char* account;
        const char* password;
        int type;
        int code;
    };
    // The rows run in order against the same servers and build on each other: fresh01 can log in
    // with type 0 only because the row before registered it with type 1. Type 2 registers an
    // unknown name, but for a taken one it checks the password, so player2 with "nope" gets 1101
    // and not 1102.
    const Case cases[] = {
        {"RightPassword", "player1", "secret1", 0, 1000},
        {"WrongPassword", "player1", "nope", 0, 1101},
        {"WrongPasswordRegisterAndLogin", "player2", "nope", 2, 1101},
        {"UnknownAccountLoginOnly", "stranger", "secret9", 0, 1101},
        {"RegisterTakenName", "player2", "secret2", 1, 1102},
        {"RegisterNewName", "fresh01", "pw1234", 1, 1000},
        {"RegisteredNameLogsIn", "fresh01", "pw1234", 0, 1000},
        {"RegisterAndLoginNewName", "fresh02", "pw1234", 2, 1000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const engine::Value reply = Login(c.account, c.password, c.type);
        EXPECT_EQ(reply["code"], c.code);
        // A refusal carries no data at all, so a client can't read an account out of a failed
        // login.
        EXPECT_EQ(reply.contains("data"), c.code == 1000);
    }
}

TEST_F(AccountServiceTest, LoginReplyListsServersOfEveryStateAndTheLastServer) {
    const engine::Value reply = Login("player1", "secret1", 0);
    EXPECT_EQ(reply["data"]["User_Id"], 10001);
    EXPECT_EQ(reply["data"]["Server_Id"], 3);
    EXPECT_EQ(reply["data"]["serial_id"], 880001);
    std::set<int> states;
    for (const auto& s : reply["data"]["servers"]) states.insert(s["State"].get<int>());
    // Comparing whole sets means that each of the three states appears at least once and that no
    // other state does.
    EXPECT_EQ(states, (std::set<int>{1, 2, 3}));
}

TEST_F(AccountServiceTest, ServerChoiceRefusesAFullOrUnknownServer) {
    // The requests below name no user, so the login on this same connection is what ties the token
    // in the answer to account 10001.
    Login("player1", "secret1", 0);
    EXPECT_EQ(Ask(login, 1101, {{"Server_Id", 2}})["code"], 1001);
    EXPECT_EQ(Ask(login, 1101, {{"Server_Id", 77}})["code"], 1001);
    const engine::Value choice = Ask(login, 1101, {{"Server_Id", 3}});
    EXPECT_EQ(choice["code"], 1000);
    EXPECT_EQ(choice["data"]["token"], servers.Accounts().TokenFor(10001));
    EXPECT_EQ(choice["data"]["Port"], servers.game.Port());
}

TEST_F(AccountServiceTest, PlayerInformationIsTheFullPlayerForTheRightToken) {
    const int game = Open(servers.game.Port());
    const std::string token = servers.Accounts().TokenFor(10001);
    const engine::Value info = Ask(game, 1104, {{"User_Id", 10001}, {"token", token}});
    ASSERT_EQ(info["code"], 1000);
    const engine::Value& data = info["data"];
    EXPECT_EQ(data["1104"]["data"]["User_Id"], 10001);
    std::set<int> qualities;
    int locked = 0;
    for (const auto& card : data["1201"]["data"]) {
        qualities.insert(card["Quality"].get<int>());
        // IsLock is summed as a number, so a total above zero means at least one locked card.
        locked += card["IsLock"].get<int>();
    }
    EXPECT_GE(data["1201"]["data"].size(), 60u);
    EXPECT_EQ(qualities, (std::set<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_GT(locked, 0);
    for (const char* key : {"1403", "1701", "2201", "1801", "1806", "2101"}) {
        EXPECT_TRUE(data.contains(key)) << key;
    }
    // The user is the same as in the accepted request above; only the token differs, so 1115 is
    // the answer to the token.
    EXPECT_EQ(Ask(game, 1104, {{"User_Id", 10001}, {"token", "forged"}})["code"], 1115);
}

TEST_F(AccountServiceTest, NewAccountHasNoRoleUntilItRegistersOne) {
    const int game = Open(servers.game.Port());
    const engine::Value ask{{"User_Id", 10003}, {"token", servers.Accounts().TokenFor(10003)}};
    EXPECT_EQ(Ask(game, 1104, ask)["code"], 1108);
    // Forces the outcome of the next role registrations. The refused attempt doesn't use up the
    // name: the same request goes through once the code is back to 1000.
    servers.Accounts().SetRegisterCode(1104);
    EXPECT_EQ(Ask(game, 1103, {{"User_Id", 10003}, {"User_Name", "甲"}})["code"], 1104);
    servers.Accounts().SetRegisterCode(1000);
    EXPECT_EQ(Ask(game, 1103, {{"User_Id", 10003}, {"User_Name", "甲"}})["code"], 1000);
    EXPECT_EQ(Ask(game, 1104, ask)["code"], 1000);
}

TEST_F(AccountServiceTest, ARegisteredRoleComesBackWithItsNameSexAndAdviser) {
    const int game = Open(servers.game.Port());
    const engine::Value ask{{"User_Id", 10003}, {"token", servers.Accounts().TokenFor(10003)}};
    ASSERT_EQ(Ask(game, 1103, {{"User_Id", 10003}, {"User_Name", "月华"}, {"Sex", 2}, {"my_img_id", 10671}})["code"], 1000);
    const engine::Value player = Ask(game, 1104, ask)["data"]["1104"]["data"];
    EXPECT_EQ(player["User_Name"], "月华");
    EXPECT_EQ(player["Sex"], 2);
    EXPECT_EQ(player["My_Img_Id"], 10671);
    EXPECT_EQ(player["New_User_Guide_Flag"], "1|1|0|0");
    // The field is text with the level before the first comma. Taking the comma into the
    // comparison keeps a level such as 10 from passing as 1.
    EXPECT_EQ(player["Vip_Level"].get<std::string>().substr(0, 2), "1,") << "a new player is at level 1";
    EXPECT_EQ(player["Experience"], 0);
}

// Member lists, rankings, friends and chat tell players apart by their zone ids: every account,
// shipped or registered, has one of its own, and a saved state keeps it (a state saved when all
// shared one comes back with them told apart).
TEST_F(AccountServiceTest, EveryAccountHasAZoneIdOfItsOwnKeptWithTheState) {
    ASSERT_EQ(Login("fresh03", "pw1234", 2)["code"], 1000);
    ASSERT_EQ(Login("fresh04", "pw1234", 2)["code"], 1000);
    const int game = Open(servers.game.Port());
    const std::int64_t fresh = servers.Accounts().FindAccount("fresh03")->userId;
    ASSERT_EQ(Ask(game, 1103, {{"User_Id", fresh}, {"User_Name", "新来"}})["code"], 1000);
    std::map<std::int64_t, std::string> zones;
    servers.Accounts().ForEachAccount([&](testserver::AccountService::Account& a) {
        // A record without the field reads as 0, so the check below catches a missing id as well
        // as a bad one.
        const std::int64_t zone = engine::GetInt(a.record, "User_Zone_Id", 0);
        EXPECT_GT(zone, 0) << a.name;
        // emplace refuses a key that is already there, so a second account with the same zone
        // makes it false, and the map still holds the first owner's name for the message.
        EXPECT_TRUE(zones.emplace(zone, a.name).second) << a.name << " shares " << zone << " with " << zones[zone];
    });
    // Four shipped accounts and the two registered above.
    EXPECT_EQ(zones.size(), 6u);
    EXPECT_EQ(servers.Accounts().FindUser(10001)->record["User_Zone_Id"], 20001) << "the first account keeps the shared player's";
    const engine::Value player = Ask(game, 1104, {{"User_Id", fresh}, {"token", servers.Accounts().TokenFor(fresh)}})["data"];
    const engine::Value zone = player["1104"]["data"]["User_Zone_Id"];
    EXPECT_EQ(zone, servers.Accounts().FindAccount("fresh03")->record["User_Zone_Id"]) << "kept through the role registration";
    // Card ids are built from the zone, so they differ between accounts too: zone 20001 would give
    // 2000100001 for the first card. The product is taken in 64 bits, since zones from 21475 up
    // would overflow 32.
    EXPECT_EQ(player["1201"]["data"][0]["User_Card_Id"], 100000 * zone.get<std::int64_t>() + 1) << "the starters follow it";

    // Saved before fresh05 exists, so the state holds the same six accounts as the zones map.
    engine::Value state = servers.Accounts().SaveState();
    testserver::GameServers next{native::IoContext()};
    std::string error;
    ASSERT_TRUE(next.Accounts().LoadState(state, &error)) << error;
    for (const auto& [id, name] : zones)
        EXPECT_EQ(next.Accounts().FindAccount(name)->record["User_Zone_Id"], id) << name << " keeps its zone";
    // Registered on the first servers after the save, this account has to get a zone outside those
    // already given out.
    ASSERT_EQ(Login("fresh05", "pw1234", 2)["code"], 1000);
    EXPECT_EQ(zones.count(engine::GetInt(servers.Accounts().FindAccount("fresh05")->record, "User_Zone_Id", 0)), 0u);

    // Turns the saved state into one where all accounts share a zone. It has to come after the
    // load into next, which needs the real ids.
    for (engine::Value& a : state["accounts"]) a["record"]["User_Zone_Id"] = 20001;
    testserver::GameServers old{native::IoContext()};
    ASSERT_TRUE(old.Accounts().LoadState(state, &error)) << error;
    std::set<std::int64_t> apart;
    old.Accounts().ForEachAccount([&](testserver::AccountService::Account& a) { apart.insert(engine::GetInt(a.record, "User_Zone_Id", 0)); });
    EXPECT_EQ(apart.size(), 6u) << "an old state's shared zone is told apart";
    EXPECT_EQ(old.Accounts().FindUser(10001)->record["User_Zone_Id"], 20001);
}

// Each account keeps its guide state as a game server does, across connections: the fight
// tutorials it reported done and the end of its guide, pushed before the end's reply.
TEST_F(AccountServiceTest, EachAccountKeepsItsGuideStateAcrossConnections) {
    const int game = Open(servers.game.Port());
    const engine::Value ask{{"User_Id", 10003}, {"token", servers.Accounts().TokenFor(10003)}};
    ASSERT_EQ(Ask(game, 1103, {{"User_Id", 10003}, {"User_Name", "月华"}})["code"], 1000);
    // Reads the flag through a full player request, so it shows what the server holds for that
    // account and not what an earlier reply said.
    auto flag = [&](int connection, const engine::Value& who) {
        return Ask(connection, 1104, who)["data"]["1104"]["data"]["New_User_Guide_Flag"];
    };
    EXPECT_EQ(flag(game, ask), "1|1|0|0");
    // The report names no account, so it counts for the one this connection registered and asked
    // for. Only the third field moves: 1|1|0|0 becomes 1|1|1|0.
    EXPECT_EQ(Ask(game, 1108, {{"Type", 3}, {"Module", 1}})["code"], 1000);
    EXPECT_EQ(flag(game, ask), "1|1|1|0") << "the monster tutorial is done";
    // Sent without Ask, which could return after the first of the two messages. The count taken
    // here makes replies[before] the push and replies[before + 1] the reply.
    const std::size_t before = replies.size();
    mgr.CNM_SendData(game, 1001, 1112, 1, "{}");
    ASSERT_TRUE(PumpUntil([&] { return replies.size() >= before + 2; }));
    EXPECT_EQ(replies[before]["data"]["New_User_Guide_Flag"], "0|-1|1|0") << "the push comes first";
    EXPECT_EQ(replies[before + 1]["code"], 1000);
    const int relaunched = Open(servers.game.Port());
    EXPECT_EQ(flag(relaunched, ask), "0|-1|1|0") << "remembered for the account";
    // Asked on the connection that has just served 10003: the answer follows the user and token in
    // the request.
    const engine::Value other{{"User_Id", 10001}, {"token", servers.Accounts().TokenFor(10001)}};
    EXPECT_EQ(flag(relaunched, other), "0|13|1|1") << "another account keeps its own";
}

TEST_F(AccountServiceTest, RandomNamesAreNewEachTimeAndCanBeRefused) {
    const int game = Open(servers.game.Port());
    const engine::Value first = Ask(game, 1901, {{"sex", 1}});
    const engine::Value second = Ask(game, 1901, {{"sex", 2}});
    EXPECT_EQ(first["code"], 1000);
    // Both answers must be text first, so that the difference below is one between two names.
    ASSERT_TRUE(first["data"].is_string());
    ASSERT_TRUE(second["data"].is_string());
    EXPECT_NE(first["data"], second["data"]);
    servers.Accounts().SetRandomNameCode(1001);
    const engine::Value refused = Ask(game, 1901, {{"sex", 1}});
    EXPECT_EQ(refused["code"], 1001);
    EXPECT_FALSE(refused.contains("data"));
}

TEST_F(AccountServiceTest, AskedOutcomeReplacesThePlayer) {
    const int game = Open(servers.game.Port());
    // The forced outcome comes before any look at the account: the request has no token, yet gets
    // 1015 with the given time as start_time.
    servers.Accounts().SetUserInfoOutcome(1015, "2026-02-01 10:00");
    const engine::Value stopped = Ask(game, 1104, {{"User_Id", 10001}});
    EXPECT_EQ(stopped["code"], 1015);
    EXPECT_EQ(stopped["data"]["start_time"], "2026-02-01 10:00");
    servers.Accounts().SetUserInfoOutcome(1103);
    EXPECT_EQ(Ask(game, 1104, {{"User_Id", 10001}})["code"], 1103);
    // An empty outcome ends the forcing. The request after it has neither user nor token and is
    // still answered with 1000, unlike one with a forged token.
    servers.Accounts().SetUserInfoOutcome(std::nullopt);
    EXPECT_EQ(Ask(game, 1104, engine::Value::object())["code"], 1000);
}

}  // namespace
