// The battle road through the screen manager with a test battle scene in place of the real ones:
// fight type to scene, music swapped and restored, defeat advice to the advised screen, and the
// pop-ups around a battle.
#include <gtest/gtest.h>

#include "catalogue_fixture.h"
#include "engine/touch/touch_dispatcher.h"
#include "game/data/prop_list_data.h"
#include "game/system/event/event_id.h"
#include "game/system/event/event_system.h"
#include "game/ui/fight/fight_data.h"
#include "game/ui/screen_maker.h"

namespace framework_test {
namespace {

template <typename Port>
class TestFightScene : public Port {
public:
    TestFightScene(Trace& trace, std::string kind) : trace_(trace), kind_(std::move(kind)) {}
    // Makes a new root for the manager to attach and keeps the callback for ExitFight. The
    // delegate is dropped. A monster battle of type 11 without a skip code is traced as
    // "pve:Init(11,0)".
    void Init(const FightData& record, FightFinishCallback cb, std::shared_ptr<FightDelegate>, int skip) override {
        trace_.push_back(kind_ + ":Init(" + std::to_string(record.fightType) + "," + std::to_string(skip) + ")");
        pvp = record.isPvP;
        finish = std::move(cb);
        root = engine::MakeRef<engine::Node>();
        root->SetName("fightRoot");
    }
    // An absent background is traced as "-", so that it differs from an empty name.
    void SetBackgroud(std::optional<std::string> bg) override {
        trace_.push_back(kind_ + ":SetBackgroud(" + bg.value_or("-") + ")");
    }
    engine::Node* GetRootNode() const override { return root.Get(); }
    bool IsPvP() const override { return pvp; }
    // Plays the result panel's part: reports a lost battle with the advised screen id. Tests that
    // enter with an empty callback may still call this, since an empty std::function is skipped
    // rather than called.
    void ExitFight(int openUIId) override {
        if (finish) finish(false, 0, openUIId);
    }

