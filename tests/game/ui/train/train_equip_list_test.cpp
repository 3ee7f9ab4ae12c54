// The training equipment list over loopback: its four modes, the caller's offering array, the
// full-array refusal, the sale choice with its confirm panel and the sale itself, the side bar,
// the title and the subject pick that opens the frame.
#include <gtest/gtest.h>

#include "support/world_box.h"
#include "train_equip_fixture.h"

namespace train_test {
namespace {

// Adds a mixed stock of pieces and readers for the confirm panel. The tests count on the ids, on
// the total of ten and on the reason why each mode leaves a piece out, so a piece added here
// changes lists and label texts in several of them.
class TrainEquipListTest : public TrainEquipTest {
protected:
    // Ten pieces: five iron quality-1 pieces with room to grow, a full iron piece, a worn one,
    // a silver, a gold at the top quality and an iron quality-2 piece.
    void TenPieces() {
        for (std::int64_t id = 7001; id <= 7005; ++id) Piece(id, kIronArms, 1);
        // At experience 240 a quality-1 iron piece is full: it is no longer a strengthening
        // subject and is the one advancement subject of the ten.
        Piece(7006, kIronArms, 1, 240);
        Piece(7007, kIronArms2, 1, 0, true);
        Piece(7008, kSilverArms, 1);
        // Quality 6 lies above the 1 to 5 that a strengthening subject may have, though the piece
        // can still be an offering.
        Piece(7009, kGoldArms, 6);
        Piece(7010, kIronArms2, 2);
    }
    // Opens the list in offering mode, which follows from an array of more than one slot. The
    // callback keeps the pointer calls, not the number, so the counter must live as long as the
    // list can still call back.
    void OpenOfferings(const std::shared_ptr<CStyleArray>& array, std::int64_t main, int* calls = nullptr) {
        gUIMgr->OpenTrainEquip(UIDef::UI_ID_TRAIN_EQUIP_UPGRADE, array, [calls] {
            if (calls != nullptr) ++*calls;
        }, main);
        // A failed assertion here ends only this helper; the calling test goes on.
        ASSERT_TRUE(ListShown());
    }
    std::string Count() const { return ListScreen().TextOf("panelConfirm/lblCount"); }
    std::string ConfirmTitle() const { return ListScreen().Get<engine::Button>("panelConfirm/btnBack")->GetTitleText(); }
    // Asks for the button and not for the panel, because in the sale mode the panel stays visible
    // while its button is hidden.
    bool ConfirmShown() const { return ListScreen().IsVisible("panelConfirm/btnBack"); }
};

TEST_F(TrainEquipListTest, KindTwentyFourListsSubjectsUnlessTheArrayHasMoreThanOneSlot) {
    TenPieces();
    // One slot gives the subject list and the six slots further down give the offerings, although
    // the kind is the same in both calls.
    gUIMgr->OpenTrainEquip(UIDef::UI_ID_TRAIN_EQUIP_UPGRADE, std::make_shared<CStyleArray>(1), {}, 7001);
    ASSERT_TRUE(ListShown());
    EXPECT_EQ(List()->GetDelegate()->GetName(), "主体强化");
    // below full experience, quality 1 to 5, worn or not
    const std::vector<std::int64_t> subjects = Rows();
    // Of the ten, 7006 is out because it is full and 7009 because of its quality; the worn 7007
    // stays in. The sets leave the order of the rows out of the comparison.
    EXPECT_EQ(std::set<std::int64_t>(subjects.begin(), subjects.end()), (std::set<std::int64_t>{7001, 7002, 7003, 7004, 7005, 7007, 7008, 7010}));
    EXPECT_FALSE(ListScreen().IsVisible("panelConfirm"));
    // The label gives the listed pieces over all pieces held, here 8 of 10.
    EXPECT_EQ(ListScreen().TextOf("lblTab"), "可选武装:8/10");
    EXPECT_NE(List()->GetView().GetEquipButtons()->GetParent(), nullptr) << "the side bar shows";

    auto offers = std::make_shared<CStyleArray>(6);
    OpenOfferings(offers, 7001);
    EXPECT_EQ(List()->GetDelegate()->GetName(), "祭品强化");
    // Rows() returns a new vector on each call, so begin and end have to come from one saved copy.
    const std::vector<std::int64_t> offered = Rows();
    const std::set<std::int64_t> listed(offered.begin(), offered.end());
    EXPECT_EQ(listed.count(7001), 0u) << "the main piece is never an offering";
    EXPECT_EQ(listed.count(7007), 0u) << "nor a worn piece";
    // Ten less the main piece and the worn one. The full 7006 and the gold 7009 may both be
    // offered.
    EXPECT_EQ(listed.size(), 8u);
    EXPECT_EQ(List()->GetView().GetEquipButtons()->GetParent(), nullptr) << "no kind switch while choosing offerings";
}

// The training list lies over its panel: at the design size it starts at the panel's left edge.
TEST_F(TrainEquipListTest, TheListLiesOverItsPanel) {
    TenPieces();
    gUIMgr->OpenTrainEquip(UIDef::UI_ID_TRAIN_EQUIP_UPGRADE, std::make_shared<CStyleArray>(1), {}, 7001);
    ASSERT_TRUE(ListShown());
    ASSERT_NE(Table(), nullptr);
    const auto table = testing_support::BoxOf(*Table());
    const auto panel = testing_support::BoxOf(*ListScreen().Find("panelPgev"));
    // Only the left and right edges are compared; the height of the list is not fixed here.
    EXPECT_FLOAT_EQ(table.x0, panel.x0) << table << " against " << panel;
    EXPECT_FLOAT_EQ(table.x1, panel.x1) << table << " against " << panel;
}

TEST_F(TrainEquipListTest, OfferingsAreWrittenIntoTheCallersArrayAndConfirmHandsThemBack) {
    TenPieces();
    auto offers = std::make_shared<CStyleArray>(6);
    int calls = 0;
    OpenOfferings(offers, 7001, &calls);
    EXPECT_EQ(ConfirmTitle(), "取消");
    // With nothing chosen there is no count, and the button reads 取消 instead of 确认.
    EXPECT_FALSE(ListScreen().IsVisible("panelConfirm/lblCount"));
    TapPiece(7002);
    TapPiece(7003);
    // Each tap writes straight into the caller's array, before any confirmation. The button
    // afterwards only closes the list and calls back.
    EXPECT_EQ(Chosen(*offers), (std::vector<std::int64_t>{7002, 7003}));
    EXPECT_EQ(Count(), "2/6");
    EXPECT_EQ(ConfirmTitle(), "确认");
    ListScreen().Tap("panelConfirm/btnBack");
    Step(0);
    EXPECT_FALSE(ListShown());
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Chosen(*offers), (std::vector<std::int64_t>{7002, 7003}));

