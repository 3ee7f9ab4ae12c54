/*
 * Drives the client's start in simulated frames, from the splash through the update stage to the
 * login screen, and checks what is shown, logged and traced on the way. Tests of the update path
 * build a client that has started nothing, call RunMain or RunSplash, and then usually hand in the
 * update reports themselves instead of waiting for the network. They read the outcome from shared
 * state: the running scene, the module registry, globals such as gUIMgr, and the startup trace.
 * Log captures, stored settings and replacement backends therefore have to be in place before the
 * step they observe, and a finished report removes the UpdateRes that Stage() hands out.
 */
#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/settings_store.h"
#include "engine/sprite.h"
#include "engine/texture.h"
#include "game/app/init_game.h"
#include "game/app/main.h"
#include "game/common/startup_trace.h"
#include "game/data/reader/config_reader.h"
#include "game/ui/ui_manager.h"
#include "game/data/data_manager.h"
#include "game/common/module_registry.h"
#include "game/system/update/update.h"
#include "game/ui/loading.h"
#include "game/ui/ui_ctl.h"
#include "game/ui/ui_ports.h"
#include "native/analytics_client.h"
#include "native/sdk_impl_bridge.h"
#include "native/update_scene.h"
#include "support/fresh_client.h"

namespace {

using test_support::ClientStart;
using test_support::FreshClient;
using test_support::FreshClientOptions;

// Step counts in the tests rest on this value: a delay of 0.1 s is two steps, and the splash's
// 2.30 s are 46.
constexpr float kFrame = 0.05f;

// An update base nothing listens on: the native scene reports a failure on its own.
const engine::Value kUnreachable = {{"updateBase", "http://127.0.0.1:1/story"}};

// Polling is off by default, so the failure from the unreachable address does not arrive in the
// middle of a test that sends its own reports.
FreshClientOptions StartOptions(engine::Platform platform = engine::Platform::Linux, bool poll = false) {
    return {.start = ClientStart::Nothing, .config = kUnreachable, .platform = platform, .pollNetwork = poll};
}

// Accepts just one shape, a scene with a single child that itself has a single child, and returns
// null for anything else, so callers assert on the result before using it. The pointer is raw and
// owns nothing; do not use it once the update scene has replaced the splash.
engine::Node* SplashImage() {
    engine::Scene* scene = engine::Director::Get().GetRunningScene();
    if (scene == nullptr || scene->GetChildrenCount() != 1) return nullptr;
    engine::Node* white = scene->GetChildren()[0].Get();
    return white->GetChildrenCount() == 1 ? white->GetChildren()[0].Get() : nullptr;
}

// With no running scene the cast of a null pointer gives null, so the answer is false.
bool UpdateSceneRuns() { return dynamic_cast<native::UpdateScene*>(engine::Director::Get().GetRunningScene()); }

// Runs the splash to its end and one frame more, so the update scene is running.
void RunSplash(FreshClient& client) {
    // The fade-out ends at 2.30 s, which creates the loading screen; the scene change shows only
    // on the following frame, hence the separate step.
    RunMain();
    client.Run(2.30f, kFrame);
    client.Step(kFrame);
}

// Throws where Find would give null, so a test that calls this too late fails with a message
// instead of crashing. After a finished report the stage is gone, and tests then ask
// ModuleRegistry::Find directly.
UpdateRes& Stage() {
    UpdateRes* res = ModuleRegistry::Find<UpdateRes>();
    if (res == nullptr) throw std::runtime_error("the update stage is gone");
    return *res;
}

TEST(Startup, VersionChoiceAndUpdateAddress) {
    struct Row {
        const char* name;
        std::int64_t stored;  // 0: never stored
        engine::Platform platform;
        const char* address;
        bool reset;
    };
    // The address carries the higher of the stored and the base version, and the folder is reset
    // only when the base wins. With 9500 stored and a base of 9775, the address has 9775 and a
    // reset; with 9775 stored, the address is the same but nothing is reset. The first row expects
    // a reset too, so the default version has to stay below the base. The part after the version
    // follows the platform: 0 on Linux, 1 on Android, 2 on both iPhone and iPad.
    const Row rows[] = {
        {"FirstStartOnAndroid", 0, engine::Platform::Android, "http://127.0.0.1:1/story/9775/1/1001", true},
        {"UpdatedAboveTheBase", 9800, engine::Platform::Linux, "http://127.0.0.1:1/story/9800/0/1001", false},
        {"EqualToTheBaseOnIPad", 9775, engine::Platform::IPad, "http://127.0.0.1:1/story/9775/2/1001", false},
        {"NewerPackageOnIPhone", 9500, engine::Platform::IPhone, "http://127.0.0.1:1/story/9775/2/1001", true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        FreshClient client(StartOptions(r.platform));
        // Stored before RunSplash, because the version is chosen during that run.
        if (r.stored != 0) engine::SettingsStore::Shared().SetInt(update::kClientVersionKey, r.stored);
        engine::LogCapture log;
        RunSplash(client);
        // Choosing a version does not write it back: the iPhone row still reads 9500 after the
        // address was built with 9775. Only a missing value is filled in, with the default.
        EXPECT_EQ(engine::SettingsStore::Shared().GetInt(update::kClientVersionKey),
                  r.stored == 0 ? update::kDefaultClientVersion : r.stored);
        const std::string expected =
            std::string("update address ") + r.address + (r.reset ? ", update folder reset" : "");
        EXPECT_TRUE(log.Contains(expected)) << log.Joined();
        EXPECT_TRUE(UpdateSceneRuns());
    }
}

// The comparison is strict: equal versions keep the folder, and a stored 9801 wins over a base of
// 9775.
TEST(Startup, VersionChoiceKeepsTheStoredVersionUnlessTheBaseIsNewer) {
    EXPECT_EQ(update::ChooseVersion(9242, 9775).version, 9775);
    EXPECT_TRUE(update::ChooseVersion(9242, 9775).reset);
    EXPECT_FALSE(update::ChooseVersion(9775, 9775).reset);
    EXPECT_EQ(update::ChooseVersion(9801, 9775).version, 9801);
    EXPECT_EQ(update::UpdateAddress("http://h:8889/story", 9775, 3, 1002), "http://h:8889/story/9775/3/1002");
}

TEST(Startup, SplashIsHiddenThenShownThenFadesOutBeforeTheUpdate) {
    FreshClient client(StartOptions());
    RunMain();
    engine::Node* image = SplashImage();
    ASSERT_NE(image, nullptr);
    auto* sprite = dynamic_cast<engine::Sprite*>(image);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->GetImageName(), "splash.png");
    EXPECT_EQ(image->GetPosition(), (engine::Vec2{480, 320}));

    // 19 frames bring the clock to 0.95 s, one frame short of the moment the image appears.
    client.Run(0.95f, kFrame);
    EXPECT_FALSE(image->IsVisible()) << "hidden for the first second";
    client.Step(kFrame);
    EXPECT_TRUE(image->IsVisible());
    client.Run(1.25f, kFrame);  // fade in and the shown second: 2.25 s in all
    EXPECT_EQ(image->GetOpacity(), 255);
    // The stage is already registered while the splash shows; only its loading screen is still
    // absent.
    EXPECT_EQ(ModuleRegistry::Find<UpdateRes>()->oLoadingUI, nullptr) << "no update before the fade-out";
    // This frame reaches 2.30 s. The image is still readable here because the splash scene is
    // replaced one frame later.
    client.Step(kFrame);
    EXPECT_EQ(image->GetOpacity(), 0);
    EXPECT_NE(Stage().oLoadingUI, nullptr) << "the update starts when the fade-out ends";
    client.Step(kFrame);
    EXPECT_TRUE(UpdateSceneRuns());
    EXPECT_EQ(Stage().oLoadingUI->GetLayer()->GetParent(), engine::Director::Get().GetRunningScene());
}

TEST(Startup, SplashIsCentredOnTheLogicalSize) {
    engine::Value config = kUnreachable;
    // Adds the two sizes and keeps the unreachable updateBase. The expected centre is half of
    // each: 1136 / 2 = 568 and 768 / 2 = 384.
    config.merge_patch({{"logicalWidth", 1136}, {"logicalHeight", 768}});
    FreshClient client({.start = ClientStart::Nothing, .config = config});
    RunMain();
    engine::Node* image = SplashImage();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->GetPosition(), (engine::Vec2{568, 384}));
}

