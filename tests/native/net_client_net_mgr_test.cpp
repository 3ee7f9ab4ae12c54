// The native network module over real loopback sockets against the scripted test server.
#include <gtest/gtest.h>

#include <asio/ip/tcp.hpp>

#include "engine/log.h"
#include "native/client_net_mgr.h"
#include "native/frame_codec.h"
#include "native/io_loop.h"
#include "support/net_pump.h"
#include "testserver/lib/server.h"

namespace {

using native::ClientNetMgr;
using testsupport::PumpUntil;

// Recorder fills this by position, so the field order must follow the callback's parameters. All
// five numbers are ints, and two swapped ones would still compile.
struct Note {
    int id, notify, version, protoId, waterId;
    std::string json;
};

// Each test gets its own server and manager, both on the shared io loop. The callbacks append to
// notes, and the tests pump the loop until the note they need has arrived. The log capture is
// declared first, so it exists before the server and the manager are built and outlives them.
class NetMgrTest : public testing::Test {
protected:
    // Registers the recorder only after the connect call has returned an id. That loses nothing,
    // because outcomes are delivered by a later pump and not inside the connect call; a result of
    // 1 means the callback was accepted.
    int Connect(std::uint16_t port, int timeoutMs = 2000) {
        const int id = mgr.CNM_ConnectToSrv("127.0.0.1", port, timeoutMs);
        EXPECT_EQ(mgr.CNM_SetMsgCbFun(id, Recorder()), 1);
        return id;
    }
    // Waits for both ends, since a client can be connected before the server has accepted it, and
    // tests go on to use server.LastSession(). The wait asks for exactly one open session, so it
    // suits only the first connection of a test.
    int ConnectAndWait() {
        const int id = Connect(server.Port());
        EXPECT_TRUE(PumpUntil([&] { return Has(native::kNotifyConnected); })) << "connected";
        EXPECT_TRUE(PumpUntil([&] { return server.OpenSessions().size() == 1; })) << "accepted";
        return id;
    }
    native::NetMsgCallback Recorder() {
        return [this](int id, int notify, int version, int protoId, int waterId, const std::string& json) {
            ++depth;
            // Rises above 1 only if a callback is entered while an earlier one is still running.
            maxDepth = std::max(maxDepth, depth);
            notes.push_back({id, notify, version, protoId, waterId, json});
            // Runs while depth is still raised, so a notification delivered from inside a manager
            // call made by the hook is counted as nested.
            if (onNote) onNote(notes.back());
            --depth;
            return 10;
        };
    }
    bool Has(int notify) const { return Count(notify) > 0; }
    int Count(int notify) const {
        int n = 0;
        for (const auto& note : notes) n += note.notify == notify ? 1 : 0;
        return n;
    }
    // Returns copies in arrival order, leaving out connect, close and loss notes.
    std::vector<Note> Messages() const {
        std::vector<Note> out;
        for (const auto& note : notes)
            if (note.notify == native::kNotifyMessage) out.push_back(note);
        return out;
    }

