/*
 * Gives the tests a connected competition module whose neighbours record what they are asked to
 * do. CompetitionTest::SetUp puts the recording ports into the catalogue of gUIMgr, opens the main
 * scene on the competition and connects. A test then calls Open, taps through driver, and reads
 * what reached the game server with Sent and LastSent. A battle the module starts lands in the
 * battles vector through FakeBattleScene and stays open until the test calls its finish callback.
 * Open and Leave play the main scene's part, so a Leave belongs between two calls of Open.
 */
#pragma once
// The competition module as a player meets it, over loopback: a stand-in main scene holding the
// module's root, a recording guide, team formation and battle scene (the battle ends when the test
// says so), the player's attack team and the fixtures of fight/competition.json.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/ui/panel.h"
#include "engine/ui/touch_group.h"
#include "game/common/global_ref.h"
#include "game/data/card_list_data.h"
#include "game/data/data_manager.h"
#include "game/data/prop_list_data.h"
#include "game/scene/fight/fight_layer.h"
#include "game/system/event/event_id.h"
#include "game/system/event/event_system.h"
#include "game/ui/competition/competition_ctl.h"
#include "game/ui/fight/fight_data.h"
#include "game/ui/screen_maker.h"
#include "game/ui/ui_def.h"
#include "game/ui/ui_manager.h"
#include "game/ui/ui_ports.h"
#include "game/ui/ui_ports_modules.h"
#include "game/ui/message_box.h"
#include "support/kept_screens.h"
#include "support/net_client.h"
#include "support/screen_driver.h"
#include "testserver/lib/game_servers.h"

namespace competition_test {

// Counts the sweep pop-ups the tower asks for, in place of the real pop-up.
struct SweepCounter : SaoDangPort {
    // Holds a reference, so the count outlives the pop-up object; the caller's int must outlive
    // both.
    explicit SweepCounter(int& n) : shown(n) {}
    void ShowTowerSaoDang(const engine::Value&) override { ++shown; }
    int& shown;
};
// The factory captures shown by reference and hands it to each counter it makes, so two pop-ups
// give 2 in the same int. Keep that int alive as long as an event can still ask for the pop-up.
inline void CountSweepPopups(int& shown) {
    gUIMgr->Catalogue().Register<SaoDangPort>([&shown] { return std::make_unique<SweepCounter>(shown); });
}

// Owns the layer and the root panel through RefPtr; both getters return null until Init has run.
// The second-panel calls are ignored, and hyperlink ids are kept in opened.
class HostScene : public MainSceneCtlPort {
public:
    void Init(int) override {
        layer = engine::MakeRef<engine::TouchGroup>();
        root = engine::MakeRef<engine::Panel>();
        root->SetName("mainRoot");
        root->SetContentSize({960, 640});
        layer->AddWidget(root);
    }
    engine::Node* GetUILayer() override { return layer.Get(); }
    engine::Widget* GetRoot() override { return root.Get(); }
    void HyperlinkOpenSubUI(int id) override { opened.push_back(id); }
    void AddSecondPanel(const engine::RefPtr<engine::Node>&) override {}
    void RemoveAllSecondPanel() override {}
    void Destroy() override {}
    engine::RefPtr<engine::TouchGroup> layer;
    engine::RefPtr<engine::Panel> root;
    std::vector<int> opened;
};

class Guide : public BeginnerGuidePort {
public:
    // Both vectors grow in one call, so equal indexes describe the same opening. A test that
    // clears just one of them can still compare the two back() entries, but no longer the indexes.
    void DidOpenUI(int id, engine::Widget* root) override {
        opened.push_back(id);
        roots.push_back(root);
    }
    void Init() override { trace.push_back("init"); }
    void ShowModuleGuide(int m) override { trace.push_back("module " + std::to_string(m)); }
    bool IsShowGuideNow() override { return showing; }
    int GetNowStep() override { return 0; }
    int GetNowModel() override { return model; }
    std::vector<int> opened;
    std::vector<engine::Widget*> roots;
    // Holds Init and ShowModuleGuide in the order of their calls, for example "init" and then
    // "module 13", so a test can check the order as well as the calls.
    std::vector<std::string> trace;
    // With showing false and model -1 the guide reports that it is idle; a test sets both fields
    // to put the module into a guide step.
    bool showing = false;
    int model = -1;
};

class Team : public TeamCtlPort {
public:
    // Keeps the team type and the close callback without opening a screen. SetUp causes one such
    // call itself and then clears teamTypes, so the entries a test sees come from its own actions.
    void EnterTeamSet(const TeamSetArgs& args) override {
        teamTypes.push_back(args.teamType);
        close = args.closeCallback;
    }
    void ExitTeamSet() override {}
    void DestroyTeamSet() override { ++destroyed; }
    void EnterCardList(std::shared_ptr<CardListTarget>) override {}
    void ExitCardList() override {}
    void DestroyCardList() override {}
    void SetCardListData(std::shared_ptr<CardListTarget>) override {}
    std::vector<int> teamTypes;
    std::function<void()> close;
    int destroyed = 0;
};

// The battle as the entry hands it over; the test ends it.
struct Battle {
    FightData record;
    FightFinishCallback finish;
    std::shared_ptr<FightDelegate> delegate;
    // Init overwrites this with the code the module passed, so a -1 would mean that no scene took
    // the battle over.
    int skipCode = -1;
    std::optional<std::string> background;
    bool exited = false;
};

class FakeBattleScene : public PvPFightScenePort {
public:
    // The vector belongs to the fixture, so a battle's record and callback stay readable after the
    // scene object is gone.
    explicit FakeBattleScene(std::vector<std::shared_ptr<Battle>>& battles) : battles_(battles) {}
    // Stores the finish callback without calling it, which leaves the battle running for as long
    // as the test wants. The entry goes to the back of the vector, so battles[0] is the first
    // battle started.
    void Init(const FightData& record, FightFinishCallback finish, std::shared_ptr<FightDelegate> delegate, int skip) override {
        auto b = std::make_shared<Battle>();
        b->record = record;
        b->finish = std::move(finish);
        b->delegate = std::move(delegate);
        b->skipCode = skip;
        battles_.push_back(b);
        node_ = engine::MakeRef<engine::Node>();
    }
    // Marks the newest battle, so it has to follow Init: called earlier it would change the
    // previous battle, or nothing when there is none.
    void SetBackgroud(std::optional<std::string> bg) override {
        if (!battles_.empty()) battles_.back()->background = bg;
    }
    engine::Node* GetRootNode() const override { return node_.Get(); }
    bool IsPvP() const override { return true; }
    void ExitFight(int) override {}

private:
    std::vector<std::shared_ptr<Battle>>& battles_;
    engine::RefPtr<engine::Node> node_;
};

class CompetitionTest : public testsupport::NetClientTest {
protected:
    static constexpr std::int64_t kGeneralCard = 900005;