    // opened again on the same array: the chosen pieces carry their mark
    OpenOfferings(offers, 7001, &calls);
    const std::vector<std::int64_t> rows = Rows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Marked() scrolls the row into view first, so rows off screen are checked too. Comparing
        // both truth values also proves that no other row carries a mark.
        EXPECT_EQ(Marked(static_cast<int>(i)), rows[i] == 7002 || rows[i] == 7003) << rows[i];
    }
}

TEST_F(TrainEquipListTest, AnEmptyChoiceCancelsAndStillCallsBack) {
    TenPieces();
    auto offers = std::make_shared<CStyleArray>(6);
    int calls = 0;
    OpenOfferings(offers, 7001, &calls);
    ASSERT_TRUE(ConfirmShown());
    EXPECT_EQ(ConfirmTitle(), "取消");
    ListScreen().Tap("panelConfirm/btnBack");
    Step(0);
    EXPECT_FALSE(ListShown());
    // The callback comes after a cancel as well, so a caller learns from the array, not from the
    // call, whether anything was chosen.
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(offers->isEmpty());
}

TEST_F(TrainEquipListTest, ASeventhOfferingIsRefusedAndUnchoosingKeepsTheOthersInOrder) {
    for (std::int64_t id = 7001; id <= 7008; ++id) Piece(id, kIronArms, 1);
    auto offers = std::make_shared<CStyleArray>(6);
    // With 7008 as the main piece, seven candidates remain, one more than the array holds.
    OpenOfferings(offers, 7008);
    for (std::int64_t id = 7001; id <= 7006; ++id) TapPiece(id);
    ASSERT_EQ(offers->length(), 6);
    TapPiece(7007);
    EXPECT_EQ(BoxText(), "选择武装已达到上限");
    gMessageBox->Close();
    EXPECT_EQ(Chosen(*offers), (std::vector<std::int64_t>{7001, 7002, 7003, 7004, 7005, 7006}));
    EXPECT_EQ(Count(), "6/6");

    // The new array starts the second half with nothing chosen, although the list is still open on
    // the full one.
    offers = std::make_shared<CStyleArray>(6);
    OpenOfferings(offers, 7008);
    TapPiece(7001);
    TapPiece(7002);
    TapPiece(7003);
    // A second tap on a chosen piece takes it out. The array goes from 7001, 7002, 7003 to 7001,
    // 7003 without a gap.
    TapPiece(7002);
    EXPECT_EQ(Chosen(*offers), (std::vector<std::int64_t>{7001, 7003}));
    EXPECT_EQ(Count(), "2/6");
}

