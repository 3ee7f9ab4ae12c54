#pragma once
// The start-up trace: every step of the singleton set-up and the game start, real service or
// stand-in, appends "name:Step" here (and to the debug log), so the order of the start can be
// read back whole. Cleared by the tear-down.
#include <string>
#include <string_view>
#include <vector>

std::vector<std::string>& StartupTrace();
void TraceStartup(std::string_view step);
