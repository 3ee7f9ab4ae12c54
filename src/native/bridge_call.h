#pragma once
// What a native bridge was asked, as the local services keep it: the operation's name and its
// arguments in call order. Tests and the log read it back; nothing replays it.
#include <string>

#include "engine/value.h"

namespace native {

struct BridgeCall {
    std::string name;
    engine::Value args = engine::Value::array();
};

}  // namespace native
