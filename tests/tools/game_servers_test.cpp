// The loopback test servers answer from their fixtures and point their replies at each other.
#include <gtest/gtest.h>

#include <chrono>

#include "engine/log.h"
#include "game/data/user_info_parsers.h"
#include "native/client_net_mgr.h"
#include "native/io_loop.h"
#include "support/net_pump.h"
#include "testserver/lib/game_servers.h"
#include "testserver/lib/handlers_hub.h"

namespace {

using testsupport::PumpUntil;

// Runs the loopback servers and a real client on the same io loop, so requests travel over sockets
// while each test stays in one thread of control. Nothing arrives until a test pumps the loop
// through PumpUntil or PumpFor. Every message from every connection, whether a reply or a push, is
// appended to the one list `replies` in order of arrival. A test therefore notes the list's size,
// sends, pumps until the list has grown by the expected number, and reads from the noted index on.
class GameServersTest : public testing::Test {
protected:
    // Connects and returns the connection id only once the client has been told it is connected,
    // so the caller can send at once. Connections are counted and not told apart, which works
    // because each Open waits for its own before the next one starts.
    int Open(std::uint16_t port) {
        const int id = mgr.CNM_ConnectToSrv("127.0.0.1", port, 2000);
        mgr.CNM_SetMsgCbFun(id, [this](int, int notify, int, int protoId, int, const std::string& json) {
            if (notify == native::kNotifyConnected) ++connected;
            // A body that does not parse is stored as null and still counts as a message, so a
            // wait on the list's size ends and the checks on the body fail instead.
            if (notify == native::kNotifyMessage) replies.push_back({protoId, engine::ParseJson(json).value_or(nullptr)});
            return 10;
        });
        // The target is read after the connect call, which relies on the connected notice being
        // delivered only while the loop is pumped. A notice counted before this line would make
        // the wait run out.
        const int want = connected + 1;
        EXPECT_TRUE(PumpUntil([&] { return connected == want; }));
        return id;
    }
    // Sends one request and returns the newest message, without comparing its protocol id with the
    // one asked. It suits requests answered by a single message; where pushes come along, the
    // tests call CNM_SendData themselves and wait for the full number.
    engine::Value Ask(int id, int protoId, const std::string& body = "{}") {
        const std::size_t before = replies.size();
        mgr.CNM_SendData(id, 1001, protoId, 1, body);
        EXPECT_TRUE(PumpUntil([&] { return replies.size() > before; })) << "reply to " << protoId;
        // After a wait that ran out, a null value is returned, so that an older reply is not taken
        // for the answer.
        return replies.size() > before ? replies.back().second : engine::Value();
    }

