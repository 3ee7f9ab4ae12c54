// Signs in against the test servers and taps every shortcut and bar button of the home page
// once: each opens its screen, shows its lock text or logs that its screen is not built yet.
#include <gtest/gtest.h>

#include "game/ui/login/login_fixture.h"
#include "game/ui/mainpage/mainpage_ui.h"
#include "game/ui/mainscene/mainscene_ctl.h"
#include "game/ui/task/task_ctl.h"
#include "game/ui/ui_def.h"
#include "game/ui/welfareCenter/welfare_center_ctl.h"

namespace {

class HomeTourTest : public login_test::LoginCtlTest {
protected:
    void TearDown() override {
        gTaskNetData().Destroy();  // the run's task list: later tests start without these tasks
        LoginCtlTest::TearDown();
    }
    std::size_t NotBuiltLines() const {
        std::size_t n = 0;
        for (const auto& line : log.Lines()) n += line.text.find("is not registered") != std::string::npos;
        return n;
    }
    static TaskCtl* TaskWindow() { return dynamic_cast<TaskCtl*>(gUIMgr->Catalogue().Find<TaskCtlPort>()); }
    static bool WelfareOpen() {
        auto* welfare = dynamic_cast<WelfareCenterCtl*>(gUIMgr->Catalogue().Find<WelfareCenterCtlPort>());
        return welfare != nullptr && welfare->IsOpen();
    }
    static bool RankingShown() {
        auto* ranking = gUIMgr->Catalogue().Find<RankingListUIPort>();
        return ranking != nullptr && ranking->GetLayer() != nullptr && ranking->GetLayer()->GetParent() != nullptr;
    }
    void BackHome(MainSceneCtl& scene) {
        if (BoxShown()) AnswerBox();
        if (RankingShown()) gUIMgr->CloseAllRankUI();
        if (TaskWindow() != nullptr) TaskWindow()->Destroy();
        scene.HyperlinkOpenSubUI(UIDef::UI_ID_MIAN_PAGE);
        Step(1.1f);
        // the home page offers a done task at once: the player closes the offer first
        auto* popup = dynamic_cast<AutoTaskCtl*>(gUIMgr->Catalogue().Find<AutoTaskCtlPort>());
        if (popup != nullptr && popup->IsOpen()) {
            ++offersClosed;
            driver.TapAt(driver.CentreOf(*engine::FindWidget<engine::Widget>(*popup->Root(), "btnReturn", "AutoTask.json")));
            Step(0);
            EXPECT_FALSE(popup->IsOpen());
        }
    }
    int offersClosed = 0;
    // Screens shown in the main scene's second-level container (the team set, the card list).
    static std::size_t SecondLevelScreens(MainSceneCtl& scene) {
        engine::Panel* second = scene.GetSecondContainer();
        return second != nullptr ? second->GetChildren().size() : 0;
    }
    // What one tap led to, or nothing.
    std::string Outcome(engine::Widget& w, std::size_t linesBefore, engine::Vec2 sideBarBefore, engine::Node& sideBar,
                        MainSceneCtl& scene) {
        const int moduleBefore = scene.CurrentModule();
        const std::size_t secondBefore = SecondLevelScreens(scene);
        driver.TapAt(driver.CentreOf(w));
        StepTimeUntil([&] {
            return BoxShown() || RankingShown() || NotBuiltLines() > linesBefore || scene.CurrentModule() != moduleBefore ||
                   SecondLevelScreens(scene) > secondBefore || (TaskWindow() != nullptr && TaskWindow()->IsOpen()) ||
                   WelfareOpen();
        }, 1500);
        if (WelfareOpen()) return "welfare centre";
        if (BoxShown()) return "lock: " + BoxText();
        if (RankingShown()) return "ranking lists";
        if (TaskWindow() != nullptr && TaskWindow()->IsOpen()) return "task window";
        if (NotBuiltLines() > linesBefore) return "not built yet";
        if (SecondLevelScreens(scene) > secondBefore) return "opens a second-level screen";
        if (scene.CurrentModule() != moduleBefore) return "module " + std::to_string(scene.CurrentModule());
        Step(0.3f);
        if (sideBar.GetPosition() != sideBarBefore) return "side bar slides";
        if (const auto* store = gUIMgr->Catalogue().Find<StoreCtlPort>(); store != nullptr && store->IsOpen()) return "store opens";
        return {};
    }
    // The last lines of the log, for a tap that led nowhere.
    std::string Recent() const {
        std::string out;
        const auto& lines = log.Lines();
        for (std::size_t i = lines.size() > 8 ? lines.size() - 8 : 0; i < lines.size(); ++i) out += lines[i].text + "\n";
        return out;
    }
};

TEST_F(HomeTourTest, EveryHomeShortcutAndBarButtonAnswersATap) {
    gTaskNetData().Init();  // as the data manager does: the player information's tasks are listed
    servers->Accounts().SetPlayerKeys(engine::Value{{"Vm_Card", 0}});  // no month card: the welfare button glows
    LogIn();
    ChooseServer(3);
    ASSERT_TRUE(LoggedInAfter(1));
    auto* scene = dynamic_cast<MainSceneCtl*>(gUIMgr->GetMainSceneCtl());
    ASSERT_NE(scene, nullptr);
    auto* page = dynamic_cast<MainPageUI*>(gUIMgr->Catalogue().Find<MainPageUIPort>());
    ASSERT_NE(page, nullptr);
    Step(0.2f);
    auto& home = *static_cast<engine::Widget*>(page->GetModuleRoot());
    auto& sideBar = *engine::FindWidget<engine::Widget>(home, "panelScale", "MainPage.json");
    const char* shortcuts[] = {"btnMail",       "btnHeiShi",      "btnNotice",    "btnDailyActivity", "btnFormation",
                               "btnLoginReward", "btnUserInfo",   "btnActiveReward", "btnTest",        "btnFriendHelp",
                               "btnShop",       "btnOlReward",    "btnRankingList", "panelZhankai",   "btnExpedition",
                               "btnCardJian"};
    int tapped = 0;
    for (const char* name : shortcuts) {
        SCOPED_TRACE(name);
        BackHome(*scene);
        auto& w = *engine::FindWidget<engine::Widget>(home, name, "MainPage.json");
        if (!w.IsVisible()) continue;  // shown only on their condition (a friend's request, online rewards)
        ++tapped;
        const std::string outcome = Outcome(w, NotBuiltLines(), sideBar.GetPosition(), sideBar, *scene);
        EXPECT_FALSE(outcome.empty()) << Recent();
        if (std::string(name) == "btnTest") {
            EXPECT_EQ(outcome, "task window");
        }
        if (std::string(name) == "btnActiveReward") {
            EXPECT_EQ(outcome, "welfare centre");
        }
    }
    EXPECT_GE(tapped, 13);
    EXPECT_GT(offersClosed, 0) << "the login's done task is offered";
    EXPECT_TRUE(engine::FindWidget<engine::Widget>(home, "btnTest", "MainPage.json")->IsVisible()) << "the login's tasks";
    for (const char* hidden : {"btnChongZhi", "btnBoss", "btnBigActivity", "btnSociatyWar"}) {
        EXPECT_FALSE(engine::FindWidget<engine::Widget>(home, hidden, "MainPage.json")->IsVisible()) << hidden;
    }
    for (int i = 2; i <= 6; ++i) {
        SCOPED_TRACE(i);
        BackHome(*scene);
        auto& btn = *engine::FindWidget<engine::Widget>(*scene->GetRoot(), "btnModule_" + std::to_string(i), "RootFrameUI.json");
        const std::string outcome = Outcome(btn, NotBuiltLines(), sideBar.GetPosition(), sideBar, *scene);
        EXPECT_FALSE(outcome.empty()) << Recent();
        if (i == 2) {
            EXPECT_EQ(outcome, "module " + std::to_string(UIDef::UI_ID_COPY_COMMON));
        }
        if (i == 6) {
            EXPECT_EQ(outcome, "module " + std::to_string(UIDef::UI_ID_VALHALLA));
        }
    }
    BackHome(*scene);
    EXPECT_EQ(scene->CurrentModule(), UIDef::UI_ID_MIAN_PAGE);
    EXPECT_FALSE(engine::FindWidget<engine::Widget>(*scene->GetRoot(), "btnModule_7", "RootFrameUI.json")->IsVisible());
}

}  // namespace
