#pragma once
// The screen manager's operations that the shared dialogs lead to but that other modules'
// screens answer: the store, the training hall and the hyperlinks. Until those screens are part
// of this client each call does nothing but log one line naming the operation and what it was
// asked; the dialogs call only these, so wiring a screen in is a change here alone.
#include "engine/value.h"

namespace screen_links {

// The store on one of its tabs (2 is recharging).
void OpenStoreUI(int tab);
// The training hall on card strengthening.
void OpenTrainCardUpgradeView();
// Destroys the training screen.
void CloseTrain();
// The hyperlink to a module's tab with its argument (module 2: dungeons; tab 1 a main-story
// stage {partIndex, chapterIndex, sectionIndex}, tab 2 an exploration dungeon id).
void RequestHypeLinkForModule(int module, int tab, const engine::Value& arg);

}  // namespace screen_links