    // The ports are registered before OpenMainScene, because the scene opened there has to be the
    // HostScene. The guide and the team are made by the two calls that follow it; team is
    // dereferenced right afterwards, so those calls can't move below the clear.
    void SetUp() override {
        NetClientTest::SetUp();
        engine::AudioEngine::Shared().UseNullBackend();
        global_ref::CreateSoundMgr();
        gUIMgr->OpenUIScene();
        test_support::RegisterKept<MainSceneCtlPort>(gUIMgr->Catalogue(), host);
        test_support::RegisterKept<BeginnerGuidePort>(gUIMgr->Catalogue(), guide);
        test_support::RegisterKept<TeamCtlPort>(gUIMgr->Catalogue(), team);
        RegisterNewScreen<PvPFightScenePort>(gUIMgr->Catalogue(),
                                             [this] { return std::make_shared<FakeBattleScene>(battles); });
        gUIMgr->OpenMainScene(UIDef::UI_ID_COMPETITION);
        gUIMgr->IsShowNewUserGuide();  // makes the recording guide
        gUIMgr->OpenTeamSetUI({{}, 0});  // makes the recording team
        team->teamTypes.clear();
        UserInfo& u = gDataMgr->GetUserinfo();
        u.level = 40;
        u.userName = "测试玩家";
        u.fightSuccPoint[4] = 250;
        u.fightCount = {{7, 9}, {1, 20}};
        // The current floor lies below the best one, 105 against 108. A test that moves
        // lastTowerId to 106 expects the label 第6层.
        u.lastTowerId = 105;
        u.maxTowerId = 108;
        SetGeneral(true);
        // Owner and name together identify this handler; TearDown passes the same pair to take it
        // off again.
        gEvent->Reg(gEventId.E_NEWER_GUIDE_NEXT_STEP, this, "guide-next", [this](const EventArg&) { ++guideNext; });
        ConnectGame();
    }
    // The handler captures this, so it is removed while the fixture still exists and before the
    // base class takes the rest down.
    void TearDown() override {
        gEvent->Remove(gEventId.E_NEWER_GUIDE_NEXT_STEP, this, "guide-next");
        NetClientTest::TearDown();
    }
    // The card is inserted once, however often this is called, and stays in the card list when
    // present is false; that case just empties slot 5 of the attack team.
    void SetGeneral(bool present) {
        CardInfoListResp card;
        card.userCardId = kGeneralCard;
        card.cardId = 10001;
        card.quality = 1;
        if (!cardlistData().ExistCardInfo(kGeneralCard)) cardlistData().InsertCardData(card);
        teamlistData().SetUserCardId(TeamListData::TEAM_TYPE_ATTACK, 5, present ? std::optional<std::int64_t>(kGeneralCard) : std::nullopt);
    }
    // Asks the catalogue again on each call instead of keeping a pointer, so it also works after a
    // test has destroyed the module. A module of another type would come back as null.
    CompetitionCtl* Module() {
        return dynamic_cast<CompetitionCtl*>(gUIMgr->Catalogue().Get<CompetitionModulePort>("test"));
    }
    // The main scene entering the module.
    void Open() {
        // The root has to hang in the scene before WillOpen runs, as it would when the main scene
        // enters the module. The two frames let the opening settle before a test taps.
        engine::Node* root = Module()->GetModuleRoot();
        host->root->AddChild(engine::RefPtr<engine::Node>(root));
        Module()->WillOpen();
        Frames(2);
    }
    // Takes the root off the scene first and then tells the module it is hidden. The module itself
    // is not destroyed, so a later Open shows the same tabs again.
    void Leave() {
        Module()->SafeRemoveRoot();
        Module()->DidHide();
    }
    CompetitionUI& Tabs() { return *Module()->GetCompetitionUI(); }
    void Frames(int n, float dt = 1.0f / 60) { driver.Step(dt, n); }
    // Counts since the server started, not since the last check. Tests therefore compare with a
    // running total, or take the count before an action and wait for one more.
    std::size_t Sent(std::uint32_t id) const { return servers->game.ReceivedWith(id).size(); }
    // Gives an empty value when nothing was sent under this id, so a comparison on it fails
    // instead of reading past the end.
    engine::Value LastSent(std::uint32_t id) const {
        auto all = servers->game.ReceivedWith(id);
        return all.empty() ? engine::Value() : all.back().json;
    }
    // Waits until `id` has been sent `count` times and its replies handled.
    bool WaitSent(std::uint32_t id, std::size_t count) {
        const bool sent = StepUntil([&] { return Sent(id) >= count; });
        Frames(3);
        StepUntil([] { return false; }, 30);
        return sent;
    }
    void Bind(std::uint32_t id, const std::string& name) {
        servers->game.OnReply(id, testserver::CompetitionReply(testserver::DefaultFixtureDir(), name));
    }
    std::string Text(const std::string& path) const { return driver.TextOf(path); }
    bool Visible(const std::string& path) const { return driver.IsVisible(path); }
    // The shown box's text; a titled box as "title|text".
    std::string BoxText() const {
        if (gMessageBox == nullptr || !gMessageBox->isShown) return "";
        // The box has two layouts, and the visible parent of lblMsg tells which one is in use.
        // Without a title lblContent holds the text; with one the result is, for example, "A|B"
        // for title A and message B.
        const engine::Node* titled = gMessageBox->lblMsg->GetParent();
        if (titled == nullptr || !titled->IsVisible()) return gMessageBox->lblContent->GetText();
        return gMessageBox->lblTitle->GetText() + "|" + gMessageBox->lblMsg->GetText();
    }
    void CloseBox() {
        if (gMessageBox != nullptr && gMessageBox->isShown) gMessageBox->Close();
    }

    HostScene* host = nullptr;
    Guide* guide = nullptr;
    Team* team = nullptr;
    std::vector<std::shared_ptr<Battle>> battles;
    int guideNext = 0;
    testing_support::ScreenDriver driver;
};

}  // namespace competition_test
