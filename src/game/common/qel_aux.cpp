/*
 * Silences the console when gIsRelease is set and otherwise changes nothing.
 */
#include "game/common/qel_aux.h"

#include "engine/log.h"
#include "game/common/global_cfg.h"

QelAux* gQelAux = nullptr;

void QelAux::ModifyPrint() {
    if (gIsRelease) engine::SetConsoleSilenced(true);
}
