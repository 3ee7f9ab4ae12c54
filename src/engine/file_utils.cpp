/*
 * Finds files by name across an ordered search list and reads or writes them on disk. The shared
 * object holds the roots and the list, and its constructor runs Reset, so it is usable before any
 * explicit set-up. Lookups end in FullPathForFilename: ReadBytes goes through ReadText, which
 * resolves the name and hands the full path to ReadFileText. The writers are free functions that
 * take full paths and ignore the search list; both make the parent folder and then rely on
 * WriteTempFile.
 */
#include "engine/file_utils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

AtomicWriteStop gAtomicStop = AtomicWriteStop::Never;

// Looks at the first character unchecked, so callers must rule out an empty name first, as
// IsContainedName does.
bool IsAbsoluteName(std::string_view name) {
    if (name.front() == '/' || name.front() == '\\') return true;
    // a drive letter ("C:...") is absolute on the platforms that have them
    return name.size() >= 2 && name[1] == ':';
}

// Writes all of `content` to `fd`, retrying short writes.
bool WriteAll(int fd, std::string_view content) {
    while (!content.empty()) {
        ssize_t n = ::write(fd, content.data(), content.size());
        if (n < 0 && errno == EINTR) continue;
        // A zero return counts as failure too, since retrying it could loop forever.
        if (n <= 0) return false;
        content.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// The temporary file is complete and on disk when this returns true.
bool WriteTempFile(const fs::path& tmp, std::string_view content, bool ownerOnly) {
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, ownerOnly ? 0600 : 0644);
    if (fd < 0) return false;
    // The mode given to open applies only when the file is created; fchmod also narrows a file
    // left from earlier, before any content goes in.
    bool ok = (!ownerOnly || ::fchmod(fd, 0600) == 0) && WriteAll(fd, content) && ::fsync(fd) == 0;
    // Runs after a failed write as well, so the descriptor is not leaked, and a close error turns
    // success into failure.
    ok = (::close(fd) == 0) && ok;
    return ok;
}

}  // namespace

fs::path DefaultWritablePath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg != nullptr && xdg[0] == '/') return fs::path(xdg) / kAppName;
    const char* home = std::getenv("HOME");
    fs::path base = (home != nullptr && home[0] != '\0') ? fs::path(home) : fs::temp_directory_path();
    return base / ".local" / "share" / kAppName;
}

bool IsContainedName(std::string_view name) {
    if (name.empty() || IsAbsoluteName(name)) return false;
    // Matches two dots anywhere, so "a..b" is refused along with "../a".
    if (name.find("..") != std::string_view::npos) return false;
    return name.find('\0') == std::string_view::npos;
}

FileUtils& FileUtils::Shared() {
    static FileUtils instance;
    return instance;
}

FileUtils::FileUtils() { Reset({}); }

void FileUtils::Reset(const FileRoots& roots) {
    std::error_code ec;
    resourceRoot_ = roots.resourceRoot.empty() ? fs::current_path(ec) : fs::absolute(roots.resourceRoot, ec);
    fs::path writable = roots.writablePath.empty() ? DefaultWritablePath() : fs::absolute(roots.writablePath, ec);
    // Normalising keeps a trailing slash, so "/data/save/" is then trimmed to "/data/save"; a lone
    // "/" stays.
    writablePath_ = writable.lexically_normal().string();
    while (writablePath_.size() > 1 && writablePath_.back() == '/') writablePath_.pop_back();
    searchPaths_.assign(1, resourceRoot_.string());
}

std::string FileUtils::UpdateFolder() const { return writablePath_ + "/" + std::string(kUpdateFolderName); }

void FileUtils::AddSearchPath(std::string path) { searchPaths_.push_back(std::move(path)); }

std::optional<std::string> FileUtils::FullPathForFilename(std::string_view name) const {
    if (name.empty()) return std::nullopt;
    std::error_code ec;
    fs::path asked(name);
    if (asked.is_absolute()) {
        if (fs::is_regular_file(asked, ec)) return asked.string();
        return std::nullopt;
    }
    for (const auto& entry : searchPaths_) {
        fs::path dir(entry);
        // With root "/game", entry "publish" and name "a.png" this tries "/game/publish/a.png".
        // Folders are no hit, and an error while checking counts as a miss.
        fs::path candidate = (dir.is_absolute() ? dir : resourceRoot_ / dir) / asked;
        if (fs::is_regular_file(candidate, ec)) return candidate.lexically_normal().string();
    }
    return std::nullopt;
}

std::optional<std::string> FileUtils::ResolveResource(std::string_view name) const {
    if (!IsContainedName(name)) {
        LogWarn("refused resource name '{}': it could leave the resource folders", name);
        return std::nullopt;
    }
    return FullPathForFilename(name);
}

std::optional<std::string> FileUtils::ReadText(std::string_view name) const {
    auto path = FullPathForFilename(name);
    if (!path) return std::nullopt;
    return ReadFileText(*path);
}

std::optional<std::vector<std::uint8_t>> FileUtils::ReadBytes(std::string_view name) const {
    auto text = ReadText(name);
    if (!text) return std::nullopt;
    return std::vector<std::uint8_t>(text->begin(), text->end());
}

std::optional<std::string> ReadFileText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream s;
    s << in.rdbuf();
    // An empty file sets the fail state on s, not the bad state on in, so it yields an empty
    // string rather than nothing.
    if (in.bad()) return std::nullopt;
    return std::move(s).str();
}

bool WriteFileAtomic(const fs::path& path, std::string_view content, bool ownerOnly) {
    std::error_code ec;
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
    fs::path tmp = path;
    // Kept in the same folder as the target, because rename cannot move a file across file
    // systems.
    tmp += ".tmp";
    if (!WriteTempFile(tmp, content, ownerOnly)) {
        LogError("cannot write {}: {}", tmp.string(), std::strerror(errno));
        fs::remove(tmp, ec);
        return false;
    }
    if (gAtomicStop == AtomicWriteStop::BeforeRename) return false;
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        LogError("cannot replace {}: {}", path.string(), std::strerror(errno));
        fs::remove(tmp, ec);
        return false;
    }
    return true;
}

bool WriteFileDurable(const fs::path& path, std::string_view content) {
    std::error_code ec;
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
    return WriteTempFile(path, content, false);
}

bool EmptyDirectory(const fs::path& dir) {
    std::error_code ec;
    if (!fs::exists(dir, ec)) return true;
    bool ok = true;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        // Each entry gets its own code: one that cannot be removed is logged and the loop goes on,
        // while ec is kept for errors of the listing.
        std::error_code rm;
        fs::remove_all(entry.path(), rm);
        if (rm) {
            LogError("cannot remove {}: {}", entry.path().string(), rm.message());
            ok = false;
        }
    }
    if (ec) {
        LogError("cannot list {}: {}", dir.string(), ec.message());
        return false;
    }
    return ok;
}

void SetAtomicWriteStopForTest(AtomicWriteStop stop) { gAtomicStop = stop; }

}  // namespace engine
