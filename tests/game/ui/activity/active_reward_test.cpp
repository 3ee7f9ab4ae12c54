/*
 * Drives the reward tab of the activity screen with taps and typing against a test server,
 * covering the gift-code page and the friend-invite page. Account data and prepared replies are
 * set before the step that uses them, then frames are stepped until a request, popup or message
 * box appears. The helpers that open a page also step two frames, because the edit boxes are not
 * there at once. Widgets are looked up afresh after a page change, since a box may be absent or
 * built again.
 */
#include "game/ui/activity/activity_fixture.h"

#include "game/data/data_manager.h"
#include "game/ui/activity/active_reward_ui.h"
#include "game/ui/activity/activity_const_define.h"

namespace activity_test {
namespace {

using engine::Value;

class ActiveRewardTest : public ActivityTest {
protected:
    // Includes the two frames after which the code box exists; a test that needs the moment before
    // them calls OpenTab itself.
    void OpenRewards() {
        OpenTab(activity::BTN_ACTIVE_REWARD);
        Step(0);
        Step(0);
    }
    // Dereferences the tab's page and casts it to a reference, so the tab must be open; a page of
    // another type throws std::bad_cast.
    ActiveRewardBaseUI& Base() const {
        return dynamic_cast<ActiveRewardBaseUI&>(*Ctl().PageOf(activity::BTN_ACTIVE_REWARD));
    }
    engine::EditBox* CodeBox() const { return Base().CDKPage().EditBox(); }
    engine::EditBox* InviteBox() const { return Base().InvitePage().EditBox(); }
    void ShowInvitePage() {
        TapPath("btnFriendInvite");
        Step(0);
        Step(0);
    }
    // Gives null both without a popup and without a widget of that name, so it can be polled while
    // the look-up is still under way.
    engine::Widget* PopupWidget(const std::string& name) const {
        engine::TouchGroup* popup = Base().InvitePage().Popup();
        if (popup == nullptr) return nullptr;
        for (engine::Widget* root : popup->GetRoots()) {
            if (engine::Widget* w = root->FindDescendant(name)) return w;
        }
        return nullptr;
    }
};

TEST_F(ActiveRewardTest, AlwaysOpensOnTheGiftCodePageAndKeepsPagesBuiltWhileOpen) {
    OpenRewards();
    EXPECT_EQ(Base().CurrentPage(), activity::SHOW_CDKEY_VIEW);
    EXPECT_FALSE(W("btnOnlineReward").IsVisible());
    EXPECT_FALSE(W("btnGrowReward").IsVisible());
    EXPECT_FALSE(W("btnChangeReward").IsTouchEnabled()) << "the selected page's button";
    engine::Widget* codePage = Base().CDKPage().GetSelfRoot();
    ShowInvitePage();
    EXPECT_EQ(Base().CurrentPage(), activity::SHOW_FRIEND_INVITE_VIEW);
    // The hidden page is taken out of the widget tree but kept alive; the same pointer with a
    // parent again, below, proves that it was reused.
    EXPECT_EQ(codePage->GetParent(), nullptr);
    TapPath("btnChangeReward");
    EXPECT_EQ(Base().CDKPage().GetSelfRoot(), codePage) << "not built again";
    EXPECT_NE(codePage->GetParent(), nullptr);
    // Leaves the invite page selected before closing, so that opening on the gift-code page again
    // shows the last choice is not remembered.
    TapPath("btnFriendInvite");
    gUIMgr->CloseActivityModel();
    OpenRewards();
    EXPECT_EQ(Base().CurrentPage(), activity::SHOW_CDKEY_VIEW);
    EXPECT_FALSE(W("btnOnlineReward").IsVisible());
}

TEST_F(ActiveRewardTest, GiftCodeBoxComesTwoFramesLaterAndTakesFiftyCharacters) {
    // Does not use OpenRewards, which would already have stepped past the frames in which the box
    // is missing.
    OpenTab(activity::BTN_ACTIVE_REWARD);
    EXPECT_EQ(CodeBox(), nullptr);
    Step(0);
    Step(0);
    ASSERT_NE(CodeBox(), nullptr);
    EXPECT_EQ(CodeBox()->GetParent(), &W("editBox"));
    EXPECT_EQ(CodeBox()->GetPlaceHolder(), "请输入激活码");
    EXPECT_EQ(CodeBox()->GetMaxLength(), 50);
    driver.Type(*CodeBox(), std::string(51, 'a'));
    EXPECT_EQ(CodeBox()->GetText(), std::string(50, 'a')) << "the 51st is refused";
}

TEST_F(ActiveRewardTest, GiftCodeIsSentAsTypedEmptiedAndItsRewardsShownAfterTheAnalyticsEvent) {
    OpenRewards();
    TapPath("btnGetReward");
    EXPECT_TRUE(BoxShows("请输入激活码"));
    CloseBox();
    // Gives a wrongly sent request time to show up before the count is read.
    Settle();
    EXPECT_EQ(Sent(2006), 0u);

    std::vector<std::string> trace;
    gEvent->Reg(gEventId.E_ANALYSE_CUSTOM_EVENT, this, "analytics", [&](const EventArg& arg) {
        // Notes whether the reward box is up at the moment of the event, which turns the order of
        // the two into text that can be compared.
        trace.push_back(std::to_string(engine::GetInt(arg.Data(), "eventId", 0)) +
                        (gCommonBoxUI().IsShowing() ? " after the box" : " before the box"));
    });
    // The space, hyphen and mixed case would reveal any trimming or change of case before sending.
    driver.Type(*CodeBox(), "ab c-Xy");
    TapPath("btnGetReward");
    EXPECT_EQ(CodeBox()->GetText(), "") << "emptied at once";
    ASSERT_TRUE(WaitSent(2006, 1));
    EXPECT_EQ(LastSent(2006)["cdkey"], "ab c-Xy");
    ASSERT_TRUE(StepUntil([] { return CommonBoxHas("listReward"); })) << "box 1003";
    EXPECT_EQ(dynamic_cast<engine::Label&>(*gCommonBoxUI().root->FindDescendant("lblTitle")).GetText(), "兑换奖励");
    EXPECT_EQ(trace, (std::vector<std::string>{"10123 before the box"}));
    EXPECT_FALSE(log.Contains("ab c-Xy")) << "codes are never logged";
    // The box must be gone before the refused code is tried, or the later IsShowing check would
    // see this one.
    gCommonBoxUI().Destroy();

    driver.Type(*CodeBox(), "USED-1");
    TapPath("btnGetReward");
    ASSERT_TRUE(StepUntil([] { return gMessageBox->isShown; })) << "the refusal's text";
    Settle();
    EXPECT_FALSE(gCommonBoxUI().IsShowing());
    EXPECT_EQ(trace.size(), 1u) << "no analytics after a refusal";
    // Takes the same owner and name as the registration; the listener refers to the local trace.
    gEvent->Remove(gEventId.E_ANALYSE_CUSTOM_EVENT, this, "analytics");
}

TEST_F(ActiveRewardTest, InviteePageShowsEntryStateWithoutAnInviterAndTheInviterOtherwise) {
    struct Case {
        const char* name;
        const char* usedCDK;
        bool entry;
    };
    // An empty code and "0" both mean that nobody has invited the player; any other text, here
    // "88123", is shown as the inviter's id and hides the entry.
    const Case kCases[] = {{"Empty", "", true}, {"Zero", "0", true}, {"Invited", "88123", false}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        InviteReward& invite = gDataMgr->GetUserinfo().inviteReward;
        // Set before opening, so the page shows this case's record: "77001" as the player's own id
        // and 4 as the number of friends.
        invite = {"77001", 4, c.usedCDK, 0};
        OpenRewards();
        ShowInvitePage();
        EXPECT_EQ(Text("lblIdNumber"), "77001");
        EXPECT_EQ(Text("lblFriendNumber"), "4");
        EXPECT_EQ(InviteBox() != nullptr, c.entry);
        EXPECT_EQ(W("btnFriendInvit").IsVisible(), c.entry);
        EXPECT_EQ(W("panelIsInvited").IsVisible(), !c.entry);
        if (!c.entry) {
            EXPECT_EQ(Text("lblFriendID"), "88123");
        }
        // Closing lets the next case build the page from its own record.
        gUIMgr->CloseActivityModel();
    }
}

TEST_F(ActiveRewardTest, LookUpConfirmAndInviteWithTheLookedUpCode) {
    gDataMgr->GetUserinfo().inviteReward = {"77001", 0, "", 0};
    servers->Accounts().SetPlayerKeys({{"Invitation_Code", "77001,0,,0"}});  // the server's record agrees: no code entered
    // the look-up finds the account holding the code typed: two others hold the codes typed below
    servers->Accounts().FindUser(10004)->record["Invitation_Code"] = "20077,0,0,0";
    servers->Accounts().FindUser(10002)->record["Invitation_Code"] = "20088,0,0,0";
    OpenRewards();
    ShowInvitePage();
    ASSERT_NE(InviteBox(), nullptr);
    EXPECT_EQ(InviteBox()->GetMaxLength(), 15);
    driver.Type(*InviteBox(), std::string(16, '7'));
    EXPECT_EQ(InviteBox()->GetText().size(), 15u) << "the 16th is refused";
    // Removes the fifteen sevens so that the tap below meets an empty box and asks for an id
    // instead of looking one up.
    InviteBox()->SetText("");
    TapPath("btnFriendInvit");
    EXPECT_TRUE(BoxShows("请输入好友ID"));
    CloseBox();

    driver.Type(*InviteBox(), "20077");
    TapPath("btnFriendInvit");
    EXPECT_EQ(InviteBox()->GetText(), "");
    ASSERT_TRUE(StepUntil([&] { return PopupWidget("btnAdd") != nullptr; })) << "the look-up's popup";
    EXPECT_EQ(LastSent(1802)["Friend_Invite_Code"], "20077");
    EXPECT_EQ(dynamic_cast<engine::Label&>(*PopupWidget("lblName")).GetText(), "老将军") << "the account of the code";
    EXPECT_EQ(dynamic_cast<engine::Label&>(*PopupWidget("lblLevel")).GetText(), "Lv 45");
    Tap(*PopupWidget("btnCancel"));
    EXPECT_EQ(Base().InvitePage().Popup(), nullptr);
    Settle();
    EXPECT_EQ(Sent(1820), 0u) << "cancel sends nothing";

    // A code other than the cancelled one: 20088 in request 1820 then shows that nothing of the
    // first look-up was kept.
    driver.Type(*InviteBox(), "20088");
    TapPath("btnFriendInvit");
    ASSERT_TRUE(StepUntil([&] { return PopupWidget("btnAdd") != nullptr; }));
    Tap(*PopupWidget("btnAdd"));
    ASSERT_TRUE(WaitSent(1820, 1));
    EXPECT_EQ(LastSent(1820)["Friend_Invite_Code"], "20088") << "the looked-up code, not the empty box";
    ASSERT_TRUE(StepUntil([] { return BoxShows("受邀成功！快达到指定等级领取奖励吧~"); }));
    EXPECT_FALSE(W("btnFriendInvit").IsTouchEnabled()) << "dead at once";
    // The button is dead right after the success text; the entry state is back after these two
    // frames.
    Step(0);
    Step(0);
    // the record does not name the inviter yet: the entry comes back, with one edit box
    EXPECT_EQ(W("panelEditBox").GetChildrenCount(), 1u);
    EXPECT_TRUE(InviteBox()->IsVisible());
    EXPECT_TRUE(W("btnFriendInvit").IsTouchEnabled());
}

TEST_F(ActiveRewardTest, RefusedLookUpShowsItsTextAndNoPopup) {
    // "0" counts as no inviter, so the edit box is present to type into.
    gDataMgr->GetUserinfo().inviteReward = {"77001", 0, "0", 0};
    servers->game.OnReply(1802, Value{{"result", false}, {"code", 1001}, {"message", ""}});
    OpenRewards();
    ShowInvitePage();
    driver.Type(*InviteBox(), "404");
    TapPath("btnFriendInvit");
    ASSERT_TRUE(StepUntil([&] { return !boxes.empty(); })) << "the network client shows the refusal";
    // A popup opened late would be missed without this wait.
    Settle();
    EXPECT_EQ(Base().InvitePage().Popup(), nullptr);
    EXPECT_EQ(InviteBox()->GetText(), "");
}

}  // namespace
}  // namespace activity_test
