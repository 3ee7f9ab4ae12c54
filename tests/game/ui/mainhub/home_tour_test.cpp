// Signs in against the test servers and taps every shortcut and bar button of the home page
// once: each opens its own screen, shows its lock text or logs that its screen is not built yet.
#include <functional>
#include <regex>
#include <string>
#include <string_view>
#include <type_traits>

#include <gtest/gtest.h>

#include "game/ui/activity/activity_const_define.h"
#include "game/ui/activity/activity_ctl.h"
#include "game/ui/activity/activity_daily_life_ui.h"
#include "engine/ui/button.h"
#include "engine/ui/image_widgets.h"
#include "engine/ui/label_widgets.h"
#include "game/ui/login/login_fixture.h"
#include "game/ui/library/library_ui_ctl.h"
#include "game/ui/mainpage/mainpage_ui.h"
#include "game/ui/mainscene/main_modules.h"
#include "game/ui/mainscene/mainscene_ctl.h"
#include "game/ui/team/team_ctl.h"
#include "game/ui/task/task_ctl.h"
#include "game/ui/train/train_ctl.h"
#include "game/ui/ui_ctl.h"
#include "game/ui/ui_def.h"
#include "game/ui/welfareCenter/welfare_center_ctl.h"
#include "support/world_box.h"

