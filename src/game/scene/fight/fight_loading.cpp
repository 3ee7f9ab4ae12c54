/*
 * Moves the lists and the completion step on to the screen frame's port, and raises a ScriptError
 * when there is none.
 */
#include "game/scene/fight/fight_loading.h"

#include <utility>

#include "engine/script_error.h"
#include "game/ui/ui_ports_frame.h"

void LoadBehindLoadingScreen(FightLoadLists lists, FightLoadDone done) {
    ScreenFramePort* frame = ScreenFrame();
    if (frame == nullptr) throw engine::ScriptError("fight loading: no screen manager to show the loading screen");
    frame->LoadBehindLoadingScreen(std::move(lists), std::move(done));
}
