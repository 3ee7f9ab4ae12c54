#include "game/system/event/event_arg.h"

const engine::Value& EventArg::NullValue() {
    static const engine::Value kNull;
    return kNull;
}
