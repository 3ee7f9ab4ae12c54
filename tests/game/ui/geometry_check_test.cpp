// The geometry check over every screen a player reaches: each group signs in once against the
// test servers, opens its screens as a player does (the home page's shortcuts, the module bar,
// the tabs of each frame, the pop-ups of the walks) and checks each one on the node tree as the
// window draws it. Every finding must be listed in geometry_allow.txt; a listed one that no
// longer occurs must leave the list (GEOMETRY_ALLOW_REGEN=1 rewrites it).
#include <algorithm>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/clock.h"
#include "engine/director.h"
#include "engine/ui/scroll_view.h"
#include "game/data/data_manager.h"
#include "game/data/reader/config_reader.h"
#include "game/ui/communication/social_const_define.h"
#include "game/ui/login/login_fixture.h"
#include "game/ui/mainpage/mainpage_ui.h"
#include "game/ui/mainscene/main_modules.h"
#include "game/ui/mainscene/mainscene_ctl.h"
#include "game/ui/task/task_ctl.h"
#include "game/ui/train/train_ctl.h"
#include "game/ui/ui_def.h"
#include "support/geometry_check.h"
#include "support/net_pump.h"

namespace {

using testing_support::GeometryCheck;
using testing_support::ScreenDriver;

class GeometryTour : public login_test::LoginCtlTest {
protected:
    void SetUp() override {
        // one time of day for every run: the home page's greeting and the timers depend on it
        engine::SetFixedNow(kNow);
        LoginCtlTest::SetUp();
    }
    void TearDown() override {
        gTaskNetData().Destroy();
        LoginCtlTest::TearDown();
        engine::ResetClock();
    }
    static constexpr std::int64_t kNow = 1767258000;  // 2026-01-01 09:00:00 UTC
    // Signed in on the home page, the notices after the sign-in checked on the way and closed.
    void SignIn(GeometryCheck& check, bool reportStart) {
        gDataMgr->Init();
        gConfigReader->Init();
        gTaskNetData().Init();
        servers->Accounts().SetPlayerKeys(engine::Value{{"Vm_Card", 0}, {"Vip_Level", "35,0"}});
        LogIn();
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
            driver.TapAt(driver.CentreOf(*engine::FindWidget<engine::Widget>(*offer->Root(), "btnReturn", "AutoTask.json")));
            Step(0);
        }
    }
    // Test-clock time for entrances and timers; whenever a request is out, its reply is waited
    // for without time passing, so every run sees the same frames whatever the machine's load.
    void Settle(int millis = 1200) {
        for (int t = 0; t < millis; t += 50) {
            AwaitReplies();
            Step(0.05f);
        }
        AwaitReplies();
        // The adviser's greeting on the home page comes back at times that depend on how long
        // the sign-in took in real time; once the sign-in's screens are checked it is put away,
        // so that it does not come and go under the screens opened over the home page.
        if (greetingChecked && page != nullptr && page->IsGreetingShown()) Home("panelDialog").SetVisible(false);
    }
    bool greetingChecked = false;
    void AwaitReplies() {
        if (gNet->nCurrentRequestId == 0) return;
        StepUntil([] { return gNet->nCurrentRequestId == 0; }, 3000);
        testsupport::PumpFor(1);
        Step(0);
    }
    // A tap on the widget, then time for its request, its reply and the screen's entrance.
    void TapAndSettle(engine::Widget& w, int millis = 1200) {
        driver.TapAt(driver.CentreOf(w));
        Settle(millis);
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
        TapAndSettle(*w, millis);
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
    // Closes the shown message box, if any, as the player does.
    void CloseBox() {
        for (int i = 0; i < 3 && BoxShown(); ++i) {
            AnswerBox(false);
            Step(0.2f);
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
};

TEST_F(GeometryTour, HomePageAndEveryShortcut) {
    GeometryCheck check("home");
    ASSERT_NO_FATAL_FAILURE(SignIn(check, true));
    for (const char* shortcut : {"btnMail", "btnHeiShi", "btnNotice", "btnDailyActivity", "btnFormation", "btnLoginReward",
                                 "btnUserInfo", "btnActiveReward", "btnTest", "btnShop", "btnOlReward", "btnRankingList",
                                 "panelZhankai", "btnExpedition", "btnCardJian"}) {
        SCOPED_TRACE(shortcut);
        BackHome();
        TapAndSettle(Home(shortcut));
        check.Check(std::string("home ") + shortcut);
    }
    check.Verify();
}

TEST_F(GeometryTour, EveryModuleOfTheBar) {
    GeometryCheck check("bar");
    ASSERT_NO_FATAL_FAILURE(SignIn(check, false));
    for (const char* button : {"btnModule_2", "btnModule_3", "btnModule_4", "btnModule_5", "btnModule_6"}) {
        SCOPED_TRACE(button);
        BackHome();
        TapAndSettle(Bar(button));
        check.Check(std::string("bar ") + button);
    }
    check.Verify();
}

TEST_F(GeometryTour, ItemBagTabsAndTips) {
    GeometryCheck check("props");
    ASSERT_NO_FATAL_FAILURE(SignIn(check, false));
    TapAndSettle(Bar("btnModule_4"));
    check.Absorb();
    for (const char* tab : {"btnTabConsumable", "btnTabMaterial", "btnTabPieces"}) {
        SCOPED_TRACE(tab);
        if (!Visit(check, "item bag", tab)) continue;
        // the first row opens its tip or the exchange panel
        Visit(check, std::string("item bag ") + tab + " first row", "PropsCell");
    }
    check.Verify();
}

TEST_F(GeometryTour, CompetitionTabsAndPopups) {
    GeometryCheck check("competition");
    ASSERT_NO_FATAL_FAILURE(SignIn(check, false));
    gDataMgr->GetUserinfo().level = 40;  // the ranked fights open at 40
    TapAndSettle(Bar("btnModule_5"));
    check.Absorb();
    VisitAll(check, "arena", {"btnFightRecord", "btnDefenceRecord", "btnAttackRecord", "btnBack"});
    VisitAll(check, "arena", {"btnReward"});
    CloseBox();
    VisitAll(check, "competition", {"btnRankTab", "btnTowerTab", "btnArenaTab"});
    check.Verify();
}

TEST_F(GeometryTour, StoreTabs) {
    GeometryCheck check("store");
    ASSERT_NO_FATAL_FAILURE(SignIn(check, false));
    TapAndSettle(Home("btnShop"));
    check.Absorb();
    VisitAll(check, "store", {"btnTabRecharge", "btnTabStore", "btnItem1"});
    check.Verify();
}

TEST_F(GeometryTour, DataRoomTabs) {
    GeometryCheck check("library");
    ASSERT_NO_FATAL_FAILURE(SignIn(check, false));
    TapAndSettle(Home("btnUserInfo"));
    check.Absorb();
    VisitAll(check, "data room", {"btnAchieve", "btnCardInfo", "btnSilverCard", "btnGoldCard", "btnSpecialCard", "btnCopperCard",
                                  "btnFAQ", "btnImprove", "btnCard", "btnFight", "btnOther", "btnCopy", "btnSet", "btnInfo"});
    check.Verify();
}

TEST_F(GeometryTour, DailyEventsPages) {
    GeometryCheck check("daily");
    ASSERT_NO_FATAL_FAILURE(SignIn(check, false));
    TapAndSettle(Home("btnDailyActivity"));
    check.Absorb();
    VisitAll(check, "daily events", {"btnLuckPlate", "btnVIPPlate", "btnGodBless", "btnRemCard", "btnQAndA", "btnDailyActive"});
    check.Verify();
}

TEST_F(GeometryTour, TrainingChooserAndItsPages) {
    GeometryCheck check("training");
    ASSERT_NO_FATAL_FAILURE(SignIn(check, false));
    TapAndSettle(Bar("btnModule_3"));
    check.Absorb();
    Visit(check, "training", "btnHero");
    VisitAll(check, "training hall", {"btn_2", "btn_3", "btn_4", "btn_1"});
    BackHome();
    TapAndSettle(Bar("btnModule_3"));
    Visit(check, "training", "btnSkill");
    check.Verify();
}

TEST_F(GeometryTour, DungeonHub) {
    GeometryCheck check("copy");
    ASSERT_NO_FATAL_FAILURE(SignIn(check, false));
    TapAndSettle(Bar("btnModule_2"));
    check.Absorb();
    VisitAll(check, "dungeons", {"CopyActivityButton", "CopyStoryButton", "CopyMainButton"});
    check.Verify();
}

TEST_F(GeometryTour, SummonTabs) {
    GeometryCheck check("valhalla");
    ASSERT_NO_FATAL_FAILURE(SignIn(check, false));
    TapAndSettle(Bar("btnModule_6"));
    check.Absorb();
    VisitAll(check, "summon", {"btnShaLu", "btnRongYao", "btnXingZhuan", "btnXiangMo"});
    check.Verify();
}

TEST_F(GeometryTour, TeamSetTabsAndAutoForm) {
    GeometryCheck check("team");
    ASSERT_NO_FATAL_FAILURE(SignIn(check, false));
    TapAndSettle(Home("btnFormation"));
    check.Absorb();
    VisitAll(check, "team set", {"btnAttack", "btnDefence", "btnExplore", "btnAutoForm"});
    check.Verify();
}

TEST_F(GeometryTour, RankingLists) {
    GeometryCheck check("ranking");
    ASSERT_NO_FATAL_FAILURE(SignIn(check, false));
    TapAndSettle(Home("btnRankingList"));
    check.Absorb();
    VisitAll(check, "ranking", {"Button_class", "btnCList_2", "Button_class", "btnCList_1"});
    check.Verify();
}

TEST_F(GeometryTour, SocialTabs) {
    GeometryCheck check("social");
    ASSERT_NO_FATAL_FAILURE(SignIn(check, false));
    for (int tab : {social::BTN_CHAT, social::BTN_FRIEND, social::BTN_UNION}) {
        gUIMgr->HypeLinkToSocialContact(engine::Value(tab), engine::Value());
        Settle();
        check.Check("social tab " + std::to_string(tab));
        if (tab == social::BTN_CHAT) VisitAll(check, "chat", {"btnPrivateChat", "btnUnionChat", "btnWorldChat"});
        if (tab == social::BTN_FRIEND) VisitAll(check, "friends", {"btnAddFriend", "btnFriendApply", "btnFriendList"});
    }
    check.Verify();
}

TEST_F(GeometryTour, WelfarePages) {
    GeometryCheck check("welfare");
    ASSERT_NO_FATAL_FAILURE(SignIn(check, false));
    TapAndSettle(Home("btnActiveReward"));
    check.Absorb();
    VisitRows(check, "welfare", "btnListView");
    check.Verify();
}

TEST_F(GeometryTour, MailAndRewardFrame) {
    GeometryCheck check("activity");
    ASSERT_NO_FATAL_FAILURE(SignIn(check, false));
    TapAndSettle(Home("btnMail"));
    check.Absorb();
    check.Check("mail");
    check.Verify();
}

TEST_F(GeometryTour, TrainingPagesOfACard) {
    GeometryCheck check("training-card");
    ASSERT_NO_FATAL_FAILURE(SignIn(check, false));
    const std::vector<std::int64_t> cards = gDataMgr->GetCardListData().GetCardListArray();
    ASSERT_FALSE(cards.empty()) << "the fixture player has cards";
    const std::pair<int, const char*> pages[] = {
        {UIDef::UI_ID_TRAIN_CARD_UPGRADE, "card upgrade"},   {UIDef::UI_ID_TRAIN_CARD_IMPROVE, "card improve"},
        {UIDef::UI_ID_TRAIN_CARD_WAKE, "card awakening"},    {UIDef::UI_ID_TRAIN_SKILL_UPGRADE, "skill upgrade"},
        {UIDef::UI_ID_TRAIN_SKILL_INHERIT, "skill inherit"},
    };
    for (const auto& [id, name] : pages) {
        SCOPED_TRACE(name);
        BackHome();
        check.Absorb();
        gUIMgr->OpenTrain(id, engine::Value(cards.front()));
        Settle();
        check.Check(name);
    }
    check.Verify();
}

}  // namespace