    // Declared first, so it is built before the servers and destroyed after them, and what they
    // log in between can be looked up.
    engine::LogCapture log;
    testserver::GameServers servers{native::IoContext()};
    native::ClientNetMgr mgr{native::IoContext()};
    // Protocol id and parsed body of each message received, pushes included, for all connections
    // of the test together.
    std::vector<std::pair<int, engine::Value>> replies;
    int connected = 0;
};

TEST_F(GameServersTest, ServerChoiceNamesTheGameServerOfTheSet) {
    const int login = Open(servers.login.Port());
    EXPECT_EQ(Ask(login, 1100, R"({"User_Name":"player1","Password":"secret1","User_Login_Type":0})")["code"], 1000);
    const engine::Value choice = Ask(login, 1101, R"({"Server_Id":1})");
    EXPECT_EQ(choice["data"]["Port"], servers.game.Port());
    EXPECT_EQ(choice["data"]["Ip"], "127.0.0.1");
    // The port is taken from the reply and not from the server set, so the address handed to the
    // client is itself shown to lead to a game server.
    const int game = Open(static_cast<std::uint16_t>(choice["data"]["Port"].get<int>()));
    const engine::Value info = Ask(game, 1104);
    // The player information bundles whole replies under their protocol ids, so the player's own
    // record has a code and data of its own one level further down.
    EXPECT_EQ(info["data"]["1104"]["code"], 1000);
    EXPECT_EQ(servers.login.ReceivedWith(1101).at(0).json["Server_Id"], 1);
}

TEST_F(GameServersTest, AClaimedTaskGivesWayToItsFollowUpAndIsNeverRewardedTwice) {
    const int game = Open(servers.game.Port());
    // Asks for the player information afresh on each call, so it sees the server's present state.
    // Each call also adds a message to `replies`, which is why `before` is taken after the calls
    // that precede the claim.
    auto listed = [&](std::int64_t id) {
        const engine::Value tasks = Ask(game, 1104)["data"]["2101"];
        for (const auto& [key, task] : tasks.items()) {
            // The task part can hold entries that are not tasks; those that are no objects are
            // passed over before the id is read.
            if (task.is_object() && engine::GetInt(task, "Task_SerialId", 0) == id) return true;
        }
        return false;
    };
    ASSERT_TRUE(listed(211001)) << "the fixture player holds the done task";
    EXPECT_EQ(Ask(game, 2102, R"({"Task_SerialId":119001})")["code"], 1001) << "a task not done yet";
    EXPECT_EQ(Ask(game, 2102, R"({"Task_SerialId":999})")["code"], 1001) << "a task the player lacks";

    const std::size_t before = replies.size();
    // One claim brings four messages, so Ask, which returns after the first, cannot be used here.
    mgr.CNM_SendData(game, 1001, 2102, 1, R"({"Task_SerialId":211001})");
    // the task row's rewards: one item 91004 and 2000 gold
    ASSERT_TRUE(PumpUntil([&] { return replies.size() >= before + 4; })) << "the item, the gold, the follow-up and the reward";
    EXPECT_EQ(replies[before].first, 1704) << "the item reaches the bag first";
    EXPECT_EQ(replies[before + 1].first, 1106) << "then the gold reaches the record";
    EXPECT_EQ(replies[before + 2].first, 2101);
    // A pushed task list is an object keyed by position from "1", not an array.
    EXPECT_EQ(replies[before + 2].second["data"]["1"]["Task_SerialId"], 211002);
    EXPECT_EQ(replies[before + 2].second["data"]["1"]["state"], 1);
    EXPECT_EQ(replies[before + 3].first, 2102);
    EXPECT_EQ(replies[before + 3].second["code"], 1000);
    // The reply lists the gold row before the item row, though the item was pushed first: [1, 1,
    // 2000] is the 2000 gold and [4, 91004, 1] the one item 91004.
    EXPECT_EQ(replies[before + 3].second["data"], engine::Value::parse("[[1, 1, 2000], [4, 91004, 1]]"));

    // The second claim gets the same 1001 as a task the player lacks, since the claimed task has
    // left the list.
    EXPECT_EQ(Ask(game, 2102, R"({"Task_SerialId":211001})")["code"], 1001) << "claimed once only";
    EXPECT_FALSE(listed(211001));
    EXPECT_TRUE(listed(211002)) << "the player information carries the follow-up";
}

TEST_F(GameServersTest, ChatListNamesTheChatRoomOfTheSet) {
    const int list = Open(servers.chatList.Port());
    // This reply spells its key `port` in lower case, while the server choice of the login server
    // uses `Port`.
    EXPECT_EQ(Ask(list, 1822)["data"]["port"], servers.chatRoom.Port());
}

TEST_F(GameServersTest, HeldRepliesWaitForRelease) {
    const int login = Open(servers.login.Port());
    servers.login.HoldReplies(true);
    mgr.CNM_SendData(login, 1001, 1103, 5, "{}");
    // Waiting until the server has recorded the request gives the next check its meaning: the list
    // is empty because the reply is held, not because the request is still on its way.
    ASSERT_TRUE(PumpUntil([&] { return servers.login.ReceivedWith(1103).size() == 1; }));
    EXPECT_TRUE(replies.empty());
    servers.login.ReleaseHeld();
    ASSERT_TRUE(PumpUntil([&] { return replies.size() == 1; }));
    EXPECT_EQ(replies[0].first, 1103);
}

TEST_F(GameServersTest, AddedHandlerAnswersAndUnknownIdIsOnlyRecorded) {
    // The set already answers 2102 as the task claim; a handler added with On takes its place, as
    // the echoed value shows.
    servers.game.On(2102, [&](testserver::Session& s, const testserver::Message& m) {
        servers.game.Reply(s, m, {{"code", 1000}, {"echo", m.json["Task_Id"]}});
    });
    const int game = Open(servers.game.Port());
    EXPECT_EQ(Ask(game, 2102, R"({"Task_Id":42})")["echo"], 42);
    // Nothing answers 2999, so the test waits for the server's record of the request; Ask would
    // wait in vain for a reply.
    mgr.CNM_SendData(game, 1001, 2999, 2, "{}");
    ASSERT_TRUE(PumpUntil([&] { return servers.game.ReceivedWith(2999).size() == 1; }));
    EXPECT_TRUE(log.Contains("no handler for protocol 2999"));
}

TEST_F(GameServersTest, DelayedReplyWaitsItsTime) {
    const int login = Open(servers.login.Port());
    servers.login.SetReplyDelay(std::chrono::milliseconds(40));
    // The clock starts after the connection stands, so connecting cannot make up part of the 40
    // ms. Only the lower bound is checked, because a busy machine may take longer.
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(Ask(login, 1103)["code"], 1000);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(40));
}