TEST_F(TrainEquipListTest, TheSaleButtonShowsOnlyWithAChoiceAndAModeChangeDropsIt) {
    TenPieces();
    gUIMgr->OpenTrainEquip(UIDef::UI_ID_TRAIN_EQUIP_SALE);
    ASSERT_TRUE(ListShown());
    EXPECT_EQ(List()->GetDelegate()->GetName(), "出售");
    EXPECT_TRUE(ListScreen().IsVisible("panelConfirm"));
    EXPECT_FALSE(ConfirmShown());
    // The hidden button must not take touches either.
    EXPECT_FALSE(ListScreen().Find("panelConfirm/btnBack")->IsTouchEnabled());
    TapPiece(7002);
    EXPECT_TRUE(ConfirmShown());
    // The sale choice lives in an array of the list's own, also with six slots, and not in one
    // from a caller.
    EXPECT_EQ(Count(), "1/6");
    EXPECT_EQ(ConfirmTitle(), "确认");

    ListScreen().Tap("btn_7");
    Step(0);
    EXPECT_EQ(List()->GetDelegate()->GetName(), "主体强化");
    ListScreen().Tap("btn_9");
    Step(0);
    // Going to btn_7 and back leaves the sale mode once, and that alone has to empty the choice.
    EXPECT_TRUE(List()->SaleDelegate().GetCStyleArray().isEmpty());
    EXPECT_FALSE(ConfirmShown());

    TapPiece(7002);
    ListScreen().Tap("btn_9");  // the current mode chosen again
    Step(0);
    EXPECT_TRUE(List()->SaleDelegate().GetCStyleArray().isEmpty());
    EXPECT_FALSE(ConfirmShown());
}

TEST_F(TrainEquipListTest, SaleRowsKeepTheirMarkWhenTheyAreDrawnAgain) {
    TenPieces();
    gUIMgr->OpenTrainEquip(UIDef::UI_ID_TRAIN_EQUIP_SALE);
    // Row 1 is used rather than row 0, so a mark redrawn on the wrong row would be noticed.
    TapRow(1);
    ASSERT_TRUE(Marked(1));
    ListScreen().Tap("btnInfoToSkill");  // every row is drawn again
    Step(0);
    EXPECT_TRUE(List()->IsSkillView());
    EXPECT_TRUE(Marked(1));
    EXPECT_FALSE(Marked(0));
}

