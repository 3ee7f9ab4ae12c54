#include "support/screen_driver.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/image_widgets.h"
#include "engine/ui/label_widgets.h"
#include "engine/ui/panel.h"
#include "support/ui_fixture.h"

namespace engine {
namespace {

class ScreenDriverTest : public testing_support::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        group_ = AddGroup(kNormalPriority);
        auto root = MakeRef<Panel>();
        root->SetName("mail");
        root->SetSize({960, 640});
        auto panel = MakeRef<Panel>();
        panel->SetName("panel");
        panel->SetSize({400, 300});
        panel->SetPosition({100, 100});
        auto btn = MakeRef<Button>();
        btn->SetName("btnDelete");
        btn->SetSize({100, 40});
        btn->SetPosition({200, 150});
        btn->LoadTextures("del.png", "del_on.png", "");
        btn->AddTouchEventListener([this](Widget*, TouchEventType t) { taps += t == TouchEventType::Ended; });
        auto lbl = MakeRef<Label>();
        lbl->SetName("lblCount");
        lbl->SetTextDirect("3");
        panel->AddChild(btn);
        panel->AddChild(lbl);
        root->AddChild(panel);
        group_->AddWidget(root);
        panel_ = panel.Get();
    }
    RefPtr<TouchGroup> group_;
    Panel* panel_ = nullptr;
    int taps = 0;
};

TEST_F(ScreenDriverTest, TapsByNamePathAndReadsTheScreenBack) {
    driver_.Tap("mail/panel/btnDelete");
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(driver_.TextOf("mail.lblCount"), "3");
    EXPECT_EQ(driver_.ImageOf("btnDelete"), "del.png");
    EXPECT_TRUE(driver_.IsVisible("lblCount"));
    panel_->SetVisible(false);
    EXPECT_FALSE(driver_.IsVisible("lblCount"));  // hidden through its parent
    std::string dump = driver_.Dump();
    EXPECT_NE(dump.find("Button 'btnDelete' pos=(200,150) size=(100,40) touch"), std::string::npos) << dump;
}

TEST_F(ScreenDriverTest, MissingWidgetsAndUnmetConditionsFailTheTestWithContext) {
    EXPECT_NONFATAL_FAILURE(driver_.Tap("mail/nothing"), "no widget 'mail/nothing'");
    EXPECT_NONFATAL_FAILURE(driver_.StepUntil([] { return false; }, 3, "the box shown"),
                            "still not the box shown after 3 frames");
    int frames = 0;
    EXPECT_TRUE(driver_.StepUntil([&] { return ++frames > 2; }, 5, "three checks"));
}

// A tap that another widget or layer takes, or that nothing takes, did not reach what the test
// named: it fails and says what it reached.
TEST_F(ScreenDriverTest, ATapThatReachesAnotherWidgetOrNothingFails) {
    auto cover = MakeRef<Panel>();
    cover->SetName("offer");
    cover->SetSize({960, 640});
    cover->SetTouchEnabled(true);
    auto overGroup = AddGroup(kPopWindowPriority);
    overGroup->AddWidget(cover);
    bool reached = true;
    EXPECT_NONFATAL_FAILURE(reached = driver_.Tap("mail/panel/btnDelete"), "reached ?/?/offer instead");
    EXPECT_FALSE(reached);
    EXPECT_EQ(taps, 0);
    overGroup->RemoveFromParent();

    auto layer = MakeRef<TouchLayer>();
    layer->SetName("busy");
    layer->SetTouchHandler(kPopWindowPriority, true, TouchCallbacks{[](const Touch&) { return true; }, {}, {}, {}});
    scene_->AddChild(layer);
    EXPECT_NONFATAL_FAILURE(driver_.Tap("btnDelete"), "reached the handler of ?/busy instead");
    layer->RemoveFromParent();

    group_->SetTouchEnabled(false);
    EXPECT_NONFATAL_FAILURE(driver_.Tap("btnDelete"), "reached nothing instead");
    group_->SetTouchEnabled(true);
    EXPECT_TRUE(driver_.Tap("btnDelete"));
    EXPECT_EQ(taps, 1);
}

// A tap at a point says what took it, which reaches the widgets around it too.
TEST_F(ScreenDriverTest, ATapReachesAWidgetThroughOneInsideItAndTellsWhatItHit) {
    auto* btn = driver_.Find("btnDelete");
    ASSERT_NE(btn, nullptr);
    EXPECT_TRUE(driver_.Tap(*btn));
    testing_support::TapHit hit = driver_.TapAt(driver_.CentreOf(*btn));
    EXPECT_EQ(hit.widget.Get(), btn);
    EXPECT_TRUE(hit.Reached(*panel_));
    EXPECT_FALSE(hit.Reached(*driver_.Find("lblCount")));
    EXPECT_EQ(taps, 2);
    EXPECT_EQ(driver_.TapAt({5, 5}).what, "nothing");  // outside the panel: the root takes no touch
}

TEST_F(ScreenDriverTest, TypesIntoAnEditBoxFoundByName) {
    auto box = MakeRef<EditBox>(Size{200, 40}, "bg.png");
    box->SetName("editName");
    box->SetMaxLength(2);
    group_->AddChild(box);
    driver_.Type("editName", "abc");
    EXPECT_EQ(driver_.TextOf("editName"), "ab");
}

}  // namespace
}  // namespace engine
