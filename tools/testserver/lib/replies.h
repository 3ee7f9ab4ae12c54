#pragma once
// The reply envelopes every handler of the test servers sends: a success with code 1000 (with
// `data` when one is given) and a refusal with its code.
#include <cstdint>
#include <ctime>
#include <string>

#include "engine/value.h"

namespace testserver {

// {result true, code 1000, message ""} and `data` unless it is null.
engine::Value Ok(engine::Value data = nullptr);
// {result false, code, message}.
engine::Value Refusal(std::int64_t code, const std::string& message = "");

// A server time (seconds since the epoch) on the local clock.
std::tm LocalClock(std::int64_t seconds);
// The same written by `format` (a mail's "%Y-%m-%d %H:%M:%S", a fight report's "%m-%d %H:%M").
std::string LocalTime(std::int64_t seconds, const char* format);

}  // namespace testserver
