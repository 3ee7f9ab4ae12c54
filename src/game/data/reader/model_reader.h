#pragma once
// Battle model reader (`ModelConfigReader`, module form): skeletal files, attack effect, attack
// distance, voice and damage split of each model. The key is used as given.
#include "engine/value.h"

namespace ModelConfigReader {

// The model row, or nullptr after a debug assertion.
const engine::Value* Get(const engine::Value& nModelId);

}  // namespace ModelConfigReader
