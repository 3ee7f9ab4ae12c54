// The my-guild page: the buttons a post sees, leaving and dissolving, the list sub-page and the
// guild-war button; the sign-in and donation pop-ups; members, applications and the notice.
#include "game/ui/communication/union_fixture.h"
#include "game/ui/mainscene/mainscene_ctl.h"
#include "game/ui/ui_def.h"

namespace social_test {
namespace {

// Plays a guild member through the joined view and its pop-ups. OpenGuildAs sets the post on the
// server and opens the tab, and the buttons and menus shown then depend on that post. A typical
// test opens a pop-up, taps, waits with Answered for the request to be counted and its reply to
// settle, and checks the request, the box and the model. Request counts add up over a whole test,
// so loops and repeated actions have to allow for earlier requests. In confirmation boxes AnswerNo
// is the one that goes ahead, because that button is titled confirm.
class UnionPageTest : public UnionTest {
protected:
    JoinUnionUI& Page() { return gJoinUnionUI(); }
    engine::Button& Btn(const char* name) { return Join<engine::Button>(name); }
    void TapBtn(const char* name) {
        Tap(Btn(name));
        Settle();
    }
    engine::ListView& Members() { return In<engine::ListView>(Page().MemberPopup(), "ListView"); }
    // Walks two levels down, from the full-screen panel to its windows and on to their children. A
    // panel without a parent has been taken off the screen and counts as no menu, so the result is
    // then null.
    engine::Button* MenuButton(const std::string& title) {
        engine::Panel* shield = Page().MenuPanel();
        if (shield == nullptr || shield->GetParent() == nullptr) return nullptr;
        for (const auto& window : shield->GetChildren())
            for (const auto& child : window->GetChildren())
                if (auto* b = dynamic_cast<engine::Button*>(child.Get()); b != nullptr && b->GetTitleText() == title) return b;
        return nullptr;
    }
    // Keeps the order on screen, so comparing the result checks the sequence of the entries as
    // well as their presence.
    std::vector<std::string> MenuTitles() {
        std::vector<std::string> out;
        engine::Panel* shield = Page().MenuPanel();
        if (shield == nullptr || shield->GetParent() == nullptr) return out;
        for (const auto& window : shield->GetChildren())
            for (const auto& child : window->GetChildren())
                if (auto* b = dynamic_cast<engine::Button*>(child.Get())) out.push_back(b->GetTitleText());
        return out;
    }
    // Opens the member list and the menu of the row of that zone id.
    void OpenMenuOf(std::int64_t zone) {
        // The list may still be open from an earlier step, and then only the menu needs opening.
        if (!Page().MemberPopup().IsOpen()) {
            TapBtn("btnMember");
            ASSERT_TRUE(Page().MemberPopup().IsOpen());
        }
        for (int i = 1; i <= Members().GetItemCount(); ++i) {
            // Relies on rows and model members standing in the same order: row i shows
            // memberList[i - 1].
            if (Model().memberList[static_cast<std::size_t>(i - 1)].userId == zone) {
                Tap(*engine::FindWidget<engine::Widget>(RowOf(Members(), i), "btnCaoZuo", JoinUnionUI::kMemberFile));
                return;
            }
        }
        // FAIL only leaves this helper; the calling test goes on with its next statement.
        FAIL() << "no row of " << zone;
    }
    void CloseMenu() {
        if (Page().MenuPanel() != nullptr) Page().MenuPanel()->RemoveFromParent(true);
    }
};

TEST_F(UnionPageTest, AMemberOrAnUnknownPostSeesSevenButtons) {
    // Post 0 stands for a value outside the known posts and must be treated like the ordinary
    // member, post 3.
    for (int post : {3, 0}) {
        SCOPED_TRACE(post);
        OpenGuildAs(post);
        for (const char* name : {"btnApply", "btnResetNotice"}) {
            EXPECT_FALSE(Btn(name).IsVisible()) << name;
            EXPECT_FALSE(Btn(name).IsTouchEnabled()) << name;
        }
        for (const char* name : {"btnExit", "btnDonate", "btnSign", "btnSkill", "btnMember", "btnShop", "btnFight"})
            EXPECT_TRUE(Btn(name).IsVisible() && Btn(name).IsTouchEnabled()) << name;
        // Returning to the main page ends this pass, so that the next OpenGuildAs opens the tab
        // anew for another post.
        gUIMgr->HypeLinkToMainPage(Value(), Value());
        Step(0);
    }
    OpenGuildAs(2);
    EXPECT_TRUE(Btn("btnApply").IsVisible() && Btn("btnApply").IsTouchEnabled());
    EXPECT_EQ(Join<engine::Label>("lblUnionMember").GetText(), "12/30");
    EXPECT_EQ(Join<engine::Label>("lblExp").GetText(), "450/1000");
    EXPECT_EQ(Join<engine::Label>("lblUnionID").GetText(), "501");
    // 450 of 1000 experience points fill 45 percent of the bar.
    EXPECT_FLOAT_EQ(Join<engine::LoadingBar>("barExp").GetPercent(), 45.0f);
}

TEST_F(UnionPageTest, AGuildWithoutMaximumExperienceDrawsAnEmptyBar) {
    // With a maximum of zero the share 450 / 0 has no meaning, so the bar must show 0 instead.
    Book().Guild()["max_exp"] = "0";
    OpenGuildAs(1);
    EXPECT_FLOAT_EQ(Join<engine::LoadingBar>("barExp").GetPercent(), 0.0f);
}

TEST_F(UnionPageTest, LeavingAsksThenLeavesOrDissolvesByTheMemberCount) {
    // The member count decides the request: with 12 members the player leaves by 2309, while the
    // last member, count 1, dissolves the guild by 2310.
    for (const auto& [count, id] : {std::pair{"12", 2309u}, std::pair{"1", 2310u}}) {
        SCOPED_TRACE(id);
        Book().Guild()["c_count"] = count;
        OpenGuildAs(1);
        TapBtn("btnExit");
        EXPECT_EQ(Box(), "退出公会后捐献所消耗的道具不会返还,是否确认退出公会？");
        AnswerYes();  // titled "取消"
        Settle();
        // Counts are not reset between passes. In the second pass the 2309 of the first is still
        // counted, so 1 means that the cancelled attempt added nothing.
        EXPECT_EQ(Got(servers->game, 2309) + Got(servers->game, 2310), id == 2309u ? 0u : 1u);
        TapBtn("btnExit");
        AnswerNo();  // titled "确定"
        Answered(id, 1);
        EXPECT_EQ(Box(), "成功");
        CloseBox();
        EXPECT_EQ(gSocialUnionUI().CurrentPage(), social::tUnionConfig.NOR_UNION);
        // The tab must already have built the guildless view, not merely have chosen it.
        EXPECT_TRUE(gSocialUnionUI().IsInUnion());
        gUIMgr->HypeLinkToMainPage(Value(), Value());
        Step(0);
    }
}

TEST_F(UnionPageTest, TheListSubPageStartsFromPageOneAndTheWarButtonGoesHome) {
    OpenGuildAs(3);
    Tap(*engine::FindWidget<engine::Widget>(*Page().GetRoot(), "btnUnionList", JoinUnionUI::kLayoutFile));
    Answered(2304, 1);
    EXPECT_EQ(Last(2304)["page"], 1);
    ASSERT_EQ(Page().List()->GetItemCount(), 10);
    EXPECT_EQ(RowText(*Page().List(), 1, "lblMark", JoinUnionUI::kLayoutFile), "1.");
    // The list inside the joined view pages like the other one: the pull fetches page 2 and the
    // numbering goes on at 11.
    PullPastBottom(*Page().List());
    EXPECT_EQ(RowText(*Page().List(), 11, "lblMark", JoinUnionUI::kLayoutFile), "11.");
    Tap(*engine::FindWidget<engine::Widget>(*Page().GetRoot(), "btnMyUnion", JoinUnionUI::kLayoutFile));
    Settle();
    // The two requests are pages 1 and 2 of the list; switching back to the guild page must not
    // add a third.
    EXPECT_EQ(Got(servers->game, 2304), 2u) << "my guild refreshes from the model";
    TapBtn("btnFight");
    Step(0);
    EXPECT_EQ(scene->CurrentModule(), UIDef::UI_ID_MIAN_PAGE);
    // On the main page the war button itself is hidden and dead to touch after this route.
    EXPECT_FALSE(Home("btnSociatyWar").IsVisible());
    EXPECT_FALSE(Home("btnSociatyWar").IsTouchEnabled());
    EXPECT_FALSE(gSocialUnionUI().IsInUnion()) << "the social module was hidden";
}

// --- sign-in and donation ---------------------------------------------------------------------------

TEST_F(UnionPageTest, SignInShowsTheRewardsAndSignsOnlyWhenNotSignedToday) {
    // Level 10 is the highest, so the label for the next reward has to say so instead of naming
    // one.
    Book().Guild()["level"] = "10";
    // Seven sign-ins finish the first two of the five rewards; the second is the one labelled day
    // 7, so reaching the exact day counts.
    Book().User()["All_Sign"] = 7;
    OpenGuildAs(3);
    TapBtn("btnSign");
    union_ui::Popup& sign = Page().SignPopup();
    EXPECT_EQ(TextOf(In(sign, "lblNextReward")), "已达到最大公会等级");
    EXPECT_EQ(TextOf(In(sign, "lblSignReward")), "金币6000，挑战券4张，公会功勋200点");
    EXPECT_EQ(TextOf(In(sign, "lblUnionLevel")), "当前公会等级: 10");
    // A driver rooted in the pop-up lets the image paths start at the pop-up's own children.
    testing_support::ScreenDriver popup(sign.Root());
    for (int i = 1; i <= 5; ++i) {
        const std::string image = popup.ImageOf("child_" + std::to_string(i) + "/imgvTreture");
        EXPECT_NE(image.find(i <= 2 ? "guild_finish" : "guild_unfinish"), std::string::npos) << i << " " << image;
    }
    EXPECT_EQ(TextOf(In(sign, "child_2/lblDay")), "第7天");
    Tap(In(sign, "btnSign"));
    Answered(2316, 1);
    // A state of 0 means already signed in today, as the next test shows by starting from it.
    EXPECT_EQ(Model().signData.signState, 0);
    // Signing doesn't close the pop-up at once; it needs time for the rewards to rise, which these
    // seconds allow.
    RunSeconds(5);
    EXPECT_FALSE(sign.IsOpen()) << "closed when the rewards have risen";
}

TEST_F(UnionPageTest, APlayerSignedInTodayIsToldSoAndNothingIsSent) {
    // With this state the button answers from the model alone, so the box appears without a 2316
    // request.
    Book().User()["Sign_State"] = 0;
    OpenGuildAs(3);
    TapBtn("btnSign");
    Tap(In(Page().SignPopup(), "btnSign"));
    Settle();
    EXPECT_EQ(Box(), "今日已签到");
    EXPECT_EQ(Got(servers->game, 2316), 0u);
}

TEST_F(UnionPageTest, TheDonationAmountStaysWithinItsBoundsAndTheDonationIsAlwaysSent) {
    // Cur_Count holds the donations already made today, so 5 of 5 leaves a remainder of 0.
    Book().User()["Cur_Count"] = 5;
    OpenGuildAs(3);
    TapBtn("btnDonate");
    union_ui::Popup& box = Page().DonatePopup();
    EXPECT_EQ(TextOf(In(box, "lblRemainCount")), "今日剩余捐献次数: 0/5");
    // The amount starts at the minimum of 1000, and a further minus leaves it there.
    Tap(In(box, "btnMinus"));
    EXPECT_EQ(Page().DonateAmount(), 1000);
    Tap(In(box, "btnMax"));
    // Plus at the maximum of 10000 changes nothing, and the minus that follows takes off one step
    // of 1000, giving 9000.
    Tap(In(box, "btnPlus"));
    EXPECT_EQ(Page().DonateAmount(), 10000);
    Tap(In(box, "btnMinus"));
    EXPECT_EQ(Page().DonateAmount(), 9000);
    EXPECT_EQ(TextOf(In(box, "lblCost")), "9000");
    // A remainder of 0 doesn't stop the request; the client leaves that decision to the server.
    Tap(In(box, "btnDonate"));
    Answered(2312, 1);
    EXPECT_EQ(Last(2312)["num"], 9000);
    EXPECT_EQ(Box(), "捐献成功");
    CloseBox();
    EXPECT_TRUE(box.IsOpen());
    EXPECT_EQ(Page().DonateAmount(), 9000) << "the amount is kept";
    // The remainder is a plain difference with no lower bound: after the sixth donation it is 5 -
    // 6 = -1.
    EXPECT_EQ(TextOf(In(box, "lblRemainCount")), "今日剩余捐献次数: -1/5");
}

TEST_F(UnionPageTest, ADonationReplyWithoutTheGuildKeepsTheRecordAndAMemberStillLeaves) {
    OpenGuildAs(3);
    ASSERT_EQ(Join<engine::Label>("lblUnionMember").GetText(), "12/30");
    // A successful donation reply with the player state but no "union". The two parts are handled
    // separately: the guild record stays and the donation count becomes 1.
    servers->game.OnReply(2312, Value{{"result", true}, {"code", 1000}, {"data", {{"user", {{"Union_Level", 3}, {"Cur_Count", 1}}}}}});
    TapBtn("btnDonate");
    Tap(In(Page().DonatePopup(), "btnDonate"));
    Answered(2312, 1);
    EXPECT_EQ(Box(), "捐献成功");
    CloseBox();
    EXPECT_TRUE(log.Contains("reply 2312 carries no union"));
    EXPECT_EQ(Model().unionInfo.unionId, 501);
    EXPECT_EQ(Model().unionInfo.currentPerson, 12);
    EXPECT_EQ(Model().currentDonateCount, 1) << "the player state is still taken";
    Tap(In(Page().DonatePopup(), "btnCancel"));
    EXPECT_EQ(Join<engine::Label>("lblUnionMember").GetText(), "12/30");
    EXPECT_EQ(Join<engine::Label>("lblUnionID").GetText(), "501");
    TapBtn("btnExit");
    // The kept member count of 12 matters here: with a count of 1 the same confirmation would
    // dissolve the guild by 2310.
    AnswerNo();  // titled "确定"
    Answered(2309, 1);
    EXPECT_EQ(Got(servers->game, 2310), 0u) << "an ordinary member leaves; nothing is dissolved";
}

TEST_F(UnionPageTest, AReplyAfterItsPopupClosedTouchesNothing) {
    OpenGuildAs(3);
    TapBtn("btnDonate");
    servers->game.HoldReplies(true);
    Tap(In(Page().DonatePopup(), "btnDonate"));
    // The request must have reached the server before the pop-up closes, otherwise there would be
    // no late reply to test.
    ASSERT_TRUE(StepUntil([&] { return Got(servers->game, 2312) == 1; }));
    Tap(In(Page().DonatePopup(), "btnCancel"));
    EXPECT_FALSE(Page().DonatePopup().IsOpen());
    servers->game.HoldReplies(false);
    servers->game.ReleaseHeld();
    Settle();
    EXPECT_FALSE(Page().DonatePopup().IsOpen());
    // Only the screen ignores the late reply; the model still takes it and counts the donation.
    EXPECT_EQ(Model().currentDonateCount, 1);
}

// --- members, applications, notice ------------------------------------------------------------------

TEST_F(UnionPageTest, TheMemberMenuFollowsBothPosts) {
    // One pairing of the player's own post with the target member, and the menu expected in order.
    struct Case {
        int own;
        std::int64_t zone;
        std::vector<std::string> menu;
    };
    const std::vector<std::string> two{"私聊", "好友"};
    // Member 20005 holds post 3, and 20006 and 20007 hold post 2. A president gets the full menu
    // on either post, a vice-president may expel only someone below, and an ordinary member gets
    // just chat and friend.
    const std::vector<Case> cases = {
        {1, 20006, {"私聊", "好友", "转让会长", "升职", "降职", "踢除"}},
        {1, 20005, {"私聊", "好友", "转让会长", "升职", "降职", "踢除"}},
        {2, 20005, {"私聊", "好友", "踢除"}},
        {2, 20007, two},
        {3, 20006, two},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.own) + " on " + std::to_string(c.zone));
        OpenGuildAs(c.own);
        OpenMenuOf(c.zone);
        EXPECT_EQ(MenuTitles(), c.menu);
        // The menu is taken down before its list closes and the page is left, so each case starts
        // without an old menu.
        CloseMenu();
        Page().MemberPopup().Close();
        gUIMgr->HypeLinkToMainPage(Value(), Value());
        Step(0);
    }
}

