// A test that speaks to the bundled game server as a client does: one connection per Open(),
// requests with their pushes collected up to the reply, and sign-in as a shipped account.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/value.h"
#include "native/client_net_mgr.h"
#include "native/io_loop.h"
#include "support/net_pump.h"
#include "testserver/lib/game_servers.h"

namespace tools_test {

struct Heard {
    std::uint32_t id;
    engine::Value body;
};

constexpr std::int64_t kPlayer1 = 10001;
constexpr std::int64_t kVeteran = 10004;

class GameSessionTest : public testing::Test {
protected:
    int Open() { return OpenAt(servers.game.Port()); }
    // A connection to any loopback server (the login server, another run's game server), heard
    // like the others.
    int OpenAt(std::uint16_t port) {
        const int id = mgr.CNM_ConnectToSrv("127.0.0.1", port, 2000);
        mgr.CNM_SetMsgCbFun(id, [this](int, int notify, int, int protoId, int, const std::string& json) {
            if (notify == native::kNotifyConnected) ++connected;
            if (notify == native::kNotifyMessage) heard.push_back({static_cast<std::uint32_t>(protoId), engine::ParseJson(json).value_or(nullptr)});
            return 10;
        });
        const int want = connected + 1;
        EXPECT_TRUE(testsupport::PumpUntil([&] { return connected == want; }));
        return id;
    }
    // Sends the request and returns what came back up to its reply, the reply last.
    std::vector<Heard> Ask(int connection, std::uint32_t protoId, const engine::Value& body) {
        const std::size_t before = heard.size();
        mgr.CNM_SendData(connection, 1001, static_cast<int>(protoId), 1, body.dump());
        auto replied = [&] {
            for (std::size_t i = before; i < heard.size(); ++i)
                if (heard[i].id == protoId) return true;
            return false;
        };
        EXPECT_TRUE(testsupport::PumpUntil(replied)) << "reply to " << protoId;
        std::vector<Heard> out;
        for (std::size_t i = before; i < heard.size(); ++i) {
            out.push_back(heard[i]);
            if (heard[i].id == protoId) break;
        }
        return out;
    }
    engine::Value Reply(int connection, std::uint32_t protoId, const engine::Value& body = engine::Value::object()) {
        const auto answer = Ask(connection, protoId, body);
        return answer.empty() ? engine::Value() : answer.back().body;
    }
    // Signs the connection in as the account and returns its player record.
    engine::Value SignIn(int connection, std::int64_t userId) {
        return Reply(connection, 1104, {{"User_Id", userId}, {"token", servers.Accounts().TokenFor(userId)}})["data"]["1104"]["data"];
    }
    // Makes the cards of the account last signed in `times` as strong (attack and defence), for a
    // case that needs its fights won: the server decides a fight by the teams' strength.
    void StrengthenCards(std::int64_t times) {
        engine::Value* held = servers.Accounts().OwnList(*servers.game.LastSession(), "1201");
        ASSERT_NE(held, nullptr);
        for (engine::Value& c : *held) {
            for (const char* key : {"Attack", "Defence"}) c[key] = engine::GetInt(c, key).value_or(0) * times;
        }
    }
    // The keys pushed (1106) before the reply, merged.
    static engine::Value Pushed(const std::vector<Heard>& answer) {
        engine::Value keys = engine::Value::object();
        for (const Heard& h : answer)
            if (h.id == 1106) keys.update(h.body.value("data", engine::Value::object()));
        return keys;
    }

    engine::LogCapture log;
    testserver::GameServers servers{native::IoContext()};
    native::ClientNetMgr mgr{native::IoContext()};
    std::vector<Heard> heard;
    int connected = 0;
};

}  // namespace tools_test
