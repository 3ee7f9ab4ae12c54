// Signs in against the test servers, reads, claims and deletes the mails of the fixture player and
// leaves the mail screen through the home module button.
#include <gtest/gtest.h>

#include "engine/ui/label_widgets.h"
#include "engine/ui/scroll_view.h"
#include "game/data/data_manager.h"
#include "game/ui/activity/activity_ctl.h"
#include "game/ui/activity/library_mail_ui.h"
#include "game/ui/library/library_net_data.h"
#include "game/ui/login/login_fixture.h"
#include "game/ui/mainpage/mainpage_ui.h"
#include "game/ui/mainscene/mainscene_ctl.h"
#include "game/ui/task/task_ctl.h"

namespace {

// The mail steps depend on one another: each works on the mailbox the step before left behind, so
// a step moved or dropped changes which mail a row number means.
class MailSignInTest : public login_test::LoginCtlTest {
protected:
    void TearDown() override {
        gTaskNetData().Destroy();
        LoginCtlTest::TearDown();
    }
    // A reference cast throws on a wrong type, so a wrong controller fails the test here. The
    // controller still resolves after the panel has closed, when its root is null; W, Text and
    // TapW on its widgets need the panel open.
    ActivityCtl& Ctl() const { return dynamic_cast<ActivityCtl&>(*gUIMgr->Catalogue().Find<ActivityCtlPort>()); }
    engine::Widget& W(const std::string& path) const {
        return *engine::FindWidget<engine::Widget>(*Ctl().root, path, "LibraryMail.json");
    }
    std::string Text(const std::string& path) const { return dynamic_cast<engine::Label&>(W(path)).GetText(); }
    void TapW(engine::Widget& w) { driver.Tap(w); }
    LibraryMailUI& Mail() const { return dynamic_cast<LibraryMailUI&>(*Ctl().PageOf(1)); }
    // Layout 1 is the list and layout 2 the detail. Both can be searched while detached, which
    // lets the test read a row's new icon while the detail is showing.
    engine::Widget& ListView() const { return *Mail().LayoutAtIndex(1); }
    engine::Widget& DetailView() const { return *Mail().LayoutAtIndex(2); }
    // Rows count from 1 and list items from 0, so Row(1) is item 0. The row must exist.
    engine::Widget& Row(int i) const {
        return *engine::FindWidget<engine::ListView>(ListView(), "lstvMailList", "list")->GetItem(i - 1);
    }
    bool DetailShown() const { return DetailView().GetParent() != nullptr; }
    // Closes whatever the login offered over the home page (a done task, a box).
    void ClearHome() {
        if (BoxShown()) AnswerBox();
        auto* popup = dynamic_cast<AutoTaskCtl*>(gUIMgr->Catalogue().Find<AutoTaskCtlPort>());
        if (popup != nullptr && popup->IsOpen()) {
            driver.Tap(*engine::FindWidget<engine::Widget>(*popup->Root(), "btnReturn", "AutoTask.json"));
            Step(0);
        }
    }
    // The gold is read before the tap, since the wait looks for a rise above it. That makes this
    // fit only for a mail whose attachments include gold. A failed ASSERT leaves this helper only,
    // not the test that called it.
    void ClaimOpened() {
        const std::int64_t gold = gDataMgr->GetUserinfo().goldCoin;
        TapW(*engine::FindWidget<engine::Widget>(DetailView(), "btnReward", "detail"));
        ASSERT_TRUE(StepTimeUntil([&] { return gDataMgr->GetUserinfo().goldCoin > gold; })) << "the gold rises";
        ASSERT_TRUE(StepTimeUntil([&] { return ListView().GetParent() != nullptr; })) << "back to the list";
    }
    void OpenRow(int i) {
        TapW(Row(i));
        ASSERT_TRUE(StepTimeUntil([&] { return DetailShown(); }));
    }
};

TEST_F(MailSignInTest, PlayerReadsClaimsAndDeletesMailThenGoesHome) {
    gDataMgr->GetUserinfo().Init();  // as the data manager's start does: the server's updates reach the record
    LogIn();
    ChooseServer(3);
    ASSERT_TRUE(LoggedInAfter(1));
    auto* scene = dynamic_cast<MainSceneCtl*>(gUIMgr->GetMainSceneCtl());
    auto* page = dynamic_cast<MainPageUI*>(gUIMgr->Catalogue().Find<MainPageUIPort>());
    ASSERT_NE(page, nullptr);
    // The condition is never true, so this just lets time pass until the notices have come up and
    // can be closed below.
    StepTimeUntil([] { return false; }, 1500);
    gUIMgr->CloseActiveNotice();  // the notices that follow the login
    ClearHome();
    // Room in the card bag, set before the claims: a full bag would stop a mail that carries a
    // card.
    gDataMgr->GetUserinfo().cardPackageSize = 1000;
    auto& home = *static_cast<engine::Widget*>(page->GetModuleRoot());
    TapW(*engine::FindWidget<engine::Widget>(home, "btnMail", "MainPage.json"));
    Step(0);
    ASSERT_NE(Ctl().root, nullptr);
    EXPECT_EQ(Text("lblMailNumber"), "3/200");
    ASSERT_TRUE(engine::FindWidget<engine::Widget>(Row(1), "imgvNew", "row")->IsVisible()) << "an unread mail first";

    OpenRow(1);
    EXPECT_FALSE(engine::FindWidget<engine::Widget>(Row(1), "imgvNew", "row")->IsVisible());
    ClaimOpened();
    EXPECT_EQ(Text("lblMailNumber"), "2/200");
    // The first claim removed its mail and the others moved up, so row 2 is now the mail that
    // stood third. Once it is claimed too, row 1 is the one left, and it can be deleted because it
    // holds no attachment.
    OpenRow(2);
    ClaimOpened();
    ASSERT_EQ(Text("lblMailNumber"), "1/200");

    TapW(*engine::FindWidget<engine::Widget>(Row(1), "btnDelete", "row"));
    ASSERT_TRUE(BoxShown());
    EXPECT_EQ(BoxText(), "确定要删除邮件？");
    AnswerBox(true);
    EXPECT_EQ(Text("lblMailNumber"), "0/200");
    EXPECT_EQ(engine::FindWidget<engine::Label>(ListView(), "lblNotice", "list")->GetText(), "无邮件");
    // The label drops to 0 at once, while the server learns of the deletion later. The wait's own
    // result is ignored; the check after it decides.
    StepTimeUntil([&] { return servers->Mails().Count() == 0; }, 2000);
    EXPECT_EQ(servers->Mails().Count(), 0u);

    TapW(*engine::FindWidget<engine::Widget>(*scene->GetRoot(), "btnModule_1", "RootFrameUI.json"));
    Step(0);
    EXPECT_EQ(Ctl().root, nullptr) << "the home module closes the panel";
    EXPECT_NE(home.GetParent(), nullptr) << "the home page is back";
}

}  // namespace
