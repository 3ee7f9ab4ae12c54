/*
 * Checks name lookup through the ordered search list, the choice of the writable folder, and
 * atomic file writes, against real files in two temporary folders. One folder plays the shipped
 * resources and the other the writable data, with the update folder inside it. Lookups go through
 * the shared FileUtils, which SetUp points at both folders, so a test adds its search paths after
 * that. The write helpers are free functions and take full paths.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>

#include "engine/file_utils.h"
#include "engine/log.h"
#include "support/temp_dir.h"

namespace {

using engine::FileUtils;
using test_support::TempDir;

class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override { Files().Reset({res.Path(), data.Path()}); }
    // The stop point is set through a free function and would outlast the fixture, so it goes back
    // to Never even when a test ends early; otherwise later writes would stop halfway too.
    void TearDown() override { engine::SetAtomicWriteStopForTest(engine::AtomicWriteStop::Never); }
    static FileUtils& Files() { return FileUtils::Shared(); }

    TempDir res;
    TempDir data;
};

// The list is walked in order: resource root, update folder, shipped folder. Login.json is in both
// folders and the earlier one wins; Other.json has no updated copy, so the search goes on to the
// shipped one.
TEST_F(FileUtilsTest, UpdateCopyShadowsTheShippedFile) {
    res.Write("res/ui/Login.json", "shipped");
    res.Write("res/ui/Other.json", "shipped other");
    data.Write("updateData/res/ui/Login.json", "updated");
    Files().AddSearchPath(Files().UpdateFolder() + "/res/ui");
    Files().AddSearchPath("res/ui");

    EXPECT_EQ(Files().ReadText("Login.json"), "updated");
    EXPECT_EQ(Files().ReadText("Other.json"), "shipped other");
    EXPECT_EQ(Files().ReadText("Absent.json"), std::nullopt);
}

TEST_F(FileUtilsTest, SearchListStartsWithTheResourceRootAndKeepsAppendOrder) {
    Files().AddSearchPath("b");
    Files().AddSearchPath("a");
    ASSERT_EQ(Files().SearchPaths().size(), 3u);
    EXPECT_EQ(Files().SearchPaths()[0], res.Path().string());
    EXPECT_EQ(Files().SearchPaths()[1], "b");
    EXPECT_EQ(Files().SearchPaths()[2], "a");
    // the root comes first, so a path from the root wins over a folder entry with the same file
    res.Write("x.txt", "root");
    res.Write("b/x.txt", "b");
    EXPECT_EQ(Files().ReadText("x.txt"), "root");
}

TEST_F(FileUtilsTest, ResetStartsAFreshList) {
    Files().AddSearchPath("extra");
    TempDir other;
    Files().Reset({other.Path(), data.Path()});
    EXPECT_EQ(Files().SearchPaths(), std::vector<std::string>{other.Path().string()});
}

// The refused names must fail because of their form, not because nothing is there: the absolute
// name and "res/sounds/../../secret.txt" both lead to the secret.txt written below.
TEST_F(FileUtilsTest, ResolverTreatsEscapingNamesAsMissing) {
    res.Write("res/sounds/a.mp3", "x");
    res.Write("secret.txt", "x");
    Files().AddSearchPath("res/sounds");
    const std::string absolute = (res.Path() / "secret.txt").string();
    struct Case { const char* name; std::string asked; bool found; };
    const Case cases[] = {
        {"plain", "a.mp3", true},
        {"with folder", "res/sounds/a.mp3", true},
        {"empty", "", false},
        {"absolute", absolute, false},
        {"parent", "../secret.txt", false},
        {"parent inside", "res/sounds/../../secret.txt", false},
        {"dots in a name", "a..mp3", false},
        {"backslash root", "\\secret.txt", false},
    };
    engine::LogCapture log;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Files().ResolveResource(c.asked).has_value(), c.found);
    }
    EXPECT_TRUE(log.Contains("refused resource name '../secret.txt'"));
    // the engine's own lookup still takes absolute names as they are
    EXPECT_EQ(Files().FullPathForFilename(absolute), absolute);
}

// An empty writable path in Reset selects the default, a "cardclient" folder under XDG_DATA_HOME.
TEST_F(FileUtilsTest, WritablePathFollowsXdgUnlessConfigured) {
    const char* saved = std::getenv("XDG_DATA_HOME");
    // Copied before setenv runs, which may invalidate the text getenv pointed to. Afterwards the
    // old pointer only tells whether the variable was set at all.
    std::string keep = saved ? saved : "";
    ::setenv("XDG_DATA_HOME", data.Path().c_str(), 1);
    Files().Reset({res.Path(), {}});
    EXPECT_EQ(Files().WritablePath(), (data.Path() / "cardclient").string());
    EXPECT_EQ(Files().UpdateFolder(), (data.Path() / "cardclient" / "updateData").string());
    ::setenv("XDG_DATA_HOME", "relative/not/allowed", 1);
    // rfind with position 0 matches only at the start, so this says that a relative XDG value is
    // not used as the base.
    EXPECT_NE(engine::DefaultWritablePath().string().rfind("relative", 0), 0u);
    if (saved) ::setenv("XDG_DATA_HOME", keep.c_str(), 1); else ::unsetenv("XDG_DATA_HOME");

    Files().Reset({res.Path(), data.Path() / "given/"});
    EXPECT_EQ(Files().WritablePath(), (data.Path() / "given").string());
}

// The folders deep/folder do not exist yet, so the first write has to create them. The second goes
// over an existing file and must leave no .tmp behind.
TEST_F(FileUtilsTest, AtomicWriteReplacesWholeFile) {
    auto target = data.Path() / "deep/folder/file.json";
    ASSERT_TRUE(engine::WriteFileAtomic(target, "first"));
    ASSERT_TRUE(engine::WriteFileAtomic(target, "second"));
    EXPECT_EQ(engine::ReadFileText(target), "second");
    EXPECT_FALSE(std::filesystem::exists(target.string() + ".tmp"));
}

// New text goes to a .tmp file beside the target and is then renamed over it. Stopping between the
// two steps reports failure, keeps "old" in the target and leaves "new" in the .tmp.
TEST_F(FileUtilsTest, CrashBeforeRenameLeavesTheOldFile) {
    auto target = data.Path() / "file.json";
    ASSERT_TRUE(engine::WriteFileAtomic(target, "old"));
    engine::SetAtomicWriteStopForTest(engine::AtomicWriteStop::BeforeRename);
    EXPECT_FALSE(engine::WriteFileAtomic(target, "new"));
    EXPECT_EQ(engine::ReadFileText(target), "old");
    EXPECT_EQ(engine::ReadFileText(target.string() + ".tmp"), "new");
}

TEST_F(FileUtilsTest, OwnerOnlyFilesAreNotReadableByOthers) {
    auto target = data.Path() / "secret";
    ASSERT_TRUE(engine::WriteFileAtomic(target, "x", /*ownerOnly=*/true));
    struct stat st {};
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    // The mask drops the file type bits from st_mode and leaves the permissions, here read and
    // write for the owner alone.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(FileUtilsTest, WriteIntoAMissingPlaceFailsWithAReport) {
    // A plain file stands where the parent folder would have to be, so the folder cannot be made.
    data.Write("blocker", "a file where a folder should be");
    engine::LogCapture log;
    EXPECT_FALSE(engine::WriteFileAtomic(data.Path() / "blocker/inner.json", "x"));
    EXPECT_TRUE(log.Contains("cannot write"));
}

TEST_F(FileUtilsTest, EmptyDirectoryKeepsTheFolderAndItsSiblings) {
    data.Write("updateData/a/b.json", "x");
    data.Write("updateData/c.json", "x");
    data.Write("settings.json", "{}");
    EXPECT_TRUE(engine::EmptyDirectory(Files().UpdateFolder()));
    EXPECT_TRUE(std::filesystem::is_directory(Files().UpdateFolder()));
    EXPECT_TRUE(std::filesystem::is_empty(Files().UpdateFolder()));
    EXPECT_TRUE(std::filesystem::exists(data.Path() / "settings.json"));
    // A folder that does not exist counts as already empty, so the call reports success.
    EXPECT_TRUE(engine::EmptyDirectory(data.Path() / "never-made"));
}

}  // namespace
