// The bodies of large replies are built in chunks, and a piece moved out of one keeps its whole
// chunk alive. After a sign-in and a walk through the modules, with the player back on the home
// page, whatever the client keeps of its replies must be its own copy: no chunk of a reply's
// parse may still be held.
//
// Each step of the walk is shown to have done what a player's tap does: the tap reached the
// shortcut or bar button (not the task offer over the home page, nor nothing), the step built the
// screen's layout and that screen is on show, its request went out and its reply came back, and a
// step whose reply is large had that reply built in chunks. A check of the chunks kept after a tap
// that opened nothing would look at a client that did nothing.
#include <cstdint>
#include <set>
#include <string>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "engine/clock.h"
#include "engine/value_memory.h"
#include "game/data/data_manager.h"
#include "game/data/reader/config_reader.h"
#include "game/net/net.h"
#include "game/net/net_response.h"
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

// One step of the walk: the button tapped (on the home page or the module bar), the layout its
// screen is built from and a widget of that screen on show afterwards, the request it sends and
// whether its reply is large enough to be built in chunks.
struct WalkStep {
    const char* button;
    bool onBar;
    const char* layout;
    const char* shown;
    std::uint32_t request;  // 0: the screen opens from what the client holds
    bool chunked;
};

std::string Joined(const std::set<std::string>& names) {
    std::string out;
    for (const std::string& n : names) out += (out.empty() ? "" : ", ") + n;
    return out.empty() ? "nothing" : out;
}

class ReplyMemoryTest : public login_test::LoginCtlTest {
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
    // for a done task among them, as the player closes it.
    void BackHome() {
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
    engine::Widget& Home(const char* name) const {
        return *engine::FindWidget<engine::Widget>(*static_cast<engine::Widget*>(page->GetModuleRoot()), name, "MainPage.json");
    }
    engine::Widget& Bar(const char* name) const {
        return *engine::FindWidget<engine::Widget>(*scene->GetRoot(), name, "RootFrameUI.json");
    }
    // Chunks of reply parses held by values alone: the open chunk of this thread, where the
    // client parses, is given up first.
    static std::int64_t ReplyChunksKept() {
        memory::CloseOpenChunk();
        return memory::ChunksHeld(kReplyParseTag);
    }
    // Taps the step's button from the home page and checks what the tap did.
    void Walk(const WalkStep& step) {
        BackHome();
        layouts.Clear();
        const std::size_t sent = step.request != 0 ? servers->game.ReceivedWith(step.request).size() : 0;
        const std::int64_t opened = memory::ChunksOpened(kReplyParseTag);
        ASSERT_TRUE(driver.Tap(step.onBar ? Bar(step.button) : Home(step.button))) << "the tap reached its button";
        Settle();
        EXPECT_TRUE(layouts.WasOpened(step.layout)) << "built " << Joined(layouts.Opened());
        EXPECT_NE(testing_support::ScreenDriver::Shown(step.shown), nullptr) << step.shown << " on show";
        if (step.request != 0) {
            EXPECT_GT(servers->game.ReceivedWith(step.request).size(), sent) << "request " << step.request << " sent";
            EXPECT_EQ(gNet->nCurrentRequestId, 0) << "its reply came back";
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

const WalkStep kWalk[] = {
    {"btnMail", false, "LibraryMail.json", "lstvMailList", 0, false},
    {"btnHeiShi", false, "ActivityBlackMarketer.json", "imgvBigPic", 2004, false},
    {"btnNotice", false, "ActivityNotice.json", "btnSure", 0, false},
    {"btnDailyActivity", false, "ActivityDailyLife.json", "btnLuckPlate", 0, false},
    {"btnFormation", false, "TeamSet.json", "btnAttack", 0, false},
    {"btnLoginReward", false, "ActivityLoginReward.json", "btnOK", 0, false},
    {"btnUserInfo", false, "LibraryInfo.json", "lblCardText", 0, false},
    {"btnActiveReward", false, "welfareCenterBase.json", "btnListView", 0, false},
    {"btnShop", false, "Store.json", "btnTabStore", 1501, false},
    {"btnOlReward", false, "OLRewardUI.json", "btnGetReward", 0, false},
    {"btnRankingList", false, "RankingList.json", "btnCList_1", 1819, false},
    {"btnExpedition", false, "CopySkyUI.json", "panelAreaPic", 1609, false},
    {"btnCardJian", false, "LibraryCardAppreciation.json", "btnSilverCard", 0, false},
    {"btnModule_2", true, "CopyCommon.json", "CopyMainButton", 0, false},
    {"btnModule_3", true, "BreedSelectBox.json", "btnHero", 0, false},
    {"btnModule_4", true, "PropsUI.json", "btnTabConsumable", 0, false},
    {"btnModule_5", true, "Competition.json", "btnArenaTab", 1305, false},
    {"btnModule_6", true, "ValhallaMain.json", "btnXingZhuan", 0, false},
};

TEST_F(ReplyMemoryTest, NoScreenKeepsAChunkOfAReplyAfterATourOfTheModules) {
    const std::int64_t opened = memory::ChunksOpened(kReplyParseTag);
    ASSERT_NO_FATAL_FAILURE(SignInAsVeteran());
    ASSERT_GT(memory::ChunksOpened(kReplyParseTag), opened) << "the sign-in's large reply is built in chunks";
    EXPECT_EQ(ReplyChunksKept(), 0) << "after the sign-in";
    for (const WalkStep& step : kWalk) {
        SCOPED_TRACE(step.button);
        Walk(step);
    }
    BackHome();
    EXPECT_EQ(ReplyChunksKept(), 0) << "back home";
}

// The walk's taps are shown to reach their buttons: with the task offer left over the home page,
// a tap on a shortcut lands on the offer's layer, and that fails the step.
TEST_F(ReplyMemoryTest, AStepWhoseTapLandsOnTheTaskOfferFails) {
    ASSERT_NO_FATAL_FAILURE(SignInAsVeteran());
    leaveOfferOpen = true;
    BackHome();
    auto* offer = dynamic_cast<AutoTaskCtl*>(gUIMgr->Catalogue().Find<AutoTaskCtlPort>());
    ASSERT_TRUE(offer != nullptr && offer->IsOpen()) << "the home page offers the veteran's done task";
    const std::size_t mails = servers->game.ReceivedWith(kWalk[0].request).size();
    const testing_support::TapHit hit = driver.TapAt(driver.CentreOf(Home(kWalk[0].button)));
    EXPECT_TRUE(hit.Reached(*offer->Root())) << "reached " << hit.what;
    Settle();
    if (offer->IsOpen()) {
        EXPECT_NONFATAL_FAILURE(driver.Tap(Home(kWalk[0].button)), "instead");
    }
    Settle();
    EXPECT_EQ(servers->game.ReceivedWith(kWalk[0].request).size(), mails) << "the shortcut was not reached";
}

}  // namespace
