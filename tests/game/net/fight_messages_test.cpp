// Fight messages: the bodies the server receives, the battle records the fight replies announce,
// the lists and the world-boss record, and the boxes of failed replies.
#include <ctime>

#include <gtest/gtest.h>

#include "game/data/data_manager.h"
#include "game/net/module_messages_fixture.h"
#include "game/ui/fight/fight_data.h"
#include "testserver/lib/game_servers.h"

namespace {

using engine::Value;
using module_messages::MessagesTest;
using module_messages::RequestCase;

// A copy of one fight announcement, kept so that tests can look at it after the event is over.
struct Announced {
    int key;
    FightData record;
    Value reply;
};

// Adds to the shared message fixture a record of each announced fight. Events that carry a battle
// record end up in fights; the other announcements are heard through the base class.
class FightMessagesTest : public MessagesTest {
protected:
    void SetUp() override {
        MessagesTest::SetUp();
        // The helper's fight is announced under its message number, 1308, while the other fights
        // use the two start events.
        for (int key : {gEventId.FIGHT_START_PVP, gEventId.FIGHT_START_PVE, 1308}) {
            gEvent->Reg(key, &fightOwner_, "fight", [this, key](const EventArg& arg) {
                const FightData* record = arg.Get<FightData>();
                // On failure this leaves only the callback, so the null record is never
                // dereferenced and no entry is added.
                ASSERT_NE(record, nullptr) << "a fight is announced with its battle record";
                fights.push_back({key, *record, arg.Data()});
            });
        }
        // Connecting comes last, when the fight listeners are in place; each test therefore starts
        // with an open connection.
        ConnectGame();
    }

    // The last announced fight, checked to be of that key.
    const FightData& LastFight(int key) {
        // Gives the function something to return by reference when no fight was announced. The
        // EXPECT has then already failed the test, and the caller can go on reading without a
        // crash.
        static const FightData none;
        EXPECT_FALSE(fights.empty());
        if (fights.empty()) return none;
        // A wrong key fails the test but the record is still returned. The reference points into
        // fights and goes stale when another fight is added.
        EXPECT_EQ(fights.back().key, key);
        return fights.back().record;
    }

