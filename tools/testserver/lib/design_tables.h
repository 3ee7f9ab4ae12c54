#pragma once
// The client's shipped design tables (res/data/csv_config), read by the test server for what a
// reply grants: stage experience and gold, the player-level rows, the tower floors, the VIP
// privileges and the activity tiers. A table is read on first use; a missing file or row reads as
// none, so a reply that needs it grants nothing rather than failing.
#include <cstdint>
#include <map>
#include <string>

#include "engine/value.h"

namespace testserver {

// The table folder shipped with the client.
std::string DefaultTableDir();

class DesignTables {
public:
    explicit DesignTables(std::string dir = DefaultTableDir()) : dir_(std::move(dir)) {}

    // The row of `table` (the file and table name, e.g. "fuben_reward"; the file's one table when
    // it names it otherwise) whose key column is `key`;
    // null when the table or row is missing.
    const engine::Value* Row(const std::string& table, std::int64_t key);
    // Every row of the table in file order (an empty list when missing).
    const engine::Value& Rows(const std::string& table);

private:
    const engine::Value& Table(const std::string& table);

    std::string dir_;
    std::map<std::string, engine::Value> tables_;
};

// One whole number of a row (0 when absent or no number).
std::int64_t RowInt(const engine::Value* row, const char* column);

}  // namespace testserver
