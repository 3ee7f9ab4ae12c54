// The bodies of large replies are built in chunks, and a piece moved out of one keeps its whole
// chunk alive. After a sign-in and a walk through the modules, with the player back on the home
// page, whatever the client keeps of its replies must be its own copy: no chunk of a reply's
// parse may still be held.
//
// Each step of the walk is shown to have done what a player's taps do: each tap reached its
// button (not the task offer over the home page, nor nothing), the step built the screen's layout
// and a widget of that screen is on show, its request went out and the client received its
// reply, and a step whose reply is large had that reply built in chunks. A check of the chunks
// kept after a tap that opened nothing would look at a client that did nothing.
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "engine/clock.h"
#include "engine/value_memory.h"
#include "game/data/data_manager.h"
#include "game/data/reader/config_reader.h"
#include "game/net/net.h"
#include "game/net/net_response.h"
#include "game/net/proto_dispatch.h"
#include "game/scene/fight/fight_scene.h"
#include "game/scene/fight/fight_scene_entry.h"
#include "game/ui/communication/social_const_define.h"
#include "game/ui/login/login_fixture.h"
#include "game/ui/mainpage/mainpage_ui.h"
#include "game/ui/mainscene/main_modules.h"
#include "game/ui/mainscene/mainscene_ctl.h"
#include "game/ui/task/task_ctl.h"
#include "game/ui/train/train_ctl.h"
#include "game/ui/ui_def.h"
#include "support/layout_record.h"
#include "support/net_pump.h"

namespace {

namespace memory = engine::value_memory;

// Where a tap of a step finds its button: on the home page, on the module bar, or on a screen the
// step built, by its layout file.
enum class On { Home, Bar, Screen };
struct StepTap {
    On on;
    const char* path;              // the button's name path; on a screen, a lone name is the last one on show
    const char* layout = nullptr;  // the screen's layout, for On::Screen
    int settleMillis = 1200;       // the time its screen takes to answer
};

class ReplyMemoryTest;

// One step of the walk from the home page: a screen no button leads to opened first, the buttons
// tapped in turn, the layout the step's screen is built from and a widget of that screen on show
// afterwards, the request the step ends with and whether its reply is large enough to be built
// in chunks.
struct WalkStep {
    const char* name;
    void (ReplyMemoryTest::*open)();
    std::vector<StepTap> taps;
    const char* layout;
    const char* shown;
    std::uint32_t request;  // 0: the screen opens from what the client holds
    bool chunked;
};

StepTap Home(const char* button) { return {On::Home, button}; }
StepTap Bar(const char* button) { return {On::Bar, button}; }
StepTap In(const char* layout, const char* path, int settleMillis = 1200) { return {On::Screen, path, layout, settleMillis}; }

std::string Joined(const std::set<std::string>& names) {
    std::string out;
    for (const std::string& n : names) out += (out.empty() ? "" : ", ") + n;
    return out.empty() ? "nothing" : out;
}

// Counts the replies of one id that the client takes in, at its dispatch, for as long as it lives.
class ReplyCount {
public:
    explicit ReplyCount(std::uint32_t id) : id_(static_cast<int>(id)) {
        auto bound = gProtoDispatch->handlerMap.find(id_);
        if (id_ == 0 || bound == gProtoDispatch->handlerMap.end()) return;
        inner_ = bound->second.handler;
        bound->second.handler = [this](engine::Value& record) {
            ++count;
            inner_(record);
        };
        wrapped_ = true;
    }
    ~ReplyCount() {
        auto bound = gProtoDispatch->handlerMap.find(id_);
        if (wrapped_ && bound != gProtoDispatch->handlerMap.end()) bound->second.handler = inner_;
    }
    ReplyCount(const ReplyCount&) = delete;
    ReplyCount& operator=(const ReplyCount&) = delete;
    bool Bound() const { return wrapped_; }
    int count = 0;

private:
    int id_;
    RespHandler inner_;
    bool wrapped_ = false;
};

class ReplyMemoryTest : public login_test::LoginCtlTest {
public:
    // The trial tower opens with the player's level; the veteran's is lower.
    void TowerLevel() { gDataMgr->GetUserinfo().level = 60; }
    // No button leads to the social screens or the guild wars: links and the screen manager do.
    // A page of the bundled server's guild list holds ten of its guilds, under the size whose
    // parse is built in chunks; this server answers all of them on one page.
    void GuildTab() {
        engine::Value page = testserver::LoadFixture(testserver::DefaultFixtureDir(), "union/replies")["2304"];
        servers->game.OnReply(2304, page);
        gUIMgr->HypeLinkToSocialContact(engine::Value(social::BTN_UNION), engine::Value());
    }
    void GuildWars() { gUIMgr->OpenUnionWars(engine::Value(1)); }

protected:
    void SetUp() override {
        engine::SetFixedNow(kNow);
        layouts.Start();
        LoginCtlTest::SetUp();
    }
    void TearDown() override {
        gTaskNetData().Destroy();
        LoginCtlTest::TearDown();
        engine::ResetClock();
    }
    static constexpr std::int64_t kNow = 1767258000;  // 2026-01-01 09:00:00 UTC

