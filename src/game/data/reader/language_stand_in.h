#pragma once
// Stand-in for the language table's lookup until its reader lands: a Chinese device keeps every
// text unchanged, which is what the shipped tables and the tests assume.
#include <string>
#include <string_view>

namespace table::stand_in {

inline std::string Translate(std::string_view text) { return std::string(text); }

}  // namespace table::stand_in
