#pragma once
// Where the client's files live and how names find them.
//
// FileUtils is one process-wide object (Shared). Its search list starts with the resource root,
// the folder that holds the shipped res/; start-up appends the update folder's copies and the
// shipped folders after it, and a name is looked up in each entry in order (first hit wins).
// Relative entries are taken from the resource root. Tests call Reset with fresh roots.
//
// Names that come from tables, ids or the network go through ResolveResource, the one resolver
// that refuses names able to leave their folder; such a name is simply a missing file.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

inline constexpr std::string_view kAppName = "cardclient";
// The folder under the writable path where fetched updates are kept.
inline constexpr std::string_view kUpdateFolderName = "updateData";

struct FileRoots {
    std::filesystem::path resourceRoot;  // empty: the current directory
    std::filesystem::path writablePath;  // empty: DefaultWritablePath()
};

// $XDG_DATA_HOME/<app>, or ~/.local/share/<app> when that variable is unset or not absolute.
std::filesystem::path DefaultWritablePath();

// True for a non-empty relative name without any ".." part: joined to a folder it stays inside.
bool IsContainedName(std::string_view name);

class FileUtils {
public:
    static FileUtils& Shared();

    // Back to a fresh state: the search list holds only the resource root. Nothing is made on
    // disk; the writers make the folders they need.
    void Reset(const FileRoots& roots);

    // Without a trailing slash; callers append "/updateData/..." and the like.
    const std::string& WritablePath() const { return writablePath_; }
    std::string UpdateFolder() const;
    const std::filesystem::path& ResourceRoot() const { return resourceRoot_; }

    void AddSearchPath(std::string path);
    const std::vector<std::string>& SearchPaths() const { return searchPaths_; }

    // The first existing file for `name` in search order; an absolute name stands for itself.
    std::optional<std::string> FullPathForFilename(std::string_view name) const;
    // As FullPathForFilename for names from outside: absolute, ".." and empty names are missing.
    std::optional<std::string> ResolveResource(std::string_view name) const;

    bool IsFileExist(std::string_view name) const { return FullPathForFilename(name).has_value(); }
    std::optional<std::string> ReadText(std::string_view name) const;
    std::optional<std::vector<std::uint8_t>> ReadBytes(std::string_view name) const;

private:
    FileUtils();
    std::filesystem::path resourceRoot_;
    std::string writablePath_;
    std::vector<std::string> searchPaths_;
};

// Plain file helpers on full paths.
std::optional<std::string> ReadFileText(const std::filesystem::path& path);
// Writes to "<path>.tmp", flushes it to disk, then renames it over `path`, so a reader sees the
// old content or the new one, never a mix. Parent folders are made. Failures are logged.
bool WriteFileAtomic(const std::filesystem::path& path, std::string_view content, bool ownerOnly = false);
// Writes `content` to `path` itself and flushes it to disk, for files of a folder that is switched
// into place as a whole once complete. Parent folders are made. False on failure.
bool WriteFileDurable(const std::filesystem::path& path, std::string_view content);
// Removes everything inside `dir`, keeping `dir` itself; a missing folder is already empty.
bool EmptyDirectory(const std::filesystem::path& dir);

// Test seam for crash safety: with BeforeRename, atomic writes stop once the temporary file is
// complete and report failure, leaving the disk as a crash at that point would.
enum class AtomicWriteStop { Never, BeforeRename };
void SetAtomicWriteStopForTest(AtomicWriteStop stop);

}  // namespace engine
