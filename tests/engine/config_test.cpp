/*
 * Tests how settings are built and applied. Config starts from built-in defaults and lays JSON
 * text over them, LoadConfig picks which file supplies that text, and ApplyPlatformConfig pushes
 * the result into the shared file, device and settings objects. Bad input is reported through an
 * error string, while asking the code for a wrong key throws. Only the last test changes shared
 * device and settings state, and it resets both itself.
 */
#include <gtest/gtest.h>

#include "engine/config.h"
#include "engine/device.h"
#include "engine/file_utils.h"
#include "engine/log.h"
#include "engine/script_error.h"
#include "engine/settings_store.h"
#include "support/source_root.h"
#include "support/temp_dir.h"

namespace {

using engine::Config;
using test_support::TempDir;

TEST(ConfigTest, DefaultsPointAtLoopback) {
    Config c;
    EXPECT_EQ(c.GetString("loginHost"), "127.0.0.1");
    EXPECT_EQ(c.GetInt("loginPort"), 11113);
    EXPECT_EQ(c.GetString("chatHost"), "127.0.0.1");
    EXPECT_EQ(c.GetInt("chatPort"), 19600);
    EXPECT_EQ(c.GetString("updateBase"), "http://127.0.0.1:8889/story");
    EXPECT_EQ(c.GetInt("channelId"), 1001);
    EXPECT_FALSE(c.GetBool("isRelease"));
}

TEST(ConfigTest, FileValuesOverlayTheDefaultsAndUnknownKeysAreKept) {
    std::string error;
    auto c = Config::FromText(R"({"loginHost": "10.0.0.5", "logicalWidth": 1136, "sdkAppKey": "X"})", "t", &error);
    ASSERT_TRUE(c) << error;
    EXPECT_EQ(c->GetString("loginHost"), "10.0.0.5");
    EXPECT_EQ(c->GetInt("logicalWidth"), 1136);
    // The text sets only the width, so the height keeps its default of 640.
    EXPECT_EQ(c->GetInt("logicalHeight"), 640);
    // No getter default is needed for this key: once the text supplies it, it can be read like the
    // others.
    EXPECT_EQ(c->GetString("sdkAppKey"), "X");
    EXPECT_EQ(c->GetNumber("logicalWidth"), 1136.0);
}

TEST(ConfigTest, MalformedFilesAreClearErrors) {
    // The name handed to FromText is the prefix of the messages. The first two cases fail for the
    // document as a whole, the next three for a value whose type differs from the default's, and
    // the last two for a name outside the accepted set.
    struct Case { const char* name; const char* text; const char* says; };
    const Case cases[] = {
        {"truncated", R"({"loginPort": 1)", "cfg.json: not valid JSON"},
        {"array", "[]", "cfg.json: the top level must be an object"},
        {"port as text", R"({"loginPort": "11113"})", "cfg.json: 'loginPort' must be a number like 11113, not \"11113\""},
        {"fractional port", R"({"chatPort": 1.5})", "'chatPort' must be a number"},
        {"flag as number", R"({"isRelease": 1})", "'isRelease' must be a boolean"},
        {"unknown platform", R"({"targetPlatform": "amiga"})", "targetPlatform 'amiga' is not a known platform"},
        {"unknown language", R"({"language": "fr"})", "language 'fr' is not zh, ko or other"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(Config::FromText(c.text, "cfg.json", &error));
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

TEST(ConfigTest, AskingForAnUndeclaredOrMistypedKeyIsAProgrammingError) {
    Config c;
    EXPECT_THROW(c.GetInt("noSuchKey"), engine::ScriptError);
    // The key exists but holds a number. Getters do not convert between text, numbers and flags,
    // so a wrong getter throws just as an unknown key does.
    EXPECT_THROW(c.GetString("loginPort"), engine::ScriptError);
    EXPECT_THROW(c.GetBool("loginHost"), engine::ScriptError);
}

class LoadConfigTest : public ::testing::Test {
protected:
    TempDir root;
};

TEST_F(LoadConfigTest, TheOptionWinsOverTheVariableWhichWinsOverTheShippedFile) {
    root.Write("res/config.json", R"({"channelId": 1})");
    auto env = root.Write("env.json", R"({"channelId": 2})");
    auto opt = root.Write("opt.json", R"({"channelId": 3})");
    // The variable's value is passed in as a string, so the test never touches the real
    // environment; an empty string stands for an unset variable. Each file carries a different
    // channelId, which shows which one was read. The "option" case supplies all three sources at
    // once and must yield 3.
    struct Case { const char* name; std::vector<std::string> args; std::string env; int want; };
    const Case cases[] = {
        {"shipped", {"client"}, "", 1},
        {"variable", {"client"}, env.string(), 2},
        {"option", {"client", "--config", opt.string()}, env.string(), 3},
        {"option with =", {"client", "--config=" + opt.string()}, "", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto load = engine::LoadConfig(c.args, c.env, root.Path());
        ASSERT_TRUE(load.config) << load.error;
        EXPECT_EQ(load.config->GetInt("channelId"), c.want);
    }
}

TEST_F(LoadConfigTest, AbsentShippedFileGivesDefaultsButANamedFileMustExist) {
    engine::LogCapture log;
    // With neither option nor variable, an absent res/config.json is not an error: the defaults
    // apply and the log says so.
    auto load = engine::LoadConfig({"client"}, "", root.Path());
    ASSERT_TRUE(load.config);
    EXPECT_EQ(load.config->GetInt("channelId"), 1001);
    EXPECT_TRUE(log.Contains("using the built-in settings"));

    // A file asked for by name gets no such fallback, since running on defaults would hide the
    // mistake from whoever named it.
    auto missing = engine::LoadConfig({"client", "--config", (root / "nope.json").string()}, "", root.Path());
    EXPECT_FALSE(missing.config);
    EXPECT_NE(missing.error.find("nope.json: cannot be read"), std::string::npos) << missing.error;

    // The option is the last argument, so no value follows it.
    auto noFile = engine::LoadConfig({"client", "--config"}, "", root.Path());
    EXPECT_FALSE(noFile.config);
    EXPECT_EQ(noFile.error, "--config needs a file name");
}

// Falling back to defaults is for an absent file only; one that exists but does not parse stops
// the load, and the result carries its path.
TEST_F(LoadConfigTest, AMalformedShippedFileIsAnErrorNamingTheFile) {
    auto file = root.Write("res/config.json", "{oops");
    auto load = engine::LoadConfig({"client"}, "", root.Path());
    EXPECT_FALSE(load.config);
    EXPECT_EQ(load.file, file);
    EXPECT_NE(load.error.find(file.string() + ": not valid JSON"), std::string::npos) << load.error;
}

TEST(ConfigShippedFile, TheRepositoryConfigLoads) {
    // Uses the source tree as root, so a shipped file that no longer parses or validates fails
    // here with the loader's message.
    auto load = engine::LoadConfig({"client"}, "", test_support::SourceRoot());
    ASSERT_TRUE(load.config) << load.error;
}

TEST_F(LoadConfigTest, ApplyingSetsTheFileRootsLanguageAndPlatform) {
    TempDir data;
    std::string error;
    // The temporary path is only known at run time, so the JSON is spliced together from two raw
    // strings around it.
    auto c = Config::FromText(R"({"writableDir": ")" + data.Path().string() +
                                  R"(", "language": "ko", "targetPlatform": "android"})",
                              "t", &error);
    ASSERT_TRUE(c) << error;
    engine::ApplyPlatformConfig(*c, root.Path());
    EXPECT_EQ(engine::FileUtils::Shared().WritablePath(), data.Path().string());
    EXPECT_EQ(engine::FileUtils::Shared().SearchPaths().front(), root.Path().string());
    EXPECT_EQ(engine::DeviceLanguage(), engine::Language::Korean);
    EXPECT_EQ(engine::TargetPlatform(), engine::Platform::Android);
    // The settings file follows the configured writable directory.
    EXPECT_EQ(engine::SettingsStore::Shared().FilePath(), data / "settings.json");
    // These objects are shared by the whole process, and the fixture has no TearDown, so the
    // language, platform and settings path are reset here to keep them from later tests.
    engine::ResetDevice();
    engine::SettingsStore::ResetShared();
}

}  // namespace
