#pragma once
// The two roads engine::ParseJson takes, for the tests and benchmarks that hold them side by side,
// and the parse bounded in depth that the network client reads replies with.
// The fast one answers nothing for any text it does not take (the plain one then decides and
// reports); both build the same value from every text they both take.
#include <optional>
#include <string>
#include <string_view>

#include "engine/value.h"

namespace engine {

std::optional<Value> ParseJsonFast(std::string_view text);
std::optional<Value> ParseJsonPlain(std::string_view text, std::string* error = nullptr);

// ParseJson for text from outside whose value is walked by recursion later (copies, dumps,
// handlers): text whose lists and objects nest deeper than `maxDepth` is refused without being
// built, with `*tooDeep` set and the reason in `*error`.
std::optional<Value> ParseJsonWithin(std::string_view text, int maxDepth, bool* tooDeep, std::string* error = nullptr);

}  // namespace engine
