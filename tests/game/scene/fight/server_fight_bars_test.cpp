// Every fight the bundled server builds, played through the battle scenes: the hit-point bars end
// where the record's result says (the loser's at zero, the winner's above it, and the winner's
// never at zero on the way), every attack finds its attacker and defender on the field, and a
// versus fight's duels go to the fighter whose blow takes the greater share of the other's
// defence, the fight to the side that wins more of them.
#include <cmath>
#include <functional>
#include <map>
#include <string>

#include "engine/log.h"
#include "game/scene/fight/fight_harness.h"
#include "game/scene/fight/pvp_fight_scene.h"
#include "native/client_net_mgr.h"
#include "native/io_loop.h"
#include "support/net_pump.h"
#include "testserver/lib/versus_records.h"

namespace fight_test {
namespace {

using engine::Value;

constexpr std::int64_t kPlayer1 = 10001;  // its guide still at module 13
constexpr std::int64_t kVeteran = 10004;  // its guide done

// Client and servers run in one process on the same native::IoContext(), which is why connecting
// and each reply are waited for through PumpUntil. The replies are then parsed into fight records
// and handed to the scene and the recording layer that FightHarness supplies.
class ServerFightBarsTest : public FightHarness {
protected:
    int Open() {
        const int id = mgr.CNM_ConnectToSrv("127.0.0.1", servers.game.Port(), 2000);
        // Connections add to one shared counter and one shared list. A message whose JSON doesn't
        // parse is stored as null, so it still counts as an answer to its protocol id.
        mgr.CNM_SetMsgCbFun(id, [this](int, int notify, int, int protoId, int, const std::string& json) {
            if (notify == native::kNotifyConnected) ++connected;
            if (notify == native::kNotifyMessage) heard.emplace_back(protoId, engine::ParseJson(json).value_or(nullptr));
            return 10;
        });
        // The target is relative to the count so far because one test may hold several
        // connections: the guide stage signs in a second player while the veteran stays connected.
        const int want = connected + 1;
        EXPECT_TRUE(testsupport::PumpUntil([&] { return connected == want; }));
        return id;
    }
    // Sends one request and waits for a message with the same protocol id. Only entries added
    // after the send are looked at, so an older answer to the same request can't be mistaken for
    // the new one. The connection isn't part of the match, so requests have to go one at a time. A
    // timeout is reported as a test failure and yields a null value.
    Value Reply(int connection, std::uint32_t protoId, const Value& body = Value::object()) {
        const std::size_t before = heard.size();
        mgr.CNM_SendData(connection, 1001, static_cast<int>(protoId), 1, body.dump());
        const Value* reply = nullptr;
        EXPECT_TRUE(testsupport::PumpUntil([&] {
            for (std::size_t i = before; i < heard.size(); ++i)
                if (heard[i].first == static_cast<int>(protoId)) reply = &heard[i].second;
            return reply != nullptr;
        })) << "reply to " << protoId;
        // The pointer leads into heard, which may move its elements when another message is added,
        // so the value is copied out before anything else is pumped.
        return reply != nullptr ? *reply : Value();
    }
    // The token is taken straight from the server's accounts, so no separate login step is needed
    // before the connection is signed in. The returned connection number is what Reply expects.
    int SignIn(std::int64_t userId) {
        const int c = Open();
        EXPECT_EQ(Reply(c, 1104, {{"User_Id", userId}, {"token", servers.Accounts().TokenFor(userId)}})["code"], 1000);
        return c;
    }

