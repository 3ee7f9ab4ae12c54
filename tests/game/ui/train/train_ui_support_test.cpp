// Binding a release on a training screen's widget: unguarded, guarded by a live owner, and
// guarded by an owner already gone when the binding is made, tapped through the dispatcher.
#include <memory>

#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/touch_group.h"
#include "game/ui/train/train_ui_support.h"
#include "game/ui/ui_ctl.h"
#include "../framework_fixture.h"

namespace {

class TrainOnEndedTest : public framework_test::FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        button = engine::MakeRef<engine::Button>();
        button->SetContentSize({100, 50});
        button->SetPosition(480, 320);
        // a screen's widgets take touches through its touch group, as a screen's root does
        layer = engine::MakeRef<engine::TouchGroup>();
        layer->AddWidget(button);
        gUICtl->layerMain->AddChild(layer);
        Step();
    }
    void TapButton() {
        const testing_support::TapHit hit = driver_.TapAt(button->WorldAnchorPosition());
        EXPECT_TRUE(hit.Reached(*button)) << "the tap reached " << hit.what;
        Step();
    }
    engine::RefPtr<engine::Button> button;
    engine::RefPtr<engine::TouchGroup> layer;
};

TEST_F(TrainOnEndedTest, WithoutATokenTheTapRuns) {
    int taps = 0;
    train_ui::OnEnded(button.Get(), [&taps] { ++taps; });
    TapButton();
    EXPECT_EQ(taps, 1);
}

TEST_F(TrainOnEndedTest, ALiveOwnersTapRunsUntilTheOwnerGoes) {
    int taps = 0;
    auto owner = std::make_shared<int>(0);
    train_ui::OnEnded(button.Get(), [&taps] { ++taps; }, owner);
    TapButton();
    EXPECT_EQ(taps, 1);
    owner.reset();
    TapButton();
    EXPECT_EQ(taps, 1) << "an owner gone is never called back";
}

TEST_F(TrainOnEndedTest, AnOwnerAlreadyGoneWhenBoundIsNeverCalledBack) {
    int taps = 0;
    std::weak_ptr<void> gone;
    {
        auto owner = std::make_shared<int>(0);
        gone = owner;
    }
    ASSERT_TRUE(gone.expired());
    train_ui::OnEnded(button.Get(), [&taps] { ++taps; }, gone);
    TapButton();
    EXPECT_EQ(taps, 0);
    // the tap did reach the button: an unguarded binding beside it runs
    train_ui::OnEnded(button.Get(), [&taps] { taps += 10; });
    TapButton();
    EXPECT_EQ(taps, 10);
}

}  // namespace
