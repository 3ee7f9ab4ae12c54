#include "engine/value.h"
#include "engine/value_parse.h"

#include <simdjson.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <iterator>
#include <vector>
#include <cmath>

namespace engine {

const Value* Find(const Value& v, std::string_view key) {
    if (!v.is_object()) return nullptr;
    auto it = v.find(key);
    return it == v.end() ? nullptr : &*it;
}

std::optional<std::int64_t> AsInt(const Value& v) {
    if (v.is_number_integer()) return v.get<std::int64_t>();
    if (v.is_number_unsigned()) return static_cast<std::int64_t>(v.get<std::uint64_t>());
    if (v.is_number_float()) {
        double d = v.get<double>();
        if (!std::isfinite(d) || std::fabs(d) > 9.2e18) return std::nullopt;
        return static_cast<std::int64_t>(d);
    }
    if (v.is_string()) {
        const auto& s = v.get_ref<const std::string&>();
        std::int64_t out = 0;
        auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
        if (ec == std::errc() && p == s.data() + s.size() && !s.empty()) return out;
    }
    return std::nullopt;
}

std::optional<double> AsNumber(const Value& v) {
    if (v.is_number()) return v.get<double>();
    if (v.is_string()) {
        const auto& s = v.get_ref<const std::string&>();
        double out = 0;
        auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
        if (ec == std::errc() && p == s.data() + s.size() && !s.empty()) return out;
    }
    return std::nullopt;
}

std::optional<std::string> AsString(const Value& v) {
    if (v.is_string()) return v.get<std::string>();
    return std::nullopt;
}

std::optional<bool> AsBool(const Value& v) {
    if (v.is_boolean()) return v.get<bool>();
    return std::nullopt;
}

std::optional<std::int64_t> GetInt(const Value& obj, std::string_view key) {
    const Value* v = Find(obj, key);
    return v ? AsInt(*v) : std::nullopt;
}
std::optional<double> GetNumber(const Value& obj, std::string_view key) {
    const Value* v = Find(obj, key);
    return v ? AsNumber(*v) : std::nullopt;
}
std::optional<std::string> GetString(const Value& obj, std::string_view key) {
    const Value* v = Find(obj, key);
    return v ? AsString(*v) : std::nullopt;
}
std::optional<bool> GetBool(const Value& obj, std::string_view key) {
    const Value* v = Find(obj, key);
    return v ? AsBool(*v) : std::nullopt;
}

std::int64_t GetInt(const Value& obj, std::string_view key, std::int64_t fallback) {
    return GetInt(obj, key).value_or(fallback);
}
std::string GetString(const Value& obj, std::string_view key, std::string_view fallback) {
    auto s = GetString(obj, key);
    return s ? *s : std::string(fallback);
}

Value GetOr(const Value& obj, std::string_view key, Value fallback) {
    const Value* v = Find(obj, key);
    return v && !v->is_null() ? *v : fallback;
}

namespace {

// One member of an object being built: its key and value on the tape, and its place in the text.
struct Field {
    std::string_view key;
    simdjson::dom::element value;
    std::uint32_t order;
};

// The members of every object on the path being built, innermost last: an object's members are
// put in key order here (light records) before any value is built, so that no built value moves.
thread_local std::vector<Field> tFields;

// The keys of the last object whose members came out of order, as the text gave them, and the
// members it kept in key order (by their place in the text). The rows of a design table list
// their keys in one order, so each row after the first takes its order from here.
struct LastOrder {
    std::vector<std::string_view> keys;
    std::vector<std::uint32_t> sorted;
};
thread_local LastOrder tLastOrder;

// Puts the members from `first` on in key order; of a key given twice the later member stays,
// as when members are assigned in turn.
void OrderFields(std::vector<Field>::iterator first) {
    const auto count = static_cast<std::size_t>(tFields.end() - first);
    LastOrder& last = tLastOrder;
    const bool same = last.keys.size() == count &&
                      std::equal(first, tFields.end(), last.keys.begin(), [](const Field& f, std::string_view k) { return f.key == k; });
    if (same) {
        thread_local std::vector<Field> given;
        given.assign(first, tFields.end());
        tFields.erase(first + static_cast<std::ptrdiff_t>(last.sorted.size()), tFields.end());
        for (std::size_t i = 0; i < last.sorted.size(); ++i) first[static_cast<std::ptrdiff_t>(i)] = given[last.sorted[i]];
        return;
    }
    last.keys.clear();
    for (auto it = first; it != tFields.end(); ++it) last.keys.push_back(it->key);
    std::sort(first, tFields.end(), [](const Field& a, const Field& b) {
        return a.key < b.key || (a.key == b.key && a.order < b.order);
    });
    auto kept = first;
    for (auto it = first; it != tFields.end(); ++it) {
        if (std::next(it) != tFields.end() && std::next(it)->key == it->key) continue;
        *kept++ = *it;
    }
    tFields.erase(kept, tFields.end());
    last.sorted.clear();
    for (auto it = first; it != tFields.end(); ++it) last.sorted.push_back(it->order);
}

// Builds the value nlohmann's own parser would build from the same text: a non-negative whole
// number is unsigned, a negative one signed, anything with a fraction or exponent a float; a key
// given twice keeps its last value.
void BuildValue(simdjson::dom::element e, Value& out) {
    using Type = simdjson::dom::element_type;
    switch (e.type()) {
    case Type::OBJECT: {
        const std::size_t base = tFields.size();
        std::uint32_t count = 0;
        bool ordered = true;
        for (simdjson::dom::key_value_pair field : simdjson::dom::object(e)) {
            if (count > 0 && !(tFields.back().key < field.key)) ordered = false;
            tFields.push_back({field.key, field.value, count++});
        }
        if (!ordered) OrderFields(tFields.begin() + static_cast<std::ptrdiff_t>(base));
        out = Value::object();
        Value::object_t& members = *out.get_ptr<Value::object_t*>();
        members.reserve(tFields.size() - base);
        // Indexed, not iterated: building a member's value pushes the fields of objects within it.
        for (std::size_t i = base; i < tFields.size(); ++i) {
            const Field field = tFields[i];
            BuildValue(field.value, members.AppendUnordered(field.key));
        }
        tFields.resize(base);
        break;
    }
    case Type::ARRAY: {
        const simdjson::dom::array items(e);
        out = Value::array();
        Value::array_t& list = *out.get_ptr<Value::array_t*>();
        list.reserve(items.size());
        for (simdjson::dom::element item : items) BuildValue(item, list.emplace_back());
        break;
    }
    case Type::STRING: out = std::string(std::string_view(e)); break;
    case Type::INT64: {
        const std::int64_t n = std::int64_t(e);
        if (n >= 0) out = static_cast<std::uint64_t>(n);
        else out = n;
        break;
    }
    case Type::UINT64: out = std::uint64_t(e); break;
    case Type::DOUBLE: out = double(e); break;
    case Type::BOOL: out = bool(e); break;
    case Type::NULL_VALUE: out = nullptr; break;
    }
}

// simdjson writes "-0" as a float where nlohmann keeps a signed whole 0; such a document goes the
// plain road, as does everything simdjson refuses (malformed text, numbers beyond 64 bits, deep
// nesting), so outcomes and error texts stay nlohmann's.
bool HasNegativeZero(std::string_view text) {
    for (std::size_t at = text.find("-0"); at != std::string_view::npos; at = text.find("-0", at + 1)) {
        const std::size_t next = at + 2;
        if (next >= text.size()) return true;
        const char c = text[next];
        if ((c < '0' || c > '9') && c != '.' && c != 'e' && c != 'E') return true;
    }
    return false;
}

}  // namespace

std::optional<Value> ParseJsonFast(std::string_view text) {
    if (HasNegativeZero(text)) return std::nullopt;
    thread_local simdjson::dom::parser parser;
    simdjson::dom::element root;
    if (parser.parse(text.data(), text.size(), /*realloc_if_needed=*/true).get(root) != simdjson::SUCCESS)
        return std::nullopt;
    Value out;
    tFields.clear();  // nothing left over from a build that threw
    tLastOrder.keys.clear();  // its keys point into the previous document
    BuildValue(root, out);
    return out;
}

std::optional<Value> ParseJsonPlain(std::string_view text, std::string* error) {
    Value out = Value::parse(text, nullptr, /*allow_exceptions=*/false);
    if (out.is_discarded()) {
        if (error) {
            try {
                Value discarded = Value::parse(text);
                (void)discarded;
            } catch (const std::exception& e) {
                // The parser's report ends with the text it read last, which may be part of a
                // secret held in the document: the position and the reason are enough.
                *error = e.what();
                if (const auto cut = error->find("; last read:"); cut != std::string::npos) error->erase(cut);
            }
        }
        return std::nullopt;
    }
    return out;
}

std::optional<Value> ParseJson(std::string_view text, std::string* error) {
    if (std::optional<Value> fast = ParseJsonFast(text)) return fast;
    return ParseJsonPlain(text, error);
}

}  // namespace engine
