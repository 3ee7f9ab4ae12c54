/*
 * Checks the manager that opens and closes screens, holds the deferred work and forwards guide
 * questions. Screens come from its catalogue, which the fixture fills with recording ports, so the
 * trace shows which screen was made and what was called on it. Texture releases and guide reports
 * wait for time to pass, and in these tests it passes only through Step. Cases that need no UI
 * scene yet, or must prepare files before it opens, build a FreshClient instead of using the
 * fixture. The switches gIsRelease and gUIUsePlist are global and have to be put back after use.
 */
#include "game/ui/ui_manager.h"

#include <gtest/gtest.h>

#include "engine/log.h"
#include "engine/texture.h"
#include "engine/ui/panel.h"
#include "engine/ui/touch_group.h"
#include "game/common/global_cfg.h"
#include "game/data/data_manager.h"
#include "game/media/sound_manager.h"
#include "game/ui/activity.h"
#include "game/ui/loading.h"
#include "game/ui/ui_base.h"
#include "game/ui/message_box.h"
#include "game/ui/ui_def.h"
#include "framework_fixture.h"
#include "recording_ports.h"

namespace framework_test {
namespace {

class UIMgrTest : public FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        ports.Register(*gUIMgr);
    }
    void TearDown() override {
        // Reset here and not at the end of the test that sets it, so it also happens when an
        // assertion leaves that test early.
        gIsRelease = false;
        FrameworkTest::TearDown();
    }
    // A texture that only the cache holds.
    static void CacheUnusedTexture(const char* name) { engine::TextureCache::Get().AddImage(name); }
    // Hands back only a bool, so the check keeps no reference that would make the texture count as
    // used at the next release.
    static bool Cached(const char* name) { return static_cast<bool>(engine::TextureCache::Get().Find(name)); }

    RecordingPorts ports;
};

TEST_F(UIMgrTest, ReleasesWithinATenthOfASecondMergeIntoOneReleaseATenthLater) {
    gIsRelease = true;
    CacheUnusedTexture("first.png");
    engine::LogCapture log;
    gUIMgr->ReleaseUnusedResourcesOnTheNextFrame();
    Step(0.04f);
    gUIMgr->ReleaseUnusedResourcesOnTheNextFrame();
    Step(0.04f);
    gUIMgr->ReleaseUnusedResourcesOnTheNextFrame();
    // The requests fall at 0, 0.04 and 0.08 seconds. The next step brings the clock to 0.11, which
    // is a tenth after the first request but only 0.03 after the last. A release by then shows
    // that later requests do not push it back.
    EXPECT_TRUE(Cached("first.png")) << "not on the next frame";
    Step(0.03f);
    EXPECT_FALSE(Cached("first.png"));
    // Each release writes one line with this beginning, so the number of such lines is the number
    // of releases.
    auto releases = [&log] {
        int n = 0;
        for (const auto& line : log.Lines()) n += line.text.starts_with("released ") ? 1 : 0;
        return n;
    };
    EXPECT_EQ(releases(), 1);
    EXPECT_TRUE(log.Contains("texture cache before release:"));

    // This texture arrives after the release has run. It must survive a longer wait, which shows
    // that the merged requests left no second release behind.
    CacheUnusedTexture("second.png");
    Step(0.2f, 3);
    EXPECT_TRUE(Cached("second.png")) << "nothing pending any more";
    gUIMgr->ReleaseUnusedResourcesOnTheNextFrame();
    Step(0.1f);
    EXPECT_FALSE(Cached("second.png")) << "a call after the release schedules a new one";
    EXPECT_EQ(releases(), 2);
}

TEST_F(UIMgrTest, DebugBuildReleasesNothing) {
    // gIsRelease is left off here, so the same request and a wait longer than a tenth of a second
    // must leave the unused texture cached.
    CacheUnusedTexture("kept.png");
    gUIMgr->ReleaseUnusedResourcesOnTheNextFrame();
    Step(0.1f, 2);
    EXPECT_TRUE(Cached("kept.png"));
}