    // Held by reference count, so the node outlives its removal from the layer and a test can
    // still ask for its parent.
    engine::RefPtr<engine::Node> root;
    FightFinishCallback finish;
    bool pvp = false;

private:
    // A reference, not a copy: the trace must outlive every scene that writes to it.
    Trace& trace_;
    std::string kind_;
};

class TestTeam : public TeamCtlPort {
public:
    explicit TestTeam(Trace& trace) : trace_(trace) {}
    void EnterTeamSet(const TeamSetArgs& args) override {
        trace_.push_back("team:EnterTeamSet(" + std::to_string(args.teamType) + ")");
        // Kept so that a test can close the team screen as its own close button would, by calling
        // it.
        close = args.closeCallback;
    }
    // The empty overrides leave no trace line, so a call to one of them does not disturb a
    // comparison of the last entry.
    void ExitTeamSet() override {}
    void DestroyTeamSet() override { trace_.push_back("team:DestroyTeamSet"); }
    void EnterCardList(std::shared_ptr<CardListTarget>) override {}
    void ExitCardList() override {}
    void DestroyCardList() override {}
    void SetCardListData(std::shared_ptr<CardListTarget>) override {}
    std::function<void()> close;

private:
    Trace& trace_;
};

class TestTrain : public TrainMainCtlPort {
public:
    explicit TestTrain(Trace& trace) : trace_(trace) {}
    void Init(int, const engine::Value&) override {}
    engine::RefPtr<engine::Node> GetRoot() override { return nullptr; }
    void Destroy() override {}
    void HypeLinkToCardList(int tab) override { trace_.push_back("train:tab(" + std::to_string(tab) + ")"); }

private:
    Trace& trace_;
};

// A pop-up whose layer and root panel are one touch group with an "ok" panel.
class TestPopup {
public:
    // Layer and panel are made here rather than in Init, so both getters of a derived pop-up have
    // something to return from the start. The panel is a child of the layer and leaves the scene
    // with it.
    TestPopup() {
        layer = NamedLayer("popup");
        panel = engine::MakeRef<engine::Panel>();
        panel->SetName("root");
        layer->AddWidget(panel);
    }
    engine::RefPtr<engine::TouchGroup> layer;
    engine::RefPtr<engine::Panel> panel;
};

class TestFightFail : public FightFailTipsPort, public TestPopup {
public:
    explicit TestFightFail(Trace& trace) : trace_(trace) {}
    void Init(const std::string& layout) override { trace_.push_back("fail:Init(" + layout + ")"); }
    engine::Node* GetUILayer() override { return layer.Get(); }
    engine::Widget* GetRootPanel() override { return panel.Get(); }
    // Not traced, unlike Init and InitEvents: a test compares the field itself with the scene it
    // passed in.
    void SetFightSceneRef(FightScenePort* s) override { scene = s; }
    void InitEvents() override { trace_.push_back("fail:InitEvents"); }
    void Release() override { trace_.push_back("fail:Release"); }
    FightScenePort* scene = nullptr;

private:
    Trace& trace_;
};

class TestRank : public FightRankPort, public TestPopup {
public:
    // The type is written at Init alone, so an unchanged value shows that a second request did not
    // initialise the screen again.
    void Init(const std::string&, int type) override { nType = type; }
    engine::Node* GetUILayer() override { return layer.Get(); }
    int nType = 0;
};

class TestReady : public RankFightReadyPort, public TestPopup {
public:
    void Init(const std::string& layout) override { panel->SetName(layout); }
    engine::Node* GetUILayer() override { return layer.Get(); }
};

class TestRewardInfo : public RankRewardInfoPort {
public:
    // This port offers no layer, only a root panel, which is made here. The type goes into its
    // name: type 2 gives "rewardInfo2".
    void Init(const std::string&, int type) override {
        panel = engine::MakeRef<engine::Panel>();
        panel->SetName("rewardInfo" + std::to_string(type));
    }
    engine::RefPtr<engine::Widget> GetRootPanel() override { return panel; }
    void SetCloseStep(std::function<void()> step) override { close = std::move(step); }
    // The OK button: removes its root panel, then runs the close step.
    void TapOk() {
        // The panel is already out of its group when the close step runs. The step is called
        // without a check, and an empty std::function would throw, so the manager has to set one
        // even for a table shown without a callback.
        panel->RemoveFromParent(true);
        close();
    }
    engine::RefPtr<engine::Panel> panel;
    std::function<void()> close;
};

class TestUpgrade : public UpgradeUIPort, public TestPopup {
public:
    void Init(const std::string&, std::int64_t level) override { newLevel = level; }
    engine::Node* GetUILayer() override { return layer.Get(); }
    std::int64_t newLevel = 0;
};

class TestClassReward : public FightClassRewardPort, public TestPopup {
public:
    // Keeps a copy of the reward so that it can be compared after the call; the layout and the
    // callback are ignored.
    void Init(const std::string&, const engine::Value& r, std::function<void()>) override { reward = r; }
    engine::Node* GetUILayer() override { return layer.Get(); }
    engine::Value reward;
};

class FightEntryTest : public CatalogueTest {
protected:
    // The base set-up runs first because the registrations need its gUIMgr and ports. A test may
    // register a port again afterwards, and its own factory then takes the place of the one given
    // here.
    void SetUp() override {
        CatalogueTest::SetUp();
        RegisterNewScreen<PvPFightScenePort>(gUIMgr->Catalogue(), [this] {
            auto made = std::make_shared<TestFightScene<PvPFightScenePort>>(ports.trace, "pvp");
            // Points at the scene made last, whichever of the two kinds it is.
            scene = made.get();
            return made;
        });
        RegisterNewScreen<PvEFightScenePort>(gUIMgr->Catalogue(), [this] {
            auto made = std::make_shared<TestFightScene<PvEFightScenePort>>(ports.trace, "pve");
            scene = made.get();
            return made;
        });
        Register<TeamCtlPort, TestTeam>(&team);
        Register<TrainMainCtlPort, TestTrain>();
    }
    FightData Record(int fightType) const {
        FightData record;
        record.fightType = fightType;
        // Derived from the type so that the two cannot disagree: 7 gives true, 10 gives false.
        record.isPvP = fightType < FightData::PVE_FIGHT;
        return record;
    }
    // A battle of that type, ended by the result panel with the advised screen id.
    void FightAndLose(int fightType, int openUIId) {
        // The callback stands in for the game's own end of battle. The scene leaves the layer
        // first and the advice is opened second, because opening the advice is what makes the
        // manager forget the scene.
        gUIMgr->EnterFightScene(Record(fightType), [this](bool, std::int64_t, int id) {
            gUIMgr->ExitFightScene();
            gUIMgr->OpenFightFailUI(id);
        });
        // The assertion leaves this helper before a null pointer could be used.
        ASSERT_NE(scene, nullptr);
        scene->ExitFight(openUIId);
    }

