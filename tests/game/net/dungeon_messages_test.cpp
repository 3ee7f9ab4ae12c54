// Dungeon messages: the bodies the server receives, the analytics the requests send and what the
// replies announce, over the loopback game server and its dungeon fixtures.
#include <gtest/gtest.h>

#include "game/data/data_manager.h"
#include "game/net/net_neighbours.h"
#include "game/net/net_request.h"
#include "game/system/event/event_id.h"
#include "game/system/event/event_system.h"
#include "game/ui/copy/copy_chapter_ui.h"
#include "game/ui/fight/fight_data.h"
#include "support/fresh_client.h"
#include "support/net_client.h"
#include "testserver/lib/game_servers.h"

namespace {

using engine::Value;

// One announcement: the key's label, the data and, for battles, the record and the chapter
// screen's reward rows as they stood when the listener was told.
struct Told {
    std::string label;
    Value data;
    std::optional<FightData> record;
    std::vector<RewardItem> chapterRows;
};

// Listens to a fixed set of events from SetUp on and files each announcement in told, in the order
// it is raised. Tests either send a request and wait for its event, or push a reply through Answer
// and look at what was announced.
class DungeonMessagesTest : public testsupport::NetClientTest {
protected:
    void SetUp() override {
        NetClientTest::SetUp();
        // The expected bodies repeat these two ids: 880001 as serial_id in each request and 20001
        // as User_Zone_Id in the progress request. Changing one here means changing the bodies
        // too.
        gDataMgr->nSerialId = 880001;
        gDataMgr->GetUserinfo().userZoneId = 20001;
        // The hook receives text first and title second, but the pair is stored title first, so
        // expected lists read {title, text}.
        Neighbours().ShowMessageBoxWithTitle = [this](const std::string& text, const std::string& title) {
            titled.push_back({title, text});
        };
        // Naming std::pair on the first element fixes the element type of the list; the bare
        // braces after it then convert to that type. The marker is listened to like the rest
        // because Answer waits for it.
        for (auto [key, label] : {std::pair{gEventId.E_ANALYSE_CUSTOM_EVENT, "custom"}, {gEventId.E_ANALYSE_BEGIN, "begin"},
                                  {1601, "1601"}, {1602, "1602"}, {1603, "1603"}, {1604, "1604"},
                                  {gEventId.FIGHT_START_PVP, "pvp"}, {gEventId.E_RESET_TOWER_RESP, "reset"},
                                  {1607, "1607"}, {1608, "1608"}, {1609, "1609"}, {gEventId.E_USER_INFO_UPDATE, "marker"}})
            Tell(key, label);
    }

    // The label is captured by value because the callback runs long after this call has returned.
    // The address of owner_ identifies the listener when registering.
    void Tell(int key, std::string label) {
        gEvent->Reg(key, &owner_, label, [this, label](const EventArg& arg) {
            Told t{label, arg.Data(), std::nullopt, gCopyChapterUI().GetFightRewardData()};
            // The record is copied out of the event, so a check can read it after the announcement
            // is over. Events without a battle record leave the optional empty, which is what the
            // has_value checks look for.
            if (const FightData* record = arg.Get<FightData>()) t.record = *record;
            told.push_back(std::move(t));
        });
    }

    std::vector<std::string> Labels(bool analytics) const {
        std::vector<std::string> out;
        for (const auto& t : told)
            if ((t.label == "custom" || t.label == "begin") == analytics && t.label != "marker") out.push_back(t.label);
        return out;
    }

    // Returns the first match as a pointer into told. It goes stale as soon as told is cleared or
    // grows, so read it before the next Answer or the next step of the loop.
    const Told* Find(const std::string& label) const {
        for (const auto& t : told)
            if (t.label == label) return &t;
        return nullptr;
    }

    // Sends a reply from the server, then a player-information push as the end marker.
    const Told* Answer(std::uint32_t protoId, const Value& reply, const std::string& label) {
        // Without this an announcement of the previous reply, or its marker, would be found again
        // and the wait below would end at once.
        told.clear();
        GameSession()->Send(protoId, reply, 1);
        // The marker travels behind the reply on the same session. Once it has been announced the
        // reply has been handled, so a null result means that nothing was announced, not that the
        // reply is still on its way.
        GameSession()->Send(1106, Value::object(), 2);
        // EXPECT and not ASSERT, since the ASSERT macros return without a value and cannot stand
        // in a function that returns one.
        EXPECT_TRUE(StepUntil([&] { return Find("marker") != nullptr; }));
        return Find(label);
    }

