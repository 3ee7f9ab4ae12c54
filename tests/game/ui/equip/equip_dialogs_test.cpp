// The equipment detail popup, the tips, the sale dialog and the cell drawing.
#include "equip_screens_fixture.h"
#include "engine/ui/image_widgets.h"
#include "engine/ui/layout_reader.h"
#include "game/ui/equip/cstyle_array.h"
#include "game/ui/equip/equip_helper.h"

namespace equip_test {
namespace {

// Opens the equipment dialogs through gUIMgr or the controller catalogue, then reads and taps
// their widgets with ScreenDriver as a player would. The three helpers look their controller up
// anew on each call, so a result belongs to the dialog as it stands now and should not be kept
// across a reopening. The sale test also goes through the loopback server: a tap sends the
// request, and the outcome callback runs only after stepping lets the answer in. CellsTest needs
// no dialog; it hands entities built from wire records straight to EquipHelper and inspects the
// one cell it reuses.
class DialogsTest : public EquipScreensTest {
protected:
    ScreenDriver InfoScreen() const { return ScreenDriver(Info()->GetRoot()); }
    float Bar() const { return InfoScreen().Get<engine::LoadingBar>("StrengthenProgress")->GetPercent(); }
    EquipSaleCtl* Sale() const { return dynamic_cast<EquipSaleCtl*>(gUIMgr->Catalogue().Find<EquipSaleCtlPort>()); }
};

// 111002 crit 0.06, iron; iron quality 1 totals 240, quality 6 99999.
TEST_F(DialogsTest, TheDetailShowsRatesAsTruncatedPercentsAndABarCappedAtFull) {
    // With iron quality 1 totalling 240, 120 experience fills 120 / 240 = 50 percent. This is also
    // the one piece of the three given a skill.
    Piece({1, 111002, 1, 40, 9, 120, false, 10010});
    // 500 of 240 would be about 208 percent, so this piece shows the cap. It has no skill, which
    // makes the skill labels fall back.
    Piece({2, 111002, 1, 40, 9, 500});
    Piece({3, 111002, 6, 40, 9, 50000});
    gUIMgr->OpenEquipInfo(1);
    ASSERT_TRUE(Shown(Info()->GetViewNode()));
    EXPECT_EQ(InfoScreen().TextOf("lblCriticalStrike"), "6%");
    EXPECT_EQ(InfoScreen().TextOf("panelSkill/lblCondition"), "技能发动率75%");
    EXPECT_EQ(InfoScreen().TextOf("panelSkill/lblSkillName"), "斩击【初】");
    EXPECT_FLOAT_EQ(Bar(), 50);
    // Opened over the popup for piece 1 without closing it: the labels must be written again even
    // with no skill, or the text of piece 1 would stay.
    gUIMgr->OpenEquipInfo(2);
    EXPECT_FLOAT_EQ(Bar(), 100) << "never more than full";
    EXPECT_EQ(InfoScreen().TextOf("panelSkill/lblSkillName"), " ");
    EXPECT_EQ(InfoScreen().TextOf("panelSkill/lblCondition"), "技能发动率0%");
    gUIMgr->OpenEquipInfo(3);
    EXPECT_NEAR(Bar(), 50000.0 / 99999.0 * 100, 1e-3);
    // Stars are numbered from 0, so the sixth star of quality 6 is imgvStar_5.
    EXPECT_TRUE(InfoScreen().IsVisible("panelQuality/imgvStar_5"));
    InfoScreen().Tap("btnBack");
    EXPECT_FALSE(Shown(Info()->GetViewNode()));
}

TEST_F(DialogsTest, AnIdTheRegistryLacksOpensNothing) {
    gUIMgr->OpenEquipInfo(77);
    // The controller exists even though its view was never shown; the next line dereferences it,
    // hence the ASSERT.
    ASSERT_NE(Info(), nullptr);
    EXPECT_FALSE(Shown(Info()->GetViewNode()));
    EXPECT_TRUE(log.Contains("Invalid ID: nId = 77"));
}

TEST_F(DialogsTest, TheStrengthenAlertCallsBackOnOkOnlyAndOtherNamesOpenNothing) {
    int calls = 0;
    gUIMgr->OpenEquipTips("oCardStrengthenAlert", [&] { ++calls; }, engine::Value());
    auto* tips = dynamic_cast<EquipTipsCtl*>(gUIMgr->Catalogue().Find<EquipTipsCtlPort>());
    ASSERT_NE(tips, nullptr);
    engine::Node* first = tips->GetViewNode();
    ASSERT_TRUE(Shown(first));
    ScreenDriver(tips->Current()->GetRoot()).Tap("BtnCancel");
    EXPECT_FALSE(Shown(first));
    EXPECT_EQ(calls, 0);
    gUIMgr->OpenEquipTips("oCardStrengthenAlert", [&] { ++calls; }, engine::Value());
    EXPECT_NE(tips->GetViewNode(), first) << "a fresh alert at each opening";
    ScreenDriver(tips->Current()->GetRoot()).Tap("BtnOK");
    EXPECT_FALSE(Shown(tips->GetViewNode()));
    EXPECT_EQ(calls, 1);
    // An unknown name also clears the current view, so the alert opened before does not linger
    // behind a failed request.
    for (const char* name : {"oLackGoldTips", "oAdvancedSuccess", "nothing"}) {
        gUIMgr->OpenEquipTips(name, [&] { ++calls; }, engine::Value());
        EXPECT_EQ(tips->GetViewNode(), nullptr) << name;
        EXPECT_TRUE(log.Contains(std::string("no tip is named '") + name + "'"));
    }
}

TEST_F(DialogsTest, TheSaleShowsCountAndGoldSendsTheIdsAndReportsTheOutcome) {
    Piece({11, 111001, 1});
    Piece({12, 111002, 3, 10, 5, 900});
    // Registered but not chosen: it must count neither in the gold nor in the total, and it is the
    // one piece left at the end.
    Piece({13, 113001, 1});
    // Six slots hold two ids here; covertToQelTable hands over only the stored ones, so no empty
    // slot reaches the sale as an id.
    CStyleArray chosen(6);
    chosen.insert(11);
    chosen.insert(12);
    std::vector<bool> outcomes;
    // Used for all three openings. Get comes first because Sale() only finds a controller, and
    // Enter comes before the view node is read and put on the UI layer.
    auto open = [&] {
        engine::Value ids = engine::Value::array();
        for (std::int64_t id : chosen.covertToQelTable()) ids.push_back(id);
        gUIMgr->Catalogue().Get<EquipSaleCtlPort>("test");
        Sale()->Enter(ids, [&](bool ok) { outcomes.push_back(ok); });
        gUIMgr->GetMainSceneCtl()->GetUILayer()->AddChild(engine::RefPtr<engine::Node>(Sale()->GetViewNode()));
    };
    open();
    // Bound to the root of the first opening; the later openings build a new driver from the root
    // of their own.
    ScreenDriver sale(Sale()->GetRoot());
    EXPECT_EQ(sale.TextOf("lblGold"), "4000");
    EXPECT_EQ(sale.TextOf("lblCount"), "共出售武装：2");
    // Refused: the box, then false.
    servers->Equips().FailNextSale(1002);
    sale.Tap("btnConfirm");
    // Tapping only sends the request. The outcome arrives with the server's answer, so the test
    // has to step until the callback has run.
    ASSERT_TRUE(StepUntil([&] { return !outcomes.empty(); }));
    EXPECT_EQ(outcomes, (std::vector<bool>{false}));
    ASSERT_EQ(boxes.size(), 1u);
    // rfind from position 0 tests for a prefix, which leaves the reason after the comma free.
    EXPECT_EQ(boxes[0].text.rfind("装备出售响应失败, ", 0), 0u);
    EXPECT_FALSE(Shown(Sale()->GetViewNode()));
    // Accepted: the pieces leave the registry by the push, then true, silently.
    open();
    ScreenDriver(Sale()->GetRoot()).Tap("btnConfirm");
    ASSERT_TRUE(StepUntil([&] { return outcomes.size() == 2; }));
    EXPECT_EQ(outcomes.back(), true);
    EXPECT_EQ(boxes.size(), 1u) << "a sale that went through shows nothing";
    // The refused attempt sent a 2208 as well, so the accepted one is the last in the list.
    const auto sent = servers->game.ReceivedWith(2208).back().json["User_Arms_Id_List"];
    EXPECT_EQ(sent, engine::Value::array({11, 12}));
    // Three pieces less the two sold leaves piece 13.
    EXPECT_EQ(gDataMgr->GetEquipEntityMgr().GetEquipCount(), 1u);
    // Cancel: false; and no listener is left once it closed.
    open();
    ScreenDriver(Sale()->GetRoot()).Tap("btnCancel");
    // Cancelling asks the server nothing, so the outcome is there without stepping.
    EXPECT_EQ(outcomes.back(), false);
    const std::size_t before = outcomes.size();
    // A sale answer that no dialog waits for. A listener left behind by the closed dialog would
    // add a fourth outcome during the second of stepping.
    GameSession()->Send(2208, {{"result", true}, {"code", 1000}, {"data", engine::Value::object()}}, 99);
    StepSeconds(1);
    EXPECT_EQ(outcomes.size(), before);
}

class CellsTest : public EquipScreensTest {};

TEST_F(CellsTest, StarsShadesSkillViewAndCopies) {
    engine::RefPtr<engine::Widget> cell = EquipHelper::CreateLstvSrcCell();
    ASSERT_TRUE(cell);
    ScreenDriver view(cell.Get());
    // Counts the direct children that are no widgets. The layout's own children are widgets and
    // the equipment picture is a plain node, so this is the number of pictures drawn.
    const auto pictures = [&] {
        int n = 0;
        for (const auto& child : cell->GetChildren()) n += dynamic_cast<engine::Widget*>(child.Get()) == nullptr;
        return n;
    };
    EquipHelper::SetLstvCellInfo(cell.Get(), EquipEntity::FromWire(WirePiece({1, 111001, 1})), false);
    EXPECT_EQ(pictures(), 1);
    EquipHelper::SetLstvCellInfo(cell.Get(), EquipEntity::FromWire(WirePiece({2, 113001, 6, 1, 1, 0, false, 10010})), true);
    EXPECT_EQ(pictures(), 1) << "a reused cell shows only the new picture";
    for (int i = 0; i <= 5; ++i) EXPECT_TRUE(cell->FindDescendant("imgvStar_" + std::to_string(i))->IsVisible()) << i;
    EXPECT_TRUE(cell->FindDescendant("panelSkillInfo")->IsVisible());
    EXPECT_FALSE(cell->FindDescendant("panelBasicInfo")->IsVisible());
    // Hidden by hand so that the next drawing shows whether SetLstvCellInfo touches star 0. It
    // sets the later stars by quality, as imgvStar_1 going dark for quality 1 shows.
    cell->FindDescendant("imgvStar_0")->SetVisible(false);
    EquipHelper::SetLstvCellInfo(cell.Get(), EquipEntity::FromWire(WirePiece({1, 111001, 1})), false);
    EXPECT_FALSE(cell->FindDescendant("imgvStar_0")->IsVisible()) << "the first star's visibility is the layout's";
    EXPECT_FALSE(cell->FindDescendant("imgvStar_1")->IsVisible());
    EXPECT_TRUE(cell->FindDescendant("panelBasicInfo")->IsVisible());
    engine::Widget* shade = cell->FindDescendant("panelShade");
    EquipHelper::SetLstvCellEquip(shade, true);
    EXPECT_TRUE(shade->IsVisible());
    EXPECT_TRUE(shade->FindDescendant("imgvEquipMark")->IsVisible());
    EXPECT_FALSE(shade->FindDescendant("imgvSelectionMark")->IsVisible());
    // Clearing the selection hides the whole shade, and the worn mark inside it goes out of sight
    // too.
    EquipHelper::SetLstvCellSelection(shade, false);
    EXPECT_FALSE(shade->IsVisible());
    engine::RefPtr<engine::Panel> row = engine::MakeRef<engine::Panel>();
    engine::RefPtr<engine::Panel> icon = engine::MakeRef<engine::Panel>();
    icon->SetName("panelIcon_1");
    // A count of 0 creates nothing, so the null layout parameter is never put to use.
    EquipHelper::BatchCreate(row.Get(), *icon, 0, nullptr);
    EXPECT_TRUE(row->GetChildren().empty());
    // Copies are numbered on from the prototype's own suffix: panelIcon_1 copied three times gives
    // panelIcon_2 to panelIcon_4, and the prototype itself is not added to the row.
    EquipHelper::BatchCreate(row.Get(), *icon, 3, EquipHelper::CreateLinerLayoutParameter());
    ASSERT_EQ(row->GetChildren().size(), 3u);
    EXPECT_NE(row->FindChild("panelIcon_2"), nullptr);
    EXPECT_NE(row->FindChild("panelIcon_4"), nullptr);
}

}  // namespace
}  // namespace equip_test
