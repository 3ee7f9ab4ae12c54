// The test servers as a program, for running the client against something real on one machine.
// They listen where the client's config sends it: the login server on `loginPort`, the chat list
// server on `chatPort` and the update service at `updateBase` (the client's defaults where the
// file is silent). The game server and the chat room listen on ports of their own choosing, which
// the server choice (1101) and the chat room address (1822) name, as the client learns them.
// Options: --config FILE (default res/config.json); --wars-phase PHASE sets the guild-war round
// around the server clock (before-apply, the default, preparation, fight or over); --state FILE
// reads each account's state from FILE at start (when it exists) and saves it there on exit;
// --refuse ID[:CODE] (repeatable) answers every request ID with CODE (1002 when left out);
// --delay ID:SECONDS holds every answer to ID that long, its pushes with its reply.
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <asio/io_context.hpp>
#include <asio/signal_set.hpp>

#include "engine/config.h"
#include "engine/file_utils.h"
#include "engine/log.h"
#include "testserver/lib/game_servers.h"
#include "testserver/lib/handlers_daily.h"
#include "testserver/lib/program_setup.h"
#include "testserver/lib/replies.h"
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

struct Options {
    std::string configPath = "res/config.json";
    std::optional<testserver::UnionWarsBook::Phase> warsPhase;
    std::string statePath;
    std::vector<std::pair<std::uint32_t, std::int64_t>> refusals;
    std::vector<std::pair<std::uint32_t, double>> delays;
};

// "ID" or "ID:NUMBER" with a protocol id above 0; false for anything else.
bool ParsePair(const std::string& text, bool needSecond, std::uint32_t* id, double* second) {
    const std::size_t colon = text.find(':');
    if (needSecond && colon == std::string::npos) return false;
    try {
        std::size_t used = 0;
        const unsigned long n = std::stoul(text.substr(0, colon), &used);
        if (used != text.substr(0, colon).size() || n == 0 || n > 0xffffffffUL) return false;
        *id = static_cast<std::uint32_t>(n);
        if (colon == std::string::npos) return true;
        const std::string rest = text.substr(colon + 1);
        *second = std::stod(rest, &used);
        return used == rest.size() && *second >= 0;
    } catch (const std::exception&) {
        return false;
    }
}

// Owner-only: the state holds the accounts' password hashes.
bool SaveState(const testserver::AccountService& accounts, const std::string& path) {
    return engine::WriteFileAtomic(path, accounts.SaveState().dump(2), true);
}

int Serve(const engine::Config& config, const Options& options) {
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
    for (const auto& [id, seconds] : options.delays)
        servers.game.SetReplyDelay(id, std::chrono::milliseconds(static_cast<std::int64_t>(seconds * 1000)));
    if (!options.statePath.empty() && std::filesystem::exists(options.statePath)) {
        const auto text = engine::ReadFileText(options.statePath);
        const auto state = text ? engine::ParseJson(*text) : std::nullopt;
        std::string why = text ? "not JSON" : "unreadable";
        if (!state || !servers.Accounts().LoadState(*state, &why)) {
            engine::LogError("testserver: state {} is {}; starting from the shipped accounts", options.statePath, why);
        }
    }
    testserver::UpdateService updates(io, setup->updatePath, setup->updatePort);
    engine::LogInfo("testserver: login {}, game {}, chat list {}, chat room {}, update service {}", servers.login.Port(),
                    servers.game.Port(), servers.chatList.Port(), servers.chatRoom.Port(), updates.Base());
    asio::signal_set signals(io, SIGINT, SIGTERM);
    signals.async_wait([&io](const std::error_code&, int) { io.stop(); });
    io.run();
    if (!options.statePath.empty() && !SaveState(servers.Accounts(), options.statePath)) {
        engine::LogError("testserver: cannot save the state to {}", options.statePath);
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool more = i + 1 < argc;
        std::uint32_t id = 0;
        double second = static_cast<double>(testserver::code::kBadFormat);
        if (arg == "--config" && more) {
            options.configPath = argv[++i];
        } else if (arg == "--wars-phase" && more && (options.warsPhase = testserver::UnionWarsPhaseNamed(argv[i + 1]))) {
            ++i;
        } else if (arg == "--state" && more) {
            options.statePath = argv[++i];
        } else if (arg == "--refuse" && more && ParsePair(argv[i + 1], false, &id, &second) && second >= 1) {
            options.refusals.emplace_back(id, static_cast<std::int64_t>(second));
            ++i;
        } else if (arg == "--delay" && more && ParsePair(argv[i + 1], true, &id, &second)) {
            options.delays.emplace_back(id, second);
            ++i;
        } else {
            std::fprintf(stderr,
                         "usage: testserver [--config FILE] [--wars-phase before-apply|preparation|fight|over] [--state FILE]\n"
                         "                  [--refuse ID[:CODE]]... [--delay ID:SECONDS]...\n");
            return 2;
        }
    }
    const std::optional<engine::Config> config = ReadConfig(options.configPath);
    if (!config) return 2;
    try {
        return Serve(*config, options);
    } catch (const std::exception& e) {
        engine::LogError("testserver: {}", e.what());
        return 1;
    }
}
