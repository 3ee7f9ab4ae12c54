// Network client throughput: round trips through a loopback connection to the test server
// (send step, framing, receive steps, dispatch, event), and decoding plus dispatch of a 1 MB
// composite player-information reply, each beside the bare JSON parse of the same bytes.
#include <benchmark/benchmark.h>

#include "bench_json.h"
#include "engine/value_parse.h"

#include <chrono>
#include <memory>

#include "engine/director.h"
#include "engine/log.h"
#include "game/app/net_wiring.h"
#include "game/common/module_registry.h"
#include "game/net/net.h"
#include "game/net/net_data.h"
#include "game/net/net_request.h"
#include "game/net/net_response.h"
#include "game/system/event/event_system.h"
#include "native/io_loop.h"
#include "testserver/lib/game_servers.h"

namespace {

// The network client with its bus and the director, for one benchmark.
struct Client {
    Client() {
        engine::SetConsoleSilenced(true);
        engine::Director::Get().Reset();
        engine::Director::Get().AddFrameHook(engine::FramePhase::Network, [](float) { native::PollIo(); });
        gEvent = bus.get();
        init_game::InstallNetWiring();
        gNet = &ModuleRegistry::Get<Net>();
        gNet->Init();
    }
    ~Client() {
        ModuleRegistry::Release<Net>();
        gNet = nullptr;
        engine::Director::Get().Reset();
        gEvent = nullptr;
    }
    // Frames of dt 0 until the condition holds, waiting on the sockets between them.
    template <typename F>
    bool Pump(F condition) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        auto& io = native::IoContext();
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            engine::Director::Get().Step(0);
            if (!condition() && native::PollIo() == 0) {
                io.run_one_for(std::chrono::milliseconds(1));
                if (io.stopped()) io.restart();
            }
        }
        return true;
    }
    std::unique_ptr<EventSystem> bus = std::make_unique<EventSystem>();
};

const engine::Value kSmallReply{{"result", true}, {"code", 1000}, {"message", ""},
                                {"data", {{{"Notice_Type", 2}, {"Notice_Content", "公告"}}}}};

