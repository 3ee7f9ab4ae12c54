#include "testserver/lib/replies.h"

#include <utility>

namespace testserver {

engine::Value Ok(engine::Value data) {
    engine::Value body{{"result", true}, {"code", 1000}, {"message", ""}};
    if (!data.is_null()) body["data"] = std::move(data);
    return body;
}

engine::Value Refusal(std::int64_t code, const std::string& message) {
    return engine::Value{{"result", false}, {"code", code}, {"message", message}};
}

}  // namespace testserver
