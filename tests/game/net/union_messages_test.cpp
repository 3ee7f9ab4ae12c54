// Guild messages through the loopback game server: the bodies it receives and the replies,
// passed on unchanged under their ids for the guild model.
#include <gtest/gtest.h>

#include "game/net/net_request.h"
#include "support/social_net.h"

namespace {

using engine::Value;

class UnionMessagesTest : public testsupport::SocialNetTest {};

TEST_F(UnionMessagesTest, RequestsCarryTheirFieldsAndRepliesArePassedOnUnchanged) {
    ConnectGame();
    const Value none = Value::object();
    const std::vector<testsupport::RequestCase> cases = {
        {"Info", [] { gNetReq->GetUnionInfoReq(); }, 2301, none, true},
        {"Create", [] { gNetReq->CreateUnionReq("新会"); }, 2302, {{"union_name", "新会"}}, true},
        {"FindByName", [] { gNetReq->FindUnionReq({{"findType", 2}, {"findData", "青云"}}); }, 2303,
         {{"find_type", 2}, {"find_data", "青云"}}, false},
        {"ListPageTwo", [] { gNetReq->GetUnionListReq(2); }, 2304, {{"page", 2}}, false},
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
        {"Donate", [] { gNetReq->UpgradeUnionReq(5000); }, 2312, {{"num", 5000}}, true},
        {"Members", [] { gNetReq->GetUnionMemberListReq(501); }, 2313, {{"union_id", 501}}, true},
        {"Notice", [] { gNetReq->ChangeUnionNoticeReq("集合"); }, 2314, {{"notice", "集合"}}, true},
        {"Transfer", [] { gNetReq->TransferUnionReq(20005); }, 2315, {{"tag_uid", 20005}}, true},
        {"Sign", [] { gNetReq->UnionSignReq(); }, 2316, none, true},
        {"Shop", [] { gNetReq->UnionShopReq(); }, 2317, none, false},
        {"Buy", [] { gNetReq->UnionGoodsBuyReq(30001, 3); }, 2318, {{"Goods_SerialId", 30001}, {"Count", 3}}, false},
        {"ShopRefresh", [] { gNetReq->UnionShopRefreshReq(); }, 2319, none, false},
        {"Skills", [] { gNetReq->UnionSkillReq(); }, 2320, none, false},
        {"LearnSkill", [] { gNetReq->UnionSkillUpgradeReq(2, 4); }, 2321, {{"Type", 2}, {"Level", 4}}, false},
        {"ClearCoolDown", [] { gNetReq->UnionSkillEXTimeReq(); }, 2322, none, false},
    };
    ExpectRequestsPassedOn(cases, "union");
    EXPECT_EQ(unionListResets, 0);
    EXPECT_TRUE(boxes.empty()) << "the guild model, not the handlers, shows the error texts";
}

TEST_F(UnionMessagesTest, FailedReplyIsPassedOnForTheGuildModelToJudge) {
    ConnectGame();
    const Value refused{{"result", false}, {"code", 2201}, {"message", ""}};
    servers->game.OnReply(2303, refused);
    Listen(2303, "find");
    SendAndSettle([] { gNetReq->FindUnionReq({{"findType", 1}, {"findData", "9"}}); }, 2303);
    Value expected = refused;
    expected["protoId"] = 2303;
    EXPECT_EQ(HeardArg("find"), expected);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(UnionMessagesTest, FirstPageOfTheGuildListEmptiesTheListBeforeItIsAskedFor) {
    ConnectGame();
    SendAndSettle([] { gNetReq->GetUnionListReq(1); }, 2304);
    EXPECT_EQ(unionListResets, 1);
    EXPECT_NE(pendingAtUnionListReset, 2304) << "emptied before the request went out";
    SendAndSettle([] { gNetReq->GetUnionListReq(2); }, 2304);
    SendAndSettle([] { gNetReq->GetUnionListReq(3); }, 2304);
    EXPECT_EQ(unionListResets, 1) << "later pages append";
}

}  // namespace