namespace {

class HomeTourTest : public login_test::LoginCtlTest {
protected:
    void TearDown() override {
        gTaskNetData().Destroy();  // the run's task list: later tests start without these tasks
        LoginCtlTest::TearDown();
    }
    static const std::regex& NotBuiltLine() {
        static const std::regex line(R"(: screen (.+) is not registered)");
        return line;
    }
    std::size_t NotBuiltLines() const {
        std::size_t n = 0;
        for (const auto& line : log.Lines()) n += std::regex_search(line.text, NotBuiltLine());
        return n;
    }
    static TaskCtl* TaskWindow() { return dynamic_cast<TaskCtl*>(gUIMgr->Catalogue().Find<TaskCtlPort>()); }
    static bool RankingShown() {
        auto* ranking = gUIMgr->Catalogue().Find<RankingListUIPort>();
        return ranking != nullptr && ranking->GetLayer() != nullptr && ranking->GetLayer()->GetParent() != nullptr;
    }
    static bool ChooserShown() {
        auto* train = dynamic_cast<TrainCtl*>(gUIMgr->Catalogue().Find<TrainModulePort>());
        return train != nullptr && train->trainCheckBox.GetRoot() != nullptr;
    }
    // A popup of the main layer (the notice, the login and online rewards) on show.
    template <typename Port>
    static bool PopupShown() {
        auto* port = gUIMgr->Catalogue().Find<Port>();
        if (port == nullptr) return false;
        engine::Node* layer = nullptr;
        if constexpr (std::is_same_v<Port, OnlineRewardUIPort>) {
            layer = port->GetOlRewardUILayer();
        } else {
            layer = port->GetLayer();
        }
        return layer != nullptr && layer->GetParent() != nullptr;
    }
    void BackHome(MainSceneCtl& scene) {
        if (BoxShown()) AnswerBox();
        if (auto* train = dynamic_cast<TrainCtl*>(gUIMgr->Catalogue().Find<TrainModulePort>())) train->trainCheckBox.Destroy();
        gUIMgr->CloseActiveNotice();
        gUIMgr->CloseLoginReward();
        gUIMgr->CloseOnlineReward();
        if (RankingShown()) gUIMgr->CloseAllRankUI();
        if (TaskWindow() != nullptr) TaskWindow()->Destroy();
        scene.HyperlinkOpenSubUI(UIDef::UI_ID_MIAN_PAGE);
        Step(1.1f);
        // the home page offers a done task at once: the player closes the offer first
        auto* popup = dynamic_cast<AutoTaskCtl*>(gUIMgr->Catalogue().Find<AutoTaskCtlPort>());
        if (popup != nullptr && popup->IsOpen()) {
            ++offersClosed;
            driver.Tap(*engine::FindWidget<engine::Widget>(*popup->Root(), "btnReturn", "AutoTask.json"));
            Step(0);
            EXPECT_FALSE(popup->IsOpen());
        }
    }
    int offersClosed = 0;
    // Screens shown in the main scene's second-level container (the team set, the store).
    static std::size_t SecondLevelScreens(MainSceneCtl& scene) {
        engine::Panel* second = scene.GetSecondContainer();
        return second != nullptr ? second->GetChildren().size() : 0;
    }
    static bool InSecondLevel(MainSceneCtl& scene, engine::Node* root) {
        engine::Panel* second = scene.GetSecondContainer();
        return second != nullptr && root != nullptr && root->GetParent() == second;
    }
    static bool StoreShown() {
        const auto* store = gUIMgr->Catalogue().Find<StoreCtlPort>();
        return store != nullptr && store->IsOpen();
    }
    static bool ActivityShown(MainSceneCtl& scene) {
        auto* activity = gUIMgr->Catalogue().Find<ActivityCtlPort>();
        return activity != nullptr && InSecondLevel(scene, activity->GetRoot().Get());
    }
    static int ActivityTabShown() {
        auto* activity = dynamic_cast<ActivityCtl*>(gUIMgr->Catalogue().Find<ActivityCtlPort>());
        return activity != nullptr ? activity->CurrentType() : 0;
    }
    static bool WelfareShown() {
        auto* welfare = dynamic_cast<WelfareCenterCtl*>(gUIMgr->Catalogue().Find<WelfareCenterCtlPort>());
        return welfare != nullptr && welfare->IsOpen();
    }
    static bool TeamSetShown(MainSceneCtl& scene) {
        auto* team = dynamic_cast<TeamCtl*>(gUIMgr->Catalogue().Find<TeamCtlPort>());
        return team != nullptr && team->teamSetUI != nullptr && InSecondLevel(scene, team->teamSetUI->Base().GetRoot());
    }
    // The screen the catalogue names in the first "not registered" line since `linesBefore`.
    std::string NotBuiltScreen(std::size_t linesBefore) const {
        std::size_t seen = 0;
        for (const auto& l : log.Lines()) {
            std::smatch m;
            if (!std::regex_search(l.text, m, NotBuiltLine())) continue;
            if (seen++ >= linesBefore) return m[1].str();
        }
        return {};
    }
    // Which screen one tap opened, by the catalogue's name for it (or the main scene's module id),
    // the lock text it showed, the screen still to be built, or nothing.
    static bool LibraryShown(MainSceneCtl& scene) { return InSecondLevel(scene, libraryUICtl().Root()); }
    std::string Outcome(engine::Widget& w, engine::Vec2 sideBarBefore, engine::Node& sideBar, MainSceneCtl& scene) {
        const std::size_t linesBefore = NotBuiltLines();
        const int moduleBefore = scene.CurrentModule();
        const std::size_t secondBefore = SecondLevelScreens(scene);
        driver.Tap(w);
        StepTimeUntil([&] {
            return BoxShown() || RankingShown() || NotBuiltLines() > linesBefore || scene.CurrentModule() != moduleBefore ||
                   SecondLevelScreens(scene) > secondBefore || (TaskWindow() != nullptr && TaskWindow()->IsOpen()) ||
                   WelfareShown() || ChooserShown() || PopupShown<ActiveNoticeUIPort>() || PopupShown<LoginRewardUIPort>() ||
                   PopupShown<OnlineRewardUIPort>();
        }, 1500);
        if (ChooserShown()) return Screen("the training chooser");
        if (PopupShown<ActiveNoticeUIPort>()) return Screen(ActiveNoticeUIPort::kScreenName);
        if (PopupShown<LoginRewardUIPort>()) return Screen(LoginRewardUIPort::kScreenName);
        if (PopupShown<OnlineRewardUIPort>()) return Screen(OnlineRewardUIPort::kScreenName);
        if (BoxShown()) return Box(BoxText());
        if (TaskWindow() != nullptr && TaskWindow()->IsOpen()) return Screen(TaskCtlPort::kScreenName);
        if (RankingShown()) return Screen(RankingListUIPort::kScreenName);
        if (StoreShown()) return Screen(StoreCtlPort::kScreenName);
        if (TeamSetShown(scene)) return Screen(TeamCtlPort::kScreenName);
        if (ActivityShown(scene)) {
            const ActivityDailyLifeUI* daily = gActivityDailyLifeUI();
            if (daily != nullptr && daily->IsOpen()) return Screen("the daily events, page " + std::to_string(daily->CurrentPage()));
            return ActivityTab(ActivityTabShown());
        }
        if (WelfareShown()) return Screen(WelfareCenterCtlPort::kScreenName);
        if (LibraryShown(scene)) return Screen(LibraryUICtlPort::kScreenName);
        if (NotBuiltLines() > linesBefore) return NotBuilt(NotBuiltScreen(linesBefore));
        if (SecondLevelScreens(scene) > secondBefore) return "a second-level screen the tour does not know";
        if (scene.CurrentModule() != moduleBefore) return Module(scene.CurrentModule());
        Step(0.3f);
        if (sideBar.GetPosition() != sideBarBefore) return kSideBarSlides;
        return {};
    }
    static std::string Screen(std::string_view name) { return "opens " + std::string(name); }
    static std::string ActivityTab(int tab) { return Screen(ActivityCtlPort::kScreenName) + " on tab " + std::to_string(tab); }
    static std::string NotBuilt(std::string_view name) { return "not built: " + std::string(name); }
    static std::string Module(int id) { return "module " + std::to_string(id); }
    static std::string Box(const std::string& text) { return "box: " + text; }
    static constexpr const char* kSideBarSlides = "side bar slides";
    // Shown labels and buttons of the running scene that lie on the frame's title labels: a
    // screen's own title or a bar stacked on it, a control under it. Empty when the title reads.
    static std::string OnTheTitle(MainSceneCtl& scene) {
        using testing_support::BoxOf;
        const engine::Widget* titles[] = {engine::FindWidget<engine::Widget>(*scene.GetRoot(), "lblTitleName_1", "RootFrameUI.json"),
                                          engine::FindWidget<engine::Widget>(*scene.GetRoot(), "lblTitleName_2", "RootFrameUI.json")};
        // A page of the second level drawn over the title with a picture that covers it: the
        // title is not seen at all, the page names itself.
        std::function<bool(const engine::Node&)> covers = [&](const engine::Node& n) {
            for (const auto& child : n.GetChildren()) {
                if (!child->IsVisible() || child->GetOpacity() == 0) continue;
                auto* picture = dynamic_cast<const engine::ImageView*>(child.Get());
                if (picture != nullptr && BoxOf(*titles[0]).Inside(BoxOf(*picture)) && BoxOf(*titles[1]).Inside(BoxOf(*picture))) {
                    return true;
                }
                if (covers(*child)) return true;
            }
            return false;
        };
        if (scene.GetSecondContainer()->IsVisible() && covers(*scene.GetSecondContainer())) return "";
        std::string found;
        const engine::Node* running = engine::Director::Get().GetRunningScene();
        std::function<void(const engine::Node&)> walk = [&](const engine::Node& n) {
            for (const auto& child : n.GetChildren()) {
                if (!child->IsVisible() || child->GetOpacity() == 0) continue;
                // the marquee's band runs along the top of the screen over everything, by design
                if (&n == running && child->GetLocalZOrder() == UICtl::kLayerNoticeZ) continue;
                auto* w = dynamic_cast<const engine::Widget*>(child.Get());
                const bool drawn = w != nullptr && (dynamic_cast<const engine::Label*>(w) != nullptr ||
                                                    dynamic_cast<const engine::Button*>(w) != nullptr);
                if (drawn && w != titles[0] && w != titles[1]) {
                    for (const engine::Widget* t : titles) {
                        if (t->IsVisible() && t->GetParent()->IsVisible() && BoxOf(*w).Overlaps(BoxOf(*t))) {
                            found += w->PathFrom(nullptr) + " " + testing_support::ToText(BoxOf(*w)) + " on " +
                                     t->GetName() + " " + testing_support::ToText(BoxOf(*t)) + "\n";
                        }
                    }
                }
                walk(*child);
            }
        };
        walk(*running);
        return found;
    }
    // The last lines of the log, for a tap that led elsewhere.
    std::string Recent() const {
        std::string out;
        const auto& lines = log.Lines();
        for (std::size_t i = lines.size() > 8 ? lines.size() - 8 : 0; i < lines.size(); ++i) out += lines[i].text + "\n";
        return out;
    }
};

struct TapCase {
    const char* button;
    std::string opens;
};

TEST_F(HomeTourTest, EveryHomeShortcutAndBarButtonOpensItsScreen) {
    gTaskNetData().Init();  // as the data manager does: the player information's tasks are listed
    // no month card: the welfare button glows; level 35: the merchant trades
    servers->Accounts().SetPlayerKeys(engine::Value{{"Vm_Card", 0}, {"Vip_Level", "35,0"}});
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
    // A "not built" row names the screen whose module is still to land; its row changes then.
    const TapCase shortcuts[] = {
        {"btnMail", ActivityTab(activity::BTN_MAIL)},
        {"btnHeiShi", ActivityTab(activity::BTN_BLACK_SHOP)},  // the black market, once its goods came
        {"btnNotice", Screen(ActiveNoticeUIPort::kScreenName)},
        {"btnDailyActivity", Screen("the daily events, page 1")},  // the activity points
        {"btnFormation", Screen(TeamCtlPort::kScreenName)},
        {"btnLoginReward", Screen(LoginRewardUIPort::kScreenName)},
        {"btnUserInfo", Screen(LibraryUICtlPort::kScreenName)},
        {"btnActiveReward", Screen(WelfareCenterCtlPort::kScreenName)},
        {"btnTest", Screen(TaskCtlPort::kScreenName)},
        {"btnShop", Screen(StoreCtlPort::kScreenName)},
        {"btnOlReward", Screen(OnlineRewardUIPort::kScreenName)},
        {"btnRankingList", Screen(RankingListUIPort::kScreenName)},
        {"panelZhankai", kSideBarSlides},
        {"btnExpedition", Module(UIDef::UI_ID_COPY_COMMON)},
        {"btnCardJian", Screen(LibraryUICtlPort::kScreenName)},
    };
    for (const auto& c : shortcuts) {
        SCOPED_TRACE(c.button);
        BackHome(*scene);
        auto& w = *engine::FindWidget<engine::Widget>(home, c.button, "MainPage.json");
        ASSERT_TRUE(w.IsVisible());
        // the page's own button, never the like-named one of the money bar it embeds
        for (const engine::Node* n = w.GetParent(); n != nullptr; n = n->GetParent()) ASSERT_NE(n->GetName(), "panelMoney");
        EXPECT_EQ(Outcome(w, sideBar.GetPosition(), sideBar, *scene), c.opens) << Recent();
        EXPECT_EQ(OnTheTitle(*scene), "");
    }
    {
        SCOPED_TRACE("the money bar's 商城");
        BackHome(*scene);
        auto* money = engine::FindWidget<engine::Widget>(home, "panelMoney", "MainPage.json");
        engine::Widget* barShop = nullptr;
        for (engine::Node* n : money->GetNodes()) {
            if (auto* bar = dynamic_cast<engine::Widget*>(n)) barShop = bar->FindDescendant("btnShop");
        }
        ASSERT_NE(barShop, nullptr);
        EXPECT_EQ(Outcome(*barShop, sideBar.GetPosition(), sideBar, *scene), Screen(StoreCtlPort::kScreenName)) << Recent();
    }
    EXPECT_GT(offersClosed, 0) << "the login's done task is offered";
    EXPECT_TRUE(engine::FindWidget<engine::Widget>(home, "btnTest", "MainPage.json")->IsVisible()) << "the login's tasks";
    // btnFriendHelp shows only while friends ask for help, and none has asked yet.
    for (const char* hidden : {"btnChongZhi", "btnBoss", "btnBigActivity", "btnSociatyWar", "btnFriendHelp"}) {
        EXPECT_FALSE(engine::FindWidget<engine::Widget>(home, hidden, "MainPage.json")->IsVisible()) << hidden;
    }
    {
        // the side bar opens on the shortcuts it holds, each whole on its band, never on an empty band
        BackHome(*scene);
        int shown = 0;
        for (const auto& child : sideBar.GetChildren()) {
            auto* w = dynamic_cast<engine::Widget*>(child.Get());
            if (w == nullptr || !w->IsVisible()) continue;
            ++shown;
            EXPECT_TRUE(testing_support::BoxOf(*w).Inside(testing_support::BoxOf(sideBar))) << w->GetName();
        }
        EXPECT_GE(shown, 2);
    }
    const TapCase bar[] = {
        {"btnModule_2", Module(UIDef::UI_ID_COPY_COMMON)},
        {"btnModule_3", Screen("the training chooser")},
        {"btnModule_4", Module(UIDef::UI_ID_PROP)},   // the item bag
        {"btnModule_5", Module(UIDef::UI_ID_COMPETITION)},
        {"btnModule_6", Module(UIDef::UI_ID_VALHALLA)},
    };
    for (const auto& c : bar) {
        SCOPED_TRACE(c.button);
        BackHome(*scene);
        auto& btn = *engine::FindWidget<engine::Widget>(*scene->GetRoot(), c.button, "RootFrameUI.json");
        EXPECT_EQ(Outcome(btn, sideBar.GetPosition(), sideBar, *scene), c.opens) << Recent();
        EXPECT_EQ(OnTheTitle(*scene), "");
    }
    BackHome(*scene);
    EXPECT_EQ(scene->CurrentModule(), UIDef::UI_ID_MIAN_PAGE);
    EXPECT_FALSE(engine::FindWidget<engine::Widget>(*scene->GetRoot(), "btnModule_7", "RootFrameUI.json")->IsVisible());
}

}  // namespace
