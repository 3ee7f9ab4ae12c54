// The catalogue's open and close operations, through test screens registered in place of the
// screens later modules build.
#include <gtest/gtest.h>

#include "catalogue_fixture.h"
#include "game/net/proto_id.h"
#include "game/ui/message_box.h"

namespace framework_test {
namespace {

// Runs the UI manager's open and close operations against fake screens and checks the calls each
// screen receives, in order. A test registers a factory first, then calls an operation on gUIMgr,
// which makes the screen through that factory; the fakes write into the trace owned by the
// fixture. Exact comparisons therefore rely on the trace having been cleared, by SetUp or by the
// test itself. Besides the trace, tests check which node holds a screen's layer, what the message
// box and log say, and whether the catalogue still finds the screen after a close.
class TestStore : public StoreCtlPort {
public:
    explicit TestStore(Trace& trace) : trace_(trace) {}
    void Init() override {
        trace_.push_back("store:Init");
        root = NamedLayer("store");
    }
    engine::RefPtr<engine::Node> GetRoot() override { return root; }
    void SelectOpenTab(int nIndex) override {
        trace_.push_back("store:SelectOpenTab(" + std::to_string(nIndex) + ")");
        // Other indexes are recorded but leave the tab alone, so a test can tell a call that
        // arrived from a switch that happened: index 1 is traced and tab stays 1.
        if (nIndex == 2) tab = 2;
    }
    void WillOpen() override {
        trace_.push_back("store:WillOpen");
        open = true;
    }
    void DidHide() override {
        trace_.push_back("store:DidHide");
        // The root survives a hide. Whether the store counts as open rests on this flag alone, not
        // on the root existing.
        open = false;
    }
    bool IsOpen() const override { return open; }

    engine::RefPtr<engine::Node> root;
    int tab = 1;
    bool open = false;

private:
    Trace& trace_;
};

// Reads the player's task list as the real task controller does: an empty list refuses.
class TestTasks : public TaskCtlPort {
public:
    explicit TestTasks(Trace& trace) : trace_(trace) {}
    // The layer is made only once the count check has passed, so after a refusal GetViewLayer
    // still returns null. A later call can succeed if taskCount has been raised in between.
    bool Init() override {
        trace_.push_back("tasks:Init");
        if (taskCount == 0) {
            gMessageBox->ShowMessageBox("任务列表为空，任务已全部完成!");
            return false;
        }
        layer = NamedLayer("tasks");
        return true;
    }
    engine::Node* GetViewLayer() override { return layer.Get(); }

