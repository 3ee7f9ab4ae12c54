/*
 * Checks the capacity once, at construction, and leaves storage and all other operations to
 * StandardArray.
 */
#include "game/ui/equip/cstyle_array.h"

#include "engine/log.h"
#include "game/utils/debug_util.h"

CStyleArray::CStyleArray(std::optional<int> capacity) {
    if (!capacity || *capacity < 1) {
        engine::LogError("arg error, CStyleArray alloc failed!");
        Debug::AssertStack(false, "CStyleArray:init");
        return;
    }
    SetSlots(*capacity);
}
