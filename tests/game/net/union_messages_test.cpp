// Guild messages through the loopback game server: the bodies it receives and the replies,
// passed on unchanged under their ids for the guild model.
#include <gtest/gtest.h>

#include "game/net/net_request.h"
#include "support/social_net.h"

namespace {

using engine::Value;

// Adds nothing to the social fixture but a suite name of its own. Nothing here connects in
// advance, so each test calls ConnectGame before its first request.
class UnionMessagesTest : public testsupport::SocialNetTest {};

// Each case gives a call, its protocol id and the fields its body must carry. Event listeners get
// the reply as it came, and the handlers draw no conclusion from it.
TEST_F(UnionMessagesTest, RequestsCarryTheirFieldsAndRepliesArePassedOnUnchanged) {
    ConnectGame();
    // the shapes are tested here: the fixture's bodies stand in for the shop and skills the server keeps
    const Value fixed = testserver::LoadFixture(testserver::DefaultFixtureDir(), "union/replies");
    for (const std::uint32_t id : {2317u, 2318u, 2319u, 2320u, 2321u, 2322u}) servers->game.OnReply(id, fixed[std::to_string(id)]);
    // A request without fields of its own is still expected as an object, not as null.
    const Value none = Value::object();
    // The same caller key goes out under different names: userId becomes req_uid in 2307 but
    // tag_uid in 2311. The answer to an application is always sent as a boolean, so a caller's 1
    // leaves as true.
    const std::vector<testsupport::RequestCase> cases = {
        {"Create", [] { gNetReq->CreateUnionReq("新会"); }, 2302, {{"union_name", "新会"}}, true},
        {"FindByName", [] { gNetReq->FindUnionReq({{"findType", 2}, {"findData", "青云"}}); }, 2303,
         {{"find_type", 2}, {"find_data", "青云"}}, false},
        {"Join", [] { gNetReq->JoinUnionReq(501); }, 2305, {{"union_id", 501}}, true},
        {"Applications", [] { gNetReq->GetJoinUnionListReq(501); }, 2306, {{"union_id", 501}}, true},
        {"Agree", [] { gNetReq->JoinUnionCtlReq({{"userId", 20009}, {"result", true}}); }, 2307,
         {{"req_uid", 20009}, {"result", true}}, true},
        {"Refuse", [] { gNetReq->JoinUnionCtlReq({{"userId", 20009}, {"result", false}}); }, 2307,
         {{"req_uid", 20009}, {"result", false}}, true},
        {"AgreeGivenAsNumber", [] { gNetReq->JoinUnionCtlReq({{"userId", 20009}, {"result", 1}}); }, 2307,
         {{"req_uid", 20009}, {"result", true}}, true},
        {"RemoveMember", [] { gNetReq->DelUnionMemberReq(20005); }, 2308, {{"del_uid", 20005}}, true},
        {"Leave", [] { gNetReq->ExitUnionReq(); }, 2309, none, true},
        {"Dissolve", [] { gNetReq->DelUnionReq(); }, 2310, none, true},
        {"Promote", [] { gNetReq->ChangeUserUnionLevelReq({{"userId", 20005}, {"level", 2}}); }, 2311,
         {{"tag_uid", 20005}, {"level", 2}}, true},
        {"Members", [] { gNetReq->GetUnionMemberListReq(501); }, 2313, {{"union_id", 501}}, true},
        {"Notice", [] { gNetReq->ChangeUnionNoticeReq("集合"); }, 2314, {{"notice", "集合"}}, true},
        {"Transfer", [] { gNetReq->TransferUnionReq(20005); }, 2315, {{"tag_uid", 20005}}, true},
        {"Shop", [] { gNetReq->UnionShopReq(); }, 2317, none, false},
        {"Buy", [] { gNetReq->UnionGoodsBuyReq(30001, 3); }, 2318, {{"Goods_SerialId", 30001}, {"Count", 3}}, false},
        {"ShopRefresh", [] { gNetReq->UnionShopRefreshReq(); }, 2319, none, false},
        {"Skills", [] { gNetReq->UnionSkillReq(); }, 2320, none, false},
        {"LearnSkill", [] { gNetReq->UnionSkillUpgradeReq(2, 4); }, 2321, {{"Type", 2}, {"Level", 4}}, false},
        {"ClearCoolDown", [] { gNetReq->UnionSkillEXTimeReq(); }, 2322, none, false},
    };
    // The server answers these by its guild standing; the fixture's bodies stand in for any reply
    // here, where only the passing on is checked.
    for (int id : {2306, 2307, 2308, 2311, 2313, 2314, 2315}) servers->game.OnReply(id, FixtureReply("union", id));
    ExpectRequestsPassedOn(cases, "union");
    // The table has no 2304 request, and nothing else in it may empty the guild list.
    EXPECT_EQ(unionListResets, 0);
    EXPECT_TRUE(boxes.empty()) << "the guild model, not the handlers, shows the error texts";
}

// The server's standing decides 2301 and the pages of 2304; their bodies are checked here.
TEST_F(UnionMessagesTest, GuildInformationAndListPagesAreSentAsTheyArrive) {
    ConnectGame();
    // The player must be in a guild before 2301 is asked, because the server answers from this
    // standing and not from a fixed reply.
    servers->Union().SetInGuild(true, 1);
    Listen(2301, "info");
    const auto info = SendAndSettle([] { gNetReq->GetUnionInfoReq(); }, 2301);
    // The two bodies differ: 2301 carries the zone id, while 2304 carries the page and no zone.
    EXPECT_EQ(info.json, (Value{{"serial_id", 880001}, {"User_Zone_Id", 20001}}));
    EXPECT_EQ(HeardArg("info")["data"]["union"], FixtureReply("union", 2301)["data"]["union"]);
    Listen(2304, "page");
    const auto page = SendAndSettle([] { gNetReq->GetUnionListReq(2); }, 2304);
    EXPECT_EQ(page.json, (Value{{"serial_id", 880001}, {"page", 2}}));
    EXPECT_EQ(HeardArg("page")["data"].size(), 10u);
    EXPECT_EQ(HeardArg("page")["data"][0]["Union_Id"], 511);
    Listen(2312, "donate");
    SendAndSettle([] { gNetReq->UpgradeUnionReq(5000); }, 2312);
    // The count goes up by one per donation whatever the amount, here 5000.
    EXPECT_EQ(HeardArg("donate")["data"]["user"]["Cur_Count"], 1) << "one donation counted";
    Listen(2316, "sign");
    SendAndSettle([] { gNetReq->UnionSignReq(); }, 2316);
    EXPECT_EQ(HeardArg("sign")["data"]["union_user"]["Sign_State"], 0);
    EXPECT_EQ(HeardArg("sign")["data"]["reward"], FixtureReply("union", 2316)["data"]["reward"]);
}

// Unlike a failed team list, a refused guild reply raises no box here. It reaches the listeners
// whole, with its code, and they decide what to show.
TEST_F(UnionMessagesTest, FailedReplyIsPassedOnForTheGuildModelToJudge) {
    ConnectGame();
    const Value refused{{"result", false}, {"code", 2201}, {"message", ""}};
    servers->game.OnReply(2303, refused);
    Listen(2303, "find");
    SendAndSettle([] { gNetReq->FindUnionReq({{"findType", 1}, {"findData", "9"}}); }, 2303);
    Value expected = refused;
    // The protocol id is the one thing added on the way, so a listener can tell which reply it
    // holds. Everything else must equal what the server sent.
    expected["protoId"] = 2303;
    EXPECT_EQ(HeardArg("find"), expected);
    EXPECT_TRUE(boxes.empty());
}

// Page 1 starts the list afresh, so the reset belongs to the request and not to the reply.
TEST_F(UnionMessagesTest, FirstPageOfTheGuildListEmptiesTheListBeforeItIsAskedFor) {
    ConnectGame();
    SendAndSettle([] { gNetReq->GetUnionListReq(1); }, 2304);
    EXPECT_EQ(unionListResets, 1);
    // The fixture noted which request was pending when the reset came. Had the request gone out
    // first, that would already be 2304.
    EXPECT_NE(pendingAtUnionListReset, 2304) << "emptied before the request went out";
    // Pages 2 and 3 must not reset, or the guilds from earlier pages would be lost while the
    // player scrolls.
    SendAndSettle([] { gNetReq->GetUnionListReq(2); }, 2304);
    SendAndSettle([] { gNetReq->GetUnionListReq(3); }, 2304);
    EXPECT_EQ(unionListResets, 1) << "later pages append";
}

}  // namespace
