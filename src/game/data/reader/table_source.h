#pragma once
// Where table files come from: the one seam between the design tables and the file system. A module
// `card_config` is the file `data/csv_config/card_config.json` of the resources. Without roots of
// its own a source takes `res/data/csv_config/card_config.json` from the update folder when the hot
// update fetched it, else from the engine's search path; with roots it searches them in order.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace table {

struct TableSource {
    // Resource folders, update folder first, each holding data/csv_config; empty: the search path.
    std::vector<std::filesystem::path> roots;
};

// The path of a module's file relative to a resource root.
std::string TableFileName(std::string_view module);

struct TableFile {
    std::string path;  // where it was found, for messages
    std::string text;
};

// Every copy of the module's file, in search order: the hot update's copy before the shipped one,
// so a reader can fall back when the first copy is malformed. Empty when no root holds one; a file
// that exists but cannot be read is left out, with its path in `problem`.
std::vector<TableFile> ReadTableFiles(const TableSource& source, std::string_view module, std::string* problem = nullptr);

}  // namespace table