TEST_F(TrainEquipListTest, ASaleEmptiesTheChoiceAndAFailedOneKeepsIt) {
    TenPieces();
    gUIMgr->OpenTrainEquip(UIDef::UI_ID_TRAIN_EQUIP_SALE);
    TapPiece(7002);
    TapPiece(7003);
    ListScreen().Tap("panelConfirm/btnBack");
    Step(0);
    auto* sale = dynamic_cast<EquipSaleCtl*>(gUIMgr->Catalogue().Find<EquipSaleCtlPort>());
    ASSERT_NE(sale, nullptr);
    EXPECT_EQ(sale->GetEquipCount(), 2u);

    // Only the next sale is refused, so the same steps further down go through.
    servers->Equips().FailNextSale(1002);
    ScreenDriver(sale->GetRoot()).Tap("btnConfirm");
    ASSERT_TRUE(Until([&] { return !boxes.empty(); }));
    // rfind with position 0 tests for a prefix; the text that follows it is left open.
    EXPECT_EQ(boxes[0].text.rfind("装备出售响应失败, ", 0), 0u) << boxes[0].text;
    EXPECT_EQ(Chosen(List()->SaleDelegate().GetCStyleArray()), (std::vector<std::int64_t>{7002, 7003}));
    EXPECT_TRUE(ConfirmShown());

    // The refused choice is still there, so the sale can be confirmed again without choosing anew.
    ListScreen().Tap("panelConfirm/btnBack");
    Step(0);
    ScreenDriver(sale->GetRoot()).Tap("btnConfirm");
    // The choice empties only once the server has answered, so the test waits for it instead of
    // counting frames.
    ASSERT_TRUE(Until([&] { return List()->SaleDelegate().GetCStyleArray().isEmpty(); }));
    EXPECT_FALSE(ConfirmShown());
    const std::vector<std::int64_t> offered = Rows();
    const std::set<std::int64_t> listed(offered.begin(), offered.end());
    EXPECT_EQ(listed.count(7002), 0u);
    EXPECT_EQ(listed.count(7003), 0u);
    // The total falls from ten to eight. The first number is read from the rows, so the test does
    // not fix which pieces the sale list leaves out.
    EXPECT_EQ(ListScreen().TextOf("lblTab"), "可选武装:" + std::to_string(Rows().size()) + "/8");
}

TEST_F(TrainEquipListTest, EveryPieceShownIsTheModuleListItselfSortedInPlace) {
    TenPieces();
    gUIMgr->OpenTrainEquip(UIDef::UI_ID_TRAIN_EQUIP_SALE);
    ASSERT_TRUE(ListShown());
    ASSERT_EQ(EquipSortChoice().GetCurFilterIdx(), 1) << "全部";
    // The two pointers are compared, not the contents. Sorting what is shown therefore also
    // reorders the module list.
    EXPECT_EQ(List()->GetData().GetEquipList(), List()->GetData().GetModuleEquipList()) << "one list, not a copy";
    const std::vector<std::int64_t> shown = Rows();
    // Ascending when read backwards means descending ids from the front, so 7010 comes first.
    EXPECT_TRUE(std::is_sorted(shown.rbegin(), shown.rend())) << "newest first";
    EXPECT_EQ(*List()->GetData().GetModuleEquipList(), shown);
}

