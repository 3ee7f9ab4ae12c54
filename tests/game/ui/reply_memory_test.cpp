// The bodies of large replies are built in chunks, and a piece moved out of one keeps its whole
// chunk alive. After a sign-in and a walk through the modules, with the player back on the home
// page, whatever the client keeps of its replies must be its own copy: no chunk of a reply's
// parse may still be held.
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "engine/clock.h"
#include "engine/value_memory.h"
#include "game/data/data_manager.h"
#include "game/data/reader/config_reader.h"
#include "game/net/net_response.h"
#include "game/ui/login/login_fixture.h"
#include "game/ui/mainpage/mainpage_ui.h"
#include "game/ui/mainscene/main_modules.h"
#include "game/ui/mainscene/mainscene_ctl.h"
#include "game/ui/task/task_ctl.h"
#include "game/ui/ui_def.h"
#include "support/net_pump.h"

namespace {

namespace memory = engine::value_memory;

class ReplyMemoryTest : public login_test::LoginCtlTest {
protected:
    void SetUp() override {
        engine::SetFixedNow(kNow);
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
        scene->HyperlinkOpenSubUI(UIDef::UI_ID_MIAN_PAGE);
        Settle(1100);
    }
    void Tap(engine::Widget& w) {
        driver.TapAt(driver.CentreOf(w));
        Settle();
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

    MainSceneCtl* scene = nullptr;
    MainPageUI* page = nullptr;
};

TEST_F(ReplyMemoryTest, NoScreenKeepsAChunkOfAReplyAfterATourOfTheModules) {
    const std::int64_t opened = memory::ChunksOpened(kReplyParseTag);
    ASSERT_NO_FATAL_FAILURE(SignInAsVeteran());
    ASSERT_GT(memory::ChunksOpened(kReplyParseTag), opened) << "the sign-in's large reply is built in chunks";
    EXPECT_EQ(ReplyChunksKept(), 0) << "after the sign-in";
    for (const char* shortcut : {"btnMail", "btnHeiShi", "btnNotice", "btnDailyActivity", "btnFormation", "btnLoginReward",
                                 "btnUserInfo", "btnActiveReward", "btnShop", "btnOlReward", "btnRankingList",
                                 "btnExpedition", "btnCardJian"}) {
        SCOPED_TRACE(shortcut);
        BackHome();
        Tap(Home(shortcut));
        EXPECT_EQ(ReplyChunksKept(), 0) << "with " << shortcut << " open";
    }
    for (const char* button : {"btnModule_2", "btnModule_3", "btnModule_4", "btnModule_5", "btnModule_6"}) {
        SCOPED_TRACE(button);
        BackHome();
        Tap(Bar(button));
        EXPECT_EQ(ReplyChunksKept(), 0) << "with " << button << " open";
    }
    BackHome();
    EXPECT_EQ(ReplyChunksKept(), 0) << "back home";
}

}  // namespace
