#pragma once
// The geometry tour's fixture: a client signed in against the test servers, walked as a player
// walks it, and the shares of the shipped layouts that each group of the tour opens. Each tour
// file adds its groups' shares with a TourShare; a group's test fails when one of its share
// stayed shut, and one case checks that every shipped layout is some group's share.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/clock.h"
#include "engine/director.h"
#include "engine/ui/scroll_view.h"
#include "game/data/data_manager.h"
#include "game/data/reader/config_reader.h"
#include "game/ui/login/login_fixture.h"
#include "game/ui/mainpage/mainpage_ui.h"
#include "game/ui/mainscene/main_modules.h"
#include "game/ui/mainscene/mainscene_ctl.h"
#include "game/ui/task/task_ctl.h"
#include "game/ui/train/train_ctl.h"
#include "game/ui/ui_def.h"
#include "support/geometry_check.h"
#include "support/layout_record.h"
#include "support/net_pump.h"

namespace geometry_tour {

using testing_support::GeometryCheck;

// The layouts a group opens with data that fills them; its test fails when one was not opened.
struct GroupLayouts {
    const char* group;
    std::vector<std::string> layouts;
};
// Every group's share, as the tour files added them (a group may have shares in several files).
inline std::vector<GroupLayouts>& TourLayouts() {
    static std::vector<GroupLayouts> groups;
    return groups;
}
// Adds a tour file's shares when the test program starts.
struct TourShare {
    TourShare(std::initializer_list<GroupLayouts> shares) { TourLayouts().insert(TourLayouts().end(), shares); }
};

class GeometryTour : public login_test::LoginCtlTest {
protected:
    void SetUp() override {
        // one time of day for every run: the home page's greeting and the timers depend on it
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
    // Signed in on the home page, the notices after the sign-in checked on the way and closed.
    // The fixture's full player unless another account is named (the veteran holds a guild).
    void SignIn(GeometryCheck& check, bool reportStart, const char* account = nullptr, const char* password = nullptr) {
        gDataMgr->Init();
        gConfigReader->Init();
        gTaskNetData().Init();
        if (account == nullptr) {
            servers->Accounts().SetPlayerKeys(engine::Value{{"Vm_Card", 0}, {"Vip_Level", "35,0"}});
            LogIn();
        } else {
            LogIn(account, password);
        }
        ChooseServer(3);
        ASSERT_TRUE(LoggedInAfter(1));
        scene = dynamic_cast<MainSceneCtl*>(gUIMgr->GetMainSceneCtl());
        ASSERT_NE(scene, nullptr);
        page = dynamic_cast<MainPageUI*>(gUIMgr->Catalogue().Find<MainPageUIPort>());
        ASSERT_NE(page, nullptr);
        Settle(400);
        if (reportStart) {
            check.Check("sign-in notice");
        } else {
            check.Absorb();
        }
        ConfirmNotices();
        Settle(300);
        if (reportStart) {
            check.Check("login reward");
        } else {
            check.Absorb();
        }
        greetingChecked = true;
        BackHome();
        if (reportStart) {
            check.Check("home");
        } else {
            check.Absorb();
        }
    }
    // Fails for each layout of the group's share of the tour that it did not open.
    void ExpectLayoutsOpened(const std::string& group) const {
        for (const GroupLayouts& g : TourLayouts()) {
            if (g.group != group) continue;
            for (const std::string& missing : layouts.Missing(g.layouts)) ADD_FAILURE() << group << " did not open " << missing;
        }
    }
    // Back on the home page with every pop-up of the tour closed.
    void BackHome() {
        for (int i = 0; i < 3 && BoxShown(); ++i) {
            AnswerBox();
            Step(0.2f);
        }
        if (auto* train = dynamic_cast<TrainCtl*>(gUIMgr->Catalogue().Find<TrainModulePort>())) train->trainCheckBox.Destroy();
        gUIMgr->CloseActiveNotice();
        gUIMgr->CloseLoginReward();
        gUIMgr->CloseOnlineReward();
        gUIMgr->CloseAllRankUI();
        if (auto* task = dynamic_cast<TaskCtl*>(gUIMgr->Catalogue().Find<TaskCtlPort>())) task->Destroy();
        scene->HyperlinkOpenSubUI(UIDef::UI_ID_MIAN_PAGE);
        Settle(1100);
        // the home page offers a done task at once: the player closes the offer
        auto* offer = dynamic_cast<AutoTaskCtl*>(gUIMgr->Catalogue().Find<AutoTaskCtlPort>());
        if (offer != nullptr && offer->IsOpen()) {
            engine::Widget& back = *engine::FindWidget<engine::Widget>(*offer->Root(), "btnReturn", "AutoTask.json");
            EXPECT_TRUE(driver.Tap(back)) << "the task offer's return did not reach it";
            Step(0);
        }
    }
    void Settle(int millis = 1200) {
        LoginCtlTest::Settle(millis);
        // The adviser's greeting on the home page comes back at times that depend on how long
        // the sign-in took in real time; once the sign-in's screens are checked it is put away,
        // so that it does not come and go under the screens opened over the home page.
        if (greetingChecked && page != nullptr && page->IsGreetingShown()) Home("panelDialog").SetVisible(false);
    }
    bool greetingChecked = false;
    // A tap on the widget, then time for its request, its reply and the screen's entrance. A tap
    // that something else takes (a pop-up left open over it) fails the step: the screens checked
    // after it would be the ones already on show.
    bool TapAndSettle(engine::Widget& w, int millis = 1200) {
        const std::string name(w.GetName());
        const std::string box = BoxText();  // read first: the tap may close it
        const bool reached = driver.Tap(w);
        EXPECT_TRUE(reached) << "the tap on '" << name << "' did not reach it"
                             << (box.empty() ? std::string() : " (a box was on show: \"" + box + "\")");
        Settle(millis);
        return reached;
    }
    // The last-drawn widget of that name on show in the running scene, or nothing.
    static engine::Widget* Shown(const std::string& name) {
        engine::Widget* found = nullptr;
        std::function<void(engine::Node&)> walk = [&](engine::Node& n) {
            if (!n.IsVisible()) return;
            auto* w = dynamic_cast<engine::Widget*>(&n);
            if (w && w->GetName() == name && w->GetContentSize().width > 0 && w->GetContentSize().height > 0) found = w;
            for (const auto& c : n.GetChildren()) walk(*c);
        };
        if (engine::Node* scene = engine::Director::Get().GetRunningScene()) walk(*scene);
        return found;
    }
    // Taps the widget of that name on show and checks the screen it leads to, named by `prefix`
    // and the widget; a failure when no such widget is on show.
    bool Visit(GeometryCheck& check, const std::string& prefix, const std::string& name, int millis = 1200) {
        engine::Widget* w = Shown(name);
        if (w == nullptr) {
            ADD_FAILURE() << "no '" << name << "' on show in " << prefix << ":\n" << driver.Dump();
            return false;
        }
        if (!TapAndSettle(*w, millis)) return false;
        check.Check(prefix + " " + name);
        return true;
    }
    // Each of the widgets in turn (the tabs of a frame), checking after each.
    void VisitAll(GeometryCheck& check, const std::string& prefix, std::initializer_list<const char*> names) {
        for (const char* name : names) {
            SCOPED_TRACE(name);
            Visit(check, prefix, name);
        }
    }
    // Each row of the list of that name on show in turn: a tap on the row, then a check.
    void VisitRows(GeometryCheck& check, const std::string& prefix, const std::string& listName, int most = 20) {
        auto* list = dynamic_cast<engine::ListView*>(Shown(listName));
        if (list == nullptr) {
            ADD_FAILURE() << "no list '" << listName << "' on show in " << prefix;
            return;
        }
        const int rows = std::min(list->GetItemCount(), most);
        for (int i = 0; i < rows; ++i) {
            engine::Widget* row = list->GetItem(i);
            if (row == nullptr) continue;
            if (!testing_support::WorldRect(*list).Contains(driver.CentreOf(*row)) && rows > 1) {
                list->JumpToPercentVertical(100.0f * static_cast<float>(i) / static_cast<float>(rows - 1));
                Step(0.1f);
            }
            TapAndSettle(*row);
            check.Check(prefix + " row " + std::to_string(i + 1));
        }
    }
    // Closes the pop-up on show by the first of its close buttons that is on show, as the player
    // does; false when none is.
    bool CloseShown(std::initializer_list<const char*> names, int millis = 600) {
        for (const char* name : names) {
            if (engine::Widget* w = Shown(name); w != nullptr && w->IsTouchEnabled()) {
                TapAndSettle(*w, millis);
                return true;
            }
        }
        return false;
    }
    // Closes the shown message box, if any, as the player does.
    void CloseBox() {
        for (int i = 0; i < 3 && BoxShown(); ++i) {
            AnswerBox(false);
            Step(0.2f);
        }
    }
    // Steps the clock and the sockets until the battle's layer is loaded; false when it never is.
    bool AwaitBattle() {
        for (int t = 0; t < 10000 && !layouts.WasOpened("FightUI.json"); t += 100) {
            Step(0.1f);
            testsupport::PumpFor(1);
        }
        return layouts.WasOpened("FightUI.json");
    }
    // Plays the running battle on to its result on show, or back to the map where a replayed stage
    // ends; a battle that waits for the player's tap to start is started as the player does.
    void PlayBattleToItsEnd() {
        engine::Node* battleScene = engine::Director::Get().GetRunningScene();
        auto ended = [&] {
            return layouts.WasOpened("FightClassReward.json") || layouts.WasOpened("FightFailTips.json") ||
                   engine::Director::Get().GetRunningScene() != battleScene;
        };
        for (int t = 0; t < 240000 && !ended(); t += 100) {
            if (t % 1000 == 0) {
                if (engine::Widget* start = Shown("panelScrnCenter"); start != nullptr && start->IsTouchEnabled()) {
                    driver.Tap(*start);
                }
            }
            Step(0.1f);
            testsupport::PumpFor(1);
        }
    }
    engine::Widget& Home(const char* name) const {
        return *engine::FindWidget<engine::Widget>(*static_cast<engine::Widget*>(page->GetModuleRoot()), name, "MainPage.json");
    }
    engine::Widget& Bar(const char* name) const {
        return *engine::FindWidget<engine::Widget>(*scene->GetRoot(), name, "RootFrameUI.json");
    }

    MainSceneCtl* scene = nullptr;
    MainPageUI* page = nullptr;
    testing_support::LayoutRecord layouts;
};


}  // namespace geometry_tour
