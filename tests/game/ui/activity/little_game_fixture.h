#pragma once
// The two mini-game pages over loopback, on the home page's main scene as after a login: a page
// shown and hidden as the daily events show and hide it, taps through the screen driver, the
// claims the server received, the boxes, effects and rising goods that answered them.
#include <functional>
#include <string>

#include "engine/anim/armature.h"
#include "engine/ui/touch_group.h"
#include "game/data/data_manager.h"
#include "game/ui/activity/activity_game_qanda_data.h"
#include "game/ui/activity/activity_qanda_ui.h"
#include "game/ui/activity/activity_rem_card_data.h"
#include "game/ui/activity/activity_rem_card_ui.h"
#include "game/ui/activity/activity_fixture.h"
#include "game/ui/ui_ctl.h"

namespace activity_test {

class LittleGameTest : public ActivityTest {
protected:
    void TearDown() override {
        gActivityQAndAUI().Destroy();
        gActivityRemCardUI().Destroy();
        host = nullptr;
        ActivityTest::TearDown();
    }

    template <typename Page>
    void Show(Page& page) {
        if (!host) {
            host = engine::MakeRef<engine::TouchGroup>();
            gUIMgr->GetUIController()->AddLayer(host);
        }
        host->AddWidget(engine::RefPtr<engine::Widget>(page.GetRoot()));
        page.WillOpen();
        Step(0);
    }
    template <typename Page>
    void Hide(Page& page) {
        page.DidHide();
        page.GetRoot()->RemoveFromParent(false);
        Step(0);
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
        driver.TapAt(dialog->ConvertToWorldSpace({5, 5}));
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

    engine::RefPtr<engine::TouchGroup> host;
};

}  // namespace activity_test
