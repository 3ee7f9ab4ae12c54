#pragma once
// Helpers every module uses for debug output and small list chores, present from the game
// start's first step on. Table prints appear only on a desktop (development) platform; printTable
// is further silent in a release build. Secrets are masked in every print.
#include <cstdint>
#include <optional>
#include <source_location>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "engine/log.h"
#include "engine/value.h"
#include "game/utils/table_util.h"

// Prints the text formatted with the values; the format is always one of ours.
template <typename... A>
void cclog(fmt::format_string<A...> format, A&&... values) {
    engine::LogInfo(format, std::forward<A>(values)...);
}

// "dump table ==>" and the table's entries, one line each, also appended to "log.log" in the
// writable path. A level of 0 or less prints only the heading; without a level every depth.
// Throws engine::ScriptError when the value is not a table.
void print_table(const engine::Value& table, std::optional<int> level = std::nullopt, std::string_view margin = " ");

// The table as a tree; a table met again shows the path where it was first shown.
void printTable(const SharedTable* table);
// The text printTable prints, for any build and platform.
std::string TableTreeText(const SharedTable& table);

// Removes every list element (keys 1, 2, ... up to the first gap) in place; named keys stay.
void clear(SharedTable& list);

// Maps the i-th name to base + i - 1.
engine::Value createEnumTable(const std::vector<std::string>& names, std::int64_t base = 0);

// "=>", the message, the caller's file and line, "<=".
void getLocation(std::string_view message, std::source_location where = std::source_location::current());

// Whether the build runs on a desktop, the platform of development and its debug prints.
bool IsDesktopDevPlatform();