    std::vector<std::pair<std::string, std::string>> titled;
    std::vector<Told> told;

private:
    // Only the address is used, as the listener's identity; the value plays no part.
    int owner_ = 0;
};

// One round trip: what to call, what the server must have received, what must be announced during
// the call itself, and which announcement ends the wait.
struct RequestCase {
    const char* name;
    std::function<void()> send;
    std::uint32_t protoId;
    // Compared as dumped text, so fields the caller left out must be listed with the defaults the
    // request fills in.
    Value body;
    // Order counts: the tower challenge must raise its custom event before its begin event.
    std::vector<std::pair<std::string, Value>> analytics;  // label, its argument
    // Label of the announcement to wait for. It need not be the message number: the reply to 1605
    // is announced as "pvp".
    const char* event;
    std::function<void(const Told&)> check;
};

void CheckActivityList(const Told& t) {
    EXPECT_EQ(t.data["successed"], true);
    EXPECT_EQ(t.data["copyType"], 11);
    EXPECT_EQ(t.data["remainTime"], (Value{{"day", 0}, {"hour", 0}, {"minute", 0}}));
    const Value& list = t.data["activityListData"];
    // ASSERT stops here on a wrong size, because the lines below index both entries.
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]["copyId"], 80004);
    EXPECT_EQ(list[0]["step"], 3);
    EXPECT_EQ(list[0]["openTimes"], 1);
    EXPECT_EQ(list[0]["remainTime"], 5400);
    EXPECT_EQ(list[0]["collects"][0], (Value{{"itemType", 4}, {"id", 91001}, {"count", 1}}));
    EXPECT_FALSE(list[0].contains("boss")) << "an empty monster gives no boss";
    // Missing collects still arrive as an empty list, so a listener can loop over them, whereas a
    // missing boss is left out altogether.
    EXPECT_EQ(list[1]["collects"], Value::array());
    EXPECT_EQ(list[1]["boss"], (Value{{"id", 201001}, {"hp", 20000}, {"time", 1800}, {"fightId", 7001}}));
}

void CheckExploreStep(const Told& t) {
    EXPECT_EQ(t.data["successed"], true);
    EXPECT_EQ(t.data["errorCode"], 1000);
    EXPECT_EQ(t.data["step"], 4);
    EXPECT_EQ(t.data["exploreType"], 1);
    EXPECT_EQ(t.data["Id"], 1);
    EXPECT_EQ(t.data["Count"], 150);
    EXPECT_EQ(t.data["isPassReward"], 0);
    // The name is empty because this step met no player; RecordRepliesAnnounceEveryOutcome covers
    // a step that did.
    EXPECT_EQ(t.data["name"], "");
}

void CheckProgress(const Told& t) {
    EXPECT_EQ(t.data["successed"], true);
    EXPECT_EQ(t.data["hasCollectedIds"], (Value{11101, 11102}));
    EXPECT_EQ(t.data["curCopyInfo"],
              (Value{{"copyId", 11102}, {"step", 5}, {"collects", Value::array({{{"itemType", 4}, {"id", 91001}}})}}));
    EXPECT_EQ(t.data["newlyCopyInfo"], (Value{{"copyId", 11103}, {"step", 1}, {"collects", Value::array()}}));
    // The reply also changes the player's data: the id of the newest stage, 11103, becomes
    // lastFubenId.
    EXPECT_EQ(gDataMgr->GetUserinfo().lastFubenId, 11103);
}

void CheckStageFight(const Told& t) {
    // Has to come first and has to be an ASSERT, as the lines below dereference the optional.
    ASSERT_TRUE(t.record.has_value()) << "the listener gets the battle record";
    EXPECT_EQ(t.record->fightType, FightData::MAIN_COPY_FIGHT);
    EXPECT_FALSE(t.record->isPvP);
    // Each round gives one own and one enemy half, so 10 entries are 5 rounds.
    EXPECT_EQ(t.record->tFightRoundData.size(), 10u);
    EXPECT_EQ(t.data["data"]["pass_reward"].size(), 3u) << "the reply travels beside the record";
    // The stage rewards travel with the record; the chapter screen takes them from there.
    const Value& rows = t.data["data"]["pass_reward"];
    EXPECT_EQ(rows[0]["result_type"], 1);
    EXPECT_EQ(rows[0]["count"], 110) << "stage 1-1-2's gold";
}