TEST_F(UnionPageTest, TheOwnRowHasNoMenuAndAnUnknownPostIsAMysteryMan) {
    Book().SetInGuild(true, 1);
    OpenGuildAs(1);
    TapBtn("btnMember");
    ASSERT_EQ(Members().GetItemCount(), 4);
    EXPECT_EQ(RowText(Members(), 1, "lblName", JoinUnionUI::kMemberFile), "测试玩家");
    // The player's own row keeps its button in the layout, but hidden and untouchable, so no menu
    // can be opened on oneself.
    auto& own = *engine::FindWidget<engine::Button>(RowOf(Members(), 1), "btnCaoZuo", JoinUnionUI::kMemberFile);
    EXPECT_FALSE(own.IsVisible());
    EXPECT_FALSE(own.IsTouchEnabled());
    EXPECT_EQ(RowText(Members(), 2, "lblPost", JoinUnionUI::kMemberFile), "副会长");
    EXPECT_EQ(RowText(Members(), 2, "lblContribution", JoinUnionUI::kMemberFile), "累积贡献: 70");
    EXPECT_EQ(TextOf(In(Page().MemberPopup(), "lblMemberCount")), "成员数量: 4");
    // Scripts the changed member with post 9, which has no title. The row must then show the
    // fallback name, and it must not be sorted to a new position.
    servers->game.OnReply(2311, {{"result", true}, {"code", 1000}, {"message", ""},
                                 {"data", {{"name", "成员丙"}, {"level", 25}, {"Union_Level", 9}, {"Cur_Value", 70}, {"User_Zone_Id", 20007}}}});
    OpenMenuOf(20007);
    Tap(*MenuButton("升职"));
    Answered(2311, 1);
    // Member 20007 has post 2, so promotion asks for 2 - 1 = 1.
    EXPECT_EQ(Last(2311)["level"], 1) << "the post minus one, unbounded";
    EXPECT_EQ(RowText(Members(), 2, "lblPost", JoinUnionUI::kMemberFile), "神秘人") << "in its old place";
    OpenMenuOf(20005);
    Tap(*MenuButton("降职"));
    Answered(2311, 2);
    // Demotion adds one to post 3 and asks for 4, beyond the three known posts; the client sets no
    // limit.
    EXPECT_EQ(Last(2311)["level"], 4);
}

