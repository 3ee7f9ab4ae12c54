#include "engine/value.h"

#include <charconv>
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

std::optional<Value> ParseJson(std::string_view text, std::string* error) {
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

}  // namespace engine
