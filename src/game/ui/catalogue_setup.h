#pragma once
// What the catalogue installs in the screen manager when the screens are registered: the level-up
// port that keeps a pending pop-up, and the full clear's steps for the screens it holds (world
// boss, defeat advice, opening animation, opening dialogue).
class UIMgr;

void RegisterCatalogue(UIMgr& mgr);
