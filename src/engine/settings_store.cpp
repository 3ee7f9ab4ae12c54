/*
 * Keeps typed settings in one JSON object in memory and writes them to a file on request. The
 * constructor loads the file once; getters go through Lookup, which checks the stored kind, and
 * setters go through Put, which sets dirty_ only on a real change. Flush writes while dirty_ is
 * set and clears it on success. values_ stays an object throughout, which the key access in Put
 * needs.
 */
#include "engine/settings_store.h"

#include <memory>
#include <system_error>

#include "engine/file_utils.h"
#include "engine/log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

// Holding a pointer rather than the store itself lets ResetShared destroy it. References taken
// from Shared() before that dangle, and changes not flushed are lost.
std::unique_ptr<SettingsStore>& SharedSlot() {
    static std::unique_ptr<SettingsStore> store;
    return store;
}

// "<file>.corrupt", or the first free "<file>.corrupt.N", so an older kept copy is never lost.
fs::path CorruptCopyName(const fs::path& file) {
    std::error_code ec;
    fs::path name = file;
    name += ".corrupt";
    // Numbering starts at 2: "settings.json.corrupt" comes first, then "settings.json.corrupt.2".
    // If the check itself fails, exists gives false and the loop ends with the current name.
    for (int n = 2; fs::exists(name, ec); ++n) {
        name = file;
        name += ".corrupt." + std::to_string(n);
    }
    return name;
}

}  // namespace

SettingsStore::SettingsStore(fs::path file) : file_(std::move(file)) { Load(); }

SettingsStore& SettingsStore::Shared() {
    auto& slot = SharedSlot();
    if (!slot) slot = std::make_unique<SettingsStore>(fs::path(FileUtils::Shared().WritablePath()) / kSettingsFileName);
    return *slot;
}

void SettingsStore::ResetShared() { SharedSlot().reset(); }

// Each early return leaves values_ as the empty object, so every getter gives its fallback. A
// missing file is normal on a first run and is not logged.
void SettingsStore::Load() {
    std::error_code ec;
    if (!fs::exists(file_, ec)) return;
    auto text = ReadFileText(file_);
    if (!text) {
        LogError("settings file {} cannot be read; using defaults", file_.string());
        return;
    }
    std::string error;
    auto parsed = ParseJson(*text, &error);
    if (!parsed) return KeepCorruptFile(error);
    // Valid JSON such as [1, 2] is turned away too, because indexing it by key would throw later.
    if (!parsed->is_object()) return KeepCorruptFile("the top level is not an object");
    values_ = std::move(*parsed);
}

void SettingsStore::KeepCorruptFile(const std::string& why) {
    fs::path aside = CorruptCopyName(file_);
    std::error_code ec;
    fs::rename(file_, aside, ec);
    if (ec) {
        LogError("settings file {} is corrupt ({}) and cannot be moved aside ({}); using defaults",
                 file_.string(), why, ec.message());
        return;
    }
    LogError("settings file {} is corrupt ({}); kept as {} and replaced by defaults", file_.string(), why,
             aside.string());
}

// isKind is one of the JSON type tests, passed as a member pointer so all getters share this
// check. A wrong kind is logged, an absent key is not.
const Value* SettingsStore::Lookup(std::string_view key, bool (Value::*isKind)() const noexcept) const {
    const Value* v = Find(values_, key);
    if (v == nullptr) return nullptr;
    if (!(v->*isKind)()) {
        LogWarn("setting '{}' holds {}, not the kind asked for", key, v->type_name());
        return nullptr;
    }
    return v;
}

std::int64_t SettingsStore::GetInt(std::string_view key, std::int64_t fallback) const {
    const Value* v = Lookup(key, &Value::is_number_integer);
    return v ? AsInt(*v).value_or(fallback) : fallback;
}

bool SettingsStore::GetBool(std::string_view key, bool fallback) const {
    const Value* v = Lookup(key, &Value::is_boolean);
    return v ? v->get<bool>() : fallback;
}

std::string SettingsStore::GetString(std::string_view key, std::string_view fallback) const {
    const Value* v = Lookup(key, &Value::is_string);
    return v ? v->get<std::string>() : std::string(fallback);
}

void SettingsStore::Put(std::string_view key, Value value) {
    // An absent key is created here as null, which equals no integer, bool or string, so a first
    // set is stored and marks the store dirty; setting the same value again does neither.
    Value& slot = values_[std::string(key)];
    if (slot == value) return;
    slot = std::move(value);
    dirty_ = true;
}

void SettingsStore::SetInt(std::string_view key, std::int64_t value) { Put(key, value); }
void SettingsStore::SetBool(std::string_view key, bool value) { Put(key, value); }
void SettingsStore::SetString(std::string_view key, std::string_view value) { Put(key, std::string(value)); }

bool SettingsStore::Flush() {
    if (!dirty_) return true;
    // With the replace handler, invalid UTF-8 in a string is written as the replacement character;
    // the default handler would throw from Flush.
    if (!WriteFileAtomic(file_, values_.dump(2, ' ', false, Value::error_handler_t::replace))) return false;
    dirty_ = false;
    return true;
}

}  // namespace engine