    // Grows over the whole test and is not cleared between cases, so sizes count every fight since
    // SetUp.
    std::vector<Announced> fights;

private:
    int fightOwner_ = 0;
};

// Fragments of the expected bodies, joined to their neighbours by literal concatenation. The
// bodies are compared as text and list their keys in byte order, capitals before small letters, so
// a new field has to go in at its sorted place.
#define SERIAL R"("serial_id":880001)"
#define ZONE R"("User_Zone_Id":20001)"

TEST_F(FightMessagesTest, EachRequestSendsItsRecordAndItsReplyIsAnnounced) {
    // Declared at test scope, like history below, because the checks capture both by reference and
    // run later in the loop.
    const Value enemy{{"id", 20002}, {"name", "对手甲"}, {"level", 15}, {"rank", 3}, {"teamId", 21}, {"winPoint", 120},
                      {"rewardWinPoint", 12}, {"tTeamCfg", {{"1", 10021}, {"5", 10011}}}};
    // The rows are expected in this order, 104, 106, 105, and not sorted by id. The last row ends
    // in two plain true values: its text had only three digits, and the entries no digit replaces
    // keep their default.
    const Value history = Value::array(
        {{{"logId", 104}, {"enemyId", 20002}, {"enemyName", "对手甲"}, {"isOwnWin", true}, {"fightProcess", {1, 0, 1, 0, 1}}},
         {{"logId", 106}, {"enemyId", 20005}, {"enemyName", "对手丁"}, {"isOwnWin", false}, {"fightProcess", {0, 1, 1, 0, 0}}},
         {{"logId", 105}, {"enemyId", 20006}, {"enemyName", "对手戊"}, {"isOwnWin", true}, {"fightProcess", {1, 0, 1, true, true}}}});
    // The bodies show what the requests settle themselves: a requestCount of 5 still asks for 10,
    // a refresh sends type 2 instead of 1, and a missing step goes out as 0. Attack type 2 reports
    // 10027 and type 1 reports 10026. Checks that call LastFight belong to cases with event 0,
    // since their outcome is read from fights.
    const RequestCase cases[] = {
        {"EnemyRefreshAsksForTen", [] { gNetReq->ReqEnemyList({{"isRefresh", true}, {"requestCount", 5}}); }, 1305,
         "{" ZONE R"(,"get_count":10,"refresh_type":2,)" SERIAL "}", {10042}, gEventId.FIGHT_ENEMY_LIST,
         [&](const Value& arg) { EXPECT_EQ(arg, (Value{{"restRefreshCount", 4}, {"enemyList", {enemy}}})); }},
        {"EnemyList", [] { gNetReq->ReqEnemyList(Value::object()); }, 1305,
         "{" ZONE R"(,"get_count":10,"refresh_type":1,)" SERIAL "}", {}, gEventId.FIGHT_ENEMY_LIST, nullptr},
        {"ArenaFight", [] { gNetReq->ReqPVPFight({{"enemyUserId", 20002}}); }, 1301,
         R"({"enemy_User_Zone_Id":20002,"my_User_Zone_Id":20001,)" SERIAL "}", {10041}, 0,
         [&](const Value&) {
             // The reference is taken afresh inside the check, when this case's fight is the last
             // one in the list.
             const FightData& f = LastFight(gEventId.FIGHT_START_PVP);
             EXPECT_TRUE(f.isPvP);
             EXPECT_EQ(f.fightType, FightData::ARENA_FIGHT);
             EXPECT_EQ(f.tFightRoundData.size(), 10u);
             EXPECT_EQ(f.tEnemyInfo.userName, "对手甲");
             EXPECT_EQ(fights.back().reply["code"], 1000) << "the reply travels beside the record";
         }},
        {"MonsterFightAllOut", [] { gNetReq->ReqPVEFight({{"step", 3}, {"copyId", 5}, {"attack_type", 2}}); }, 1303,
         R"({"Fuben_Id":5,"Step":3,)" ZONE R"(,"attack_type":2,)" SERIAL "}", {10027}, 0,
         [&](const Value&) {
             const FightData& f = LastFight(gEventId.FIGHT_START_PVE);
             EXPECT_FALSE(f.isPvP);
             EXPECT_EQ(f.fightType, FightData::BOSS_FIGHT) << "a boss monster makes it a boss fight";
         }},
        {"MonsterFightWithoutStep", [] { gNetReq->ReqPVEFight({{"copyId", 5}, {"attack_type", 1}}); }, 1303,
         R"({"Fuben_Id":5,"Step":0,)" ZONE R"(,"attack_type":1,)" SERIAL "}", {10026}, 0, nullptr},
        {"History", [] { gNetReq->ReqFightHistory({{"fightType", 1}}); }, 1304, "{" ZONE R"(,"fight_type":1,)" SERIAL "}",
         {}, gEventId.E_FIGHT_HISTORY_RESP,
         [&](const Value& arg) {
             EXPECT_EQ(arg["recordData"], history);
             EXPECT_EQ(arg["fightType"], 1);
         }},
        {"Replay", [] { gNetReq->ReqFightReplay({{"logId", 104}}); }, 1309,
         R"({"User_Fight_Log_Id":104,)" ZONE "," SERIAL "}", {}, 0,
         [&](const Value&) {
             // The request names only log id 104, which is the row of 对手甲 in history above, so the
             // enemy's name shows that the right row was used.
             const FightData& f = LastFight(gEventId.FIGHT_START_PVP);
             EXPECT_EQ(f.fightType, FightData::ARENA_REPLAY);
             EXPECT_EQ(f.ownName, "测试玩家");
             EXPECT_EQ(f.tEnemyInfo.userName, "对手甲") << "the history row asked for is the one replayed";
         }},
        {"BossHelpUnused", [] { gNetReq->ReqBossHelp({{"copyId", 4}}); }, 1306, R"({"Fuben_Id":4,)" ZONE "," SERIAL "}",
         {}, 1306, nullptr},
        {"RankInfo", [] { gNetReq->ReqRankFightInfo(); }, 1313, "{" SERIAL "}", {}, gEventId.E_RANK_FIGHT_INFO_RESP,
         [](const Value& arg) { EXPECT_EQ(engine::GetOr(engine::GetOr(arg, "myinfo"), "Ranking"), 51) << "the info at the top level"; }},
        {"RankMatchAgain", [] { gNetReq->ReqMatchRankFightCompetitor({{"matchType", 1}}); }, 1315,
         R"({"request_type":1,)" SERIAL "}", {10046}, gEventId.E_RANK_FIGHT_MATCH_RESP, nullptr},
        {"RankMatchOnOpen", [] { gNetReq->ReqMatchRankFightCompetitor({{"matchType", 0}}); }, 1315,
         R"({"request_type":0,)" SERIAL "}", {}, gEventId.E_RANK_FIGHT_MATCH_RESP, nullptr},
        {"RankFight", [] { gNetReq->ReqRankFightFight({{"enemyUserId", 20004}}); }, 1314,
         R"({"enemy_User_Zone_Id":20004,"my_User_Zone_Id":20001,)" SERIAL "}", {10045}, gEventId.E_RANK_FIGHT_FIGHT_RESP,
         [](const Value& arg) { EXPECT_TRUE(arg["data"].contains("step2")) << "passed on as received"; }},
        {"WorldBossInfo", [] { gNetReq->ReqWorldBossInfo({{"reportID", 0}}); }, 1310, R"({"reportID":0,)" SERIAL "}", {},
         gEventId.E_WORLD_BOSS_RESP,
         [](const Value& arg) {
             EXPECT_EQ(arg["successed"], true);
             EXPECT_EQ(arg["bossId"], 202001);
             EXPECT_EQ(arg["hp"], 880000);
             EXPECT_EQ(arg["remainTime"], 1800);
             EXPECT_EQ(arg["score"], 3200);
             // index counts from 1, so the second entry of the list carries 2.
             EXPECT_EQ(arg["damages"][1], (Value{{"index", 2}, {"name", "玩家乙"}, {"damage", 31000}}));
             EXPECT_EQ(arg["mvp"], (Value{{"name", "玩家甲"}, {"level", 20}, {"attack", 5200}, {"defence", 4100},
                                          {"cardId", 10032}, {"cardQuality", 4}}));
             // The request named report 0 and the second report has id 2: ids are numbered on from
             // the id asked for.
             EXPECT_EQ(arg["reports"][1], (Value{{"reportType", 2}, {"userName", "玩家甲"}, {"bossId", 202001},
                                                 {"damage", 0}, {"id", 2}}))
                 << "the reports follow the id the request named";
         }},
        {"WorldBossFightAllOut", [] { gNetReq->ReqWorldBossFight({{"attackType", 2}}); }, 1311,
         R"({"attack_type":2,)" SERIAL "}", {10027}, 1311,
         [](const Value& arg) { EXPECT_TRUE(arg["data"].contains("step1")); }},
        {"AskFriendsForHelp", [] { gNetReq->DailyBossHelpReq(3); }, 1306, R"({"Fuben_Id":3,)" ZONE "," SERIAL "}",
         {10028}, 1306, nullptr},
        {"HelpList", [] { gNetReq->DailyBossHelpListReq(); }, 1307, "{" ZONE "," SERIAL "}", {}, 1307,
         [](const Value& arg) { EXPECT_EQ(arg["data"][0]["Fight_Boss_Log_Id"], 7001); }},
        {"HelpFight", [] { gNetReq->DailyBossHelpFightReq({{"Fight_Boss_Log_Id", 7001}, {"attack_type", 1}}); }, 1308,
         R"({"Fight_Boss_Log_Id":7001,"attack_type":1,)" SERIAL "}", {10029, 10026}, 0,
         [&](const Value&) { EXPECT_FALSE(LastFight(1308).isPvP); }},
        {"RankHistoryPage2", [] { gNetReq->RankFightHistoryReq(2); }, 1316, "{" ZONE R"(,"fight_type":2,)" SERIAL "}", {},
         1316,
         [](const Value& arg) {
             EXPECT_EQ(arg["fightType"], 2);
             // Five digits replace all five defaults, so no true is left in the expected list.
             EXPECT_EQ(arg["recordData"][0]["fightProcess"], (Value{1, 1, 0, 1, 1}));
         }},
        {"RankReplayStartsAVersusFight", [] { gNetReq->RankFightHistoryVideo(9101); }, 1317,
         R"({"User_Fight_Log_Id":9101,)" SERIAL "}", {}, 0,
         [&](const Value&) { EXPECT_EQ(LastFight(gEventId.FIGHT_START_PVP).fightType, FightData::ARENA_REPLAY); }},
        {"YesterdayReward", [] { gNetReq->RankFightYesterdayRewardReq(); }, 1318, "{" SERIAL "}", {}, 1318, nullptr},
    };
    // Registered before the cases run, to catch the reply to 1317 being raised under its own
    // number. It has to be turned into a versus fight instead.
    Hear(1317, "not-1317");
    for (const auto& c : cases) Run(c);
    EXPECT_EQ(HeardCount("not-1317"), 0);
    EXPECT_TRUE(boxes.empty());
    // Arena fight, two monster fights, replay, helper's fight and rank replay. The rank fight and
    // the world-boss fight pass their replies on as received and must not add to this count.
    EXPECT_EQ(fights.size(), 6u);
}

// One history entry: the two fields as the server may send them, and the list and outcome the
// listener must get.
struct ProcessCase {
    const char* name;
    Value process;
    Value result;
    Value fightProcess;
    bool isOwnWin;
};

TEST_F(FightMessagesTest, FightProcessDigitsReplaceTheFiveEntriesInOrder) {
    // The list starts as five true values and each digit replaces the entry at its place. "101"
    // gives 1, 0, 1 and leaves two true; seven digits make the list seven long; the number 11 is
    // read as the digits 1 and 1. For the outcome, 1 and the text "1" both mean a win, while 0 and
    // "yes" do not.
    const ProcessCase cases[] = {
        {"ShortText", "101", 1, {1, 0, 1, true, true}, true},
        {"LongerText", "1010111", 0, {1, 0, 1, 0, 1, 1, 1}, false},
        {"Number", 11, 1, {1, 1, true, true, true}, true},
        {"ResultAsNumericText", "00000", "1", {0, 0, 0, 0, 0}, true},
        {"ResultAsOtherText", "00000", "yes", {0, 0, 0, 0, 0}, false},
    };
    Hear(gEventId.E_FIGHT_HISTORY_RESP, "history");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Keeps the count below at one for each case and makes heard[0] this case's announcement.
        heard.clear();
        const Value entry{{"Result", c.result}, {"Fight_Process", c.process}};
        // The reply has a code but no result field and is still treated as a success. Value::array
        // keeps the single entry a list.
        Deliver(1304, {{"code", 1000}, {"fight_type", 1}, {"data", Value::array({entry})}});
        ASSERT_EQ(heard.size(), 1u);
        EXPECT_EQ(heard[0].arg["recordData"][0]["fightProcess"], c.fightProcess);
        EXPECT_EQ(heard[0].arg["recordData"][0]["isOwnWin"], c.isOwnWin);
    }
}

