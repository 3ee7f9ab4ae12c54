#pragma once
// A client on the guide's settings for the new player's walks: a release build of the
// Korean-account channel, the frames a test steps, and the opening as a new player takes it.
#include <functional>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "engine/node_walk.h"
#include "game/scene/fight/fight_scene.h"
#include "game/scene/fight/fight_scene_entry.h"
#include "game/ui/intro/opening_dialogue.h"
#include "game/ui/login/login_ui.h"
#include "game/ui/ui_ctl.h"
#include "game/ui/ui_manager.h"
#include "support/net_pump.h"
#include "../ui/login/login_fixture.h"

namespace new_player {

constexpr float kFrame = 1.0f / 60;
// Longer frames while stories and battles play on by themselves.
constexpr float kWalkFrame = 0.1f;

// A story's own skip once it takes taps; nothing while no story is on show (the battle's skip,
// of the same name, lies under the fight guide while it teaches and under the result after it).
inline engine::Widget* StorySkip(const testing_support::ScreenDriver& driver) {
    engine::Widget* story = driver.Find("panelStory");
    engine::Node* root = story != nullptr ? story->GetParent() : nullptr;
    auto* skip = root != nullptr ? dynamic_cast<engine::Widget*>(root->GetChildByName("btnSkip")) : nullptr;
    return skip != nullptr && skip->IsTouchEnabled() && engine::ShownInTree(*skip) ? skip : nullptr;
}

inline OpeningDialogue* Opening() { return dynamic_cast<OpeningDialogue*>(gUIMgr->Catalogue().Find<OpeningDialoguePort>()); }

class NewPlayerClient : public login_test::LoginCtlTest {
protected:
    test_support::FreshClientOptions ClientOptions() const override {
        test_support::FreshClientOptions o;
        o.config = {{"channelId", 1005}, {"isRelease", true}};  // the guide's settings
        return o;
    }
    // Frames of 1/60 s with the sockets polled, until `done` holds or `seconds` have passed.
    bool Until(const std::function<bool()>& done, float seconds = 20, float frame = kFrame) {
        for (float t = 0; t < seconds && !done(); t += frame) {
            Step(frame);
            testsupport::PumpFor(1);
        }
        return done();
    }
    // A stage win that raised the level shows the level-up pop-up over everything for a few
    // seconds. Once its rows show, a tap on its root closes it; under a drawn guide row
    // (`guideDrawn`) the guide keeps taps off it, so the player waits for it to close by itself.
    void DismissLevelUp(const std::function<bool()>& guideDrawn) {
        auto shown = [&] { return driver.Find("panelUpgrade") != nullptr && driver.IsVisible("panelUpgrade"); };
        if (!gUIMgr->HaveNewLevel() || !Until(shown, 2)) return;  // none, or one kept for a later screen
        if (guideDrawn()) {
            ASSERT_TRUE(Until([&] { return !shown(); }, 5)) << "the level-up pop-up does not close by itself";
            return;
        }
        auto* root = dynamic_cast<engine::Widget*>(driver.Find("panelUpgrade")->GetParent());
        ASSERT_NE(root, nullptr);
        ASSERT_TRUE(driver.Tap(*root)) << "the level-up pop-up's root takes the tap";
        // well before its own close, 3 s on
        ASSERT_TRUE(Until([&] { return !shown(); }, 0.5f)) << "the tap did not close the level-up pop-up";
    }
    bool Tappable(std::string_view path) const {
        engine::Widget* w = driver.Find(path);
        return w != nullptr && w->IsTouchEnabled() && driver.IsVisible(path);
    }
    // True only when the widget came to take taps in time and the tap reached it.
    bool TapWhenReady(std::string_view path, float seconds = 20) {
        return Until([&] { return Tappable(path); }, seconds) && driver.Tap(path);
    }
    // The last lines of the log, for a row that did not come.
    std::string Recent() const {
        std::string out;
        const auto& lines = log.Lines();
        for (std::size_t i = lines.size() > 12 ? lines.size() - 12 : 0; i < lines.size(); ++i) out += lines[i].text + "\n";
        return out;
    }
    // An opening talk: its skip once the curtain is up, then the next step.
    bool SkipTalk() {
        const int step = Opening()->StepIndex();
        if (!TapWhenReady("btnSkip")) return false;
        return Until([&] { return Opening() == nullptr || Opening()->StepIndex() != step; });
    }
    bool WaitForStep(int step) {
        return Until([&] { return Opening() != nullptr && Opening()->StepIndex() >= step; });
    }
    // The opening from its animation to the home page, skipping what can be skipped.
    void PlayOpening() {
        ASSERT_TRUE(TapWhenReady("lblSkip")) << "the opening animation";
        ASSERT_NE(Opening(), nullptr);
        ASSERT_TRUE(TapWhenReady("EnterButton"));
        ASSERT_TRUE(SkipTalk());  // 2
        ASSERT_TRUE(TapWhenReady("ButtonTwo"));
        ASSERT_TRUE(SkipTalk());  // 4
        ASSERT_TRUE(WaitForStep(6));
        ASSERT_TRUE(SkipTalk());  // 6
        ASSERT_TRUE(Until([] { return Opening()->NameBox() != nullptr && !Opening()->NameBox()->GetText().empty(); }));
        driver.Tap("EnsureButton");
        ASSERT_TRUE(WaitForStep(8));
        for (int step : {8, 10, 12, 14}) {
            ASSERT_TRUE(WaitForStep(step)) << step;
            ASSERT_TRUE(SkipTalk()) << step;
        }
        FightScene* battle = FightSceneOf(gUIMgr->GetCurrentFightScene());
        ASSERT_NE(battle, nullptr);
        ASSERT_TRUE(Until([&] { return battle->nCurrentFightStage != FIGHT_STAGE_IDLE; }));
        ASSERT_TRUE(TapWhenReady("btnSkip"));  // the demo battle's own skip
        ASSERT_TRUE(WaitForStep(16));
        ASSERT_TRUE(SkipTalk());  // 16
        ASSERT_TRUE(SkipTalk());  // 17
        ASSERT_TRUE(Until([&] { return !ctl->isPlayingOpeningStory; }, 5)) << "the opening's end";
    }
};

}  // namespace new_player
