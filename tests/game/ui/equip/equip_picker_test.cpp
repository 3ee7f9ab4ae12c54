// The equipment picker from a card's detail, its cells, list kit, sort dialog and detail popup,
// through the screen driver over loopback.
#include <algorithm>

#include "equip_screens_fixture.h"
#include "engine/ui/page_view.h"
#include "game/common/module_registry.h"
#include "game/data/reader/equip_reader.h"
#include "game/ui/equip/equip_const_def.h"
#include "engine/node_walk.h"
#include "support/geometry_check.h"
#include "support/world_box.h"

namespace equip_test {
namespace {

// Shipped rows: 111001 sword1 iron (price 2000, crit 0.02), 111002 sword2 iron (crit 0.06),
// 112001 sword4 silver, 113001 sword9 gold, 113002 sword10 gold.
class EquipPickerTest : public EquipScreensTest {
protected:
    // Registers ids 1 to 10. Pieces 1, 2 and 3 are free and 4 to 10 are worn, which is where the
    // 3/10 in the titles comes from. Pieces are registered before the cards, as card 501 refers to
    // piece 4.
    void SetUp() override {
        EquipScreensTest::SetUp();
        Piece({1, 111001, 1, 40, 9});
        Piece({2, 113001, 3, 90, 2});
        Piece({3, 113002, 6, 70, 4, 0, false, 10010});
        Piece({4, 112001, 2, 10, 1, 0, true});  // worn by card 501
        Card(501, 4);
        // Card 502 wears nothing, so its first slot is empty when the tests open the picker from
        // it.
        Card(502);
        // Five more worn pieces make ten in all.
        for (std::int64_t id = 5; id <= 10; ++id) Piece({id, 111002, 1, 1, 1, 0, true});
    }
};

TEST_F(EquipPickerTest, TheCountTitleSortTitleAndCellsShowTheUnwornPiecesNewestFirst) {
    // The picker is opened from a slot of the card detail, so the detail has to be open first.
    OpenDetail(502);
    OpenPicker();
    ASSERT_TRUE(Shown(Picker()->GetViewNode()));
    // The first number counts the pieces that pass the filter and are not worn, the second every
    // piece in the registry.
    EXPECT_EQ(PickerScreen().TextOf("lblCount"), "可选武装:3/10");
    EXPECT_EQ(PickerScreen().TextOf("btnSort"), "全部/入手");
    // The default order puts the highest id first. Cell 0 is therefore piece 3, cell 1 piece 2 and
    // cell 2 piece 1, and the cell indices in this file follow from that.
    EXPECT_EQ(Shown(), (std::vector<std::int64_t>{3, 2, 1}));
    ASSERT_NE(CellPanel(1), nullptr);
    EXPECT_EQ(CellText(1, "lblName"), (*EquipReader::Get(engine::Value(113001)))["name"].get<std::string>());
    EXPECT_EQ(CellText(1, "lblLevel"), "3");
    EXPECT_EQ(CellText(1, "lblAttack"), "90");
    // The shade marks worn or selected pieces; a free piece is drawn without it.
    EXPECT_FALSE(ScreenDriver(CellPanel(1)).IsVisible("panelShade"));
    // Quality 6 shows six stars, quality 1 only the first.
    EXPECT_TRUE(ScreenDriver(CellPanel(0)).IsVisible("imgvStar_5"));
    EXPECT_TRUE(ScreenDriver(CellPanel(2)).IsVisible("imgvStar_0"));
    EXPECT_FALSE(ScreenDriver(CellPanel(2)).IsVisible("imgvStar_1"));
}

// The list lies over its panel: at the design size it starts at the panel's left edge, and its
// cells, shorter than the table, stand at the middle of its height rather than on its floor.
TEST_F(EquipPickerTest, TheListLiesOverItsPanel) {
    OpenDetail(502);
    OpenPicker();
    LstvPart* list = Picker()->GetLstv()->Part<LstvPart>("oLstv");
    ASSERT_NE(list, nullptr);
    ASSERT_NE(list->GetView(), nullptr);
    // The boxes are compared in world coordinates, because the table and the panel need not share
    // a parent.
    const auto table = testing_support::BoxOf(*list->GetView());
    const auto panel = testing_support::BoxOf(*PickerScreen().Find("panelPgev"));
    EXPECT_FLOAT_EQ(table.x0, panel.x0) << table << " against " << panel;
    EXPECT_FLOAT_EQ(table.x1, panel.x1) << table << " against " << panel;
    // One cell for each of the three free pieces.
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(CellPanel(i), nullptr);
        const auto cell = testing_support::BoxOf(*CellPanel(i));
        // Compares the middles of cell and table with a tolerance of 1. A cell standing on the
        // table's floor would have its middle well below.
        EXPECT_NEAR((cell.y0 + cell.y1) / 2, (table.y0 + table.y1) / 2, 1) << i << ": " << cell << " in " << table;
    }
}

TEST_F(EquipPickerTest, SortingGoldByAttackRetitlesAndExclusiveEmptiesTheList) {
    OpenDetail(502);
    OpenPicker();
    // Filter 2 keeps the gold pieces 2 and 3, and order 2 puts attack 90 before attack 70. This
    // reverses the default order, so the sorting is visible.
    ChooseSort(2, 2);
    EXPECT_EQ(PickerScreen().TextOf("btnSort"), "金质/攻击");
    EXPECT_EQ(Shown(), (std::vector<std::int64_t>{2, 3}));
    // The filter lowers the first number only; the second stays at the ten pieces held.
    EXPECT_EQ(PickerScreen().TextOf("lblCount"), "可选武装:2/10");
    // A cancelled dialog changes nothing, and reopening shows the choice from before it.
    ChooseSort(4, 5, "btnCancel");
    EXPECT_EQ(PickerScreen().TextOf("btnSort"), "金质/攻击");
    // The dialog was cancelled with 4 and 5 picked, so the stored choice must not be written
    // before it is confirmed.
    EXPECT_EQ(EquipSortChoice().GetCurFilterIdx(), 2);
    EXPECT_EQ(EquipSortChoice().GetCurSortIdx(), 2);
    ChooseSort(5, 1);
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(PickerScreen().TextOf("lblCount"), "可选武装:0/10");
}

TEST_F(EquipPickerTest, TheSortDialogHighlightsTheChoiceAndConfirmWithoutChangeStillCallsBack) {
    int calls = 0;
    gUIMgr->OpenEquipSort([&](const engine::Value&) { ++calls; });
    ScreenDriver dialog(Sort()->GetRoot());
    // The button suffix is the index of the filter, counted from 1, and 1 is the choice at the
    // start.
    EXPECT_TRUE(dialog.Get<engine::Button>("panelFilter/btn_1")->IsHighlighted());
    EXPECT_FALSE(dialog.Get<engine::Button>("panelFilter/btn_2")->IsHighlighted());
    EXPECT_EQ(dialog.TextOf("panelFilter/btn_2"), "金质");
    dialog.Tap("btnConfirm");
    // Confirming reports once even with the choice untouched, so a caller cannot take the callback
    // as proof of a change.
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(Shown(Sort()->GetViewNode()));
    // Destroy, even while open, takes it away and resets 1 and 1.
    EquipSortChoice().SetCurFilterIdx(3);
    // The filter was moved to 3 just before; otherwise the reset to 1 could not be told from a
    // value that never changed.
    gUIMgr->OpenEquipSort([&](const engine::Value&) { ++calls; });
    engine::Node* layer = Sort()->GetViewNode();
    ASSERT_TRUE(Shown(layer));
    gUIMgr->DestroyEquipSort();
    EXPECT_EQ(EquipSortChoice().GetCurFilterIdx(), 1);
    EXPECT_EQ(Sort()->GetViewNode(), nullptr);
    // Destroying the open dialog is not a confirmation: the count stays at the one call from
    // before.
    EXPECT_EQ(calls, 1);
}

TEST_F(EquipPickerTest, ChoosingClosesTheWearRequestFollowsAndThePieceIsGoneAtTheNextOpening) {
    OpenDetail(502);
    OpenPicker();
    TapCell(1);  // piece 2
    // The picker closes on the tap itself, before the server has seen the wear request.
    EXPECT_FALSE(Shown(Picker()->GetViewNode()));
    ASSERT_TRUE(StepUntil([&] { return servers->game.ReceivedWith(2203).size() == 1; }));
    EXPECT_EQ(engine::GetInt(servers->game.ReceivedWith(2203)[0].json, "User_Arms_Id"), 2);
    // The piece is marked as worn only once the server's answer is in, so the test waits for it.
    // Reopening sooner could still list piece 2 as free.
    ASSERT_TRUE(StepUntil([] { return gDataMgr->GetEquipEntityMgr().GetEntityFromId(2)->State(); }));
    // The card's own 300 plus the 90 of piece 2.
    ASSERT_TRUE(StepUntil([] { return gDataMgr->GetCardListData().GetCardInfo(engine::Value(502))->attack == 390; }));
    // Slot 1 is taken by now, so the picker is opened from the second slot.
    OpenPicker(2);
    EXPECT_EQ(Shown(), (std::vector<std::int64_t>{3, 1}));
    // Wearing a piece takes it out of the first number, 3 to 2, but it stays in the registry, so
    // the second remains 10.
    EXPECT_EQ(PickerScreen().TextOf("lblCount"), "可选武装:2/10");
    // Cancel hands nothing back.
    PickerScreen().Tap("btnCancel");
    Step(0);
    EXPECT_FALSE(Shown(Picker()->GetViewNode()));
    // Still the one request from the earlier choice; cancelling sent no other.
    EXPECT_EQ(servers->game.ReceivedWith(2203).size(), 1u);
}

TEST_F(EquipPickerTest, TheInfoButtonOpensTheDetailAboveButANewPlayerChooses) {
    OpenDetail(502);
    OpenPicker();
    TapCellInfo(0);  // piece 3: quality 6, skill 10010
    ASSERT_NE(Info(), nullptr);
    ASSERT_TRUE(Shown(Info()->GetViewNode()));
    // The detail popup lies over the picker and does not replace it, so closing it returns to the
    // same list.
    EXPECT_TRUE(Shown(Picker()->GetViewNode()));
    ScreenDriver info(Info()->GetRoot());
    EXPECT_EQ(info.TextOf("lblAttack"), "70");
    EXPECT_EQ(info.TextOf("panelSkill/lblCondition"), "技能发动率75%");
    info.Tap("btnBack");
    EXPECT_FALSE(Shown(Info()->GetViewNode()));
    EXPECT_EQ(Shown(), (std::vector<std::int64_t>{3, 2, 1}));
    // With this flag set, the info button acts like a tap on the cell: no popup opens, the picker
    // closes and piece 3 is sent to be worn.
    gDataMgr->GetUserinfo().isNewerFlag = true;
    TapCellInfo(0);
    EXPECT_FALSE(Shown(Info()->GetViewNode()));
    EXPECT_FALSE(Shown(Picker()->GetViewNode()));
    ASSERT_TRUE(StepUntil([&] { return servers->game.ReceivedWith(2203).size() == 1; }));
    EXPECT_EQ(engine::GetInt(servers->game.ReceivedWith(2203)[0].json, "User_Arms_Id"), 3);
}

TEST_F(EquipPickerTest, TheSkillViewKeepsTheOffsetAndReopeningShowsBasicValues) {
    OpenDetail(502);
    OpenPicker();
    // Scrolled away from the start on purpose: switching the view redraws the cells, and a redraw
    // that reset the table would put the offset back to 0.
    Table()->SetContentOffset({-60, 0});
    PickerScreen().Tap("btnInfoToSkill");
    EXPECT_TRUE(Picker()->IsSkillView());
    EXPECT_EQ(Table()->GetContentOffset().x, -60);
    EXPECT_TRUE(ScreenDriver(CellPanel(0)).IsVisible("panelSkillInfo"));
    EXPECT_FALSE(ScreenDriver(CellPanel(0)).IsVisible("panelBasicInfo"));
    // Cell 0 is piece 3, the only free piece with a skill.
    EXPECT_EQ(CellText(0, "lblSkill"), "斩击【初】");
    PickerScreen().Tap("btnCancel");
    OpenPicker();
    // The skill view lasts for one opening only, unlike the sort choice and the list or page
    // style, which live as long as the card detail.
    EXPECT_FALSE(Picker()->IsSkillView());
    EXPECT_TRUE(ScreenDriver(CellPanel(0)).IsVisible("panelBasicInfo"));
}

TEST_F(EquipPickerTest, TheSameDetailKeepsChoiceAndStyleANewOneStartsFresh) {
    OpenDetail(502);
    OpenPicker();
    // Two settings are changed away from their defaults, the choice and the style, so that keeping
    // and resetting them can both be seen.
    ChooseSort(2, 3);
    PickerScreen().Tap("btnListToPage");
    EXPECT_FALSE(Picker()->GetData().bLstvStyle);
    EXPECT_FALSE(Table()->IsVisible()) << "page style hides the list";
    // The two gold pieces fill one page of 7 x 4 icon cells.
    PgevPart* pages = Picker()->GetLstv()->Part<PgevPart>("oPgev");
    ASSERT_NE(pages->GetOView(), nullptr);
    EXPECT_EQ(pages->GetOView()->GetPageCount(), 1);
    EXPECT_TRUE(engine::ShownInTree(*pages->GetView()));
    engine::Widget* page = pages->GetView()->GetPage(0);
    ASSERT_NE(page, nullptr);
    int icons = 0;
    // Walks the four rows of seven by name. Looking for panelPgevCell inside each slot counts the
    // cells that were built, whether they show a piece or not.
    for (int r = 1; r <= 4; ++r) {
        for (int c = 1; c <= 7; ++c) {
            engine::Widget* row = page->FindChild("panelRow_" + std::to_string(r));
            engine::Widget* icon = row != nullptr ? row->FindChild("panelIcon_" + std::to_string(c)) : nullptr;
            icons += icon != nullptr && icon->FindDescendant("panelPgevCell") != nullptr;
        }
    }
    // 4 x 7 = 28: the page is filled with cells although only two pieces pass the filter.
    EXPECT_EQ(icons, 28);
    // Closing the picker alone leaves the detail open, and with it the choice and the page style.
    PickerScreen().Tap("btnCancel");
    OpenPicker();
    EXPECT_EQ(PickerScreen().TextOf("btnSort"), "金质/防御");
    EXPECT_FALSE(Picker()->GetData().bLstvStyle);
    PickerScreen().Tap("btnCancel");
    // Leaving the detail is what ends the kept state. The half second lets it finish closing
    // before a new one is opened for the same card.
    ScreenDriver(Detail()->GetRoot()).Tap("btnBack");
    Step(0.5f);
    OpenDetail(502);
    OpenPicker();
    EXPECT_EQ(PickerScreen().TextOf("btnSort"), "全部/入手");
    EXPECT_TRUE(Picker()->GetData().bLstvStyle);
    EXPECT_TRUE(Table()->IsVisible());
}

// The icon view lists the same pieces as the list: each free piece stands in an icon cell
// drawn inside the view, with its name, and a tap on one chooses it.
TEST_F(EquipPickerTest, TheIconViewListsTheFreePiecesAndATapOnOneChoosesIt) {
    Piece({11, 111002, 2, 20, 3});  // a fourth free piece
    OpenDetail(502);
    OpenPicker();
    // Piece 11 has the highest id and comes first; the icons below must follow this same order.
    ASSERT_EQ(Shown(), (std::vector<std::int64_t>{11, 3, 2, 1}));
    PickerScreen().Tap("btnListToPage");
    Step(0);
    EXPECT_FALSE(Table()->IsVisible());
    PgevPart* pages = Picker()->GetLstv()->Part<PgevPart>("oPgev");
    ASSERT_NE(pages->GetView(), nullptr);
    ASSERT_TRUE(engine::ShownInTree(*pages->GetView())) << "the icon view is on the screen";
    // The view's own rectangle is checked first, because the icons are then measured against it.
    const engine::Rect area = engine::WorldRect(*pages->GetView());
    EXPECT_TRUE(testing_support::Inside(area, testing_support::kDesignArea)) << testing_support::FormatRect(area);
    engine::Widget* page = pages->GetView()->GetPage(pages->GetView()->GetCurPageIndex());
    ASSERT_NE(page, nullptr);
    // The icon cells in reading order: rows from the top, columns from the left.
    std::vector<engine::Widget*> icons;
    for (int r = 1; r <= 4; ++r) {
        for (int c = 1; c <= 7; ++c) {
            engine::Widget* row = page->FindChild("panelRow_" + std::to_string(r));
            engine::Widget* slot = row != nullptr ? row->FindChild("panelIcon_" + std::to_string(c)) : nullptr;
            engine::Widget* icon = slot != nullptr ? slot->FindDescendant("panelPgevCell") : nullptr;
            // A page holds 28 built cells, so the visibility test is what narrows them down to
            // those that stand for a piece.
            if (icon != nullptr && engine::ShownInTree(*icon)) icons.push_back(icon);
        }
    }
    ASSERT_EQ(icons.size(), 4u) << "one icon per free piece";
    for (std::size_t i = 0; i < icons.size(); ++i) {
        // Shown() gives the ids in list order and is still valid with the table hidden. Taking
        // entry i for icon i checks that both views share one order.
        const std::int64_t equipId = gDataMgr->GetEquipEntityMgr().GetEntityFromId(Shown()[i])->equipId;
        EXPECT_EQ(ScreenDriver(icons[i]).TextOf("lblName"), (*EquipReader::Get(engine::Value(equipId)))["name"].get<std::string>());
        const engine::Rect box = engine::WorldRect(*icons[i]);
        EXPECT_TRUE(testing_support::Inside(box, area)) << i << ": " << testing_support::FormatRect(box);
        engine::Widget* name = icons[i]->FindDescendant("lblName");
        // Measures the drawn text rather than the label widget, since a label may fit its cell
        // while its text runs over the edge.
        const auto text = testing_support::TextRect(*name);
        ASSERT_TRUE(text.has_value());
        EXPECT_TRUE(testing_support::Inside(*text, box)) << i << ": " << testing_support::FormatRect(*text);
    }
    // Guards the reading order: without it, icons stacked on one spot would pass the checks inside
    // the loop.
    EXPECT_LT(engine::WorldRect(*icons[0]).origin.x, engine::WorldRect(*icons[1]).origin.x);
    // Tapping the second icon chooses piece 3, as its list cell would.
    ScreenDriver().Tap(*icons[1]);
    Step(0);
    EXPECT_FALSE(Shown(Picker()->GetViewNode()));
    ASSERT_TRUE(StepUntil([&] { return servers->game.ReceivedWith(2203).size() == 1; }));
    // In the order 11, 3, 2, 1 the second icon is piece 3.
    EXPECT_EQ(engine::GetInt(servers->game.ReceivedWith(2203)[0].json, "User_Arms_Id"), 3);
    // Back in the list view, the list shows again.
    OpenPicker(2);
    // Choosing a piece closed the picker but not the detail, so the page style is still on and one
    // tap switches back to the list.
    EXPECT_FALSE(Picker()->GetData().bLstvStyle);
    PickerScreen().Tap("btnListToPage");
    EXPECT_TRUE(Table()->IsVisible());
    EXPECT_FALSE(engine::ShownInTree(*pages->GetView()));
}

// Each cell's picture lies inside its cell, between the name and the values, and so on the
// screen; the detail popup's picture lies inside the popup's frame.
TEST_F(EquipPickerTest, PicturesLieInsideTheirCellsAndTheDetailsFrame) {
    OpenDetail(502);
    OpenPicker();
    ASSERT_EQ(Shown().size(), 3u);
    for (int i = 0; i < 3; ++i) {
        engine::Widget* cell = CellPanel(i);
        ASSERT_NE(cell, nullptr);
        const engine::Rect box = engine::WorldRect(*cell);
        int pictures = 0;
        for (const auto& child : cell->GetChildren()) {
            // The layout's children are widgets and the picture is a plain node, which is how it
            // is told apart.
            if (dynamic_cast<engine::Widget*>(child.Get()) != nullptr) continue;
            ++pictures;
            // The picture with its photo and frame: every part of it.
            for (const auto& part : engine::NodesInDrawOrder(child.Get(), engine::HiddenNodes::Skip)) {
                // Each visible part is measured by itself, because a child node can reach beyond
                // its parent's rectangle.
                const engine::Rect drawn = engine::WorldRect(*part);
                EXPECT_TRUE(testing_support::Inside(drawn, box)) << i << ": " << testing_support::FormatRect(drawn) << " in "
                                                                 << testing_support::FormatRect(box);
                EXPECT_TRUE(testing_support::Inside(drawn, testing_support::kDesignArea)) << testing_support::FormatRect(drawn);
                for (const char* label : {"lblName", "lblAttack"}) {
                    const auto text = testing_support::TextRect(*cell->FindDescendant(label));
                    ASSERT_TRUE(text.has_value());
                    // The picture may touch the name or the attack value by at most half a unit of
                    // height.
                    EXPECT_LE(testing_support::Intersection(drawn, *text).size.height, 0.5f) << label;
                }
            }
        }
        // Needed besides the loop, which would check nothing and pass if a cell had no picture.
        EXPECT_EQ(pictures, 1) << i;
    }
    // The popup for piece 3 is held to the same rule, with the picture under imgvEquip. It must
    // fit both that widget and the popup's frame.
    TapCellInfo(0);
    ASSERT_TRUE(Shown(Info()->GetViewNode()));
    ScreenDriver info(Info()->GetRoot());
    engine::Widget* frame = info.Find("panelBox");
    engine::Widget* imgv = info.Find("imgvEquip");
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(imgv, nullptr);
    int pictures = 0;
    for (const auto& child : imgv->GetChildren()) {
        if (dynamic_cast<engine::Widget*>(child.Get()) != nullptr) continue;
        ++pictures;
        for (const auto& part : engine::NodesInDrawOrder(child.Get(), engine::HiddenNodes::Skip)) {
            const engine::Rect drawn = engine::WorldRect(*part);
            EXPECT_TRUE(testing_support::Inside(drawn, engine::WorldRect(*frame))) << testing_support::FormatRect(drawn);
            EXPECT_TRUE(testing_support::Inside(drawn, engine::WorldRect(*imgv))) << testing_support::FormatRect(drawn);
        }
    }
    // As with the cells, this catches a missing picture as well as a doubled one.
    EXPECT_EQ(pictures, 1);
}

TEST_F(EquipPickerTest, WithNothingUnwornTheListIsEmptyAndAPieceARemovalPushTookIsNeitherDrawnNorChosen) {
    OpenDetail(502);
    OpenPicker();
    // A push removes piece 2 while the list still holds it: its cell is not drawn.
    gDataMgr->GetEquipEntityMgr().RemoveEntityById(2);
    // The reload draws from the ids that the picker collected on opening. Id 2 is still among them
    // but has no entity any more, so its cell keeps its place and is hidden.
    Table()->ReloadData();
    EXPECT_FALSE(CellPanel(1)->IsVisible());
    // A tap where the hidden cell stands chooses nothing: the picker stays and nothing is worn.
    ASSERT_NE(CellPanel(1), nullptr);
    ScreenDriver().TapBeside(*CellPanel(1));
    Step(0);
    EXPECT_TRUE(Shown(Picker()->GetViewNode()));
    // The condition is never met, so this uses up its whole allowance of 100. A request sent by
    // mistake gets time to reach the server before the list is checked for being empty.
    StepUntil([] { return false; }, 100);
    EXPECT_TRUE(servers->game.ReceivedWith(2203).empty());
    // Proves that the picker still works after the tap that chose nothing.
    TapCell(0);  // piece 3 is still there to choose
    EXPECT_FALSE(Shown(Picker()->GetViewNode()));
    ASSERT_TRUE(StepUntil([&] { return servers->game.ReceivedWith(2203).size() == 1; }));
    EXPECT_EQ(engine::GetInt(servers->game.ReceivedWith(2203)[0].json, "User_Arms_Id"), 3);
    // Piece 3 is removed next, and this lambda dereferences its entity, so the answer has to be in
    // before that happens.
    ASSERT_TRUE(StepUntil([] { return gDataMgr->GetEquipEntityMgr().GetEntityFromId(3)->State(); }));
    // Together with piece 2 this takes away the three that were free at the start.
    for (std::int64_t id : {1, 3}) gDataMgr->GetEquipEntityMgr().RemoveEntityById(id);
    OpenPicker(2);  // slot 1 now holds piece 3
    // Ten pieces less three leaves seven, all of them worn: nothing to choose from, but a total
    // that still counts them.
    EXPECT_EQ(PickerScreen().TextOf("lblCount"), "可选武装:0/7");
    EXPECT_EQ(Table()->GetVisibleCellCount(), 0u);
}

TEST_F(EquipPickerTest, TheKitsHoldersLiveInTheModuleRegistryThatTearDownEmpties) {
    OpenDetail(502);
    OpenPicker();
    // Each is the registry's own object, so the next client starts without the last one's.
    EXPECT_EQ(ModuleRegistry::Find<EntityLstvFactory>(), &EntityLstvFactory::Instance());
    EXPECT_EQ(ModuleRegistry::Find<EquipSorter>(), &EquipSortFilterMgr::GetSorter());
    EXPECT_EQ(ModuleRegistry::Find<EquipFilter>(), &EquipSortFilterMgr::GetFilter());
    EXPECT_EQ(ModuleRegistry::Find<EquipNetMgr>(), &EquipNetMgr::Instance());
}

TEST_F(EquipPickerTest, TheKitsPartsStandInOrderAndOnlyTheirNamesFindThem) {
    OpenDetail(502);
    OpenPicker();
    EntityLstv* lstv = Picker()->GetLstv();
    std::vector<std::string> names;
    for (const auto& part : lstv->Parts()) names.push_back(part->GetName());
    // The order is part of the check, so a part added or moved in the kit needs its place here as
    // well.
    EXPECT_EQ(names, (std::vector<std::string>{"oViewCtl", "oSort", "oSlider", "oLstv", "oPgev"}));
    // The cast checks that the name leads to a part of the right type; a name that no part has
    // gives null.
    EXPECT_NE(dynamic_cast<SortPart*>(lstv->GetPartByName("oSort")), nullptr);
    EXPECT_EQ(lstv->GetPartByName("oNothing"), nullptr);
}

TEST_F(EquipPickerTest, APlayerSortsInspectsAndWearsAPieceFromTheCardDetail) {
    OpenDetail(502);
    // One driver serves the whole test, because the detail stays open beneath the picker and the
    // popup.
    ScreenDriver detail(Detail()->GetRoot());
    // Read before anything is chosen, as the reference for the change of the slot's picture
    // further down.
    const std::string emptySlot = detail.ImageOf("panelEquip/btn_1/imgv");
    OpenPicker();
    ChooseSort(2, 2);  // gold by attack: 2 (90), 3 (70)
    ASSERT_EQ(Shown(), (std::vector<std::int64_t>{2, 3}));
    // Cell 1 in the order 2, 3 is piece 3, whose attack of 70 the popup must show. The index
    // counts within the sorted list, not the default one.
    TapCellInfo(1);
    ASSERT_TRUE(Shown(Info()->GetViewNode()));
    EXPECT_EQ(ScreenDriver(Info()->GetRoot()).TextOf("lblAttack"), "70");
    ScreenDriver(Info()->GetRoot()).Tap("btnBack");
    EXPECT_FALSE(Shown(Info()->GetViewNode()));
    TapCell(1);
    EXPECT_FALSE(Shown(Picker()->GetViewNode()));
    // Checked without any stepping in between: the slot shows the small picture of 113002 as soon
    // as the piece is chosen.
    EXPECT_EQ(detail.ImageOf("panelEquip/btn_1/imgv"), *EquipReader::GetEquipPath(engine::Value(113002), "smallImageId"));
    EXPECT_NE(detail.ImageOf("panelEquip/btn_1/imgv"), emptySlot);
    // The figures follow later, with the server's answer: the card's 300 plus the 70 of piece 3.
    ASSERT_TRUE(StepUntil([&] { return detail.TextOf("lblATK") == "370"; }));
    ASSERT_TRUE(StepUntil([] { return gDataMgr->GetEquipEntityMgr().GetEntityFromId(3)->State(); }));
    OpenPicker(2);
    // The gold filter still holds within this detail, so the free iron piece 1 does not appear
    // either.
    EXPECT_EQ(Shown(), (std::vector<std::int64_t>{2})) << "the worn piece is gone; the choice stays";
}

}  // namespace
}  // namespace equip_test