TEST_F(UnionPageTest, TransferOnlyFromConfirmAndExpelAtOnce) {
    OpenGuildAs(1);
    OpenMenuOf(20006);
    Tap(*MenuButton("转让会长"));
    EXPECT_EQ(Box(), "转让会长将让使您丧失公会的所有权，这是一个不可逆的过程，确认转让会长么？");
    // This button is titled cancel, so no 2315 may go out.
    AnswerYes();
    Settle();
    EXPECT_EQ(Got(servers->game, 2315), 0u);
    OpenMenuOf(20006);
    Tap(*MenuButton("转让会长"));
    AnswerNo();
    Answered(2315, 1);
    EXPECT_EQ(Last(2315)["tag_uid"], 20006);
    EXPECT_FALSE(Page().MemberPopup().IsOpen()) << "a transfer closes the list";
    // The transfer closed the member list, so the helper opens it again before looking for the
    // row.
    OpenMenuOf(20005);
    // Unlike the transfer, expelling asks nothing first: the tap itself sends 2308, and the list
    // then drops from 4 rows to 3.
    Tap(*MenuButton("踢除"));
    Answered(2308, 1);
    EXPECT_EQ(Last(2308)["del_uid"], 20005);
    EXPECT_EQ(Members().GetItemCount(), 3);
    EXPECT_EQ(TextOf(In(Page().MemberPopup(), "lblMemberCount")), "成员数量: 3");
}

