/*
 * Finds, parses and keeps design table modules. Require looks in the object's own map first, then
 * checks the name, reads the copies of the file and passes them to ParseFirstWellFormed, which
 * tries them through Parse. Parse may answer from a process-wide map guarded by a mutex, while the
 * map inside a TableModules has no lock. A TableError leaves Require before the object's own map
 * changes.
 */
#include "game/data/reader/table_modules.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <string>
#include <utility>

#include <fmt/format.h>

#include "engine/log.h"

namespace table {
namespace {

// The text is kept beside its module because a hit needs equal text, not just an equal key.
struct SharedParse {
    std::string text;
    std::shared_ptr<const TableModule> module;
};

struct SharedParses {
    std::mutex mutex;  // the test servers read tables on their own threads
    bool on = false;
    std::map<std::string, SharedParse, std::less<>> byFile;  // "<path>|<module>"
};

SharedParses& Shared() {
    static SharedParses shared;
    return shared;
}

std::shared_ptr<const TableModule> Parse(std::string_view module, const TableFile& file) {
    SharedParses& shared = Shared();
    std::string key;
    {
        std::lock_guard lock(shared.mutex);
        if (!shared.on) return std::make_shared<const TableModule>(ParseTableModule(module, file.text, file.path));
        key = fmt::format("{}|{}", file.path, module);
        auto it = shared.byFile.find(key);
        // The same path with other text falls through to a new parse, which then replaces this
        // entry.
        if (it != shared.byFile.end() && it->second.text == file.text) return it->second.module;
    }
    // parsed outside the lock; throws before anything is kept
    auto parsed = std::make_shared<const TableModule>(ParseTableModule(module, file.text, file.path));
    std::lock_guard lock(shared.mutex);
    // Sharing may have been switched off and the map cleared while the lock was free, so the flag
    // is read again. When two threads parse the same file, the later entry stays and both results
    // remain valid through their own shared pointers.
    if (shared.on) shared.byFile[key] = SharedParse{file.text, parsed};
    return parsed;
}

// The first copy that parses; a malformed copy (a broken hot update) is reported and the next one,
// the shipped copy, is used. Throws the last copy's error when none parses.
std::shared_ptr<const TableModule> ParseFirstWellFormed(std::string_view module, const std::vector<TableFile>& files) {
    // Stops before the last copy, whose error must reach the caller; a single copy skips the loop.
    // The list must not be empty, which Require checks.
    for (std::size_t i = 0; i + 1 < files.size(); ++i) {
        try {
            return Parse(module, files[i]);
        } catch (const TableError& e) {
            engine::LogError("design table module '{}': {}; using {} instead", module, e.what(), files[i + 1].path);
        }
    }
    return Parse(module, files.back());
}

}  // namespace

bool IsDroppableModule(std::string_view module) { return module == "cardRes_config" || module == "loading_tips"; }

void ShareParsedModules(bool on) {
    SharedParses& shared = Shared();
    std::lock_guard lock(shared.mutex);
    shared.on = on;
    // Modules that some TableModules still holds survive this, as the map gives up only its own
    // share.
    if (!on) shared.byFile.clear();
}

bool SharesParsedModules() {
    SharedParses& shared = Shared();
    std::lock_guard lock(shared.mutex);
    return shared.on;
}

TableModules::TableModules(TableSource source) : source_(std::move(source)) {}

const TableModule& TableModules::Require(std::string_view module) {
    if (const TableModule* loaded = Find(module)) return *loaded;
    // module names are plain words; anything else could reach outside the table folder
    bool plain = !module.empty() && std::all_of(module.begin(), module.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    });
    if (!plain) throw TableError(fmt::format("'{}' is not a design table module name", module));
    std::string problem;
    std::vector<TableFile> files = ReadTableFiles(source_, module, &problem);
    if (files.empty()) throw TableError(fmt::format("design table module '{}' is not shipped: {}", module, problem));
    // Files were found here, so the problem concerns another copy and is only logged.
    if (!problem.empty()) engine::LogError("design table module '{}': {}", module, problem);
    return *modules_.emplace(std::string(module), ParseFirstWellFormed(module, files)).first->second;
}

const TableModule* TableModules::Find(std::string_view module) const {
    auto it = modules_.find(module);
    return it == modules_.end() ? nullptr : it->second.get();
}

bool TableModules::Drop(std::string_view module) {
    if (!IsDroppableModule(module)) {
        engine::LogError("design table module '{}' cannot be released: readers keep its rows", module);
        return false;
    }
    auto it = modules_.find(module);
    if (it == modules_.end()) return false;
    // Invalidates references from Require unless the shared map or another holder still keeps the
    // module.
    modules_.erase(it);
    return true;
}

}  // namespace table
