#pragma once
// Registration of the shared dialogs: their layout lookups go to the screen manager, which the
// layout check test walks.
class UIMgr;

void RegisterCommonScreens(UIMgr& mgr);
