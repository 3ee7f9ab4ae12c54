#include "game/data/reader/table_source.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include <fmt/format.h>

#include "engine/file_utils.h"

namespace table {
namespace {

// Read in one piece of the size the file has, straight from the descriptor: a file stream's own
// buffer and a copy through a growing string stream cost the start-up more than the parse.
std::optional<std::string> ReadWhole(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    std::string text;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0)
        text.resize(static_cast<std::size_t>(info.st_size));
    auto readSome = [fd](char* into, std::size_t room) {
        ssize_t got;
        do got = ::read(fd, into, room);
        while (got < 0 && errno == EINTR);
        return got;
    };
    std::size_t filled = 0;
    while (filled < text.size()) {
        const ssize_t got = readSome(text.data() + filled, text.size() - filled);
        if (got < 0) return std::nullopt;
        if (got == 0) break;
        filled += static_cast<std::size_t>(got);
    }
    text.resize(filled);
    // A size unknown, or a file grown since: the rest as it comes.
    char more[4096];
    for (;;) {
        const ssize_t got = readSome(more, sizeof more);
        if (got < 0) return std::nullopt;
        if (got == 0) break;
        text.append(more, static_cast<std::size_t>(got));
    }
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
