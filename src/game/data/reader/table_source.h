#pragma once
// Where table files come from: the one seam between the design tables and the file system. A module
// `card_config` is the file `data/csv_config/card_config.json` under the first resource root that
// has it; roots are searched in order, so the hot-update folder comes first.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace table {

struct TableSource {
    std::vector<std::filesystem::path> roots;  // update folder first, then the shipped resources
};

// The path of a module's file relative to a resource root.
std::string TableFileName(std::string_view module);

struct TableFile {
    std::string path;  // where it was found, for messages
    std::string text;
};

// The module's file from the first root that holds it, or nothing when no root does. A file that
// exists but cannot be read is reported as missing with its path in `problem`.
std::optional<TableFile> ReadTableFile(const TableSource& source, std::string_view module, std::string* problem = nullptr);

}  // namespace table
