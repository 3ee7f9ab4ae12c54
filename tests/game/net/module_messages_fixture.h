#pragma once
// Shared set-up of the module message tests: a logged-in player (serial, zone, user and server
// ids), the game slot connected to the loopback game server that answers from its fixtures, the
// analytics events and titled boxes recorded, and a table runner that sends one request, checks
// the body the server received and waits until the reply has been handled.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/data/data_links.h"
#include "game/data/data_manager.h"
#include "game/net/net.h"
#include "game/net/net_neighbours.h"
#include "game/net/net_request.h"
#include "game/system/event/event_id.h"
#include "game/system/event/event_system.h"
#include "support/net_client.h"

namespace module_messages {

struct TitledBox {
    std::string text, title;
};

// One request: what it sends and which event its fixture reply raises (0: none).
struct RequestCase {
    const char* name;
    std::function<void()> send;
    std::uint32_t protoId;
    const char* body;
    std::vector<int> analytics;
    int event = 0;
    // Checks the event's argument (or, without an event, the model after the reply).
    std::function<void(const engine::Value& arg)> check;
};

class MessagesTest : public testsupport::NetClientTest {
protected:
    void SetUp() override {
        NetClientTest::SetUp();
        SignInPlayer(1);
        Neighbours().ShowMessageBoxWithTitle = [this](const std::string& text, const std::string& title) {
            titled.push_back({text, title});
        };
        gEvent->Reg(gEventId.E_ANALYSE_CUSTOM_EVENT, &owner_, "analytics", [this](const EventArg& arg) {
            analytics.push_back(static_cast<int>(engine::GetInt(arg.Data(), "eventId", 0)));
        });
        gEvent->Reg(gEventId.E_USER_INFO_UPDATE, &owner_, "marker", [this](const EventArg&) { ++markers_; });
        // The data model's own boxes (the client lists) land beside the network client's.
        data_links::GetNeighbours().showMessageBox = [this](const std::string& text) {
            boxes.push_back({text, "", "", nullptr});
        };
    }

    void TearDown() override {
        data_links::GetNeighbours().showMessageBox = nullptr;
        NetClientTest::TearDown();
    }

    // Records the key's sends as {label, argument} until Unhear.
    void Hear(int key, const std::string& label) {
        gEvent->Reg(key, &owner_, label, [this, label](const EventArg& arg) { heard.push_back({label, arg.Data()}); });
    }
    void Unhear(int key, const std::string& label) { gEvent->Remove(key, &owner_, label); }

    // Sends the request, waits for the server to receive it and for the client to handle the
    // reply, then checks the body, the analytics and the event.
    void Run(const RequestCase& c) {
        SCOPED_TRACE(c.name);
        heard.clear();
        analytics.clear();
        const std::string label = std::string("event:") + c.name;
        if (c.event != 0) Hear(c.event, label);
        const std::size_t before = servers->game.Received().size();
        c.send();
        ASSERT_TRUE(StepUntil([&] { return servers->game.Received().size() == before + 1; })) << "request sent";
        ASSERT_TRUE(StepUntil([&] { return gNet->nCurrentRequestId == 0; })) << "reply handled";
        const auto& got = servers->game.Received().back();
        EXPECT_EQ(got.protoId, c.protoId);
        EXPECT_EQ(got.body, c.body);
        EXPECT_EQ(analytics, c.analytics);
        engine::Value arg;
        if (c.event != 0) {
            ASSERT_EQ(HeardCount(label), 1) << "event raised once";
            for (const auto& h : heard)
                if (h.label == label) arg = h.arg;
            Unhear(c.event, label);
        }
        if (c.check) c.check(arg);
    }

    // Sends a reply (or push) from the server unasked and steps until the client has read it.
    void Deliver(std::uint32_t protoId, const engine::Value& body) {
        GameSession()->Send(protoId, body, 1);
        GameSession()->Send(1106, engine::Value::object(), 2);  // a marker after it
        const int seen = markers_;
        ASSERT_TRUE(StepUntil([&] { return markers_ > seen; })) << "message read";
    }

    std::vector<int> analytics;
    std::vector<TitledBox> titled;

private:
    int owner_ = 0;
    int markers_ = 0;
};

}  // namespace module_messages
