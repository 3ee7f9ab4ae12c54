#pragma once
// The client's dynamic value: server replies, design tables and layout files are JSON and stay
// JSON while they are only carried or shown. Typed read helpers never throw on a wrong kind; they
// return nothing and leave the reporting to the caller, who knows what the value was for.
//
// Objects keep their members flat and sorted by key (engine/value_object.h): they read and write
// as a std::map-backed json did, but a member reference does not outlive an insertion into or an
// erasure from its object.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/value_memory.h"
#include "engine/value_object.h"

namespace engine {

using Value = nlohmann::basic_json<FlatObject, std::vector, std::string, bool, std::int64_t, std::uint64_t, double,
                                   ValueAllocator>;

// How deep a value is ended by plain recursion before the iterative walk takes over.
inline constexpr int kRecursiveEndDepth = 200;

}  // namespace engine

// The end below replaces a member of nlohmann's value and reads its private layout, which only
// the version it was written against is known to have: another version stops the build here.
static_assert(NLOHMANN_JSON_VERSION_MAJOR == 3 && NLOHMANN_JSON_VERSION_MINOR == 11 && NLOHMANN_JSON_VERSION_PATCH == 2,
              "engine::Value's end was written for nlohmann-json 3.11.2: check json_value::destroy against this version");

// nlohmann ends every list and object by moving all its descendants through a heap stack, so
// that no nesting can exhaust the call stack; for a large reply that walk costs a quarter of the
// whole parse. Values here end by plain recursion down to a depth and by that same walk below it.
template <>
inline void engine::Value::json_value::destroy(value_t t) {
    thread_local int depth = 0;
    if ((t == value_t::array || t == value_t::object) && depth >= engine::kRecursiveEndDepth) {
        std::vector<basic_json> stack;
        if (t == value_t::array) {
            std::move(array->begin(), array->end(), std::back_inserter(stack));
            array->clear();
        } else {
            for (auto& member : *object) stack.push_back(std::move(member.second));
            object->clear();
        }
        while (!stack.empty()) {
            basic_json current(std::move(stack.back()));
            stack.pop_back();
            if (current.is_array()) {
                std::move(current.m_value.array->begin(), current.m_value.array->end(), std::back_inserter(stack));
                current.m_value.array->clear();
            } else if (current.is_object()) {
                for (auto& member : *current.m_value.object) stack.push_back(std::move(member.second));
                current.m_value.object->clear();
            }
        }
    }
    switch (t) {
    case value_t::object: {
        ++depth;
        engine::ValueAllocator<object_t> alloc;
        std::allocator_traits<decltype(alloc)>::destroy(alloc, object);
        std::allocator_traits<decltype(alloc)>::deallocate(alloc, object, 1);
        --depth;
        break;
    }
    case value_t::array: {
        ++depth;
        engine::ValueAllocator<array_t> alloc;
        std::allocator_traits<decltype(alloc)>::destroy(alloc, array);
        std::allocator_traits<decltype(alloc)>::deallocate(alloc, array, 1);
        --depth;
        break;
    }
    case value_t::string: {
        engine::ValueAllocator<string_t> alloc;
        std::allocator_traits<decltype(alloc)>::destroy(alloc, string);
        std::allocator_traits<decltype(alloc)>::deallocate(alloc, string, 1);
        break;
    }
    case value_t::binary: {
        engine::ValueAllocator<binary_t> alloc;
        std::allocator_traits<decltype(alloc)>::destroy(alloc, binary);
        std::allocator_traits<decltype(alloc)>::deallocate(alloc, binary, 1);
        break;
    }
    default: break;
    }
}

namespace engine {

// Member of an object, or nullptr when `v` is not an object or lacks `key`.
const Value* Find(const Value& v, std::string_view key);

// Whole number from a number (decimals truncated) or a text holding a whole number. A number
// past the 64-bit range, or not finite, reads as absent like a missing one (and is logged once);
// so does the float -2^63, which every whole-number text just below the range is read as.
std::optional<std::int64_t> AsInt(const Value& v);
// The one checked way from a floating-point number to a whole one: truncated towards zero, or
// nothing when it is not finite or lies past the 64-bit range (where a plain cast is undefined).
std::optional<std::int64_t> TruncatedInt(double d);
// The number when it is whole and in the 64-bit range, nothing otherwise; the float -2^63 is past
// the range here too, as AsInt reads it.
std::optional<std::int64_t> ExactInt(double d);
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

// Parses JSON text; a malformed text throws nothing: the result is empty and the error names the
// position and the reason but quotes none of the text. Running out of memory still throws
// std::bad_alloc, as every allocation of the client does.
std::optional<Value> ParseJson(std::string_view text, std::string* error = nullptr);

}  // namespace engine
