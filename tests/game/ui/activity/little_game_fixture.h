#pragma once
// The two mini-game pages over loopback, in the daily events of the activity panel on the home
// page's main scene as after a login: a page shown and hidden by the daily events' page buttons, taps through the screen driver, the
// claims the server received, the boxes, effects and rising goods that answered them.
#include <functional>
#include <string>

#include "engine/anim/armature.h"
#include "game/data/data_manager.h"
#include "game/ui/activity/activity_const_define.h"
#include "game/ui/activity/activity_daily_life_ui.h"
#include "game/ui/activity/activity_game_qanda_data.h"
#include "game/ui/activity/activity_qanda_ui.h"
#include "game/ui/activity/activity_rem_card_data.h"
#include "game/ui/activity/activity_rem_card_ui.h"
#include "game/ui/activity/activity_fixture.h"
#include "game/ui/ui_ctl.h"

namespace activity_test {

class LittleGameTest : public ActivityTest {
protected:
    void SetUp() override {
        ActivityTest::SetUp();
        gDataMgr->GetUserinfo().Init();  // as the data manager's start does: the server's counts reach the record
        User().level = 28;               // the quiz opens at 28, the memory cards at 20
    }
    void TearDown() override {
        gUIMgr->CloseActivityModel();
        ActivityTest::TearDown();
    }

    ActivityDailyLifeUI& Daily() const {
        ActivityDailyLifeUI* daily = gActivityDailyLifeUI();
        if (daily == nullptr || !daily->IsOpen()) throw std::runtime_error("the daily events are not open");
        return *daily;
    }
    // Brings a daily-events page to the front: the panel opens on it, or its button is tapped.
    void ShowPage(int pageId) {
        if (gActivityDailyLifeUI() == nullptr || !gActivityDailyLifeUI()->IsOpen()) {
            OpenTab(activity::BTN_DAILY_ACTIVE, engine::Value(pageId));
        } else {
            Tap(*Daily().ButtonOf(pageId));
        }
        Step(0);
        ASSERT_EQ(Daily().CurrentPage(), pageId);
    }
    // Another page comes to the front, so the game's page is hidden.
    void HidePage() {
        Tap(*Daily().ButtonOf(activity::SHOW_GODBLESS_VIEW));
        Step(0);
        ASSERT_EQ(Daily().CurrentPage(), activity::SHOW_GODBLESS_VIEW);
    }

    static engine::Widget& In(engine::Widget* root, const std::string& path) {
        if (root == nullptr) throw std::runtime_error("no such page or dialog yet: " + path);
        return *engine::FindWidget<engine::Widget>(*root, path, "mini-game page");
    }
    static std::string TextIn(engine::Widget* root, const std::string& path) {
        auto* label = dynamic_cast<engine::Label*>(&In(root, path));
        if (label == nullptr) throw std::runtime_error(path + " is no label");
        return label->GetText();
    }
    void TapIn(engine::Widget* root, const std::string& path) {
        Tap(In(root, path));
        Step(0);
    }
    // A point of the dialog's root beside its background panel.
    void TapBeside(engine::Widget* dialog) {
        driver.TapAt(dialog->ConvertToWorldSpace({10, 300}));  // the left edge, clear of the module bar
        Step(0);
    }

    std::vector<engine::Value> Claims(const std::string& key) const {
        std::vector<engine::Value> ids;
        for (const auto& m : servers->game.ReceivedWith(2007)) {
            if (engine::GetString(m.json, "Key", "") == key) ids.push_back(engine::GetOr(m.json, "Reward_SerialId"));
        }
        return ids;
    }
    void SetCoins(std::int64_t n) { gDataMgr->GetPropListdata().UpdateListData(91000, n); }
    UserInfo& User() const { return gDataMgr->GetUserinfo(); }

    // The end effects playing on the top layer, by name.
    static bool EffectPlays(const std::string& name) {
        std::function<bool(engine::Node&)> walk = [&](engine::Node& n) {
            if (auto* a = dynamic_cast<engine::Armature*>(&n); a != nullptr && a->GetArmatureName() == name) return true;
            for (const auto& child : n.GetChildren()) {
                if (walk(*child)) return true;
            }
            return false;
        };
        return walk(*gUIMgr->GetUIController()->GetTopLayer());
    }
};

}  // namespace activity_test
