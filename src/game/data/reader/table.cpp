/*
 * Parses and validates the JSON of a table module and builds the immutable tables the readers
 * search. ParseTableModule turns text into a document, BuildTableModule checks its outer fields,
 * and BuildTable checks one table and moves its rows out of the document. Any violation ends in
 * Fail, which throws, so no half-built module gets out. The rows end up in a RowMap, a sorted
 * vector whose binary searches depend on strictly ascending keys.
 */
#include "game/data/reader/table.h"

#include <algorithm>
#include <cstdint>
#include <set>
#include <stdexcept>
#include <utility>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "engine/short_text.h"

namespace table {

// The order is not checked here. With keys out of order, the binary searches would miss rows that
// are present.
RowMap RowMap::FromAscending(container_type rows) {
    RowMap out;
    out.rows_ = std::move(rows);
    return out;
}

RowMap::const_iterator RowMap::find(std::int64_t key) const {
    auto it = std::lower_bound(rows_.begin(), rows_.end(), key, [](const value_type& r, std::int64_t k) { return r.first < k; });
    // lower_bound stops at the first key not below the wanted one, so equality must still be
    // tested: with keys 1 and 5, a search for 3 lands on 5 and has to report a miss.
    return it != rows_.end() && it->first == key ? it : rows_.end();
}

const engine::Value& RowMap::at(std::int64_t key) const {
    auto it = find(key);
    if (it == rows_.end()) throw std::out_of_range("no row has the key");
    return it->second;
}

// Also the place where emplace inserts a new key, which keeps the vector sorted.
RowMap::iterator RowMap::LowerBound(std::int64_t key) {
    return std::lower_bound(rows_.begin(), rows_.end(), key, [](const value_type& r, std::int64_t k) { return r.first < k; });
}

Table::Table(std::string name, std::string keyColumn, std::vector<std::string> columns, Rows rows)
    : name_(std::move(name)), keyColumn_(std::move(keyColumn)), columns_(std::move(columns)), rows_(std::move(rows)) {}

// The pointer leads into this table's own rows and lasts only as long as the table does.
const engine::Value* Table::Find(std::int64_t key) const {
    auto it = rows_.find(key);
    return it == rows_.end() ? nullptr : &it->second;
}

TableModule::TableModule(std::string name, std::map<std::string, Table, std::less<>> tables, engine::Value values)
    : name_(std::move(name)), tables_(std::move(tables)), values_(std::move(values)) {}

const Table* TableModule::FindTable(std::string_view published) const {
    auto it = tables_.find(published);
    return it == tables_.end() ? nullptr : &it->second;
}

const engine::Value* TableModule::FindValue(std::string_view name) const {
    return engine::Find(values_, name);
}

namespace {

// Never returns, so the callers go on to use what they checked without an else branch.
[[noreturn]] void Fail(std::string_view where, std::string_view what) {
    throw TableError(fmt::format("design table {}: {}", where, what));
}

std::vector<std::string> ReadColumns(const engine::Value& spec, std::string_view where, std::string_view name) {
    const engine::Value* columns = engine::Find(spec, "columns");
    if (!columns || !columns->is_array() || columns->empty())
        Fail(where, fmt::format("table '{}' needs a non-empty list 'columns'", name));
    // `out` keeps the order of the file; `seen` serves only to catch repeats.
    std::vector<std::string> out;
    std::set<std::string, std::less<>> seen;
    for (const auto& c : *columns) {
        if (!c.is_string()) Fail(where, fmt::format("table '{}': a column name is not a text", name));
        const auto& s = c.get_ref<const std::string&>();
        if (!seen.insert(s).second) Fail(where, fmt::format("table '{}': column '{}' is listed twice", name, s));
        out.push_back(s);
    }
    return out;
}

// The row's names must be exactly the table's columns; the message lists what differs.
void CheckRowColumns(const engine::Value& row, const std::vector<std::string>& sortedColumns, std::string_view where,
                     std::string_view name, std::size_t index) {
    if (!row.is_object()) Fail(where, fmt::format("table '{}' row {}: not a record", name, index + 1));
    const auto& members = row.get_ref<const engine::Value::object_t&>();
    if (members.size() == sortedColumns.size()) {
        // Both sides are in name order, so one walk in step compares them without a search per
        // name. This relies on the members and `sortedColumns` being sorted alike.
        auto c = sortedColumns.begin();
        bool same = true;
        for (auto it = members.begin(); it != members.end(); ++it, ++c) {
            if (!engine::SameShortText(it->first, *c)) {
                same = false;
                break;
            }
        }
        if (same) return;
    }
    // Reached only when the row is wrong, to word the message. With columns id and name, a row
    // holding id and nme reports name as missing and nme as unexpected.
    std::vector<std::string> missing;
    std::vector<std::string> unexpected;
    for (const auto& c : sortedColumns)
        if (!row.contains(c)) missing.push_back(c);
    for (auto it = row.begin(); it != row.end(); ++it)
        if (!std::binary_search(sortedColumns.begin(), sortedColumns.end(), it.key())) unexpected.push_back(it.key());
    Fail(where, fmt::format("table '{}' row {}: columns differ from the table's (missing: {}; unexpected: {})", name,
                            index + 1, fmt::join(missing, ", "), fmt::join(unexpected, ", ")));
}

// The key of a row whose names are the table's columns: the key column stands at `keyPlace`
// among them in key order.
std::int64_t RowKey(const engine::Value& row, const std::string& keyColumn, std::size_t keyPlace, std::size_t index,
                    std::string_view where, std::string_view name) {
    // Without a key column the position is the key: index 0 gives key 1.
    if (keyColumn.empty()) return static_cast<std::int64_t>(index) + 1;
    // Indexing without a search is valid only after CheckRowColumns has accepted the row, since
    // then each row has the same names in the same places. Columns id, name and cost sort to cost,
    // id, name, so the key column id stands at place 1.
    const engine::Value& k = row.get_ref<const engine::Value::object_t&>().begin()[static_cast<std::ptrdiff_t>(keyPlace)].second;
    if (!k.is_number_integer())
        Fail(where, fmt::format("table '{}' row {}: key column '{}' is not a whole number", name, index + 1, keyColumn));
    return k.get<std::int64_t>();
}

// Consumes `spec`: the rows are moved out of it, so it must not be read for them afterwards.
Table BuildTable(std::string name, engine::Value& spec, std::string_view where) {
    if (!spec.is_object()) Fail(where, fmt::format("table '{}' is not a record", name));
    // Refusing unknown fields reports a misspelled name instead of silently ignoring it.
    for (auto it = spec.begin(); it != spec.end(); ++it)
        if (it.key() != "key" && it.key() != "columns" && it.key() != "rows")
            Fail(where, fmt::format("table '{}': unknown field '{}'", name, it.key()));
    std::vector<std::string> columns = ReadColumns(spec, where, name);
    std::string keyColumn;
    const engine::Value* key = engine::Find(spec, "key");
    // An absent 'key' is an error, while an explicit null chooses keys by position.
    if (!key || !(key->is_null() || key->is_string()))
        Fail(where, fmt::format("table '{}' needs 'key': a column name, or null for keys 1 to n", name));
    if (key->is_string()) {
        keyColumn = key->get<std::string>();
        if (std::find(columns.begin(), columns.end(), keyColumn) == columns.end())
            Fail(where, fmt::format("table '{}': key column '{}' is not among its columns", name, keyColumn));
    }
    engine::Value* rows = spec.contains("rows") ? &spec["rows"] : nullptr;
    if (!rows || !rows->is_array()) Fail(where, fmt::format("table '{}' needs a list 'rows'", name));
    // A sorted copy for the row checks; `columns` itself keeps the file's order for
    // Table::Columns.
    std::vector<std::string> sorted = columns;
    std::sort(sorted.begin(), sorted.end());
    // With no key column this place means nothing, and RowKey returns before using it.
    const std::size_t keyPlace =
        static_cast<std::size_t>(std::lower_bound(sorted.begin(), sorted.end(), keyColumn) - sorted.begin());
    // Rows are checked in file order, each error reported at the first row that has one. Files
    // list their rows by ascending key as a rule: while they do, no key can repeat; from the
    // first row out of order on, the keys seen are looked up.
    Table::Rows::container_type out;
    out.reserve(rows->size());
    bool ascending = true;
    std::set<std::int64_t> seen;
    for (std::size_t i = 0; i < rows->size(); ++i) {
        engine::Value& row = (*rows)[i];
        CheckRowColumns(row, sorted, where, name, i);
        std::int64_t k = RowKey(row, keyColumn, keyPlace, i, where, name);
        // Equality counts as out of order too, so a repeat of the last key also reaches the
        // duplicate check. For keys 1, 2, 5, 3 the switch comes at 3: `seen` takes 1, 2 and 5,
        // then 3 is added, and a later 5 would be refused.
        if (ascending && !out.empty() && k <= out.back().first) {
            ascending = false;
            for (const auto& earlier : out) seen.insert(earlier.first);
        }
        if (!ascending && !seen.insert(k).second)
            Fail(where, fmt::format("table '{}' row {}: key {} appears twice", name, i + 1, k));
        // The move comes last because the check and the key above still read the row.
        out.emplace_back(k, std::move(row));
    }
    // Keys are unique by now, so the sort leaves them strictly ascending, as FromAscending
    // requires.
    if (!ascending)
        std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return Table(std::move(name), std::move(keyColumn), std::move(columns), Table::Rows::FromAscending(std::move(out)));
}

}  // namespace

// Takes the document by value because it is emptied on the way: the companion values and the rows
// are moved into the result.
TableModule BuildTableModule(std::string_view module, engine::Value document, std::string_view where) {
    if (!document.is_object()) Fail(where, "the file is not a record");
    for (auto it = document.begin(); it != document.end(); ++it)
        if (it.key() != "tables" && it.key() != "values") Fail(where, fmt::format("unknown field '{}'", it.key()));
    // 'values' may be left out and then counts as an empty record, whereas 'tables' must be there,
    // even if empty.
    engine::Value values = document.contains("values") ? std::move(document["values"]) : engine::Value::object();
    if (!values.is_object()) Fail(where, "'values' is not a record");
    if (!document.contains("tables") || !document["tables"].is_object())
        Fail(where, "the file needs a record 'tables'");
    engine::Value& tables = document["tables"];
    // Either part may be empty, but not both.
    if (tables.empty() && values.empty()) Fail(where, "the file publishes no table and no value");
    std::map<std::string, Table, std::less<>> out;
    for (auto it = tables.begin(); it != tables.end(); ++it) out.emplace(it.key(), BuildTable(it.key(), it.value(), where));
    return TableModule(std::string(module), std::move(out), std::move(values));
}

TableModule ParseTableModule(std::string_view module, std::string_view text, std::string_view where) {
    std::string error;
    std::optional<engine::Value> doc = engine::ParseJson(text, &error);
    // Malformed text is raised as the same TableError as a failed validation, so callers have one
    // error type to handle.
    if (!doc) Fail(where, fmt::format("malformed JSON: {}", error));
    return BuildTableModule(module, std::move(*doc), where);
}

}  // namespace table
