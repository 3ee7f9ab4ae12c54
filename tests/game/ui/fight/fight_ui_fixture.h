#pragma once
// The in-battle layer as the tests meet it: a monster battle entered with the real layer and skill
// manager (the tutorial left undone, so nothing plays until a test drives it), plus standalone
// layers with other flags over the same scene, tapped through the screen driver.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/layout_reader.h"
#include "game/data/data_links.h"
#include "game/data/user_info.h"
#include "game/scene/fight/fight_harness.h"
#include "game/system/event/event_id.h"
#include "game/system/event/event_system.h"
#include "game/ui/fight/fight_ui.h"
#include "support/screen_driver.h"
#include "game/data/data_fixture.h"

namespace fight_ui_test {

using fight_test::RecordBuilder;

class FightUITest : public fight_test::FightHarness {
protected:
    void SetUp() override {
        FightHarness::SetUp();
        InstallFightUI();
        SetFightGuideStarter(nullptr);  // the tests play the fight guide's part themselves
        FightUI::SetDefaultPlaySpeed(1);
        gDataMgr->GetUserinfo().isGuidedPVE = false;  // nothing starts by itself
        gEvent->Reg(gEventId.E_ANALYSE_CUSTOM_EVENT, &token_, "custom", [this](const EventArg& arg) {
            analytics.push_back(engine::GetInt(arg.Data(), "eventId", 0));
        });
    }
    void TearDown() override {
        if (gEvent) gEvent->Remove(gEventId.E_ANALYSE_CUSTOM_EVENT, &token_, "custom");
        for (auto& l : extra_) {
            if (l->GetUILayer() && l->GetUILayer()->GetParent()) l->GetUILayer()->RemoveFromParent(true);
        }
        extra_.clear();
        FightUI::SetDefaultPlaySpeed(1);
        FightHarness::TearDown();
        data_links::GetNeighbours().table = savedTable_;
    }

    static RecordBuilder Basic() {
        RecordBuilder b;
        b.rounds.push_back({RecordBuilder::H(1, 500), RecordBuilder::H(1, 100)});
        b.rounds.push_back({RecordBuilder::H(5, 500), RecordBuilder::H(5, 100)});
        return b;
    }
    // Enters the battle and steps until the layer has found its widgets and the scene prepared.
    void EnterBattle(const RecordBuilder& b = Basic(), int skipCode = 0) {
        Enter(b.Record(), std::nullopt, skipCode);
        ASSERT_TRUE(RunUntil([&] { return Ui() && Ui()->lblLeftDamage; }, 10)) << "the layer did not set up";
        Step();
        Step();
    }
    FightUI* Ui() const { return scene ? dynamic_cast<FightUI*>(scene->GetFightUI()) : nullptr; }
    FightUI& UI() const { return *Ui(); }

    // A second layer over the same scene with its own flags, on top of everything.
    FightUI& MakeLayer(bool pvp, bool demo, int skipCode) {
        auto ui = std::make_unique<FightUI>();
        auto root = engine::LoadLayout("FightUI.json");
        ui->Init(root, scene.Get(), pvp, &scene->tTeamConfig, demo, skipCode);
        gUIMgr->GetUIController()->AddLayer(engine::RefPtr<engine::Node>(ui->GetUILayer()));
        extra_.push_back(std::move(ui));
        Step();
        return *extra_.back();
    }
    testing_support::ScreenDriver Driver(FightUI& ui) { return testing_support::ScreenDriver(ui.GetUILayer()); }

    // Replaces the open-system rows (other tables unchanged).
    void OpenRows(engine::Value rows) {
        openTable_ = testdata::MakeTable("open_config", "ID", rows);
        auto fallback = savedTable_;
        data_links::GetNeighbours().table = [this, fallback](const std::string& m) -> const table::Table* {
            if (m == "open_config") return &*openTable_;
            return fallback ? fallback(m) : nullptr;
        };
    }
    static engine::Value Row(int id, int level, const char* tips) {
        return {{"ID", id}, {"openLevel", level}, {"openVipLv", nullptr}, {"tips", tips}, {"restrict", true}};
    }
    void PlayerLevel(int level) {
        gDataMgr->GetUserinfo().level = level;
        gDataMgr->GetUserinfo().vip = 0;
    }
    std::size_t Sounds(const std::string& sound) const {
        std::size_t n = 0;
        for (const auto& c : audio->Calls()) n += c.find(sound) != std::string::npos;
        return n;
    }
    // Texts of the fly tips now on a widget.
    static std::vector<std::string> Tips(engine::Widget* button) {
        std::vector<std::string> out;
        for (engine::Node* n : button->GetNodes()) {
            if (n->GetName() != "flyTip") continue;
            if (auto* l = dynamic_cast<engine::Label*>(n->GetChildByName("flyTipText"))) out.push_back(l->GetText());
        }
        return out;
    }

    std::vector<std::int64_t> analytics;

private:
    int token_ = 0;
    std::vector<std::unique_ptr<FightUI>> extra_;
    std::optional<table::Table> openTable_;
    std::function<const table::Table*(const std::string&)> savedTable_ = data_links::GetNeighbours().table;
};

}  // namespace fight_ui_test
