// The data room's frame: opening at a tab from the home page, the collection lock, switching and
// revisiting tabs, the tear-down and rebuild, the two red points and a tab that does not exist.
#include "game/ui/library/library_fixture.h"
#include "game/ui/library/library_attainment_data.h"
#include "game/ui/library/library_faq_guide_ui.h"
#include "game/ui/library/library_net_data.h"

namespace library_test {
namespace {

// Adds nothing to the shared fixture; it gives these tests a suite name of their own.
class LibraryCtlTest : public LibraryTest {};

TEST_F(LibraryCtlTest, TheHomeButtonsOpenTheirTabsInPlaceOfTheHomePage) {
    Tap(Home("btnUserInfo"));
    Step(0);
    ASSERT_NE(Ctl().Root(), nullptr);
    // The room takes the home page's place: its root goes into the second container and the home
    // page's root is detached, not destroyed, so it can be put back later.
    EXPECT_EQ(Ctl().Root()->GetParent(), scene->GetSecondContainer());
    EXPECT_EQ(page->GetModuleRoot()->GetParent(), nullptr) << "the home page's root left the container";
    EXPECT_EQ(Ctl().CurrentTab(), library::BTN_INFO);
    EXPECT_TRUE(Shows(library::BTN_INFO));
    EXPECT_FALSE(Room("btnInfo").IsTouchEnabled());
    EXPECT_TRUE(Room("btnInfo").IsHighlighted());

    page->ResetToOriginal();
    EXPECT_EQ(Ctl().Root(), nullptr) << "the home page's clear-up closes the data room";
    // The second value chooses the tab, so a link reaches the same room as the home buttons do.
    gUIMgr->HypeLinkToMainPage(Value(5), Value(library::BTN_SOUND_SETTING));
    Step(0);
    EXPECT_EQ(Ctl().CurrentTab(), library::BTN_SOUND_SETTING);
    EXPECT_TRUE(Shows(library::BTN_SOUND_SETTING));

    page->ResetToOriginal();
    EXPECT_EQ(Ctl().Root(), nullptr);
    // Once the room is closed, the home page's root has a parent again and its buttons can be
    // tapped for the second opening.
    EXPECT_NE(page->GetModuleRoot()->GetParent(), nullptr);
    Step(0);
    Tap(Home("btnCardJian"));
    Step(0);
    ASSERT_NE(Ctl().Root(), nullptr);
    EXPECT_EQ(Ctl().CurrentTab(), library::BTN_CARD_APPRECIATION);
}

TEST_F(LibraryCtlTest, OpenedAtTheCollectionWhileItIsLockedShowsItAndTheButtonOnlyShowsTheTips) {
    // Level 10 is below the 12 named in the tips, so the collection is locked when the room is
    // built.
    gDataMgr->GetUserinfo().level = 10;
    OpenRoom(library::BTN_CARD_APPRECIATION);
    EXPECT_TRUE(Shows(library::BTN_CARD_APPRECIATION)) << "the controller does not test the lock";
    TapTab("btnInfo");
    EXPECT_TRUE(Shows(library::BTN_INFO));
    TapTab("btnCardInfo");
    EXPECT_EQ(BoxText(), "等级不足，卡鉴12级开放！");
    EXPECT_EQ(Ctl().CurrentTab(), library::BTN_INFO);
    // Closes the first tips box, so that the same text found below must come from a new one.
    CloseBox();
    // Raises the level past 12 while the room stays open. The lock was decided when the room was
    // built, so the button still shows the tips.
    gDataMgr->GetUserinfo().level = 20;
    TapTab("btnCardInfo");
    EXPECT_EQ(Ctl().CurrentTab(), library::BTN_INFO) << "the lock stays until the data room is built again";
    EXPECT_EQ(BoxText(), "等级不足，卡鉴12级开放！");
}

TEST_F(LibraryCtlTest, ARevisitedTabIsTheSamePageRefreshedByItsInitData) {
    OpenRoom(library::BTN_INFO);
    // Keeps the page's root, so that the later visit can be compared by address: the same pointer
    // means that the page was shown again and not rebuilt.
    engine::Widget* info = Ctl().GetPage(library::BTN_INFO)->GetRoot();
    EXPECT_EQ(PageText(library::BTN_INFO, "lblAttackVector"), "0/0");
    TapTab("btnFAQ");
    EXPECT_FALSE(Shows(library::BTN_INFO));
    EXPECT_NE(Ctl().GetPage(library::BTN_INFO)->GetRoot(), nullptr) << "hidden, not destroyed";
    // Chooses a category other than the one the page opens with, to see whether the choice
    // outlives a switch of tabs.
    Tap(PageW(library::BTN_FAQ, "btnCard"));
    engine::Widget* faq = Ctl().GetPage(library::BTN_FAQ)->GetRoot();
    // Changed while the page is hidden, so "3/4" can appear only if showing the page again reads
    // the data anew.
    gDataMgr->GetUserinfo().fightCount = {{3, 4}, {0, 0}};
    TapTab("btnInfo");
    EXPECT_EQ(Ctl().GetPage(library::BTN_INFO)->GetRoot(), info);
    EXPECT_EQ(PageText(library::BTN_INFO, "lblAttackVector"), "3/4");
    TapTab("btnFAQ");
    EXPECT_EQ(Ctl().GetPage(library::BTN_FAQ)->GetRoot(), faq);
    EXPECT_EQ(gLibraryFAQGuideUI().nBtnShowFlag, 3) << "the category last chosen";
    EXPECT_FALSE(Room("btnFAQ").IsTouchEnabled());
    EXPECT_TRUE(Room("btnInfo").IsTouchEnabled());
    EXPECT_FALSE(Room("btnInfo").IsHighlighted());
}

TEST_F(LibraryCtlTest, AfterDidHideEveryPageIsBuiltAnew) {
    OpenRoom(library::BTN_INFO);
    // Pages are built at their first showing, so the four other tabs are visited to have all five
    // in existence before the room closes.
    for (const char* tab : {"btnAchieve", "btnCardInfo", "btnFAQ", "btnSet"}) TapTab(tab);
    std::vector<engine::Widget*> before;
    // The pages are stored from tab 1 on, so before[0] belongs to the data tab compared at the
    // end.
    for (int tab = 1; tab <= 5; ++tab) before.push_back(Ctl().GetPage(tab)->GetRoot());
    gUIMgr->CloseLibraryPartialUI();
    EXPECT_EQ(Ctl().Root(), nullptr);
    // Closing the room destroys the hidden pages as well as the one on show.
    for (int tab = 1; tab <= 5; ++tab) EXPECT_EQ(Ctl().GetPage(tab)->GetRoot(), nullptr) << tab;
    gUIMgr->CloseLibraryPartialUI();  // closing while closed does nothing
    OpenRoom(library::BTN_ATTAINMENT);
    EXPECT_EQ(Ctl().CurrentTab(), library::BTN_ATTAINMENT);
    EXPECT_NE(Ctl().GetPage(library::BTN_ATTAINMENT)->GetRoot(), nullptr);
    EXPECT_EQ(Ctl().GetPage(library::BTN_INFO)->GetRoot(), nullptr) << "built on its first showing only";
    TapTab("btnInfo");
    EXPECT_NE(Ctl().GetPage(library::BTN_INFO)->GetRoot(), before[0]);
}

TEST_F(LibraryCtlTest, AnOpenDataRoomKeepsItsTabWhenAskedAgain) {
    OpenRoom(library::BTN_FAQ);
    engine::Widget* root = Ctl().Root();
    // While the room is open, GetRoot returns the existing root and ignores the tab asked for.
    EXPECT_EQ(Ctl().GetRoot(library::BTN_INFO), root);
    EXPECT_EQ(Ctl().CurrentTab(), library::BTN_FAQ);
}

TEST_F(LibraryCtlTest, TheTwoRedPointsFollowTheirNoticesAtOpening) {
    UserInfo& u = gDataMgr->GetUserinfo();
    u.achievement.pvpAchieveValue = 10;
    u.achievement.pvpAccumulationValue = 10;  // an arena achievement to claim
    auto& collection = cardAppreciationList();
    collection.achievementMsgs[1] = {6, 70001};  // six iron cards against the first row's six
    OpenRoom(library::BTN_INFO);
    EXPECT_TRUE(HasRedPoint(Room("btnAchieve")));
    EXPECT_TRUE(HasRedPoint(Room("btnCardInfo")));
    EXPECT_FALSE(HasRedPoint(Room("btnFAQ")));
    // The red points are decided at opening, so the room is closed and opened again after each
    // change of the values.
    gUIMgr->CloseLibraryPartialUI();
    // One short on each side: 9 against 10 for the arena and 5 against 6 for the iron cards, so
    // neither reward is due.
    u.achievement.pvpAccumulationValue = 9;
    collection.achievementMsgs[1] = {5, 70001};
    OpenRoom(library::BTN_INFO);
    EXPECT_FALSE(HasRedPoint(Room("btnAchieve")));
    EXPECT_FALSE(HasRedPoint(Room("btnCardInfo")));
    gUIMgr->CloseLibraryPartialUI();
    // The iron count is due again, which leaves the level as the sole reason for the missing red
    // point.
    collection.achievementMsgs[1] = {6, 70001};
    u.level = 10;  // the collection closed: its rewards are not due
    OpenRoom(library::BTN_INFO);
    EXPECT_FALSE(HasRedPoint(Room("btnCardInfo")));
}

TEST_F(LibraryCtlTest, ATabOutsideOneToFiveLogsOneLineAndBuildsNothing) {
    // The values just outside both ends of the range, and a negative one.
    for (int tab : {0, 6, -1}) {
        SCOPED_TRACE(tab);
        // Remembers where the log ended, so that lines from earlier rounds are not counted.
        const std::size_t lines = log.Lines().size();
        gUIMgr->OpenLibraryPartialUI(tab);
        EXPECT_EQ(Ctl().Root(), nullptr);
        std::size_t ours = 0;
        for (std::size_t i = lines; i < log.Lines().size(); ++i) {
            // Adds 1 for each line containing the message. Other new lines may stand beside it,
            // but the message itself must appear exactly once.
            ours += log.Lines()[i].text.find("the data room has no tab " + std::to_string(tab)) != std::string::npos;
        }
        EXPECT_EQ(ours, 1u);
        for (int t = 1; t <= 5; ++t) EXPECT_EQ(Ctl().GetPage(t)->GetRoot(), nullptr);
    }
}

}  // namespace
}  // namespace library_test
