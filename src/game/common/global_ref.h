#pragma once
// The process-wide singletons. Init creates them in their fixed order (a module that takes a
// reference to another while it is created comes after it) and publishes each under its name;
// TearDown destroys everything the game start made, in reverse order, clears every name and
// empties the module registry, so the next Init starts a fresh client.
namespace global_ref {

void Init();
// Idempotent; also restores console printing that a release start switched off.
void TearDown();

// gSoundMgr is made by the game start after the network client and the data manager.
void CreateSoundMgr();

bool IsInitialised();

}  // namespace global_ref
