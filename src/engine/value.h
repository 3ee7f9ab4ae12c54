#pragma once
// The client's dynamic value: server replies, design tables and layout files are JSON and stay
// JSON while they are only carried or shown. Typed read helpers never throw on a wrong kind; they
// return nothing and leave the reporting to the caller, who knows what the value was for.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

using Value = nlohmann::json;

// Member of an object, or nullptr when `v` is not an object or lacks `key`.
const Value* Find(const Value& v, std::string_view key);

// Whole number from a number (decimals truncated) or a text holding a whole number.
std::optional<std::int64_t> AsInt(const Value& v);
std::optional<double> AsNumber(const Value& v);
// Text as it stands; numbers are not turned into text.
std::optional<std::string> AsString(const Value& v);
std::optional<bool> AsBool(const Value& v);

std::optional<std::int64_t> GetInt(const Value& obj, std::string_view key);
std::optional<double> GetNumber(const Value& obj, std::string_view key);
std::optional<std::string> GetString(const Value& obj, std::string_view key);
std::optional<bool> GetBool(const Value& obj, std::string_view key);

std::int64_t GetInt(const Value& obj, std::string_view key, std::int64_t fallback);
// The member as it stands, or `fallback` when it is absent or null.
Value GetOr(const Value& obj, std::string_view key, Value fallback = nullptr);
std::string GetString(const Value& obj, std::string_view key, std::string_view fallback);

// Parses JSON text without throwing; on failure the error names the position and the reason but
// quotes none of the text.
std::optional<Value> ParseJson(std::string_view text, std::string* error = nullptr);

}  // namespace engine
