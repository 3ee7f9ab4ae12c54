/*
 * Turns keys that arrive as loose values into whole numbers and finds table rows by them.
 * DirectKey and ConvertedKey decide which keys count, and LookupDirect and LookupConverted hand
 * the result to Table::Find, so an unusable key ends like a missing row, as a null pointer.
 * ScanColumns instead compares column values row by row. What a miss means is left to the caller,
 * who may test the pointer or pass it through AssertFound or RaiseIfMissing.
 */
#include "game/data/reader/reader_support.h"

#include <charconv>
#include <cmath>

#include <fmt/format.h>

#include "engine/script_error.h"
#include "game/data/reader/config_reader.h"
#include "game/data/reader/reader_seams.h"

namespace table {

namespace {

std::optional<std::int64_t> WholeNumber(double d) { return engine::ExactInt(d); }

// Reads the whole text or nothing: once the outer blanks are cut, the parse must end exactly at
// the last character. " 12 " gives 12, "12a" and a blank text give nothing.
std::optional<double> ReadNumberText(std::string_view s) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    if (s.empty()) return std::nullopt;
    std::string_view body = s;
    bool negative = false;
    if (body.front() == '-' || body.front() == '+') {
        negative = body.front() == '-';
        body.remove_prefix(1);
    }
    // Hexadecimal goes its own way because from_chars takes no 0x prefix. The sign has left `body`
    // by now and is put back at the end: "-0x10" gives -16.
    if (body.size() > 2 && body[0] == '0' && (body[1] == 'x' || body[1] == 'X')) {
        std::int64_t hex = 0;
        auto [p, ec] = std::from_chars(body.data() + 2, body.data() + body.size(), hex, 16);
        if (ec != std::errc() || p != body.data() + body.size()) return std::nullopt;
        return static_cast<double>(negative ? -hex : hex);
    }
    // from_chars accepts a leading minus but no plus.
    if (s.front() == '+') s.remove_prefix(1);
    double out = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
    return out;
}

}  // namespace

std::optional<std::int64_t> DirectKey(const engine::Value& key) {
    if (key.is_number_integer() || key.is_number_unsigned()) return engine::AsInt(key);
    if (key.is_number_float()) return WholeNumber(key.get<double>());
    return std::nullopt;
}

std::optional<std::int64_t> ConvertedKey(const engine::Value& key) {
    if (key.is_number()) return DirectKey(key);
    if (key.is_string()) {
        std::optional<double> d = ReadNumberText(key.get_ref<const std::string&>());
        // The text may carry a fraction as long as the value is whole: "10011.0" gives 10011,
        // "1.5" gives nothing.
        if (d) return WholeNumber(*d);
    }
    return std::nullopt;
}

// Only for wording a message, not for a lookup: a key of 12.7 finds no row, yet the message still
// shows 12.
std::int64_t MessageKey(const engine::Value& key) {
    if (auto k = ConvertedKey(key)) return *k;
    std::optional<double> d;
    if (key.is_number()) d = key.get<double>();
    if (key.is_string()) d = ReadNumberText(key.get_ref<const std::string&>());
    return d ? engine::TruncatedInt(*d).value_or(0) : 0;
}

std::string_view KindName(const engine::Value& v) {
    if (v.is_null()) return "nil";
    if (v.is_number()) return "number";
    if (v.is_string()) return "string";
    if (v.is_boolean()) return "boolean";
    return "table";
}

std::optional<std::string> AsText(const engine::Value& v) {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_number_unsigned()) return std::to_string(v.get<std::uint64_t>());
    if (v.is_number_integer()) return std::to_string(v.get<std::int64_t>());
    if (v.is_number_float()) {
        double d = v.get<double>();
        // A whole float keeps its fraction mark, so 12.0 becomes "12.0" while the integer 12
        // becomes "12". From 1e15 on the general format with 14 digits takes over.
        if (auto whole = WholeNumber(d); whole && std::fabs(d) < 1e15) return fmt::format("{}.0", *whole);
        return fmt::format("{:.14g}", d);
    }
    return std::nullopt;
}

// An empty text and false are values here, not none.
bool IsNone(const engine::Value* v) {
    if (!v || v->is_null()) return true;
    return v->is_number() && v->get<double>() == 0;
}

const Table& ReaderTable(std::string_view module, std::string_view published) {
    if (!gConfigReader) throw engine::ScriptError(fmt::format("design table '{}' read before the readers were set up", module));
    return gConfigReader->GetTable(module, published);
}

const engine::Value* LookupDirect(const Table& t, const engine::Value& key) {
    std::optional<std::int64_t> k = DirectKey(key);
    return k ? t.Find(*k) : nullptr;
}

const engine::Value* LookupConverted(const Table& t, const engine::Value& key) {
    std::optional<std::int64_t> k = ConvertedKey(key);
    return k ? t.Find(*k) : nullptr;
}

bool ColumnEquals(const engine::Value& row, std::string_view column, const engine::Value& wanted) {
    const engine::Value* v = engine::Find(row, column);
    if (!v) return false;
    // Compared as doubles, so the integer 3 equals 3.0. Values of different kinds never match, and
    // null matches nothing, not even null.
    if (v->is_number() && wanted.is_number()) return v->get<double>() == wanted.get<double>();
    if (v->is_string() && wanted.is_string()) return *v == wanted;
    return false;
}

// Walks the rows in key order, so among several matches the lowest key wins. An empty `wanted`
// matches the first row.
const engine::Value* ScanColumns(const Table& t, const std::vector<ColumnValue>& wanted) {
    return Scan(t, [&](const engine::Value& row) {
        for (const auto& w : wanted)
            if (!ColumnEquals(row, w.column, w.value)) return false;
        return true;
    });
}

// A null row comes back as null after the report, so the caller still has to test the result.
const engine::Value* AssertFound(const engine::Value* row, const std::string& message) {
    if (!row) seams::AssertStack(message);
    return row;
}

void Raise(const std::string& message) { throw engine::ScriptError(message); }

const engine::Value& RaiseIfMissing(const engine::Value* row, const std::string& message) {
    if (!row) Raise(message);
    return *row;
}

void RequireNumberKey(const engine::Value& key) {
    if (!key.is_number()) Raise(std::string(kExpectNumber));
}

}  // namespace table
