/*
 * Empties the toolkit's shared state in one call: the touch and keypad dispatchers, then the
 * widget hooks, then the two animation-data caches.
 */
#include "engine/ui/toolkit_reset.h"

#include "engine/anim/armature_data.h"
#include "engine/anim/skeleton_data.h"
#include "engine/touch/keypad.h"
#include "engine/touch/touch_dispatcher.h"
#include "engine/ui/ui_hooks.h"

namespace engine {

void ResetToolkit() {
    TouchDispatcher::Get().Reset();
    KeypadDispatcher::Get().Reset();
    ResetUiHooks();
    ArmatureCache::Instance().Clear();
    ClearSkeletonDataCache();
}

}  // namespace engine