    // Plays a monster record to its result and checks the bars against it.
    void ExpectMonsterBars(const Value& reply, bool stage) {
        FightData record;
        // A stage reply nests its record one data level deeper than the other monster fights. The
        // parser therefore gets the inner object for a stage and the whole reply otherwise, and
        // the raw figures read further down follow the same split.
        record.Parse(stage ? reply.at("data") : reply, false, stage ? FightData::MAIN_COPY_FIGHT : FightData::ACTIVITY_FIGHT);
        // The expected winner comes from the parsed record before the scene plays, so the bars are
        // measured against the server's result and not against what the scene made of it.
        const bool won = record.tFightResultData.isOwnWin == Value(true);
        // The layer is reused from fight to fight. A result count left from the last one would end
        // the wait at once, and old bar entries would be checked against the wrong winner.
        layer->blood.clear();
        layer->results = 0;
        Enter(record);
        ASSERT_TRUE(RunUntil([&] { return layer->results > 0; }, 400, 1.0f / 20)) << "no result";
        const LayerRecord::Blood* own = layer->LastBlood(true);
        const LayerRecord::Blood* enemy = layer->LastBlood(false);
        // A side whose bar was never reported has no last entry, so this stops before the pointers
        // are read.
        ASSERT_TRUE(own != nullptr && enemy != nullptr);
        const Value& data = stage ? reply["data"]["data"] : reply["data"];
        if (won) {
            EXPECT_GT(own->current, 0) << "the winner keeps hit points";
            EXPECT_EQ(enemy->current, 0) << "the monsters fall";
        } else {
            EXPECT_EQ(own->current, 0) << "the team falls";
            EXPECT_GT(enemy->current, 0) << "the monsters stand";
            // After a defeat the monsters' bar must match the record's remaining health exactly,
            // while after a win the team's bar only has to be above zero.
            EXPECT_EQ(enemy->current, data["Monster_Health"].get<double>()) << "what the record leaves them";
        }
        // The whole history is checked, since a bar that touched zero and rose again would pass
        // the checks on the last entries. Comparing b.own with won picks the winner's entries in
        // both cases: own bars when won is true, enemy bars when both are false.
        for (const LayerRecord::Blood& b : layer->blood) {
            if (b.own == won) {
                EXPECT_GT(b.current, 0) << "the winner's bar reaches zero on the way";
            }
        }
        EXPECT_FALSE(log.Contains("no attacker or defender")) << log.Joined();
        Leave();
    }

    // A versus record's duels and result follow its figures; played, its bars stay as they were.
    // Its rounds tell its result, by strength and fixed alike (a recorded replay keeps the
    // history's); in a fixed outcome a lone fighter may give its round up to the favoured side.
    enum class Decided { kByStrength, kFixed, kAsRecorded };
    // The first half works on the reply alone: it recomputes each round of step2 and adds up the
    // wins. The second half plays the same reply through PVPFightScene. Per round, winner is 1 for
    // the own side, 0 for the enemy and -1 when neither side has a fighter.
    void ExpectVersusFight(const Value& reply, int fightType, Decided decided) {
        const Value& data = reply["data"];
        int ownRounds = 0, enemyRounds = 0, lastDecided = 0;
        for (const Value& round : data["step2"]) {
            const bool mine = round.contains("my_team"), theirs = round.contains("enemy_team");
            int winner = -1;
            if (mine && theirs) {
                // Each skill entry replaces the figure instead of adding to it, so the last
                // skill's attack_count counts. A base of 100 with skills giving 120 and then 150
                // ends at 150; without skills the base stands.
                auto final = [](const Value& half) {
                    std::int64_t a = half["my"]["attack_base_count"].get<std::int64_t>();
                    for (const Value& s : half["skill"]) a = s["my"]["attack_count"].get<std::int64_t>();
                    return a;
                };
                const std::int64_t ownDefence = round["my_team"]["my"]["defence_base_count"].get<std::int64_t>();
                const std::int64_t enemyDefence = round["enemy_team"]["my"]["defence_base_count"].get<std::int64_t>();
                // Blows are compared as shares of the defence they hit, not by size. A blow of 50
                // against a defence of 200 is 0.25 and beats a blow of 60 against 300, which is
                // 0.2. The lower bound of 1 keeps a zero defence from dividing by zero.
                const double ownShare = static_cast<double>(testserver::BlowOf(final(round["my_team"]), enemyDefence)) / std::max<std::int64_t>(1, enemyDefence);
                const double enemyShare = static_cast<double>(testserver::BlowOf(final(round["enemy_team"]), ownDefence)) / std::max<std::int64_t>(1, ownDefence);
                // Equal shares go to the own side.
                winner = ownShare >= enemyShare ? 1 : 0;
                EXPECT_EQ(round["winner"], winner) << "the duel goes by its figures: " << round.dump();
            } else if (mine || theirs) {
                winner = mine ? 1 : 0;
                if (decided == Decided::kFixed) {
                    // The record's winner is only taken into the tally here, not checked, because
                    // strength doesn't settle a lone fighter's round in a fixed outcome.
                    winner = round["winner"].get<int>();
                } else {
                    EXPECT_EQ(round["winner"], winner) << "the fighter alone wins: " << round.dump();
                }
            }
            ownRounds += winner == 1;
            enemyRounds += winner == 0;
            // Holds the side of the latest round that had a winner, and stays 0 until there is
            // one. Empty rounds leave it alone.
            if (winner >= 0) lastDecided = winner == 1 ? 1 : -1;
        }
        if (decided != Decided::kAsRecorded) {
            // A level count goes to whoever won the last decided round: 2 to 2 with the own side
            // winning last is a win. With no decided round at all lastDecided is still 0, and the
            // fight counts as lost.
            const bool won = ownRounds > enemyRounds || (ownRounds == enemyRounds && lastDecided > 0);
            EXPECT_EQ(data["winner"], won ? 1 : 0) << ownRounds << " to " << enemyRounds;
        }
        FightData record;
        record.Parse(reply, true, fightType);
        layer->blood.clear();
        // The trace is emptied here as well, because a start button left from an earlier versus
        // fight would end the wait for this one too soon.
        layer->trace.clear();
        layer->results = 0;
        Enter<PVPFightScene>(record);
        ASSERT_TRUE(RunUntil([&] { return layer->Count("ShowFightStartButton") > 0; }, 20));
        // A versus scene is started by hand once its start button has been shown, unlike the
        // monster fights, which run on from Enter.
        scene->FightStart();
        ASSERT_TRUE(RunUntil([&] { return layer->results > 0; }, 400, 1.0f / 20)) << "no result";
        EXPECT_TRUE(layer->blood.empty()) << "a versus battle leaves its bars full, the winner's above zero";
        EXPECT_EQ(scene->tFightResultData.isOwnWin, Value(data["winner"] == 1));
        Leave();
    }

