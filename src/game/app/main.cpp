#include "game/app/main.h"

#include "game/system/update/update.h"

void RunMain() { update::Load(); }