TEST(Startup, ReportsOfTheUpdateSceneReachTheLoadingScreen) {
    FreshClient client(StartOptions());
    RunSplash(client);
    engine::LogCapture log;
    Stage().OnReport(update::kMessage, "检查更新", 0, 0);
    Stage().OnReport(update::kProgress, 50, 1.5, 3);
    // A report type the stage does not know is only logged. The labels are read after it, so the
    // checks below also show that it changed none of them.
    Stage().OnReport(7, 0, 0, 0);
    // A cast to a reference throws on a wrong type, so another kind of loading screen fails the
    // test here.
    const auto& loading = dynamic_cast<const Loading&>(*Stage().oLoadingUI);
    EXPECT_EQ(loading.LabelText("lblLoading"), "检查更新");
    EXPECT_EQ(loading.LabelText("lblDownloadSize"), "1.50M/3.00M");
    EXPECT_EQ(loading.GetProgress(), 50);
    EXPECT_FALSE(loading.lblRoleName->GetText().empty()) << "a portrait from the tables, read before the registry";
    EXPECT_FALSE(loading.lblTipsMsg->GetText().empty());
    EXPECT_EQ(loading.lblPercent->GetText(), "50%");
    EXPECT_TRUE(log.Contains("Not support this CALLBACK_TYPE !"));
    EXPECT_EQ(gUIMgr, nullptr);
}

