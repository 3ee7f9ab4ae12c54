// The item bag over loopback: the bar's fourth button shows it, its tabs list the held items, the
// tips use one or up to ten of an item, a pack's rewards show three to a row, pieces are exchanged
// for their card, refusals show the titled box, and every goods push reaches the item list.
#include <gtest/gtest.h>

#include <functional>

#include "engine/placeholder_look.h"
#include "engine/sprite.h"
#include "game/data/data_manager.h"
#include "game/data/reader/error_code_reader.h"
#include "game/ui/common/show_common_box.h"
#include "game/ui/props/props_ctl.h"
#include "game/ui/message_box.h"
#include "game/net/net.h"
#include "game/ui/mainhub/mainhub_fixture.h"

namespace {

using testing_support::ScreenDriver;

// Runs each test on one signed-in client and its loopback servers, with known holdings set before
// the hub opens. Helpers reach the bag's view afresh on each call and tell rows apart by their
// tag, which is the item id. Tests tap, step, then compare three things: what the bag shows, the
// client's item data and the 1702 requests the server received.
class PropsTest : public mainhub_test::MainHubTest {
protected:
    void SetUp() override {
        MainHubTest::SetUp();
        // Leaves room for the card an exchange yields; the CardBagFull case later sets this to 0
        // to meet the opposite condition.
        gDataMgr->GetUserinfo().cardPackageSize = 100;
        // The ids fall under three tabs: 91xxx consumables, 70111 material, 80xxx pieces. The
        // pieces are held with 80001 last, so finding it first in the list shows that the bag
        // orders the rows itself.
        Hold(91001, 3);
        Hold(91002, 25);
        Hold(91024, 1);
        Hold(70111, 4);
        Hold(80053, 32);
        Hold(80054, 3);
        Hold(80001, 30);
        Open();
    }
    void TearDown() override {
        // Closed before the base class tears down, because a test that stopped at a failed
        // assertion can leave the box open.
        if (gMessageBox != nullptr && gMessageBox->isShown) gMessageBox->Close();
        MainHubTest::TearDown();
    }
    // The item held as many times by the player, on both sides.
    void Hold(std::int64_t itemId, std::int64_t count) {
        // Client data and server stock are set together: the bag shows the first, while the server
        // answers a use from the second. Rows already on screen are not touched here, so tests
        // show the tab again to see a new holding.
        gDataMgr->GetPropListdata().UpdateListData(itemId, count);
        servers->Items().SetHeld(itemId, count);
    }
    static PropsCtl* Bag() { return dynamic_cast<PropsCtl*>(gUIMgr->Catalogue().Find<PropModulePort>()); }
    // Dereferences without a check, so it may be called only once the bag's controller is
    // registered and has its view.
    static PropsUI& View() { return *Bag()->GetPropsUI(); }
    // A driver rooted at the bag's own panel, so control paths are relative to the bag and cannot
    // match a control of the same name elsewhere.
    ScreenDriver BagScreen() const { return ScreenDriver(View().GetRootPanel()); }
    void OpenBag() {
        Tap(Frame("btnModule_4"));
        Step(0);
        // A failed ASSERT leaves only this helper, not the calling test, which goes on with its
        // next line.
        ASSERT_EQ(scene->CurrentModule(), UIDef::UI_ID_PROP);
    }
    void ShowTab(const char* button) {
        BagScreen().Tap(button);
        Step(0);
    }
    // Item ids from top to bottom as the list holds them, so comparing the result checks both
    // content and order.
    std::vector<std::int64_t> Rows() const {
        std::vector<std::int64_t> ids;
        for (const auto& row : View().List()->GetItems()) ids.push_back(row->GetTag());
        return ids;
    }
    // The pointer is borrowed from the list and belongs to the rows of the moment; look the row up
    // again after anything that rebuilds the list. Null means the item has no row.
    engine::Widget* Row(std::int64_t itemId) const {
        for (const auto& row : View().List()->GetItems())
            if (row->GetTag() == itemId) return row.Get();
        return nullptr;
    }
    std::string RowText(std::int64_t itemId, const char* label) const {
        engine::Widget* row = Row(itemId);
        return row != nullptr ? ScreenDriver(row).TextOf(label) : std::string("no row");
    }
    void TapRow(std::int64_t itemId) {
        engine::Widget* row = Row(itemId);
        ASSERT_NE(row, nullptr) << itemId;
        Tap(*row);
        Step(0);
    }
    // Taps a control of the bag and waits for the server to answer the item use it sends.
    void UseBy(const char* button) {
        // Counted before the tap so that a use sent earlier in the test cannot satisfy the wait.
        // The second wait, for request id 0, then holds until no request is pending and the
        // reply's effects can be checked.
        const std::size_t before = servers->game.ReceivedWith(1702).size();
        BagScreen().Tap(button);
        ASSERT_TRUE(StepUntil([&] { return servers->game.ReceivedWith(1702).size() > before; })) << "use sent";
        ASSERT_TRUE(StepUntil([] { return gNet->nCurrentRequestId == 0; })) << "use answered";
        Step(0);
    }
    // Reads the newest use, so at least one must have been received; -1 stands for a request
    // without the field and matches no expected count.
    std::int64_t LastUseCount() const { return engine::GetInt(servers->game.ReceivedWith(1702).back().json, "Item_Count", -1); }
    static bool BoxShown() { return gMessageBox != nullptr && gMessageBox->isShown; }
    static std::string BoxTitle() { return BoxShown() && gMessageBox->panelTitle->IsVisible() ? gMessageBox->lblTitle->GetText() : ""; }
    static std::string BoxMessage() {
        // A distinct text, because an empty message is a valid result: a refused 91001 shows a
        // title with nothing below it.
        if (!BoxShown()) return "no box";
        // The box has two layouts: with its title panel visible the message is in lblMsg,
        // otherwise in lblContent. Reading the wrong label would return text that is not on
        // display.
        return gMessageBox->panelTitle->IsVisible() ? gMessageBox->lblMsg->GetText() : gMessageBox->lblContent->GetText();
    }
    static std::int64_t Held(std::int64_t itemId) { return gDataMgr->GetPropListdata().GetPropCountById(itemId); }
};

TEST_F(PropsTest, TheFourthBarButtonShowsTheConsumablesInAscendingOrder) {
    OpenBag();
    EXPECT_EQ(View().CurrentTab(), PropsUI::TAB_CONSUMABLE);
    EXPECT_EQ(dynamic_cast<engine::Label&>(Frame("lblTitleName_1")).GetText(), "道具");
    EXPECT_EQ(Rows(), (std::vector<std::int64_t>{91001, 91002, 91024}));
    EXPECT_EQ(RowText(91002, "lblCount"), "25");
    EXPECT_EQ(RowText(91002, "lblName"), "中能量药水");
    EXPECT_FALSE(BagScreen().IsVisible("lblEmptyTip"));
    EXPECT_TRUE(View().tTabButtons.at(PropsUI::TAB_CONSUMABLE)->IsHighlighted());
    ShowTab("btnTabPieces");
    EXPECT_EQ(Rows(), (std::vector<std::int64_t>{80001, 80053, 80054}));
    EXPECT_FALSE(View().tTabButtons.at(PropsUI::TAB_CONSUMABLE)->IsHighlighted());
    // Drops the only material held, on the client side alone, so the next tab has nothing to list
    // and must show the empty tip.
    gDataMgr->GetPropListdata().UpdateListData(70111, 0);
    ShowTab("btnTabMaterial");
    EXPECT_TRUE(Rows().empty());
    EXPECT_TRUE(BagScreen().IsVisible("lblEmptyTip")) << "nothing to list";
}

TEST_F(PropsTest, APackOffersToUseAsManyAsHeldUpToTen) {
    OpenBag();
    // The button offers the smaller of the held count and ten: 3 held gives 3, 25 held gives 10.
    // With 1 held it is hidden, since it would do the same as the single use.
    const struct {
        std::int64_t item;
        bool once;
        const char* title;
    } cases[] = {{91001, true, "使用3件"}, {91002, true, "使用10件"}, {91024, false, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        TapRow(c.item);
        ASSERT_TRUE(BagScreen().IsVisible("panelTipMain"));
        EXPECT_EQ(BagScreen().IsVisible("panelTipMain/btnOnce"), c.once);
        if (c.once) {
            EXPECT_EQ(BagScreen().TextOf("panelTipMain/btnOnce"), c.title);
        }
        BagScreen().Tap("panelTipMain/btnCancel");
        Step(0);
        EXPECT_FALSE(BagScreen().IsVisible("panelTipMain"));
    }
}

TEST_F(PropsTest, PackRewardsShowThreeARowAndASecondListWhileOneShowsIsDropped) {
    // a pack of four kinds of contents (the shipped tables have none: their packs are potions)
    servers->Items().SetContents(91002, engine::Value::parse("[[1,1,1000],[2,1,20],[4,91004,1],[4,91007,2]]"));
    OpenBag();
    TapRow(91002);
    // two uses before the first reply: ten at once, then one more
    servers->game.HoldReplies(true);
    // With replies held back the tips stay open, so both buttons can be tapped in a row: btnOnce
    // sends ten and btnOk sends one.
    BagScreen().Tap("panelTipMain/btnOnce");
    BagScreen().Tap("panelTipMain/btnOk");
    ASSERT_TRUE(StepUntil([&] { return servers->game.ReceivedWith(1702).size() == 2; }));
    const auto& uses = servers->game.ReceivedWith(1702);
    EXPECT_EQ(engine::GetInt(uses[0].json, "Item_Count"), 10);
    EXPECT_EQ(engine::GetInt(uses[1].json, "Item_Count"), 1);
    servers->game.HoldReplies(false);
    servers->game.ReleaseHeld();
    // Both replies must have been handled: 25 held less 10 and less 1 leaves 14. Waiting for the
    // request id alone would not prove the second count had arrived.
    ASSERT_TRUE(StepUntil([] { return gNet->nCurrentRequestId == 0 && Held(91002) == 14; }));
    Step(0);
    EXPECT_FALSE(BagScreen().IsVisible("panelTipMain")) << "a success closes the tips";
    EXPECT_EQ(RowText(91002, "lblCount"), "14") << "the list is built again";
    ASSERT_TRUE(View().IsRewardListOpen());
    ScreenDriver popup(View().RewardPanel());
    auto* list = popup.Get<engine::ListView>("LvAllItem");
    ASSERT_EQ(list->GetItemCount(), 2) << "four rewards: a row of three and one; the second list is dropped";
    // The row template has its slots at panelR_00, panelR_11 and panelR_22, and a filled slot has
    // a child named rewardIcon. The fourth reward starts the second row at panelR_00, while that
    // row's panelR_11 exists but stays without an icon.
    for (const char* slot : {"panelR_00", "panelR_11", "panelR_22"})
        EXPECT_NE(ScreenDriver(list->GetItem(0)).Find(slot)->GetChildByName("rewardIcon"), nullptr) << slot;
    EXPECT_NE(ScreenDriver(list->GetItem(1)).Find("panelR_00")->GetChildByName("rewardIcon"), nullptr);
    EXPECT_EQ(ScreenDriver(list->GetItem(1)).Find("panelR_11")->GetChildByName("rewardIcon"), nullptr);
    EXPECT_EQ(popup.TextOf("lblTitleReward"), "所含物品");
    EXPECT_FALSE(popup.IsVisible("lblTime"));
    EXPECT_FALSE(popup.IsVisible("lblLeftTimeDes"));
    EXPECT_EQ(popup.TextOf("btnWaiting"), "确定");
    EXPECT_FALSE(popup.IsVisible("RightSlider")) << "two rows fit the list: no scroll indicator";

    popup.Tap("btnWaiting");
    Step(0);
    EXPECT_FALSE(View().IsRewardListOpen());
    EXPECT_GT(gUIMgr->HeldRisingGoods(), 0u) << "the rewards rise";
    // a pack whose reply lists nothing closes its tips and shows nothing more
    Hold(91003, 1);
    // Shows the tab again so that the item held just now gets a row to tap.
    ShowTab("btnTabConsumable");
    TapRow(91003);
    UseBy("panelTipMain/btnOk");
    EXPECT_FALSE(View().IsRewardListOpen());
}

TEST_F(PropsTest, UseRepliesShowTheirOutcome) {
    Hold(91007, 2);
    OpenBag();
    TapRow(91007);
    UseBy("panelTipMain/btnOk");
    EXPECT_EQ(BoxMessage(), "道具使用成功") << "not a pack";
    EXPECT_FALSE(View().IsRewardListOpen());
    gMessageBox->Close();

    const std::string refused = gErrCodeReader->GetErrInfo(engine::Value(1008));
    // An empty text would make the title checks below pass even with no box, as BoxTitle also
    // returns an empty string then.
    ASSERT_FALSE(refused.empty());
    // The order matters: 91001 comes last, so a hint left over from the two items before it would
    // show up as a wrong message.
    const struct {
        std::int64_t item;
        const char* message;
    } cases[] = {
        {91024, "\n（请在英灵进阶时选择使用)"},
        {91025, "\n（请在技能继承时时选择使用)"},
        {91001, ""},  // after a charm: the hint follows the item that failed
    };
    Hold(91007, 0);
    Hold(91002, 0);
    Hold(91025, 1);
    // Only 91001 needs a refusal arranged; the other two are expected to be refused with the same
    // error text without one.
    servers->Items().Refuse(91001, 1008);
    ShowTab("btnTabConsumable");  // shown again: the list shows the charm just held
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        TapRow(c.item);
        UseBy("panelTipMain/btnOk");
        EXPECT_EQ(BoxTitle(), refused);
        EXPECT_EQ(BoxMessage(), c.message);
        EXPECT_TRUE(BagScreen().IsVisible("panelTipMain")) << "a refusal keeps the tips";
        gMessageBox->Close();
        BagScreen().Tap("panelTipMain/btnCancel");
        Step(0);
    }
}

// Without art, a piece's row shows its card's avatar tile (with the card's words) under the
// piece's mask: the mask is drawn as a rim, not as a tile of its own over the avatar.
TEST_F(PropsTest, APieceRowShowsItsCardsAvatarUnderASeeThroughMask) {
    OpenBag();
    ShowTab("btnTabPieces");
    engine::Widget* row = Row(80053);
    ASSERT_NE(row, nullptr);
    std::vector<std::string> pictures;
    // Collects the image name of each sprite at any depth below the icon holder, since avatar and
    // mask need not be its direct children.
    std::function<void(const engine::Node&)> walk = [&](const engine::Node& n) {
        if (auto* sprite = dynamic_cast<const engine::Sprite*>(&n)) pictures.push_back(sprite->GetImageName());
        for (const auto& c : n.GetChildren()) walk(*c);
    };
    walk(*row->FindDescendant("imgIcon"));
    bool avatar = false, mask = false;
    for (const std::string& name : pictures) {
        const engine::ArtUse use = engine::ClassifyArt(name, engine::ArtHolder::Sprite);
        if (name.find("small_photo/") != std::string::npos) {
            avatar = true;
            EXPECT_EQ(use, engine::ArtUse::Icon) << name;
        }
        if (name.find("mask") != std::string::npos) {
            mask = true;
            EXPECT_FALSE(engine::IsSolidArt(use)) << name << " hides the avatar";
        }
    }
    // Without this the loop would pass when neither picture was found, as its checks run only on
    // names that match.
    EXPECT_TRUE(avatar && mask) << "the avatar and its mask";
}

TEST_F(PropsTest, PiecesAreExchangedFromOwnPiecesTheUniversalOnesMakingUpTheRest) {
    OpenBag();
    ShowTab("btnTabPieces");
    TapRow(80001);
    EXPECT_FALSE(BagScreen().IsVisible("ExchangePanel")) << "the universal piece's own row does nothing";
    // A card needs 30 pieces and the request carries only the own ones, at most 30. With 32 own,
    // 30 are sent; with 3 own and 30 universal, 3 are sent and 27 universal make up the rest; 2
    // and 5 give 7, too few. The full card bag stops the exchange although 32 would do.
    const struct {
        const char* name;
        std::int64_t own, universal, bagSize;
        std::int64_t sent;  // -1: nothing sent
        const char* box;
    } cases[] = {
        {"OwnPiecesSuffice", 32, 0, 100, 30, ""},
        {"UniversalMakeUpTheRest", 3, 30, 100, 3, ""},
        {"TooFew", 2, 5, 100, -1, "碎片数量不够"},
        {"CardBagFull", 32, 30, 0, -1, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Hold(80053, c.own);
        Hold(80001, c.universal);
        gDataMgr->GetUserinfo().cardPackageSize = c.bagSize;
        ShowTab("btnTabPieces");
        TapRow(80053);
        ASSERT_TRUE(BagScreen().IsVisible("ExchangePanel"));
        EXPECT_EQ(BagScreen().TextOf("ExchangePanel/PieceNameLabel"), "库丘林碎片");
        EXPECT_EQ(BagScreen().TextOf("ExchangePanel/HavenCountLabel"), std::to_string(c.own));
        EXPECT_EQ(BagScreen().TextOf("ExchangePanel/NeedCountLabel"), "/30");
        EXPECT_EQ(BagScreen().TextOf("ExchangePanel/CountLabel"), std::to_string(c.universal));
        const std::size_t before = servers->game.ReceivedWith(1702).size();
        if (c.sent >= 0) {
            UseBy("ExchangePanel/ExchangeButton");
            EXPECT_EQ(LastUseCount(), c.sent);
            EXPECT_EQ(engine::GetInt(servers->game.ReceivedWith(1702).back().json, "Item_Id"), 80053);
            EXPECT_FALSE(BagScreen().IsVisible("ExchangePanel"));
            EXPECT_EQ(BoxMessage(), "道具使用成功");
            // Own 32 leaves 2 and touches no universal piece; own 3 leaves 0 and takes 27 of the
            // 30 universal ones, leaving 3.
            EXPECT_EQ(Held(80053), c.own - c.sent);
            EXPECT_EQ(Held(80001), c.universal - (30 - c.sent));
        } else {
            BagScreen().Tap("ExchangePanel/ExchangeButton");
            // Gives a wrongly sent request time to reach the server, so that an unchanged count
            // means something.
            StepSeconds(1);
            EXPECT_EQ(servers->game.ReceivedWith(1702).size(), before) << "nothing is sent";
            // An empty text marks the case whose notice is the common box, which gMessageBox does
            // not show.
            if (*c.box != '\0') {
                EXPECT_EQ(BoxMessage(), c.box);
            } else {
                EXPECT_TRUE(gCommonBoxUI().IsShowing()) << "the card-bag-full box";
            }
            if (gCommonBoxUI().IsShowing()) gCommonBoxUI().Destroy();
        }
        if (BoxShown()) gMessageBox->Close();
        // The panel stays open when nothing was sent; it is closed here so that the next case
        // starts from the plain list.
        if (BagScreen().IsVisible("ExchangePanel")) BagScreen().Tap("ExchangePanel/FalseButton");
        Step(0);
    }
}

TEST_F(PropsTest, EveryGoodsPushReachesTheItemListShownOrNot) {
    OpenBag();
    // Kept only to compare addresses: a rebuilt list would hold other row objects.
    engine::Widget* before = Row(91001);
    servers->Items().PushGoods(engine::Value::array());
    StepSeconds(1);
    EXPECT_EQ(Row(91001), before) << "an empty push neither updates nor rebuilds";
    // One complete entry and one without an id in the same push: the first must still be applied,
    // from 3 to 9, while the second is logged and skipped.
    servers->Items().PushGoods(engine::Value::array({{{"Item_Id", 91001}, {"Item_Count", 9}}, {{"Item_Count", 4}}}));
    ASSERT_TRUE(StepUntil([] { return Held(91001) == 9; }));
    EXPECT_EQ(RowText(91001, "lblCount"), "9");
    EXPECT_TRUE(log.Contains("lacks Item_Id or Item_Count; skipped"));

    Tap(Frame("btnModule_1"));
    Step(0);
    ASSERT_EQ(scene->CurrentModule(), UIDef::UI_ID_MIAN_PAGE);
    // Sent while another page shows: a count of 0 takes 91024 away and 91025 is new, so the
    // reopened bag must list the change in both directions.
    servers->Items().PushGoods(engine::Value::array({{{"Item_Id", 91024}, {"Item_Count", 0}}, {{"Item_Id", 91025}, {"Item_Count", 2}}}));
    ASSERT_TRUE(StepUntil([] { return Held(91025) == 2; })) << "the bag is hidden";
    EXPECT_EQ(Held(91024), 0);
    OpenBag();
    EXPECT_EQ(Rows(), (std::vector<std::int64_t>{91001, 91002, 91025}));
}

TEST_F(PropsTest, AHyperlinkShowsItsTabAtOnceAndLaterOpeningsKeepIt) {
    OpenBag();
    gUIMgr->HypeLinkToProp(engine::Value(3));
    Step(0);
    EXPECT_EQ(View().CurrentTab(), PropsUI::TAB_PIECES);
    Step(1.1f);  // the link reset the shown bag: its bar button rests for a second
    // Leaves for the main page and comes back by the bar, which must not return the bag to its
    // first tab.
    Tap(Frame("btnModule_1"));
    Step(0);
    OpenBag();
    EXPECT_EQ(View().CurrentTab(), PropsUI::TAB_PIECES);
    // An unknown tab number is logged and the current tab stays.
    gUIMgr->OpenPropsUI(4);
    Step(0);
    EXPECT_EQ(View().CurrentTab(), PropsUI::TAB_PIECES) << "no tab 4";
    EXPECT_TRUE(log.Contains("the bag has no tab 4"));
}

TEST_F(PropsTest, ALeftBagHandlesNoUseReply) {
    OpenBag();
    TapRow(91001);
    servers->game.HoldReplies(true);
    BagScreen().Tap("panelTipMain/btnOk");
    // The use must have reached the server before the page changes, so that its reply is the one
    // that arrives after the bag was left.
    ASSERT_TRUE(StepUntil([&] { return servers->game.ReceivedWith(1702).size() == 1; }));
    scene->HyperlinkOpenSubUI(UIDef::UI_ID_MIAN_PAGE);
    Step(0);
    servers->game.HoldReplies(false);
    servers->game.ReleaseHeld();
    // Shows that the late reply did come in and ended the request, so the checks below do not
    // merely run too early.
    ASSERT_TRUE(StepUntil([] { return gNet->nCurrentRequestId == 0; }));
    Step(0);
    EXPECT_FALSE(View().IsRewardListOpen());
    EXPECT_FALSE(BoxShown());
}

}  // namespace