TEST_F(GameServersTest, StoppedReadingHoldsMessagesUntilResumed) {
    const int game = Open(servers.game.Port());
    // The client can learn of the connection before the server has its session, so the session is
    // waited for before it is used.
    ASSERT_TRUE(PumpUntil([&] { return servers.game.LastSession() != nullptr; }));
    auto session = servers.game.LastSession();
    session->StopReading();
    for (int i = 1; i <= 3; ++i) mgr.CNM_SendData(game, 1001, 2998, i, "{}");
    // Pumps for a fixed time, since there is no event to wait for: the messages get the chance to
    // arrive, and the check after it shows that they were not read.
    testsupport::PumpFor(30);
    EXPECT_TRUE(servers.game.ReceivedWith(2998).empty());
    session->ResumeReading();
    ASSERT_TRUE(PumpUntil([&] { return servers.game.ReceivedWith(2998).size() == 3; }));
}

TEST(GameServersFixtures, MissingFixtureNamesTheFile) {
    try {
        // The loader joins the folder and the name and adds the extension, so "login" is reported
        // as /nonexistent-dir/login.json. No server is needed, hence a plain TEST.
        testserver::LoadFixture("/nonexistent-dir", "login");
        FAIL() << "expected an error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("/nonexistent-dir/login.json"), std::string::npos);
    }
}


// Point recovery adds the point of the kind asked for once its time has come, pushes the change
// before the reply, and grants nothing while no point is due.
TEST_F(GameServersTest, PointRecoveryAddsOnePointAndPushesIt) {
    const int game = Open(servers.game.Port());
    // For a refused case the key is null and the value 0; the loop goes on to the next case before
    // either is read.
    struct Case {
        const char* body;
        bool ok;
        const char* key;
        std::int64_t value;
    };
    // the fixture player: AP 40 of 60, BP 12 of 20
    const Case cases[] = {{R"({"addType":1})", true, "User_Energy", 41},
                          {R"({"addType":2})", true, "User_Physicl", 13},
                          {R"({"addType":7})", false, nullptr, 0},
                          {"{}", false, nullptr, 0}};
    // the fixture's dates are ten minutes before its clock: one six-minute step has passed
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        const std::size_t before = replies.size();
        mgr.CNM_SendData(game, 1001, 1109, 3, c.body);
        // A granted point brings two messages, the push and the reply; a refusal brings the reply
        // alone. The two kinds wait on separate times, so granting the first leaves the second
        // still due.
        ASSERT_TRUE(PumpUntil([&] { return replies.size() >= before + (c.ok ? 2 : 1); }));
        if (!c.ok) {
            EXPECT_EQ(replies[before].first, 1109);
            EXPECT_EQ(replies[before].second["result"], false);
            continue;
        }
        ASSERT_EQ(replies[before].first, 1106) << "the push comes before the reply";
        EXPECT_EQ(replies[before].second["data"][c.key], c.value);
        EXPECT_EQ(replies[before + 1].first, 1109);
        EXPECT_EQ(replies[before + 1].second["result"], true);
    }
    // asked again at once, no step has passed: every request is refused and grants nothing
    const std::size_t before = replies.size();
    // All thirty are sent before any answer is read. A granted point would put an 1106 push among
    // the messages and fail the id check below.
    for (int i = 0; i < 30; ++i) mgr.CNM_SendData(game, 1001, 1109, 4, R"({"addType":2})");
    ASSERT_TRUE(PumpUntil([&] { return replies.size() >= before + 30; }));
    for (std::size_t i = before; i < replies.size(); ++i) {
        EXPECT_EQ(replies[i].first, 1109);
        EXPECT_EQ(replies[i].second["code"], 1001);
    }
    // 13 is the fixture's 12 plus the one point granted in the loop above; the thirty refusals
    // left it there.
    EXPECT_EQ(servers.Accounts().PlayerKey("User_Physicl"), 13) << "no point before its time";
}

