#pragma once
// The training hall over loopback: the real main scene on the home page, the real training
// module, frame, pages and dialogs, a player with enough gold, and cards put both into the
// client's card store and into the test server's card book.
#include <gtest/gtest.h>

#include "engine/anim/armature.h"
#include "engine/audio.h"
#include "game/common/global_ref.h"
#include "game/data/addition/addition_mgr.h"
#include "game/data/data_manager.h"
#include "game/ui/team/cardlist/cardlist_data.h"
#include "game/ui/team/cardlist/cardlist_ui.h"
#include "game/ui/team/team_ctl.h"
#include "game/ui/train/train_card_upgrade.h"
#include "game/ui/train/train_ctl.h"
#include "game/ui/train/train_main_ctl.h"
#include "game/ui/train/train_tips/train_tips_card_upgrade.h"
#include "game/ui/train/train_tips/train_tips_ctl.h"
#include "game/ui/ui_ctl.h"
#include "game/ui/message_box.h"
#include "game/ui/mainhub/mainhub_fixture.h"
#include "../recording_ports.h"

namespace train_test {

using testing_support::ScreenDriver;

// Card designs: iron heroes of quality 1 (10011, 10021), a silver (10051) and a gold (10111).
inline constexpr std::int64_t kIron = 10011, kIron2 = 10021, kSilver = 10051, kGold = 10111;

class TrainHallTest : public mainhub_test::MainHubTest {
protected:
    void SetUp() override {
        MainHubTest::SetUp();
        // a player who has finished the beginner guide; the guide's reports are recorded
        gUIMgr->Catalogue().Register<BeginnerGuidePort>([this] {
            auto made = std::make_unique<framework_test::RecordingGuide>(guideTrace);
            guide = made.get();
            return made;
        });
        engine::AudioEngine::Shared().UseNullBackend();
        global_ref::CreateSoundMgr();
        gDataMgr->GetCardListData().Init();
        gDataMgr->GetUserinfo().goldCoin = 100000;
        gDataMgr->GetUserinfo().cardPackageSize = 200;
        if (gAdditionMgr != nullptr) gAdditionMgr->VipPrivilege = {};
        Open();
    }
    void TearDown() override {
        if (gMessageBox != nullptr) gMessageBox->Close();
        MainHubTest::TearDown();
    }
    static engine::Value Wire(std::int64_t id, std::int64_t design, std::int64_t quality, std::int64_t level, bool locked,
                              std::int64_t arms, std::int64_t exp = 0) {
        return engine::Value{{"User_Card_Id", id}, {"Card_SerialId", design}, {"Quality", quality}, {"Level", level},
                             {"Skill_Ids", {{"skill1", 0}, {"skill2", 0}, {"skill3", 0}}}, {"Experience", exp},
                             {"IsLock", locked ? 1 : 0}, {"Arms", engine::Value::array({arms, 0})}, {"Attack", 300},
                             {"Defence", 200}};
    }
    void Card(std::int64_t id, std::int64_t design = kIron, std::int64_t quality = 1, std::int64_t level = 1,
              bool locked = false, std::int64_t arms = 0, std::int64_t exp = 0) {
        const engine::Value wire = Wire(id, design, quality, level, locked, arms, exp);
        gDataMgr->GetCardListData().InsertCardData(CardInfoListResp::FromWire(wire));
        servers->Cards().Put(wire);
    }
    // No cards on either side.
    void ResetCards() {
        gDataMgr->GetCardListData().clean();
        gDataMgr->GetCardListData().Init();
        servers->Cards().Clear();
    }
    static TrainCtl* Module() { return dynamic_cast<TrainCtl*>(gUIMgr->Catalogue().Find<TrainModulePort>()); }
    static TrainMainCtl* Hall() { return dynamic_cast<TrainMainCtl*>(gUIMgr->Catalogue().Find<TrainMainCtlPort>()); }
    static TrainCardUpgrade* Upgrade() {
        return Hall() != nullptr ? dynamic_cast<TrainCardUpgrade*>(Hall()->GetPage(UIDef::UI_ID_TRAIN_CARD_UPGRADE)) : nullptr;
    }
    static TrainTipsCtl* Tips() { return dynamic_cast<TrainTipsCtl*>(gUIMgr->Catalogue().Find<TrainTipsPanelPort>()); }
    static TrainTipsCardUpgradeUI* Dialog() {
        auto* ctl = dynamic_cast<TrainTipsCardUpgradeCtl*>(gUIMgr->Catalogue().Find<TrainTipsCardUpgradePort>());
        return ctl != nullptr ? ctl->GetUI() : nullptr;
    }
    static engine::Widget* Chooser() { return Module() != nullptr ? Module()->trainCheckBox.GetRoot() : nullptr; }
    static engine::Widget* PanelBox() { return Chooser() != nullptr ? Chooser()->FindDescendant("panelBox") : nullptr; }
    static CardListUI* Picker() { return FindCardListUI(); }
    static bool PickerOpen() { return Picker() != nullptr && Picker()->root && Picker()->root->GetParent() != nullptr; }
    static std::vector<std::int64_t> Listed() {
        std::vector<std::int64_t> ids;
        LocalCardList& list = cardListData().GetLocalCardList();
        for (std::size_t i = 0; i < list.GetCardCount(); ++i) ids.push_back(*list.GetUserCardIdByIndex(i));
        return ids;
    }
    bool HallShown() const { return Hall() != nullptr && Hall()->GetRoot() && Hall()->GetRoot()->GetParent() != nullptr; }
    bool TipsShown() const { return Tips() != nullptr && Tips()->GetUILayer()->GetParent() != nullptr; }
    bool PanelShown(const char* name) const { return TipsShown() && Tips()->GetPanel(name)->IsVisible(); }
    ScreenDriver Page() const { return ScreenDriver(Upgrade()->GetRoot()); }
    ScreenDriver TipsScreen() const { return ScreenDriver(Tips()->GetRoot()); }
    std::string BoxText() const {
        if (gMessageBox == nullptr || !gMessageBox->isShown) return "";
        return gMessageBox->lblMsg->GetText().empty() ? gMessageBox->lblContent->GetText() : gMessageBox->lblMsg->GetText();
    }
    // The bottom bar's training button, then the chooser's hero or skill button.
    void EnterTraining(const char* choice = "btnHero") {
        Tap(Frame("btnModule_3"));
        Step(0.3f);
        engine::Widget* box = Module() != nullptr ? Module()->trainCheckBox.GetRoot() : nullptr;
        ASSERT_NE(box, nullptr);
        driver.Tap(*box->FindDescendant(choice));
        Step(0.3f);
    }
    void TapCard(std::int64_t userCardId) {
        ASSERT_TRUE(PickerOpen());
        auto at = Picker()->ScrollToCardLocation(userCardId);
        ASSERT_TRUE(at) << userCardId;
        driver.TapAt({at->x + 60, at->y + 40});
        Step(0);
    }
    // Opens the frame on card strengthening for that card through the real road.
    void OpenUpgrade(std::int64_t userCardId) {
        EnterTraining();
        TapCard(userCardId);
        ASSERT_TRUE(HallShown());
    }
    void TapPage(const std::string& path) {
        Page().Tap(path);
        Step(0);
    }
    framework_test::Trace guideTrace;
    framework_test::RecordingGuide* guide = nullptr;
    // Waits for a reply the test server sends (the frame steps with dt 0).
    bool Until(const std::function<bool()>& cond) { return StepUntil(cond); }
    // Steps the test clock in small frames until cond holds or the seconds run out.
    bool RunFor(float seconds, const std::function<bool()>& cond = nullptr) {
        for (float t = 0; t < seconds; t += 0.05f) {
            if (cond && cond()) return true;
            Step(0.05f);
        }
        return cond ? cond() : true;
    }
    // The armature an effect view shows on the top layer, or "" with none.
    static std::string TopEffect() {
        for (const auto& layer : gUICtl->GetTopLayer()->GetChildren()) {
            for (const auto& child : layer->GetChildren()) {
                if (auto* a = dynamic_cast<engine::Armature*>(child.Get())) return a->GetArmatureName();
            }
        }
        return "";
    }
};

}  // namespace train_test