void CheckTower(const Told& t) {
    ASSERT_TRUE(t.record.has_value());
    EXPECT_EQ(t.record->fightType, FightData::TOWER_FIGHT);
    // A tower battle counts as a versus fight although its type is TOWER_FIGHT, so the flag and
    // the type have to be checked separately.
    EXPECT_TRUE(t.record->isPvP);
    EXPECT_EQ(t.record->tEnemyInfo.userName, "叫我猛将");
    // towerRewardData is itself optional, so presence is asserted before size, and size before the
    // two entries are indexed.
    ASSERT_TRUE(t.record->towerRewardData.has_value());
    ASSERT_EQ(t.record->towerRewardData->size(), 2u);
    EXPECT_EQ((*t.record->towerRewardData)[0].rewardId, 101);
    EXPECT_EQ((*t.record->towerRewardData)[1].rewardId, 91004);
}

// Shared by the state, start and collect cases. The announced fbNum is 61003 in all three,
// whatever the request named; the start case asks for 3.
void CheckSky(const Told& t, int oper, Value list) {
    EXPECT_EQ(t.data["oper"], oper);
    EXPECT_EQ(t.data["fbNum"], 61003);
    // With respCode 0 the list is passed on. ExpeditionOutcomes shows that another code empties
    // it.
    EXPECT_EQ(t.data["revcReward"], (Value{{"respCode", 0}, {"list", std::move(list)}}));
}

