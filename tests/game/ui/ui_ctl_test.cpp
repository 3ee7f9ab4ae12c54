/*
 * Checks the controller that owns the single UI scene: its layers, press effect and notice strip,
 * and its answers to relogin, login, reward and level events and to the device keys. Input arrives
 * as simulated touches, key presses or events sent through gEvent. Output is read from the scene
 * tree, from the local SDK service's calls, and from one trace shared by the recording ports,
 * whose order shows the order of the steps. The relogin tests first call SignIn, which builds a
 * signed-in state and then empties the trace.
 */
#include "game/ui/ui_ctl.h"

#include <gtest/gtest.h>

#include "engine/log.h"
#include "engine/touch/keypad.h"
#include "engine/ui/button.h"
#include "game/data/data_manager.h"
#include "game/system/event/event_id.h"
#include "game/system/event/event_system.h"
#include "game/ui/ui_def.h"
#include "native/sdk_impl_bridge.h"
#include "framework_fixture.h"
#include "recording_ports.h"

namespace framework_test {
namespace {

// Writes to the same trace as the other recording ports, so its entries appear in order among
// theirs.
class RecordingLevelUp : public LevelUpPort {
public:
    explicit RecordingLevelUp(Trace& trace) : trace_(trace) {}
    void SetUpgrade(std::int64_t level) override { trace_.push_back("levelUp:" + std::to_string(level)); }

private:
    Trace& trace_;
};

class UICtlTest : public FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        ports.Register(*gUIMgr);
        gUIMgr->Catalogue().Register<LevelUpPort>([this] { return std::make_unique<RecordingLevelUp>(ports.trace); });
    }
    // A pop-up that claims and swallows every touch on its button.
    engine::Button* AddPopupButton(int* taps) {
        auto group = engine::MakeRef<engine::TouchGroup>();
        auto button = engine::MakeRef<engine::Button>();
        button->SetName("btnPopup");
        button->SetSize({200, 100});
        button->SetPosition({480, 320});
        // The listener keeps the caller's pointer, so the counter has to live as long as the
        // button can be touched. Only Ended is counted, which makes one press and release one tap.
        button->AddTouchEventListener([taps](engine::Widget*, engine::TouchEventType t) {
            if (t == engine::TouchEventType::Ended) ++*taps;
        });
        group->AddWidget(button);
        gUIMgr->AddToTopLayer(group);
        return button.Get();
    }
    // Main scene open, login screen closed: the state of a signed-in player.
    void SignIn() {
        gUIMgr->OpenLoginUI();
        gUIMgr->CloseLoginUI();
        gUIMgr->OpenMainScene(UIDef::UI_ID_MIAN_PAGE);
        // The success event starts the watch on the player's level; the level test depends on it.
        gEvent->Send(gEventId.E_LOGIN_SUCC);
        // The hook reads isLogin at the moment the data is cleaned up, so the trace also shows
        // whether the login flag was cleared before the data went.
        gDataMgr->cleanupHooks.taskDataDestroy = [this] {
            ports.trace.push_back(gDataMgr->GetUserinfo().isLogin ? "data:CleanupData(logged in)"
                                                                  : "data:CleanupData(logged out)");
        };
        // These two steps make a full clear visible in the trace, since it would otherwise leave
        // no entry of its own.
        gUIMgr->SetCloseAllStep(CloseAllStep::WorldBoss, [this] { ports.trace.push_back("closeAll:WorldBoss"); });
        gUIMgr->SetCloseAllStep(CloseAllStep::IntroRes, [this] { ports.trace.push_back("closeAll:IntroRes"); });
        // Set by hand because no real login takes place. The relogin is expected to turn it off
        // again, and level rises are only reported while it is on.
        gDataMgr->GetUserinfo().isLogin = true;
        ports.trace.clear();
    }

    RecordingPorts ports;
};

