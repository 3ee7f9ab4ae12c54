// The guild model over loopback: one callback per reply id, called only after a success; the
// guild information's failures; notices, ranks, list pages, skills, posts, applications, ids;
// and malformed replies, which change nothing.
#include "game/net/net_request.h"
#include "game/system/event/event_id.h"
#include "game/system/event/event_system.h"
#include "game/ui/communication/union_fixture.h"

namespace social_test {
namespace {

// Drives the guild model with real requests over loopback and then reads the model's fields,
// without opening the guild screens. A test sets the server's standing through Book(), or scripts
// one exact reply with OnReply, and then sends the request with Roundtrip, which returns once the
// reply has settled. Refusals don't appear on screen here: they reach the test as events and are
// collected in `refused`. The model is reached through a global accessor, so what one request
// leaves in it is the starting point of the next one in the same test.
class UnionDataTest : public UnionTest {
protected:
    // The model shows nothing itself: it announces each refusal, heard here.
    void BeforeHome() override {
        gUnionData().Init();
        // The payload is stored whole, so tests can compare the request id and the code together,
        // as in {"protocolId": 2309, "code": 1003}.
        gEvent->Reg(gEventId.E_UNION_REFUSED, this, "refusals", [this](const EventArg& arg) { refused.push_back(arg.Data()); });
    }
    std::vector<Value> refused;
    // Wraps data in the envelope of a successful reply: result true with code 1000. Failure cases
    // write their envelope by hand.
    static Value Ok(Value data) { return {{"result", true}, {"code", 1000}, {"message", ""}, {"data", std::move(data)}}; }
    // The level, counts and experience are text, as the model must also accept them: a "c_count"
    // of "12" is read as the number 12. Only the id is sent as a number.
    static Value Guild(std::int64_t id, const std::string& notice = "告示") {
        return {{"Union_Id", id}, {"name", "公会" + std::to_string(id)}, {"level", "3"}, {"notice", notice}, {"c_count", "12"},
                {"max", "30"}, {"exp", "450"}, {"max_exp", "1000"}, {"master", {{"name", "会长"}, {"icon", "10031"}}}};
    }
    void AskInfo() { Roundtrip(2301, [] { gNetReq->GetUnionInfoReq(); }); }
    void AskPage(int page) { Roundtrip(2304, [page] { gNetReq->GetUnionListReq(Value(page)); }); }
};

TEST_F(UnionDataTest, TheLastCallbackOfAnIdIsCalledOnlyAfterASuccess) {
    std::vector<std::string> trace;
    Model().RegNetCallback(2309, [&](const UnionReply&) { trace.push_back("first"); });
    // A second registration for the same id replaces the first instead of joining it, so the trace
    // holds "second" alone.
    Model().RegNetCallback(2309, [&](const UnionReply&) { trace.push_back("second"); });
    Roundtrip(2309, [] { gNetReq->ExitUnionReq(); });
    EXPECT_EQ(trace, (std::vector<std::string>{"second"}));
    CloseBox();
    // Makes the next 2309 reply a refusal with code 1003; the size of `trace` must then stay at
    // the 1 left by the first request.
    Book().FailNext(2309, 1003);
    Roundtrip(2309, [] { gNetReq->ExitUnionReq(); });
    EXPECT_EQ(trace.size(), 1u) << "no callback after a failure";
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(refused[0], (Value{{"protocolId", 2309}, {"code", 1003}}));
    EXPECT_EQ(Box(), "") << "the model shows no box";
    Roundtrip(2322, [] { gNetReq->UnionSkillEXTimeReq(); });  // no callback registered: nothing but the model
    EXPECT_EQ(trace.size(), 1u);
}

// The social frame hears the model's refusals while it is built and shows the code's text.
TEST_F(UnionTest, TheSocialFrameShowsTheErrorTextOfARefusedGuildReply) {
    // The guild tab has to be open first, because the model only announces a refusal and the frame
    // is what turns it into a box.
    OpenGuild();
    Book().FailNext(2309, 1003);
    Roundtrip(2309, [] { gNetReq->ExitUnionReq(); });
    EXPECT_EQ(Box(), ErrorOf(1003));
    CloseBox();
}

TEST_F(UnionDataTest, AFailedGuildInformationOrOneWithoutThePlayerStateChangesNothing) {
    // Post 2 in guild 501 is the baseline that both bad replies below must leave alone.
    Book().SetInGuild(true, 2);
    AskInfo();
    ASSERT_TRUE(gSocialUnionUI().IsJoinUnion());
    ASSERT_EQ(Model().myUnionPrivilege, 2);
    int called = 0;
    Model().RegNetCallback(2301, [&](const UnionReply&) { ++called; });
    // This reply claims success but lacks "user". Its guild id of 777 differs from the current
    // 501, so a model that took the guild before checking for the player state would be caught.
    const Value withoutUser = Ok({{"union", Guild(777)}});
    // The opposite case: a player state is present, but the result is false. Taking it anyway
    // would move the post from 2 to 3.
    const Value failed{{"result", false}, {"code", 1002}, {"message", ""}, {"data", {{"user", {{"Union_Level", 3}}}}}};
    for (const Value& body : {withoutUser, failed}) {
        SCOPED_TRACE(body.dump());
        servers->game.OnReply(2301, body);
        AskInfo();
        // Must be an ASSERT, since back() on an empty vector is undefined.
        ASSERT_FALSE(refused.empty());
        // The code is passed on as received, so the reply without "user" is announced as refused
        // with its success code 1000.
        EXPECT_EQ(refused.back(), (Value{{"protocolId", 2301}, {"code", engine::GetOr(body, "code")}}));
        EXPECT_EQ(Box(), "");
        EXPECT_EQ(called, 0);
        EXPECT_TRUE(gSocialUnionUI().IsJoinUnion());
        EXPECT_EQ(Model().unionInfo.unionId, 501);
        EXPECT_EQ(Model().myUnionPrivilege, 2);
    }
}

TEST_F(UnionDataTest, AGuildInformationWithoutAGuildKeepsTheOldRecordAndSaysNotInAGuild) {
    Book().SetInGuild(true, 1);
    AskInfo();
    // The server now reports no guild; the second request has to switch the membership flag while
    // the guild's name from the first reply stays readable.
    Book().SetInGuild(false);
    AskInfo();
    EXPECT_FALSE(gSocialUnionUI().IsJoinUnion());
    EXPECT_EQ(Model().unionInfo.unionName, "青云") << "never reset";
    EXPECT_EQ(Model().unionInfo.unionNotice, " ") << "an empty notice is one space";
    EXPECT_EQ(Model().signData.signCount, 4);
    EXPECT_EQ(Model().feats, 320);
}

TEST_F(UnionDataTest, MembersComeInRankOrder) {
    Roundtrip(2313, [] { gNetReq->GetUnionMemberListReq(Value(501)); });
    std::vector<std::pair<std::int64_t, std::int64_t>> order;
    for (const auto& m : Model().memberList) order.push_back({m.post, m.contribute});
    // Posts ascend, and within the same post the larger contribution comes first: the two members
    // of post 2 are ordered 70, then 30.
    EXPECT_EQ(order, (std::vector<std::pair<std::int64_t, std::int64_t>>{{1, 10}, {2, 70}, {2, 30}, {3, 50}}));
}

TEST_F(UnionDataTest, PageOneEmptiesTheListWhenSentAndAnEmptyPageKeepsIt) {
    AskPage(1);
    AskPage(2);
    ASSERT_EQ(Model().unionList.size(), 20u);
    // Holding the reply opens a gap between sending and answering, the only moment at which the
    // emptied list can be told apart from a refilled one.
    servers->game.HoldReplies(true);
    gNetReq->GetUnionListReq(Value(1));
    EXPECT_TRUE(Model().unionList.empty()) << "emptied as the first page goes out";
    servers->game.HoldReplies(false);
    servers->game.ReleaseHeld();
    Settle();
    EXPECT_EQ(Model().unionList.size(), 10u);
    int called = 0;
    Model().RegNetCallback(2304, [&](const UnionReply&) { ++called; });
    AskPage(4);  // past the 27 guilds: an empty page
    // An empty page still counts as a success, so the callback runs even though no guild was
    // added.
    EXPECT_EQ(called, 1);
    EXPECT_EQ(Model().unionList.size(), 10u);
    // The latest page and the accumulated list are kept apart: the former is now empty while the
    // latter still has its ten guilds.
    EXPECT_TRUE(Model().addUnionList.empty());
}

TEST_F(UnionDataTest, SkillsTakeTheReplyAndTheGuildSkillFollowsTheGuildLevel) {
    Book().SetInGuild(true, 3);
    // The guild level must be in the model before the skills arrive, because skill 6 is worked out
    // from it.
    AskInfo();  // guild level 3
    // Skill 6 is sent as 9 on purpose. With guild level 3 the model must store 1 + 3 / 3 = 2
    // instead, while skills 1 and 5 keep the values sent.
    servers->game.OnReply(2320, Ok({{"Cur_Value", 800}, {"Use_Value", 200}, {"Endtime", 90},
                                    {"SkillInfo", {{"1", 4}, {"5", 10}, {"6", 9}}}}));
    Roundtrip(2320, [] { gNetReq->UnionSkillReq(); });
    EXPECT_EQ(Model().SkillInfo[1], 4);
    EXPECT_EQ(Model().SkillInfo[5], 10);
    EXPECT_EQ(Model().SkillInfo[6], 2) << "1 + level 3 / 3, whatever the reply says";
    EXPECT_EQ(Model().Endtime, 90);
    servers->game.OnReply(2322, {{"result", true}, {"code", 1000}, {"message", ""}});  // the server's own clears its own cool-down, not this scripted one
    Roundtrip(2322, [] { gNetReq->UnionSkillEXTimeReq(); });
    EXPECT_EQ(Model().Endtime, 0);
}

TEST_F(UnionDataTest, CreatingMakesThePlayerPresidentWithoutAGuildInformation) {
    // The creation reply alone has to set the post and the guild id, which is why the last check
    // wants no 2301 request at all.
    Roundtrip(2302, [] { gNetReq->CreateUnionReq(Value("新会")); });
    EXPECT_EQ(Model().myUnionPrivilege, 1);
    EXPECT_EQ(Model().unionInfo.unionId, 502);
    EXPECT_EQ(Got(servers->game, 2301), 0u);
}

TEST_F(UnionDataTest, PendingApplicationsAreLimitedToFiveAndIdsCompareAsNumbers) {
    // Four pending ids are still under the limit of five. Adding 4 again is ignored as a
    // duplicate, and adding 5 reaches the limit, so CanJoinUnion turns false.
    for (std::int64_t id : {1, 2, 3, 4}) Model().AddDataToApplyList(id);
    EXPECT_TRUE(Model().CanJoinUnion());
    Model().AddDataToApplyList(4);
    EXPECT_EQ(Model().myApplyUnionList.size(), 4u);
    Model().AddDataToApplyList(5);
    EXPECT_FALSE(Model().CanJoinUnion());
    // The server's list replaces the local one: the five ids added above give way to these two.
    Book().User()["requests"] = Value::array({"501", 502});  // a text id names the same guild
    AskInfo();
    EXPECT_TRUE(Model().JudgeUnionIsInApplyList(501));
    EXPECT_TRUE(Model().JudgeUnionIsInApplyList(502));
    EXPECT_EQ(Model().myApplyUnionList.size(), 2u);
    // Removing the key differs from sending an empty array: with no key in the reply, the model
    // leaves its list as it is.
    Book().User().erase("requests");
    AskInfo();
    EXPECT_EQ(Model().myApplyUnionList.size(), 2u) << "a state without requests keeps them";
}

TEST_F(UnionDataTest, ListOperationsPastTheEndChangeNothing) {
    Roundtrip(2313, [] { gNetReq->GetUnionMemberListReq(Value(501)); });
    Model().DeleteCellInMemberList(9);
    Model().DeleteCellInApplyList(1);
    // Positions count from 1, so with four members 5 is the first one out of range, and 4 below
    // writes memberList[3].
    EXPECT_FALSE(Model().ChangeCellMemberList(5, {{"name", "x"}}));
    EXPECT_EQ(Model().memberList.size(), 4u);
    EXPECT_TRUE(Model().ChangeCellMemberList(4, {{"name", "新人"}, {"Union_Level", 3}, {"User_Zone_Id", 20009}}));
    EXPECT_EQ(Model().memberList[3].name, "新人");
}

// One bad reply: `id` picks both the request to send and the reply to replace, and `name` labels
// the failure message.
struct MalformedCase {
    const char* name;
    std::uint32_t id;
    Value body;
};

TEST_F(UnionDataTest, MalformedRepliesAreLoggedAndChangeNothing) {
    // These requests fill the model with known values, post 2, guild 501, four members and ten
    // guilds, so that a partly applied reply shows up as a difference.
    Book().SetInGuild(true, 2);
    AskInfo();
    Roundtrip(2313, [] { gNetReq->GetUnionMemberListReq(Value(501)); });
    AskPage(1);
    const auto ok = [](Value data) { return Ok(std::move(data)); };
    // Several bodies pair a valid field with the broken one. "InfoGuildLevelAsWord" carries guild
    // id 9, for instance, so storing the id before failing on the level would break the check for
    // 501.
    const std::vector<MalformedCase> cases = {
        {"InfoPostAsWord", 2301, ok({{"user", {{"Union_Level", "boss"}}}})},
        {"InfoUnionNotAnObject", 2301, ok({{"user", Value::object()}, {"union", "501"}})},
        {"InfoGuildLevelAsWord", 2301, ok({{"user", Value::object()}, {"union", {{"Union_Id", 9}, {"level", "high"}}}})},
        {"InfoWithoutData", 2301, {{"result", true}, {"code", 1000}}},
        {"CreateWithoutData", 2302, {{"result", true}, {"code", 1000}}},
        {"PageNotAList", 2304, ok("ten")},
        {"PageMemberCountAsWord", 2304, ok(Value::array({{{"Union_Id", 9}, {"c_count", "many"}}}))},
        {"MembersNotAList", 2313, ok({{"name", "x"}})},
        {"MemberZoneAsWord", 2313, ok(Value::array({{{"name", "x"}, {"User_Zone_Id", "me"}}}))},
        {"DonationUserCountAsWord", 2312, ok({{"union", Guild(501)}, {"user", {{"Cur_Count", "two"}}}})},
        {"SignStateAsList", 2316, ok({{"union_user", {{"Sign_State", Value::array()}}}})},
        {"ShopGoodsNotAList", 2317, ok({{"list_goods", 5}, {"Feats", 10}})},
        {"ShopFeatsAsWord", 2317, ok({{"list_goods", Value::array()}, {"Feats", "rich"}})},
        {"SkillEndAsWord", 2320, ok({{"Cur_Value", 1}, {"Endtime", "soon"}})},
        {"SkillKeyAsWord", 2320, ok({{"SkillInfo", {{"atk", 3}}}})},
        {"LearnLevelAsWord", 2321, ok({{"Type", 1}, {"Level", "max"}})},
    };
    // Maps a reply id to the request that brings it. A new case with another id needs an entry
    // here, since at() throws on a missing key.
    const std::map<std::uint32_t, std::function<void()>> send = {
        {2301, [] { gNetReq->GetUnionInfoReq(); }},           {2302, [] { gNetReq->CreateUnionReq(Value("x")); }},
        {2304, [] { gNetReq->GetUnionListReq(Value(2)); }},  {2313, [] { gNetReq->GetUnionMemberListReq(Value(501)); }},
        {2312, [] { gNetReq->UpgradeUnionReq(Value(1000)); }}, {2316, [] { gNetReq->UnionSignReq(); }},
        {2317, [] { gNetReq->UnionShopReq(); }},             {2320, [] { gNetReq->UnionSkillReq(); }},
        {2321, [] { gNetReq->UnionSkillUpgradeReq(Value(1), Value(2)); }},
    };
    int called = 0;
    // The upper bound is included, so a callback for any id of the model's range would raise the
    // counter.
    for (int id = UnionData::kFirstId; id <= UnionData::kLastId; ++id) Model().RegNetCallback(id, [&](const UnionReply&) { ++called; });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing the log ties a "not taken" message to the current case rather than to an
        // earlier one.
        log.Clear();
        servers->game.OnReply(c.id, c.body);
        Roundtrip(c.id, send.at(c.id));
        // A bad reply may be reported in either of two ways, by a log line or by a refusal event;
        // staying silent fails the case.
        const bool told = log.Contains("not taken") || !refused.empty();
        refused.clear();
        EXPECT_TRUE(told) << log.Joined();
        CloseBox();
        EXPECT_EQ(called, 0);
        EXPECT_EQ(Model().myUnionPrivilege, 2);
        EXPECT_EQ(Model().unionInfo.unionId, 501);
        EXPECT_EQ(Model().unionList.size(), 10u);
        EXPECT_EQ(Model().memberList.size(), 4u);
        EXPECT_EQ(Model().currentDonateCount, 0);
        EXPECT_EQ(Model().feats, 320);
        EXPECT_EQ(Model().Endtime, 0);
        EXPECT_EQ(Model().SkillInfo[1], 0);
    }
}

}  // namespace
}  // namespace social_test