    engine::LogCapture log;
    testserver::Server server{native::IoContext(), "native-test"};
    ClientNetMgr mgr{native::IoContext()};
    std::vector<Note> notes;
    std::function<void(const Note&)> onNote;
    int depth = 0;
    int maxDepth = 0;
};

TEST_F(NetMgrTest, ConnectReturnsAFreshIdAndNotifiesOnlyFromThePoll) {
    const int first = Connect(server.Port());
    // Started before any pumping, so two attempts are pending at once and must keep separate ids.
    const int second = Connect(server.Port());
    EXPECT_GT(first, 0);
    EXPECT_NE(second, first);
    EXPECT_TRUE(notes.empty()) << "nothing may be delivered inside the connect call";
    ASSERT_TRUE(PumpUntil([&] { return Count(native::kNotifyConnected) == 2; }));
    EXPECT_TRUE(mgr.IsOpen(first));
}

TEST_F(NetMgrTest, MessageTravelsBothWaysWithItsNumbers) {
    // The scripted reply gives no water id; the check for 7 below shows that the reply carries the
    // one from the request.
    server.OnReply(1100, {{"result", true}, {"code", 1000}});
    const int id = ConnectAndWait();
    EXPECT_EQ(mgr.CNM_SendData(id, 1001, 1100, 7, R"({"User_Name":"a"})"), 0);
    ASSERT_TRUE(PumpUntil([&] { return Has(native::kNotifyMessage); }));
    ASSERT_EQ(server.Received().size(), 1u);
    EXPECT_EQ(server.Received()[0].version, 1001);
    EXPECT_EQ(server.Received()[0].waterId, 7u);
    EXPECT_EQ(server.Received()[0].json["User_Name"], "a");
    // Copied out, because the vector returned by Messages() is gone at the end of the statement.
    const Note reply = Messages().at(0);
    EXPECT_EQ(reply.id, id);
    EXPECT_EQ(reply.protoId, 1100);
    EXPECT_EQ(reply.waterId, 7);
    EXPECT_EQ(engine::ParseJson(reply.json).value()["code"], 1000);
}

TEST_F(NetMgrTest, ManyFramesInOneWriteArriveInOrder) {
    ConnectAndWait();
    auto session = server.LastSession();
    std::string burst;
    // Each frame is 16 bytes, a 14-byte header and "{}", so the burst is 4800 bytes in a single
    // write. The water id counts from 1 to 300, which makes a lost, doubled or swapped frame
    // visible.
    for (int i = 1; i <= 300; ++i) burst += *native::EncodeFrame({1001, 1106, static_cast<std::uint32_t>(i), "{}"});
    session->SendRaw(burst);
    ASSERT_TRUE(PumpUntil([&] { return Messages().size() == 300; }));
    const auto messages = Messages();
    for (int i = 0; i < 300; ++i) ASSERT_EQ(messages[static_cast<std::size_t>(i)].waterId, i + 1);
}

TEST_F(NetMgrTest, FrameSplitAcrossWritesIsDeliveredOnceWhole) {
    ConnectAndWait();
    auto session = server.LastSession();
    const std::string bytes = *native::EncodeFrame({1001, 1991, 3, R"({"data":[1,2,3]})"});
    // The cuts fall at 3 and 12 bytes: the first inside the 4-byte length, the second inside the
    // water id, the last field of the 14-byte header. The final write brings the rest of the
    // header and the whole body.
    session->SendRaw(bytes.substr(0, 3));
    // Gives the piece time to arrive alone; without the pause TCP could join the writes and the
    // split would not be tested.
    testsupport::PumpFor(20);
    session->SendRaw(bytes.substr(3, 9));
    testsupport::PumpFor(20);
    EXPECT_FALSE(Has(native::kNotifyMessage));
    session->SendRaw(bytes.substr(12));
    ASSERT_TRUE(PumpUntil([&] { return Has(native::kNotifyMessage); }));
    EXPECT_EQ(Messages().at(0).json, R"({"data":[1,2,3]})");
    EXPECT_FALSE(Has(native::kNotifyLost));
}

// The misbehave step runs on the server's session once the connection is up, and logged is a
// fragment that the log must then contain.
struct BrokenStreamCase {
    const char* name;
    std::function<void(testserver::Session&)> misbehave;
    const char* logged;
};

// Found by googletest through argument-dependent lookup, so a failure prints the row's name
// instead of the bytes of the struct.
void PrintTo(const BrokenStreamCase& row, std::ostream* os) { *os << row.name; }

class NetMgrBrokenStream : public NetMgrTest, public testing::WithParamInterface<BrokenStreamCase> {};

// However the stream breaks, the client must see the same ending: one lost notification, no
// message, and an id that is closed for sending. Only the logged reason tells the cases apart.
TEST_P(NetMgrBrokenStream, EndsAsLostWithTheReasonLogged) {
    const int id = ConnectAndWait();
    GetParam().misbehave(*server.LastSession());
    ASSERT_TRUE(PumpUntil([&] { return Has(native::kNotifyLost); }));
    EXPECT_EQ(Count(native::kNotifyLost), 1);
    EXPECT_FALSE(Has(native::kNotifyMessage));
    EXPECT_TRUE(log.Contains(GetParam().logged)) << log.Joined();
    EXPECT_FALSE(mgr.IsOpen(id));
    EXPECT_EQ(mgr.CNM_SendData(id, 1001, 1902, 1, "{}"), native::kSendNotOpen);
}

const BrokenStreamCase kBrokenStreams[] = {
    {"OversizedLength",
     [](testserver::Session& s) { s.SendRaw(native::EncodeFrameHeader(native::kFrameMaxLength + 1, 1001, 1104, 1)); },
     "of protocol 1104 is over the limit"},
    {"OversizedLengthWithItsHeaderSplit",
     [](testserver::Session& s) {
         const auto header = native::EncodeFrameHeader(native::kFrameMaxLength + 1, 1001, 1104, 1);
         // Five bytes hold the whole length but not yet the protocol number, which occupies bytes
         // 6 to 9. The log must still name 1104, so the refusal has to wait for the second piece.
         s.SendRaw(header.substr(0, 5));
         testsupport::PumpFor(20);
         s.SendRaw(header.substr(5));
     },
     "of protocol 1104 is over the limit"},
    {"LengthShorterThanHeader", [](testserver::Session& s) { s.SendRaw(native::EncodeFrameHeader(4, 1001, 1104, 1)); },
     "shorter than"},
    {"ClosedInsideAFrame",
     [](testserver::Session& s) {
         s.SendCut(1104, {{"code", 1000}}, 1, 20);
         // Closing here leaves a started frame in the decoder, which is logged differently from
         // the close between frames in the PeerClosed row.
         s.Close();
     },
     "ended inside a frame"},
    {"GarbageText", [](testserver::Session& s) { s.SendRaw("hello, this is no frame"); }, "over the limit"},
    {"ZeroBytes", [](testserver::Session& s) { s.SendRaw(std::string(8, '\0')); }, "shorter than"},
    {"PeerClosed", [](testserver::Session& s) { s.Close(); }, "connection ended"},
};

// The row names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Streams, NetMgrBrokenStream, testing::ValuesIn(kBrokenStreams),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(NetMgrTest, MessagesBeforeThePeerClosesAreStillDelivered) {
    ConnectAndWait();
    auto session = server.LastSession();
    session->Send(1104, {{"code", 1000}}, 4);
    // Closed straight after the send, so the client may find the message and the end of the stream
    // together; it must deliver the message first.
    session->Close();
    ASSERT_TRUE(PumpUntil([&] { return Has(native::kNotifyLost); }));
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(notes.back().notify, native::kNotifyLost);
}