    // Members are built in this order and destroyed in reverse, so the log is already capturing
    // when the servers start, and the client manager goes away before the servers it is connected
    // to.
    engine::LogCapture log;
    testserver::GameServers servers{native::IoContext()};
    native::ClientNetMgr mgr{native::IoContext()};
    // Protocol id and body of each message in order of arrival, from all connections. It is never
    // emptied during a test; Reply remembers a starting index instead.
    std::vector<std::pair<int, Value>> heard;
    int connected = 0;
};

TEST_F(ServerFightBarsTest, EveryMonsterFightEndsItsBarsWhereItsResultSays) {
    const int veteran = SignIn(kVeteran);
    struct Case {
        const char* name;
        // A function, so that the request goes out when the case's turn comes and not while the
        // table is built. The veteran's cases share one account on the server, so their order
        // matters.
        std::function<Value()> fight;
        bool stage;
        int expectWon;  // 1 won, 0 lost, -1 as the sides' strength decides
    };
    auto& vet = servers.Accounts().FindUser(kVeteran)->record;
    const Case cases[] = {
        {"the veteran's newest stage, by strength", [&] { return Reply(veteran, 1604, {{"Fuben_Id", 13101}}); }, true, -1},
        {"an early stage the veteran's team overpowers", [&] { return Reply(veteran, 1604, {{"Fuben_Id", 11101}}); }, true, 1},
        {"the designed defeat of stage 1-3",
         [&] {
             // Changed inside the case, on the server's own record, so the two stages fought
             // before it still see the original value.
             vet["Last_Fuben_SerialId"] = 11103;
             return Reply(veteran, 1604, {{"Fuben_Id", 11103}});
         },
         true, 0},
        {"a stage while the guide runs", [&] { return Reply(SignIn(kPlayer1), 1604, {{"Fuben_Id", 11101}}); }, true, 1},
        {"an exploration monster", [&] { return Reply(veteran, 1303, {{"Step", 3}, {"Fuben_Id", 80004}, {"attack_type", 1}}); }, false, -1},
        {"the daily boss", [&] { return Reply(veteran, 1303, {{"Step", 10}, {"Fuben_Id", 90001}, {"attack_type", 1}}); }, false, 0},
        {"a friend's boss", [&] { return Reply(veteran, 1308, {{"Fight_Boss_Log_Id", 7102}, {"attack_type", 1}}); }, false, 0},
        {"the world boss", [&] { return Reply(veteran, 1311, {{"attack_type", 1}}); }, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Value reply = c.fight();
        ASSERT_EQ(reply["code"], 1000) << reply.dump();
        const Value& data = c.stage ? reply["data"]["data"] : reply["data"];
        // With -1 the server's winner is accepted as it is, and only the bars are checked against
        // it.
        if (c.expectWon >= 0) {
            EXPECT_EQ(data["winner"] == 1, c.expectWon == 1) << data["winner"];
        }
        // An ASSERT inside the helper returns from the helper alone. This wrapper ends the test
        // too, so the next fight isn't entered on a scene that was never left.
        ASSERT_NO_FATAL_FAILURE(ExpectMonsterBars(reply, c.stage));
    }
}

TEST_F(ServerFightBarsTest, EveryVersusFightFollowsItsDuelsAndLeavesItsBarsFull) {
    const int veteran = SignIn(kVeteran);
    // a weak attack team: the veteran's general alone
    ASSERT_EQ(Reply(veteran, 1401, {{"Team_Type", 2}, {"data", Value::array({{{"User_Card_Id", 300004}, {"Position", 5}}})}})["code"], 1000);
    const Value arena = Reply(veteran, 1301, {{"enemy_User_Zone_Id", 20005}});
    ASSERT_EQ(arena["code"], 1000) << arena.dump();
    EXPECT_EQ(arena["data"]["winner"], 0) << "a lone general against five";
    ASSERT_NO_FATAL_FAILURE(ExpectVersusFight(arena, FightData::ARENA_FIGHT, Decided::kByStrength));

    // This request has to come first, because the rival fought next is read from the notes the
    // server keeps for the veteran.
    ASSERT_EQ(Reply(veteran, 1315, {{"request_type", 0}})["code"], 1000);
    const Value rival = servers.Accounts().FindUser(kVeteran)->notes["ranked"]["rival"];
    const Value ranked = Reply(veteran, 1314, {{"enemy_User_Zone_Id", rival["User_Zone_Id"]}});
    ASSERT_EQ(ranked["code"], 1000) << ranked.dump();
    ASSERT_NO_FATAL_FAILURE(ExpectVersusFight(ranked, FightData::ARENA_FIGHT, Decided::kByStrength));

    const Value tower = Reply(veteran, 1605, Value::object());
    ASSERT_EQ(tower["code"], 1000) << tower.dump();
    ASSERT_NO_FATAL_FAILURE(ExpectVersusFight(tower, FightData::TOWER_FIGHT, Decided::kByStrength));

    // replays keep the recorded fight, with figures that tell it
    for (const auto& [history, replay] : {std::pair<std::uint32_t, std::uint32_t>{1304, 1309}, {1316, 1317}}) {
        const Value rows = Reply(veteran, history, {{"fight_type", 1}})["data"];
        ASSERT_FALSE(rows.empty());
        // The list's first row supplies the log id for the matching replay request: 1304 goes with
        // 1309 and 1316 with 1317.
        const Value again = Reply(veteran, replay, {{"User_Fight_Log_Id", rows[0]["User_Fight_Log_Id"]}});
        ASSERT_EQ(again["code"], 1000);
        ASSERT_NO_FATAL_FAILURE(ExpectVersusFight(again, FightData::ARENA_REPLAY, Decided::kAsRecorded));
    }

    // the arena fight the guide's module 13 waits for is won, as the guide needs it
    const int player1 = SignIn(kPlayer1);
    const Value guided = Reply(player1, 1301, {{"enemy_User_Zone_Id", 20005}});
    ASSERT_EQ(guided["code"], 1000) << guided.dump();
    EXPECT_EQ(guided["data"]["winner"], 1);
    // The opponent is the one the veteran lost to above, but this outcome is set by the guide, so
    // lone fighters' rounds are counted as recorded and not by who is present.
    ASSERT_NO_FATAL_FAILURE(ExpectVersusFight(guided, FightData::ARENA_FIGHT, Decided::kFixed));
}

}  // namespace
}  // namespace fight_test