// The screens still to come read the fixture player's values: every key the record parses is there
// and in a form its parser takes.
TEST_F(GameServersTest, ThePlayerInformationCarriesEveryKeyOfThePlayerRecordInItsForm) {
    const int game = Open(servers.game.Port());
    const engine::Value player = Ask(game, 1104)["data"]["1104"]["data"];
    ASSERT_TRUE(player.is_object());
    // One record takes all the values in turn; only whether each parser accepts its value matters
    // here, not what the record ends up holding.
    UserInfo record;
    for (const auto& [key, parse] : UserInfoParsers()) {
        SCOPED_TRACE(key);
        const engine::Value* value = engine::Find(player, key);
        ASSERT_NE(value, nullptr) << "missing from the fixture player";
        EXPECT_TRUE(parse(record, *value)) << "a form its parser refuses";
    }
    // The loop has shown that every parser's key is present, so equal sizes leave no room for a
    // further key in the player record.
    EXPECT_EQ(player.size(), UserInfoParsers().size()) << "a key no parser reads";
}

TEST_F(GameServersTest, HubPushesReachEveryConnection) {
    Open(servers.game.Port());
    // The pushes go out without any request. The single task given as a list arrives under the key
    // "1", while the notices arrive as the array they were passed as.
    testserver::PushTasks(servers.game, {engine::Value{{"Task_SerialId", 119001}, {"state", 2}}});
    testserver::PushNotices(servers.game, engine::Value::array({engine::Value{{"Notice_Type", 2}}}));
    testserver::PushPoints(servers.game, 5, 6, 1767225600);
    ASSERT_TRUE(PumpUntil([&] { return replies.size() == 3; }));
    EXPECT_EQ(replies[0].first, 2101);
    EXPECT_EQ(replies[0].second["data"]["1"]["Task_SerialId"], 119001);
    EXPECT_EQ(replies[1].first, 1991);
    EXPECT_EQ(replies[1].second["data"][0]["Notice_Type"], 2);
    EXPECT_EQ(replies[2].first, 1106);
    EXPECT_EQ(replies[2].second["data"]["User_Physicl"], 6);
}

}  // namespace

// --- the guild war ------------------------------------------------------------------------------

class UnionWarsBookTest : public GameServersTest {
protected:
    void SetUp() override {
        // The clock reads the member at each call, so a test moves the guild war's time simply by
        // changing `now`, with no waiting.
        servers.UnionWars().SetClock([this] { return now; });
        game = Open(servers.game.Port());
    }
    // The replies after the last `before`, as (protocol id, body).
    std::vector<std::pair<int, engine::Value>> Since(std::size_t before) const { return {replies.begin() + static_cast<std::ptrdiff_t>(before), replies.end()}; }

    std::int64_t now = 1767225600;
    int game = 0;
};

