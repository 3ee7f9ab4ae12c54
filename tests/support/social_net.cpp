#include "support/social_net.h"

#include "game/data/card_list_data.h"
#include "game/data/data_manager.h"
#include "game/data/prop_list_data.h"
#include "game/data/user_info.h"
#include "game/net/net.h"
#include "game/net/net_neighbours.h"
#include "game/system/event/event_id.h"
#include "game/ui/library/library_net_data.h"
#include "testserver/lib/game_servers.h"

namespace testsupport {

void SocialNetTest::SetUp() {
    NetClientTest::SetUp();
    LibraryNetDataMgr::clean();
    SignInPlayer(7);
    UserInfo& user = gDataMgr->GetUserinfo();
    user.userName = "测试玩家";
    user.vip = 3;
    CardInfoListResp leader;
    leader.userCardId = 9005;
    leader.cardId = 10051;
    gDataMgr->GetCardListData().InsertCardData(leader);
    gDataMgr->GetTeamListData().SetUserCardId(TeamListData::TEAM_TYPE_EXPLORE, 5, 9005);
    auto& n = Neighbours();
    n.ChatDataInit = [this] { ++chatDataInits; };
    n.ChangeStateIfInUnion = [this] { ++unionStateRefreshes; };
    n.ResetUnionList = [this] {
        ++unionListResets;
        pendingAtUnionListReset = gNet->nCurrentRequestId;
    };
    Listen(gEventId.E_USER_INFO_UPDATE, "marker");
}

void SocialNetTest::TearDown() {
    LibraryNetDataMgr::clean();
    NetClientTest::TearDown();
}

testserver::Message SocialNetTest::SendAndSettle(const std::function<void()>& send, std::uint32_t protoId,
                                                 testserver::Server* server) {
    testserver::Server& target = server != nullptr ? *server : servers->game;
    const std::size_t before = target.ReceivedWith(protoId).size();
    const int markers = HeardCount("marker");
    send();
    EXPECT_TRUE(StepUntil([&] { return target.ReceivedWith(protoId).size() > before; })) << "request " << protoId;
    if (target.ReceivedWith(protoId).size() <= before) return {};
    // The reply is written before the marker, on the game connection or on the chat connection.
    auto session = target.LastSession();
    session->Send(1106, engine::Value::object(), target.NextPushWaterId());
    EXPECT_TRUE(StepUntil([&] { return HeardCount("marker") > markers; })) << "reply to " << protoId;
    return target.ReceivedWith(protoId).back();
}

engine::Value SocialNetTest::FixtureReply(const std::string& module, int protoId) const {
    const engine::Value fixture = testserver::LoadFixture(testserver::DefaultFixtureDir(), module + "/replies");
    engine::Value reply = fixture.value(std::to_string(protoId), engine::Value::object());
    reply["protoId"] = protoId;
    return reply;
}

engine::Value SocialNetTest::HeardArg(const std::string& label) const {
    EXPECT_EQ(HeardCount(label), 1) << label;
    for (const auto& h : heard)
        if (h.label == label) return h.arg;
    return engine::Value();
}

void SocialNetTest::ExpectRequestsPassedOn(const std::vector<RequestCase>& cases, const std::string& module) {
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        heard.clear();
        Listen(static_cast<int>(c.protoId), c.name);
        const auto received = SendAndSettle(c.send, c.protoId);
        engine::Value body = c.fields;
        body["serial_id"] = 880001;
        if (c.zone) body["User_Zone_Id"] = 20001;
        EXPECT_EQ(received.json, body) << received.body;
        EXPECT_EQ(HeardArg(c.name), FixtureReply(module, static_cast<int>(c.protoId)));
    }
}

}  // namespace testsupport
