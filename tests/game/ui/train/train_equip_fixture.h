#pragma once
// The training hall's equipment side over loopback: the real main scene, frame, pages, equipment
// list and dialogs; pieces put both into the client's registry and the test server's book.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "game/ui/equip/equip_entity_mgr.h"
#include "game/ui/equip/equip_sort_ctl.h"
#include "game/ui/equip/train_equip_ctl.h"
#include "game/ui/train/train_equip_improve.h"
#include "game/ui/train/train_equip_upgrade.h"
#include "train_hall_fixture.h"

namespace train_test {

// Designs: iron 111001 and 121002, silver 112001, gold 113001.
inline constexpr std::int64_t kIronArms = 111001, kIronArms2 = 121002, kSilverArms = 112001, kGoldArms = 113001;

class TrainEquipTest : public TrainHallTest {
protected:
    void SetUp() override {
        TrainHallTest::SetUp();
        gDataMgr->Init();  // as the game start does: equipment pushes reach the model
        gDataMgr->GetEquipEntityMgr().Reset();
    }
    void Piece(std::int64_t id, std::int64_t design, std::int64_t quality, std::int64_t exp = 0, bool worn = false,
               std::int64_t skillId = 0, std::int64_t attack = 100, std::int64_t defence = 50) {
        const engine::Value wire{{"User_Arms_Id", id}, {"Arms_SerialId", design}, {"Level", quality}, {"Attack", attack},
                                 {"Defence", defence}, {"Experience", exp},      {"Skill_Id", skillId}, {"State", worn ? 2 : 1}};
        gDataMgr->GetEquipEntityMgr().RegisterEntity(EquipEntity::FromWire(wire));
        servers->Equips().Put(wire);
    }
    static TrainEquipCtl* List() { return dynamic_cast<TrainEquipCtl*>(gUIMgr->Catalogue().Find<TrainEquipCtlPort>()); }
    static bool ListShown() { return List() != nullptr && List()->GetView().GetRoot() != nullptr && List()->GetView().GetRoot()->GetParent() != nullptr; }
    static TrainEquipUpgrade* EquipUpgrade() {
        return Hall() != nullptr ? dynamic_cast<TrainEquipUpgrade*>(Hall()->GetPage(UIDef::UI_ID_TRAIN_EQUIP_UPGRADE)) : nullptr;
    }
    static TrainEquipImprove* EquipImprove() {
        return Hall() != nullptr ? dynamic_cast<TrainEquipImprove*>(Hall()->GetPage(UIDef::UI_ID_TRAIN_EQUIP_IMPROVE)) : nullptr;
    }
    ScreenDriver ListScreen() const { return ScreenDriver(List()->GetView().GetRoot()); }
    std::vector<std::int64_t> Rows() const { return *List()->GetData().equipList; }
    engine::TableView* Table() const { return List()->List() != nullptr ? List()->List()->GetView() : nullptr; }
    // The row's cell panel, the table scrolled so that the row is on screen.
    engine::Widget* Row(int idx) {
        if (Table() == nullptr) return nullptr;
        if (Table()->CellAtIndex(idx) == nullptr) {
            Table()->SetContentOffset({-170.0f * static_cast<float>(idx), 0});
            Step(0);
        }
        engine::TableViewCell* cell = Table()->CellAtIndex(idx);
        return cell != nullptr ? dynamic_cast<engine::Widget*>(cell->GetChildByTag(1000)) : nullptr;
    }
    void TapRow(int idx) {
        engine::Widget* row = Row(idx);
        ASSERT_NE(row, nullptr) << idx;
        driver.Tap(*row->FindDescendant("lblName"));
        Step(0);
    }
    // Taps the row that lists the piece.
    void TapPiece(std::int64_t id) {
        const std::vector<std::int64_t> rows = Rows();
        auto it = std::find(rows.begin(), rows.end(), id);
        ASSERT_NE(it, rows.end()) << id;
        TapRow(static_cast<int>(it - rows.begin()));
    }
    bool Marked(int idx) {
        engine::Widget* row = Row(idx);
        engine::Widget* shade = row != nullptr ? row->FindDescendant("panelShade") : nullptr;
        return shade != nullptr && shade->IsVisible() && shade->FindDescendant("imgvSelectionMark")->IsVisible();
    }
    std::vector<std::int64_t> Chosen(const CStyleArray& a) const { return a.covertToQelTable(); }
    // The frame on that kind with the piece, as the list's subject pick opens it.
    void OpenFrame(int kind, std::int64_t piece) {
        gUIMgr->OpenTrain(kind, engine::Value(piece));
        ASSERT_TRUE(HallShown());
    }
};

}  // namespace train_test