TEST_F(FightMessagesTest, HistoryWithoutRecordsShowsItsBoxAndStillAnnouncesAnEmptyList) {
    Hear(gEventId.E_FIGHT_HISTORY_RESP, "history");
    Deliver(1304, {{"result", false}, {"code", 1002}, {"fight_type", 2}});
    // This one succeeds but brings no data. It gets a box text of its own, different from that of
    // the failed reply before it.
    Deliver(1304, {{"result", true}, {"code", 1000}, {"fight_type", 1}});
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, "无战斗记录");
    EXPECT_EQ(boxes[1].text, "无历史记录");
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0].arg["recordData"], Value::array());
    // The fight type is taken over from the failed reply too, so the listener can tell which
    // history is empty.
    EXPECT_EQ(heard[0].arg["fightType"], 2);
    EXPECT_EQ(heard[1].arg["recordData"], Value::array());
}

TEST_F(FightMessagesTest, WorldBossNotOpenShowsTheNextOpeningInLocalTime) {
    // Zeroed first so that the seconds, which are not set below, are 0.
    std::tm local{};
    local.tm_year = 2027 - 1900;
    // Months count from 0 in std::tm, so 2 is March and the box shows 3.
    local.tm_mon = 2;
    local.tm_mday = 7;
    local.tm_hour = 20;
    local.tm_min = 5;
    // A negative value lets mktime work out whether daylight saving applies on that day.
    local.tm_isdst = -1;
    // mktime reads the fields as local time and the box formats in local time, so 20:05 comes back
    // in whatever zone the test runs.
    gDataMgr->GetUserinfo().worldBossOpenTime = static_cast<std::int64_t>(std::mktime(&local));
    Hear(gEventId.E_WORLD_BOSS_RESP, "boss");
    // Only code 1303 leads to the opening time and an announcement; the second reply, with 1002,
    // is there to show the difference.
    Deliver(1310, {{"result", false}, {"code", 1303}});
    Deliver(1310, {{"result", false}, {"code", 1002}});
    ASSERT_EQ(boxes.size(), 2u);
    // Month and day are shown without leading zeros.
    EXPECT_EQ(boxes[0].text, "下次活动开启时间: 3/7 20:05");
    EXPECT_EQ(boxes[1].text, "数据异常，请重新连接！") << "another code shows only the error text";
    ASSERT_EQ(heard.size(), 1u) << "and raises nothing";
    EXPECT_EQ(heard[0].arg["successed"], false);
    EXPECT_EQ(heard[0].arg["damages"], Value::array()) << "listeners get lists as lists";
    EXPECT_EQ(heard[0].arg["reports"], Value::array());
}

