/*
 * Stores the handover before loading the update stage, which calls it on finishing.
 */
#include "game/app/main.h"

#include "game/app/init_game.h"
#include "game/data/reader/config_reader.h"
#include "game/system/update/update.h"

void InstallUpdateHandover() { update::SetHandover({init_game::Load, table::ReleaseDesignTable}); }

void RunMain() {
    InstallUpdateHandover();
    update::Load();
}
