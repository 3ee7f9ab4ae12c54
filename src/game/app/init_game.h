#pragma once
// The game start: once the update stage has finished, sets up every process-wide service in a
// fixed order and opens the login screen, all inside one engine callback. It also installs the
// two application notices the native shell calls by name. ShutdownGame undoes all of it (tests
// and the program's exit), so a later start finds a fresh client.

namespace init_game {

// The whole game start.
void Load();

// The engine frame's hooks of the native side: the network poll, and the delivery of
// notifications that native code posted from other threads.
void InstallFrameHooks();

}  // namespace init_game

// The service set-up of the game start, from the paths to the channel bridge.
void InitGame();

// Logs only.
void applicationDidEnterBackground();
// While logged in: 0.1 s later the heartbeat, then the store's held order.
void applicationWillEnterForeground();

// Tears down what the game start made: notices, singletons, registry, settings.
void ShutdownGame();
