// Guild-war messages through the loopback game server: the bodies it receives, the replies passed
// on unchanged, and the replay handed on as a parsed battle record (or refused with a box).
#include <gtest/gtest.h>

#include "game/net/net_request.h"
#include "game/system/event/event_system.h"
#include "game/ui/fight/fight_data.h"
#include "support/social_net.h"

namespace {

using engine::Value;

// Adds a listener for 2413 to the social fixture, since that reply is announced as a battle record
// and not as plain data. Each announcement adds one entry to the replays, which the tests count
// and inspect.
class UnionWarsMessagesTest : public testsupport::SocialNetTest {
protected:
    void SetUp() override {
        SocialNetTest::SetUp();
        gEvent->Reg(2413, &replayOwner, "replay", [this](const EventArg& arg) {
            // The pointer is null when the event carries something other than a battle record.
            // That is kept as an empty entry, so a raw reply passed on by mistake can be told from
            // no announcement at all.
            const FightData* record = arg.Get<FightData>();
            replays.push_back(record != nullptr ? std::optional<FightData>(*record) : std::nullopt);
        });
    }

    int replayOwner = 0;
    // No entry means no battle was announced, an empty entry means the wrong kind of argument, and
    // a filled one is a copy that can be read after the event is over.
    std::vector<std::optional<FightData>> replays;
};

// Replay id 2413 is left out of this table because its reply is parsed before it is announced. The
// other replies go through as they are.
TEST_F(UnionWarsMessagesTest, RequestsCarryTheirFieldsAndRepliesArePassedOnUnchanged) {
    ConnectGame();
    const Value none = Value::object();
    // The fighter order in 2407 is the caller's: 20006 stays ahead of 20005 and is not sorted on
    // the way.
    const std::vector<testsupport::RequestCase> cases = {
        {"Status", [] { gNetReq->GetUnionWarsStatusReq(); }, 2401, none, true},
        {"AllCities", [] { gNetReq->GetUnionWarsAllCityInfoReq(); }, 2402, none, true},
        {"OneCity", [] { gNetReq->GetUnionWarOneCityInfoReq(4); }, 2403, {{"City_Id", 4}}, false},
        {"Apply", [] { gNetReq->UnionWarApplyCityReq(5); }, 2404, {{"City_Id", 5}}, false},
        {"OwnCities", [] { gNetReq->UnionWarSelfFightCityInfoReq(); }, 2405, none, false},
        {"Fighters", [] { gNetReq->UnionWarGetAllFighterInfoReq(5, 1); }, 2406, {{"City_Id", 5}, {"Type", 1}}, false},
        {"Reorder", [] { gNetReq->GetUnionWarsMofidyFighterInfoReq(Value::array({20006, 20005}), 5, 2); }, 2407,
         {{"Applyer_List", Value::array({20006, 20005})}, {"City_Id", 5}, {"Type", 2}}, false},
        {"Join", [] { gNetReq->UnionWarGoToFightReq(5, 1); }, 2408, {{"City_Id", 5}, {"Type", 1}}, false},
        {"Leave", [] { gNetReq->UnionWarExitFightReq(5, 1); }, 2409, {{"City_Id", 5}, {"Type", 1}}, false},
        {"CityRecord", [] { gNetReq->UnionWarsGetOneCityRecordInfoReq(5, 2); }, 2410, {{"City_Id", 5}, {"Round", 2}},
         false},
        {"AllRecords", [] { gNetReq->UnionWarsGetAllCityRecordInfoReq(); }, 2411, none, false},
        {"Current", [] { gNetReq->UnionWarsCurrentFightInfoReq(); }, 2412, none, false},
        {"Notices", [] { gNetReq->UnionWarsGetWorldNoticeReq(2); }, 2414, {{"Type", 2}}, false},
        {"Occupied", [] { gNetReq->GetOccupyCitiesReq(); }, 2415, none, false},
    };
    ExpectRequestsPassedOn(cases, "union_wars");
    // None of these replies may set off the replay event.
    EXPECT_TRUE(replays.empty());
    EXPECT_TRUE(boxes.empty());
}

struct ReplayCase {
    const char* name;
    std::function<void(const Value& path)> send;
};

// The two calls differ only in where they are made from: both send 2413 with the same path, and
// both must end in one parsed record.
TEST_F(UnionWarsMessagesTest, EitherReplayRequestDeliversAParsedArenaReplayRecord) {
    ConnectGame();
    const Value path = "wars/2/5/1.json";
    const ReplayCase cases[] = {
        {"RecordPage", [](const Value& p) { gNetReq->UnionWarsRecordReplayReq(p); }},
        {"Direct", [](const Value& p) { gNetReq->UnionWarsGetFightReplayReq(p); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied for each case, so that a size of 1 below counts this case alone.
        replays.clear();
        const auto received = SendAndSettle([&] { c.send(path); }, 2413);
        EXPECT_EQ(received.json, (Value{{"fight_path", path}, {"serial_id", 880001}}));
        ASSERT_EQ(replays.size(), 1u);
        ASSERT_TRUE(replays[0].has_value()) << "the listeners get the record, not the raw reply";
        const FightData& record = *replays[0];
        // A guild-war replay is played as an arena replay between players, so code that branches
        // on the fight type treats the two alike.
        EXPECT_EQ(record.fightType, FightData::ARENA_REPLAY);
        EXPECT_TRUE(record.isPvP);
        EXPECT_EQ(record.tFightRoundData.size(), 10u);
        // The attacker of the city takes the player's own side and the defender the enemy's,
        // whoever is watching.
        EXPECT_EQ(record.ownName, "攻城者");
        EXPECT_EQ(record.tEnemyInfo.userName, "守城者");
    }
    EXPECT_TRUE(boxes.empty());
}

// A reply that must not start a battle, and whether the player is told by a box.
struct FailedReplayCase {
    const char* name;
    Value reply;
    bool box;
};

TEST_F(UnionWarsMessagesTest, ReplayThatFailsOrDoesNotParseStartsNoBattle) {
    ConnectGame();
    // A good reply with one part of the battle taken out: its result still says success, so the
    // parser is what has to notice the gap.
    Value noStep2 = FixtureReply("union_wars", 2413);
    noStep2["data"].erase("step2");
    // A refused result and a success without data both raise the box. A record that is present but
    // cannot be parsed raises none and is only logged.
    const FailedReplayCase cases[] = {
        {"ResultFalse", {{"result", false}, {"code", 1002}, {"data", noStep2["data"]}}, true},
        {"NoRecord", {{"result", true}, {"code", 1002}}, true},
        {"MissingStep2", noStep2, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        replays.clear();
        // The boxes are cleared for each case because their exact number is compared. The log is
        // left alone, since it is read after the loop.
        boxes.clear();
        servers->game.OnReply(2413, c.reply);
        SendAndSettle([] { gNetReq->UnionWarsRecordReplayReq("p"); }, 2413);
        EXPECT_TRUE(replays.empty());
        ASSERT_EQ(boxes.size(), c.box ? 1u : 0u);
        if (c.box) {
            EXPECT_EQ(boxes[0].text, "数据异常，请重新连接！");
        }
    }
    // For the MissingStep2 case these lines are the only sign of the failure, so they must name
    // both the protocol and the missing part.
    EXPECT_TRUE(log.Contains("HandleUnionWarGetFightReplayResp (protocol 2413)"));
    EXPECT_TRUE(log.Contains("battle record: missing 'step2'"));
}

}  // namespace
