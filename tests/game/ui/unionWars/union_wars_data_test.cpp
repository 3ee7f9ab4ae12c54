// The guild-war routers over loopback: which replies each registration step listens to, the
// checks, conversions and callbacks, and malformed replies.
#include <vector>

#include "game/data/data_links.h"
#include "game/net/net_request.h"
#include "game/system/event/event_system.h"
#include "game/ui/ui_manager.h"
#include "game/ui/ui_ports_modules.h"
#include "game/ui/unionWars/union_wars_fixture.h"

namespace wars_test {
namespace {

// Checks the two guild-war routers without a battle screen: which reply ids they listen to, and
// what reaches their callbacks. Ask sends a request through gNetReq, waits until the loopback
// server has counted it, and lets frames settle so that the reply has passed through the router.
// Replies have to be set on the server before Ask runs. The routers and the event system are
// shared globals, so a callback that refers to a test's locals must not be called after that test.
class UnionWarsDataTest : public UnionWarsTest {
protected:
    static std::size_t Listeners(int id) { return gEvent->ListenerCount(id); }
    void Ask(std::uint32_t id, const std::function<void()>& send) {
        // Counting from the number already received lets a test ask for the same id twice; a plain
        // "at least one" would be met by the earlier request.
        const std::size_t before = Got(servers->game, id);
        send();
        ASSERT_TRUE(StepUntil([&] { return Got(servers->game, id) > before; }));
        Settle();
    }
};

TEST_F(UnionWarsDataTest, EachStepRegistersItsRepliesOnceAndDestroyRemovesAllEleven) {
    UnionWarsBeforeFight& before = unionwarsBeforeFight();
    // The status step listens to 2401 alone; the other ids come with Init and with the history
    // registration.
    before.InitStatus();
    EXPECT_EQ(Listeners(2401), 1u);
    EXPECT_EQ(Listeners(2402), 0u);
    before.Init();
    // The second call must not add listeners, or one reply would be handled twice.
    before.Init();
    for (int id : {2402, 2403, 2404, 2405, 2412, 2414}) EXPECT_EQ(Listeners(id), 1u) << id;
    EXPECT_EQ(Listeners(2406), 0u);
    before.RegNetJoinWarsHistory();
    for (int id : {2406, 2407, 2408, 2409}) EXPECT_EQ(Listeners(id), 1u) << id;
    unionwarsFightRecord().Init();
    EXPECT_EQ(Listeners(2410), 1u);
    EXPECT_EQ(Listeners(2411), 1u);
    before.Destroy();
    // These are the eleven ids gathered over the three registration steps. 2410 and 2411 are not
    // among them, since they belong to the records router.
    for (int id : {2401, 2402, 2403, 2404, 2405, 2406, 2407, 2408, 2409, 2412, 2414}) EXPECT_EQ(Listeners(id), 0u) << id;
    EXPECT_EQ(Listeners(2411), 1u) << "the records router keeps its own";
    unionwarsFightRecord().Destroy();
    EXPECT_EQ(Listeners(2411), 0u);
}

TEST_F(UnionWarsDataTest, CallbacksGetTheCodeTheConvertedListsOrTheWholeReply) {
    UnionWarsBeforeFight& before = unionwarsBeforeFight();
    before.Init();
    before.RegNetJoinWarsHistory();
    std::map<int, Value> got;
    for (int id : {2402, 2404, 2406, 2414}) before.RegNetCallback(id, [&got, id](const Value& v) { got[id] = v; });
    // The code is sent as text and is not 1000, yet result is true: the callback still runs and
    // gets the number 1007.
    servers->game.OnReply(2404, {{"result", true}, {"code", "1007"}, {"message", ""}});
    Ask(2404, [] { gNetReq->UnionWarApplyCityReq(Value(5)); });
    EXPECT_EQ(got[2404], 1007) << "the code as a number";
    servers->game.OnReply(2414, {{"result", true}, {"code", 1000}, {"message", ""}});
    Ask(2414, [] { gNetReq->UnionWarsGetWorldNoticeReq(Value(1)); });
    EXPECT_EQ(got[2414], Value::array()) << "no data: an empty list";
    // Conversion depends on the type: for 1, name and winNumber become text; for 2, City_Id
    // becomes a number. The types themselves are sent as text and as a number, and both are
    // recognised.
    servers->game.OnReply(2414, {{"result", true}, {"code", 1000}, {"message", ""},
                                 {"data", Value::array({{{"type", "1"}, {"name", 7}, {"winNumber", 5}}, {{"type", 2}, {"City_Id", "3"}}, {{"type", 9}, {"x", 1}}})}});
    Ask(2414, [] { gNetReq->UnionWarsGetWorldNoticeReq(Value(2)); });
    EXPECT_EQ(got[2414][0]["type"], 1);
    EXPECT_EQ(got[2414][0]["name"], "7");
    EXPECT_EQ(got[2414][0]["winNumber"], "5");
    EXPECT_EQ(got[2414][1]["City_Id"], 3);
    EXPECT_EQ(got[2414][2]["x"], 1) << "another kind passes as sent";
    // The ids and order arrive as text and the name as a number, the reverse of what the callback
    // is to receive.
    servers->game.OnReply(2406, {{"result", true}, {"code", 1000}, {"message", ""},
                                 {"data", Value::array({{{"User_Zone_Id", "20005"}, {"User_Name", 12}, {"Order", "2"}, {"Attack", "50"}}})}});
    Ask(2406, [] { gNetReq->UnionWarGetAllFighterInfoReq(Value(5), Value(1)); });
    EXPECT_EQ(got[2406][0]["User_Zone_Id"], 20005);
    EXPECT_EQ(got[2406][0]["Order"], 2);
    EXPECT_EQ(got[2406][0]["User_Name"], "12");
    servers->game.OnReply(2402, {{"result", false}, {"code", 1003}, {"message", ""}});
    Ask(2402, [] { gNetReq->GetUnionWarsAllCityInfoReq(); });
    // Id 2402 is the exception among these callbacks: a failed reply is passed on whole, with its
    // result and code, and not held back.
    EXPECT_EQ(got[2402]["result"], false) << "no check: the screen judges the whole reply";
    EXPECT_EQ(Box(), "");
}

TEST_F(UnionWarsDataTest, AFailedCheckedReplyIsToldAsARefusalAndCallsNothing) {
    UnionWarsBeforeFight& before = unionwarsBeforeFight();
    before.Init();
    int called = 0;
    std::vector<Value> refused;
    before.RegNetCallback(2403, [&](const Value&) { ++called; });
    // With a handler set, a failed 2403 reply goes here in full in place of the callback, so the
    // handler can read the code.
    before.onRefused = [&](const Value& reply) { refused.push_back(reply); };
    servers->game.OnReply(2403, {{"result", false}, {"code", 1003}, {"message", ""}});
    Ask(2403, [] { gNetReq->GetUnionWarOneCityInfoReq(Value(2)); });
    EXPECT_EQ(called, 0);
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(engine::GetInt(refused[0], "code"), 1003);
    EXPECT_EQ(Box(), "") << "the router shows nothing itself";
    // The handler refers to the local list and the router outlives this test, so it is taken off
    // before the list goes out of scope.
    before.onRefused = nullptr;
}

TEST_F(UnionWarsDataTest, WhileTheScreensFaceOfTheRouterStandsARefusalShowsItsError) {
    // Reaches the router through the port the screens use. The same refused reply that showed
    // nothing in the test above now opens the error box, while the callback is still not called.
    auto* face = gUIMgr->Catalogue().Get<UnionWarsBeforeFightPort>("test");
    ASSERT_NE(face, nullptr);
    face->Init();
    int called = 0;
    face->RegNetCallback(2403, [&](const Value&) { ++called; });
    servers->game.OnReply(2403, {{"result", false}, {"code", 1003}, {"message", ""}});
    Ask(2403, [] { gNetReq->GetUnionWarOneCityInfoReq(Value(2)); });
    EXPECT_EQ(called, 0);
    EXPECT_EQ(Box(), data_links::ErrorText(Value(1003)));
}

}  // namespace
}  // namespace wars_test
