#pragma once
// The build settings, read once at start: server hosts and ports, the update base, the channel
// id, the release flag, the logical screen size, the writable folder, the device language and
// target platform. The file is res/config.json under the resource root, or the one named by the
// command-line option --config FILE, or else by the CARD_CONFIG environment variable.
//
// Every key has a default (loopback hosts) in one table in config.cpp; a key of the file that the
// table knows must have the table's kind, so a mistyped value is an error at start, not a
// surprise later. Keys the table does not know are kept and readable. To add a setting, add a
// row to the table.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/value.h"

namespace engine {

class Config {
public:
    Config();  // the defaults alone

    // Defaults overlaid with a JSON object; nothing (and `error` says why) when it is malformed.
    static std::optional<Config> FromText(std::string_view text, std::string_view source, std::string* error);

    // The setting, from the file or else the default. A key in neither, or of another kind, is
    // a programming error (ScriptError).
    std::int64_t GetInt(std::string_view key) const;
    double GetNumber(std::string_view key) const;
    bool GetBool(std::string_view key) const;
    std::string GetString(std::string_view key) const;
    const Value& Values() const { return values_; }

    // The configuration of this process; the defaults until Install.
    static const Config& Shared();
    static void Install(Config config);

private:
    const Value& Require(std::string_view key) const;
    Value values_;
};

struct ConfigLoad {
    std::optional<Config> config;
    std::filesystem::path file;  // the file read, or the one that failed
    std::string error;           // set when config is empty
};

// Picks the file (--config FILE or --config=FILE in `args`, else `envFile` when non-empty, else
// <resourceRoot>/res/config.json) and reads it. A file named by the option or the variable must
// exist; the shipped one may be absent (defaults). Unreadable or malformed files are errors.
ConfigLoad LoadConfig(const std::vector<std::string>& args, std::string_view envFile,
                      const std::filesystem::path& resourceRoot);

// Applies the settings the engine services read: the file roots (resource root, writable
// folder), the device language and the target platform; reopens the settings store there.
void ApplyPlatformConfig(const Config& config, const std::filesystem::path& resourceRoot);

}  // namespace engine
