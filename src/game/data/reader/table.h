#pragma once
// A design table as the readers see it: whole-number keys mapping to rows of named columns. Table
// files are data (one JSON file per table module, format in res/data/csv_config/README.md); they
// are parsed and validated here, never executed. Tables are immutable after loading and their rows
// are shared by every caller.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/script_error.h"
#include "engine/value.h"

namespace table {

// A malformed table file; the message names the file and, where one is at fault, the row.
class TableError : public engine::ScriptError {
public:
    using engine::ScriptError::ScriptError;
};

// The rows of a table by key, ascending: read like a std::map of key to row (same order, same
// lookups), but the rows lie side by side in one vector, found by binary search, so that a table
// costs one allocation for its rows instead of one per row. Adding a row moves the others: the
// loader gives them all at once, in key order.
class RowMap {
public:
    using key_type = std::int64_t;
    using mapped_type = engine::Value;
    using value_type = std::pair<std::int64_t, engine::Value>;
    using container_type = std::vector<value_type>;
    using iterator = container_type::iterator;
    using const_iterator = container_type::const_iterator;
    using const_reverse_iterator = container_type::const_reverse_iterator;
    using size_type = container_type::size_type;

    RowMap() = default;
    // Takes rows whose keys ascend strictly.
    static RowMap FromAscending(container_type rows);

    const_iterator begin() const noexcept { return rows_.begin(); }
    const_iterator end() const noexcept { return rows_.end(); }
    const_iterator cbegin() const noexcept { return rows_.cbegin(); }
    const_iterator cend() const noexcept { return rows_.cend(); }
    const_reverse_iterator rbegin() const noexcept { return rows_.rbegin(); }
    const_reverse_iterator rend() const noexcept { return rows_.rend(); }
    bool empty() const noexcept { return rows_.empty(); }
    size_type size() const noexcept { return rows_.size(); }

    const_iterator find(std::int64_t key) const;
    size_type count(std::int64_t key) const { return find(key) != end() ? 1 : 0; }
    bool contains(std::int64_t key) const { return find(key) != end(); }
    // Throws std::out_of_range when no row has the key.
    const engine::Value& at(std::int64_t key) const;

    // For tables made row by row: adds the row unless its key is there already. As with a map,
    // the row is made from the arguments only once the key is known to be new, so the arguments
    // may be read for the key and moved into the row in one call.
    template <class... Args>
    std::pair<iterator, bool> emplace(std::int64_t key, Args&&... row) {
        auto it = LowerBound(key);
        if (it != rows_.end() && it->first == key) return {it, false};
        return {rows_.emplace(it, std::piecewise_construct, std::forward_as_tuple(key),
                              std::forward_as_tuple(std::forward<Args>(row)...)),
                true};
    }
    // The row of the key, added empty when missing.
    engine::Value& operator[](std::int64_t key) { return emplace(key).first->second; }

private:
    iterator LowerBound(std::int64_t key);
    container_type rows_;
};

class Table {
public:
    using Rows = RowMap;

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
