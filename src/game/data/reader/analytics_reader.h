#pragma once
// The analytics event table (`game_event`): the label the analytics bridge sends with an event id.
#include "engine/value.h"

namespace AnalyticsReader {

// The row of the event id; a miss is reported through the debug assertion and gives nothing.
const engine::Value* Get(const engine::Value& eventId);

}  // namespace AnalyticsReader