    int taskCount = 0;
    engine::RefPtr<engine::TouchGroup> layer;

private:
    Trace& trace_;
};

class TestWorldBoss : public WorldBossCtlPort {
public:
    explicit TestWorldBoss(Trace& trace) : trace_(trace) {}
    void Init() override { trace_.push_back("boss:Init"); }
    // Builds on demand and keeps the layer, so repeated calls add one "boss:build" to the trace
    // until DidCloseUI drops the layer.
    engine::Node* GetUILayer() override {
        if (!layer) {
            trace_.push_back("boss:build");
            layer = NamedLayer("worldBoss");
        }
        return layer.Get();
    }
    void WillOpenUI() override { trace_.push_back("boss:WillOpenUI"); }
    void DidCloseUI() override {
        trace_.push_back("boss:DidCloseUI");
        layer.Reset();
    }
    engine::RefPtr<engine::TouchGroup> layer;

private:
    Trace& trace_;
};

class TestServerList : public ServerListPort {
public:
    explicit TestServerList(Trace& trace) : trace_(trace) {}
    // Records the server array as JSON text, so the trace shows which list was used: an array
    // holding 1 becomes "servers:Init([1])". The second value and the callback are ignored.
    void Init(const engine::Value& servers, const engine::Value&, std::function<void()>) override {
        trace_.push_back("servers:Init(" + servers.dump() + ")");
        layer = NamedLayer("serverList");
    }
    engine::Node* GetUILayer() override { return layer.Get(); }
    engine::RefPtr<engine::TouchGroup> layer;

private:
    Trace& trace_;
};

class TestValhalla : public ValhallaUIPort {
public:
    explicit TestValhalla(Trace& trace) : trace_(trace) {}
    engine::Node* GetSimpleUILayer(std::int64_t cardId) override {
        // The id matters only while no card is held. Asking for 10011 and then 10022 without
        // DestroySimpleCard in between returns the layer named "card10011" both times.
        if (!simple) simple = NamedLayer("card" + std::to_string(cardId));
        return simple.Get();
    }
    void DestroySimpleCard() override { simple.Reset(); }
    void HypeLinkToSummon(int page) override { trace_.push_back("summon:page(" + std::to_string(page) + ")"); }
    // This fake serves the simple card and the summon link; it has no module root to offer.
    engine::Node* GetModuleRoot() override { return nullptr; }
    void SafeRemoveRoot() override {}
    void Destroy() override {}
    engine::RefPtr<engine::TouchGroup> simple;

private:
    Trace& trace_;
};

class TestLibrary : public LibraryUICtlPort {
public:
    explicit TestLibrary(Trace& trace) : trace_(trace) {}
    engine::RefPtr<engine::Node> GetRoot(int tab) override {
        // The tab is used only when the root is built. Later calls return the same root whatever
        // tab they pass, until DidHide releases it.
        if (!root) {
            trace_.push_back("library:build(" + std::to_string(tab) + ")");
            root = NamedLayer("library" + std::to_string(tab));
        }
        return root;
    }
    void DidHide() override {
        // The parent holds its own reference to the child, so resetting root alone would leave the
        // old layer on screen.
        if (root) root->RemoveFromParent(true);
        root.Reset();
    }
    engine::RefPtr<engine::Node> root;

private:
    Trace& trace_;
};

// The three screens that guild wars use together. They share one trace, so the order of calls
// across them can be compared as a single list.
struct UnionWarsScreens {
    class Before : public UnionWarsBeforeFightPort {
    public:
        explicit Before(Trace& trace) : trace_(trace) {}
        void InitStatus() override { trace_.push_back("before:InitStatus"); }
        void RegNetCallback(int protoId, std::function<void(const engine::Value&)> cb) override {
            trace_.push_back("before:RegNetCallback(" + std::to_string(protoId) + ")");
            callback = std::move(cb);
        }
        void Init() override { trace_.push_back("before:Init"); }
        void Reset() override { trace_.push_back("before:Reset"); }
        // Public so that a test can play the server's reply by calling it directly, without a
        // network.
        std::function<void(const engine::Value&)> callback;

    private:
        Trace& trace_;
    };
    class Record : public UnionWarsFightRecordPort {
    public:
        explicit Record(Trace& trace) : trace_(trace) {}
        void Init() override { trace_.push_back("record:Init"); }
        void Reset() override { trace_.push_back("record:Reset"); }

    private:
        Trace& trace_;
    };
    class Wars : public UnionWarsUIPort {
    public:
        explicit Wars(Trace& trace) : trace_(trace) {}
        void Init(const engine::Value& type) override {
            trace_.push_back("wars:Init(" + type.dump() + ")");
            layer = NamedLayer("unionWars");
        }
        engine::Node* GetLayer() override { return layer.Get(); }
        void Destroy() override {
            trace_.push_back("wars:Destroy");
            // Takes the layer off its parent but keeps the reference, so GetLayer still returns it
            // afterwards.
            if (layer) layer->RemoveFromParent(true);
        }
        void FleshUiAfterExitCurrentWars() override { trace_.push_back("wars:Flesh"); }
        engine::RefPtr<engine::TouchGroup> layer;

