// The guild tab switcher and the view of a player in no guild: the list with its pages and its
// apply buttons, the search, and the creation of a guild.
#include "game/ui/communication/union_fixture.h"

namespace social_test {
namespace {

// Plays a guildless player through the guild tab: browsing the list, applying, searching and
// creating a guild. The server's standing is set through Book() before the tab opens, since
// opening it asks for the guild information from which the view is built. Tests then tap widgets,
// wait for the request with Answered, and check what was sent, what the box says and how the rows
// changed. Row helpers count from 1 and look widgets up afresh, so they follow the list as pages
// are added.
class UnionListTest : public UnionTest {
protected:
    engine::ListView& List() { return *gNorUnionUI().List(); }
    std::string Cell(int i, const std::string& name) { return RowText(List(), i, name, NorUnionUI::kLayoutFile); }
    engine::Button& Add(int i) { return *engine::FindWidget<engine::Button>(RowOf(List(), i), "btnAdd", NorUnionUI::kLayoutFile); }
    // Appends a whole string n times because a Chinese character takes several bytes in UTF-8,
    // which the std::string fill constructor can't repeat.
    static std::string Repeat(const std::string& c, int n) {
        std::string s;
        for (int i = 0; i < n; ++i) s += c;
        return s;
    }
    // Needs both signs at once: touch switched off and the 128 tint. A button that only looks grey
    // but can still be tapped doesn't pass.
    static bool Grey(engine::Button& b) { return !b.IsTouchEnabled() && b.GetColor() == engine::Color3{128, 128, 128}; }
    // Searches from the view's root, whereas Nor looks only inside the panel of the page currently
    // shown.
    void ShowPage(const char* button) {
        Tap(*engine::FindWidget<engine::Widget>(*gNorUnionUI().GetRoot(), button, NorUnionUI::kLayoutFile));
        Settle();
    }
};

TEST_F(UnionListTest, TheSwitcherBuildsTheNotJoinedViewUntilToldAndDropsItHarmlessly) {
    SocialUnionUI& tab = gSocialUnionUI();
    // IsInUnion tells whether the tab's view is built, not whether the player has a guild: asking
    // for the root below turns it true for a guildless player.
    EXPECT_FALSE(tab.IsInUnion());
    engine::Widget* root = tab.GetSelfRoot();
    EXPECT_TRUE(tab.IsInUnion());
    EXPECT_EQ(root, gNorUnionUI().GetRoot());
    tab.ChangeUnionState(true);
    EXPECT_EQ(tab.GetSelfRoot(), root) << "the old view until it is dropped";
    // The second call finds nothing left to drop and must do no harm.
    tab.DidHide();
    tab.DidHide();
    EXPECT_FALSE(tab.IsInUnion());
    tab.ChangeUnionState(false);
}

TEST_F(UnionListTest, RowsAreNumberedAcrossPagesAndAShortPageEndsTheLoading) {
    OpenGuild();
    ASSERT_EQ(List().GetItemCount(), 10);
    EXPECT_EQ(Cell(1, "lblMark"), "1.");
    EXPECT_EQ(Cell(10, "lblMark"), "10.");
    EXPECT_EQ(Cell(1, "lblInionName"), "公会1");
    EXPECT_EQ(Cell(1, "lblMemberCount"), "12/30");
    // The cut lies between 29 and 30 characters: the 30-character notice keeps its first 29 and
    // gains three dots.
    EXPECT_EQ(Cell(2, "lblNotice"), Repeat("一", 29)) << "29 characters show whole";
    EXPECT_EQ(Cell(3, "lblNotice"), Repeat("二", 29) + "...") << "30 are cut";
    EXPECT_EQ(Cell(1, "lblNotice"), " ");
    // Pulling past the end asks for the next page, whose rows are added below the old ones, so the
    // numbering goes on at 11.
    PullPastBottom(List());
    ASSERT_EQ(Last(2304)["page"], 2);
    ASSERT_EQ(List().GetItemCount(), 20);
    EXPECT_EQ(Cell(11, "lblMark"), "11.");
    PullPastBottom(List());
    ASSERT_EQ(List().GetItemCount(), 27) << "a page of 7";
    // Taken after the page of 7, so that any further list request caused by the next pull would
    // show as a higher count.
    const std::size_t asked = Got(servers->game, 2304);
    PullPastBottom(List());
    EXPECT_EQ(Got(servers->game, 2304), asked) << "the short page ended the loading";
}

TEST_F(UnionListTest, ApplyButtonsFollowPendingApplicationsFullGuildsAndTheLimit) {
    // Row 1 is guild 501, so this pending application must mark the first row as already applied
    // for.
    Book().User()["requests"] = Value::array({501});
    OpenGuild();
    EXPECT_EQ(Add(1).GetTitleText(), "已申请");
    EXPECT_TRUE(Grey(Add(1)));
    EXPECT_EQ(Add(5).GetTitleText(), "人员已满");
    EXPECT_TRUE(Grey(Add(5)));
    EXPECT_EQ(Add(2).GetTitleText(), "申请加入");
    EXPECT_TRUE(Add(2).IsTouchEnabled());
    Tap(Add(2));
    Answered(2305, 1);
    EXPECT_EQ(Last(2305)["union_id"], 502);
    EXPECT_EQ(Box(), "申请成功");
    CloseBox();
    EXPECT_EQ(Add(2).GetTitleText(), "已申请");
    EXPECT_EQ(Add(3).GetTitleText(), "申请加入") << "only the tapped row changes";
    EXPECT_TRUE(Add(3).IsTouchEnabled());
}

TEST_F(UnionListTest, AtFivePendingListRowsAreGreyButASearchResultStaysTappable) {
    // Five ids that aren't among the rows checked: the limit is reached, yet those rows keep the
    // title for applying and only turn grey.
    Book().User()["requests"] = Value::array({901, 902, 903, 904, 905});
    OpenGuild();
    // Row 5 is left out because its guild is full and carries a different title.
    for (int i : {2, 3, 4, 6, 10}) {
        EXPECT_EQ(Add(i).GetTitleText(), "申请加入");
        EXPECT_TRUE(Grey(Add(i))) << i;
    }
    ShowPage("btnFindUnion");
    driver.Type(*gNorUnionUI().NameBox(), "公会4");
    Tap(Nor("btnFindByName"));
    Answered(2303, 1);
    EXPECT_EQ(Last(2303)["find_type"], 2);
    auto& add = Nor<engine::Button>("panelCell/btnAdd");
    EXPECT_TRUE(Nor("panelCell").IsVisible());
    EXPECT_EQ(TextOf(Nor("panelCell/lblInionName")), "公会4");
    EXPECT_EQ(add.GetTitleText(), "申请加入");
    ASSERT_TRUE(add.IsTouchEnabled());
    Tap(add);
    Answered(2305, 1);
    EXPECT_EQ(Box(), "申请成功");
    CloseBox();
    EXPECT_EQ(add.GetTitleText(), "已申请");
    // The limit doesn't hold back a search result: the application is sent and becomes the sixth
    // pending one.
    EXPECT_EQ(Model().myApplyUnionList.size(), 6u);
}

TEST_F(UnionListTest, TheSearchShowsItsMessagesUnderTheFieldUsed) {
    OpenGuild();
    ShowPage("btnFindUnion");
    auto& nameError = Nor<engine::Label>("panelFindByName/lblError");
    auto& idError = Nor<engine::Label>("panelFindByID/lblError");
    // Empty fields are caught on the client, with the message under the field whose button was
    // tapped; no search request goes out for either.
    Tap(Nor("btnFindByName"));
    EXPECT_TRUE(nameError.IsVisible());
    EXPECT_EQ(nameError.GetText(), "公会名称不能为空");
    Tap(Nor("btnFindByID"));
    EXPECT_FALSE(nameError.IsVisible());
    EXPECT_EQ(idError.GetText(), "公会ID不能为空");
    EXPECT_EQ(Got(servers->game, 2303), 0u);
    driver.Type(*gNorUnionUI().IdBox(), "999");
    Tap(Nor("btnFindByID"));
    Answered(2303, 1);
    EXPECT_EQ(Last(2303)["find_data"], "999");
    EXPECT_TRUE(idError.IsVisible());
    EXPECT_EQ(idError.GetText(), "公会不存在");
    EXPECT_FALSE(Nor("panelCell").IsVisible());
    // The field still holds "999", and typing alone would make it "999503".
    Retype(*gNorUnionUI().IdBox(), "503");
    Tap(Nor("btnFindByID"));
    // The count is a running total, so the second search has to wait for 2.
    Answered(2303, 2);
    EXPECT_TRUE(Nor("panelCell").IsVisible());
    EXPECT_EQ(TextOf(Nor("panelCell/lblInionName")), "公会3");
}

TEST_F(UnionListTest, ANameWithASpaceIsRefusedAndOnlyTheButtonTitledConfirmCreates) {
    OpenGuild();
    ShowPage("btnCreateUnion");
    Tap(Nor("btnCreate"));
    EXPECT_TRUE(Nor("lblError").IsVisible()) << "an empty name";
    // An ordinary space brings up the message box, whereas the empty name above only shows the
    // label on the page.
    driver.Type(*gNorUnionUI().CreateBox(), "青 云");
    Tap(Nor("btnCreate"));
    EXPECT_EQ(Box(), "公会名称中不能含有空格!");
    CloseBox();
    Retype(*gNorUnionUI().CreateBox(), "青云　会");  // a full-width blank passes
    Tap(Nor("btnCreate"));
    EXPECT_EQ(Box(), "创建公会需要消耗50000金币，是否创建？");
    // The titles run against the usual order: the button that answers yes is the one titled
    // cancel, so AnswerYes must not create anything.
    EXPECT_EQ(gMessageBox->btnOk2->GetTitleText(), "取消");
    AnswerYes();
    Settle();
    EXPECT_EQ(Got(servers->game, 2302), 0u);
    Tap(Nor("btnCreate"));
    EXPECT_EQ(gMessageBox->btnNo->GetTitleText(), "确定");
    // The no answer belongs to the button titled confirm, and it is this one that sends the
    // creation.
    AnswerNo();
    Answered(2302, 1);
    EXPECT_EQ(Last(2302)["union_name"], "青云　会");
    EXPECT_EQ(gSocialUnionUI().CurrentPage(), social::tUnionConfig.JOIN_UNION) << "the joined view at once";
    EXPECT_EQ(Model().myUnionPrivilege, 1);
    EXPECT_EQ(Join<engine::Label>("lblUnionName").GetText(), "青云　会");
}

TEST_F(UnionListTest, ReturningToTheListStartsAgainFromPageOne) {
    OpenGuild();
    PullPastBottom(List());
    ASSERT_EQ(List().GetItemCount(), 20);
    ShowPage("btnFindUnion");
    ShowPage("btnUnionList");
    // Coming back reloads from page 1 and drops the second page, so the list falls from 20 rows to
    // 10.
    EXPECT_EQ(Last(2304)["page"], 1);
    EXPECT_EQ(List().GetItemCount(), 10);
}

}  // namespace
}  // namespace social_test
