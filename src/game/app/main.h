#pragma once
// The client's entry, run once by the native shell after the view's logical size is set: it loads
// the update module, which stores the default version and shows the splash. Everything after
// runs from engine callbacks.
void RunMain();

// Hands the update stage what it goes on to when it finishes: the game start, and the release of
// the loading screen's design tables. RunMain does it first; a test client that drives the stage
// by hand does it too.
void InstallUpdateHandover();