TEST_F(UICtlTest, OneSceneWithSixLayersInTheirOrder) {
    ASSERT_EQ(engine::Director::Get().GetRunningScene(), gUICtl->mainScene.Get());
    const std::vector<std::pair<engine::Node*, int>> layers = {
        {gUICtl->layerMain.Get(), 0},   {gUICtl->layerLoading.Get(), 90}, {gUICtl->layerGuide.Get(), 95},
        {gUICtl->layerTop.Get(), 98},   {gUICtl->layerNotice.Get(), 99},  {gUICtl->layerTouchEffect.Get(), 100},
    };
    // The children are compared by position as well as by z value. The z values rise from 0 to 100
    // without a tie, so position in the list must match the expected stacking, with the touch
    // effect on top.
    std::vector<engine::Node*> drawOrder;
    for (const auto& child : gUICtl->mainScene->GetChildren()) drawOrder.push_back(child.Get());
    ASSERT_EQ(drawOrder.size(), layers.size());
    for (std::size_t i = 0; i < layers.size(); ++i) {
        EXPECT_EQ(drawOrder[i], layers[i].first) << i;
        EXPECT_EQ(layers[i].first->GetLocalZOrder(), layers[i].second);
    }
    EXPECT_EQ(gUIMgr->GetUIController(), gUICtl);
}

TEST_F(UICtlTest, PressEffectFollowsEveryTouchDownWithoutClaimingIt) {
    int taps = 0;
    AddPopupButton(&taps);
    driver_.Tap("btnPopup");
    EXPECT_EQ(taps, 1) << "the swallowing pop-up still gets its tap";
    EXPECT_EQ(gUICtl->armaturePress->GetParent(), gUICtl->layerTouchEffect.Get());
    EXPECT_EQ(gUICtl->particlePress->GetParent(), gUICtl->layerTouchEffect.Get());
    EXPECT_EQ(gUICtl->armaturePress->GetPosition(), (engine::Vec2{480, 320}));
    ASSERT_FALSE(gUICtl->armaturePress->IsPlaceholder());
    EXPECT_EQ(gUICtl->armaturePress->GetAnimation().GetCurrentMovementID(), "Animation1");
    EXPECT_TRUE(gUICtl->armaturePress->GetAnimation().IsPlaying());
    // Half a second is longer than the movement, so a looping animation would still be playing
    // here.
    Step(0.5f);
    EXPECT_FALSE(gUICtl->armaturePress->GetAnimation().IsPlaying()) << "played once";

    // The finger goes down at (100, 100) and is lifted at (300, 200); the effect has to stay at
    // the first point.
    driver_.Drag({100, 100}, {300, 200});
    EXPECT_EQ(gUICtl->armaturePress->GetPosition(), (engine::Vec2{100, 100})) << "only where the finger went down";
    EXPECT_EQ(gUICtl->particlePress->GetPosition(), (engine::Vec2{100, 100}));
    // The armature and the particle are the only two children even after two touches: they are
    // moved to the new point, not created again.
    EXPECT_EQ(gUICtl->layerTouchEffect->GetChildrenCount(), 2u);
}

TEST_F(UICtlTest, TouchHandlerIsRegisteredAnewEveryTwentyFirstTouch) {
    engine::LogCapture log;
    // Counts whole log lines equal to this text, the only outward sign of a new registration.
    auto registrations = [&log] {
        int n = 0;
        for (const auto& line : log.Lines()) n += line.text == "reReg touchHandler..." ? 1 : 0;
        return n;
    };
    // Touches 1 to 20 only raise the counter. The 21st registers the handler again and sets the
    // counter back to 0, so the next registration falls on touch 42.
    for (int i = 0; i < 20; ++i) driver_.TapAt({50, 50});
    EXPECT_EQ(registrations(), 0);
    EXPECT_EQ(gUICtl->nTouchCount, 20);
    driver_.TapAt({50, 50});
    EXPECT_EQ(registrations(), 1);
    EXPECT_EQ(gUICtl->nTouchCount, 0);
    for (int i = 0; i < 21; ++i) driver_.TapAt({50, 50});
    EXPECT_EQ(registrations(), 2) << "the 42nd touch";
    // A different point is used because the effect already stands at (50, 50); staying there would
    // not show that the new handler reacts.
    driver_.TapAt({60, 60});
    EXPECT_EQ(gUICtl->armaturePress->GetPosition(), (engine::Vec2{60, 60})) << "the new handler works";
}