TEST_F(DungeonMessagesTest, RequestsCarryTheirFieldsAndRepliesAnnounceTheirRecords) {
    ConnectGame();
    const Value serial = 880001;
    // The cases run in order against one server, and TowerSweep expects floors 101 to 107 after
    // the reset, so TowerReset must stay ahead of it. The expedition bodies show the defaults: a
    // call with only oper 1 still sends args with four zeros, and one that sets useXZ to 1 sends
    // the other three as 0.
    const RequestCase cases[] = {
        {"ActivityList", [] { gNetReq->ReqActivityCopyInfo(); }, 1601, {{"serial_id", serial}}, {}, "1601",
         CheckActivityList},
        {"ExploreStep", [] { gNetReq->ReqMainlyCopyExplore({{"copyId", 21101}}); }, 1602,
         {{"serial_id", serial}, {"Fuben_Id", 21101}}, {{"custom", {{"eventId", 21101}}}}, "1602", CheckExploreStep},
        {"Progress", [] { gNetReq->ReqCopyInfos({{"copyType", 1}}); }, 1603,
         {{"serial_id", serial}, {"User_Zone_Id", 20001}, {"Fuben_Type_Id", 1}}, {}, "1603", CheckProgress},
        {"StageFight", [] { gNetReq->ReqMainlyCopyFight({{"copyId", 11102}}); }, 1604,
         {{"serial_id", serial}, {"Fuben_Id", 11102}, {"Friend_User_Zone_Id", 0}}, {{"begin", {{"missionId", 11102}}}},
         "1604", CheckStageFight},
        {"TowerChallenge", [] { gNetReq->RequestChallengeTower({{"towerId", 101}}); }, 1605,
         {{"serial_id", serial}, {"Tower_Id", 101}},
         {{"custom", {{"eventId", 10043}}}, {"begin", {{"missionId", 101}}}}, "pvp", CheckTower},
        {"TowerReset", [] { gNetReq->RequestResetTower(); }, 1606, {{"serial_id", serial}},
         {{"custom", {{"eventId", 10044}}}}, "reset",
         [](const Told& t) { EXPECT_EQ(t.data["data"]["Reset_Times"], 1); }},
        {"StageSweep", [] { gNetReq->ReqMainCopySweep({{"copyId", 11101}, {"count", 5}}); }, 1607,
         {{"serial_id", serial}, {"Fuben_Id", 11101}, {"count", 5}}, {{"custom", {{"eventId", 10011}}}}, "1607",
         [](const Told& t) { EXPECT_EQ(t.data["data"].size(), 5u) << "one entry per run"; }},
        {"TowerSweep", [] { gNetReq->TowerSaoDangReq(); }, 1608, {{"serial_id", serial}}, {}, "1608",
         [](const Told& t) { EXPECT_EQ(t.data["data"].size(), 7u) << "one entry per floor swept, 101 to 107 after the reset"; }},
        {"ExpeditionState", [] { gNetReq->ReqCopySkyInfo({{"oper", 1}}); }, 1609,
         {{"serial_id", serial}, {"oper", 1}, {"args", {{"fbType", 0}, {"fbNum", 0}, {"setTimeNum", 0}, {"useXZ", 0}}}},
         {}, "1609", [](const Told& t) { CheckSky(t, 1, Value::array()); EXPECT_EQ(t.data["countDwnTime"], 1740); }},
        {"ExpeditionStart",
         [] { gNetReq->ReqCopySkyInfo({{"oper", 2}, {"args", {{"fbType", 1}, {"fbNum", 3}, {"setTimeNum", 60}}}}); },
         1609,
         {{"serial_id", serial}, {"oper", 2}, {"args", {{"fbType", 1}, {"fbNum", 3}, {"setTimeNum", 60}, {"useXZ", 0}}}},
         {}, "1609", [](const Told& t) { CheckSky(t, 2, Value::array()); EXPECT_EQ(t.data["uStatus"], 2); }},
        {"ExpeditionCollect", [] { gNetReq->ReqCopySkyInfo({{"oper", 3}, {"args", {{"useXZ", 1}}}}); }, 1609,
         {{"serial_id", serial}, {"oper", 3}, {"args", {{"fbType", 0}, {"fbNum", 0}, {"setTimeNum", 0}, {"useXZ", 1}}}},
         {}, "1609", [](const Told& t) { CheckSky(t, 3, Value::parse("[[1,1,5000],[4,91001,2]]")); }},
        {"ExpeditionPrice", [] { gNetReq->ReqCopySkyInfo({{"oper", 4}}); }, 1609,
         {{"serial_id", serial}, {"oper", 4}, {"args", {{"fbType", 0}, {"fbNum", 0}, {"setTimeNum", 0}, {"useXZ", 0}}}},
         {}, "1609", [](const Told& t) { EXPECT_EQ(t.data["expendXzCount"], 30); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        told.clear();
        // Emptied for each case so that the count of exactly one message below belongs to this
        // request alone.
        servers->game.ClearReceived();
        c.send();
        // Analytics leave synchronously, right after the send step.
        std::vector<std::pair<std::string, Value>> analytics;
        // Taken before the first StepUntil. At this point told holds what the call itself raised;
        // the reply's announcement is added while stepping and would spoil the comparison.
        for (const auto& t : told) analytics.push_back({t.label, t.data});
        EXPECT_EQ(analytics, c.analytics);
        // ASSERT, because the check at the end of the loop dereferences the result of Find.
        ASSERT_TRUE(StepUntil([&] { return Find(c.event) != nullptr; })) << "the reply is announced";
        // Guards the index below and also proves that one call sends one message, not two.
        ASSERT_EQ(servers->game.Received().size(), 1u);
        EXPECT_EQ(servers->game.Received()[0].protoId, c.protoId);
        EXPECT_EQ(servers->game.Received()[0].body, c.body.dump());
        c.check(*Find(c.event));
    }
    EXPECT_TRUE(boxes.empty());
    EXPECT_TRUE(titled.empty());
}

// Loads the fixture anew on each call and returns it by value, so a caller can damage its copy
// without touching the next one.
Value StageFightReply() {
    return testserver::LoadFixture(testserver::DefaultFixtureDir(), "dungeon/main_story");
}

TEST_F(DungeonMessagesTest, StageFightFailuresStartNoBattleAndLeaveTheChapterRows) {
    ConnectGame();
    // A sound reply is announced first, so the nulls below come from the damage and not from a
    // listener that never hears 1604.
    ASSERT_NE(Answer(1604, StageFightReply(), "1604"), nullptr);

    EXPECT_EQ(Answer(1604, {{"result", false}, {"code", 1013}}, "1604"), nullptr);
    // Boxes add up over the test, so a size of one also shows that the good reply opened none.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "体力点不足！");

    // breakIt damages the reply in place, and logged is the text the client must then write to its
    // log.
    struct Broken { const char* name; std::function<void(Value&)> breakIt; const char* logged; };
    // The last case replaces the whole table with 7. No inner record can be found in a number, so
    // it is reported with the same text as the first case.
    const Broken broken[] = {
        {"NoRecord", [](Value& r) { r["data"].erase("data"); }, "missing 'data'"},
        {"NoStep1", [](Value& r) { r["data"]["data"].erase("step1"); }, "missing 'step1'"},
        {"NoStep2", [](Value& r) { r["data"]["data"].erase("step2"); }, "missing 'step2'"},
        {"DataNotATable", [](Value& r) { r["data"] = 7; }, "missing 'data'"},
    };
    for (const auto& b : broken) {
        SCOPED_TRACE(b.name);
        Value reply = StageFightReply();
        // Set before breakIt runs, because DataNotATable turns reply["data"] into a number that
        // can no longer take a key.
        reply["data"]["pass_reward"] = Value::array({{{"result_type", 1}, {"id", 9}, {"count", 1}}});
        b.breakIt(reply);
        // Two of the cases expect the same "missing 'data'" line; without clearing, the later one
        // could pass on the line the earlier one left.
        log.Clear();
        // Nothing is announced, so the chapter screen keeps the rows of the last battle.
        EXPECT_EQ(Answer(1604, reply, "1604"), nullptr) << "no battle starts";
        EXPECT_TRUE(log.Contains(b.logged)) << log.Joined();
    }
}

TEST_F(DungeonMessagesTest, TowerRewardsAndTitledErrorBoxes) {
    ConnectGame();
    const Value tower = testserver::LoadFixture(testserver::DefaultFixtureDir(), "dungeon/tower");
    // A null value stands for a reply without the key; "x" and 3 are rewards of the wrong type.
    for (const Value& rewards : {Value(), Value("x"), Value(3)}) {
        SCOPED_TRACE(rewards.dump());
        Value reply = tower;
        if (rewards.is_null()) reply.erase("pass_reward");
        else reply["pass_reward"] = rewards;
        const Told* t = Answer(1605, reply, "pvp");
        ASSERT_NE(t, nullptr);
        // The optional must be filled but empty: a tower battle without usable rewards still
        // starts and still carries a reward list.
        ASSERT_TRUE(t->record->towerRewardData.has_value());
        EXPECT_TRUE(t->record->towerRewardData->empty());
    }

    Value noRounds = tower;
    // Unlike bad rewards, a missing half of the rounds prevents the battle from being announced at
    // all.
    noRounds["data"].erase("step2");
    EXPECT_EQ(Answer(1605, noRounds, "pvp"), nullptr);

    EXPECT_EQ(Answer(1605, {{"result", false}, {"code", 1004}}, "pvp"), nullptr);
    EXPECT_EQ(Answer(1605, {{"result", false}, {"code", 1003}}, "pvp"), nullptr);
    EXPECT_EQ(Answer(1605, {{"result", false}, {"code", 4242}}, "pvp"), nullptr);
    // One pair for each of the failures 1004, 1003 and 4242, in the order they were sent. The
    // reply without step2 adds no pair, so a malformed record opens no titled box.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"金币不足！", "（通关主线副本、每周日开启的金币副本可以获得大量的金币）"},
        {"缺少数据", " "},  // a row without a description is titled with its short prompt
        {"", "4242"},      // no row: the code itself
    };
    EXPECT_EQ(titled, expected);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(DungeonMessagesTest, RecordRepliesAnnounceEveryOutcome) {
    ConnectGame();
    // The row has a count of 4 and a User_Name. The announcement takes the name, takes lv from
    // Vip_Level and headId from Card_SerialId, and sets Count to 0.
    const Value met = {{"result", true}, {"code", 1000},
                       {"data", {{"pass_reward", 1},
                                 {"explore_data", Value::array({{{"step", 9}, {"result_type", 6}, {"id", 0},
                                                                 {"count", 4}, {"User_Name", "路人"},
                                                                 {"Vip_Level", 17}, {"Card_SerialId", 10021}}})}}}};
    const Told* t = Answer(1602, met, "1602");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->data["name"], "路人");
    EXPECT_EQ(t->data["lv"], 17);
    EXPECT_EQ(t->data["headId"], 10021);
    EXPECT_EQ(t->data["Count"], 0) << "a player met leaves the count";
    EXPECT_EQ(t->data["isPassReward"], 1);

    // Unlike a failed stage fight, a failed explore step is announced, with its code, and the
    // listener tells the two apart by successed.
    t = Answer(1602, {{"result", false}, {"code", 1009}}, "1602");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->data["successed"], false);
    EXPECT_EQ(t->data["errorCode"], 1009);
    // A success without any explore row is announced as well, with step and type at 0.
    t = Answer(1602, {{"result", true}, {"code", 1000}, {"data", {{"explore_data", Value::array()}}}}, "1602");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->data["step"], 0);
    EXPECT_EQ(t->data["exploreType"], 0);

    // Set to an id that differs from the 11101 in the reply, so an unwanted overwrite would show.
    // The row has isNew 0 and therefore fills curCopyInfo only.
    gDataMgr->GetUserinfo().lastFubenId = 11105;
    t = Answer(1603, {{"result", true}, {"data", {{"list", Value::array({{{"isNew", 0}, {"Fuben_Id", 11101}}})}}}}, "1603");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->data["curCopyInfo"]["copyId"], 11101);
    EXPECT_EQ(gDataMgr->GetUserinfo().lastFubenId, 11105) << "no newest stage, no change";
    t = Answer(1603, {{"result", false}, {"code", 1002}}, "1603");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->data["successed"], false);

    t = Answer(1601, {{"result", false}, {"code", 1002}}, "1601");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->data["successed"], false);
    // The failure still carries a list, so a listener can loop over it without testing successed
    // first.
    EXPECT_EQ(t->data["activityListData"], Value::array());
    // Success without a stage list: the type comes from Fuben_Type_Id and the list is empty.
    t = Answer(1601, {{"result", true}, {"data", {{"Fuben_Type_Id", 12}}}}, "1601");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->data["copyType"], 12);
    EXPECT_EQ(t->data["activityListData"], Value::array());
    // None of the failed replies above opened a box; the announcement is the only sign of the
    // failure.
    EXPECT_TRUE(boxes.empty());
}

