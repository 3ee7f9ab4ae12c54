#pragma once
// The training hall's registration: the bar module, the frame with its pages, the tips layer,
// the dialogs and the effect view.
class UIMgr;
void RegisterTrainScreens(UIMgr& mgr);
