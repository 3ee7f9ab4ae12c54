// A player signs in, opens the data room from the home page, expands the card bag, claims an
// achievement and the iron collection reward, reads a question category, switches the music off
// and on, logs out onto the login screen, signs in again and finds the data room built anew.
#include "engine/audio.h"
#include "game/common/global_ref.h"
#include "game/data/data_links.h"
#include "game/media/sound_manager.h"
#include "game/ui/common/expand_card_ui.h"
#include "game/ui/library/library_attainment_ui.h"
#include "game/ui/library/library_card_appreciation_ui.h"
#include "game/ui/library/library_const_def.h"
#include "game/ui/library/library_faq_guide_ui.h"
#include "game/ui/library/library_ui_ctl.h"
#include "game/ui/login/login_fixture.h"
#include "game/ui/mainpage/mainpage_ui.h"
#include "game/ui/mainscene/mainscene_ctl.h"
#include "game/ui/task/task_ctl.h"
#include "testserver/lib/handlers_dialogs.h"

namespace {

using engine::Value;

// Builds on the login fixture instead of the data room one, because this walk needs a real
// sign-in, logout and second sign-in against the test server.
class LibraryWalkTest : public login_test::LoginCtlTest {
protected:
    // The task data is started in the test body, so it is ended here, before the base class takes
    // down what the login fixture set up.
    void TearDown() override {
        gTaskNetData().Destroy();
        LoginCtlTest::TearDown();
    }
    // The argument is the total number of logins expected so far, not a number of attempts: 1 for
    // the first sign-in, 2 after the logout. It ends with the home page found and no task offer in
    // front of it.
    void SignIn(int logins) {
        SCOPED_TRACE("sign-in " + std::to_string(logins));
        LogIn();
        ChooseServer(3);
        ASSERT_TRUE(LoggedInAfter(logins));
        ConfirmNotices();
        Step(0.2f);
        // the home page offers a done task at once: the player closes the offer first
        auto* popup = dynamic_cast<AutoTaskCtl*>(gUIMgr->Catalogue().Find<AutoTaskCtlPort>());
        if (popup != nullptr && popup->IsOpen()) {
            Tap(*engine::FindWidget<engine::Widget>(*popup->Root(), "btnReturn", "AutoTask.json"));
        }
        // Looked up again at every sign-in, because logging out takes the main scene down and a
        // pointer from the earlier session must not be used.
        page = dynamic_cast<MainPageUI*>(gUIMgr->Catalogue().Find<MainPageUIPort>());
        ASSERT_NE(page, nullptr);
    }
    // Runs one frame of zero length after the tap, so callers can check its result on the next
    // line. The default argument takes the caller's position, so a failed tap is reported at the
    // line of the test.
    bool Tap(engine::Widget& w, std::source_location at = std::source_location::current()) {
        const bool reached = driver.Tap(w, at);
        Step(0);
        return reached;
    }
    engine::Widget& Home(const std::string& name) {
        return *engine::FindWidget<engine::Widget>(*static_cast<engine::Widget*>(page->GetModuleRoot()), name, "MainPage.json");
    }
    static engine::Widget& Room(const std::string& path) {
        return *engine::FindWidget<engine::Widget>(*libraryUICtl().Root(), path, LibraryUICtl::kLayoutFile);
    }
    static engine::Widget& PageW(int tab, const std::string& path) {
        return *engine::FindWidget<engine::Widget>(*libraryUICtl().GetPage(tab)->GetRoot(), path, "page");
    }
    static std::string Text(engine::Widget& w) { return dynamic_cast<engine::Label&>(w).GetText(); }
    std::size_t Got(std::uint32_t id) const { return servers->game.ReceivedWith(id).size(); }
    // The condition never holds, so the full 60 steps run and replies on their way can arrive.
    void Settle() { StepUntil([] { return false; }, 60); }
    // Counts in tenths of a second: 40 means 40 steps of 0.1, which is four seconds.
    void RunSeconds(int tenths) {
        for (int i = 0; i < tenths; ++i) Step(0.1f);
    }
    // Null until SignIn has found the home page, so Home may only be called after it.
    MainPageUI* page = nullptr;
};

TEST_F(LibraryWalkTest, APlayerUsesEveryTabLogsOutAndFindsTheDataRoomAnewAfterSigningInAgain) {
    // The backend is switched first, so the sound manager created next already plays into it.
    engine::AudioEngine::Shared().UseNullBackend();
    global_ref::CreateSoundMgr();
    gTaskNetData().Init();
    data_links::RegisterUserInfoUpdate(&gDataMgr->GetUserinfo());  // as the game start's data manager does
    SignIn(1);
    UserInfo& u = gDataMgr->GetUserinfo();
    Tap(Home("btnUserInfo"));
    ASSERT_NE(libraryUICtl().Root(), nullptr);
    // Built from the live card count and bag size, so the check does not depend on the fixture's
    // numbers. It is also kept to notice when the label changes.
    const std::string before = fmt::format("{}/{}", gDataMgr->GetCardListData().GetCardCount(), u.cardPackageSize);
    EXPECT_EQ(Text(PageW(library::BTN_INFO, "lblCardNum")), before);
    EXPECT_EQ(Text(PageW(library::BTN_INFO, "lblAttackVector")), "5/9") << "the fixture player's battles";
    // 5 / 9 is 55.56 percent, cut to 55.
    EXPECT_EQ(Text(PageW(library::BTN_INFO, "lblAttackRate")), "55%");

    // the card bag: the dialog's diamond expansion, then the server's push of the new size
    testserver::UseDialogReply(servers->game, testserver::DefaultFixtureDir(), "1705");
    Tap(PageW(library::BTN_INFO, "btnAddCard"));
    ASSERT_NE(gExpandCardLimitUI().root.Get(), nullptr);
    Tap(*engine::FindWidget<engine::Widget>(*gExpandCardLimitUI().root, "btnOK", ExpandCardLimitUI::kLayoutFile));
    // Waits for the request to reach the server and then lets the reply settle, so the push that
    // follows comes after the answer.
    ASSERT_TRUE(StepUntil([&] { return Got(1705) == 1; }));
    Settle();
    // The size sent is five above what the record holds at this moment. The comparison below reads
    // the record again after the update and so expects the new size.
    servers->game.Push(1106, {{"result", true}, {"code", 1000}, {"data", {{"Card_Package_Size", u.cardPackageSize + 5}}}});
    ASSERT_TRUE(StepUntil([&] { return Text(PageW(library::BTN_INFO, "lblCardNum")) != before; }));
    EXPECT_EQ(Text(PageW(library::BTN_INFO, "lblCardNum")),
              fmt::format("{}/{}", gDataMgr->GetCardListData().GetCardCount(), u.cardPackageSize));
    // Closes a box the expansion may have left open, so the taps on the other tabs are not made
    // with it on top.
    if (gMessageBox != nullptr && gMessageBox->isShown) gMessageBox->Close();

    // an achievement: the fixture player's arena battles are claimable
    Tap(Room("btnAchieve"));
    engine::ListView& rows = *libraryAttainmentUI().GetList();
    // The first row is used next, so an empty list has to end the test here.
    ASSERT_GT(rows.GetItemCount(), 0);
    EXPECT_FALSE(BoxShown()) << "[" << BoxText() << "]";
    ASSERT_TRUE(engine::FindWidget<engine::Widget>(*rows.GetItem(0), "imgvNotice", "row")->IsVisible());
    Tap(*rows.GetItem(0));  // the row takes the tap while its reward waits
    // One tap on the row must send exactly one claim.
    ASSERT_TRUE(StepUntil([&] { return Got(1810) == 1; }));
    Settle();
    RunSeconds(40);

    // the iron collection reward of the fixture's 1209
    Tap(Room("btnCardInfo"));
    Tap(PageW(library::BTN_CARD_APPRECIATION, "btnCopperCard"));
    Step(0);
    // Six cards are collected and the first goal is six, so the reward can be claimed. After the
    // claim the goal moves to 12 while the count stays at six, hence 6/12 further down.
    EXPECT_EQ(Text(PageW(library::BTN_CARD_APPRECIATION, "btnLeft/lblLeft")), "卡鉴收录6张铁卡(6/6)");
    Tap(PageW(library::BTN_CARD_APPRECIATION, "btnLeft"));
    // The button on the page only opens the reward dialog; the claim is sent by the button inside
    // it.
    Tap(*engine::FindWidget<engine::Widget>(*libraryCardAppreciationUI().GetRewardDialog(), "panelBg/btnWaiting", "reward"));
    ASSERT_TRUE(StepUntil([&] { return Got(1218) == 1; }));
    Settle();
    EXPECT_EQ(Text(PageW(library::BTN_CARD_APPRECIATION, "btnLeft/lblLeft")), "卡鉴收录12张铁卡(6/12)");
    RunSeconds(40);

    // a question category
    Tap(Room("btnFAQ"));
    Tap(PageW(library::BTN_FAQ, "btnFight"));
    // This button belongs to category 4. Its list exists only once the category has been shown, so
    // the pointer is checked before the list is read.
    ASSERT_NE(gLibraryFAQGuideUI().FilledList(4), nullptr);
    EXPECT_GT(gLibraryFAQGuideUI().FilledList(4)->GetItemCount(), 0);

    // the music off and on, then logout
    Tap(Room("btnSet"));
    Tap(PageW(library::BTN_SOUND_SETTING, "btnMusic"));
    EXPECT_TRUE(gSoundMgr->IsBackgroundMute());
    Tap(PageW(library::BTN_SOUND_SETTING, "btnMusic"));
    EXPECT_FALSE(gSoundMgr->IsBackgroundMute());
    // Kept for a comparison after the second sign-in. The page it points to goes away with the
    // logout, so it is never read through.
    engine::Widget* oldInfo = libraryUICtl().GetPage(library::BTN_INFO)->GetRoot();
    Tap(PageW(library::BTN_SOUND_SETTING, "btnLogout"));
    // Both halves are needed: the login screen must be open, and the main scene must be gone or
    // without a root. The null checks stand before each use because either controller may be
    // missing during the change.
    ASSERT_TRUE(StepTimeUntil([&] {
        MainSceneCtlPort* main = gUIMgr->GetMainSceneCtl();
        return gUIMgr->GetLoginCtl() != nullptr && gUIMgr->GetLoginCtl()->isOpenedLoginUI && (main == nullptr || main->GetRoot() == nullptr);
    }))
        << "back on the login screen";
    EXPECT_EQ(libraryUICtl().Root(), nullptr);
    EXPECT_FALSE(u.isLogin);

    SignIn(2);
    Tap(Home("btnUserInfo"));
    ASSERT_NE(libraryUICtl().Root(), nullptr);
    EXPECT_NE(libraryUICtl().GetPage(library::BTN_INFO)->GetRoot(), nullptr);
    EXPECT_NE(libraryUICtl().GetPage(library::BTN_INFO)->GetRoot(), oldInfo);
    // Opening the room builds the info page alone. The settings page was built in the first
    // session, so a root here would mean that an old page had survived.
    EXPECT_EQ(libraryUICtl().GetPage(library::BTN_SOUND_SETTING)->GetRoot(), nullptr);
    EXPECT_EQ(Text(PageW(library::BTN_INFO, "lblAttackVector")), "5/9");
}

}  // namespace
