// The bundled chat room: rooms per connection, messages fanned out with the sender's zone id
// stamped by the room, refusals and drops on demand.
#include <gtest/gtest.h>

#include "engine/log.h"
#include "native/client_net_mgr.h"
#include "native/io_loop.h"
#include "support/net_pump.h"
#include "testserver/lib/game_servers.h"

namespace {

using engine::Value;
using testsupport::PumpUntil;

class ChatRoomsTest : public testing::Test {
protected:
    // Each connection keeps its whole history in got, replies and pushes alike, in arrival order
    // and paired with their protocol id. The message callback is what appends to it; Ask and
    // Pushes read it and remove nothing.
    struct Conn {
        int id = -1;
        bool up = false;
        std::vector<std::pair<int, Value>> got;
    };
    // The returned reference survives later calls: conns may move its pointers as it grows, but
    // each Conn stays where it was allocated. The callback relies on the same thing, since it
    // captures the raw pointer.
    Conn& Open(std::uint16_t port) {
        auto& c = conns.emplace_back(std::make_unique<Conn>());
        Conn* raw = c.get();
        raw->id = mgr.CNM_ConnectToSrv("127.0.0.1", port, 2000);
        mgr.CNM_SetMsgCbFun(raw->id, [raw](int, int notify, int, int protoId, int, const std::string& json) {
            if (notify == native::kNotifyConnected) raw->up = true;
            // A body that doesn't parse is recorded as null instead of being dropped, so it still
            // counts as a message of its id.
            if (notify == native::kNotifyMessage) raw->got.push_back({protoId, engine::ParseJson(json).value_or(nullptr)});
            return 10;
        });
        EXPECT_TRUE(PumpUntil([raw] { return raw->up; }));
        return *raw;
    }
    // Returns the first message with the request's own id that arrived after the send. The count
    // taken before sending keeps an earlier reply to the same id from being mistaken for this one,
    // and pushes that arrive in between stay in got for Pushes.
    Value Ask(Conn& c, int protoId, const Value& body) {
        const std::size_t before = c.got.size();
        mgr.CNM_SendData(c.id, 1001, protoId, 1, body.dump());
        EXPECT_TRUE(PumpUntil([&] {
            for (std::size_t i = before; i < c.got.size(); ++i)
                if (c.got[i].first == protoId) return true;
            return false;
        })) << "reply to " << protoId;
        for (std::size_t i = before; i < c.got.size(); ++i)
            if (c.got[i].first == protoId) return c.got[i].second;
        // Reached when the wait ran out: EXPECT_TRUE records the failure without leaving the
        // function, so the caller gets a null value.
        return Value();
    }
    // Waits for the reply to 1823 but doesn't check what it says; a test that depends on the rooms
    // has to look at them itself.
    Conn& LoggedIn(std::int64_t zone, const Value& rooms) {
        Conn& c = Open(servers.chatRoom.Port());
        Ask(c, 1823, {{"User_Zone_Id", zone}, {"rooms", rooms}});
        return c;
    }
    // Counts taken from this are cumulative over the connection's life, so a second message shows
    // as size 2.
    static std::vector<Value> Pushes(const Conn& c) {
        std::vector<Value> out;
        for (const auto& [id, body] : c.got)
            if (id == 1818) out.push_back(body);
        return out;
    }

