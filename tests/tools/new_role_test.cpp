// A role created on a new account starts as new: from the level-1 row and the tables' first steps,
// and from nothing of the shared player the shipped accounts begin from. Each role is made the way
// the client makes it, over loopback: a registration at the login server, the server choice, the
// player information answering "no role yet", the role registration and the player information
// again; what the screens read is checked in the replies and in the account's state.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "testserver/lib/handlers_daily.h"
#include "testserver/lib/handlers_progress.h"
#include "tools/game_session.h"

namespace {

using engine::Value;
using testsupport::PumpUntil;

class NewRoleTest : public tools_test::GameSessionTest {
protected:
    struct Role {
        std::int64_t userId = 0;
        int game = 0;
        Value player;  // the player information's parts after the role exists
    };

    // Registers the account, creates its role and signs it in, as the client does.
    Role Create(const std::string& name) {
        Role role;
        const int login = OpenAt(servers.login.Port());
        const Value logged = Reply(login, 1100, {{"User_Name", name}, {"Password", "pw1234"}, {"User_Login_Type", 2}});
        EXPECT_EQ(logged["code"], 1000) << logged.dump();
        role.userId = engine::GetInt(logged["data"], "User_Id", 0);
        const Value chosen = Reply(login, 1101, {{"Server_Id", 3}});
        const std::string token = engine::GetString(chosen["data"], "token", "");
        role.game = Open();
        const Value ask{{"User_Id", role.userId}, {"token", token}};
        EXPECT_EQ(Reply(role.game, 1104, ask)["code"], 1108) << "no role yet";
        EXPECT_EQ(Reply(role.game, 1103, {{"User_Id", role.userId}, {"User_Name", name + "角色"}, {"Sex", 1}})["code"], 1000);
        const Value info = Reply(role.game, 1104, ask);
        EXPECT_EQ(info["code"], 1000) << info.dump().substr(0, 300);
        role.player = info.value("data", Value::object());
        return role;
    }
    const testserver::AccountService::Account& Account(const Role& role) { return *servers.Accounts().FindUser(role.userId); }
};

// The player record: what the home panel, the 资料 page, the arena tab and the tower read.
TEST_F(NewRoleTest, ANewRolesRecordHoldsNothingOfTheSharedPlayer) {
    Role role = Create("fresh10");
    const Value sent = role.player["1104"]["data"];
    const Value kept = Account(role).record;
    const Value* level1 = servers.Tables().Row("playerInfo_config", 1);
    ASSERT_NE(level1, nullptr);
    const std::string firstFloor = std::to_string(testserver::RowInt(&servers.Tables().Rows("climb_tower")[0], "id"));
    struct Case {
        const char* key;
        Value fresh;
        const char* shows;
    };
    const Case cases[] = {
        {"Vip_Title", Value::array({0}), "no VIP tier on the home panel"},
        {"Recharge_Values", 0, "nothing recharged"},
        {"Accumulative_Recharge", "", "no recharge step claimed"},
        {"Vm_Card", 0, "no month card"},
        {"Grow_Up", 0, "no growth plan"},
        {"Fight_Count", "0,0|0,0", "no attacks or defences on the 资料 page and the arena tab"},
        {"Fight_Succ_Point", "1,0,0|2,0,0|3,0,0|4,0,0", "no win or boss points"},
        {"Highest_Attack", "0|0", "no boss damage"},
        {"Boss1", "0,0,0", "no daily boss ranks"},
        {"Boss2", "0,0,0", "no world boss ranks"},
        {"Pvp_Rank", 0, "no arena rank (the page shows -)"},
        {"Pvp_Count", "0,10,0", "no arena fights; the arena achievement at its first step"},
        {"Kill_Boss_Count", "1,0,1|2,0,1|3,0,0", "no boss killed"},
        {"Card_Inherit_Count", "0,1", "no inheritance"},
        {"Used_Recover_Count", "1,0,10|2,0,10", "no potion used"},
        {"Last_Tower_SerialId", firstFloor + "|" + firstFloor, "the tower at its first floor"},
        {"today_resetTowerTimes", 0, "no tower reset"},
        {"Experience", 0, "no experience"},
        {"User_Energy", testserver::RowInt(level1, "energyPointMax"), "the level-1 energy"},
        {"Max_User_Physicl", testserver::RowInt(level1, "physicalPointMax"), "the level-1 BP limit"},
        {"Card_Package_Size", testserver::RowInt(level1, "cardSpace"), "the level-1 card places"},
        {"My_Flower", Value{{"SendFlower", ""}, {"Flower_Point", 0}, {"Max_Flower_Point", 15}}, "no flowers"},
        {"User_Union_Id", 0, "no guild"},
        {"MainFubenSweepCount", 20, "the day's sweeps"},
        {"DailyRecharge", "1/0/0/0/0/0", "the day's consumption open, nothing spent"},
        {"SectionRecharge", "1/0/0/0/0", "the period's consumption open, nothing spent"},
        {"ConRecharge", "0_1/1767225600/1_0-0/2_0-0/3_0-0/4_0-0/5_0-0/6_0-0/7_0-0", "no day recharged"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + ": " + c.shows);
        EXPECT_EQ(sent.value(c.key, Value()), c.fresh) << "in the reply";
        EXPECT_EQ(kept.value(c.key, Value()), c.fresh) << "in the state";
    }
    EXPECT_EQ(testserver::LevelOf(kept), 1);
    EXPECT_EQ(testserver::CommaNumbers(kept["Recharge_Coin"], 3)[2], 0) << "no diamond recharged: " << kept["Recharge_Coin"];
    EXPECT_EQ(sent["Recharge_Coin"], kept["Recharge_Coin"]);
    EXPECT_EQ(kept["Login_Days"], "0,1") << "no login day counted before the program's first day";
    const std::vector<std::int64_t> activity = testserver::SlashNumbers(sent["Active_Count"]);
    EXPECT_FALSE(activity.empty());
    for (const std::int64_t n : activity) EXPECT_EQ(n, 0) << "no activity today: " << sent["Active_Count"];
    const std::string code = "z" + std::to_string(engine::GetInt(kept, "User_Zone_Id", 0));
    EXPECT_EQ(kept["Invitation_Code"], code + ",0,0,0") << "an invitation code of its own, nobody invited";
    // every key the shared player's information carries, the role's carries too
    const Value& shared = servers.Accounts().FindUser(tools_test::kPlayer1)->record;
    for (const auto& [key, value] : shared.items()) EXPECT_TRUE(sent.contains(key)) << key;
}

// What the other screens list for the role: its bag, tasks, friends, mail, dungeon steps and
// helps are its own, begun empty or at their first steps.
TEST_F(NewRoleTest, ANewRolesListsAreItsOwnAndBeginEmpty) {
    Role role = Create("fresh11");
    for (const Value& item : role.player["1701"]["data"])
        EXPECT_NE(item["Item_Id"], 91007) << "no challenge ticket for the tower: " << item.dump();
    EXPECT_TRUE(role.player["1801"]["data"].empty()) << "no friends";
    EXPECT_TRUE(role.player["1806"]["data"].empty()) << "no mail";
    std::set<std::int64_t> tasks;
    for (const auto& [key, task] : role.player["2101"].items()) {
        if (!task.is_object() || !task.contains("Task_SerialId")) continue;
        tasks.insert(task["Task_SerialId"].get<std::int64_t>());
        EXPECT_EQ(task["state"], 1) << "open, not done nor claimed: " << task.dump();
        if (task.contains("target")) {
            EXPECT_EQ(task["target"]["c"], 0) << "no progress: " << task.dump();
        }
    }
    EXPECT_EQ(tasks, (std::set<std::int64_t>{119001, 211001, 331001, 441001, 551001})) << "the table's first tasks";
    EXPECT_EQ(Reply(role.game, 1813)["data"], Value::array()) << "no friend requests";
    EXPECT_EQ(Reply(role.game, 1307)["data"], Value::array()) << "no friends' bosses to help";
    const Value dungeons = Reply(role.game, 1601)["data"];
    ASSERT_FALSE(dungeons["fuben_list"].empty());
    for (const Value& d : dungeons["fuben_list"]) {
        EXPECT_EQ(d["Step"], 1) << "no step walked: " << d.dump();
        EXPECT_EQ(d["Open_Times"], 0) << d.dump();
    }
    for (const Value& d : dungeons["userFubenList"]) EXPECT_EQ(d["monster"], Value::object()) << "no boss met: " << d.dump();
    // the state holds the same
    const auto& a = Account(role);
    EXPECT_EQ(a.notes.value("mailbox", Value()), Value::array());
    EXPECT_EQ(a.notes.value("items", Value()), Value::object());
    EXPECT_EQ(servers.Accounts().ListOf(a, "1801"), Value::array());
    const Value explored = a.notes.value("explore", Value::object());
    EXPECT_FALSE(explored.empty());
    for (const auto& [id, progress] : explored.items()) EXPECT_EQ(progress.value("done", Value()), 0) << id;
    // and a shipped account still begins from the shared player
    SignIn(Open(), tools_test::kPlayer1);
    EXPECT_EQ(servers.Accounts().FindUser(tools_test::kPlayer1)->record["Fight_Count"], "5,9|2,3");
}

// Two numberings: registered user ids lie below every zone id, and each role creation takes the
// zone id its registration gave it and no other.
TEST_F(NewRoleTest, UserIdsAndZoneIdsAreTwoNumberingsAndNoZoneIdIsSpent) {
    Role first = Create("fresh12");
    Role second = Create("fresh13");
    const std::int64_t zone1 = engine::GetInt(Account(first).record, "User_Zone_Id", 0);
    const std::int64_t zone2 = engine::GetInt(Account(second).record, "User_Zone_Id", 0);
    EXPECT_EQ(zone2, zone1 + 1) << "the first role spent no second zone id";
    EXPECT_EQ(first.player["1104"]["data"]["User_Zone_Id"], zone1);
    EXPECT_EQ(second.userId, first.userId + 1);
    std::set<std::int64_t> zones;
    std::set<std::int64_t> users;
    servers.Accounts().ForEachAccount([&](testserver::AccountService::Account& a) {
        zones.insert(engine::GetInt(a.record, "User_Zone_Id", 0));
        users.insert(a.userId);
    });
    for (const std::int64_t user : users) EXPECT_FALSE(zones.contains(user)) << user << " is a user id and a zone id";
    // the zone ids the fixtures name for other players (friends, opponents) are no user id either
    for (const std::int64_t other : {20002, 20003, 20005, 20007}) EXPECT_FALSE(users.contains(other)) << other;

    // a state saved when registered user ids began at 20001 comes back with them apart
    Value state = servers.Accounts().SaveState();
    for (Value& a : state["accounts"])
        if (a["User_Name"] == "fresh12") a["User_Id"] = 20001;
    testserver::GameServers old{native::IoContext()};
    std::string error;
    ASSERT_TRUE(old.Accounts().LoadState(state, &error)) << error;
    const auto* renumbered = old.Accounts().FindAccount("fresh12");
    ASSERT_NE(renumbered, nullptr);
    EXPECT_LT(renumbered->userId, 20001);
    EXPECT_EQ(renumbered->record["User_Id"], renumbered->userId);
    EXPECT_EQ(old.Accounts().FindUser(tools_test::kPlayer1)->record["User_Zone_Id"], 20001) << "player1 keeps its zone";
}

// The purse: the level-1 row of the player table names no gold, diamonds or soul stones, so a
// new role holds none of them, and the gold achievement waits for gold the role earns.
TEST_F(NewRoleTest, ANewRolesPurseStartsEmptyAndItsGoldAchievementWaitsForEarnedGold) {
    Role role = Create("fresh14");
    const Value sent = role.player["1104"]["data"];
    const Value& kept = Account(role).record;
    for (const char* key : {"Gold_Coin", "Recharge_Coin", "Piece1", "Piece2", "Piece3"}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(testserver::CommaFirst(sent[key]), 0) << "in the reply: " << sent[key];
        EXPECT_EQ(testserver::CommaFirst(kept[key]), 0) << "in the state: " << kept[key];
    }
    EXPECT_EQ(testserver::CommaNumbers(kept["Gold_Coin"], 3)[1], 100000) << "the first gold step waits";
    const auto claim = Reply(role.game, 1810, {{"Action_Type", 17}});
    EXPECT_EQ(claim["code"], 1001) << "累计获得100000金币 is not reached: " << claim.dump();
    EXPECT_EQ(testserver::CommaFirst(Account(role).record["Gold_Coin"]), 0) << "no gold for gold never earned";

    // the day-1 login of a real day brings the row's 10000 gold, still short of the step
    servers.Accounts().UseRealClock(true);
    const int again = Open();
    const Value signedIn = SignIn(again, Account(role).userId);
    EXPECT_EQ(testserver::CommaFirst(signedIn["Gold_Coin"]), 10000) << signedIn["Login_Days"];
    EXPECT_EQ(Reply(again, 1810, {{"Action_Type", 17}})["code"], 1001) << "10000 is short of 100000";
    EXPECT_EQ(testserver::CommaFirst(Account(role).record["Gold_Coin"]), 10000);
}

}  // namespace