TEST_F(UnionPageTest, FriendAndPrivateChatFromTheMenu) {
    OpenGuildAs(3);
    OpenMenuOf(20006);
    Tap(*MenuButton("好友"));
    ASSERT_TRUE(StepUntil([&] { return Got(servers->game, 1803) == 1; }));
    Settle();
    // The friend request names the member by text, not by zone id.
    EXPECT_EQ(Last(1803)["User_Name"], "成员乙");
    CloseBox();
    OpenMenuOf(20006);
    Tap(*MenuButton("私聊"));
    Step(0);
    EXPECT_FALSE(Page().MemberPopup().IsOpen());
    // Private chat leaves the guild tab: the list closes and the frame moves to page 1, titled
    // with the member's name.
    EXPECT_EQ(gSocialBaseUI().GetCurrentPage(), 1);
    EXPECT_EQ(Title(), "成员乙");
}

TEST_F(UnionPageTest, AgreeingToTheLastApplicationEmptiesTheList) {
    OpenGuildAs(2);
    TapBtn("btnApply");
    union_ui::Popup& box = Page().ApplyPopup();
    ASSERT_TRUE(box.IsOpen());
    auto& list = In<engine::ListView>(box, "ListView");
    ASSERT_EQ(list.GetItemCount(), 1);
    Tap(*engine::FindWidget<engine::Widget>(RowOf(list, 1), "btnAgree", JoinUnionUI::kApplyFile));
    Answered(2307, 1);
    EXPECT_EQ(Last(2307)["req_uid"], 20005);
    // Agreeing is told by the true in "result"; the applicant is named by "req_uid".
    EXPECT_EQ(Last(2307)["result"], true);
    EXPECT_EQ(list.GetItemCount(), 0);
    EXPECT_EQ(TextOf(In(box, "lblMemberCount")), "申请数量: 0");
}

