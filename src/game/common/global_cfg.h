#pragma once
// Process-wide build flags, the protocol version, the server endpoints and the device language,
// read by every module as plain globals. The values come from the build configuration
// (engine::Config); Init sets them once during the game start and nothing changes them
// afterwards. Tests set the flags directly or through the configuration.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/device.h"

extern bool gIsRelease;       // release build: printing, dumps and assertions are silent
extern bool gUIUsePlist;      // images come from sprite sheets
extern bool gIsSkipNewGuide;  // the beginner guide is skipped
extern int gNetVersion;       // protocol version handed to the network module with every message
extern engine::Language gLlanguageType;

struct ServerEndpoint {
    std::string ip;
    int port = 0;
};

namespace global_cfg {

void Init();
void InitLanguageType();

// Nothing before Init has run.
std::optional<ServerEndpoint> GetLoginServerAddr();
std::optional<ServerEndpoint> GetChatServerAddr();

// Back to the values before Init, endpoints forgotten (tear-down).
void Reset();

}  // namespace global_cfg
