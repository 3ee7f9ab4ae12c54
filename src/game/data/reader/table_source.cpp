#include "game/data/reader/table_source.h"

#include <fstream>
#include <sstream>
#include <utility>

#include <fmt/format.h>

#include "engine/file_utils.h"

namespace table {
namespace {

// Read in one piece of the size the file has: copying through a growing string stream costs a
// design table more than its parse.
std::optional<std::string> ReadWhole(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text;
    std::error_code ec;
    if (const std::uintmax_t size = std::filesystem::file_size(path, ec); !ec && size > 0) {
        text.resize(static_cast<std::size_t>(size));
        in.read(text.data(), static_cast<std::streamsize>(size));
        text.resize(static_cast<std::size_t>(in.gcount()));
        if (in.bad()) return std::nullopt;
        if (!in) return text;  // ended where the size said
    }
    // A size unknown, or a file grown since: the rest as it comes.
    std::ostringstream rest;
    rest << in.rdbuf();
    if (in.bad()) return std::nullopt;
    text += rest.str();
    return text;
}

void AddCandidate(const std::filesystem::path& path, std::vector<TableFile>& out, std::string* problem) {
    for (const TableFile& seen : out)
        if (seen.path == path.string()) return;
    std::optional<std::string> text = ReadWhole(path);
    if (!text) {
        if (problem) *problem = fmt::format("{} could not be read", path.string());
        return;
    }
    out.push_back(TableFile{path.string(), std::move(*text)});
}

}  // namespace

std::string TableFileName(std::string_view module) { return fmt::format("data/csv_config/{}.json", module); }

std::vector<TableFile> ReadTableFiles(const TableSource& source, std::string_view module, std::string* problem) {
    const std::string name = TableFileName(module);
    std::vector<TableFile> files;
    if (source.roots.empty()) {
        const std::string resource = "res/" + name;
        const engine::FileUtils& search = engine::FileUtils::Shared();
        // a table fetched by the hot update comes before the shipped one
        if (auto fetched = search.FullPathForFilename(search.UpdateFolder() + "/" + resource)) {
            AddCandidate(*fetched, files, problem);
        }
        if (auto shipped = search.ResolveResource(resource)) AddCandidate(*shipped, files, problem);
        if (files.empty() && problem && problem->empty()) {
            *problem = fmt::format("{} is not on the resource search path", resource);
        }
        return files;
    }
    for (const auto& root : source.roots) {
        std::filesystem::path path = root / name;
        std::error_code ec;
        if (std::filesystem::is_regular_file(path, ec)) AddCandidate(path, files, problem);
    }
    if (files.empty() && problem && problem->empty()) {
        *problem = fmt::format("{} is in none of the resource folders", name);
    }
    return files;
}

}  // namespace table
