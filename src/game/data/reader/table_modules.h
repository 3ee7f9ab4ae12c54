#pragma once
// The cache of loaded table modules. A module loads when it is first required and stays loaded;
// the hot-update step drops the two modules of its loading screen so that their next use reads the
// files present after the update. No other module can be dropped: readers and screens keep
// pointers into its rows for the whole run. Owned by the reader registry; one thread.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "game/data/reader/table.h"
#include "game/data/reader/table_source.h"

namespace table {

// The card art and the loading tips, the only modules that may be dropped while the client runs.
bool IsDroppableModule(std::string_view module);

// While on, every TableModules of the process shares what it parses: a module file met again
// with the same path and the same text gives the module parsed before, read-only, instead of a
// new parse. A changed file has other text and parses anew; a file that fails to parse is never
// kept. Off by default, since a running client makes its registry once; the test programs turn
// it on, where every test starts a client afresh over the same shipped tables.
void ShareParsedModules(bool on);
bool SharesParsedModules();

class TableModules {
public:
    explicit TableModules(TableSource source);

    // The module, loaded on first use. Throws TableError when its file is missing or malformed;
    // nothing is cached then, so a later call tries again.
    const TableModule& Require(std::string_view module);
    // The module if it is loaded, else nullptr (loads nothing).
    const TableModule* Find(std::string_view module) const;
    // Forgets a loaded module of the update stage's loading screen; returns whether it was loaded.
    // Any other module is refused, with an error in the log, and stays loaded.
    bool Drop(std::string_view module);
    bool IsLoaded(std::string_view module) const { return Find(module) != nullptr; }

    const TableSource& Source() const { return source_; }

private:
    TableSource source_;
    // held by pointer: references handed out stay valid while other modules load
    std::map<std::string, std::shared_ptr<const TableModule>, std::less<>> modules_;
};

}  // namespace table
