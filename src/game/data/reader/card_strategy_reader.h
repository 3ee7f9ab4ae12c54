#pragma once
// Card strategy reader (`CardStrategyReader`, module form): the recommended team position and
// skills the card detail's guide tab shows. A missing row is a silent miss.
#include "engine/value.h"

namespace CardStrategyReader {

const engine::Value* GetCardStrategy(const engine::Value& nCardId);

}  // namespace CardStrategyReader