TEST_F(FightMessagesTest, FailedRepliesShowTheirBoxesAndStartNoBattle) {
    Deliver(1309, {{"result", false}, {"code", 1002}, {"message", ""}});
    // The result is true here, yet the reply must end in a box, with the text that belongs to code
    // 1003.
    Deliver(1317, {{"result", true}, {"code", 1003}});  // no record to replay
    Deliver(1303, {{"result", false}, {"code", 1002}});
    Deliver(1308, {{"result", false}, {"code", 1002}});
    Deliver(1301, {{"result", false}, {"code", 1002}});
    EXPECT_TRUE(fights.empty());
    std::vector<std::string> texts;
    for (const auto& box : boxes) texts.push_back(box.text);
    // Four texts for five replies, in the order delivered: 1309, 1317, 1303 and 1308. The arena
    // fight's failure takes the titled path and is checked below.
    EXPECT_EQ(texts, (std::vector<std::string>{"数据异常，请重新连接！", "缺少数据", "数据异常，请重新连接！",
                                               "数据异常，请重新连接！"}));
    ASSERT_EQ(titled.size(), 1u) << "the arena fight's box carries the row's title";
    EXPECT_EQ(titled[0].title, "数据异常，请重新连接！");
    // The row's text serves as the title, which leaves a single blank for the body.
    EXPECT_EQ(titled[0].text, " ");
}

