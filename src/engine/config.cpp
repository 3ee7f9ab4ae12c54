/*
 * Lays a JSON object over a built-in table of defaults to make the process's settings. LoadConfig
 * picks the file and gives its text to Config::FromText, which checks kinds against the table and
 * then the values that must name a language or platform. Config::Install puts the result in the
 * one slot that Config::Shared reads. ApplyPlatformConfig hands some settings on to the engine
 * services and relies on the name checks of FromText. Loading problems come back as text, while a
 * getter asked for a wrong key or kind throws ScriptError.
 */
#include "engine/config.h"

#include <system_error>

#include <fmt/format.h>

#include "engine/device.h"
#include "engine/file_utils.h"
#include "engine/log.h"
#include "engine/script_error.h"
#include "engine/settings_store.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

// Every setting with its default and, through the default, its kind.
const Value& Defaults() {
    static const Value table = {
        {"loginHost", "127.0.0.1"},
        {"loginPort", 11113},
        {"chatHost", "127.0.0.1"},
        {"chatPort", 19600},
        {"updateBase", "http://127.0.0.1:8889/story"},
        {"updateTimeoutMs", 5000},
        {"channelId", 1001},
        {"isRelease", false},
        {"logicalWidth", 960},
        {"logicalHeight", 640},
        {"writableDir", ""},      // empty: the XDG data folder
        {"language", ""},         // "zh", "ko", "other"; empty: from the locale
        {"targetPlatform", "linux"},
        {"showMissingArt", false},  // a debugging aid: missing pictures and effects named in the window
        // the analytics service's application key: 32 upper-case hexadecimal digits, never logged
        {"analyticsAppKey", "00000000000000000000000000000000"},
        // the channel's remembered password; it goes to the credential storage, never logged
        {"channelRememberedPassword", "583027"},
        // the password a channel login sends, as a number; never logged
        {"channelLoginPassword", 6049372},
    };
    return table;
}

// A whole-number default takes only whole numbers, so 960.5 is refused for logicalWidth. A
// fractional default would take either sort of number, and other kinds must match exactly.
bool SameKind(const Value& want, const Value& got) {
    if (want.is_number_integer()) return got.is_number_integer();
    if (want.is_number()) return got.is_number();
    return want.type() == got.type();
}

// The values that must also name something; an error text for the first that does not.
std::optional<std::string> CheckNamedValues(const Value& values) {
    // An empty language passes, because it means "from the locale". An empty targetPlatform does
    // not, since no platform has that name.
    std::string lang = GetString(values, "language", "");
    if (!lang.empty() && !LanguageFromName(lang)) return fmt::format("language '{}' is not zh, ko or other", lang);
    std::string platform = GetString(values, "targetPlatform", "");
    if (!PlatformFromName(platform)) return fmt::format("targetPlatform '{}' is not a known platform", platform);
    return std::nullopt;
}

// Built on first use. Install assigns into this same slot, so a reference taken earlier from
// Shared sees the new values.
std::optional<Config>& SharedSlot() {
    static std::optional<Config> config;
    return config;
}

// The value of --config, "" when the option is absent; an error when it has no file.
std::optional<std::string> ConfigOption(const std::vector<std::string>& args, std::string* error) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        // "--config=" is 9 characters long, so "--config=a.json" gives "a.json". The first
        // matching option wins. An empty name after the sign reads the same as no option at all.
        if (args[i].rfind("--config=", 0) == 0) return args[i].substr(9);
        if (args[i] != "--config") continue;
        if (i + 1 < args.size()) return args[i + 1];
        *error = "--config needs a file name";
        return std::nullopt;
    }
    return std::string();
}

}  // namespace

// Copies the table, so overlaying a file changes this object and leaves the defaults as they were.
Config::Config() : values_(Defaults()) {}