TEST_F(UICtlTest, NoticeStripIsBuiltOnceAtTheTopEdgeAndShownOnEveryCall) {
    engine::ColorLayer* strip = gUICtl->GetNoticeLayer();
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->GetParent(), gUICtl->layerNotice.Get());
    EXPECT_EQ(strip->GetFill(), (engine::Color4{0, 0, 0, 180}));
    EXPECT_EQ(strip->GetContentSize(), (engine::Size{960, 40}));
    // The strip is 40 high and starts at 600, so it ends at 640, the upper edge of the 960 by 640
    // screen.
    EXPECT_EQ(strip->GetPosition(), (engine::Vec2{0, 600}));
    // Hidden by hand so that the next call has to make it visible again, while returning the same
    // strip and adding no second child.
    strip->SetVisible(false);
    EXPECT_EQ(gUICtl->GetNoticeLayer(), strip);
    EXPECT_TRUE(strip->IsVisible());
    EXPECT_EQ(gUICtl->layerNotice->GetChildrenCount(), 1u);
}

TEST_F(UICtlTest, FullClearEmptiesFourLayersAndKeepsTheStripAndThePressEffect) {
    engine::ColorLayer* strip = gUICtl->GetNoticeLayer();
    // The tap puts the press effect into its layer first; without it there would be nothing there
    // for the clear to leave alone.
    driver_.TapAt({10, 10});
    for (engine::Layer* layer : {gUICtl->layerTop.Get(), gUICtl->layerGuide.Get(), gUICtl->layerMain.Get(),
                                 gUICtl->layerLoading.Get()}) {
        layer->AddChild(engine::MakeRef<engine::Node>());
    }
    gUICtl->RemoveAllSublayer();
    for (engine::Layer* layer : {gUICtl->layerTop.Get(), gUICtl->layerGuide.Get(), gUICtl->layerMain.Get(),
                                 gUICtl->layerLoading.Get()}) {
        EXPECT_EQ(layer->GetChildrenCount(), 0u);
    }
    EXPECT_EQ(strip->GetParent(), gUICtl->layerNotice.Get());
    EXPECT_EQ(gUICtl->armaturePress->GetParent(), gUICtl->layerTouchEffect.Get());
}

TEST_F(UICtlTest, SecondFightRewardPushReplacesTheFirst) {
    EXPECT_FALSE(gUICtl->GetFightRewardData());
    // The two pushes differ in both fields, so the comparison below would notice a merge of old
    // and new data as well as a kept first push.
    gEvent->Send(gEventId.E_FIGHT_REWARD_PUSH, engine::Value{{"rewardType", 1}, {"data", {1}}});
    gEvent->Send(gEventId.E_FIGHT_REWARD_PUSH, engine::Value{{"rewardType", 2}, {"data", {2}}});
    ASSERT_TRUE(gUICtl->GetFightRewardData());
    EXPECT_EQ(*gUICtl->GetFightRewardData(), (engine::Value{{"rewardType", 2}, {"data", {2}}}));
    gUICtl->RemoveRewardData();
    EXPECT_FALSE(gUICtl->GetFightRewardData());
}

