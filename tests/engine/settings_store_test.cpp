/*
 * Checks that a key-value settings store survives restarts, interrupted writes and broken files.
 * Each test works in its own temporary directory and imitates a restart by building another
 * SettingsStore on the same path, which sees only what an earlier one flushed. Write failures come
 * from a process-wide stop point in the atomic write, so it has to be set back before a flush can
 * succeed again. Log checks need their LogCapture created before the call that logs.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/file_utils.h"
#include "engine/log.h"
#include "engine/settings_store.h"
#include "support/temp_dir.h"

namespace {

using engine::SettingsStore;
using test_support::TempDir;

class SettingsStoreTest : public ::testing::Test {
protected:
    // Runs even when an ASSERT ends a test early, so a stop point left set cannot make flushes
    // fail in later tests.
    void TearDown() override { engine::SetAtomicWriteStopForTest(engine::AtomicWriteStop::Never); }
    std::filesystem::path File() const { return dir / "settings.json"; }

    TempDir dir;
};

TEST_F(SettingsStoreTest, ValuesOfEachKindSurviveARestart) {
    {
        SettingsStore s(File());
        s.SetInt("clientVersion", 9242);
        // This is 2^53 + 1, the first positive integer a double cannot hold. A store that passed
        // integers through double would give back 9007199254740992.
        s.SetInt("big", 9007199254740993LL);
        s.SetBool("muteBgMusic", true);
        s.SetString("username", "玩家一号");
        ASSERT_TRUE(s.Flush());
    }
    SettingsStore s(File());
    EXPECT_EQ(s.GetInt("clientVersion"), 9242);
    EXPECT_EQ(s.GetInt("big"), 9007199254740993LL);
    EXPECT_TRUE(s.GetBool("muteBgMusic"));
    EXPECT_EQ(s.GetString("username"), "玩家一号");
}

TEST_F(SettingsStoreTest, AbsentKeysGiveTheDefaults) {
    SettingsStore s(File());
    EXPECT_EQ(s.GetInt("clientVersion"), 0);
    EXPECT_FALSE(s.GetBool("muteEffect"));
    EXPECT_EQ(s.GetString("username"), "");
    EXPECT_EQ(s.GetInt("pushState", 1), 1);
    // Building a store and reading fallbacks must not create the file.
    EXPECT_FALSE(std::filesystem::exists(File()));
}

TEST_F(SettingsStoreTest, AKeyOfAnotherKindGivesTheFallbackAndAWarning) {
    // Neither value is converted: the string "2" does not become the integer 2, and the number 1
    // does not become true.
    dir.Write("settings.json", R"({"pushState": "2", "muteEffect": 1})");
    SettingsStore s(File());
    engine::LogCapture log;
    EXPECT_EQ(s.GetInt("pushState", 7), 7);
    EXPECT_FALSE(s.GetBool("muteEffect"));
    EXPECT_TRUE(log.Contains("setting 'pushState' holds string"));
}

TEST_F(SettingsStoreTest, UnflushedChangesAreNotOnDisk) {
    SettingsStore s(File());
    s.SetBool("muteEffect", true);
    // The temporary second store reads the file as it is now, while the change still lives only in
    // s.
    EXPECT_FALSE(SettingsStore(File()).GetBool("muteEffect"));
    ASSERT_TRUE(s.Flush());
    EXPECT_TRUE(SettingsStore(File()).GetBool("muteEffect"));
}

TEST_F(SettingsStoreTest, InterruptedWriteLeavesTheOldFileIntact) {
    {
        SettingsStore s(File());
        s.SetInt("clientVersion", 9242);
        ASSERT_TRUE(s.Flush());
        s.SetInt("clientVersion", 9800);
        s.SetString("username", "new");
        // With the stop before the rename, settings.json still holds the 9242 of the first flush,
        // so neither 9800 nor "new" may turn up after the restart.
        engine::SetAtomicWriteStopForTest(engine::AtomicWriteStop::BeforeRename);
        EXPECT_FALSE(s.Flush());
        engine::SetAtomicWriteStopForTest(engine::AtomicWriteStop::Never);
    }
    // the "process" died; the next start reads the last complete file and ignores the stray temp
    SettingsStore s(File());
    EXPECT_EQ(s.GetInt("clientVersion"), 9242);
    EXPECT_EQ(s.GetString("username"), "");
    s.SetBool("muteBgMusic", true);
    ASSERT_TRUE(s.Flush());
    EXPECT_EQ(SettingsStore(File()).GetInt("clientVersion"), 9242);
    EXPECT_FALSE(std::filesystem::exists(File().string() + ".tmp"));
}

TEST_F(SettingsStoreTest, FailedFlushKeepsChangesPending) {
    SettingsStore s(File());
    s.SetInt("clientVersion", 9800);
    engine::SetAtomicWriteStopForTest(engine::AtomicWriteStop::BeforeRename);
    EXPECT_FALSE(s.Flush());
    engine::SetAtomicWriteStopForTest(engine::AtomicWriteStop::Never);
    // No setter runs between the two flushes, so 9800 reaches the disk only if the failed flush
    // left the change pending.
    ASSERT_TRUE(s.Flush());
    EXPECT_EQ(SettingsStore(File()).GetInt("clientVersion"), 9800);
}

TEST_F(SettingsStoreTest, CorruptFileIsReportedKeptAsideAndReplacedByDefaults) {
    struct Case { const char* name; const char* text; const char* why; };
    const Case cases[] = {
        {"truncated", R"({"clientVersion": 98)", "parse error"},
        {"not an object", "[1, 2]", "the top level is not an object"},
        {"empty", "", "parse error"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A directory per case keeps the name settings.json.corrupt free; in a shared one the
        // second case would get a numbered copy.
        TempDir d;
        d.Write("settings.json", c.text);
        engine::LogCapture log;
        SettingsStore s(d / "settings.json");
        EXPECT_EQ(s.GetInt("clientVersion"), 0);
        EXPECT_TRUE(log.Contains("is corrupt")) << log.Joined();
        EXPECT_TRUE(log.Contains(c.why)) << log.Joined();
        EXPECT_EQ(d.Read("settings.json.corrupt"), c.text);
        s.SetInt("clientVersion", 9242);
        ASSERT_TRUE(s.Flush());
        EXPECT_EQ(SettingsStore(d / "settings.json").GetInt("clientVersion"), 9242);
    }
}

TEST_F(SettingsStoreTest, ASecondCorruptFileDoesNotOverwriteTheFirstKeptCopy) {
    dir.Write("settings.json", "{broken");
    engine::LogCapture log;
    SettingsStore first(File());
    dir.Write("settings.json", "{broken again");
    // Construction alone reads the file and sets it aside; no getter is needed. The first copy
    // already has the plain name, so this one gets the suffix ".2".
    SettingsStore second(File());
    EXPECT_EQ(dir.Read("settings.json.corrupt"), "{broken");
    EXPECT_EQ(dir.Read("settings.json.corrupt.2"), "{broken again");
}

TEST_F(SettingsStoreTest, SharedStoreLivesInTheWritablePath) {
    TempDir res;
    engine::FileUtils::Shared().Reset({res.Path(), dir.Path()});
    // Dropped after the paths change, so that the next Shared() call builds a store on the new
    // writable directory, the second of the two given to Reset.
    SettingsStore::ResetShared();
    SettingsStore::Shared().SetString("username", "abc");
    ASSERT_TRUE(SettingsStore::Shared().Flush());
    EXPECT_EQ(SettingsStore::Shared().FilePath(), File());
    // Discards the values in memory, so "abc" below has to come from the file.
    SettingsStore::ResetShared();
    EXPECT_EQ(SettingsStore::Shared().GetString("username"), "abc");
    SettingsStore::ResetShared();
}

TEST_F(SettingsStoreTest, InvalidTextIsStoredWithReplacementsRatherThanLost) {
    SettingsStore s(File());
    // The byte 0xFF never occurs in UTF-8. It is expected back as U+FFFD (EF BF BD), so three
    // bytes become five, and the valid setting beside it is still written.
    s.SetString("username", std::string("ab\xff", 3));
    s.SetInt("clientVersion", 9242);
    ASSERT_TRUE(s.Flush());
    SettingsStore back(File());
    EXPECT_EQ(back.GetInt("clientVersion"), 9242);
    EXPECT_EQ(back.GetString("username"), "ab\xEF\xBF\xBD");
}

}  // namespace