TEST(Startup, FinishedReportWithAnErrorStartsTheGameOnTheNextFrame) {
    FreshClient client(StartOptions());
    RunSplash(client);
    engine::LogCapture log;
    // The report releases the stage at once but leaves the game start to the next frame. Until
    // then the update scene and the splash texture have to survive, which the checks before the
    // step confirm.
    update::OnUpdateReport(update::kFinished, 5, 0, 0);
    EXPECT_TRUE(log.Contains("更新错误, error code = 5"));
    EXPECT_EQ(ModuleRegistry::Find<UpdateRes>(), nullptr) << "the update stage is released";
    EXPECT_EQ(gUIMgr, nullptr) << "the game starts on the next frame, not inside the report";
    EXPECT_TRUE(UpdateSceneRuns()) << "the loading screen stays up meanwhile";
    EXPECT_TRUE(engine::TextureCache::Get().Find("splash.png"));

    client.Step(kFrame);
    EXPECT_FALSE(engine::TextureCache::Get().Find("splash.png")) << "unused textures dropped first";
    ASSERT_NE(gUIMgr, nullptr);
    EXPECT_EQ(StartupTrace().back(), "gUIMgr:OpenLoginUI");
    // The start in the previous step only requested the UI scene; it takes over on this frame.
    client.Step(kFrame);
    EXPECT_FALSE(UpdateSceneRuns()) << "the UI scene replaced the update scene";
}

TEST(Startup, FinishedReportWhoseCodeIsNoWholeNumberIsAFailure) {
    // None of these may pass for success, though a loose conversion would turn "0" and null into
    // 0. An error code does not stop the game from starting.
    const engine::Value codes[] = {"0", 0.5, nullptr, engine::Value::object(), true};
    for (const engine::Value& code : codes) {
        SCOPED_TRACE(code.dump());
        // A new client for each code, since the report uses up the update stage.
        FreshClient client(StartOptions());
        RunSplash(client);
        engine::LogCapture log;
        update::OnUpdateReport(update::kFinished, code, 0, 0);
        // dump() writes the value as JSON, so the string "0" is logged with its quotes and stays
        // distinct from the number 0.
        EXPECT_TRUE(log.Contains("更新错误, error code = " + code.dump())) << log.Joined();
        EXPECT_FALSE(log.Contains("更新完成"));
        EXPECT_EQ(ModuleRegistry::Find<UpdateRes>(), nullptr) << "the game starts all the same";
    }
    EXPECT_EQ(update::WholeCode(0.0), 0) << "a whole number written as a decimal is still one";
    EXPECT_EQ(update::WholeCode(7), 7);
}