TEST_F(UIMgrTest, ScreenReportsReachTheGuideOnTheNextFrameInCallOrder) {
    auto panel = engine::MakeRef<engine::Panel>();
    panel->SetName("teamRoot");
    gUIMgr->DidOpenUI(UIDef::UI_ID_TEAM_SET, panel.Get());
    gUIMgr->DidOpenUI(UIDef::UI_ID_CARD_LIST);
    // Nothing has been delivered yet: the reports are queued and wait for the next frame.
    EXPECT_TRUE(ports.trace.empty());
    panel.Reset();  // the report keeps the root alive
    Step();
    // The number is the screen's id, 4 for the team screen and 6 for the card list. A report made
    // without a root node is shown with a dash.
    EXPECT_EQ(ports.trace, (Trace{"guide:DidOpenUI(4,teamRoot)", "guide:DidOpenUI(6,-)"}));
    Step(1.0f, 2);
    EXPECT_EQ(ports.trace.size(), 2u) << "each report is delivered once";
}

TEST_F(UIMgrTest, TopAndSecondTopLayerTakeTheirPriorityZAndTagAsGiven) {
    struct Case {
        const char* name;
        std::optional<int> z, tag;
        int wantZ, wantTag;
    };
    // A tag counts only together with a z value: z 5 and tag 77 are both applied, but 77 alone
    // leaves z at 0 and the node without a tag.
    const Case cases[] = {
        {"Plain", std::nullopt, std::nullopt, 0, engine::Node::kNoTag},
        {"ZOnly", 5, std::nullopt, 5, engine::Node::kNoTag},
        {"ZAndTag", 5, 77, 5, 77},
        {"TagWithoutZIsIgnored", std::nullopt, 77, 0, engine::Node::kNoTag},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new group, so z, tag and priority cannot be left over from the case
        // before.
        auto pop = engine::MakeRef<engine::TouchGroup>();
        gUIMgr->AddToTopLayer(pop, c.z, c.tag);
        EXPECT_EQ(pop->GetParent(), gUICtl->GetTopLayer());
        EXPECT_EQ(pop->GetLocalZOrder(), c.wantZ);
        EXPECT_EQ(pop->GetTag(), c.wantTag);
        EXPECT_EQ(pop->GetTouchPriority(), UIMgr::POP_WINDOW_TOUCH_PRIORITY);
        gUIMgr->RemoveFromTopLayer(pop.Get());
        EXPECT_EQ(pop->GetParent(), nullptr);

        auto overlay = engine::MakeRef<engine::TouchGroup>();
        gUIMgr->AddToSecondTopLayer(overlay, c.z, c.tag);
        // The second top layer is the loading layer. It stands at z 90 and the top layer at 98, so
        // what is added here is drawn below the pop-ups.
        EXPECT_EQ(overlay->GetParent(), gUICtl->GetLoadingLayer());
        EXPECT_EQ(overlay->GetTag(), c.wantTag);
        EXPECT_EQ(overlay->GetTouchPriority(), -10);
        overlay->RemoveFromParent();
    }
}

TEST_F(UIMgrTest, LimitToCardFollowsTheGuidesModuleAndRunningFlag) {
    struct Case {
        const char* name;
        int module;
        bool running;
        bool limited;
    };
    // The cases vary one thing at a time. Module 6 is limited when idle but not when running, so
    // the flag matters; module 11 is idle as well yet not limited, so the number matters. With
    // module -1 the flag makes no difference.
    const Case cases[] = {
        {"FinishedGuideRunning", -1, true, false}, {"FinishedGuideIdle", -1, false, false},
        {"Module6Idle", 6, false, true},           {"Module6Running", 6, true, false},
        {"Module11Idle", 11, false, false},
    };
    gUIMgr->GetNowGuideModel();  // makes the guide
    ASSERT_NE(ports.guide, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ports.guide->module = c.module;
        ports.guide->isRuning = c.running;
        EXPECT_EQ(gUIMgr->IsLimtToCard(), c.limited);
    }
}

