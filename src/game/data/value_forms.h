#pragma once
// Readers for the text forms in which the server packs player values: "a,b" groups, "|"-separated
// entries of comma-separated numbers, "/"-terminated lists. Each reader takes the text as it came
// and yields only what matches; anything else reads as absent, never as an error.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/value.h"

namespace user_forms {

using Number = std::optional<std::int64_t>;

// A JSON number or the decimal text of one.
Number ReadNumber(const engine::Value& v);

// A sum of numbers the server sent: past the 64-bit range it stops at its ends instead of
// wrapping.
std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b);

// The value as text: texts as they stand, numbers in decimal, anything else empty.
std::string AsText(const engine::Value& v);

// The first run of `count` comma-separated digit groups in the text ("35,30" -> {35, 30}).
std::optional<std::vector<std::int64_t>> FirstGroup(std::string_view text, int count);

// "|"-terminated entries of `count` comma-separated numbers ("5,9|2,3" with count 2); a "|" is
// appended first so the last entry may lack one. When `signedThird` is set the third number may
// carry punctuation in front, read with it: a lone sign gives a signed number ("2,10,-1,12"),
// any other punctuation an unreadable one.
std::vector<std::vector<Number>> Entries(std::string_view text, int count, bool signedThird = false);

// Every number, optionally preceded by minus signs, followed by "|" ("1|3|0|" -> {1, 3, 0}); a
// number with more than one minus sign is kept as an absent element.
std::vector<Number> BarList(std::string_view text);

// Groups of two "|"-terminated numbers ("700|900").
std::vector<std::pair<std::int64_t, std::int64_t>> BarPairs(std::string_view text);

// Runs of decimal digits directly followed by "/" ("1/300/1/0/2" -> {1, 300, 1, 0, 2}).
std::vector<std::int64_t> SlashList(std::string_view text);

// Pieces between separators, empty pieces included; the whole text when the separator is absent.
std::vector<std::string> Split(std::string_view text, char sep);

}  // namespace user_forms