TEST(Startup, FinishedUpdateReleasesOnlyTheLoadingScreenTables) {
    // a registry that already holds the tables, so the release is seen on the loaded modules
    FreshClient client({.start = ClientStart::Services, .config = kUnreachable, .pollNetwork = false});
    ASSERT_NE(gConfigReader, nullptr);
    table::TableModules& modules = gConfigReader->Modules();
    ASSERT_TRUE(modules.IsLoaded("cardRes_config"));
    // Loaded on purpose: without this, the later check that it is no longer loaded could pass
    // without any release.
    modules.Require("loading_tips");
    const table::TableModule* cards = modules.Find("card_config");
    ASSERT_NE(cards, nullptr);
    // This start does not go through the splash, so the stage is put into the registry by hand for
    // the report to release.
    ModuleRegistry::Get<UpdateRes>();
    update::OnUpdateReport(update::kFinished, 0, 0, 0);
    EXPECT_FALSE(modules.IsLoaded("cardRes_config"));
    EXPECT_FALSE(modules.IsLoaded("loading_tips"));
    // Compared by address, because a table that was dropped and loaded again would leave earlier
    // pointers into its rows dangling.
    EXPECT_EQ(modules.Find("card_config"), cards) << "every other module stays as it was";

    engine::LogCapture log;
    EXPECT_FALSE(table::ReleaseDesignTable("card_config"));
    EXPECT_EQ(modules.Find("card_config"), cards) << "readers keep pointers into its rows";
    EXPECT_TRUE(log.Contains("'card_config' cannot be released")) << log.Joined();
}

TEST(Startup, StartUpRunsEveryStepInItsFixedOrder) {
    FreshClient client(StartOptions(engine::Platform::Android));
    // The bridge and audio replacements go in before the finished report, since the game start
    // that follows already calls both.
    native::SDKImplBridge::sharedInstance()->UseLocalService({});
    engine::NullAudioBackend& audio = engine::AudioEngine::Shared().UseNullBackend();
    RunSplash(client);
    update::OnUpdateReport(update::kFinished, 0, 0, 0);
    client.Step(kFrame);
    // The whole list is compared, so a step that is added, dropped or moved fails here. Note that
    // building and initialising are interleaved: gUtils is initialised before gNet is even built.
    // The bridge's doInit comes last and depends on the Android platform chosen above.
    EXPECT_EQ(StartupTrace(), (std::vector<std::string>{
                                  "overrides:Install", "gUIMgr:new", "gUIDef:new",
                                  "gMessageBox:new", "gUtils:new", "gDataMgr:new", "gCommonBoxConfig:new",
                                  "gConfigReader:new", "gAdditionMgr:new", "gSDKMgr:new", "gGameAnalyse:new",
                                  "gOrvelle:new", "gUtils:Init", "gNet:new", "gNet:Init", "gDataMgr:Init",
                                  "gSoundMgr:Init", "gGameAnalyse:Init", "gConfigReader:Init", "gUIMgr:OpenUIScene",
                                  "LoginCtl:Init", "LoginCtl:GetLoginUI", "gUIMgr:OpenLoginUI", "SDKImplBridge:doInit"}));
    ASSERT_NE(gUICtl, nullptr);
    ASSERT_EQ(gUICtl->layerMain->GetChildrenCount(), 1u) << "the login screen's entry of the screen manager";
    EXPECT_EQ(gUIMgr->GetLoginCtl()->isOpenedLoginUI, true);
    // the services already built leave their own traces
    ASSERT_FALSE(audio.Calls().empty());
    EXPECT_EQ(audio.Calls().front(), "preloadMusic res/sounds/music_main.mp3");
    EXPECT_TRUE(client.Writable().Read(native::AnalyticsClient::kSinkFileName).has_value()) << "analytics started";
    const auto bridge = native::SDKImplBridge::sharedInstance()->Calls();
    ASSERT_EQ(bridge.size(), 1u);
    EXPECT_EQ(bridge[0].name, "doInit");
}

TEST(Startup, ChannelBridgeStartsOnlyOnAndroidAndSheetsFollowTheReleaseFlag) {
    // Set up before the client, because ClientStart::Game runs the start inside the FreshClient
    // constructor.
    native::SDKImplBridge::sharedInstance()->UseLocalService({});
    FreshClient client({.start = ClientStart::Game, .config = {{"isRelease", true}}, .platform = engine::Platform::IPad});
    EXPECT_TRUE(native::SDKImplBridge::sharedInstance()->Calls().empty());
    EXPECT_EQ(StartupTrace().front(), "overrides:Install(sheets)");
}