TEST_F(UnionPageTest, TheNoticeEditorTakesTypingSendsOnlyAChangeAndAnEmptyOne) {
    OpenGuildAs(1);
    TapBtn("btnResetNotice");
    union_ui::Popup& box = Page().NoticePopup();
    // The server's notice is empty, and the model holds it as one space, which is what the editor
    // starts with.
    EXPECT_EQ(In<engine::TextField>(box, "editText").GetText(), " ");
    Tap(In(box, "btnSet"));
    Settle();
    EXPECT_FALSE(box.IsOpen());
    EXPECT_EQ(Got(servers->game, 2314), 0u) << "an unchanged notice sends nothing";

    // The player taps into the field, which takes the keyboard, and types.
    TapBtn("btnResetNotice");
    auto& field = In<engine::TextField>(box, "editText");
    Tap(field);
    ASSERT_TRUE(field.IsAttachedWithIme()) << "a tap on the field brings up the keyboard";
    driver.Type(field, "周末攻城");
    // Typing appends, so the space the field started with stays in front and is sent along with
    // the new text.
    EXPECT_EQ(field.GetText(), " 周末攻城");
    Tap(In(box, "btnSet"));
    Answered(2314, 1);
    EXPECT_EQ(Last(2314)["notice"], " 周末攻城");
    EXPECT_EQ(Box(), "修改成功");
    CloseBox();
    EXPECT_FALSE(box.IsOpen());
    EXPECT_EQ(Join<engine::Label>("lblNotice").GetText(), " 周末攻城");

    // The keyboard's delete key empties the field: an empty notice is sent too.
    TapBtn("btnResetNotice");
    // The field is looked up again after reopening, rather than reusing the reference taken while
    // the pop-up was open before.
    auto& again = In<engine::TextField>(box, "editText");
    EXPECT_EQ(again.GetText(), " 周末攻城");
    Tap(again);
    ASSERT_TRUE(again.IsAttachedWithIme());
    while (!again.GetText().empty()) again.DeleteBackward();
    // The emptied text differs from the stored notice, so it counts as a change and is sent.
    Tap(In(box, "btnSet"));
    Answered(2314, 2);
    EXPECT_EQ(Last(2314)["notice"], "");
    EXPECT_EQ(Box(), "修改成功");
    EXPECT_FALSE(box.IsOpen());
    // Here the empty text is shown as it is; the single space is used when the guild information
    // brings an empty notice.
    EXPECT_EQ(Join<engine::Label>("lblNotice").GetText(), "");
}

}  // namespace
}  // namespace social_test
