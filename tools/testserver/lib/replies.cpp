/*
 * Builds the JSON envelopes of the replies and writes server times as text, where LocalTime
 * formats what LocalClock makes of the seconds in the machine's own time zone.
 */
#include "testserver/lib/replies.h"

#include <utility>

namespace testserver {

engine::Value Ok(engine::Value data) {
    engine::Value body{{"result", true}, {"code", 1000}, {"message", ""}};
    // With a null argument the key is left out, not sent as null.
    if (!data.is_null()) body["data"] = std::move(data);
    return body;
}

engine::Value Refusal(std::int64_t code, const std::string& message) {
    return engine::Value{{"result", false}, {"code", code}, {"message", message}};
}

std::tm LocalClock(std::int64_t seconds) {
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm local{};
    localtime_r(&t, &local);
    return local;
}

std::string LocalTime(std::int64_t seconds, const char* format) {
    const std::tm local = LocalClock(seconds);
    char text[32];
    std::strftime(text, sizeof text, format, &local);
    return text;
}

}  // namespace testserver
