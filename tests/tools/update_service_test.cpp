// The test servers' update service and the program's set-up from the shipped configuration.
#include <gtest/gtest.h>

#include <chrono>

#include "engine/config.h"
#include "engine/file_utils.h"
#include "engine/log.h"
#include "engine/settings_store.h"
#include "game/app/main.h"
#include "game/ui/ui_manager.h"
#include "native/io_loop.h"
#include "native/update_scene.h"
#include "support/fresh_client.h"
#include "support/http_fixture.h"
#include "testserver/lib/program_setup.h"
#include "testserver/lib/update_service.h"

namespace {

using engine::Value;

// The path after the prefix must be exactly three segments with a non-negative number first. For
// example, /story/9801/1/1002 gets an empty file list and its own 9801 echoed back as the version,
// while /storyline/9775/0/1001 gets 404 because the prefix has to match as a whole segment.
TEST(UpdateService, AnswersAnUpToDateManifestOnlyForTheClientsAddress) {
    struct Case {
        const char* target;
        int status;
        // Null where only the status is checked, as in the 404 cases.
        const char* body;
    };
    const Case cases[] = {
        {"/story/9775/0/1001", 200, R"({"files":[],"version":9775})"},
        {"/story/9801/1/1002", 200, R"({"files":[],"version":9801})"},
        {"/story/9775/0", 404, nullptr},
        {"/story/9775/0/1001/x", 404, nullptr},
        {"/story/x/0/1001", 404, nullptr},
        {"/story/-1/0/1001", 404, nullptr},
        {"/storyline/9775/0/1001", 404, nullptr},
        {"/9775/0/1001", 404, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        const testserver::UpdateAnswer answer = testserver::AnswerUpdateRequest("/story", c.target);
        EXPECT_EQ(answer.status, c.status);
        if (c.body != nullptr) {
            EXPECT_EQ(answer.body, c.body);
        }
    }
}

TEST(UpdateService, TheNativeUpdateSceneFindsTheClientUpToDate) {
    test_support::TempDir res;
    test_support::TempDir data;
    // The search paths and the settings store are shared by the whole process, so both are reset
    // before the scene is created.
    engine::FileUtils::Shared().Reset({res.Path(), data.Path()});
    engine::SettingsStore::ResetShared();
    testserver::UpdateService service(native::IoContext(), "/story");
    std::vector<std::pair<int, Value>> reports;
    // The base already ends in the /story prefix, so the scene asks for /story/9800/0/1001, the
    // one request expected below.
    auto scene = native::UpdateScene::Create(service.Base() + "/9800/0/1001");
    scene->SetUpdateCallback([&](int type, const Value& v, double, double) { reports.emplace_back(type, v); });
    scene->CheckUpdate();
    // The check finishes asynchronously, so the test polls until the latest report is of type 3.
    // It asserts because the lines below read the reports by index.
    ASSERT_TRUE(test_support::PollUntil([&] { return !reports.empty() && reports.back().first == 3; }));
    EXPECT_EQ(reports.back().second, 0);
    ASSERT_GE(reports.size(), 2u);
    EXPECT_EQ(reports[1].second, "已是最新版本");
    EXPECT_EQ(engine::SettingsStore::Shared().GetInt("clientVersion"), 9800);
    EXPECT_EQ(service.Requests(), std::vector<std::string>{"/story/9800/0/1001"});
    // The scene is released while the settings and paths it worked with are still set up. The
    // resets then keep the stored version 9800 and the temporary folders from reaching later
    // tests.
    scene.Reset();
    engine::SettingsStore::ResetShared();
    engine::FileUtils::Shared().Reset({});
}

TEST(UpdateService, TheStartUpTakesTheUpdateRoadToTheLoginScreen) {
    // The service has to exist before the client, whose configuration takes its base address.
    testserver::UpdateService service(native::IoContext(), "/story");
    test_support::FreshClient client(
        {.start = test_support::ClientStart::Nothing, .config = {{"updateBase", service.Base()}}});
    // Capturing starts before RunMain so that no start-up message is missed.
    engine::LogCapture log;
    RunMain();
    // The limit is ten seconds of real time, however many 0.05 steps that allows, so a stalled
    // start-up ends in the assertion with the log printed.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (gUIMgr == nullptr && std::chrono::steady_clock::now() < deadline) client.Step(0.05f);
    ASSERT_NE(gUIMgr, nullptr) << log.Joined();
    EXPECT_TRUE(log.Contains("更新完成")) << log.Joined();
    EXPECT_FALSE(log.Contains("更新错误"));
    EXPECT_EQ(service.Requests(), std::vector<std::string>{"/story/9775/0/1001"});
}

TEST(TestServerProgram, ListensWhereTheShippedConfigSendsTheClient) {
    const auto text = engine::ReadFileText(test_support::FreshClient::SourceRoot() / "res" / "config.json");
    ASSERT_TRUE(text);
    std::string error;
    const auto config = engine::Config::FromText(*text, "res/config.json", &error);
    ASSERT_TRUE(config) << error;
    EXPECT_EQ(config->GetInt("loginPort"), 11113);
    EXPECT_EQ(config->GetInt("chatPort"), 19600);
    EXPECT_EQ(config->Values().find("gamePort"), config->Values().end()) << "the server choice names the game server";

    const auto setup = testserver::SetupFromConfig(*config, &error);
    ASSERT_TRUE(setup) << error;
    EXPECT_EQ(setup->ports.login, 11113);
    EXPECT_EQ(setup->ports.chatList, 19600);
    EXPECT_EQ(setup->ports.game, 0) << "a port of its own, named by the server choice";
    EXPECT_EQ(setup->ports.chatRoom, 0) << "a port of its own, named by the chat room address";
    EXPECT_EQ(setup->updatePort, 8889);
    EXPECT_EQ(setup->updatePath, "/story");
}

TEST(TestServerProgram, RefusesAConfigWithoutUsablePortsOrUpdateBase) {
    struct Case {
        const char* config;
        const char* error;
    };
    // Each configuration sets a single key, so the error must be about that key and not about the
    // ones left out. Ports 0 and 70000 lie on either side of the usable range 1 to 65535.
    const Case cases[] = {
        {R"({"loginPort": 0})", "loginPort 0 is not a port"},
        {R"({"chatPort": 70000})", "chatPort 70000 is not a port"},
        {R"({"updateBase": "ftp://127.0.0.1/story"})", "updateBase 'ftp://127.0.0.1/story'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.config);
        std::string error;
        const auto config = engine::Config::FromText(c.config, "t", &error);
        // The text itself must parse, so that the refusal comes from the set-up step.
        ASSERT_TRUE(config) << error;
        EXPECT_FALSE(testserver::SetupFromConfig(*config, &error));
        // A substring is enough, so the message may go on after the key and its value.
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

}  // namespace