    void SignInAsVeteran() {
        gDataMgr->Init();
        gConfigReader->Init();
        gTaskNetData().Init();
        LogIn("veteran", "veteran1");
        ChooseServer(3);
        ASSERT_TRUE(LoggedInAfter(1));
        scene = dynamic_cast<MainSceneCtl*>(gUIMgr->GetMainSceneCtl());
        ASSERT_NE(scene, nullptr);
        page = dynamic_cast<MainPageUI*>(gUIMgr->Catalogue().Find<MainPageUIPort>());
        ASSERT_NE(page, nullptr);
        Settle(400);
        ConfirmNotices();
        Settle(300);
        BackHome();
    }
    // Back on the home page with every pop-up closed, the task offer that the home page shows
    // for a done task among them, as the player closes it; a battle a step began is left first.
    void BackHome() {
        if (FightScene* battle = FightSceneOf(gUIMgr->GetCurrentFightScene())) {
            battle->ExitFight(-1);
            Settle(600);
        }
        // the guild-war frame lies over the module bar until it is left
        gUIMgr->CloseUnionWars();
        for (int i = 0; i < 3 && BoxShown(); ++i) {
            AnswerBox();
            Step(0.2f);
        }
        gUIMgr->CloseActiveNotice();
        gUIMgr->CloseLoginReward();
        gUIMgr->CloseOnlineReward();
        gUIMgr->CloseAllRankUI();
        if (auto* task = dynamic_cast<TaskCtl*>(gUIMgr->Catalogue().Find<TaskCtlPort>())) task->Destroy();
        // the training chooser lies over the whole window until the player picks or leaves
        if (auto* train = dynamic_cast<TrainCtl*>(gUIMgr->Catalogue().Find<TrainModulePort>())) train->trainCheckBox.Destroy();
        scene->HyperlinkOpenSubUI(UIDef::UI_ID_MIAN_PAGE);
        Settle(1100);
        if (leaveOfferOpen) return;
        auto* offer = dynamic_cast<AutoTaskCtl*>(gUIMgr->Catalogue().Find<AutoTaskCtlPort>());
        if (offer != nullptr && offer->IsOpen()) {
            driver.Tap(*engine::FindWidget<engine::Widget>(*offer->Root(), "btnReturn", "AutoTask.json"));
            Step(0);
            EXPECT_FALSE(offer->IsOpen()) << "the task offer closed";
        }
    }
    // The button of a tap; a failure naming what is missing when there is none.
    engine::Widget* Button(const StepTap& tap) const {
        engine::Node* below = nullptr;
        switch (tap.on) {
            case On::Home: below = page->GetModuleRoot(); break;
            case On::Bar: below = scene->GetRoot(); break;
            case On::Screen: below = layouts.InScene(tap.layout); break;
        }
        if (below == nullptr) {
            ADD_FAILURE() << "no " << (tap.layout != nullptr ? tap.layout : "screen") << " in the scene for " << tap.path;
            return nullptr;
        }
        const bool lone = std::string_view(tap.path).find('/') == std::string_view::npos;
        engine::Widget* w = tap.on == On::Screen && lone ? testing_support::ScreenDriver::Shown(*below, tap.path)
                                                          : testing_support::ScreenDriver(below).Find(tap.path);
        if (w == nullptr) ADD_FAILURE() << "no " << tap.path << " in " << (tap.layout != nullptr ? tap.layout : "the frame");
        return w;
    }
    // The last lines of the log, for a screen that did not come.
    std::string Recent() const {
        std::string out;
        const auto& lines = log.Lines();
        for (std::size_t i = lines.size() > 12 ? lines.size() - 12 : 0; i < lines.size(); ++i) out += lines[i].text + "\n";
        return out;
    }
    // Chunks of reply parses held by values alone: the open chunk of this thread, where the
    // client parses, is given up first.
    static std::int64_t ReplyChunksKept() {
        memory::CloseOpenChunk();
        return memory::ChunksHeld(kReplyParseTag);
    }
    // Goes the step's way from the home page and checks what its taps did.
    void Walk(const WalkStep& step) {
        BackHome();
        layouts.Clear();
        const std::size_t sent = step.request != 0 ? servers->game.ReceivedWith(step.request).size() : 0;
        const std::int64_t opened = memory::ChunksOpened(kReplyParseTag);
        ReplyCount replies(step.request);
        ASSERT_TRUE(step.request == 0 || replies.Bound()) << "the client binds no reply " << step.request;
        if (step.open != nullptr) {
            (this->*step.open)();
            Settle();
        }
        for (const StepTap& tap : step.taps) {
            SCOPED_TRACE(tap.path);
            engine::Widget* button = Button(tap);
            ASSERT_NE(button, nullptr);
            ASSERT_TRUE(driver.Tap(*button)) << "the tap reached its button";
            Settle(tap.settleMillis);
        }
        // a battle's screen comes after its loading, and shows its parts after its entrance
        StepTimeUntil([&] {
            engine::Node* built = layouts.InScene(step.layout);
            return built != nullptr && testing_support::ScreenDriver::Shown(*built, step.shown) != nullptr;
        }, 20000);
        engine::Node* screen = layouts.InScene(step.layout);
        ASSERT_NE(screen, nullptr) << step.layout << " on show; built " << Joined(layouts.Opened()) << "; box '" << BoxText()
                                   << "'\n" << Recent();
        EXPECT_NE(testing_support::ScreenDriver::Shown(*screen, step.shown), nullptr) << step.shown << " on show in " << step.layout;
        if (step.request != 0) {
            EXPECT_GT(servers->game.ReceivedWith(step.request).size(), sent) << "request " << step.request << " sent";
            EXPECT_GT(replies.count, 0) << "its reply came back";
        }
        if (step.chunked) {
            EXPECT_GT(memory::ChunksOpened(kReplyParseTag), opened) << "the reply was built in chunks";
        }
        EXPECT_EQ(ReplyChunksKept(), 0) << "with the screen open";
    }

