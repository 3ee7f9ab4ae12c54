/*
 * Loads design tables from JSON files on first use and looks up their rows and integer cells. Rows
 * and Row both go through Table, which keeps each result by table name, and RowInt reads a cell
 * from a row that Row found.
 */
#include "testserver/lib/design_tables.h"

#include "engine/file_utils.h"
#include "engine/log.h"

namespace testserver {

std::string DefaultTableDir() { return CARD_TESTSERVER_TABLES; }

// A failed load is kept too, as an empty object, so the warning comes once per table and a file
// added later is not picked up.
const engine::Value& DesignTables::Table(const std::string& table) {
    auto it = tables_.find(table);
    if (it != tables_.end()) return it->second;
    engine::Value parsed = engine::Value::object();
    const std::string path = dir_ + "/" + table + ".json";
    if (const auto text = engine::ReadFileText(path)) {
        const auto json = engine::ParseJson(*text);
        const engine::Value* tables = json ? engine::Find(*json, "tables") : nullptr;
        const engine::Value* own = tables != nullptr ? engine::Find(*tables, table) : nullptr;
        // a file of one table may name it otherwise (huodong_dailyConsume holds huodong_daily_consume)
        if (own == nullptr && tables != nullptr && tables->is_object() && tables->size() == 1) own = &tables->begin().value();
        if (own != nullptr && own->is_object()) parsed = *own;
    }
    if (parsed.empty()) engine::LogWarn("testserver: design table {} is missing or unreadable", path);
    return tables_.emplace(table, std::move(parsed)).first->second;
}

const engine::Value& DesignTables::Rows(const std::string& table) {
    // Static, so the reference returned for a table without rows stays valid after the call.
    static const engine::Value kNone = engine::Value::array();
    const engine::Value* rows = engine::Find(Table(table), "rows");
    return rows != nullptr && rows->is_array() ? *rows : kNone;
}

const engine::Value* DesignTables::Row(const std::string& table, std::int64_t key) {
    const engine::Value& t = Table(table);
    const std::string column = engine::GetString(t, "key", "");
    for (const engine::Value& row : Rows(table)) {
        const engine::Value* v = engine::Find(row, column);
        // The first matching row wins; a cell with no integer value matches no key, not even 0.
        if (v != nullptr && engine::AsInt(*v) == key) return &row;
    }
    return nullptr;
}

// Takes Row's result unchecked: a null row, an absent column and a non-integer cell all give 0,
// just as a stored 0 does.
std::int64_t RowInt(const engine::Value* row, const char* column) {
    if (row == nullptr) return 0;
    const engine::Value* v = engine::Find(*row, column);
    return v != nullptr ? engine::AsInt(*v).value_or(0) : 0;
}

}  // namespace testserver
