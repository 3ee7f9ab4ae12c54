#include "game/common/global_cfg.h"

bool gIsRelease = false;
bool gUIUsePlist = false;
bool gIsSkipNewGuide = true;
