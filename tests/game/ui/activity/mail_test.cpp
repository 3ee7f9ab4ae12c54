/*
 * Drives the mail tab of the activity panel against a loopback server and checks both what the
 * player sees and what was sent. Every test starts from the same three mails, fetched in SetUp,
 * and opens the tab itself. The page swaps a list view and a detail view, and a view counts as
 * shown while it has a parent. Messages are told apart by number: 1807 opens a mail, 1809 claims,
 * 1811 deletes. Checks that nothing was sent mostly settle first, so that a late message would
 * still be counted.
 */
#include "game/ui/activity/activity_fixture.h"

#include "game/data/data_manager.h"
#include "game/net/net_request.h"
#include "game/ui/activity/activity_const_define.h"
#include "game/ui/activity/library_mail_ui.h"
#include "game/ui/library/library_net_data.h"

namespace activity_test {
namespace {

using engine::Value;

class MailTest : public ActivityTest {
protected:
    // The listener is in place before the request goes out, so the reply cannot slip past it.
    // Waiting for three mails means no test opens the tab on a half-loaded mailbox. The bag size
    // of 100 leaves room for cards; the full-bag test lowers it.
    void SetUp() override {
        ActivityTest::SetUp();
        gDataMgr->GetUserinfo().cardPackageSize = 100;
        gDataMgr->GetUserinfo().Init();  // as the data manager's start does: the server's updates reach the record
        // the mailbox as the login brings it: m3 (unread, gold and items), m2 (read, plain),
        // m1 (unread, a card and gold), newest first
        Listen(ProtoId::NE_MAILLIST_RESP, "mails");
        gNetReq->MailListReq();
        ASSERT_TRUE(StepUntil([] { return mailList().GetMailListCount() == 3; }));
    }
    LibraryMailUI& Mail() const { return dynamic_cast<LibraryMailUI&>(*Ctl().PageOf(activity::BTN_MAIL)); }
    // The two views stay held while the other shows.
    engine::Widget& ListView() const { return *Mail().LayoutAtIndex(1); }
    // Searches in either view start from that view's own root rather than the panel's, so they
    // work on the one that is detached as well.
    engine::Widget& DetailView() const { return *Mail().LayoutAtIndex(2); }
    engine::Widget& InList(const std::string& path) const { return *engine::FindWidget<engine::Widget>(ListView(), path, "list"); }
    engine::Widget& InDetail(const std::string& path) const {
        return *engine::FindWidget<engine::Widget>(DetailView(), path, "detail");
    }
    std::string Label(engine::Widget& w) const { return dynamic_cast<engine::Label&>(w).GetText(); }
    engine::ListView& List() const { return dynamic_cast<engine::ListView&>(InList("lstvMailList")); }
    // Counts from 1, as the tests speak of rows, while the list counts from 0. A missing row
    // throws with its number instead of handing on a null pointer.
    engine::Widget& Row(int i) const {
        engine::Widget* row = List().GetItem(i - 1);
        if (row == nullptr) throw std::runtime_error("no mail row " + std::to_string(i));
        return *row;
    }
    engine::Widget& InRow(int i, const std::string& name) const {
        return *engine::FindWidget<engine::Widget>(Row(i), name, "mail row");
    }
    std::string RowTitle(int i) const { return dynamic_cast<engine::Label&>(InRow(i, "lblMailTitle")).GetText(); }
    bool DetailShown() const { return DetailView().GetParent() != nullptr; }
    bool ListShown() const { return ListView().GetParent() != nullptr; }
    engine::ListView& Attachments() const { return dynamic_cast<engine::ListView&>(InDetail("lstvReward")); }
    // Taps the row and waits for the detail view.
    void OpenMail(int i) {
        // Counting from what was already sent makes each opening wait for its own request: with
        // two earlier openings in a test it waits for the third, where a fixed count of 1 would
        // pass at once.
        const std::size_t before = Sent(1807);
        Tap(Row(i));
        ASSERT_TRUE(WaitSent(1807, before + 1));
        ASSERT_TRUE(StepUntil([&] { return DetailShown(); })) << "the detail arrives";
    }
};

TEST_F(MailTest, EmptyMailboxShowsNoMailAndClaimAllSendsNothing) {
    // Replaces only the client's copy of the mailbox that SetUp filled, before the tab is opened
    // and builds its list from it.
    mailList().ResetMailList(Value::array());
    OpenTab(activity::BTN_MAIL);
    EXPECT_EQ(Label(InList("lblNotice")), "无邮件");
    EXPECT_EQ(Text("lblMailNumber"), "0/200");
    TapPath("btnReceiveAll");
    Settle();
    EXPECT_EQ(Sent(1809), 0u);
}

TEST_F(MailTest, ListShowsNewestFirstWithMarksAndCountsPastTheLimit) {
    OpenTab(activity::BTN_MAIL);
    EXPECT_EQ(Text("lblMailNumber"), "3/200");
    EXPECT_EQ(Label(InList("lblNotice")), "");
    ASSERT_EQ(List().GetItemCount(), 3);
    EXPECT_EQ(RowTitle(1), "竞技奖励");
    EXPECT_EQ(RowTitle(3), "系统奖励");
    EXPECT_EQ(dynamic_cast<engine::Label&>(InRow(1, "lblMailDate")).GetText(), "2026-01-03 08:00:00");
    EXPECT_TRUE(InRow(1, "imgvFujian").IsVisible());
    EXPECT_FALSE(InRow(2, "imgvFujian").IsVisible()) << "no attachment";
    EXPECT_TRUE(InRow(1, "imgvNew").IsVisible());
    EXPECT_FALSE(InRow(2, "imgvNew").IsVisible()) << "read";
    EXPECT_EQ(dynamic_cast<engine::Button&>(InRow(1, "btnDelete")).GetTitleText(), "删除");
    // The panel is closed before the mailbox is replaced, so the second opening builds its rows
    // from the 201 new mails.
    gUIMgr->CloseActivityModel();

    // rows with fields missing still list; nothing is refused past 200
    Value many = Value::array();
    for (int i = 0; i < 201; ++i) many.push_back({{"Mail_Id", i}});
    mailList().ResetMailList(many);
    OpenTab(activity::BTN_MAIL);
    EXPECT_EQ(Text("lblMailNumber"), "201/200");
    EXPECT_EQ(RowTitle(1), "");
}

TEST_F(MailTest, OpeningAnUnreadMailDropsItsNewIconWhenTheDetailArrives) {
    OpenTab(activity::BTN_MAIL);
    ASSERT_TRUE(InRow(1, "imgvNew").IsVisible());
    OpenMail(1);
    EXPECT_EQ(LastSent(1807)["Mail_Id"], "m3");
    // The row is looked up again here because the rebuild replaced it; a reference taken before
    // the opening would point at the old row.
    EXPECT_FALSE(InRow(1, "imgvNew").IsVisible()) << "the list was rebuilt";
    EXPECT_FALSE(ListShown());
    EXPECT_EQ(Label(InDetail("lblMailTitle")), "竞技奖励");
    EXPECT_EQ(Label(InDetail("lblSenderName")), "系统");
    EXPECT_EQ(Label(InDetail("lblMailContent")), "竞技场排名奖励");
    ASSERT_EQ(Attachments().GetItemCount(), 2);
    EXPECT_EQ(dynamic_cast<engine::Label&>(*Attachments().GetItem(0)->FindDescendant("lblRewardNumber")).GetText(), "X300");
    EXPECT_TRUE(InDetail("btnReward").IsVisible());
    Tap(InDetail("panelCell"));
    EXPECT_TRUE(ListShown()) << "the back area returns to the list";
}

TEST_F(MailTest, AnOpenedMailLeadsBackBesideItsSheetAndThroughTheModuleBar) {
    OpenTab(activity::BTN_MAIL);
    OpenMail(2);
    engine::Widget& back = InDetail("panelCell");
    engine::Widget& sheet = InDetail("panelSheet");
    const engine::Vec2 lo = back.ConvertToWorldSpace({0, 0});
    const engine::Vec2 sheetLo = sheet.ConvertToWorldSpace({0, 0});
    ASSERT_GT(sheetLo.x - lo.x, 10) << "the back area shows beside the sheet";
    // Halfway between the two left edges: with the back area starting at x 0 and the sheet at x
    // 40, the tap lands at 20. The check above keeps the gap wide enough for that point to be
    // clear of the sheet.
    driver.TapAt({(lo.x + sheetLo.x) / 2, driver.CentreOf(back).y});  // beside the sheet, on the left
    EXPECT_TRUE(ListShown()) << "a tap beside the mail returns to the list";
    OpenMail(2);
    // on the mail itself, away from its buttons: the sheet takes no touch, the back area under it does
    EXPECT_TRUE(driver.TapBeside(sheet).Reached(back));
    EXPECT_TRUE(ListShown());
    OpenMail(2);
    Tap(Frame("btnModule_1"));
    Step(0);
    EXPECT_EQ(Ctl().root, nullptr) << "the module bar leaves the panel";
}

// The refusal comes from the client in both views: the box appears in place of the question, no
// 1811 goes out and the mailbox keeps its three mails.
TEST_F(MailTest, MailWithAttachmentsCannotBeDeletedFromEitherView) {
    OpenTab(activity::BTN_MAIL);
    Tap(InRow(1, "btnDelete"));
    EXPECT_TRUE(BoxShows("邮件内有附件未领取，不能删除"));
    CloseBox();
    OpenMail(1);
    Tap(InDetail("btnDelete"));
    EXPECT_TRUE(BoxShows("邮件内有附件未领取，不能删除"));
    Settle();
    EXPECT_EQ(Sent(1811), 0u);
    EXPECT_EQ(mailList().GetMailListCount(), 3u);
}

TEST_F(MailTest, ConfirmedDeletionSendsAndDropsTheMailAtOnceCancelKeepsIt) {
    OpenTab(activity::BTN_MAIL);
    Tap(InRow(2, "btnDelete"));
    ASSERT_TRUE(BoxShows("确定要删除邮件？"));
    // Cancelling must leave both the count and the wire untouched, so the same row can be deleted
    // right after.
    AnswerBox(false);
    EXPECT_EQ(Sent(1811), 0u);
    EXPECT_EQ(Text("lblMailNumber"), "3/200");
    Tap(InRow(2, "btnDelete"));
    AnswerBox(true);
    // Read without any waiting step, which is what shows that the client drops the mail itself and
    // does not wait for the server.
    EXPECT_EQ(Text("lblMailNumber"), "2/200") << "gone before the reply";
    ASSERT_TRUE(WaitSent(1811, 1));
    EXPECT_EQ(LastSent(1811)["Mail_Id"], "m2");
    EXPECT_EQ(servers->Mails().Count(), 2u);
}

TEST_F(MailTest, PlainMailOpensWithoutClaimButtonAndDeletesFromTheDetail) {
    OpenTab(activity::BTN_MAIL);
    OpenMail(2);
    EXPECT_FALSE(InDetail("btnReward").IsVisible());
    // Checked apart from visibility, since the two are separate flags of a widget.
    EXPECT_FALSE(InDetail("btnReward").IsTouchEnabled());
    Tap(InDetail("btnDelete"));
    AnswerBox(true);
    EXPECT_TRUE(ListShown());
    EXPECT_EQ(Text("lblMailNumber"), "2/200");
}

TEST_F(MailTest, FullCardBagWithACardAttachmentShowsTheCardBoxAndSendsNothing) {
    // Sets the bag's size to the number of cards held, so with 30 cards there are 30 places and
    // none is free. Row 3 is the mail that carries a card; the claim is stopped before anything is
    // sent.
    gDataMgr->GetUserinfo().cardPackageSize = static_cast<std::int64_t>(gDataMgr->GetCardListData().GetCardCount());
    OpenTab(activity::BTN_MAIL);
    OpenMail(3);
    Tap(InDetail("btnReward"));
    EXPECT_TRUE(CommonBoxHas("btnAddCard")) << "box 1002";
    Settle();
    EXPECT_EQ(Sent(1809), 0u);
}

TEST_F(MailTest, FullClaimRaisesTheGoodsRemovesTheMailAndReturnsToTheList) {
    OpenTab(activity::BTN_MAIL);
    OpenMail(1);
    Tap(InDetail("btnReward"));
    // The claim is followed in the order it plays out: request, goods on screen, gold from the
    // server's update, and at last the list, which waits for the goods to finish rising.
    ASSERT_TRUE(WaitSent(1809, 1));
    EXPECT_EQ(LastSent(1809)["Mail_Id"], "m3");
    ASSERT_TRUE(StepUntil([&] { return driver.Find("panelDouble") != nullptr; })) << "two goods rise";
    EXPECT_TRUE(StepUntil([&] { return gDataMgr->GetUserinfo().goldCoin == 125300; }))
        << "the server's update raises the gold";
    EXPECT_EQ(mailList().GetMailListCount(), 2u);
    ASSERT_TRUE(StepTimeUntil([&] { return ListShown(); })) << "the list shows once the goods have risen";
    EXPECT_EQ(Text("lblMailNumber"), "2/200");
    EXPECT_EQ(RowTitle(1), "公告");
}

TEST_F(MailTest, PartialClaimKeepsTheDetailWithWhatIsLeft) {
    // Room for one against a mail with two attachments: one is taken and one stays in the detail,
    // so the mail itself must remain in the list.
    servers->Mails().SetBagRoom(1);
    OpenTab(activity::BTN_MAIL);
    OpenMail(1);
    Tap(InDetail("btnReward"));
    ASSERT_TRUE(StepUntil([] { return BoxShows("已领取能领取的部分，剩余部分还需整理背包空间哦~"); }));
    EXPECT_TRUE(DetailShown());
    EXPECT_EQ(Attachments().GetItemCount(), 1);
    EXPECT_EQ(mailList().GetMailListCount(), 3u) << "the mail stays";
}

TEST_F(MailTest, ClaimAllSendsEveryIdAndRebuildsFromTheReplyAlsoWhenPartial) {
    struct Case {
        const char* name;
        std::optional<std::int64_t> room;
        std::size_t left;
    };
    // The cases share one mailbox and their order counts. With room for one, no mail is emptied
    // and all three stay; with no limit, what the first case left is claimed and only the plain
    // mail remains, so 1 is left.
    const Case kCases[] = {{"BagFitsOne", 1, 3}, {"BagFitsAll", std::nullopt, 1}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        servers->Mails().SetBagRoom(c.room);
        OpenTab(activity::BTN_MAIL);
        const std::size_t before = Sent(1809);
        // Taken before the tap, because the reply rebuilds the mailbox and the ids claimed would
        // no longer be in it. They travel together in a single message.
        const Value ids(mailList().GetMailIdList());
        TapPath("btnReceiveAll");
        ASSERT_TRUE(StepUntil([] { return BoxShows("已领取所有能领取的奖励！"); }));
        EXPECT_EQ(LastSent(1809)["Mail_Id"], ids);
        EXPECT_EQ(Sent(1809), before + 1);
        EXPECT_EQ(mailList().GetMailListCount(), c.left);
        EXPECT_EQ(List().GetItemCount(), static_cast<int>(c.left));
        EXPECT_TRUE(ListShown());
        CloseBox();
        gUIMgr->CloseActivityModel();
    }
}

}  // namespace
}  // namespace activity_test
