/*
 * Puts the client model and the test server into one known state, then drives the equipment
 * screens by taps. Tests describe data with Piece and Card, which build one wire form and put it
 * both in the client's model and in the server's book, so both sides start out equal. OpenDetail
 * comes next and OpenPicker after it, since the picker is reached through a slot button of the
 * open detail. Screens react over frames, so the helpers that tap or open something end with Step.
 * Controllers are looked up in the catalogue on each call and not stored, so a closed screen
 * leaves no old pointer in the fixture.
 */
#pragma once
// A signed-in client over loopback with the real card detail and equipment screens in a main
// scene of one touch group, the test server's card and equipment books holding the same cards
// and pieces as the client, and helpers to reach the picker's cells.
#include <gtest/gtest.h>

#include "engine/audio.h"
#include "game/common/global_ref.h"
#include "game/data/data_manager.h"
#include "game/ui/equip/equip_entity_mgr.h"
#include "game/ui/equip/equip_info.h"
#include "game/ui/equip/equip_selection.h"
#include "game/ui/equip/equip_sort_ctl.h"
#include "game/ui/team/cardinfo/cardinfo_ui.h"
#include "game/ui/ui_def.h"
#include "game/ui/ui_manager.h"
#include "game/ui/ui_ports.h"
#include "game/ui/message_box.h"
#include "support/net_client.h"
#include "support/screen_driver.h"
#include "../recording_ports.h"

