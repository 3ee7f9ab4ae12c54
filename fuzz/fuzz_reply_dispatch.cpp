// The reply dispatch fed (protocol id, body) for every reply and push the client binds, with a
// signed-in player: the first two bytes choose the id among the bound ones, the rest is the body.
// Messages enter as the network module hands them over, inside the callback guard, and a frame
// runs after each so that what they scheduled runs too.
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/guard.h"
#include "engine/log.h"
#include "game/data/data_manager.h"
#include "game/data/user_info.h"
#include "game/net/net_data.h"
#include "game/net/net_response.h"
#include "game/net/proto_dispatch.h"
#include "support/fresh_client.h"

namespace {

constexpr int kGameConnection = 7;

struct SignedIn {
    SignedIn() {
        engine::SetConsoleSilenced(true);
        client = std::make_unique<test_support::FreshClient>(
            test_support::FreshClientOptions{test_support::ClientStart::Game, engine::Value::object()});
        for (const auto& [id, bound] : gProtoDispatch->handlerMap) ids.push_back(id);
        gNetData->nGameSessionId = kGameConnection;
        // The fixture player's information, as the test server answers a sign-in.
        const auto player = engine::ReadFileText(test_support::FreshClient::SourceRoot() / "tools" / "testserver" /
                                                 "fixtures" / "player.json");
        if (player) Deliver(1104, *player);
        if (!gDataMgr->GetUserinfo().isLogin) {
            std::fprintf(stderr, "fuzz: the fixture player did not sign in\n");
            std::abort();
        }
    }
    void Deliver(int protoId, const std::string& body) {
        engine::Guarded("fuzz reply", [&] { gNetResp->HandleDataRecv(kGameConnection, protoId, 1, body); });
        engine::Guarded("fuzz frame", [&] { client->Step(1.0f / 60); });
    }
    std::unique_ptr<test_support::FreshClient> client;
    std::vector<int> ids;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static engine::LogCapture quiet;
    static SignedIn game;
    quiet.Clear();
    if (size < 2 || game.ids.empty()) return 0;
    const int id = game.ids[(data[0] | (data[1] << 8)) % game.ids.size()];
    game.Deliver(id, std::string(reinterpret_cast<const char*>(data) + 2, size - 2));
    return 0;
}
