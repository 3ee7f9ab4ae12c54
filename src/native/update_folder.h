#pragma once
// The switch of the update folder, all or nothing. The search path looks into the update folder
// ("updateData") before the shipped files, so it must always hold one whole set: the files of the
// version reached before, or those of the new one, never a mix.
//
// An update builds the new set beside it in "updateData.new": a copy of the current folder with
// the fetched files written over it. Only when every file is there does the switch run, two
// renames of whole folders:
//   updateData -> updateData.old, then updateData.new -> updateData,
// after which the version is stored and "updateData.old" removed. A failed second rename moves
// the old folder straight back. A crash between the renames is undone by RecoverUpdateFolder at
// the next start (the old folder comes back; its version is the one still stored); a crash after
// them keeps the new folder, and the update is fetched again when its version was not stored.
// Owned by the update scene's client; one thread.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace native {

class UpdateFolder {
public:
    explicit UpdateFolder(std::filesystem::path live);

    const std::filesystem::path& Live() const { return live_; }
    std::filesystem::path Staging() const;
    std::filesystem::path Previous() const;

    // A fresh staging folder holding a copy of the current set. An error text on failure.
    std::optional<std::string> BeginStaging();
    // Writes one fetched file into the staging folder, replacing whatever the copy held there
    // (a folder of that name, or a file where the path needs a folder).
    std::optional<std::string> Stage(std::string_view relative, std::string_view content);
    // The two renames; on failure the current set is back in place (or left for the recovery).
    std::optional<std::string> SwitchIn();
    // After the version is stored: the set switched out goes.
    void DropPrevious();
    // After a failed or cancelled update: the staging folder goes; the current set is untouched.
    void DropStaging();

private:
    std::filesystem::path live_;
};

// Start-up rule for a switch a crash interrupted (see above); leftovers of an unfinished update
// are removed. Safe to call when nothing was interrupted.
void RecoverUpdateFolder(const std::filesystem::path& live);

// Test seam: the folder renames of the switch and the recovery go through `rename` (empty: the
// system's), so a test can make one fail.
using FolderRename = std::function<bool(const std::filesystem::path& from, const std::filesystem::path& to)>;
void SetFolderRenameForTest(FolderRename rename);

}  // namespace native
