#pragma once
// A design table as the readers see it: whole-number keys mapping to rows of named columns. Table
// files are data (one JSON file per table module, format in res/data/csv_config/README.md); they
// are parsed and validated here, never executed. Tables are immutable after loading and their rows
// are shared by every caller.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/script_error.h"
#include "engine/value.h"

namespace table {

// A malformed table file; the message names the file and, where one is at fault, the row.
class TableError : public engine::ScriptError {
public:
    using engine::ScriptError::ScriptError;
};

class Table {
public:
    using Rows = std::map<std::int64_t, engine::Value>;

    Table(std::string name, std::string keyColumn, std::vector<std::string> columns, Rows rows);

    const std::string& Name() const { return name_; }
    // Empty for a list-like table whose rows carry no id column (keys 1 to n by position).
    const std::string& KeyColumn() const { return keyColumn_; }
    const std::vector<std::string>& Columns() const { return columns_; }
    // Rows in key order, ascending.
    const Rows& GetRows() const { return rows_; }
    std::size_t Size() const { return rows_.size(); }
    const engine::Value* Find(std::int64_t key) const;

private:
    std::string name_;
    std::string keyColumn_;
    std::vector<std::string> columns_;
    Rows rows_;
};

// One table file: the tables it publishes (as a rule one, named after the module) and its
// companion values (`activityTime`, `description`, ...).
class TableModule {
public:
    TableModule(std::string name, std::map<std::string, Table, std::less<>> tables, engine::Value values);

    const std::string& Name() const { return name_; }
    const Table* FindTable(std::string_view published) const;
    const std::map<std::string, Table, std::less<>>& Tables() const { return tables_; }
    // A companion value, or nullptr.
    const engine::Value* FindValue(std::string_view name) const;

private:
    std::string name_;
    std::map<std::string, Table, std::less<>> tables_;
    engine::Value values_;
};

// Parses and validates the text of a module's file; `where` names the file in error messages.
// Throws TableError.
TableModule ParseTableModule(std::string_view module, std::string_view text, std::string_view where);

// Validates an already parsed document (the benchmark separates parsing from validation).
TableModule BuildTableModule(std::string_view module, engine::Value document, std::string_view where);

}  // namespace table
