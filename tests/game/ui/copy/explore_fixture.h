#pragma once
// The activity tab and the exploration screen inside the real main scene over loopback: the
// player at level 60 with an explore team, a battle scene that records its battle and finishes
// when the test says, and the rising goods, recovery tips and item tips recorded.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../mainhub/mainhub_fixture.h"
#include "engine/director.h"
#include "engine/node_walk.h"
#include "engine/ui/image_widgets.h"
#include "engine/ui/panel.h"
#include "engine/ui/scroll_view.h"
#include "game/common/module_registry.h"
#include "game/data/reader/config_reader.h"
#include "game/ui/copy/copy_activity.h"
#include "game/ui/copy/copy_activity_data.h"
#include "game/ui/copy/copy_common_ui.h"
#include "game/ui/copy/copy_explore.h"
#include "game/ui/copy/copy_neighbours.h"
#include "game/scene/fight/fight_layer.h"
#include "game/ui/fight/fight_data.h"
#include "game/ui/screen_maker.h"
#include "game/ui/ui_ports.h"
#include "game/ui/message_box.h"
#include "support/kept_screens.h"
#include "support/recording_fight_scene.h"
#include "testserver/lib/game_servers.h"
#include "testserver/lib/handlers_dungeon.h"

namespace explore_test {

using engine::Value;

using RecordingScene = test_support::RecordingFightScene;

class ExploreTest : public mainhub_test::MainHubTest {
protected:
    void SetUp() override {
        MainHubTest::SetUp();
        gConfigReader->Init();
        ModuleRegistry::Release<CopyActivityData>();
        ModuleRegistry::Release<CopyExploreUI>();
        ModuleRegistry::Release<CopyActivityUI>();
        UserInfo& u = gDataMgr->GetUserinfo();
        u.level = 60;
        u.energyPoint = u.energyMaxPoint = 100;
        u.physicalPoint = u.physicalMaxPoint = 150;
        CardInfoListResp general;
        general.userCardId = 990001;
        general.cardId = 10011;
        general.attack = 1200;
        general.defence = 800;
        gDataMgr->GetCardListData().InsertCardData(general);
        gDataMgr->GetTeamListData().SetUserCardId(1, 5, general.userCardId);
        test_support::RegisterNewKept<PvEFightScenePort>(gUIMgr->Catalogue(), fight);
        gCopyNeighbours().RisingGoods = [this](const Value& goods, std::function<void()> done) {
            risen.push_back(goods);
            riseDone = std::move(done);
        };
        gCopyNeighbours().OpenRecoverTip = [this](int type) { recovers.push_back(type); };
        Open();
    }
    void TearDown() override {
        if (ModuleRegistry::Find<CopyExploreUI>() != nullptr) gCopyExploreUI().DidHide();
        gCopyCommonUI().Destroy();
        ResetCopyNeighbours();
        MainHubTest::TearDown();
    }
    static std::string Dir() { return testserver::DefaultFixtureDir(); }
    static Value Explore() { return testserver::LoadFixture(Dir(), "dungeon/explore"); }

