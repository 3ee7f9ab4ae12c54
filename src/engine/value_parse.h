#pragma once
// The two roads engine::ParseJson takes, for the tests and benchmarks that hold them side by side.
// The fast one answers nothing for any text it does not take (the plain one then decides and
// reports); both build the same value from every text they both take.
#include <optional>
#include <string>
#include <string_view>

#include "engine/value.h"

namespace engine {

std::optional<Value> ParseJsonFast(std::string_view text);
std::optional<Value> ParseJsonPlain(std::string_view text, std::string* error = nullptr);

}  // namespace engine
