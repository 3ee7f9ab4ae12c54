#pragma once
// What every reader shares: how a key is taken (direct, converted), how rows are found (by key,
// scanned, filtered) and the failure conventions (debug assertion, raised error, fallback row,
// silent miss). Keys arrive as values so that a number and a numeric text stay distinct.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/value.h"
#include "game/data/reader/table.h"

namespace table {

// Direct key: a number with a whole value. The text "10011" is no direct key.
std::optional<std::int64_t> DirectKey(const engine::Value& key);
// Converted key: a number, or a text that reads as one (surrounding blanks allowed), with a whole value.
std::optional<std::int64_t> ConvertedKey(const engine::Value& key);
// The key as the messages show it: its number, 0 when it is missing or converts to no number.
std::int64_t MessageKey(const engine::Value& key);
// A value's kind as the messages name it: "nil", "number", "string", "boolean", "table".
std::string_view KindName(const engine::Value& v);
// A number or text as text (12 -> "12", 0.5 -> "0.5"); other kinds give nothing.
std::optional<std::string> AsText(const engine::Value& v);
// 0 stands for none in text, image, id and list columns; absent and null count as none too.
bool IsNone(const engine::Value* v);

// A table of the running registry (gConfigReader); throws engine::ScriptError when there is no
// registry or the module is not available.
const Table& ReaderTable(std::string_view module, std::string_view published = {});

const engine::Value* LookupDirect(const Table& t, const engine::Value& key);
const engine::Value* LookupConverted(const Table& t, const engine::Value& key);

// Whether the row's column holds a number equal to `wanted` (or the same text when both are texts).
bool ColumnEquals(const engine::Value& row, std::string_view column, const engine::Value& wanted);

// Scanned lookup: the first row (in key order) that matches.
template <typename Match>
const engine::Value* Scan(const Table& t, Match&& match) {
    for (const auto& [key, row] : t.GetRows())
        if (match(row)) return &row;
    return nullptr;
}

struct ColumnValue {
    std::string_view column;
    engine::Value value;
};
// Scanned lookup on columns: the first row whose columns all equal the given values.
const engine::Value* ScanColumns(const Table& t, const std::vector<ColumnValue>& wanted);

// Filtered lookup: the matching rows sorted by id, ascending.
template <typename Match>
std::vector<const engine::Value*> Filter(const Table& t, Match&& match) {
    std::vector<const engine::Value*> out;
    for (const auto& [key, row] : t.GetRows())
        if (match(row)) out.push_back(&row);
    return out;
}

// Failure conventions. The message is our format filled by the reader with the key as a number.
// Debug assertion: reports a miss and passes the (missing) row on.
const engine::Value* AssertFound(const engine::Value* row, const std::string& message);
// Raised error: abandons the current handler in every build.
[[noreturn]] void Raise(const std::string& message);
const engine::Value& RaiseIfMissing(const engine::Value* row, const std::string& message);
// The readers that take only numbers raise this for any other key.
inline constexpr std::string_view kExpectNumber = "[] parameter error! expect number parameter";
void RequireNumberKey(const engine::Value& key);

}  // namespace table