TEST_F(NetMgrTest, RefusedConnectNotifiesFailure) {
    std::uint16_t closedPort = 0;
    {
        // Binding to port 0 lets the system pick a free port. The acceptor closes at the end of
        // the block, so nothing listens there when the client connects.
        asio::ip::tcp::acceptor probe(native::IoContext(), {asio::ip::make_address("127.0.0.1"), 0});
        closedPort = probe.local_endpoint().port();
    }
    const int id = Connect(closedPort);
    ASSERT_TRUE(PumpUntil([&] { return Has(native::kNotifyConnectFailed); }));
    EXPECT_EQ(notes.at(0).id, id);
    EXPECT_FALSE(Has(native::kNotifyConnected));
    EXPECT_TRUE(log.Contains("connect failed")) << log.Joined();
}

TEST_F(NetMgrTest, HostNamesAreResolved) {
    const int id = mgr.CNM_ConnectToSrv("localhost", server.Port(), 2000);
    mgr.CNM_SetMsgCbFun(id, Recorder());
    // Waits for any notification, so a failed connect ends the wait at once and shows up in the
    // check below.
    ASSERT_TRUE(PumpUntil([&] { return !notes.empty(); }));
    EXPECT_EQ(notes[0].notify, native::kNotifyConnected);
}

TEST_F(NetMgrTest, BadPortFailsLater) {
    // Even a port that can never work yields an id, and the failure comes through the callback
    // like any other. Callers therefore have one path for failures.
    const int id = Connect(0);
    EXPECT_TRUE(notes.empty());
    ASSERT_TRUE(PumpUntil([&] { return !notes.empty(); }));
    EXPECT_EQ(notes[0].notify, native::kNotifyConnectFailed);
    EXPECT_EQ(notes[0].id, id);
    EXPECT_TRUE(log.Contains("bad port 0"));
}

TEST_F(NetMgrTest, ConnectTimesOutWhenThePeerNeverAnswers) {
    // A listener that never accepts and whose queue is full drops further handshakes unanswered.
    asio::ip::tcp::acceptor silent(native::IoContext());
    const asio::ip::tcp::endpoint any(asio::ip::make_address("127.0.0.1"), 0);
    silent.open(any.protocol());
    silent.bind(any);
    silent.listen(0);
    const auto port = silent.local_endpoint().port();
    // Keeps the sockets open to the end of the test, so their places in the queue stay taken.
    std::vector<std::unique_ptr<asio::ip::tcp::socket>> fillers;
    int filled = 0;
    for (int i = 0; i < 2; ++i) {
        fillers.push_back(std::make_unique<asio::ip::tcp::socket>(native::IoContext()));
        fillers.back()->async_connect({any.address(), port}, [&](const std::error_code& ec) { filled += !ec; });
        // A filler may itself get no answer once the queue is full, so the wait is capped at 200
        // ms and its result ignored.
        PumpUntil([&] { return filled > i; }, 200);
    }
    const int id = Connect(port, 150);
    // Also accepts a connected note, so an unexpected success fails the next check instead of
    // running out the wait.
    ASSERT_TRUE(PumpUntil([&] { return Has(native::kNotifyConnectFailed) || Has(native::kNotifyConnected); }));
    EXPECT_EQ(notes.at(0).notify, native::kNotifyConnectFailed);
    EXPECT_EQ(notes.at(0).id, id);
    EXPECT_TRUE(log.Contains("timed out after 150 ms")) << log.Joined();
}

