#pragma once
// The start-up trace: every step of the singleton set-up and the game start, real service or
// stand-in, reports "name:Step" here (and to the debug log), so a test can read the order of the
// start back whole. Nothing is kept: a step goes to the one observer a test installed, or nowhere,
// so a running client does not grow a list with every foreground return.
#include <functional>
#include <string_view>

using StartupObserver = std::function<void(std::string_view step)>;

// Installs the observer (an empty one removes it); returns the one it replaces.
StartupObserver SetStartupObserver(StartupObserver observer);
void TraceStartup(std::string_view step);