TEST_F(UIMgrTest, GuideQueriesPassToTheGuide) {
    // This first call also makes the guide, so ports.guide can be written to on the following
    // lines.
    gUIMgr->SetNewUserGuideByModel(7);
    ports.guide->step = 33;
    ports.guide->module = 7;
    ports.guide->showNow = true;
    EXPECT_EQ(gUIMgr->GetNowGuideStep(), 33);
    EXPECT_EQ(gUIMgr->GetNowGuideModel(), 7);
    EXPECT_TRUE(gUIMgr->IsShowNewUserGuide());
    EXPECT_FALSE(gUIMgr->IsNewUserGuideIng());
    gUIMgr->ShowNewUserGuide();
    EXPECT_TRUE(gUIMgr->IsNewUserGuideIng());
    // Only the two commands appear. The questions asked in between are answered from the guide's
    // state and leave no entry.
    EXPECT_EQ(ports.trace, (Trace{"guide:ShowModuleGuide(7)", "guide:Init"}));
}

TEST_F(UIMgrTest, StarterCardIdsDependOnTheZone) {
    gDataMgr->GetUserinfo().userZoneId = 3;
    // Both expected ids are the zone times 100000 plus a small number: zone 3 gives 300002 and
    // zone 4 gives 400005.
    EXPECT_EQ(gUIMgr->GetMainCardId(UIMgr::CARD_ID_OF_SUNSHANGXIANG), 300002);
    gDataMgr->GetUserinfo().userZoneId = 4;
    EXPECT_EQ(gUIMgr->GetMainCardId(UIMgr::CARD_ID_OF_QISHI), 400005);
}

TEST_F(UIMgrTest, OpenLoginTwiceAddsTheScreenOnceAndAsksForTheMusicBothTimes) {
    engine::LogCapture log;
    gUIMgr->OpenLoginUI();
    gUIMgr->OpenLoginUI();
    EXPECT_EQ(ports.trace, (Trace{"login:Init", "login:GetLoginUI"}));
    EXPECT_EQ(gUICtl->layerMain->GetChildrenCount(), 1u);
    EXPECT_TRUE(log.Contains("***** Already Add Login UI !!!"));
    EXPECT_EQ(gUIMgr->GetLoginCtl(), ports.login);
    EXPECT_EQ(CountAudio("playMusic res/sounds/music_login.mp3 loop"), 1) << "asked twice, keeps playing";
    EXPECT_EQ(gSoundMgr->GetCurrentBgMusicId(), "music_login.mp3");

    gUIMgr->CloseLoginUI();
    EXPECT_EQ(gUICtl->layerMain->GetChildrenCount(), 0u);
    gUIMgr->CloseLoginUI();
    EXPECT_TRUE(log.Contains("***** Already Close Login UI !!!"));
    // The trace holds one CloseLoginUI although close was called twice: the second call finds the
    // screen gone and only logs.
    EXPECT_EQ(ports.trace, (Trace{"login:Init", "login:GetLoginUI", "login:CloseLoginUI"}));
}

TEST_F(UIMgrTest, OpenMainSceneRunsItsStepsInOrder) {
    gUIMgr->OpenLoginUI();
    ports.trace.clear();
    gUIMgr->OpenMainScene(UIDef::UI_ID_MIAN_PAGE);
    // The login screen's events are cleaned up before the main scene is initialised. The guide's
    // report is not in the trace yet because it waits for a frame, which the Step below supplies.
    EXPECT_EQ(ports.trace, (Trace{"login:CleanupEvents", "main:Init(3)"}));
    EXPECT_EQ(ports.main->layer->GetParent(), gUICtl->layerMain.Get());
    EXPECT_EQ(audio_->Calls().back(), "playMusic res/sounds/music_main.mp3 loop");
    EXPECT_EQ(gUIMgr->GetMainSceneCtl(), ports.main);
    Step();
    EXPECT_EQ(ports.trace.back(), "guide:DidOpenUI(1,mainRoot)");

    gUIMgr->CloseMainScene();
    EXPECT_EQ(ports.trace.back(), "main:Destroy");
    // Closing destroys the scene's content but not the manager's hold on the controller, so a
    // non-null result does not mean that the main scene is open.
    EXPECT_EQ(gUIMgr->GetMainSceneCtl(), ports.main) << "the reference stays";
}