    // Declared first, so it is built before the servers and the client manager and destroyed after
    // them.
    engine::LogCapture log;
    testserver::GameServers servers{native::IoContext()};
    native::ClientNetMgr mgr{native::IoContext()};
    std::vector<std::unique_ptr<Conn>> conns;
};

TEST_F(ChatRoomsTest, AMessageReachesEveryConnectionInItsRoomWithTheSendersZoneStamped) {
    Conn& a = LoggedIn(20001, Value::array({"10013", "2001320001"}));
    Conn& b = LoggedIn(20002, Value::array({"10013", "2001320002"}));
    // Session 0 is taken to be a's because a connected first.
    EXPECT_EQ(servers.Chat().RoomsOf(servers.chatRoom.OpenSessions().at(0)->Id()),
              (std::vector<std::string>{"10013", "2001320001"}));
    // The sender claims b's zone while the connection logged in as 20001. The push must carry
    // 20001 but keep the name as sent.
    const Value forged{{"User_Zone_Id", 20002}, {"User_Name", "甲"}};
    EXPECT_EQ(Ask(a, 1817, {{"content", "嗨"}, {"room_id", "10013"}, {"sender", forged}})["code"], 1000);
    ASSERT_TRUE(PumpUntil([&] { return Pushes(a).size() == 1 && Pushes(b).size() == 1; }));
    EXPECT_EQ(Pushes(b)[0], (Value{{"content", "嗨"}, {"room_id", "10013"},
                                   {"sender", {{"User_Zone_Id", 20001}, {"User_Name", "甲"}}}}));
    EXPECT_EQ(Pushes(a)[0], Pushes(b)[0]) << "the sender hears its own message";

    Ask(a, 1817, {{"content", "私"}, {"room_id", "2001320002"}, {"sender", Value::object()}});
    ASSERT_TRUE(PumpUntil([&] { return Pushes(b).size() == 2; }));
    // An absent push can't be waited for, so this gives a stray one time to arrive before the
    // count is checked.
    testsupport::PumpFor(20);
    EXPECT_EQ(Pushes(a).size(), 1u) << "a private message reaches only the target's room";
}

TEST_F(ChatRoomsTest, ALaterRoomLoginReplacesTheConnectionsRooms) {
    Conn& a = LoggedIn(20001, Value::array({"10013"}));
    Ask(a, 1823, {{"User_Zone_Id", 20001}, {"rooms", Value::array({"10013", "10023501"})}});
    EXPECT_EQ(servers.Chat().MembersOf("10023501").size(), 1u);
    // This login tells replacing from merging: the one before it would pass either way, but a
    // merge would leave 10023501 with its member.
    Ask(a, 1823, {{"User_Zone_Id", 20001}, {"rooms", Value::array({"10013"})}});
    EXPECT_TRUE(servers.Chat().MembersOf("10023501").empty());
}

TEST_F(ChatRoomsTest, RefusalsDropsAndOtherPlayersComeOnDemand) {
    Conn& anonymous = Open(servers.chatRoom.Port());
    EXPECT_EQ(Ask(anonymous, 1817, {{"content", "x"}, {"room_id", "10013"}})["result"], false)
        << "no room login, no message";
    Conn& a = LoggedIn(20001, Value::array({"10013"}));
    servers.Chat().RefuseMessages(true);
    EXPECT_EQ(Ask(a, 1817, {{"content", "x"}, {"room_id", "10013"}})["code"], testserver::ChatRooms::kRefusedCode);
    testsupport::PumpFor(20);
    EXPECT_TRUE(Pushes(a).empty());
    // Refusal is still switched on here; it applies to what clients send with 1817, and a message
    // pushed from the server side still arrives.
    servers.Chat().PushMessage("10013", "来自别人", {{"User_Zone_Id", 20009}, {"User_Name", "路人"}});
    ASSERT_TRUE(PumpUntil([&] { return Pushes(a).size() == 1; }));
    EXPECT_EQ(Pushes(a)[0]["sender"]["User_Name"], "路人");
    servers.Chat().DropConnections();
    ASSERT_TRUE(PumpUntil([&] { return servers.chatRoom.OpenSessions().empty(); }));

    // The address comes from another server than the rooms, so it is asked over a connection of
    // its own, and the port it names must be the chat room's.
    Conn& list = Open(servers.chatList.Port());
    servers.Chat().FailAddress(true);
    EXPECT_EQ(Ask(list, 1822, Value::object())["result"], false);
    servers.Chat().FailAddress(false);
    EXPECT_EQ(Ask(list, 1822, Value::object())["data"]["port"], servers.chatRoom.Port());
}

}  // namespace
