#pragma once
// Equality of short texts (keys, column names) without a call per comparison.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace engine {

// Whether two texts hold the same bytes. Keys are short: the common lengths are compared in two
// loads that may overlap, never reading outside either text.
inline bool SameShortText(std::string_view a, std::string_view b) {
    const std::size_t n = a.size();
    if (n != b.size()) return false;
    const char* p = a.data();
    const char* q = b.data();
    auto load8 = [](const char* at) { std::uint64_t v; std::memcpy(&v, at, 8); return v; };
    auto load4 = [](const char* at) { std::uint32_t v; std::memcpy(&v, at, 4); return v; };
    if (n >= 8 && n <= 16) return load8(p) == load8(q) && load8(p + n - 8) == load8(q + n - 8);
    if (n >= 4 && n < 8) return load4(p) == load4(q) && load4(p + n - 4) == load4(q + n - 4);
    return std::memcmp(p, q, n) == 0;
}

}  // namespace engine
