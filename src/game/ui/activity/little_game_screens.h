#pragma once
// Registration of the two mini-game pages of the daily events: their makers, so that the daily
// events make them with their other pages, and the layouts they look up, for the layout check.
class UIMgr;

void RegisterLittleGames(UIMgr& mgr);
