#pragma once
// A network client for the friend, guild and guild-war message tests: the player's record set
// (serial, zone, server, name, VIP level, exploration leader), the client lists emptied around
// each test, the social reaches counted, and one step that sends a request, waits for the game
// server to receive it and for its reply to be handled (a marker push follows the reply).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/value.h"
#include "support/net_client.h"
#include "testserver/lib/server.h"

namespace testsupport {

// One request of a table-driven module test: how to send it, its id, and the body fields it
// carries besides serial_id (and User_Zone_Id when `zone`).
struct RequestCase {
    const char* name;
    std::function<void()> send;
    std::uint32_t protoId;
    engine::Value fields;
    bool zone;
};

class SocialNetTest : public NetClientTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Sends through `send`, waits until `server` holds `count` more messages of `protoId`, then
    // until the reply and a following marker push have been handled. Returns the message received.
    testserver::Message SendAndSettle(const std::function<void()>& send, std::uint32_t protoId,
                                      testserver::Server* server = nullptr);
    // The reply body the game server's fixture holds for an id, as the client decodes it.
    engine::Value FixtureReply(const std::string& module, int protoId) const;
    // Sends each case and checks the body the game server received (the case's fields, serial_id,
    // and User_Zone_Id when asked) and that its reply was passed on as the module's fixture holds it.
    void ExpectRequestsPassedOn(const std::vector<RequestCase>& cases, const std::string& module);
    // The argument of the one send heard under `label`; fails the test when there was not exactly one.
    engine::Value HeardArg(const std::string& label) const;

    int chatDataInits = 0;
    int unionStateRefreshes = 0;
    int unionListResets = 0;
    int pendingAtUnionListReset = 0;
};

}  // namespace testsupport