    FightScenePort* scene = nullptr;
    TestTeam* team = nullptr;
};

TEST_F(FightEntryTest, FightTypesBelowTenTakeThePvPSceneAndTheRestTheMonsterScene) {
    // 7 and 10 lie on either side of the border between the two scenes.
    const std::pair<int, const char*> cases[] = {{1, "pvp"}, {5, "pvp"}, {7, "pvp"}, {10, "pve"}, {11, "pve"}, {18, "pve"}};
    for (const auto& [type, kind] : cases) {
        SCOPED_TRACE(type);
        // The trace is compared whole below, so the lines of the previous round must go first.
        ports.trace.clear();
        gUIMgr->EnterFightScene(Record(type), {}, nullptr, std::string("fight_boss"), 2);
        EXPECT_EQ(ports.trace, (Trace{std::string(kind) + ":Init(" + std::to_string(type) + ",2)",
                                      std::string(kind) + ":SetBackgroud(fight_boss)"}));
        EXPECT_EQ(gUIMgr->GetCurrentFightScene(), scene);
        EXPECT_TRUE(OnMainLayer(scene->GetRootNode()));
        gUIMgr->ExitFightScene();
        // Leaving takes the root off its layer but does not drop the scene, which is why it can
        // still be asked for its root here.
        EXPECT_EQ(scene->GetRootNode()->GetParent(), nullptr);
        EXPECT_EQ(gUIMgr->GetCurrentFightScene(), scene) << "known until the defeat advice";
    }
}

TEST_F(FightEntryTest, AbsentSkipCodeAndBackgroundReachTheSceneAsZeroAndNone) {
    gUIMgr->EnterFightScene(Record(11), {});
    EXPECT_EQ(ports.trace, (Trace{"pve:Init(11,0)", "pve:SetBackgroud(-)"}));
}

TEST_F(FightEntryTest, BattleMusicPlaysAndTheTrackBeforeComesBack) {
    ASSERT_EQ(LastMusic(), "playMusic res/sounds/music_main.mp3 loop");
    gUIMgr->EnterFightScene(Record(2), {});
    EXPECT_EQ(LastMusic(), "playMusic res/sounds/music_battle.mp3 loop");
    gUIMgr->ExitFightScene();
    EXPECT_EQ(LastMusic(), "playMusic res/sounds/music_main.mp3 loop");
    // The call before the last is the stop, so the battle track ends before the earlier one starts
    // again.
    EXPECT_EQ(audio_->Calls()[audio_->Calls().size() - 2], "stopMusic res/sounds/music_battle.mp3");
}

// Builds its client by hand, since under the fixture a track is already playing before the battle
// and would be restored.
TEST(FightEntryNoMusicTest, ABattleStartedWithoutMusicRestoresNothing) {
    test_support::FreshClient client;
    engine::NullAudioBackend& audio = engine::AudioEngine::Shared().UseNullBackend();
    global_ref::CreateSoundMgr();
    gUIMgr->OpenUIScene();
    RegisterNewScreen<PvEFightScenePort>(gUIMgr->Catalogue(), [] {
        // Static because the scenes keep a reference to it and may be held by the client after the
        // factory has returned.
        static Trace trace;
        return std::make_shared<TestFightScene<PvEFightScenePort>>(trace, "pve");
    });
    FightData record;
    record.fightType = 15;
    gUIMgr->EnterFightScene(record, {});
    gUIMgr->ExitFightScene();
    // back() on an empty list is undefined, so this has to stop the test first.
    ASSERT_FALSE(audio.Calls().empty());
    EXPECT_TRUE(audio.Calls().back().starts_with("stopMusic")) << "nothing played after the stop";
}

TEST_F(FightEntryTest, DefeatAdviceOpensTheAttackTeamAfterPvPAndTheExploreTeamAfterMonsters) {
    FightAndLose(2, UIDef::UI_ID_TEAM_SET);
    EXPECT_EQ(ports.trace.back(), "team:EnterTeamSet(" + std::to_string(TeamListData::TEAM_TYPE_ATTACK) + ")");
    EXPECT_EQ(gUIMgr->GetCurrentFightScene(), nullptr) << "forgotten";
    // Calling an empty std::function would throw, so the callback is checked before it is used.
    ASSERT_TRUE(team->close);
    team->close();
    EXPECT_EQ(ports.trace.back(), "team:DestroyTeamSet");

    FightAndLose(18, UIDef::UI_ID_TEAM_SET);
    EXPECT_EQ(ports.trace.back(), "team:EnterTeamSet(" + std::to_string(TeamListData::TEAM_TYPE_EXPLORE) + ")");
}

TEST_F(FightEntryTest, EveryAdviceLeadsToItsScreenAndNoneStillForgetsTheScene) {
    const std::pair<int, const char*> cases[] = {
        {UIDef::UI_ID_TRAIN_CARD_UPGRADE, "train:tab(1)"},
        {UIDef::UI_ID_TRAIN_SKILL_UPGRADE, "train:tab(5)"},
        {UIDef::UI_ID_VALHALLA, "main:HyperlinkOpenSubUI(41)"},
    };
    for (const auto& [id, expected] : cases) {
        SCOPED_TRACE(id);
        FightAndLose(11, id);
        EXPECT_EQ(ports.trace.back(), expected);
    }
    ports.trace.clear();
    // -1 advises no screen. The whole trace is compared, so a screen opened by mistake would show
    // as a third entry.
    FightAndLose(11, -1);
    EXPECT_EQ(ports.trace, (Trace{"pve:Init(11,0)", "pve:SetBackgroud(-)"})) << "nothing opened";
    EXPECT_EQ(gUIMgr->GetCurrentFightScene(), nullptr);
}

TEST_F(FightEntryTest, DefeatPopupIsBuiltOnceAndAnewAfterTheFullClear) {
    TestFightFail* fail = nullptr;
    int built = 0;
    // The factory writes to locals of the test, so it must not run after the test body has ended.
    RegisterNewScreen<FightFailTipsPort>(gUIMgr->Catalogue(), [this, &fail, &built] {
        auto made = std::make_shared<TestFightFail>(ports.trace);
        fail = made.get();
        ++built;
        return made;
    });
    gUIMgr->EnterFightScene(Record(11), {});
    // Drops the lines of entering the battle, leaving those of the pop-up alone.
    ports.trace.clear();
    gUIMgr->OpenFightFailTips(scene);
    EXPECT_EQ(ports.trace, (Trace{"fail:Init(FightFailTips.json)", "fail:InitEvents"}));
    EXPECT_EQ(fail->scene, scene);
    EXPECT_EQ(fail->layer->GetParent(), gUICtl->GetLoadingLayer());
    EXPECT_EQ(gUIMgr->GetFightFailRootPanel(), fail->panel.Get());
    gUIMgr->CloseFightFailTips();
    EXPECT_EQ(fail->layer->GetParent(), nullptr);
    // A second close is allowed: it logs a message and changes nothing.
    gUIMgr->CloseFightFailTips();
    EXPECT_TRUE(log.Contains("Fight Fail Tips Already close !"));

    ports.trace.clear();
    gUIMgr->OpenFightFailTips(scene);
    // Init belongs to building the pop-up and InitEvents to each opening, so a reopened one traces
    // the second alone.
    EXPECT_EQ(ports.trace, (Trace{"fail:InitEvents"})) << "kept for reuse";
    gUIMgr->CloseAllUI();
    EXPECT_EQ(ports.trace.back(), "fail:Release");
    EXPECT_EQ(gUIMgr->GetFightFailRootPanel(), nullptr);
    EXPECT_EQ(built, 1);
    gUIMgr->OpenFightFailTips(scene);
    EXPECT_EQ(built, 2) << "built anew after the full clear";
    EXPECT_EQ(ports.trace.back(), "fail:InitEvents");
}

TEST_F(FightEntryTest, DefeatPopupTellsARunningGuideToGoOn) {
    RegisterNewScreen<FightFailTipsPort>(gUIMgr->Catalogue(), [this] { return std::make_shared<TestFightFail>(ports.trace); });
    std::vector<engine::Value> nextSteps;
    // Only its address matters: together with the tag it names the listener, and Remove must be
    // given the same pair.
    const int owner = 0;
    gEvent->Reg(gEventId.E_NEWER_GUIDE_NEXT_STEP, &owner, "test",
                [&nextSteps](const EventArg& arg) { nextSteps.push_back(arg.Data()); });
    gUIMgr->EnterFightScene(Record(11), {});
    gUIMgr->OpenFightFailTips(scene);
    EXPECT_TRUE(nextSteps.empty()) << "no guide shown";
    // Closed so that the next opening is a new one, this time with the guide on show.
    gUIMgr->CloseFightFailTips();
    ports.guide->showNow = true;
    gUIMgr->OpenFightFailTips(scene);
    ASSERT_EQ(nextSteps.size(), 1u);
    EXPECT_EQ(nextSteps[0], (engine::Value{{"nextStep", true}}));
    // The listener holds a reference to nextSteps, so it is taken off before that vector goes.
    gEvent->Remove(gEventId.E_NEWER_GUIDE_NEXT_STEP, &owner, "test");
}

TEST_F(FightEntryTest, RankingAndReadyScreensShowOnceUntilClosed) {
    TestRank* rank = nullptr;
    int ranksMade = 0;
    RegisterNewScreen<FightRankPort>(gUIMgr->Catalogue(), [&rank, &ranksMade] {
        auto made = std::make_shared<TestRank>();
        rank = made.get();
        ++ranksMade;
        return made;
    });
    gUIMgr->ShowFightRank(1);
    TestRank* first = rank;
    gUIMgr->ShowFightRank(3);
    EXPECT_EQ(rank, first);
    EXPECT_EQ(first->nType, 1) << "the shown type stays";
    EXPECT_EQ(first->layer->GetParent(), gUICtl->GetTopLayer());
    gUIMgr->CloseFightRank();
    // Closing twice must do no harm; the next show then builds a second screen, hence the count of
    // 2.
    gUIMgr->CloseFightRank();
    gUIMgr->ShowFightRank(3);
    EXPECT_EQ(ranksMade, 2);
    EXPECT_EQ(rank->nType, 3);

    TestReady* ready = nullptr;
    RegisterNewScreen<RankFightReadyPort>(gUIMgr->Catalogue(), [&ready] {
        auto made = std::make_shared<TestReady>();
        ready = made.get();
        return made;
    });
    gUIMgr->ShowRankFightReady();
    TestReady* shown = ready;
    gUIMgr->ShowRankFightReady();
    EXPECT_EQ(ready, shown);
    // Holds the layer past the close, which may let go of the screen that owns it.
    engine::RefPtr<engine::TouchGroup> readyLayer = shown->layer;
    EXPECT_TRUE(OnMainLayer(readyLayer.Get()));
    gUIMgr->CloseFightReady();
    EXPECT_EQ(readyLayer->GetParent(), nullptr);
}

TEST_F(FightEntryTest, EachRewardTableStacksAndItsOkRemovesOnlyItself) {
    std::vector<TestRewardInfo*> made;
    RegisterNewScreen<RankRewardInfoPort>(gUIMgr->Catalogue(), [&made] {
        auto info = std::make_shared<TestRewardInfo>();
        made.push_back(info.get());
        return info;
    });
    int closed = 0;
    gUIMgr->ShowRankRewardInfo(2, [&closed] { ++closed; });
    gUIMgr->ShowRankRewardInfo(3);
    ASSERT_EQ(made.size(), 2u);
    // The group is reached through the panel, and before any tap, because TapOk takes the panel
    // out of it.
    engine::Node* firstGroup = made[0]->panel->GetParent();
    engine::Node* secondGroup = made[1]->panel->GetParent();
    ASSERT_NE(firstGroup, nullptr);
    EXPECT_EQ(firstGroup->GetParent(), gUICtl->GetTopLayer());
    EXPECT_EQ(secondGroup->GetParent(), gUICtl->GetTopLayer());
    EXPECT_EQ(engine::TouchDispatcher::Get().GetPriority(static_cast<engine::TouchLayer*>(firstGroup)),
              UIMgr::POP_WINDOW_TOUCH_PRIORITY);
    EXPECT_EQ(made[0]->panel->GetOpacity(), 128);

    made[0]->TapOk();
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(secondGroup->GetParent(), gUICtl->GetTopLayer()) << "the other table stays";
    // A frame runs before the next tap and again before the count, so the test asks only that a
    // group is gone one frame after its OK.
    Step();
    made[1]->TapOk();
    // Still 1: the second table was shown without a callback, so its OK adds nothing.
    EXPECT_EQ(closed, 1);
    Step();
    EXPECT_EQ(gUICtl->GetTopLayer()->GetChildrenCount(), 0u);
}

TEST_F(FightEntryTest, TwoLevelRisesBeforeThePopupShowsKeepTheFirstLevel) {
    std::vector<TestUpgrade*> made;
    RegisterNewScreen<UpgradeUIPort>(gUIMgr->Catalogue(), [&made] {
        auto up = std::make_shared<TestUpgrade>();
        made.push_back(up.get());
        return up;
    });
    EXPECT_FALSE(gUIMgr->HaveNewLevel());
    gUIMgr->SetUpgrade(12);
    // The pop-up is already built for level 12 and waits to be opened, so this call neither builds
    // another nor changes the level.
    gUIMgr->SetUpgrade(13);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->newLevel, 12);
    EXPECT_TRUE(gUIMgr->HaveNewLevel());
    gUIMgr->OpenUpgradeUI();
    engine::RefPtr<engine::TouchGroup> shown = made[0]->layer;
    EXPECT_EQ(shown->GetParent(), gUICtl->GetTopLayer());
    gUIMgr->CloseUpgradeUI();
    EXPECT_EQ(shown->GetParent(), nullptr);
    EXPECT_FALSE(gUIMgr->HaveNewLevel());
    gUIMgr->CloseUpgradeUI();
    EXPECT_TRUE(log.Contains("oUpgradeUi already close !"));
    // With no level waiting this builds nothing. Had it built a pop-up, the count below would be 3
    // rather than 2.
    gUIMgr->OpenUpgradeUI();
    gUIMgr->SetUpgrade(14);
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(made[1]->newLevel, 14);
}

TEST_F(FightEntryTest, ClassRewardShowsTheHeldRewardOnceAndKeepsALaterOneWhileShown) {
    TestClassReward* reward = nullptr;
    RegisterNewScreen<FightClassRewardPort>(gUIMgr->Catalogue(), [&reward] {
        auto made = std::make_shared<TestClassReward>();
        reward = made.get();
        return made;
    });
    // Nothing is held yet, so there is nothing to show.
    EXPECT_FALSE(gUIMgr->ShowFightReward());
    gUICtl->SetFightRewardData(engine::Value{{"gold", 5}});
    EXPECT_TRUE(gUIMgr->HaveFightReward());
    EXPECT_TRUE(gUIMgr->ShowFightReward());
    EXPECT_EQ(reward->reward, (engine::Value{{"gold", 5}}));
    EXPECT_EQ(reward->layer->GetParent(), gUICtl->GetTopLayer());
    EXPECT_FALSE(gUIMgr->HaveFightReward()) << "taken";

    // The second reward arrives while the first is on show. The request to show it is refused
    // without taking it, and after the close the same request shows the 7 gold.
    gUICtl->SetFightRewardData(engine::Value{{"gold", 7}});
    EXPECT_FALSE(gUIMgr->ShowFightReward());
    EXPECT_TRUE(log.Contains("Error, Fight Class Reward Already Opened!"));
    EXPECT_TRUE(gUIMgr->HaveFightReward()) << "kept for later";
    gUIMgr->CloseFightReward();
    EXPECT_TRUE(gUIMgr->ShowFightReward());
    EXPECT_EQ(reward->reward, (engine::Value{{"gold", 7}}));
}

TEST_F(FightEntryTest, BattleWhoseSceneMakesNothingLogsTheSceneAndKeepsTheMusic) {
    // Replaces the factory from SetUp with one that makes nothing; the manager reports that as a
    // screen that is not registered.
    RegisterNewScreen<PvPFightScenePort>(gUIMgr->Catalogue(), [] { return nullptr; });
    gUIMgr->EnterFightScene(Record(1), {});
    EXPECT_TRUE(log.Contains("EnterFightScene: screen PVPFightScene (scene/fight/pvp_fight_scene) is not registered"));
    // The main track is still the last one played, so a battle that cannot start leaves the music
    // alone.
    EXPECT_EQ(LastMusic(), "playMusic res/sounds/music_main.mp3 loop");
    EXPECT_EQ(gUIMgr->GetCurrentFightScene(), nullptr);
}

}  // namespace
}  // namespace framework_test
