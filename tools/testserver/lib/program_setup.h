#pragma once
// Where the test-server program listens, from the client's configuration: the login server on
// `loginPort`, the chat list server on `chatPort`, the update service at the port and path of
// `updateBase`. The game server and the chat room take ports of their own (0 here), which the
// server choice and the chat room address name, as the client learns them from those replies.
#include <cstdint>
#include <optional>
#include <string>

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

}  // namespace testserver
