// The network client binds the reply rows its reaches hand it: without the program's wiring it
// binds none and drops every reply with the unbound-id line, and goes on; with the wiring every
// module's rows are bound and a reply reaches its module's handler. Over the loopback servers.
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/app/net_wiring.h"
#include "game/common/module_registry.h"
#include "game/net/net.h"
#include "game/net/net_data.h"
#include "game/net/net_neighbours.h"
#include "game/net/proto_dispatch.h"
#include "game/replies/net_replies.h"
#include "game/system/event/event_id.h"
#include "support/net_client.h"

namespace {

// The base fixture starts the client with the program's wiring. A test that wants it without calls
// RestartUnwired first, which replaces the client and the global pointer to it.
class ReplyRowsTest : public testsupport::NetClientTest {
protected:
    // The network client started afresh with no wiring installed: the stand-in reaches.
    void RestartUnwired() {
        // The order matters: the old client goes first, the wiring is removed next, and only then
        // is a new client made, so that its Init finds no reply rows. Clearing the log in between
        // leaves only the lines of this start.
        ModuleRegistry::Release<Net>();
        InstallNeighbours(nullptr);
        log.Clear();
        // The old pointer refers to the released client, so it has to be set again before use.
        gNet = &ModuleRegistry::Get<Net>();
        gNet->Init();
    }
    void TearDown() override {
        NetClientTest::TearDown();
        // The wiring is global, so without this the tests that run later in the same process would
        // start unwired.
        init_game::InstallNetWiring();
    }
};

TEST_F(ReplyRowsTest, WithoutWiringEveryReplyIsDroppedWithTheLineAndTheClientGoesOn) {
    RestartUnwired();
    int said = 0;
    // Each exact match adds 1. A plain Contains could not tell a line said once from one said for
    // every module.
    for (const auto& line : log.Lines()) said += line.text == "[net] no reply handlers wired: every reply is dropped";
    EXPECT_EQ(said, 1) << "said once, at the start: " << log.Joined();
    EXPECT_TRUE(gProtoDispatch->handlerMap.empty());
    EXPECT_TRUE(gProtoDispatch->IsPushProtocol(1106)) << "the push list is the core's own";
    EXPECT_FALSE(log.Contains("RegHandler error"));

    Listen(1100, "login");
    Listen(gEventId.E_USER_INFO_UPDATE, "push");
    ConnectGame();
    gNet->nCurrentRequestId = 1100;  // as the login request leaves it
    GameSession()->Send(1100, {{"code", 1000}}, 1);
    // The body of 1104 holds another message under its id. With no handler bound for 1104, it is
    // dropped as a whole.
    GameSession()->Send(1104, {{"1106", engine::Value::object()}}, 2);
    GameSession()->Send(1106, engine::Value::object(), 3);
    // Waiting for the last message sent is enough, as the replies are handled in the order they
    // arrive.
    ASSERT_TRUE(StepUntil([&] { return log.Contains("协议未绑定处理函数, 协议ID = 1106"); })) << log.Joined();
    EXPECT_TRUE(log.Contains("ProtoDispatch:DispatchProto error: 协议未绑定处理函数, 协议ID = 1100"));
    EXPECT_TRUE(log.Contains("ProtoDispatch:DispatchProto error: 协议未绑定处理函数, 协议ID = 1104"));
    EXPECT_TRUE(heard.empty()) << "no handler ran, so nothing was announced";
    EXPECT_EQ(gNet->nCurrentRequestId, 0) << "an unbound reply still answers the pending request";
    EXPECT_TRUE(gNetData->isConnected);
    // The number of the last message is recorded even though all three were dropped.
    EXPECT_EQ(gNetData->waterId, 3);
}

// Every module's table as the replies layer declares it.
const std::map<std::string, std::vector<RespRow> (*)()> kModuleTables = {
    {"account", &AccountRespRows}, {"push", &PushRespRows},       {"card", &CardRespRows},
    {"team", &TeamRespRows},       {"item", &ItemRespRows},       {"equip", &EquipRespRows},
    {"fight", &FightRespRows},     {"dungeon", &DungeonRespRows}, {"store", &StoreRespRows},
    {"friend", &FriendRespRows},   {"union", &UnionRespRows},     {"union wars", &UnionWarsRespRows},
};

TEST_F(ReplyRowsTest, TheProgramsWiringBindsEveryModulesRows) {
    EXPECT_FALSE(log.Contains("RegHandler error")) << log.Joined();
    EXPECT_FALSE(log.Contains("no reply handlers wired"));
    std::size_t rows = 0;
    // Inserting an id that is already there returns false, which catches a protocol claimed by two
    // modules.
    std::set<int> ids;
    for (const auto& [module, table] : kModuleTables) {
        SCOPED_TRACE(module);
        const std::vector<RespRow> moduleRows = table();
        EXPECT_FALSE(moduleRows.empty());
        rows += moduleRows.size();
        for (const RespRow& row : moduleRows) {
            EXPECT_TRUE(ids.insert(row.protoId).second) << row.protoId << " is in two tables";
            EXPECT_TRUE(row.handler) << row.name;
            const auto bound = gProtoDispatch->handlerMap.find(row.protoId);
            // This has to stop the test, because the next line reads through the iterator.
            ASSERT_NE(bound, gProtoDispatch->handlerMap.end()) << row.protoId << " " << row.name;
            EXPECT_EQ(bound->second.name, row.name);
        }
    }
    // Each row was found above and no id repeats, so equal sizes mean that nothing is bound beyond
    // the tables.
    EXPECT_EQ(gProtoDispatch->handlerMap.size(), rows);
    EXPECT_EQ(AllReplyRows().size(), rows);
}

TEST_F(ReplyRowsTest, WithTheWiringTheLoginReplyReachesItsHandler) {
    Listen(1100, "login");
    Listen(gEventId.E_USER_INFO_UPDATE, "push");
    ConnectGame();
    GameSession()->Send(1100, {{"code", 1000}}, 1);
    GameSession()->Send(1106, engine::Value::object(), 2);
    // The push is sent last, so once it is heard the login reply has been handled as well.
    ASSERT_TRUE(StepUntil([&] { return HeardCount("push") == 1; }));
    ASSERT_EQ(HeardLabels(), (std::vector<std::string>{"login", "push"}));
    // The handler adds the protocol id to the body before announcing it, so the login listener
    // sees two fields where the server sent one.
    EXPECT_EQ(heard[0].arg, (engine::Value{{"code", 1000}, {"protoId", 1100}}));
    EXPECT_FALSE(log.Contains("协议未绑定处理函数"));
}

}  // namespace