TEST_F(TrainEquipListTest, APieceAPushRemovedIsNeitherDrawnNorChosen) {
    // Each mode keeps its choice in a different place, so a case brings both its way to open the
    // list and its way to read the choice.
    struct Case {
        const char* name;
        std::function<void()> open;
        std::function<std::vector<std::int64_t>()> chosen;
    };
    auto offers = std::make_shared<CStyleArray>(6);
    const Case cases[] = {
        {"sale", [] { gUIMgr->OpenTrainEquip(UIDef::UI_ID_TRAIN_EQUIP_SALE); },
         [this] { return Chosen(List()->SaleDelegate().GetCStyleArray()); }},
        {"offering", [&] { OpenOfferings(offers, 7001); }, [&] { return Chosen(*offers); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first case removed 7002 from the registry, so every case starts from a fresh stock.
        gDataMgr->GetEquipEntityMgr().Reset();
        TenPieces();
        c.open();
        ASSERT_TRUE(ListShown());
        const std::vector<std::int64_t> rows = Rows();
        const auto at = std::find(rows.begin(), rows.end(), 7002);
        ASSERT_NE(at, rows.end());
        const int idx = static_cast<int>(at - rows.begin());
        // The piece leaves the registry while the list still holds its id. The row therefore keeps
        // its index, and drawing and tapping have to cope with an id that leads to no piece.
        gDataMgr->GetEquipEntityMgr().RemoveEntityById(7002);
        Table()->ReloadData();
        ASSERT_NE(Row(idx), nullptr);
        EXPECT_FALSE(Row(idx)->IsVisible());
        driver.TapBeside(*Row(idx));  // where the hidden row stands
        Step(0);
        EXPECT_TRUE(c.chosen().empty()) << "the hidden piece is not chosen";
        EXPECT_FALSE(Marked(idx));
        TapPiece(7003);
        EXPECT_EQ(c.chosen(), (std::vector<std::int64_t>{7003})) << "a piece still held is";
        // The list is destroyed so that the next case builds its own.
        gUIMgr->DestroyTrainEquip();
    }
}

TEST_F(TrainEquipListTest, ASubjectPickOpensTheFrameOnTheKindWithThePiece) {
    TenPieces();
    gUIMgr->OpenTrainEquip(UIDef::UI_ID_TRAIN_EQUIP_IMPROVE);
    ASSERT_TRUE(ListShown());
    // 7006 is the only one of the ten pieces with full experience.
    EXPECT_EQ(Rows(), (std::vector<std::int64_t>{7006}));
    EXPECT_EQ(ListScreen().TextOf("lblTab"), "可选武装:1/10");
    TapPiece(7006);
    // The pick closes the list and opens the frame on the kind that the list was showing.
    EXPECT_FALSE(ListShown());
    ASSERT_TRUE(HallShown());
    EXPECT_EQ(Hall()->GetCurrent(), UIDef::UI_ID_TRAIN_EQUIP_IMPROVE);
    EXPECT_EQ(Hall()->GetMainEntity()->GetUserEntityId(), 7006);
    EXPECT_TRUE(EquipImprove()->IsShown());
}

TEST_F(TrainEquipListTest, AnEmptyListShowsNoRowsAndExitForgetsTheSkillView) {
    Piece(7001, kGoldArms, 6);
    // Called without an array, the kind also lists subjects: as an offering the gold piece would
    // have been listed, as a subject it is not.
    gUIMgr->OpenTrainEquip(UIDef::UI_ID_TRAIN_EQUIP_UPGRADE);
    EXPECT_EQ(ListScreen().TextOf("lblTab"), "可选武装:0/1");
    EXPECT_EQ(Table()->CellAtIndex(0), nullptr);
    ListScreen().Tap("btnInfoToSkill");
    Step(0);
    ASSERT_TRUE(List()->IsSkillView());
    // Closing resets the skill view for the next opening, while destroying also drops the root.
    // The controller itself remains reachable after both.
    gUIMgr->CloseTrainEquip();
    gUIMgr->OpenTrainEquip(UIDef::UI_ID_TRAIN_EQUIP_UPGRADE);
    EXPECT_FALSE(List()->IsSkillView());
    gUIMgr->DestroyTrainEquip();
    EXPECT_EQ(List()->GetView().GetRoot(), nullptr);
}

}  // namespace
}  // namespace train_test
