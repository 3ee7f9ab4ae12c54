/*
 * Checks the data holders behind the activity screens by sending requests and pushes through a
 * test server and reading what was stored. Notice replies feed two places, an ordered activity
 * list and the scene's marquee queue, while the reward, daily-life and black-market holders pass
 * replies to callbacks registered by message id. The holders are reached through global accessors
 * and outlive a test's local variables, so tests that register callbacks end by calling Destroy.
 */
#include "game/ui/activity/activity_fixture.h"

#include <vector>

#include "game/net/net_request.h"

namespace activity_test {
namespace {

using engine::Value;

// Serial and type are taken as Values, not integers, so a test can send 10 or "10" and see both
// read alike.
Value Active(Value serial, const std::string& title, const std::string& content, Value type = 1) {
    return Value{{"Notice_SerialId", serial}, {"Notice_Type", type}, {"Notice_Title", title}, {"Notice_Content", content}};
}

Value System(const std::string& title, int times) {
    return Value{{"Notice_SerialId", 99}, {"Notice_Type", 2}, {"Notice_Title", title}, {"Notice_Content", "x"},
                 {"Show_Times", times}, {"End_Time", 1767300000}};
}

// Wraps data as a successful reply: result true with code 1000. Refusals are written out in the
// tests that need them.
Value OkReply(Value data) { return Value{{"result", true}, {"code", 1000}, {"message", ""}, {"data", std::move(data)}}; }

// Keeps the stored order, so a comparison checks the sorting as well as the content.
std::vector<std::int64_t> Serials() {
    std::vector<std::int64_t> ids;
    for (const auto& e : activeNoticeData().tActiveNotice) ids.push_back(e.Notice_SerialId);
    return ids;
}

class ActivityDataTest : public ActivityTest {
protected:
    // The notice list the server answers to the next request, and that request.
    void AnswerNotices(Value list) {
        servers->game.OnReply(1992, OkReply(std::move(list)));
        Listen(ProtoId::NE_SYSTEM_NOTICE_RESP, "notices");
        // Counted before the request, so notices heard earlier do not end the wait: after two, it
        // waits for a third.
        const int before = HeardCount("notices");
        gNetReq->SystemNoticeReq();
        StepUntil([&] { return HeardCount("notices") > before; });
    }
};

TEST_F(ActivityDataTest, NoticeReplyOrdersActivityNoticesAndKeepsTheLaterOfTwoWithOneId) {
    // The text "10" and the number 10 are one id, so the later record replaces the earlier. Ids
    // 30, 10, 20 and 10 become 10, 20, 30; the type 2 record goes to the marquee and type 3
    // nowhere.
    AnswerNotices(Value::array({Active(30, "三十", "[Content]c[/Content]"), Active("10", "十", "", "1"),
                                Active(20, "二十", ""), System("跑马", 1), Active(10, "十又", "[Time]t[/Time]"),
                                Active(7, "其他", "", 3)}));
    EXPECT_EQ(Serials(), (std::vector<std::int64_t>{10, 20, 30}));
    const auto& first = activeNoticeData().tActiveNotice.front();
    EXPECT_EQ(first.eventTitle, "十又") << "the later record with id 10";
    EXPECT_EQ(first.eventTime, "t");
    EXPECT_EQ(first.mainTitle, 0);
    EXPECT_EQ(scene->Notices().Size(), 1u) << "type 2 to the marquee, type 3 dropped";
    EXPECT_TRUE(scene->IsNoticeRunning()) << "the reply runs the marquee";
}

TEST_F(ActivityDataTest, EmptyNoticeReplyLeavesBothLists) {
    AnswerNotices(Value::array({Active(1, "一", ""), System("跑马", 1)}));
    ASSERT_EQ(Serials().size(), 1u);
    // An empty list is not taken as "clear everything": the one activity notice and the one
    // marquee notice from before must remain.
    servers->game.OnReply(1992, OkReply(Value::array()));
    gNetReq->SystemNoticeReq();
    Settle();
    EXPECT_EQ(Serials().size(), 1u);
    EXPECT_EQ(scene->Notices().Size(), 1u);
}

TEST_F(ActivityDataTest, PushQueuesSystemNoticesOnlyAndRunsTheMarqueeEvenWithoutThem) {
    AnswerNotices(Value::array({Active(1, "一", "")}));
    // Stops the marquee and fills its queue directly, so if it runs again the push must have
    // started it.
    scene->CloseSystemNotice();
    scene->Notices().ReplaceFrom(Value::array({System("等候", 1)}));
    Listen(gEventId.E_SYSTEM_NOTICE_PUSH, "push");
    servers->game.Push(1991, OkReply(Value::array({Active(5, "五", ""), Active(6, "六", "")})));
    ASSERT_TRUE(StepUntil([&] { return HeardCount("push") == 1; }));
    EXPECT_EQ(Serials(), (std::vector<std::int64_t>{1})) << "activity notices of a push are ignored";
    EXPECT_EQ(scene->Notices().Size(), 1u);
    EXPECT_TRUE(scene->IsNoticeRunning()) << "the marquee was asked to run";
    // Of these two records the system notice alone is added, taking the queue from 1 to 2.
    servers->game.Push(1991, OkReply(Value::array({System("新", 1), Active(8, "八", "")})));
    ASSERT_TRUE(StepUntil([&] { return HeardCount("push") == 2; }));
    EXPECT_EQ(scene->Notices().Size(), 2u) << "appended, not replaced";
}

TEST_F(ActivityDataTest, NoticeMarkupSectionsAndRewardTriples) {
    using Triples = std::vector<std::vector<std::int64_t>>;
    struct Case {
        const char* name;
        const char* text;
        // No value means that the section is absent, empty or not properly closed.
        std::optional<std::string> time, content;
        Triples reward;
    };
    // In content "#" becomes a line break, and a body runs from the first opening tag to the last
    // closing one. A reward triple must be three plain integers: of
    // "1,2|x,1,2|3,4,5|99999999999999999999,1,1|" just {3,4,5} stays, since the others have two
    // parts, a letter and a number too large for 64 bits. Spaces also spoil a triple, so "1, 1,
    // 100" is skipped.
    const Case kCases[] = {
        {"AllThree", "[Time]3月13日[/Time]x[Content]a#b[/Content][Reward]1,1,100|4,91000,2[/Reward]", "3月13日", "a\nb",
         {{1, 1, 100}, {4, 91000, 2}}},
        {"TrailingBarAndSpacedTriple", "[Reward]1, 1, 100|4,91000,2|[/Reward]", std::nullopt, std::nullopt, {{4, 91000, 2}}},
        {"UnclosedTime", "[Time]soon[Content]c[/Content]", std::nullopt, "c", {}},
        {"EmptySection", "[Time][/Time][Content][/Content][Reward][/Reward]", std::nullopt, std::nullopt, {}},
        {"TwoBodiesFirstOpenToLastClose", "[Content]a[/Content]-[Content]b[/Content]", std::nullopt,
         "a[/Content]-[Content]b", {}},
        {"CloseBeforeOpen", "[/Time]x[Time]", std::nullopt, std::nullopt, {}},
        {"MalformedTriplesSkipped", "[Reward]1,2|x,1,2|3,4,5|99999999999999999999,1,1|[/Reward]", std::nullopt,
         std::nullopt, {{3, 4, 5}}},
        {"NoMarkup", "plain text", std::nullopt, std::nullopt, {}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const NoticeMarkup m = ReadNoticeMarkup(c.text);
        EXPECT_EQ(m.time, c.time);
        EXPECT_EQ(m.content, c.content);
        EXPECT_EQ(m.reward, c.reward);
    }
}

TEST_F(ActivityDataTest, AbsentSectionsReadZeroAndBadSerialsAreDropped) {
    // "x" cannot be read as a serial, so that record is dropped, while the one lacking title and
    // content is kept under id 4.
    AnswerNotices(Value::array({Active(3, "三", "[Reward]2,1,5[/Reward]"), Active("x", "坏", ""),
                                Value{{"Notice_Type", 1}, {"Notice_SerialId", 4}}}));
    ASSERT_EQ(Serials(), (std::vector<std::int64_t>{3, 4}));
    const auto& e = activeNoticeData().tActiveNotice.front();
    // The field holds either text or the number 0: a section that was found gives its text, as "t"
    // in the reply test, and an absent one gives 0.
    EXPECT_EQ(e.eventTime, 0);
    EXPECT_EQ(e.eventContent, 0);
    EXPECT_EQ(e.reward, (std::vector<std::vector<std::int64_t>>{{2, 1, 5}}));
    EXPECT_TRUE(activeNoticeData().tActiveNotice.back().reward.empty()) << "a record without content has no rewards";
}

TEST_F(ActivityDataTest, LastCallbackOfAnIdWinsAndAnUnsetOneIsSkipped) {
    std::vector<std::string> trace;
    activeRewardData().Init();
    activeRewardData().RegNetCallback(2006, [&](const Value&) { trace.push_back("first"); });
    // Replaces the callback above instead of joining it, so one reply must leave one entry in the
    // trace.
    activeRewardData().RegNetCallback(2006, [&](const Value& data) { trace.push_back("second:" + data.dump()); });
    gNetReq->CDKEYRewardReq("GOOD");
    ASSERT_TRUE(StepUntil([&] { return !trace.empty(); }));
    EXPECT_EQ(trace.size(), 1u);
    // The text starts with "[" because the callback receives the reply's data, not the envelope
    // around it.
    EXPECT_EQ(trace.front().rfind("second:[", 0), 0u) << "the data list is passed on: " << trace.front();
    activeRewardData().Destroy();

    // the plate holder keeps its result even with no screen waiting for it
    activityDailyLifeData().RegNetEvent();
    // No callback is registered for 2002 here, so the stored result is the sole sign that the
    // reply was handled.
    servers->game.OnReply(2002, OkReply(Value{{"id", 3}}));
    gNetReq->LuckPlateReq(1);
    ASSERT_TRUE(StepUntil([&] { return activityDailyLifeData().tPlateReward == Value{{"id", 3}}; }));
    activityDailyLifeData().Destroy();
}

TEST_F(ActivityDataTest, PlateRefusalForDiamondsOpensTheDiamondBoxAndDeliversNothing) {
    activityDailyLifeData().RegNetEvent();
    int delivered = 0;
    // Counts deliveries to prove that a refusal does not reach the callback meant for a plate
    // result.
    activityDailyLifeData().RegNetCallback(2002, [&](const Value&) { ++delivered; });
    servers->game.OnReply(2002, Value{{"result", false}, {"code", 1006}, {"message", ""}});
    gNetReq->LuckPlateReq(1);
    ASSERT_TRUE(StepUntil([] { return gCommonBoxUI().IsShowing(); }));
    EXPECT_TRUE(CommonBoxHas("btnGoTo"));
    EXPECT_FALSE(CommonBoxHas("btnAddCard")) << "box 1001, not the card box";
    EXPECT_EQ(delivered, 0);
    activityDailyLifeData().Destroy();
}

TEST_F(ActivityDataTest, RemainingCountDropsOnlyWhenEnoughAreLeft) {
    BlackShopData& shop = activityBlackShopData();
    shop.tPorpList = Value::array({{{"goodsId", 1}, {"remainCount", 5}}, {{"goodsId", 2}, {"remainCount", 5}}});
    // The first argument is a position counted from 1. Taking 6 from 5 is refused, so the count
    // stays 5; below, taking 5 from 5 is allowed and leaves 0.
    shop.RefreshDataById(1, 6);
    EXPECT_EQ(shop.tPorpList[0]["remainCount"], 5);
    shop.RefreshDataById(2, 5);
    EXPECT_EQ(shop.tPorpList[1]["remainCount"], 0);
    // Positions 3 and 0 lie just past either end of the two-entry list.
    shop.RefreshDataById(3, 1);
    shop.RefreshDataById(0, 1);
    EXPECT_EQ(shop.tPorpList.size(), 2u) << "positions outside the list change nothing";
}

TEST_F(ActivityDataTest, BuyReplyCountsOnlyForTheBlackMarketsOwnPurchase) {
    BlackShopData& shop = activityBlackShopData();
    shop.RegNetEvent();
    int bought = 0;
    std::vector<Value> refused;
    shop.RegNetCallback(1503, [&](const Value&) { ++bought; });
    // Refers to the local list, so it is cleared at the end: the holder lives longer than this
    // test.
    shop.onRefused = [&](const Value& reply) { refused.push_back(reply); };
    const Value buy{{"id", 91004}, {"count", 1}, {"storeType", 2}, {"orderSerialId", "1"}};
    // Stands for another requester; its address is what sets this purchase apart from one made
    // with &shop.
    int stores = 0;
    gNetReq->ReqBuyGoods(buy, &stores);
    ASSERT_TRUE(WaitSent(1503, 1));
    // Waits for the reply itself, since WaitSent shows just that the request went out and a count
    // of 0 would prove nothing yet.
    Settle();
    EXPECT_EQ(bought, 0) << "the store's purchase is not the black market's";

    gNetReq->ReqBuyGoods(buy, &shop);
    ASSERT_TRUE(StepUntil([&] { return bought == 1; })) << "the black market's own purchase is announced";
    EXPECT_TRUE(refused.empty());

    // The same purchase by the same requester, now refused: it must reach onRefused and leave
    // bought at 1.
    servers->game.OnReply(1503, Value{{"result", false}, {"code", 1006}, {"message", ""}});
    gNetReq->ReqBuyGoods(buy, &shop);
    ASSERT_TRUE(StepUntil([&] { return !refused.empty(); })) << "a refusal goes to the screen that listens";
    EXPECT_EQ(engine::GetInt(refused.back(), "code"), 1006);
    EXPECT_EQ(bought, 1);
    EXPECT_FALSE(gMessageBox->isShown) << "the holder shows no box of its own";
    shop.onRefused = nullptr;
    shop.Destroy();
}

}  // namespace
}  // namespace activity_test