// A store that was opened: the foreground hook reaches it.
class TracingStore : public StoreCtlPort {
public:
    void Init() override {}
    engine::RefPtr<engine::Node> GetRoot() override { return {}; }
    void SelectOpenTab(int) override {}
    void WillOpen() override {}
    void DidHide() override {}
    // Reports closed, yet ConnectSucced is still expected: the foreground hook goes by the store
    // having been created, not by its being on screen.
    bool IsOpen() const override { return false; }
    void ConnectSucced() override { TraceStartup("oStoreUI:ConnectSucced"); }
};

TEST(Startup, ForegroundNoticeSendsTheHeartbeatOnlyAfterALogin) {
    engine::ApplicationWillEnterForeground();  // before the game start: no handler, no effect
    FreshClient client({.start = ClientStart::Game, .pollNetwork = false});
    // Drops the steps of the game start, so the comparisons below see only what the foreground
    // notices cause.
    StartupTrace().clear();
    engine::LogCapture log;
    engine::ApplicationDidEnterBackground();
    EXPECT_TRUE(log.Contains("applicationDidEnterBackground"));
    engine::ApplicationWillEnterForeground();
    // Ten times the heartbeat's delay of 0.1 s, so an empty trace means that nothing was
    // scheduled, not that it is late.
    client.Run(1.0f, kFrame);
    EXPECT_TRUE(StartupTrace().empty()) << "no heartbeat and no store before a login";

    gDataMgr->GetUserinfo().isLogin = true;
    engine::ApplicationWillEnterForeground();
    client.Step(kFrame);
    EXPECT_TRUE(StartupTrace().empty()) << "not before 0.1 s";
    client.Step(kFrame);
    EXPECT_EQ(StartupTrace(), (std::vector<std::string>{"gNetReq:RespServerHeartBeat"})) << "no store opened yet";

    gUIMgr->Catalogue().Register<StoreCtlPort>([] { return std::make_unique<TracingStore>(); });
    // Registering supplies only a factory; this Get creates the store that the hook can then find.
    ASSERT_NE(gUIMgr->Catalogue().Get<StoreCtlPort>("test"), nullptr);
    StartupTrace().clear();
    engine::ApplicationWillEnterForeground();
    client.Run(0.1f, kFrame);
    // The extra second leaves time for a repeated step to show up, which the exact comparison
    // would catch.
    client.Run(1.0f, kFrame);
    EXPECT_EQ(StartupTrace(), (std::vector<std::string>{"gNetReq:RespServerHeartBeat", "oStoreUI:ConnectSucced"}));
}

TEST(Startup, TraceKeepsNothingWithoutAnObserver) {
    FreshClient client({.start = ClientStart::Game, .pollNetwork = false});
    gDataMgr->GetUserinfo().isLogin = true;
    // Setting an observer returns the previous one, kept here so the client's own can be put back
    // at the end.
    const StartupObserver fixture = SetStartupObserver({});
    for (int i = 0; i < 3; ++i) {
        engine::ApplicationWillEnterForeground();
        client.Run(0.2f, kFrame);
    }
    std::vector<std::string> seen;
    // The lambda refers to the local vector, so it must be replaced before the test returns. Keep
    // the check below an EXPECT: a failing ASSERT would leave early and skip the restore. Had the
    // three unobserved rounds been buffered, four heartbeats would arrive instead of one.
    SetStartupObserver([&seen](std::string_view step) { seen.emplace_back(step); });
    engine::ApplicationWillEnterForeground();
    client.Run(0.2f, kFrame);
    EXPECT_EQ(seen, std::vector<std::string>{"gNetReq:RespServerHeartBeat"}) << "the unobserved steps left nothing";
    SetStartupObserver(fixture);
}

TEST(Startup, UnreachableUpdateHostStillStartsTheGame) {
    // Polling is on here, so the finished report comes from the update scene's own failed request.
    FreshClient client(StartOptions(engine::Platform::Linux, true));
    engine::LogCapture log;
    RunSplash(client);
    // The limit is in real time because a refused connection takes real time, while the frames
    // only advance the simulated clock. It keeps a missing report from hanging the test.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (gUIMgr == nullptr && std::chrono::steady_clock::now() < deadline) client.Step(kFrame);
    ASSERT_NE(gUIMgr, nullptr) << "no finished report from the update scene";
    // The code itself is left out of the match, as it depends on how the connection fails.
    EXPECT_TRUE(log.Contains("更新错误, error code = ")) << log.Joined();
    EXPECT_EQ(StartupTrace().back(), "gUIMgr:OpenLoginUI");
}

}  // namespace
