#pragma once
// The popups a player meets on the home page after signing in: the activity notice, the login
// reward and the online reward.
class UIMgr;

void RegisterHomePopupScreens(UIMgr& mgr);