    MainSceneCtl* scene = nullptr;
    MainPageUI* page = nullptr;
    testing_support::LayoutRecord layouts;
    // Leaves the task offer over the home page, to see that the walk fails when its taps land on it.
    bool leaveOfferOpen = false;
};

constexpr auto TowerLevel = &ReplyMemoryTest::TowerLevel;
constexpr auto GuildTab = &ReplyMemoryTest::GuildTab;
constexpr auto GuildWars = &ReplyMemoryTest::GuildWars;

const WalkStep kWalk[] = {
    {"mail", nullptr, {Home("btnMail")}, "LibraryMail.json", "lstvMailList", 0, false},
    {"black market", nullptr, {Home("btnHeiShi")}, "ActivityBlackMarketer.json", "imgvBigPic", 2004, false},
    {"notice", nullptr, {Home("btnNotice")}, "ActivityNotice.json", "btnSure", 0, false},
    {"daily life", nullptr, {Home("btnDailyActivity")}, "ActivityDailyLife.json", "btnLuckPlate", 0, false},
    {"formation", nullptr, {Home("btnFormation")}, "TeamSet.json", "btnAttack", 0, false},
    {"login reward", nullptr, {Home("btnLoginReward")}, "ActivityLoginReward.json", "btnOK", 0, false},
    {"user info", nullptr, {Home("btnUserInfo")}, "LibraryInfo.json", "lblCardText", 0, false},
    {"welfare", nullptr, {Home("btnActiveReward")}, "welfareCenterBase.json", "btnListView", 0, false},
    {"shop", nullptr, {Home("btnShop")}, "Store.json", "btnTabStore", 1501, false},
    {"online reward", nullptr, {Home("btnOlReward")}, "OLRewardUI.json", "btnGetReward", 0, false},
    {"ranking", nullptr, {Home("btnRankingList")}, "RankingList.json", "btnCList_1", 1819, false},
    {"expedition", nullptr, {Home("btnExpedition")}, "CopySkyUI.json", "panelAreaPic", 1609, false},
    {"card album", nullptr, {Home("btnCardJian")}, "LibraryCardAppreciation.json", "btnSilverCard", 0, false},
    {"dungeons", nullptr, {Bar("btnModule_2")}, "CopyCommon.json", "CopyMainButton", 0, false},
    {"training", nullptr, {Bar("btnModule_3")}, "BreedSelectBox.json", "btnHero", 0, false},
    {"props", nullptr, {Bar("btnModule_4")}, "PropsUI.json", "btnTabConsumable", 0, false},
    {"competition", nullptr, {Bar("btnModule_5")}, "Competition.json", "btnArenaTab", 1305, false},
    {"summons", nullptr, {Bar("btnModule_6")}, "ValhallaMain.json", "btnXingZhuan", 0, false},
    // the battles and the large replies: a floor's fight and an activity dungeon's monster (their
    // records, five rounds at most for the veteran's team, are under the size whose parse is
    // chunked), the guild list and a guild battle's replay
    {"tower fight", TowerLevel, {Bar("btnModule_5"), In("Competition.json", "btnTowerTab"), In("TrainTower.json", "btnChallenge")},
     "FightUI.json", "panelScrnCenter", 1605, false},
    {"guild list", GuildTab, {In("SocialContackUnionPJoin.json", "btnUnionList")}, "SocialContackUnionPJoin.json", "lstvList", 2304, true},
    {"guild war replay", GuildWars, {In("unionWars.json", "Button_4"), In("unionWarsRecord.json", "List/Panel"), In("unionWarsRecord.json", "replayButton")},
     "FightUI.json", "panelTopInfoBar", 2413, true},
    {"activity dungeon fight", nullptr, {Bar("btnModule_2"), In("CopyCommon.json", "CopyActivityButton"), In("CopyActivity.json", "MainPanel/EnterButton"),
                                         In("CopyExplore.json", "Explore_Button", 5000),
                                         In("CopyExplore.json", "Explore_Button"), In("CopyExplore.json", "Fight_Panel/EnterFight_Button")},
     "FightUI.json", "panelTopInfoBar", 1303, false},
};

TEST_F(ReplyMemoryTest, NoScreenKeepsAChunkOfAReplyAfterATourOfTheModules) {
    const std::int64_t opened = memory::ChunksOpened(kReplyParseTag);
    ASSERT_NO_FATAL_FAILURE(SignInAsVeteran());
    ASSERT_GT(memory::ChunksOpened(kReplyParseTag), opened) << "the sign-in's large reply is built in chunks";
    EXPECT_EQ(ReplyChunksKept(), 0) << "after the sign-in";
    for (const WalkStep& step : kWalk) {
        SCOPED_TRACE(step.name);
        Walk(step);
    }
    BackHome();
    EXPECT_EQ(ReplyChunksKept(), 0) << "back home";
}

// The walk's taps are shown to reach their buttons: with the task offer left over the home page,
// a step's tap on a shortcut lands on the offer's layer, that fails the step, and the shortcut's
// request does not go out.
TEST_F(ReplyMemoryTest, AStepWhoseTapLandsOnTheTaskOfferFails) {
    ASSERT_NO_FATAL_FAILURE(SignInAsVeteran());
    leaveOfferOpen = true;
    BackHome();
    auto* offer = dynamic_cast<AutoTaskCtl*>(gUIMgr->Catalogue().Find<AutoTaskCtlPort>());
    ASSERT_TRUE(offer != nullptr && offer->IsOpen()) << "the home page offers the veteran's done task";
    const WalkStep& market = kWalk[1];
    ASSERT_NE(market.request, 0u) << "a step whose request shows whether its shortcut was reached";
    const std::size_t asked = servers->game.ReceivedWith(market.request).size();
    testing::TestPartResultArray failures;
    {
        testing::ScopedFakeTestPartResultReporter reporter(testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD,
                                                           &failures);
        Walk(market);
    }
    bool missed = false;
    for (int i = 0; i < failures.size(); ++i) {
        const std::string message = failures.GetTestPartResult(i).message();
        missed = missed || (message.find("the tap on") != std::string::npos && message.find("reached") != std::string::npos &&
                            message.find("instead") != std::string::npos);
    }
    EXPECT_TRUE(missed) << "the step's tap under the offer failed it (" << failures.size() << " failures)";
    EXPECT_TRUE(failures.size() > 0 && failures.GetTestPartResult(failures.size() - 1).fatally_failed()) << "the step stopped there";
    Settle();
    EXPECT_EQ(servers->game.ReceivedWith(market.request).size(), asked) << "the shortcut was not reached";
}

}  // namespace
