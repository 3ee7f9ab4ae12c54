#pragma once
// The beginner guide over loopback: the test game server, the UI scene up, a new player's record
// and the guide made by the catalogue. Story rows go to a recording story player that the test
// ends; guided screens are the shipped layouts in touch groups on the main layer (test screens)
// or the real screens where they are built.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/layout_reader.h"
#include "engine/ui/touch_group.h"
#include "game/common/global_cfg.h"
#include "game/data/data_manager.h"
#include "game/data/reader/beginner_guide_reader.h"
#include "game/guide/beginner_guide.h"
#include "game/system/event/event_id.h"
#include "game/system/event/event_system.h"
#include "game/ui/ui_ctl.h"
#include "game/ui/ui_def.h"
#include "game/ui/ui_manager.h"
#include "support/net_client.h"
#include "support/net_pump.h"
#include "support/screen_driver.h"

namespace guide_test {

class GuideTest : public testsupport::NetClientTest {
protected:
    void SetUp() override {
        NetClientTest::SetUp();
        ConnectGame();
        gUIMgr->OpenUIScene();
        gIsSkipNewGuide = false;  // as in a release build: a debug build draws no guide row
        UserInfo& u = gDataMgr->GetUserinfo();
        u.isNewerFlag = true;
        u.NowModel = 1;
        u.userZoneId = 7;
        u.level = 1;
        guide = dynamic_cast<BeginnerGuide*>(gUIMgr->Catalogue().Get<BeginnerGuidePort>("test"));
        ASSERT_NE(guide, nullptr);
        guide->SetStoryPlayer([this](int row, std::function<void()> done) {
            stories.push_back(row);
            storyEnd = std::move(done);
        });
    }

    // As the login does for a new player: set-up from the record, then the overlay.
    void Start() {
        guide->SetupGuideCfg();
        gUIMgr->ShowNewUserGuide();
    }
    // A test screen: the layout in a touch group on the main layer; reports itself.
    engine::Widget* Open(const std::string& layout, int uiId) {
        auto root = engine::LoadLayout(layout);
        EXPECT_TRUE(root) << layout;
        if (!root) return nullptr;
        auto group = engine::MakeRef<engine::TouchGroup>();
        group->AddWidget(root);
        gUIMgr->GetUIController()->AddLayer(group);
        screens.push_back(group);
        Report(uiId, root.Get());
        return root.Get();
    }
    void Report(int uiId, engine::Widget* root) {
        gUIMgr->DidOpenUI(uiId, root);
        Step(0);
    }
    void EndStory() {
        ASSERT_TRUE(storyEnd);
        auto end = std::move(storyEnd);
        storyEnd = nullptr;
        end();
    }
    static void Next(bool next = true) {
        gEvent->Send(gEventId.E_NEWER_GUIDE_NEXT_STEP, engine::Value{{"nextStep", next}});
    }
    // Advances row by row, as if each row had been done, until `row` is current.
    void AdvanceTo(int row) {
        for (int guard = 0; guide->GetNowStep() < row && guard < 100; ++guard) {
            guide->isNextNotFinsh = false;
            Next();
            Step(0);
        }
        ASSERT_EQ(guide->GetNowStep(), row);
    }
    bool OverlayShown() const { return guide->uiLayer && guide->uiLayer->IsVisible(); }
    engine::Rect StencilRect() const {
        engine::Node* s = guide->nodeClip->GetStencil();
        return s ? guide->nodeClip->StencilRect() : engine::Rect{};
    }
    static engine::Rect WorldBox(const engine::Widget& w) {
        const engine::Vec2 p = w.WorldAnchorPosition();
        const engine::Size s = w.GetContentSize();
        const engine::Vec2 a = w.GetAnchorPoint();
        return {{p.x - s.width * a.x, p.y - s.height * a.y}, s};
    }
    // A tap that must reach the widget: the guide lets it through its area to the widget.
    bool Tap(const engine::Widget& w, std::source_location at = std::source_location::current()) { return driver.Tap(w, at); }
    // A tap where the widget lies that the guide is meant to keep from it.
    testing_support::TapHit TapBeside(const engine::Widget& w, std::source_location at = std::source_location::current()) {
        return driver.TapBeside(w, at);
    }
    // A tap at a point, wherever the guide sends it.
    testing_support::TapHit TapAt(engine::Vec2 p) { return driver.TapAt(p); }
    std::size_t EndGuideRequests() {
        testsupport::PumpFor(20);
        Step(0);
        return servers->game.ReceivedWith(1112).size();
    }

    BeginnerGuide* guide = nullptr;
    std::vector<int> stories;
    std::function<void()> storyEnd;
    std::vector<engine::RefPtr<engine::TouchGroup>> screens;
    testing_support::ScreenDriver driver;
};

}  // namespace guide_test
