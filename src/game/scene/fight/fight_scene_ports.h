#pragma once
// The battle scenes' makers for the screen manager's battle entry.
class UIMgr;

void RegisterFightScenes(UIMgr& mgr);
