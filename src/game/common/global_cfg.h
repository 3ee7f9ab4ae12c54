#pragma once
// Process-wide build flags and server endpoints, read by every module as plain globals. Set once
// by Init during the game start (tests set the flags directly) and unchanged afterwards.
#include <optional>
#include <string>

extern bool gIsRelease;       // release build: printing, dumps and assertions are silent
extern bool gUIUsePlist;      // images come from sprite sheets
extern bool gIsSkipNewGuide;  // the beginner guide is skipped
