/*
 * Turns packed texts and loosely typed values into numbers and strings, keeping no state between
 * calls. The scanners share one division of work: DigitRun measures a number, ParseDecimal
 * converts it, and MatchGroups chains several with commas. Entries, BarList, BarPairs and
 * SlashList work on a copy with one more terminator appended, so the last item passes the same
 * check as the others. After a match they resume behind its terminator; otherwise they move
 * forward and try again, which is how stray characters are skipped.
 */
#include "game/data/value_forms.h"

#include <cctype>
#include <charconv>
#include <limits>

namespace user_forms {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Length of the digit run starting at p.
std::size_t DigitRun(std::string_view s, std::size_t p) {
    std::size_t n = 0;
    while (p + n < s.size() && IsDigit(s[p + n])) ++n;
    return n;
}

// Expects bare digits, with the sign passed apart. A number past the 64-bit range reads as absent;
// since the digits are converted before the sign is applied, the negation cannot overflow, but the
// lowest 64-bit value is unreadable too.
Number ParseDecimal(std::string_view digits, bool negative) {
    std::int64_t out = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), out);
    if (ec != std::errc() || end != digits.data() + digits.size() || digits.empty()) return std::nullopt;
    return negative ? -out : out;
}

// Tries "d,d,...,d" with `count` groups at p; the third group may be signed.
std::optional<std::vector<Number>> MatchGroups(std::string_view s, std::size_t p, int count,
                                               bool signedThird, std::size_t* end) {
    std::vector<Number> out;
    for (int i = 0; i < count; ++i) {
        if (i > 0) {
            if (p >= s.size() || s[p] != ',') return std::nullopt;
            ++p;
        }
        bool negative = false;
        bool sign_ok = true;
        if (signedThird && i == 2) {
            // Any run of punctuation belongs to the number; only a lone sign still reads as one.
            std::size_t q = p;
            while (q < s.size() && std::ispunct(static_cast<unsigned char>(s[q]))) ++q;
            if (q > p) {
                sign_ok = q - p == 1 && (s[p] == '-' || s[p] == '+');
                negative = sign_ok && s[p] == '-';
            }
            p = q;
        }
        std::size_t n = DigitRun(s, p);
        if (n == 0) return std::nullopt;
        // An unreadable number still takes its place, so later numbers keep their index:
        // "2,10,--1,12" gives 2, 10, absent, 12.
        out.push_back(sign_ok ? ParseDecimal(s.substr(p, n), negative) : std::nullopt);
        p += n;
    }
    *end = p;
    return out;
}

}  // namespace

Number ReadNumber(const engine::Value& v) {
    if (v.is_number()) return engine::AsInt(v);
    if (v.is_string()) {
        const auto& s = v.get_ref<const std::string&>();
        if (auto whole = engine::AsInt(v)) return whole;
        // Decimal texts such as "12.5" still count as numbers; the whole part is kept.
        if (auto d = engine::AsNumber(v); d && !s.empty()) return engine::AsInt(engine::Value(*d));
    }
    return std::nullopt;
}

std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b) {
    std::int64_t sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    // Two addends overflow only when they share a sign, so the sign of b alone tells which end was
    // passed.
    return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
}

std::string AsText(const engine::Value& v) {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_number_integer() || v.is_number_unsigned()) return v.dump();
    if (v.is_number_float()) {
        if (auto whole = engine::ExactInt(v.get<double>())) return std::to_string(*whole);
        return v.dump();
    }
    return {};
}

std::optional<std::vector<std::int64_t>> FirstGroup(std::string_view text, int count) {
    for (std::size_t p = 0; p < text.size(); ++p) {
        if (!IsDigit(text[p])) continue;
        std::size_t end = 0;
        if (auto g = MatchGroups(text, p, count, false, &end)) {
            std::vector<std::int64_t> out;
            for (const auto& n : *g) {
                // A matching group with a number out of range ends the search; later groups are
                // not tried.
                if (!n) return std::nullopt;
                out.push_back(*n);
            }
            return out;
        }
    }
    return std::nullopt;
}

std::vector<std::vector<Number>> Entries(std::string_view text, int count, bool signedThird) {
    std::string s(text);
    s += '|';
    std::vector<std::vector<Number>> out;
    std::size_t p = 0;
    while (p < s.size()) {
        std::size_t end = 0;
        auto g = IsDigit(s[p]) ? MatchGroups(s, p, count, signedThird, &end) : std::nullopt;
        // The group must end right at the bar. With count 2, "1,2,3|" fails at the 1, because a
        // comma follows "1,2", and then matches at the 2, giving {2, 3}.
        if (g && end < s.size() && s[end] == '|') {
            out.push_back(std::move(*g));
            p = end + 1;
        } else {
            ++p;
        }
    }
    return out;
}

std::vector<Number> BarList(std::string_view text) {
    std::string s(text);
    s += '|';
    std::vector<Number> out;
    std::size_t p = 0;
    while (p < s.size()) {
        std::size_t q = p;
        while (q < s.size() && s[q] == '-') ++q;
        std::size_t n = DigitRun(s, q);
        // The bar must follow the digits directly. In "1-2|" the 1 is passed over and the scan
        // restarts at the minus, giving -2.
        if (n > 0 && q + n < s.size() && s[q + n] == '|') {
            std::size_t minuses = q - p;
            out.push_back(minuses <= 1 ? ParseDecimal(std::string_view(s).substr(q, n), minuses == 1) : std::nullopt);
            p = q + n + 1;
        } else {
            ++p;
        }
    }
    return out;
}

std::vector<std::pair<std::int64_t, std::int64_t>> BarPairs(std::string_view text) {
    std::vector<std::pair<std::int64_t, std::int64_t>> out;
    std::string s(text);
    s += '|';
    std::size_t p = 0;
    while (p < s.size()) {
        std::size_t a = DigitRun(s, p);
        std::size_t b = (a > 0 && p + a < s.size() && s[p + a] == '|') ? DigitRun(s, p + a + 1) : 0;
        std::size_t bend = p + a + 1 + b;
        if (b > 0 && bend < s.size() && s[bend] == '|') {
            auto x = ParseDecimal(std::string_view(s).substr(p, a), false);
            auto y = ParseDecimal(std::string_view(s).substr(p + a + 1, b), false);
            // A pair with a number out of range is dropped whole, yet the scan still moves past
            // both. Pairs do not overlap: "1|2|3" gives (1, 2) and the lone 3 is left out.
            if (x && y) out.emplace_back(*x, *y);
            p = bend + 1;
        } else {
            ++p;
        }
    }
    return out;
}

std::vector<std::int64_t> SlashList(std::string_view text) {
    std::string s(text);
    s += '/';
    std::vector<std::int64_t> out;
    std::size_t p = 0;
    while (p < s.size()) {
        std::size_t n = DigitRun(s, p);
        if (n > 0 && p + n < s.size() && s[p + n] == '/') {
            if (auto v = ParseDecimal(std::string_view(s).substr(p, n), false)) out.push_back(*v);
            p += n + 1;
        } else {
            // A digit run without a slash behind it is skipped in one go: "12a/3" gives only 3.
            p += n > 0 ? n : 1;
        }
    }
    return out;
}

std::vector<std::string> Split(std::string_view text, char sep) {
    std::vector<std::string> out;
    std::size_t start = 0;
    // Running one step past the last character emits the final piece. Even an empty text therefore
    // gives one empty piece, and callers such as ParseConRecharge rely on that when they read
    // element 0 unchecked.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == sep) {
            out.emplace_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    return out;
}

}  // namespace user_forms