namespace equip_test {

using testing_support::ScreenDriver;

// Meant for positional braces: {1, 111001, 2} is an unworn piece with attack 10, defence 5, no
// experience and no skill.
struct PieceSpec {
    std::int64_t id, equipId, quality, attack = 10, defence = 5, exp = 0;
    bool worn = false;
    std::int64_t skillId = 0;
};

// Quality travels under the key Level, and worn becomes State 2 where an unworn piece has State 1.
inline engine::Value WirePiece(const PieceSpec& p) {
    return engine::Value{{"User_Arms_Id", p.id}, {"Arms_SerialId", p.equipId}, {"Level", p.quality}, {"Attack", p.attack},
                         {"Defence", p.defence}, {"Experience", p.exp},       {"Skill_Id", p.skillId}, {"State", p.worn ? 2 : 1}};
}

class EquipScreensTest : public testsupport::NetClientTest {
protected:
    void SetUp() override {
        NetClientTest::SetUp();
        engine::AudioEngine::Shared().UseNullBackend();
        global_ref::CreateSoundMgr();
        gDataMgr->Init();
        gUIMgr->OpenUIScene();
        // Registered before OpenMainScene, so that the scene opened there is the TouchMainScene.
        gUIMgr->Catalogue().Register<MainSceneCtlPort>([] { return std::make_unique<framework_test::TouchMainScene>(); });
        gUIMgr->OpenMainScene(UIDef::UI_ID_MIAN_PAGE);
        gDataMgr->GetUserinfo().level = 60;
        gDataMgr->GetCardListData().Init();
        gDataMgr->GetEquipEntityMgr().Reset();
        ConnectGame();
    }
    void TearDown() override {
        // Runs before the base tear-down, while the client still stands.
        if (gUIMgr != nullptr) gUIMgr->CloseCardInfoUI();
        NetClientTest::TearDown();
    }
    void Piece(const PieceSpec& p) {
        gDataMgr->GetEquipEntityMgr().RegisterEntity(EquipEntity::FromWire(WirePiece(p)));
        servers->Equips().Put(WirePiece(p));
    }
    // The arms go into the Arms array in order: Card(1, 7) gives [7, 0]. This does not change the
    // State of piece 7, so a worn piece also needs worn set in its PieceSpec.
    void Card(std::int64_t id, std::int64_t arms1 = 0, std::int64_t arms2 = 0) {
        const engine::Value wire{{"User_Card_Id", id}, {"Card_SerialId", 10011}, {"Quality", 3}, {"Level", 20},
                                 {"Skill_Ids", {{"skill1", 10010}, {"skill2", 0}, {"skill3", 0}}}, {"Experience", 0},
                                 {"IsLock", 0}, {"Arms", engine::Value::array({arms1, arms2})}, {"Attack", 300}, {"Defence", 200}};
        gDataMgr->GetCardListData().InsertCardData(CardInfoListResp::FromWire(wire));
        servers->Cards().Put(wire);
    }
    // Each of these four finders gives null when the registered screen is not of the class asked
    // for.
    static CardInfoUI* Detail() { return dynamic_cast<CardInfoUI*>(gUIMgr->Catalogue().Find<CardInfoUIPort>()); }
    static EquipSelectionCtl* Picker() { return dynamic_cast<EquipSelectionCtl*>(gUIMgr->Catalogue().Find<EquipSelectionCtlPort>()); }
    static EquipInfoCtl* Info() { return dynamic_cast<EquipInfoCtl*>(gUIMgr->Catalogue().Find<EquipInfoCtlPort>()); }
    static EquipSortCtl* Sort() { return dynamic_cast<EquipSortCtl*>(gUIMgr->Catalogue().Find<EquipSortCtlPort>()); }
    // A layer can exist without being on display, so having a parent is what counts.
    static bool Shown(engine::Node* layer) { return layer != nullptr && layer->GetParent() != nullptr; }
    void OpenDetail(std::int64_t id) {
        // As the card list does: the detail's back button closes it.
        gUIMgr->OpenCardInfoUI(id, [] { gUIMgr->CloseCardInfoUI(); });
        Step(0);
    }
    // The card detail's empty slot opens the picker; its list shows on the next frame.
    void OpenPicker(int slot = 1) {
        // Slots count from 1, and the detail must already be open.
        ScreenDriver(Detail()->GetRoot()).Tap("panelEquip/btn_" + std::to_string(slot));
        Step(0);
        Step(0);
    }
    ScreenDriver PickerScreen() const { return ScreenDriver(Picker()->GetRoot()); }
    engine::TableView* Table() const {
        // Gives null at any missing link, so a test may ask before the picker has built its list.
        LstvPart* list = Picker() != nullptr && Picker()->GetLstv() != nullptr ? Picker()->GetLstv()->Part<LstvPart>("oLstv") : nullptr;
        return list != nullptr ? list->GetView() : nullptr;
    }
    engine::Widget* CellPanel(int idx) const {
        engine::TableViewCell* cell = Table() != nullptr ? Table()->CellAtIndex(idx) : nullptr;
        // The cell's content panel is found by its tag 1000.
        return cell != nullptr ? dynamic_cast<engine::Widget*>(cell->GetChildByTag(1000)) : nullptr;
    }
    std::string CellText(int idx, const char* path) const { return ScreenDriver(CellPanel(idx)).TextOf(path); }
    // Returns a copy of the picker's ids, so a list taken earlier stays as it was when the picker
    // sorts again.
    std::vector<std::int64_t> Shown() const { return *Picker()->GetData().equipList; }
    void TapCell(int idx) {
        // A failed ASSERT leaves only this helper, and the calling test runs on.
        ASSERT_NE(CellPanel(idx), nullptr);
        ScreenDriver().Tap(*CellPanel(idx));
        Step(0);
    }
    void TapCellInfo(int idx) {
        ASSERT_NE(CellPanel(idx), nullptr);
        ScreenDriver().Tap(*CellPanel(idx)->FindDescendant("btnEquipInfo"));
        Step(0);
    }
    // Opens the sort dialog from the picker and taps filter and sort choices, then the button.
    void ChooseSort(int filter, int sort, const char* button = "btnConfirm") {
        PickerScreen().Tap("btnSort");
        Step(0);
        ASSERT_NE(Sort(), nullptr);
        ScreenDriver dialog(Sort()->GetRoot());
        // Each panel numbers its own buttons: ChooseSort(2, 1) taps panelFilter/btn_2,
        // panelSort/btn_1 and then btnConfirm.
        dialog.Tap("panelFilter/btn_" + std::to_string(filter));
        dialog.Tap("panelSort/btn_" + std::to_string(sort));
        dialog.Tap(button);
        Step(0);
    }
};

}  // namespace equip_test
