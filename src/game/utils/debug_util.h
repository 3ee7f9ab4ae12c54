#pragma once
// `gDebug`: the report of an internal inconsistency (a missing table row, a bad argument). It
// prints the message and the stack in a debug build, stays silent in a release build, and never
// stops the program. Errors that must end the current handler throw engine::ScriptError instead.
// Stateless; the singleton set-up publishes one instance.
#include <string>
#include <string_view>

#include "engine/value.h"

class Debug {
public:
    // Fails on false.
    static void AssertStack(bool value, std::string_view message = {});
    // Fails on an absent (null) value or false; 0 and the empty text pass.
    static void AssertStack(const engine::Value& value, std::string_view message = {});

    // The current call stack, one frame a line, innermost first.
    static std::string StackTrace();
};

extern Debug* gDebug;