TEST_F(FightMessagesTest, MalformedRecordStartsNoBattleAndIsReported) {
    const char* parts[] = {"data", "step1", "step2"};
    for (const char* part : parts) {
        SCOPED_TRACE(part);
        // Loaded again for each part, so that only one part is missing at a time.
        Value reply = testserver::BattleReply(testserver::DefaultFixtureDir(), "pvp");
        // In this reply the record sits directly under "data" and holds both steps, so "data" is
        // removed from the top level and the steps from inside it.
        if (std::string(part) == "data") reply.erase("data");
        else reply["data"].erase(part);
        Deliver(1301, reply);
        EXPECT_TRUE(fights.empty());
        // The log is not cleared between parts; that does no harm because each part is named in
        // its own message.
        EXPECT_TRUE(log.Contains(std::string("missing '") + part + "'")) << log.Joined();
    }
}

TEST_F(FightMessagesTest, HelpPushLeavesThePendingMarkInPlace) {
    // Keeps the answer back so that the request is still pending when the push comes in.
    servers->game.HoldReplies(true);
    gNetReq->ReqRankFightInfo();
    // Waits until the request has reached the server, so the push cannot overtake it.
    ASSERT_TRUE(StepUntil([&] { return !servers->game.ReceivedWith(1313).empty(); }));
    Hear(1312, "help");
    Deliver(1312, {{"data", {{"User_Name", "好友甲"}}}});
    EXPECT_EQ(HeardCount("help"), 1);
    // A push answers no request. If it were taken for a reply, the mark would be gone and the
    // client would no longer count 1313 as pending.
    EXPECT_EQ(gNet->nCurrentRequestId, 1313);
    // The real reply must still clear the mark, which shows that the push left the request in
    // working order.
    servers->game.ReleaseHeld();
    EXPECT_TRUE(StepUntil([] { return gNet->nCurrentRequestId == 0; }));
}