TEST_F(UICtlTest, ReloginToTheLoginScreenRunsItsStepsInOrder) {
    SignIn();
    gEvent->Send(gEventId.E_RELOGIN, engine::Value{{"needLogin", true}});
    // The heartbeat stops first, then the data is cleaned up with the login flag already off, then
    // the main scene and the held screens go. The login screen is fetched last, since the clearing
    // before it would take it off again.
    EXPECT_EQ(ports.trace, (Trace{"login:SetupBeatLoop(false)", "data:CleanupData(logged out)", "main:Destroy",
                                  "closeAll:WorldBoss", "closeAll:IntroRes", "login:GetLoginUI",
                                  "login:InitEvents"}));
    ASSERT_EQ(gUICtl->layerMain->GetChildrenCount(), 1u);
    EXPECT_EQ(gUICtl->layerMain->GetChildren()[0].Get(), ports.login->screen.Get()) << "the login screen replaced all";
    EXPECT_EQ(audio_->Calls().back(), "playMusic res/sounds/music_login.mp3 loop");
    // A relogin that ends at the login screen leaves no mark behind, so the next main scene is not
    // treated as the end of a quiet one.
    EXPECT_FALSE(gUICtl->GetIsReLogin());
}

TEST_F(UICtlTest, QuietReloginKeepsTheMainSceneUntilTheConnectionIsUp) {
    SignIn();
    gEvent->Send(gEventId.E_RELOGIN, engine::Value{{"needLogin", false}});
    // In the first stage only the heartbeat stops and the login port is asked to reconnect. Data,
    // main scene and held screens stay as they are until the port runs the clean-up it was given.
    EXPECT_EQ(ports.trace, (Trace{"login:SetupBeatLoop(false)", "login:Relogin"}));
    EXPECT_TRUE(gUICtl->GetIsReLogin());
    EXPECT_EQ(ports.main->layer->GetParent(), gUICtl->layerMain.Get()) << "still on screen";
    ports.trace.clear();

    // The test runs the stored clean-up itself, in place of a connection. It follows the same
    // clearing order as the other relogin but puts no login screen into the emptied main layer.
    ports.login->pendingCleanup();  // the connection came up
    EXPECT_EQ(ports.trace, (Trace{"data:CleanupData(logged out)", "main:Destroy", "closeAll:WorldBoss",
                                  "closeAll:IntroRes"}));
    EXPECT_EQ(gUICtl->layerMain->GetChildrenCount(), 0u);
}

