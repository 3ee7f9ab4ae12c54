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