void BM_LoopbackRoundTrip(benchmark::State& state) {
    Client client;
    testserver::GameServers servers(native::IoContext());
    servers.game.OnReply(1992, kSmallReply);
    int heard = 0;
    int owner = 0;
    gEvent->Reg(1992, &owner, "bench", [&](const EventArg&) { ++heard; });
    gNetReq->ConnectToServer("127.0.0.1", servers.game.Port());
    if (!client.Pump([] { return gNetData->isConnected; })) {
        state.SkipWithError("no connection to the test server");
        return;
    }
    for (auto _ : state) {
        const int want = heard + 1;
        gNetReq->SystemNoticeReq();
        if (!client.Pump([&] { return heard == want; })) {
            state.SkipWithError("reply lost");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LoopbackRoundTrip)->Unit(benchmark::kMicrosecond);

void BM_LoopbackRoundTripBareParse(benchmark::State& state) {
    const std::string text = kSmallReply.dump();
    for (auto _ : state) benchmark::DoNotOptimize(engine::ParseJson(text));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LoopbackRoundTripBareParse)->Unit(benchmark::kMicrosecond);

// A player-information reply of about 1 MB: the player values and enclosed lists of cards,
// goods, equipment and notices, every one bound to a handler.
std::string CompositeReply() {
    engine::Value data = engine::Value::object();
    engine::Value player = engine::Value::object();
    for (int i = 0; i < 77; ++i) player["Key_" + std::to_string(i)] = i * 1000;
    data["1104"] = {{"result", true}, {"code", 1000}, {"message", ""}, {"data", player}};
    engine::Value cards = engine::Value::array();
    for (int i = 0; i < 3500; ++i) {
        cards.push_back({{"State", 4}, {"User_Card_Id", 1000000 + i}, {"Card_SerialId", 30000 + i % 400},
                         {"Quality", i % 5}, {"Level", i % 80}, {"Skill_Ids", {{"skill1", 1}, {"skill2", 2}, {"skill3", 3}}},
                         {"Experience", i * 13}, {"IsLock", 0}, {"Arms", engine::Value::array()},
                         {"Attack", 1200 + i}, {"Defence", 800 + i}});
    }
    data["1208"] = {{"data", cards}};
    engine::Value goods = engine::Value::array();
    for (int i = 0; i < 3000; ++i) goods.push_back({{"Item_Id", 100 + i}, {"Item_Count", i}});
    data["1704"] = {{"data", goods}};
    engine::Value equips = engine::Value::array();
    for (int i = 0; i < 1500; ++i) {
        equips.push_back({{"Flag", 1}, {"User_Arms_Id", 5000000 + i}, {"Arms_SerialId", 7000 + i % 90}, {"Level", 3},
                          {"Attack", 10}, {"Defence", 20}, {"Experience", 0}, {"Skill_Id", 0}, {"State", 0}});
    }
    data["2209"] = {{"data", equips}};
    engine::Value notices = engine::Value::array();
    for (int i = 0; i < 800; ++i) notices.push_back({{"Notice_Type", 2}, {"Notice_Content", "系统公告：欢迎来到游戏"}});
    data["1992"] = {{"result", true}, {"code", 1000}, {"data", notices}};
    return engine::Value{{"result", true}, {"code", 1000}, {"message", ""}, {"data", data}}.dump();
}

void BM_Composite1104DecodeAndDispatch(benchmark::State& state) {
    Client client;
    const std::string text = CompositeReply();
    int told = 0;
    int owner = 0;
    gEvent->Reg(1104, &owner, "bench", [&](const EventArg&) { ++told; });
    gNetData->nGameSessionId = 7;  // the message comes from the game slot's connection
    for (auto _ : state) gNetResp->HandleDataRecv(7, 1104, 1, text);
    if (told != static_cast<int>(state.iterations())) state.SkipWithError("1104 not told every time");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_Composite1104DecodeAndDispatch)->Unit(benchmark::kMillisecond);

// The yardstick: nlohmann's own parse of the same bytes, as the client parsed before.
void BM_Composite1104BareParse(benchmark::State& state) {
    const std::string text = CompositeReply();
    for (auto _ : state) benchmark::DoNotOptimize(bench::MapBackedParse(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_Composite1104BareParse)->Unit(benchmark::kMillisecond);

// The plain road of engine::ParseJson (nlohmann's parser building flat objects), beside it.
void BM_Composite1104PlainRoad(benchmark::State& state) {
    const std::string text = CompositeReply();
    for (auto _ : state) benchmark::DoNotOptimize(engine::ParseJsonPlain(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_Composite1104PlainRoad)->Unit(benchmark::kMillisecond);

// Where the time of that parse goes: nlohmann reading the text without building a value, and
// simdjson reading it into its own tape; the client's parse (simdjson, then the value) beside.
void BM_Composite1104LexOnly(benchmark::State& state) {
    const std::string text = CompositeReply();
    for (auto _ : state) benchmark::DoNotOptimize(bench::LexOnly(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_Composite1104LexOnly)->Unit(benchmark::kMillisecond);

void BM_Composite1104SimdjsonOnly(benchmark::State& state) {
    const std::string text = CompositeReply();
    bench::SimdjsonReader reader;
    for (auto _ : state) benchmark::DoNotOptimize(reader.Read(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_Composite1104SimdjsonOnly)->Unit(benchmark::kMillisecond);

void BM_Composite1104ParseJson(benchmark::State& state) {
    const std::string text = CompositeReply();
    for (auto _ : state) benchmark::DoNotOptimize(engine::ParseJson(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_Composite1104ParseJson)->Unit(benchmark::kMillisecond);

}  // namespace