TEST_F(DungeonMessagesTest, ExpeditionOutcomes) {
    ConnectGame();
    // The reply offers a reward row, but its respCode is 1006, so the row must not reach the
    // listener.
    const Value poor = {{"oper", 3}, {"fbNum", 2}, {"revcReward", {{"respCode", 1006}, {"list", Value::parse("[[1,1,5]]")}}}};
    const Told* t = Answer(1609, poor, "1609");
    ASSERT_NE(t, nullptr) << "a reply without result counts as success";
    EXPECT_EQ(t->data["revcReward"], (Value{{"respCode", 1006}, {"list", Value::array()}}));

    Value started = {{"result", true}, {"oper", 2}, {"reuqYzResultCode", 1203}};
    t = Answer(1609, started, "1609");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->data["reuqYzResultCode"], 1203) << "codes of a success record are the screen's to judge";

    // The code comes as text here and must still find its message.
    EXPECT_EQ(Answer(1609, {{"result", false}, {"code", "1006"}}, "1609"), nullptr);
    // Exactly one box: the 1006 inside revcReward and the 1203 of the started expedition opened
    // none.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "星钻不足，请前往充值！");
}

// Works without a connection: each record is read from its fixture file and parsed directly, which
// ties the fixtures to the parser.
TEST(DungeonBattleFixtures, EveryRecordParsesAsItsFightType) {
    test_support::FreshClient client;
    // path is the JSON pointer to the part of the reply that Parse receives. passed is the fight
    // type handed in and type the one expected afterwards; they differ for boss_rescue, where
    // ACTIVITY_FIGHT becomes BOSS_FIGHT.
    struct Case { const char* file; const char* path; bool pvp; int passed; int type; std::size_t halves; };
    const Case cases[] = {
        {"dungeon/main_story", "/data", false, FightData::MAIN_COPY_FIGHT, FightData::MAIN_COPY_FIGHT, 10},
        {"dungeon/activity_dungeon", "", false, FightData::ACTIVITY_FIGHT, FightData::ACTIVITY_FIGHT, 12},
        {"dungeon/boss_rescue", "", false, FightData::ACTIVITY_FIGHT, FightData::BOSS_FIGHT, 8},
        {"dungeon/tower", "", true, FightData::TOWER_FIGHT, FightData::TOWER_FIGHT, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const Value reply = testserver::LoadFixture(testserver::DefaultFixtureDir(), c.file);
        FightData record;
        record.Parse(reply.at(Value::json_pointer(c.path)), c.pvp, c.passed);
        EXPECT_EQ(record.fightType, c.type);
        // Counts halves, two to a round, so the activity dungeon's 12 are 6 rounds.
        EXPECT_EQ(record.tFightRoundData.size(), c.halves);
        EXPECT_EQ(record.tPreFightData.size(), 2u);
    }
}

}  // namespace
