#pragma once
// The one place where every screen module registers its controllers and layout lookups with the
// screen manager. Called once by the singleton set-up, right after gUIMgr exists. A module that
// lands adds its own registration call here (one line) and drops the stand-in it replaces.
class UIMgr;

void RegisterScreens(UIMgr& mgr);
// Loads the screen modules that listen on the event bus from their loading for the rest of the
// run (the random gift's refresh replies); run once the event bus exists.
void LoadListeningModules(UIMgr& mgr);
