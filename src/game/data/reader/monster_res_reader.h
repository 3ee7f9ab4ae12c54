#pragma once
// Monster resource reader (`MonsterResReader`, module form): monsters' pictures and battle models.
// Numeric texts are converted; a missing row raises.
#include "engine/value.h"

namespace MonsterResReader {

const engine::Value& Get(const engine::Value& nMonsterId);

}  // namespace MonsterResReader
