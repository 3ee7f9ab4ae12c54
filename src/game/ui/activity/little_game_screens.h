#pragma once
// Registration of the two mini-game pages of the daily events with the screen manager: the
// layouts they look up, for the layout check.
class UIMgr;

void RegisterLittleGames(UIMgr& mgr);
