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
#include "geometry_tour_fixture.h"

namespace {

using testing_support::GeometryCheck;

using geometry_tour::TourShare;

// The layouts of this file's groups, each opened with data that fills it.
const TourShare kShares = {{"flowers", {"BoxFlowerInfo.json"}}};

class GeometryTourSocial : public geometry_tour::GeometryTour {
protected:
    // Signed in with the fixture's full player on the home page, the notices of the sign-in closed.
    void SignIn(GeometryCheck& check) { GeometryTour::SignIn(check, false); }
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
    ExpectLayoutsOpened("flowers");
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
