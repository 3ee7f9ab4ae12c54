#pragma once
// The two mini-game pages over loopback, in the daily events of the activity panel on the home
// page's main scene as after a login: a page shown and hidden by the daily events' page buttons, taps through the screen driver, the
// claims the server received, the boxes, effects and rising goods that answered them.
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/armature.h"
#include "engine/node_walk.h"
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

    // A shown dialog dims its page as the window draws them: its root lies within the page from
    // the module bar's top edge up, over every part of the page whole, so that the page takes no
    // tap while it shows, and holds its opaque frame whole.
    void ExpectDimsThePage(engine::Widget* dialog) const {
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(dialog->IsVisible());
        auto* page = dynamic_cast<engine::Widget*>(dialog->GetParent());
        ASSERT_NE(page, nullptr);
        auto inside = [](const engine::Rect& in, const engine::Rect& out) {
            constexpr float kSlack = 0.5f;
            return in.origin.x >= out.origin.x - kSlack && in.origin.y >= out.origin.y - kSlack &&
                   in.origin.x + in.size.width <= out.origin.x + out.size.width + kSlack &&
                   in.origin.y + in.size.height <= out.origin.y + out.size.height + kSlack;
        };
        auto text = [](const engine::Rect& r) {
            return "(" + std::to_string(r.origin.x) + "," + std::to_string(r.origin.y) + " " + std::to_string(r.size.width) +
                   "x" + std::to_string(r.size.height) + ")";
        };
        const engine::Rect dim = engine::WorldRect(*dialog);
        const engine::Rect bar = engine::WorldRect(Frame("panelBar"));
        EXPECT_GE(dim.origin.y, bar.origin.y + bar.size.height - 0.5f) << "the module bar is not dimmed: " << text(dim);
        EXPECT_TRUE(inside(dim, engine::WorldRect(*page))) << "the dim " << text(dim) << " lies within its page "
                                                           << text(engine::WorldRect(*page));
        const engine::Rect frame = engine::WorldRect(In(dialog, "panelDlgBG"));
        EXPECT_TRUE(inside(frame, dim)) << "the frame " << text(frame) << " within the dim " << text(dim);
        int parts = 0;
        for (const auto& child : page->GetChildren()) {
            auto* part = dynamic_cast<engine::Widget*>(child.Get());
            // the other dialogs are no part of the page
            if (part == nullptr || !part->IsVisible() || part->GetChildByName("panelDlgBG") != nullptr) continue;
            ++parts;
            const engine::Rect r = engine::WorldRect(*part);
            EXPECT_TRUE(inside(r, dim)) << part->GetName() << " " << text(r) << " under the dim " << text(dim);
        }
        EXPECT_GT(parts, 3) << "the page's controls and panels were looked at";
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