    // The activity tab through the hub's link, once the list shows its rows.
    void OpenList(std::int64_t fubenId = 1) {
        gUIMgr->GoActivityFromMainUI(fubenId);
        ASSERT_TRUE(StepUntil([] {
            auto* root = gCopyActivityUI().Root();
            return root != nullptr && engine::FindWidget<engine::ListView>(*static_cast<engine::Widget*>(root), "ListView", "list")->GetItemCount() > 0;
        }));
        list = testing_support::ScreenDriver(gCopyActivityUI().Root());
    }
    engine::ListView& Rows() const { return *list.Get<engine::ListView>("MainPanel/ListView"); }
    void ChooseRow(int i) { Tap(*Rows().GetItem(i - 1)); }
    // Enters the selected dungeon; the exploration screen lies over the list.
    void Enter() {
        Tap(*list.Find("MainPanel/EnterButton"));
        ASSERT_TRUE(gCopyExploreUI().IsOpen());
        screen = testing_support::ScreenDriver(gCopyExploreUI().GetUILayer());
    }
    bool Shown(const std::string& path) const {
        engine::Widget* w = screen.Find(path);
        return w != nullptr && w->IsVisible();
    }
    // Whether a player can read the widget: it and every parent shown and not transparent, its
    // box inside the window, and nothing drawn after it (a picture, a filled panel) over its
    // centre. Returns why not, or nothing when it can be read.
    std::string Unreadable(const std::string& path) const {
        engine::Widget* w = screen.Find(path);
        if (w == nullptr) return "missing";
        for (const engine::Node* n = w; n != nullptr; n = n->GetParent()) {
            if (!n->IsVisible()) return "hidden by " + n->GetName();
            if (n->GetOpacity() == 0) return "transparent at " + n->GetName();
        }
        const engine::Size size = w->GetContentSize();
        const engine::Vec2 lo = w->ConvertToWorldSpace({0, 0}), hi = w->ConvertToWorldSpace({size.width, size.height});
        const engine::Size window = engine::Director::Get().LogicalSize();
        if (std::min(lo.x, hi.x) < -0.5f || std::min(lo.y, hi.y) < -0.5f || std::max(lo.x, hi.x) > window.width + 0.5f ||
            std::max(lo.y, hi.y) > window.height + 0.5f)
            return "outside the window";
        const engine::Vec2 centre = screen.CentreOf(*w);
        bool after = false;
        for (const auto& node : engine::NodesInDrawOrder(engine::Director::Get().GetRunningScene(), engine::HiddenNodes::Skip)) {
            if (node.Get() == w) {
                after = true;
                continue;
            }
            if (!after || node->GetOpacity() == 0) continue;
            bool inside = false;  // the widget's own children draw over it as its parts
            for (const engine::Node* n = node.Get(); n != nullptr && !inside; n = n->GetParent()) inside = n == w;
            if (inside) continue;
            bool fills = false;
            if (auto* image = dynamic_cast<engine::ImageView*>(node.Get())) fills = !image->GetImage().name.empty();
            if (auto* panel = dynamic_cast<engine::Panel*>(node.Get()))
                fills = panel->GetBackGroundFill().has_value() || !panel->GetBackGroundImage().name.empty();
            if (!fills) continue;
            const engine::Size s = node->GetContentSize();
            const engine::Vec2 a = node->ConvertToWorldSpace({0, 0}), b = node->ConvertToWorldSpace({s.width, s.height});
            if (centre.x > std::min(a.x, b.x) && centre.x < std::max(a.x, b.x) && centre.y > std::min(a.y, b.y) &&
                centre.y < std::max(a.y, b.y))
                return "covered by " + node->GetName();
        }
        return {};
    }
    // The text, when a player can read it; otherwise why not.
    std::string Reads(const std::string& path) const {
        const std::string why = Unreadable(path);
        return why.empty() ? screen.TextOf(path) : "<" + why + ">";
    }
    bool Usable(const std::string& path) const {
        engine::Widget* w = screen.Find(path);
        return w != nullptr && w->IsVisible() && w->IsTouchEnabled();
    }
    // One step answered with the named step of the fixture.
    void StepWith(const std::string& name, std::int64_t step) {
        servers->game.OnReply(1602, testserver::ExploreStep(Dir(), name, step));
        const std::size_t sent = servers->game.ReceivedWith(1602).size();
        StepSeconds(2);  // the guard lets the next tap through
        screen.Tap("Explore_Button");
        ASSERT_TRUE(StepUntil([&] { return servers->game.ReceivedWith(1602).size() > sent; }));
        StepUntil([] { return false; }, 30);
    }
    void WaitFight() { ASSERT_TRUE(StepUntil([this] { return fight != nullptr && fight->finish; })); }
    // Ends the recorded battle as the battle screen would.
    void Finish(bool won, std::int64_t hp = 0, int advice = -1) {
        ASSERT_NE(fight, nullptr);
        ASSERT_TRUE(fight->finish);
        auto done = fight->finish;
        fight = nullptr;
        done(won, hp, advice);
        Step(0.1f);
    }
    void RiseDone() {
        ASSERT_TRUE(riseDone);
        auto done = std::move(riseDone);
        riseDone = nullptr;
        done();
    }
    void Steps(float seconds) {
        for (float t = 0; t < seconds - 0.001f; t += 0.05f) Step(0.05f);
    }
    static std::string BoxText() {
        if (gMessageBox == nullptr || !gMessageBox->isShown) return "";
        return gMessageBox->panelNoTitle->IsVisible() ? gMessageBox->lblContent->GetText() : gMessageBox->lblMsg->GetText();
    }
    void CloseBox() {
        if (gMessageBox != nullptr && gMessageBox->isShown) gMessageBox->Close();
    }

    testing_support::ScreenDriver list, screen;
    RecordingScene* fight = nullptr;
    std::vector<Value> risen;
    std::function<void()> riseDone;
    std::vector<int> recovers;
};

}  // namespace explore_test
