#pragma once
// Where the test-server program listens, from the client's configuration: the login server on
// `loginPort`, the chat list server on `chatPort`, the update service at the port and path of
// `updateBase`. The game server and the chat room take ports of their own (0 here), which the
// server choice and the chat room address name, as the client learns them from those replies.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/config.h"
#include "testserver/lib/game_servers.h"

namespace testserver {

struct ProgramSetup {
    Ports ports;
    std::uint16_t updatePort = 0;
    std::string updatePath;  // without a trailing slash: the client appends "/<version>/<os>/<channel>"
};

// Nothing, with the reason in `error`, when a port or the update base is unusable.
std::optional<ProgramSetup> SetupFromConfig(const engine::Config& config, std::string* error);

// The program's command line.
struct ProgramOptions {
    std::string configPath = "res/config.json";
    std::optional<UnionWarsBook::Phase> warsPhase;
    std::string statePath;
    std::vector<std::pair<std::uint32_t, std::int64_t>> refusals;  // id, code
    std::vector<std::pair<std::uint32_t, std::chrono::milliseconds>> delays;
};

// The longest --delay: a held answer is for watching a screen wait, and a day covers any such
// wait while its milliseconds stay far inside the clock's range.
inline constexpr double kLongestDelaySeconds = 86400;
// The highest --refuse code: result codes are 32-bit numbers on the client.
inline constexpr std::int64_t kHighestRefusalCode = 2147483647;

// Reads the arguments after the program name. A protocol id is a whole number from 1 to
// 4294967295 and a --refuse code one from 1 to kHighestRefusalCode (1002 when left out), both in
// decimal digits; a --delay decimal seconds ("3", "0.25") from 0 to kLongestDelaySeconds. Anything else gives the
// text that says what was wrong (a usage line for an unknown argument).
std::variant<ProgramOptions, std::string> ParseProgramOptions(const std::vector<std::string>& args);

}  // namespace testserver
