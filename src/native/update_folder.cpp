#include "native/update_folder.h"

#include <cstdio>
#include <system_error>
#include <utility>

#include <fmt/format.h>

#include "engine/file_utils.h"
#include "engine/log.h"

namespace native {
namespace fs = std::filesystem;

namespace {

FolderRename& RenameSeam() {
    static FolderRename rename;
    return rename;
}

bool RenameFolder(const fs::path& from, const fs::path& to) {
    if (RenameSeam()) return RenameSeam()(from, to);
    return std::rename(from.c_str(), to.c_str()) == 0;
}

fs::path WithSuffix(const fs::path& path, std::string_view suffix) { return fs::path(path.string() + std::string(suffix)); }

bool Exists(const fs::path& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

// Clears the way for a file at `relative` inside `root`: a file where a folder is needed, or a
// folder where the file goes, came from the copy of the old set and is removed.
bool ClearPath(const fs::path& root, const fs::path& relative) {
    std::error_code ec;
    fs::path at = root;
    for (auto part = relative.begin(); part != relative.end(); ++part) {
        at /= *part;
        const bool last = std::next(part) == relative.end();
        const fs::file_status status = fs::symlink_status(at, ec);
        if (!fs::exists(status)) return true;
        // a link is never followed: the write must stay inside the folder
        if (last ? !fs::is_regular_file(status) : !fs::is_directory(status)) {
            fs::remove_all(at, ec);
            return !ec;
        }
    }
    return true;
}

}  // namespace

UpdateFolder::UpdateFolder(fs::path live) : live_(std::move(live)) {}

fs::path UpdateFolder::Staging() const { return WithSuffix(live_, ".new"); }

fs::path UpdateFolder::Previous() const { return WithSuffix(live_, ".old"); }

std::optional<std::string> UpdateFolder::BeginStaging() {
    std::error_code ec;
    fs::remove_all(Staging(), ec);
    if (ec) return fmt::format("cannot clear {}: {}", Staging().string(), ec.message());
    if (Exists(live_)) {
        fs::copy(live_, Staging(), fs::copy_options::recursive | fs::copy_options::copy_symlinks, ec);
    } else {
        fs::create_directories(Staging(), ec);
    }
    if (ec) return fmt::format("cannot prepare {}: {}", Staging().string(), ec.message());
    return std::nullopt;
}

std::optional<std::string> UpdateFolder::Stage(std::string_view relative, std::string_view content) {
    const fs::path target = Staging() / fs::path(relative);
    if (!ClearPath(Staging(), fs::path(relative))) return fmt::format("cannot make room for {}", target.string());
    if (!engine::WriteFileDurable(target, content)) return fmt::format("cannot write {}", target.string());
    return std::nullopt;
}

std::optional<std::string> UpdateFolder::SwitchIn() {
    std::error_code ec;
    fs::remove_all(Previous(), ec);
    const bool hadLive = Exists(live_);
    if (hadLive && !RenameFolder(live_, Previous())) return fmt::format("cannot move {} aside", live_.string());
    if (RenameFolder(Staging(), live_)) return std::nullopt;
    // the old set goes straight back; if even that fails, the next start's recovery does it
    if (hadLive && !RenameFolder(Previous(), live_)) {
        engine::LogError("update folder: {} stays aside until the next start", Previous().string());
    }
    return fmt::format("cannot move {} into place", Staging().string());
}

void UpdateFolder::DropPrevious() {
    std::error_code ec;
    fs::remove_all(Previous(), ec);
    if (ec) engine::LogWarn("update folder: cannot remove {}: {}", Previous().string(), ec.message());
}

void UpdateFolder::DropStaging() {
    std::error_code ec;
    fs::remove_all(Staging(), ec);
    if (ec) engine::LogWarn("update folder: cannot remove {}: {}", Staging().string(), ec.message());
}

void RecoverUpdateFolder(const fs::path& live) {
    UpdateFolder folder(live);
    if (!Exists(live) && Exists(folder.Previous())) {
        // stopped between the renames: the version stored is the old set's, so the old set returns
        if (RenameFolder(folder.Previous(), live)) {
            engine::LogWarn("update folder: an interrupted switch was undone");
        } else {
            engine::LogError("update folder: cannot move {} back", folder.Previous().string());
        }
    }
    if (Exists(live) && Exists(folder.Previous())) folder.DropPrevious();
    if (Exists(folder.Staging())) folder.DropStaging();
}

void SetFolderRenameForTest(FolderRename rename) { RenameSeam() = std::move(rename); }

}  // namespace native
