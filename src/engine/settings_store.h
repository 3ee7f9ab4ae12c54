#pragma once
// The player's key-value settings (client version, mute switches, last account name...), kept as
// one JSON object in "settings.json" under the writable path. Changes stay in memory until Flush,
// which replaces the file atomically. A missing file gives the defaults; a corrupt one is
// reported, kept aside as "settings.json.corrupt" (numbered when that exists) and replaced by the
// defaults. Secrets never come here: they go to the credential storage.
//
// Shared() is the process-wide store, opened on first use from the writable path of that moment;
// ResetShared() drops it so the next use reopens (tests, after FileUtils::Reset).
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/value.h"

namespace engine {

inline constexpr std::string_view kSettingsFileName = "settings.json";

class SettingsStore {
public:
    explicit SettingsStore(std::filesystem::path file);

    static SettingsStore& Shared();
    static void ResetShared();

    // An absent key, or one holding another kind, gives the fallback.
    std::int64_t GetInt(std::string_view key, std::int64_t fallback = 0) const;
    bool GetBool(std::string_view key, bool fallback = false) const;
    std::string GetString(std::string_view key, std::string_view fallback = "") const;

    void SetInt(std::string_view key, std::int64_t value);
    void SetBool(std::string_view key, bool value);
    void SetString(std::string_view key, std::string_view value);

    // Writes the file when something changed since the last write; false (and logged) on failure,
    // in which case the changes stay pending for the next Flush.
    bool Flush();

    const std::filesystem::path& FilePath() const { return file_; }

private:
    void Load();
    void KeepCorruptFile(const std::string& why);
    const Value* Lookup(std::string_view key, bool (Value::*isKind)() const noexcept) const;
    void Put(std::string_view key, Value value);

    std::filesystem::path file_;
    Value values_ = Value::object();
    bool dirty_ = false;
};

}  // namespace engine
