#pragma once
// Monster table reader (`MonsterReader`, functions form): the enemies of environment battles. The
// key is used as given, and a missing row raises: a battle record naming an unknown monster
// abandons the handler that plays it.
#include "engine/value.h"

namespace MonsterReader {

const engine::Value& Get(const engine::Value& nMonsterId);

}  // namespace MonsterReader
