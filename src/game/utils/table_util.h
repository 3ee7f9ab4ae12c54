#pragma once
// `gTable`: counting, debug dumps and deep copies of tables. Data from outside is an
// engine::Value, which has no identity; SharedTable is the table kind whose parts can be shared
// between holders and can refer back to themselves, and whose deep copy keeps both shapes.
// Dumps mask secrets and are silent in a release build; counting and copying work in every build.
// Stateless; the singleton set-up publishes one instance.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

#include "engine/value.h"

struct SharedTable;
using SharedTablePtr = std::shared_ptr<SharedTable>;
// Number keys order before text keys, each kind by value: the dump order.
using TableKey = std::variant<std::int64_t, std::string>;
using TableEntry = std::variant<engine::Value, SharedTablePtr>;

struct SharedTable {
    std::map<TableKey, TableEntry> entries;
    SharedTablePtr classLink;  // the class the table behaves like, if any

    static SharedTablePtr Make() { return std::make_shared<SharedTable>(); }
    void Set(TableKey key, TableEntry value) { entries.insert_or_assign(std::move(key), std::move(value)); }
    const TableEntry* Get(const TableKey& key) const;
    // The table held under key, or nullptr.
    SharedTablePtr GetTable(const TableKey& key) const;
    // Drops every entry and the class link, breaking any cycle through this table.
    void Reset();
};

class Table {
public:
    static std::size_t Size(const engine::Value* table);
    static std::size_t Size(const SharedTable* table);

    // Title nullptr: "table nil!" and nothing else, with or without a table; a title and no
    // table: nothing.
    // A negative depth means 100 levels; depth 1 shows the top-level entries only.
    static void Dump(const char* title, const engine::Value* table, int depth = -1);
    static void Dump(const engine::Value& table, int depth = -1) { Dump("", &table, depth); }
    static void Dump(const char* title, const SharedTable* table, int depth = -1);

    static engine::Value deepcopy(const engine::Value& value) { return value; }
    // A table met twice is copied once, so shared parts stay shared and cycles stay cycles.
    static SharedTablePtr deepcopy(const SharedTablePtr& table);

    // Keys whose values never reach a log: dumps and logged records show "***".
    static bool IsSecretKey(std::string_view key);
    // A copy of the value with every secret masked, at any depth; for logging records.
    static engine::Value MaskSecrets(const engine::Value& value);
};

extern Table* gTable;
