// The test servers as a program, for running the client against something real on one machine.
// They listen where the client's config sends it: the login server on `loginPort`, the chat list
// server on `chatPort` and the update service at `updateBase` (the client's defaults where the
// file is silent). The game server and the chat room listen on ports of their own choosing, which
// the server choice (1101) and the chat room address (1822) name, as the client learns them.
// Options: --config FILE (default res/config.json); --wars-phase PHASE sets the guild-war round
// around the server clock (before-apply, the default, preparation, fight or over); --state FILE
// reads each account's state from FILE at start (when it exists) and saves it there after every
// request that changed it; --refuse ID[:CODE] (repeatable) answers every request ID with CODE
// (1002 when left out); --delay ID:SECONDS holds every answer to ID that long, its pushes with its
// reply. A number out of its range (program_setup.h) is refused with a message.
#include <chrono>
#include <csignal>
#include <cstdio>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <variant>
#include <vector>

#include <asio/io_context.hpp>
#include <asio/signal_set.hpp>

#include "engine/config.h"
#include "engine/file_utils.h"
#include "engine/log.h"
#include "testserver/lib/game_servers.h"
#include "testserver/lib/handlers_daily.h"
#include "testserver/lib/program_setup.h"
#include "testserver/lib/state_file.h"
#include "testserver/lib/update_service.h"

namespace {

std::optional<engine::Config> ReadConfig(const std::string& path) {
    const std::optional<std::string> text = engine::ReadFileText(path);
    if (!text) {
        engine::LogError("testserver: cannot read config {}", path);
        return std::nullopt;
    }
    std::string error;
    auto config = engine::Config::FromText(*text, path, &error);
    if (!config) engine::LogError("testserver: {}", error);
    return config;
}

int Serve(const engine::Config& config, const testserver::ProgramOptions& options) {
    std::string error;
    const std::optional<testserver::ProgramSetup> setup = testserver::SetupFromConfig(config, &error);
    if (!setup) {
        engine::LogError("testserver: {}", error);
        return 2;
    }
    asio::io_context io;
    testserver::GameServers servers(io, setup->ports);
    servers.Accounts().UseRealClock(true);
    testserver::DailyAnswers daily;
    daily.keepHours = true;
    daily.keepTurns = true;
    // a person's plate turns and random packs differ from run to run
    std::random_device seed;
    auto plates = std::make_shared<std::mt19937_64>(seed());
    daily.plateRoll = [plates] { return std::uniform_real_distribution<double>(0.0, 1.0)(*plates); };
    servers.Items().Seed(seed());
    testserver::SetDailyAnswers(servers.game, servers.Accounts(), daily);
    if (options.warsPhase) servers.UnionWars().SetPhase(*options.warsPhase);
    for (const auto& [id, code] : options.refusals) servers.game.RefuseAlways(id, code);
    for (const auto& [id, delay] : options.delays) servers.game.SetReplyDelay(id, delay);
    std::optional<testserver::StateFile> state;
    if (!options.statePath.empty()) {
        state.emplace(servers.Accounts(), options.statePath);
        std::string why;
        if (!state->Load(&why)) {
            engine::LogError("testserver: state {} is {}; starting from the shipped accounts", options.statePath, why);
        }
        // every change is on the disk before its answer goes out
        state->Watch(servers.login);
        state->Watch(servers.game);
    }
    testserver::UpdateService updates(io, setup->updatePath, setup->updatePort);
    engine::LogInfo("testserver: login {}, game {}, chat list {}, chat room {}, update service {}", servers.login.Port(),
                    servers.game.Port(), servers.chatList.Port(), servers.chatRoom.Port(), updates.Base());
    asio::signal_set signals(io, SIGINT, SIGTERM);
    signals.async_wait([&io](const std::error_code&, int) { io.stop(); });
    io.run();
    if (state && !state->SaveIfChanged()) return 1;
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const auto parsed = testserver::ParseProgramOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (const auto* why = std::get_if<std::string>(&parsed)) {
        std::fprintf(stderr, "%s\n", why->c_str());
        return 2;
    }
    const testserver::ProgramOptions& options = std::get<testserver::ProgramOptions>(parsed);
    const std::optional<engine::Config> config = ReadConfig(options.configPath);
    if (!config) return 2;
    try {
        return Serve(*config, options);
    } catch (const std::exception& e) {
        engine::LogError("testserver: {}", e.what());
        return 1;
    }
}