TEST_F(UICtlTest, MainSceneAfterAQuietReloginShowsTheGuideAgainUnlessInModuleThirteen) {
    struct Case {
        const char* name;
        bool showNow;
        int module;
        bool shown;
    };
    const Case cases[] = {{"DueModule6", true, 6, true}, {"Module13", true, 13, false}, {"NotDue", false, 6, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The guide is carried over from the previous case. Its old answer is withdrawn so that
        // the main scene opened by SignIn does not start it.
        if (ports.guide != nullptr) ports.guide->showNow = false;
        SignIn();
        gEvent->Send(gEventId.E_RELOGIN, engine::Value{{"needLogin", false}});
        ports.login->pendingCleanup();
        gUIMgr->OpenMainScene(UIDef::UI_ID_MIAN_PAGE);  // makes the guide on its first question
        ports.guide->showNow = c.showNow;
        ports.guide->module = c.module;
        ports.trace.clear();
        // Opening the main scene clears this mark, as checked below, so it is set again by hand
        // for the opening under test.
        gUICtl->SetIsReLogin(true);
        gUIMgr->OpenMainScene(UIDef::UI_ID_MIAN_PAGE);
        const bool shown = std::find(ports.trace.begin(), ports.trace.end(), "guide:Init") != ports.trace.end();
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(ports.guide->isRuning, c.shown);
        EXPECT_FALSE(gUICtl->GetIsReLogin());
        // Stops the guide so that the next case starts with it idle.
        ports.guide->isRuning = false;
    }
}

TEST_F(UICtlTest, LevelRiseReachesTheLevelUpPopupOnlyWhileLoggedIn) {
    SignIn();
    UserInfo& player = gDataMgr->GetUserinfo();
    // From a lower start, 5 is a rise and is reported. The second 5 is no change and 3 is a fall,
    // so both stay silent. The following 8 is a rise from 3 and is reported.
    player.SetLevel(5);
    player.SetLevel(5);
    player.SetLevel(3);
    player.SetLevel(8);
    EXPECT_EQ(ports.trace, (Trace{"levelUp:5", "levelUp:8"}));
    gEvent->Send(gEventId.E_LOGIN_SUCC);  // a second success keeps one registration
    player.SetLevel(9);
    EXPECT_EQ(ports.trace, (Trace{"levelUp:5", "levelUp:8", "levelUp:9"}));
    gEvent->Send(gEventId.E_RELOGIN, engine::Value{{"needLogin", false}});
    // The relogin writes its own steps into the trace. They are cleared so that an empty trace
    // means no level report.
    ports.trace.clear();
    player.SetLevel(20);
    EXPECT_TRUE(ports.trace.empty()) << "the relogin stopped observing";
}

class UICtlChannelTest : public UICtlTest {
protected:
    // The channel is supplied through the start options, so it is part of the client's
    // configuration before the test body runs.
    test_support::FreshClientOptions Options() const override {
        test_support::FreshClientOptions options;
        options.config = {{"channelId", 1002}};
        return options;
    }
};

TEST_F(UICtlChannelTest, LoginSuccessOnChannel1002SendsTheRoleReport) {
    native::SDKImplBridge::sharedInstance()->UseLocalService({});
    UserInfo& player = gDataMgr->GetUserinfo();
    player.userId = 123456;
    player.userName = "玩家";
    player.level = 12;
    player.serverId = 7;
    player.serverName = "七区";
    gEvent->Send(gEventId.E_LOGIN_SUCC);
    const auto calls = native::SDKImplBridge::sharedInstance()->Calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].name, "submitExtendData");
    // The report travels as JSON text in the first argument. It is parsed and compared as a value,
    // so the order of keys does not matter but types do: role id and level are strings, while the
    // zone id is a number.
    const auto report = engine::ParseJson(calls[0].args.at(0).get<std::string>());
    ASSERT_TRUE(report);
    EXPECT_EQ(*report, (engine::Value{{"roleId", "123456"}, {"roleName", "玩家"}, {"roleLevel", "12"},
                                      {"zoneId", 7}, {"zoneName", "七区"}}));
}

TEST_F(UICtlChannelTest, BackKeyOnChannel1002GoesToItsBridgeAndTheMenuKeyDoesNothing) {
    native::SDKImplBridge::sharedInstance()->UseLocalService({});
    // The menu key goes first, while the list of calls is still empty; after the back key its
    // silence could not be told apart so directly.
    engine::KeypadDispatcher::Get().Dispatch(engine::KeypadKey::Menu);
    EXPECT_TRUE(native::SDKImplBridge::sharedInstance()->Calls().empty());
    engine::KeypadDispatcher::Get().Dispatch(engine::KeypadKey::Back);
    const auto calls = native::SDKImplBridge::sharedInstance()->Calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].name, "keyBackPressed");
}

TEST_F(UICtlTest, OtherChannelsSendNoRoleReportAndIgnoreTheBackKey) {
    native::SDKImplBridge::sharedInstance()->UseLocalService({});
    gEvent->Send(gEventId.E_LOGIN_SUCC);
    engine::KeypadDispatcher::Get().Dispatch(engine::KeypadKey::Back);
    EXPECT_TRUE(native::SDKImplBridge::sharedInstance()->Calls().empty());
    // On other channels the main layer has no key handler registered at all, which is stronger
    // than a handler that does nothing.
    EXPECT_FALSE(engine::KeypadDispatcher::Get().HasHandler(gUICtl->layerMain.Get()));
}

}  // namespace
}  // namespace framework_test
