// The test servers as a program, on the ports of the client's config, for running the client
// against something real on one machine. Options: --config FILE (default res/config.json).
#include <csignal>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include <asio/io_context.hpp>
#include <asio/signal_set.hpp>

#include "engine/log.h"
#include "engine/value.h"
#include "testserver/lib/game_servers.h"

namespace {

std::uint16_t PortOf(const engine::Value& config, const char* key, std::uint16_t fallback) {
    const auto port = engine::GetInt(config, key);
    if (!port || *port <= 0 || *port > 65535) return fallback;
    return static_cast<std::uint16_t>(*port);
}

engine::Value ReadConfig(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        engine::LogError("testserver: cannot read config {}", path);
        return engine::Value::object();
    }
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    auto value = engine::ParseJson(text.str(), &error);
    if (!value || !value->is_object()) {
        engine::LogError("testserver: config {} is not a JSON object: {}", path, error);
        return engine::Value::object();
    }
    return *value;
}

}  // namespace

int main(int argc, char** argv) {
    std::string configPath = "res/config.json";
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--config" && i + 1 < argc) {
            configPath = argv[++i];
        } else {
            std::fprintf(stderr, "usage: testserver [--config FILE]\n");
            return 2;
        }
    }
    const engine::Value config = ReadConfig(configPath);
    testserver::Ports ports;
    ports.login = PortOf(config, "loginPort", 18001);
    ports.game = PortOf(config, "gamePort", 18002);
    ports.chatList = PortOf(config, "chatPort", 18003);
    ports.chatRoom = PortOf(config, "chatRoomPort", 18004);

    asio::io_context io;
    try {
        testserver::GameServers servers(io, ports);
        engine::LogInfo("testserver: login {}, game {}, chat list {}, chat room {}", servers.login.Port(),
                        servers.game.Port(), servers.chatList.Port(), servers.chatRoom.Port());
        asio::signal_set signals(io, SIGINT, SIGTERM);
        signals.async_wait([&io](const std::error_code&, int) { io.stop(); });
        io.run();
    } catch (const std::exception& e) {
        engine::LogError("testserver: {}", e.what());
        return 1;
    }
    return 0;
}
