#include "game/data/reader/table_source.h"

#include <fstream>
#include <sstream>
#include <utility>

#include <fmt/format.h>

#include "engine/file_utils.h"

namespace table {

std::string TableFileName(std::string_view module) { return fmt::format("data/csv_config/{}.json", module); }

std::optional<TableFile> ReadTableFile(const TableSource& source, std::string_view module, std::string* problem) {
    const std::string name = TableFileName(module);
    if (source.roots.empty()) {
        const std::string resource = "res/" + name;
        const engine::FileUtils& files = engine::FileUtils::Shared();
        // a table fetched by the hot update replaces the shipped one
        std::optional<std::string> path = files.FullPathForFilename(files.UpdateFolder() + "/" + resource);
        if (!path) path = files.ResolveResource(resource);
        std::optional<std::string> text = path ? engine::ReadFileText(*path) : std::nullopt;
        if (text) return TableFile{*path, std::move(*text)};
        if (problem) *problem = fmt::format("{} is not on the resource search path", resource);
        return std::nullopt;
    }
    for (const auto& root : source.roots) {
        std::filesystem::path path = root / name;
        std::error_code ec;
        if (!std::filesystem::is_regular_file(path, ec)) continue;
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        if (!in.good() && !in.eof()) {
            if (problem) *problem = fmt::format("{} could not be read", path.string());
            return std::nullopt;
        }
        return TableFile{path.string(), text.str()};
    }
    if (problem) *problem = fmt::format("{} is in none of the resource folders", name);
    return std::nullopt;
}

}  // namespace table
