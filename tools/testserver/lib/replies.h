#pragma once
// The reply envelopes every handler of the test servers sends: a success with code 1000 (with
// `data` when one is given) and a refusal with its code.
#include <cstdint>
#include <string>

#include "engine/value.h"

namespace testserver {

// {result true, code 1000, message ""} and `data` unless it is null.
engine::Value Ok(engine::Value data = nullptr);
// {result false, code, message}.
engine::Value Refusal(std::int64_t code, const std::string& message = "");

}  // namespace testserver