TEST_F(UIMgrTest, OperationOfAnUnregisteredScreenLogsItsNameAndOpensNothing) {
    // Removes the ports that SetUp registered, so each operation below asks for a screen that the
    // catalogue does not have.
    gUIMgr->Catalogue().Clear();
    engine::LogCapture log;
    gUIMgr->OpenLoginUI();
    gUIMgr->OpenMainScene(UIDef::UI_ID_MIAN_PAGE);
    gUIMgr->SetUpgrade(10);
    EXPECT_TRUE(log.Contains("[gUIMgr] OpenLoginUI: screen LoginCtl (ui/login/login_ctl) is not registered"))
        << log.Joined();
    EXPECT_TRUE(log.Contains("[gUIMgr] OpenMainScene: screen mainSceneCtl (ui/mainscene/mainscene_ctl) is not registered"));
    EXPECT_TRUE(log.Contains("[gUIMgr] SetUpgrade: screen level-up pop-up"));
    EXPECT_EQ(gUIMgr->GetLoginCtl(), nullptr);
    EXPECT_EQ(gUIMgr->GetMainSceneCtl(), nullptr);
    EXPECT_EQ(gUICtl->layerMain->GetChildrenCount(), 0u);
    EXPECT_EQ(CountAudio("playMusic res/sounds/music_login.mp3 loop"), 0);
    // Closing screens that were never made and asking about the guide without one must pass
    // quietly, with false as the guide's answer.
    gUIMgr->CloseMainScene();
    gUIMgr->CloseLoginUI();
    EXPECT_FALSE(gUIMgr->IsLimtToCard());
}

TEST_F(UIMgrTest, ATestScreenRegisteredLaterTakesThePlaceOfTheShippedOne) {
    // The second set registers under the same port types but writes to its own trace, so the two
    // traces show which set was used.
    RecordingPorts other;
    other.Register(*gUIMgr);
    gUIMgr->OpenLoginUI();
    EXPECT_TRUE(ports.trace.empty());
    EXPECT_EQ(other.trace, (Trace{"login:Init", "login:GetLoginUI"}));
}

TEST_F(UIMgrTest, FullClearRunsTheHeldScreensStepsInTheirFixedOrder) {
    Trace trace;
    // The steps are set in a different order from the one expected: dialogue, world boss and
    // fail-fight pop-up run as world boss, pop-up, dialogue. The order therefore belongs to the
    // full clear and not to the order of registration.
    gUIMgr->SetCloseAllStep(CloseAllStep::OpeningDialogueRes, [&trace] { trace.push_back("dialogue"); });
    gUIMgr->SetCloseAllStep(CloseAllStep::WorldBoss, [&trace] { trace.push_back("worldBoss"); });
    gUIMgr->SetCloseAllStep(CloseAllStep::FailFightPopup, [&trace] {
        // The step looks at the main layer while it runs. The layer added below would still be
        // counted if the layers had not been emptied by then.
        trace.push_back(gUICtl->layerMain->GetChildrenCount() == 0 ? "failFight(after layers)" : "failFight");
    });
    gUICtl->AddLayer(engine::MakeRef<engine::Layer>());
    gUIMgr->CloseAllUI();
    EXPECT_EQ(trace, (Trace{"worldBoss", "failFight(after layers)", "dialogue"}));
}

TEST_F(UIMgrTest, LoadingScreenIsReusedAfterAFullClear) {
    Loading* loading = gUIMgr->ShowLoading();
    gUIMgr->CloseAllUI();
    EXPECT_EQ(gUICtl->GetLoadingLayer()->GetChildrenCount(), 0u);
    // The same pointer comes back: the full clear only takes the loading screen out of its layer,
    // and the next call puts it in again.
    EXPECT_EQ(gUIMgr->ShowLoading(), loading);
    EXPECT_EQ(gUICtl->GetLoadingLayer()->GetChildrenCount(), 1u);
}

TEST_F(UIMgrTest, CloseUIRemovesTheScreensLayerFromTheMainLayer) {
    UIBase screen("ProbeUI");
    screen.Init(engine::MakeRef<engine::Panel>());
    // Keeps the group alive after the screen lets go of it, so that its missing parent can be
    // checked.
    engine::RefPtr<engine::TouchGroup> layer(screen.GetUILayer());
    ASSERT_TRUE(layer);
    gUICtl->AddLayer(layer);
    EXPECT_EQ(layer->GetParent(), gUICtl->layerMain.Get());
    gUIMgr->CloseUI(screen);
    EXPECT_EQ(layer->GetParent(), nullptr);
    EXPECT_EQ(screen.GetUILayer(), nullptr) << "removed with clean-up: the screen's Destroy ran";
}

}  // namespace
}  // namespace framework_test