TEST_F(NetMgrTest, DisconnectIsConfirmedLaterAndDropsWhatWasQueued) {
    const int id = ConnectAndWait();
    server.LastSession()->Flood(1106, {{"data", 1}}, 9, 50);
    // Disconnects from inside the first message's callback. The rest of the flood must then be
    // dropped, which leaves one message, and the closed notification must wait until this callback
    // has returned, or maxDepth would reach 2.
    onNote = [&](const Note& n) {
        if (n.notify == native::kNotifyMessage) mgr.CNM_Disconnect(id);
    };
    ASSERT_TRUE(PumpUntil([&] { return Has(native::kNotifyClosed); }));
    EXPECT_EQ(maxDepth, 1) << "a notification was delivered inside a call of the client";
    EXPECT_EQ(Messages().size(), 1u);
    EXPECT_FALSE(Has(native::kNotifyLost));
    EXPECT_EQ(mgr.CNM_SendData(id, 1001, 1902, 1, "{}"), native::kSendNotOpen);
}

TEST_F(NetMgrTest, WritesQueueWithoutBlockingAndArriveInOrder) {
    const int id = ConnectAndWait();
    const std::string large(512 * 1024, 'z');
    for (int i = 1; i <= 200; ++i) {
        // Messages 50, 100, 150 and 200 carry over 512 KiB each, about 2 MiB in all, so small
        // messages queue behind large ones and must not overtake them.
        const std::string body = i % 50 == 0 ? "{\"blob\":\"" + large + "\"}" : "{}";
        ASSERT_EQ(mgr.CNM_SendData(id, 1001, 1902, i, body), 0);
    }
    ASSERT_TRUE(PumpUntil([&] { return server.Received().size() == 200; }, 10000));
    for (std::size_t i = 0; i < 200; ++i) ASSERT_EQ(server.Received()[i].waterId, i + 1);
    // Index 49 is message 50, the first large one; its size shows that it arrived uncut.
    EXPECT_EQ(server.Received()[49].json["blob"].get<std::string>().size(), large.size());
}

TEST_F(NetMgrTest, CloseWithAWriteStillInFlightIsConfirmed) {
    const int id = ConnectAndWait();
    server.LastSession()->StopReading();
    // Far more than the socket buffers hold: the first write stays in flight, the rest queued.
    const std::string body = "{\"blob\":\"" + std::string(4 * 1024 * 1024, 'z') + "\"}";
    for (int i = 1; i <= 3; ++i) ASSERT_EQ(mgr.CNM_SendData(id, 1001, 1902, i, body), 0);
    // Lets the first write start before the disconnect; otherwise all three messages could still
    // be in the queue.
    testsupport::PumpFor(20);
    mgr.CNM_Disconnect(id);
    ASSERT_TRUE(PumpUntil([&] { return Has(native::kNotifyClosed); }));
    EXPECT_FALSE(Has(native::kNotifyLost));
    // The server has to read again before it can notice that the connection ended.
    server.LastSession()->ResumeReading();
    EXPECT_TRUE(PumpUntil([&] { return server.OpenSessions().empty(); })) << "the server saw the close";
    // Only an upper bound, because how much of the first message got through before the close is
    // not fixed.
    EXPECT_LT(server.Received().size(), 3u) << "what was queued behind the write in flight is dropped";
}

TEST_F(NetMgrTest, UnknownIdsAreRefused) {
    EXPECT_EQ(mgr.CNM_SendData(12345, 1001, 1100, 1, "{}"), native::kSendNotOpen);
    EXPECT_EQ(mgr.CNM_SetMsgCbFun(12345, Recorder()), 0);
    EXPECT_EQ(mgr.CNM_SetMsgCbFun(-1, Recorder()), 0);
    const int id = mgr.CNM_ConnectToSrv("127.0.0.1", server.Port(), 1000);
    // A null callback is refused even for an id that exists.
    EXPECT_EQ(mgr.CNM_SetMsgCbFun(id, nullptr), 0);
    mgr.CNM_Disconnect(12345);
    EXPECT_TRUE(notes.empty());
}

TEST_F(NetMgrTest, ResetSilencesEveryConnection) {
    ConnectAndWait();
    // Leaves traffic under way at the reset; the pump afterwards gives it time to arrive, and
    // neither a message nor a loss may be reported.
    server.LastSession()->Flood(1106, {}, 1, 5);
    mgr.Reset();
    testsupport::PumpFor(30);
    EXPECT_FALSE(Has(native::kNotifyMessage));
    EXPECT_FALSE(Has(native::kNotifyLost));
}

}  // namespace