std::optional<Config> Config::FromText(std::string_view text, std::string_view source, std::string* error) {
    std::string parseError;
    auto parsed = ParseJson(text, &parseError);
    if (!parsed) {
        *error = fmt::format("{}: not valid JSON ({})", source, parseError);
        return std::nullopt;
    }
    if (!parsed->is_object()) {
        *error = fmt::format("{}: the top level must be an object", source);
        return std::nullopt;
    }
    Config config;
    for (const auto& [key, value] : parsed->items()) {
        const Value* want = Find(Defaults(), key);
        if (want != nullptr && !SameKind(*want, value)) {
            *error = fmt::format("{}: '{}' must be a {} like {}, not {}", source, key, want->type_name(), want->dump(),
                                 value.dump());
            return std::nullopt;
        }
        // A key the table lacks skips the kind check and is stored as it came.
        config.values_[key] = value;
    }
    // Runs on the merged values, after the loop has proved that both names are texts.
    if (auto bad = CheckNamedValues(config.values_)) {
        *error = fmt::format("{}: {}", source, *bad);
        return std::nullopt;
    }
    return config;
}

const Value& Config::Require(std::string_view key) const {
    const Value* v = Find(values_, key);
    if (v == nullptr) throw ScriptError(fmt::format("config: no setting '{}'", key));
    return *v;
}

std::int64_t Config::GetInt(std::string_view key) const {
    const Value& v = Require(key);
    // A number for which AsInt yields nothing ends in the same error as a value of another kind.
    const auto whole = v.is_number_integer() ? AsInt(v) : std::nullopt;
    if (!whole) throw ScriptError(fmt::format("config: '{}' is not a whole number", key));
    return *whole;
}

double Config::GetNumber(std::string_view key) const {
    const Value& v = Require(key);
    if (!v.is_number()) throw ScriptError(fmt::format("config: '{}' is not a number", key));
    return v.get<double>();
}

bool Config::GetBool(std::string_view key) const {
    const Value& v = Require(key);
    if (!v.is_boolean()) throw ScriptError(fmt::format("config: '{}' is not true or false", key));
    return v.get<bool>();
}

std::string Config::GetString(std::string_view key) const {
    const Value& v = Require(key);
    if (!v.is_string()) throw ScriptError(fmt::format("config: '{}' is not a text", key));
    return v.get<std::string>();
}

const Config& Config::Shared() {
    auto& slot = SharedSlot();
    if (!slot) slot.emplace();
    return *slot;
}

void Config::Install(Config config) { SharedSlot() = std::move(config); }

ConfigLoad LoadConfig(const std::vector<std::string>& args, std::string_view envFile, const fs::path& resourceRoot) {
    ConfigLoad out;
    auto option = ConfigOption(args, &out.error);
    if (!option) return out;
    // Decides whether a missing file is an error: a file somebody named has to exist, while the
    // default path may be absent.
    bool named = !option->empty() || !envFile.empty();
    out.file = !option->empty() ? fs::path(*option)
               : !envFile.empty() ? fs::path(envFile)
                                  : resourceRoot / "res" / "config.json";
    std::error_code ec;
    // The error_code overload keeps a failed check from throwing; exists then returns false and
    // the built-in settings are used.
    if (!named && !fs::exists(out.file, ec)) {
        LogInfo("no {}; using the built-in settings", out.file.string());
        out.config.emplace();
        return out;
    }
    auto text = ReadFileText(out.file);
    if (!text) {
        out.error = fmt::format("{}: cannot be read", out.file.string());
        return out;
    }
    out.config = Config::FromText(*text, out.file.string(), &out.error);
    return out;
}

// The language and platform names are dereferenced unchecked, so the config must come from
// FromText or be the defaults; a bad name would leave an empty optional here.
void ApplyPlatformConfig(const Config& config, const fs::path& resourceRoot) {
    FileUtils::Shared().Reset({resourceRoot, config.GetString("writableDir")});
    std::string lang = config.GetString("language");
    SetDeviceLanguage(lang.empty() ? LanguageFromEnvironment() : *LanguageFromName(lang));
    SetTargetPlatform(*PlatformFromName(config.GetString("targetPlatform")));
    // Comes after the file roots are set, because the store is reopened in the writable folder.
    SettingsStore::ResetShared();
}

}  // namespace engine
