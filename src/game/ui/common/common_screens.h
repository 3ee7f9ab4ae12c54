#pragma once
// Registration of the shared dialogs: their ports go into the screen manager's catalogue (the
// single dialogs as entries, the rising goods and the recovery tip as makers of a new one for
// every use) and their layout lookups to the screen manager, which the layout check test walks.
class UIMgr;

void RegisterCommonScreens(UIMgr& mgr);
