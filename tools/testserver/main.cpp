// The test servers as a program, for running the client against something real on one machine.
// They listen where the client's config sends it: the login server on `loginPort`, the chat list
// server on `chatPort` and the update service at `updateBase` (the client's defaults where the
// file is silent). The game server and the chat room listen on ports of their own choosing, which
// the server choice (1101) and the chat room address (1822) name, as the client learns them.
// Options: --config FILE (default res/config.json); --wars-phase PHASE sets the guild-war round
// around the server clock (before-apply, the default, preparation, fight or over).
#include <csignal>
#include <cstdio>
#include <optional>
#include <string>

#include <asio/io_context.hpp>
#include <asio/signal_set.hpp>

#include "engine/config.h"
#include "engine/file_utils.h"
#include "engine/log.h"
#include "testserver/lib/game_servers.h"
#include "testserver/lib/program_setup.h"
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

int Serve(const engine::Config& config, std::optional<testserver::UnionWarsBook::Phase> warsPhase) {
    std::string error;
    const std::optional<testserver::ProgramSetup> setup = testserver::SetupFromConfig(config, &error);
    if (!setup) {
        engine::LogError("testserver: {}", error);
        return 2;
    }
    asio::io_context io;
    testserver::GameServers servers(io, setup->ports);
    if (warsPhase) servers.UnionWars().SetPhase(*warsPhase);
    testserver::UpdateService updates(io, setup->updatePath, setup->updatePort);
    engine::LogInfo("testserver: login {}, game {}, chat list {}, chat room {}, update service {}", servers.login.Port(),
                    servers.game.Port(), servers.chatList.Port(), servers.chatRoom.Port(), updates.Base());
    asio::signal_set signals(io, SIGINT, SIGTERM);
    signals.async_wait([&io](const std::error_code&, int) { io.stop(); });
    io.run();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string configPath = "res/config.json";
    std::optional<testserver::UnionWarsBook::Phase> warsPhase;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--config" && i + 1 < argc) {
            configPath = argv[++i];
        } else if (arg == "--wars-phase" && i + 1 < argc && (warsPhase = testserver::UnionWarsPhaseNamed(argv[i + 1]))) {
            ++i;
        } else {
            std::fprintf(stderr, "usage: testserver [--config FILE] [--wars-phase before-apply|preparation|fight|over]\n");
            return 2;
        }
    }
    const std::optional<engine::Config> config = ReadConfig(configPath);
    if (!config) return 2;
    try {
        return Serve(*config, warsPhase);
    } catch (const std::exception& e) {
        engine::LogError("testserver: {}", e.what());
        return 1;
    }
}
