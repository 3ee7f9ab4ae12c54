#pragma once
// The reader registry `gConfigReader`: the 39 readers of the design tables, in the order in which
// they and their tables load, and the start step `Init`. The registry is data-driven: each member is
// one row of ReaderEntries() naming its reader module, its form and the table modules it loads, and
// optionally the hooks that publish its instance object and take part in `Init`.
//
// One object per run of the client: the singleton set-up creates it (which loads every member's
// tables from the resource search path and publishes the instance readers such as gErrCodeReader)
// and points gConfigReader at it; the tear-down destroys it, which unpublishes them again. Modules
// that know the registry under the local name `ConfigsReader` reach the same class.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/reader/table.h"
#include "game/data/reader/table_modules.h"
#include "game/data/reader/table_source.h"

class ConfigReader;

namespace table {

// The three shapes of a reader: a table of functions called without an object (`CardReader`),
// one instance of a small prototype class holding its table (`gErrCodeReader`), or the reader
// module's own functions (`MonsterResReader`).
enum class ReaderForm { Functions, Instance, Module };

// Keeps a published reader object alive; releasing it unpublishes the object.
using ReaderHandle = std::shared_ptr<void>;

struct ReaderEntry {
    std::string_view member;               // the name the registry publishes
    std::string_view module;               // the reader module ("data/reader/card_reader")
    std::string_view object;               // the object that module defines; empty for the module form
    ReaderForm form;
    std::vector<std::string_view> tables;  // table modules it loads, in order (none: table inside the reader)
    // Called once its tables are loaded: publishes the instance reader (or the reader's state).
    ReaderHandle (*publish)(ConfigReader& registry) = nullptr;
    // Called by Init, in member order.
    void (*init)() = nullptr;
};

// The registry's members in load order.
const std::vector<ReaderEntry>& ReaderEntries();
const ReaderEntry* FindReaderEntry(std::string_view member);

// The name under which a table module publishes its main table: as a rule the module's own name;
// a few modules publish another (`help_text` publishes `helpText_config`).
std::string_view PublishedName(std::string_view module);

struct LoadProblem {
    std::string member;
    std::string module;
    std::string message;
};

struct LoadReport {
    std::vector<std::string> loadedMembers;
    std::vector<LoadProblem> problems;  // each also logged as an error
    bool Ok() const { return problems.empty(); }
};

// Publishes `object` under `global` until the returned handle is released.
template <typename T>
ReaderHandle Publish(T*& global, std::unique_ptr<T> object) {
    global = object.get();
    T** slot = &global;
    T* raw = object.release();
    return ReaderHandle(raw, [slot](void* p) {
        if (*slot == static_cast<T*>(p)) *slot = nullptr;
        delete static_cast<T*>(p);
    });
}

}  // namespace table

class ConfigReader {
public:
    // Loads every member from the resource search path (the singleton set-up's registry).
    ConfigReader();
    // Loads every member from the given folders.
    explicit ConfigReader(table::TableSource source);
    ~ConfigReader();
    ConfigReader(const ConfigReader&) = delete;
    ConfigReader& operator=(const ConfigReader&) = delete;

    // Loads every member not loaded yet, in registry order, and publishes its reader. A missing or
    // malformed file is logged and reported, and that member stays unpublished; the rest load.
    // The constructors run it once; calling it again retries only the members that failed.
    table::LoadReport LoadAll();
    // What the last LoadAll loaded and what failed.
    const table::LoadReport& Report() const { return report_; }
    // The registry's start step: the members' init hooks in order (the main-story stage index).
    void Init();

    bool IsMemberLoaded(std::string_view member) const;

    // The table a module publishes under `published` (its main table when empty), loading the
    // module on first use. Throws engine::ScriptError naming the module when it is not available.
    const table::Table& GetTable(std::string_view module, std::string_view published = {});
    // A companion value of a module (`activityTime`), or nullptr.
    const engine::Value* GetValue(std::string_view module, std::string_view name);

    table::TableModules& Modules() { return modules_; }

private:
    table::TableModules modules_;
    std::vector<std::string> loadedMembers_;
    table::LoadReport report_;
    std::vector<table::ReaderHandle> published_;  // released in reverse order by the destructor
};

using ConfigsReader = ConfigReader;

// The one registry of the running client; set by the singleton set-up, nullptr outside it.
extern ConfigReader* gConfigReader;

namespace table {

// Releases a loaded module of the running registry so that its next use reads the files present
// now (the finished hot update's release of its loading screen's tables). Only the modules
// IsDroppableModule names; others are refused with an error in the log. Returns whether the
// module was loaded.
bool ReleaseDesignTable(std::string_view module);

}  // namespace table
