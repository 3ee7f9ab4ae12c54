#pragma once
// Readable names for the cases of a parameterised test, so that ctest lists each case by what it
// is instead of its bytes: the words of a text in CamelCase, letters and digits only.
#include <cctype>
#include <cstddef>
#include <string>
#include <string_view>

namespace testing_support {

inline std::string CaseName(std::string_view text) {
    std::string out;
    bool upper = true;
    for (unsigned char c : text) {
        if (std::isalnum(c)) {
            out += upper ? static_cast<char>(std::toupper(c)) : static_cast<char>(c);
            upper = false;
        } else {
            upper = true;
        }
    }
    return out.empty() ? "Case" : out;
}

// The same with the case's place after it, for tables whose texts may repeat.
inline std::string CaseName(std::string_view text, std::size_t index) {
    return CaseName(text) + "_" + std::to_string(index);
}

}  // namespace testing_support
