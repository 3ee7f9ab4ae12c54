// The geometry check over the social screens the tour reaches through the friend page: the list
// of those who sent the player flowers, filled from the test server's senders. Each finding must
// be listed in geometry_allow.txt (see geometry_check_test.cpp).
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/clock.h"
#include "engine/director.h"
#include "engine/ui/label_widgets.h"
#include "engine/ui/scroll_view.h"
#include "game/data/data_manager.h"
#include "game/data/reader/config_reader.h"
#include "game/ui/communication/social_const_define.h"
#include "game/ui/communication/social_friend/social_friend_ui.h"
#include "game/ui/login/login_fixture.h"
#include "game/ui/mainpage/mainpage_ui.h"
#include "game/ui/mainscene/main_modules.h"
#include "game/ui/mainscene/mainscene_ctl.h"
#include "game/ui/task/task_ctl.h"
#include "game/ui/ui_def.h"
#include "support/geometry_check.h"
#include "support/layout_record.h"
#include "support/net_pump.h"

namespace {

using testing_support::GeometryCheck;

// The layouts of this file's groups, each opened with data that fills it.
const std::vector<std::string> kFlowerLayouts = {"BoxFlowerInfo.json"};

class GeometryTourSocial : public login_test::LoginCtlTest {
protected:
    void SetUp() override {
        engine::SetFixedNow(kNow);  // one time of day for every run
        layouts.Start();
        LoginCtlTest::SetUp();
    }
    void TearDown() override {
        gTaskNetData().Destroy();
        LoginCtlTest::TearDown();
        engine::ResetClock();
    }
    static constexpr std::int64_t kNow = 1767258000;  // 2026-01-01 09:00:00 UTC

    // Signed in with the fixture's full player on the home page, the notices of the sign-in closed.
    void SignIn(GeometryCheck& check) {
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
        ConfirmNotices();
        Settle(300);
        gUIMgr->CloseActiveNotice();
        gUIMgr->CloseLoginReward();
        gUIMgr->CloseOnlineReward();
        BackHome();
        // the adviser's greeting comes and goes with the sign-in's real time: out of the way
        if (page->IsGreetingShown()) {
            engine::FindWidget<engine::Widget>(*static_cast<engine::Widget*>(page->GetModuleRoot()), "panelDialog", "MainPage.json")
                ->SetVisible(false);
        }
        check.Absorb();
    }
    // The home page on show, the done task it offers at once closed as the player does.
    void BackHome() {
        scene->HyperlinkOpenSubUI(UIDef::UI_ID_MIAN_PAGE);
        Settle(1100);
        auto* offer = dynamic_cast<AutoTaskCtl*>(gUIMgr->Catalogue().Find<AutoTaskCtlPort>());
        if (offer != nullptr && offer->IsOpen()) {
            driver.TapAt(driver.CentreOf(*engine::FindWidget<engine::Widget>(*offer->Root(), "btnReturn", "AutoTask.json")));
            Step(0);
        }
    }
    void ExpectLayoutsOpened(const std::vector<std::string>& share) const {
        for (const std::string& missing : layouts.Missing(share)) ADD_FAILURE() << "the tour did not open " << missing;
    }
    // Test-clock time; a request out is waited for without time passing.
    void Settle(int millis = 1200) {
        for (int t = 0; t < millis; t += 50) {
            AwaitReplies();
            Step(0.05f);
        }
        AwaitReplies();
    }
    void AwaitReplies() {
        if (gNet->nCurrentRequestId == 0) return;
        StepUntil([] { return gNet->nCurrentRequestId == 0; }, 3000);
        testsupport::PumpFor(1);
        Step(0);
    }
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
        if (engine::Node* running = engine::Director::Get().GetRunningScene()) walk(*running);
        return found;
    }

    MainSceneCtl* scene = nullptr;
    MainPageUI* page = nullptr;
    testing_support::LayoutRecord layouts;
};

TEST_F(GeometryTourSocial, TheFlowerSendersList) {
    GeometryCheck check("flowers");
    ASSERT_NO_FATAL_FAILURE(SignIn(check));
    gUIMgr->HypeLinkToSocialContact(engine::Value(social::BTN_FRIEND), engine::Value());
    Settle();
    check.Absorb();
    engine::Widget* records = Shown("btnBlessState");
    ASSERT_NE(records, nullptr) << driver.Dump();
    TapAndSettle(*records);
    auto* senders = dynamic_cast<engine::ListView*>(Shown("ListView"));
    ASSERT_NE(senders, nullptr) << "the senders' list on show:\n" << driver.Dump();
    EXPECT_GT(senders->GetItemCount(), 1) << "those who sent the player flowers";
    check.Check("flower senders");
    engine::Widget* back = Shown("btnReturn");
    ASSERT_NE(back, nullptr);
    TapAndSettle(*back, 600);
    EXPECT_EQ(Shown("btnSendAll"), nullptr) << "the list closed";
    check.Verify();
    ExpectLayoutsOpened(kFlowerLayouts);
}

// The mail, the store and the player's record cover the main scene's title with their own
// background; each shows the title over it, where the frame shows its own.
TEST_F(GeometryTourSocial, MailStoreAndPlayerInfoShowTheirTitle) {
    GeometryCheck check("frame titles");
    ASSERT_NO_FATAL_FAILURE(SignIn(check));
    struct Row {
        const char* shortcut;
        const char* title;
        const char* subtitle;
    };
    const Row rows[] = {{"btnMail", "主页", "-Home-"}, {"btnShop", "主页", "-Home-"}, {"btnUserInfo", "资料室", "-Infomation-"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.shortcut);
        BackHome();
        TapAndSettle(*engine::FindWidget<engine::Widget>(*static_cast<engine::Widget*>(page->GetModuleRoot()), r.shortcut,
                                                          "MainPage.json"));
        // the last drawn title is the screen's own, over its background, in the frame's place
        auto* title = dynamic_cast<engine::Label*>(Shown("lblTitleName_1"));
        auto* subtitle = dynamic_cast<engine::Label*>(Shown("lblTitleName_2"));
        ASSERT_NE(title, nullptr);
        ASSERT_NE(subtitle, nullptr);
        EXPECT_NE(title->GetParent()->GetParent(), scene->GetRoot()) << "the frame's own title is under the screen";
        EXPECT_EQ(title->GetText(), r.title);
        EXPECT_EQ(subtitle->GetText(), r.subtitle);
        const engine::Rect at = testing_support::WorldRect(*title->GetParent());
        EXPECT_EQ(testing_support::FormatRect(at), "(330.0,590.0 300.0x50.0)");
    }
}

}  // namespace
