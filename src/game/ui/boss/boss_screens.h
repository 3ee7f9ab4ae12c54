#pragma once
// The catalogue's registration of the boss screens (the reward table popup, the world boss) and
// the declaration of their layouts.
class UIMgr;

void RegisterBossScreens(UIMgr& mgr);