namespace framework_test {
namespace {

TEST(UIMgrWithoutScene, IndicatorLoadingAndBoxesBeforeTheUISceneDoNothingHarmful) {
    // The client is started without opening the UI scene, so there are no layers to attach to. The
    // calls must still return usable objects, but the indicator counts as not added and the
    // loading screen has no parent.
    test_support::FreshClient client;
    engine::LogCapture log;
    Activity* indicator = gUIMgr->ShowActivityIndicator();
    ASSERT_NE(indicator, nullptr);
    EXPECT_FALSE(indicator->isAdded);
    gUIMgr->HideActivityIndicator();
    Loading* loading = gUIMgr->ShowLoading();
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->GetUILayer()->GetParent(), nullptr);
    gMessageBox->ShowMessageBox("早了");
    EXPECT_FALSE(gMessageBox->isShown);
    EXPECT_TRUE(log.Contains("[message box] no UI scene to show it in: 早了"));
    // Nothing is compared after these last two calls; the test passes when they return without a
    // layer to work on.
    gUIMgr->AddToTopLayer(engine::MakeRef<engine::Layer>());
    gUIMgr->CloseAllUI();
}

TEST_F(UIMgrTest, LoadingScreenTakesTheTouchesMeantForTheScreenBelow) {
    int taps = 0;
    auto group = engine::MakeRef<engine::TouchGroup>();
    auto panel = engine::MakeRef<engine::Panel>();
    panel->SetSize({960, 640});
    panel->SetTouchEnabled(true);
    panel->AddTouchEventListener([&taps](engine::Widget*, engine::TouchEventType t) {
        if (t == engine::TouchEventType::Ended) ++taps;
    });
    group->AddWidget(panel);
    gUICtl->AddLayer(group);
    // The first tap proves that the panel below reacts. The count staying at 1 after the second
    // can then only be due to the loading screen above it.
    driver_.TapAt({480, 320});
    EXPECT_EQ(taps, 1);
    gUIMgr->ShowLoading()->SetDoNothing(true);
    driver_.TapAt({480, 320});
    EXPECT_EQ(taps, 1);
}

}  // namespace
}  // namespace framework_test

namespace framework_test {
namespace {

TEST(UIMgrSheets, SceneStartWithSheetsKeepsTheTwoButtonFramesThroughReleases) {
    test_support::FreshClient client;
    // The sheets are written before the scene opens, because opening it with gUIUsePlist on is
    // what loads them.
    const std::string folder = "updateData/res/layout/";
    client.Writable().Write(folder + "common.plist", R"({"frames": {
        "pub_btn_yellow.png": {"rect": [0, 0, 120, 50]}, "pub_bg_a.png": {"rect": [0, 50, 120, 50]}}})");
    client.Writable().Write(folder + "common_2.plist", R"({"frames": {
        "pub_btn_white_01.png": {"rect": [0, 0, 120, 50]}, "pub_bg_b.png": {"rect": [0, 50, 120, 50]}}})");
    gUIUsePlist = true;
    gUIMgr->OpenUIScene();
    auto& frames = engine::SpriteFrameCache::Get();
    EXPECT_TRUE(frames.HasSheet("common.plist"));
    EXPECT_TRUE(frames.HasSheet("common_2.plist"));
    // Drops the frames that nothing else holds. One button frame of each sheet has to survive,
    // while the background frame beside it goes, so the scene keeps single frames and not whole
    // sheets.
    frames.RemoveUnusedSpriteFrames();
    EXPECT_TRUE(frames.GetSpriteFrame("pub_btn_yellow.png"));
    EXPECT_TRUE(frames.GetSpriteFrame("pub_btn_white_01.png"));
    EXPECT_FALSE(frames.GetSpriteFrame("pub_bg_a.png"));
    EXPECT_FALSE(frames.GetSpriteFrame("pub_bg_b.png"));
    // The switch and the frame cache are shared by the whole process. Without this, later tests
    // would start with sheets turned on and these frames loaded.
    gUIUsePlist = false;
    frames.Clear();
}

}  // namespace
}  // namespace framework_test