TEST_F(UnionWarsBookTest, TheRoundsTimesAreSetAroundTheClockForEachPhaseAndThenStand) {
    using Phase = testserver::UnionWarsBook::Phase;
    struct Case {
        const char* name;
        Phase phase;
        bool applyOver, fightBegun, fightOver;
    };
    // A phase is the place of the clock among three rising times: the end of the applications, the
    // start of the fight and its end. For Fight the first two must lie behind `now` and the third
    // ahead of it.
    const Case cases[] = {
        {"BeforeApply", Phase::BeforeApply, false, false, false},
        {"Preparation", Phase::Preparation, true, false, false},
        {"Fight", Phase::Fight, true, true, false},
        {"Over", Phase::Over, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        servers.UnionWars().SetPhase(c.phase);
        const engine::Value data = Ask(game, 2402)["data"];
        const std::int64_t a = data["cutdownApply"].get<std::int64_t>(), f = data["cutdownFight"].get<std::int64_t>(),
                           o = data["overFight"].get<std::int64_t>();
        EXPECT_TRUE(a < f && f < o);
        EXPECT_EQ(now > a, c.applyOver);
        EXPECT_EQ(now > f, c.fightBegun);
        EXPECT_EQ(now > o, c.fightOver);
        EXPECT_EQ(data["City"]["3"], "青云") << "the rest as the fixture has it";
        // The advance is kept for the next case, so each later phase is laid around a later clock.
        // Within a case it shows that a second request does not compute the times anew.
        now += 100;
        EXPECT_EQ(Ask(game, 2402)["data"]["cutdownFight"], f) << "the clock runs on, the round stands";
    }
}

TEST_F(UnionWarsBookTest, WithoutAPhaseTheFirstCityDataOpensTheRoundBeforeTheApplicationsClose) {
    // Moved before the first request, so the check below holds only if the round is laid around
    // the clock at that request, not around its value at set-up.
    now += 5000;
    const engine::Value data = Ask(game, 2402)["data"];
    EXPECT_GT(data["cutdownApply"].get<std::int64_t>(), now);
    // The book's own end times must be the ones sent to the client, or the server would close the
    // applications at another moment than the screen shows.
    EXPECT_EQ(servers.UnionWars().ApplyEnd(), data["cutdownApply"]);
    EXPECT_EQ(servers.UnionWars().FightEnd(), data["overFight"]);
}

TEST_F(UnionWarsBookTest, CityCountsAnyValueAndApplicationsAnswerTheirCode) {
    testserver::UnionWarsBook& wars = servers.UnionWars();
    // A set count is sent back as it is, be it a number, a negative one or text; a city without a
    // set count keeps the fixture's.
    wars.SetCityCount(2, 9);
    wars.SetCityCount(6, -1);
    wars.SetCityCount(7, "many");
    EXPECT_EQ(Ask(game, 2403, R"({"City_Id":2})")["data"], 9);
    EXPECT_EQ(Ask(game, 2403, R"({"City_Id":"6"})")["data"], -1) << "a city id sent as text";
    EXPECT_EQ(Ask(game, 2403, R"({"City_Id":7})")["data"], "many");
    EXPECT_EQ(Ask(game, 2403, R"({"City_Id":8})")["data"], 3) << "the fixture's count";

    // The code stays set for all later applications until it is changed again. Any refusal must
    // leave both the marked cities and the counts alone, which the next two checks read back.
    wars.SetApplyCode(1007);
    const engine::Value refused = Ask(game, 2404, R"({"City_Id":2})");
    EXPECT_EQ(refused["code"], 1007);
    EXPECT_EQ(Ask(game, 2402)["data"]["attCityId"], engine::Value::array({5})) << "a refused application marks nothing";
    EXPECT_EQ(Ask(game, 2403, R"({"City_Id":2})")["data"], 9);

    wars.SetApplyCode(1000);
    EXPECT_EQ(Ask(game, 2404, R"({"City_Id":2})")["code"], 1000);
    EXPECT_EQ(Ask(game, 2404, R"({"City_Id":7})")["code"], 1000);
    // Accepted cities are appended after the fixture's city 5 in the order they were applied for.
    EXPECT_EQ(Ask(game, 2402)["data"]["attCityId"], engine::Value::array({5, 2, 7}));
    // City 2 goes from the set 9 to 10, which also shows that the refused application before it
    // was not counted.
    EXPECT_EQ(Ask(game, 2403, R"({"City_Id":2})")["data"], 10) << "one more applicant";
    EXPECT_EQ(Ask(game, 2403, R"({"City_Id":7})")["data"], "many") << "no number to count on";
}

TEST_F(UnionWarsBookTest, JoiningAndLeavingACityBattleChangeItsCountAndPushIt) {
    const engine::Value before = Ask(game, 2405)["data"];
    ASSERT_EQ(before["Attack"][0]["applyNumber"], 4);
    const std::size_t asked = replies.size();
    mgr.CNM_SendData(game, 1001, 2408, 1, R"({"City_Id":5,"Type":1})");
    // Two messages are due, and here the reply comes before the push, the reverse of the task
    // claim and the point recovery.
    ASSERT_TRUE(PumpUntil([&] { return replies.size() >= asked + 2; }));
    auto got = Since(asked);
    EXPECT_EQ(got[0].first, 2408);
    EXPECT_EQ(got[0].second["code"], 1000);
    EXPECT_EQ(got[1].first, 1106);
    EXPECT_EQ(got[1].second["data"]["UnionFightList"],
              (engine::Value{{"ApplyNumber", 5}, {"City_Id", 5}, {"FighterList", engine::Value::array()}, {"Type", 1}}));
    // Asked anew to show that the change was kept in the server's state and not only pushed: the
    // attackers' count has gone from 4 to 5.
    const engine::Value joined = Ask(game, 2405)["data"];
    EXPECT_EQ(joined["MyApplyCityId"], 5);
    EXPECT_EQ(joined["Attack"][0]["applyNumber"], 5);

    const std::size_t left = replies.size();
    mgr.CNM_SendData(game, 1001, 2409, 1, R"({"City_Id":3,"Type":2})");
    ASSERT_TRUE(PumpUntil([&] { return replies.size() >= left + 2; }));
    // The push follows the reply again, so it is the second message: 6 defenders less the one who
    // left make 5.
    EXPECT_EQ(Since(left)[1].second["data"]["UnionFightList"]["ApplyNumber"], 5) << "the defence's 6 less one";
    EXPECT_EQ(Ask(game, 2405)["data"]["MyApplyCityId"], 0);

    const std::size_t unknown = replies.size();
    EXPECT_EQ(Ask(game, 2408, R"({"City_Id":8,"Type":1})")["result"], false) << "no battle over that city";
    EXPECT_EQ(replies.size(), unknown + 1) << "and nothing pushed";
}

TEST_F(UnionWarsBookTest, TheCurrentBattleIsTheFixturesOrANamedBodyAndAnyIdFailsOnDemand) {
    const engine::Value rs = Ask(game, 2412)["data"]["rs"];
    ASSERT_EQ(rs.size(), 4u);
    std::vector<int> winners;
    int withoutDuels = 0;
    for (const auto& battle : rs) {
        // A battle without duels is counted apart and its winner is not read; the four battles are
        // three with winners 1, 2 and 1 and one without duels.
        if (!battle.contains("fightData")) {
            ++withoutDuels;
            continue;
        }
        winners.push_back(battle["winner"].get<int>());
    }
    EXPECT_EQ(winners, (std::vector<int>{1, 2, 1}));
    EXPECT_EQ(withoutDuels, 1);
    servers.UnionWars().UseCurrentBattle("2412_empty");
    EXPECT_TRUE(Ask(game, 2412)["data"]["rs"].empty());
    servers.UnionWars().UseCurrentBattle("2412_failed");
    EXPECT_EQ(Ask(game, 2412)["result"], false);
    // An unknown name throws at the call itself, so a misspelt body shows up in the test's set-up
    // and not later as an odd reply.
    EXPECT_THROW(servers.UnionWars().UseCurrentBattle("2412_none"), std::runtime_error);
    servers.UnionWars().UseCurrentBattle("");
    EXPECT_EQ(Ask(game, 2412)["data"]["rs"].size(), 4u);

    // The failure is kept for one protocol id and used up by the next request with that id, after
    // which the usual handler answers again.
    servers.UnionWars().FailNext(2413, 1003);
    const engine::Value failed = Ask(game, 2413, R"({"fight_path":"wars/2/5/1.json"})");
    EXPECT_EQ(failed["result"], false);
    EXPECT_EQ(failed["code"], 1003);
    EXPECT_EQ(Ask(game, 2413, R"({"fight_path":"wars/2/5/1.json"})")["code"], 1000) << "only the next one";
    servers.UnionWars().FailNext(2402, 1201);
    EXPECT_EQ(Ask(game, 2402)["code"], 1201);
}

TEST_F(GameServersTest, TheServerClockRunsOnFromThePlayerInformationsTime) {
    const std::int64_t fixture = servers.Accounts().PlayerKey("Server_Time").get<std::int64_t>();
    // Until a player information has been sent the clock stands at the fixture's time, so the two
    // are exactly equal.
    EXPECT_EQ(servers.Accounts().ServerNow(), fixture) << "before any player information";
    const int game = Open(servers.game.Port());
    const engine::Value info = Ask(game, 1104);
    const std::int64_t sent = info["data"]["1104"]["data"]["Server_Time"].get<std::int64_t>();
    const std::int64_t now = servers.Accounts().ServerNow();
    EXPECT_GE(now, sent);
    // The clock now runs with real time, so a few seconds are allowed for the time between the
    // reply being made and the clock being read.
    EXPECT_LE(now, sent + 5);
}

TEST(UnionWarsPhaseNames, TheProgramsPhaseNamesPickTheirPhase) {
    using Phase = testserver::UnionWarsBook::Phase;
    EXPECT_EQ(testserver::UnionWarsPhaseNamed("before-apply"), Phase::BeforeApply);
    EXPECT_EQ(testserver::UnionWarsPhaseNamed("preparation"), Phase::Preparation);
    EXPECT_EQ(testserver::UnionWarsPhaseNamed("fight"), Phase::Fight);
    EXPECT_EQ(testserver::UnionWarsPhaseNamed("over"), Phase::Over);
    // Names are matched with their case, so a capital letter gives no phase rather than the
    // nearest one.
    EXPECT_EQ(testserver::UnionWarsPhaseNamed("Fight"), std::nullopt);
    EXPECT_EQ(testserver::UnionWarsPhaseNamed(""), std::nullopt);
}