// type is what the caller passes to Parse and expectedType what the record must hold afterwards.
// rounds counts halves, so 10 stands for 5 rounds.
struct RecordCase {
    const char* file;
    bool isPvP;
    int type;
    int expectedType;
    std::size_t rounds;
    std::size_t rewards;
};

TEST_F(FightMessagesTest, FixtureBattleRecordsParseAsTheirFightTypes) {
    // Only dungeon_boss changes its type: it is passed in as an activity fight and comes out as a
    // boss fight. The other four keep theirs.
    const RecordCase cases[] = {
        {"pvp", true, FightData::ARENA_FIGHT, FightData::ARENA_FIGHT, 10, 0},
        {"arena_replay", true, FightData::ARENA_REPLAY, FightData::ARENA_REPLAY, 10, 0},
        {"tower", false, FightData::TOWER_FIGHT, FightData::TOWER_FIGHT, 6, 0},
        {"world_boss", false, FightData::BOSS_FIGHT, FightData::BOSS_FIGHT, 8, 2},
        {"dungeon_boss", false, FightData::ACTIVITY_FIGHT, FightData::BOSS_FIGHT, 6, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        FightData record;
        // The whole reply is handed over, since Parse looks for "data" and the steps inside it by
        // itself.
        record.Parse(testserver::BattleReply(testserver::DefaultFixtureDir(), c.file), c.isPvP, c.type);
        EXPECT_EQ(record.fightType, c.expectedType);
        EXPECT_EQ(record.tFightRoundData.size(), c.rounds) << "one own and one enemy half per round";
        EXPECT_EQ(record.tFightResultData.rewardData.size(), c.rewards) << "the tower reply has no pass_reward";
        EXPECT_EQ(record.tFightResultData.isOwnWin, true);
    }
}

}  // namespace
