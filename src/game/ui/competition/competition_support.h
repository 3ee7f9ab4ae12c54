#pragma once
// Small helpers the competition screens share: the guide's next step and a server value's text.
#include <functional>
#include <memory>
#include <string>

#include "engine/ui/widget.h"
#include "engine/value.h"
#include "game/media/sound_manager.h"
#include "game/system/event/event_id.h"
#include "game/system/event/event_system.h"

namespace competition {

inline void SendGuideNext() {
    if (gEvent != nullptr) gEvent->Send(gEventId.E_NEWER_GUIDE_NEXT_STEP, engine::Value{{"nextStep", true}});
}

// The text of a value as the server sent it: texts as they are, numbers written out, nothing
// for anything else.
inline std::string TextOf(const engine::Value& v) {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_number()) return v.dump();
    return {};
}

}  // namespace competition