    private:
        Trace& trace_;
    };
};

TEST_F(CatalogueTest, StoreOpensOnTopOfTheSecondLevelAndOnlyIndexTwoSwitchesToRecharge) {
    TestStore* store = nullptr;
    Register<StoreCtlPort, TestStore>(&store);
    gUIMgr->OpenStoreUI(1);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(ports.trace, (Trace{"store:Init", "store:SelectOpenTab(1)", "store:WillOpen"}));
    EXPECT_EQ(store->tab, 1) << "index 1 keeps the tab";
    EXPECT_TRUE(log.Contains("打开啊充值1"));

    // Puts another screen on top, so that the second open has something to rise above.
    mainScene->AddSecondPanel(NamedLayer("teamSet"));
    EXPECT_NE(SecondLevelTop(), store->root.Get());
    ports.trace.clear();
    gUIMgr->OpenStoreUI(2);
    EXPECT_EQ(ports.trace, (Trace{"store:SelectOpenTab(2)", "store:WillOpen"})) << "made and initialised once";
    EXPECT_EQ(SecondLevelTop(), store->root.Get()) << "moved above the other second-level screens";
    // Two children, teamSet and the store: the store's root was moved up, not added a second time.
    EXPECT_EQ(SecondLevelCount(), 2u);
    EXPECT_EQ(store->tab, 2);

    ports.trace.clear();
    gUIMgr->OpenStoreUI();
    EXPECT_EQ(ports.trace, (Trace{"store:WillOpen"})) << "no index: no tab switch";
    gUIMgr->CloseStoreUI();
    // The store object outlives the close, which is why its root and flag can still be read here.
    EXPECT_EQ(store->root->GetParent(), nullptr);
    EXPECT_FALSE(store->open);
    ports.trace.clear();
    gUIMgr->CloseStoreUI();
    EXPECT_TRUE(ports.trace.empty()) << "a closed store is not hidden again";
}

TEST_F(CatalogueTest, CloseStoreBeforeAnyStoreOnlyLogs) {
    Register<StoreCtlPort, TestStore>();
    gUIMgr->CloseStoreUI();
    EXPECT_TRUE(log.Contains("gStoreCtl is nil!"));
    EXPECT_TRUE(ports.trace.empty());
    // Find looks up a held screen without running the factory, so null here shows that the close
    // did not create one just to hide it.
    EXPECT_EQ(gUIMgr->Catalogue().Find<StoreCtlPort>(), nullptr) << "the close makes no store";
}

TEST_F(CatalogueTest, EmptyTaskListShowsTheMessageAndAddsNothing) {
    TestTasks* tasks = nullptr;
    Register<TaskCtlPort, TestTasks>(&tasks);
    // The later comparison is made while the message box is still up, so showing the box must not
    // change this count either.
    const std::size_t before = gUICtl->layerMain->GetChildrenCount();
    gUIMgr->OpenTaskSystem();
    EXPECT_TRUE(BoxShows("任务列表为空，任务已全部完成!"));
    EXPECT_EQ(gUICtl->layerMain->GetChildrenCount(), before);
    driver_.Tap("panelBox/panel1/btnOk");

    // Set on the screen that the refused open made. The second open succeeds only if that same
    // screen is kept and its Init runs again, since the layer is made nowhere else.
    tasks->taskCount = 3;
    gUIMgr->OpenTaskSystem();
    EXPECT_TRUE(OnMainLayer(tasks->layer.Get()));
}

TEST_F(CatalogueTest, WorldBossBelowItsLevelShowsTheLockTipsAndKeepsTheMusic) {
    Register<WorldBossCtlPort, TestWorldBoss>();
    // One below the required 35; SetUp had left the player at 60.
    SetPlayerLevel(34);
    const std::string music = LastMusic();
    gUIMgr->OpenWorldBossUI();
    EXPECT_TRUE(BoxShows("等级不足，世界BOSS35级开放！"));
    EXPECT_TRUE(ports.trace.empty()) << "nothing made";
    EXPECT_EQ(LastMusic(), music);
    // Pins the actual track. LastMusic returns an empty string when nothing was played, and two
    // empty strings would also satisfy the comparison above.
    EXPECT_EQ(music, "playMusic res/sounds/music_main.mp3 loop");
}

TEST_F(CatalogueTest, WorldBossOpensWithBossMusicAndItsCloseForgetsItSoTheNextOpenBuildsAnew) {
    TestWorldBoss* boss = nullptr;
    Register<WorldBossCtlPort, TestWorldBoss>(&boss);
    // Exactly the required level, so the limit is inclusive.
    SetPlayerLevel(35);
    gUIMgr->OpenWorldBossUI();
    EXPECT_EQ(ports.trace, (Trace{"boss:Init", "boss:build", "boss:WillOpenUI"}));
    EXPECT_TRUE(OnMainLayer(boss->layer.Get()));
    EXPECT_EQ(LastMusic(), "playMusic res/sounds/music_boss.mp3 loop");
    // The guide hears of the open after a step, not during the call: the exact trace comparison
    // above, made before this step, has no guide entry.
    Step();
    EXPECT_EQ(ports.trace.back(), "guide:DidOpenUI(43,-)");

    ports.trace.clear();
    gUIMgr->CloseWorldBossUI();
    EXPECT_EQ(ports.trace, (Trace{"boss:DidCloseUI"}));
    EXPECT_EQ(LastMusic(), "playMusic res/sounds/music_main.mp3 loop");
    EXPECT_EQ(gUIMgr->Catalogue().Find<WorldBossCtlPort>(), nullptr);
    ports.trace.clear();
    gUIMgr->CloseWorldBossUI();
    EXPECT_TRUE(ports.trace.empty());
    gUIMgr->OpenWorldBossUI();
    // A second "boss:Init" shows that a new screen was made, rather than the closed one being
    // shown again.
    EXPECT_EQ(ports.trace, (Trace{"boss:Init", "boss:build", "boss:WillOpenUI"}));
}

// The level of 60 from SetUp lets the boss open. The full clear must then go through DidCloseUI
// and also drop the screen from the catalogue.
TEST_F(CatalogueTest, FullClearClosesAHeldWorldBoss) {
    Register<WorldBossCtlPort, TestWorldBoss>();
    gUIMgr->OpenWorldBossUI();
    ports.trace.clear();
    gUIMgr->CloseAllUI();
    EXPECT_EQ(ports.trace, (Trace{"boss:DidCloseUI"}));
    EXPECT_EQ(gUIMgr->Catalogue().Find<WorldBossCtlPort>(), nullptr);
}

class TestIntro : public IntroPort {
public:
    explicit TestIntro(Trace& trace) : trace_(trace) {}
    // Leaves no trace entry, so the opening screens' expected traces begin with the dialogue.
    void Init(std::function<void()>) override { layer = NamedLayer("intro"); }
    engine::Node* getIntroLayer() override { return layer.Get(); }
    void DesToryAllRes() override { trace_.push_back("intro:DesToryAllRes"); }
    engine::RefPtr<engine::TouchGroup> layer;

private:
    Trace& trace_;
};

class TestOpeningDialogue : public OpeningDialoguePort {
public:
    explicit TestOpeningDialogue(Trace& trace) : trace_(trace) {}
    engine::Node* GetUILayer() override {
        if (!layer) layer = NamedLayer("dialogue");
        return layer.Get();
    }
    void ShowOpenDialogue(std::function<void()>) override {
        // Notes whether the layer already has its parent at the moment of the call. Starting the
        // dialogue before adding its layer would record "off" instead of "added".
        trace_.push_back(std::string("dialogue:Show(") + (OnMainLayerNow() ? "added" : "off") + ")");
    }
    void CloseGetName() override { trace_.push_back("dialogue:CloseGetName"); }
    void DesToryAllRes() override { trace_.push_back("dialogue:DesToryAllRes"); }
    bool OnMainLayerNow() const { return layer && layer->GetParent() == gUICtl->layerMain.Get(); }
    engine::RefPtr<engine::TouchGroup> layer;

private:
    Trace& trace_;
};

TEST_F(CatalogueTest, OpeningScreensGoToTheMainLayerAndTheFullClearReleasesThem) {
    TestIntro* intro = nullptr;
    Register<IntroPort, TestIntro>(&intro);
    Register<OpeningDialoguePort, TestOpeningDialogue>();
    gUIMgr->ShowIntroUI({});
    EXPECT_TRUE(OnMainLayer(intro->layer.Get()));
    gUIMgr->ShowBeginDialogue({});
    EXPECT_EQ(ports.trace, (Trace{"dialogue:Show(added)"})) << "the layer is added before the dialogue starts";
    gUIMgr->CloseAllUI();
    // The trace was not cleared, so the earlier entry still leads. The intro is released before
    // the dialogue.
    EXPECT_EQ(ports.trace, (Trace{"dialogue:Show(added)", "intro:DesToryAllRes", "dialogue:DesToryAllRes"}));
}

TEST_F(CatalogueTest, ServerListIsHeldAndNotAddedTwice) {
    Register<ServerListPort, TestServerList>();
    ServerListPort* list = gUIMgr->OpenServerList(engine::Value::array({1}), {}, {});
    ASSERT_NE(list, nullptr);
    // The second open returns the held list and ignores its new servers: the trace below has no
    // entry for the array holding 2. After the close, the array holding 3 does reach Init.
    EXPECT_EQ(gUIMgr->OpenServerList(engine::Value::array({2}), {}, {}), list);
    EXPECT_EQ(ports.trace, (Trace{"servers:Init([1])"}));
    EXPECT_TRUE(OnMainLayer(list->GetUILayer()));
    gUIMgr->CloseServerList();
    EXPECT_EQ(gUIMgr->Catalogue().Find<ServerListPort>(), nullptr);
    gUIMgr->OpenServerList(engine::Value::array({3}), {}, {});
    EXPECT_EQ(ports.trace.back(), "servers:Init([3])");
}

TEST_F(CatalogueTest, SimpleCardAfterACloseShowsTheNewCard) {
    TestValhalla* summon = nullptr;
    Register<ValhallaUIPort, TestValhalla>(&summon);
    gUIMgr->OpenSimpleCard(10011);
    // Holds its own reference, because closing makes the screen drop the layer and its parent
    // could not be checked otherwise.
    engine::RefPtr<engine::TouchGroup> first = summon->simple;
    EXPECT_TRUE(OnMainLayer(first.Get()));
    gUIMgr->CloseSimpleCard();
    EXPECT_EQ(first->GetParent(), nullptr);
    gUIMgr->OpenSimpleCard(10022);
    // The fake hands back a held layer whatever the id, so this name appears only if the close
    // really released card 10011.
    EXPECT_EQ(summon->simple->GetName(), "card10022");
    EXPECT_TRUE(OnMainLayer(summon->simple.Get()));
}

TEST_F(CatalogueTest, DataRoomKeepsTheTabItWasBuiltOnUntilItCloses) {
    TestLibrary* library = nullptr;
    Register<LibraryUICtlPort, TestLibrary>(&library);
    gUIMgr->OpenLibraryPartialUI(1);
    // Asks for tab 3 while the root built on tab 1 is held, so no second build is traced. After
    // the close, the same request builds "library3".
    gUIMgr->OpenLibraryPartialUI(3);
    EXPECT_EQ(ports.trace, (Trace{"library:build(1)"}));
    EXPECT_EQ(SecondLevelTop(), library->root.Get());
    gUIMgr->CloseLibraryPartialUI();
    gUIMgr->OpenLibraryPartialUI(3);
    EXPECT_EQ(ports.trace.back(), "library:build(3)");
}

struct UnionWarsCase {
    const char* name;
    engine::Value data;
    const char* box;  // nullptr: the war screen opens
};

TEST_F(CatalogueTest, GuildWarsOpenOnlyForAMemberOfAGuildOfTheLevel) {
    // Each refusal isolates one condition: NoGuild has its level flag met, and GuildLevelTooLow is
    // in a guild. The level flag comes both as a number and as text, and the text "0" must count
    // as not met although it is not an empty string.
    const UnionWarsCase cases[] = {
        {"NoGuild", {{"isHavenUnion", 0}, {"isMeetLv", 1}}, "你尚未加入公会，无法参加工会战"},
        {"GuildLevelTooLow", {{"isHavenUnion", 1}, {"isMeetLv", "0"}}, "公会等级尚未满足"},
        {"Allowed", {{"isHavenUnion", 1}, {"isMeetLv", "1"}}, nullptr},
    };
    for (const UnionWarsCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Null at the start of each case, so the assertion after the open proves that registering
        // again leads to a newly made screen. The factories keep the addresses of these locals and
        // so must run within the same pass of the loop.
        UnionWarsScreens::Before* before = nullptr;
        UnionWarsScreens::Wars* wars = nullptr;
        Register<UnionWarsBeforeFightPort, UnionWarsScreens::Before>(&before);
        Register<UnionWarsFightRecordPort, UnionWarsScreens::Record>();
        Register<UnionWarsUIPort, UnionWarsScreens::Wars>(&wars);
        ports.trace.clear();
        gUIMgr->OpenUnionWars(2);
        ASSERT_NE(before, nullptr);
        ASSERT_TRUE(before->callback);
        // Opening only prepares the status request. The record and war screens do not appear until
        // the reply arrives through the callback.
        EXPECT_EQ(ports.trace, (Trace{"before:InitStatus", "before:RegNetCallback(" +
                                                               std::to_string(ProtoId::NE_UNIONWARS_STATUS_RESP) + ")"}));
        before->callback(c.data);
        if (c.box != nullptr) {
            EXPECT_TRUE(BoxShows(c.box));
            EXPECT_EQ(wars, nullptr) << "no war screen made";
            driver_.Tap("panelBox/panel1/btnOk");
            // A refused case has no war screen to inspect or close.
            continue;
        }
        // Writes the message id as a literal, which pins the constant used above to 2401. The
        // final entry shows the 2 given to OpenUnionWars reaching the war screen.
        EXPECT_EQ(ports.trace, (Trace{"before:InitStatus", "before:RegNetCallback(2401)", "before:Init", "record:Init",
                                      "wars:Init(2)"}));
        ASSERT_NE(wars, nullptr);
        EXPECT_TRUE(OnMainLayer(wars->layer.Get()));
        ports.trace.clear();
        gUIMgr->CloseUnionWars();
        // The war screen goes first, then its two helpers are reset, and last the main scene is
        // told to switch, which empties its second-level container.
        EXPECT_EQ(ports.trace, (Trace{"wars:Destroy", "before:Reset", "record:Reset",
                                      "main:HyperlinkOpenSubUI(3)"}));
    }
}

TEST_F(CatalogueTest, AnOperationWhoseScreenIsNotBuiltLogsItsNameAndOpensNothing) {
    const std::size_t before = gUICtl->layerMain->GetChildrenCount();
    // a maker that makes nothing stands for a screen that is not built
    gUIMgr->Catalogue().Register<TrainTipsEquipImprovePort>([] { return std::unique_ptr<TrainTipsEquipImprovePort>(); });
    // The factory does run but yields null, so the operation must stop after logging rather than
    // use the result.
    gUIMgr->OpenTrainTipsEquipImproveUI(engine::Value::object());
    EXPECT_TRUE(log.Contains("OpenTrainTipsEquipImproveUI: screen gTrainTipsEquipImproveCtl"));
    EXPECT_EQ(gUICtl->layerMain->GetChildrenCount(), before);
    // Closing with no screen held must be harmless. The exchange close that follows reports in the
    // log that its screen was never opened.
    gUIMgr->CloseTrainTipsEquipImproveUI();
    gUIMgr->CloseExchangeUI();
    EXPECT_TRUE(log.Contains(">> Error, ExchangeUI never open!!!"));
}

}  // namespace
}  // namespace framework_test
