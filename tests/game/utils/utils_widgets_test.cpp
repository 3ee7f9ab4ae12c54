/*
 * Drives the widget helpers of Utils in a test scene with simulated taps: the popup of entry
 * buttons, the enabling of a button and the slider tied to a list. The fixture replaces the click
 * sound and the message box with lambdas that append to a shared trace, and the entries' callbacks
 * append there too. One vector therefore shows both what happened and in which order. Layout
 * numbers depend on the button picture, which the fixture writes to a temporary folder before a
 * test body runs.
 */
#include <gtest/gtest.h>

#include "engine/engine_test_util.h"
#include "engine/file_utils.h"
#include "engine/text_metrics.h"
#include "engine/ui/touch_group.h"
#include "game/utils/utils.h"
#include "support/temp_dir.h"
#include "support/ui_fixture.h"

namespace {

using engine::MakeRef;
using engine::Vec2;

// Owns the resource folder, the Utils under test and the trace. The service lambdas capture this,
// so they may only run while the fixture lives.
class UtilsWidgets : public testing_support::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // the entries' button image, so the buttons are as large as the player sees them
        engine::FileUtils::Shared().Reset({res.Path(), res.Path() / "writable"});
        res.Write(utils.Services().sImagesPath + "/common/pub_btn_yellow.png", engine::test::PngHeader(120, 44));
        utils.Services().PlayClick = [this] { trace.push_back("click"); };
        utils.Services().ShowMessageBox = [this](const std::string& t) { trace.push_back("box:" + t); };
    }
    // A button in a screen group at (x, y).
    engine::Button* TappedAt(float x, float y) {
        auto screen = AddGroup(engine::kNormalPriority);
        auto b = MakeRef<engine::Button>();
        b->SetSize({80, 40});
        b->SetPosition({x, y});
        screen->AddWidget(b);
        return b.Get();
    }
    std::vector<BtnEntry> Entries(int n) {
        std::vector<BtnEntry> list;
        for (int i = 0; i < n; ++i) {
            std::string name = "entry" + std::to_string(i + 1);
            // The name is captured by value, since the callback runs long after the loop variable
            // is gone.
            list.push_back({name, [this, name] { trace.push_back(name); }});
        }
        return list;
    }
    void TearDown() override {
        UiTest::TearDown();
        // FileUtils is shared by the whole process, so its roots must not keep pointing at this
        // fixture's folder when the next test starts.
        engine::FileUtils::Shared().Reset(engine::FileRoots{});
    }
    test_support::TempDir res;
    Utils utils;
    std::vector<std::string> trace;
};

TEST_F(UtilsWidgets, PopupOfThreeEntriesIs156HighWithButtonsAt130_78_26) {
    auto shield = utils.CreateButtonPanel(TappedAt(500, 300), Entries(3));
    ASSERT_TRUE(shield);
    auto* window = dynamic_cast<engine::Panel*>(shield->GetWidgetChildren().at(0));
    ASSERT_TRUE(window);
    // Each entry takes a row of 52, so three give 156. The buttons sit at the row centres: 156 -
    // 26 = 130, then 78, then 26. The x of 70 is half the width of 140.
    EXPECT_EQ(window->GetSize(), (engine::Size{140, 156}));
    // The tapped button's position falls a tenth in from the window's left edge and a tenth below
    // its top.
    EXPECT_EQ(window->GetAnchorPoint(), (Vec2{0.1f, 0.9f}));
    EXPECT_EQ(window->GetPosition(), (Vec2{500, 300}));
    EXPECT_EQ(window->GetBackGroundImageCapInsets().size, (engine::Size{25, 31}));
    std::vector<float> ys;
    std::vector<std::string> titles;
    for (auto* w : window->GetWidgetChildren()) {
        auto* b = dynamic_cast<engine::Button*>(w);
        ys.push_back(b->GetPosition().y);
        titles.push_back(b->GetTitleText());
        EXPECT_EQ(b->GetPosition().x, 70);
        EXPECT_EQ(b->GetSize(), (engine::Size{120, 44}));  // inside the window, whatever its picture
        EXPECT_EQ(b->GetTitleColor(), (engine::Color3{67, 35, 28}));
        EXPECT_EQ(b->GetTitleFontSize(), 20);
    }
    // The first entry is on top, because y grows upwards.
    EXPECT_EQ(ys, (std::vector<float>{130, 78, 26}));
    EXPECT_EQ(titles, (std::vector<std::string>{"entry1", "entry2", "entry3"}));
    EXPECT_EQ(engine::TouchDispatcher::Get().GetPriority(shield->GetParent()), -128);
}

TEST_F(UtilsWidgets, PopupNearTheBottomRightIsRaisedAndKeptInsideTheScreen) {
    auto shield = utils.CreateButtonPanel(TappedAt(955, 20), Entries(2));
    auto* window = shield->GetWidgetChildren().at(0);
    // Two entries make the window 104 high. With the anchor at (0.1, 0.9), 126 of the width lies
    // right of the position and 93.6 of the height below it. So x is held at 960 - 126 = 834, and
    // y is raised from 20 to 104, which leaves the lower edge at 104 - 93.6 = 10.4.
    EXPECT_EQ(window->GetPosition(), (Vec2{834, 104}));
    // its lower edge stays a tenth of its height above the screen's bottom, its right edge on the screen's
    EXPECT_FLOAT_EQ(window->ConvertToWorldSpace({0, 0}).y, 10.4f);
    EXPECT_FLOAT_EQ(window->ConvertToWorldSpace({140, 0}).x, 960.0f);
}

// Titles of four characters stay on their buttons, whatever size the button picture has.
TEST_F(UtilsWidgets, FourCharacterTitlesFitTheirButtons) {
    // Replaces the 120 by 44 picture from SetUp before the panel is built. A button that simply
    // took its picture's size would now be only 64 wide.
    res.Write(utils.Services().sImagesPath + "/common/pub_btn_yellow.png", engine::test::PngHeader(64, 40));
    auto shield = utils.CreateButtonPanel(TappedAt(400, 400), {{"加为好友", [] {}}, {"转让会长", [] {}}});
    auto* window = shield->GetWidgetChildren().at(0);
    for (auto* w : window->GetWidgetChildren()) {
        auto* b = dynamic_cast<engine::Button*>(w);
        ASSERT_NE(b, nullptr);
        EXPECT_LE(engine::TextWidth(b->GetTitleText(), b->GetTitleFontSize()), b->GetSize().width) << b->GetTitleText();
        EXPECT_LE(b->GetSize().width, window->GetSize().width) << "inside the window";
    }
}

TEST_F(UtilsWidgets, TapOnAnEntryClosesThenCallsAndTapOnTheShieldOnlyCloses) {
    auto shield = utils.CreateButtonPanel(TappedAt(400, 400), Entries(3));
    auto* window = shield->GetWidgetChildren().at(0);
    // near the second button's upper-right corner, well away from its centre
    engine::Vec2 second = window->GetWidgetChildren().at(1)->ConvertToWorldSpace({115, 40});
    // Drops the test's own reference, so that from here the popup lives only through the scene, as
    // it would in the game.
    shield.Reset();
    driver_.TapAt(second);
    EXPECT_EQ(trace, (std::vector<std::string>{"click", "entry2"}));
    trace.clear();
    shield = utils.CreateButtonPanel(TappedAt(400, 400), Entries(1));
    // Keeps the group alive past the closing, so that its pointer can still be compared with the
    // scene's children.
    engine::RefPtr<engine::Node> group(shield->GetParent());
    auto* win = shield->GetWidgetChildren().at(0);
    // The buttons are 120 wide in a window of 140 and start at x = 10, so (5, 5) lies on bare
    // window background.
    driver_.TapAt(win->ConvertToWorldSpace({5, 5}));  // the window background reaches the shield
    EXPECT_EQ(trace, std::vector<std::string>{"click"});
    EXPECT_FALSE(scene_->HasChild(group.Get()));
}

TEST_F(UtilsWidgets, EmptyListShowsTheErrorAndNoPopup) {
    std::size_t before = scene_->GetChildrenCount();
    // The null button does no harm here: with an empty list the call ends in the message box and
    // returns an empty reference.
    EXPECT_FALSE(utils.CreateButtonPanel(nullptr, {}));
    EXPECT_EQ(trace, std::vector<std::string>{"box:tBtnList is error"});
    EXPECT_EQ(scene_->GetChildrenCount(), before);
}

TEST_F(UtilsWidgets, DisabledButtonLooksPressedAndIgnoresTaps) {
    auto* btn = TappedAt(200, 200);
    int taps = 0;
    // Counts completed taps only: the comparison adds 1 for Ended and 0 for the other touch
    // events.
    btn->AddTouchEventListener([&](engine::Widget*, engine::TouchEventType t) { taps += t == engine::TouchEventType::Ended; });
    utils.SetBtnEnabled(btn, false);
    driver_.TapAt({200, 200});
    EXPECT_EQ(btn->GetLook(), engine::ButtonLook::Pressed);
    EXPECT_TRUE(btn->IsVisible());
    EXPECT_EQ(taps, 0);
    utils.SetBtnEnabled(btn, true);
    driver_.TapAt({200, 200});
    EXPECT_EQ(btn->GetLook(), engine::ButtonLook::Normal);
    EXPECT_EQ(taps, 1);
}

TEST_F(UtilsWidgets, ScrollIndicatorFollowsTheListAndJumpsIt) {
    auto list = MakeRef<engine::ListView>();
    list->SetSize({200, 300});
    // Ten items of 100 make 1000 of content in a view of 300, so the list can scroll by 700.
    for (int i = 0; i < 10; ++i) {
        auto item = MakeRef<engine::Panel>();
        item->SetSize({200, 100});
        list->PushBackCustomItem(item);
    }
    auto slider = MakeRef<engine::Slider>();
    slider->SetSize({300, 20});
    utils.SetupScrollIndicator(list.Get(), slider.Get());
    list->JumpToTop();
    list->JumpToBottom();
    EXPECT_EQ(slider->GetPercent(), 100);
    list->JumpToTop();
    EXPECT_EQ(slider->GetPercent(), 0);
    EXPECT_TRUE(slider->IsVisible());
    auto screen = AddGroup(0);
    screen->AddWidget(slider);
    slider->SetPosition({500, 100});
    driver_.TapAt(slider->ConvertToWorldSpace({150, 10}));  // the middle of the bar
    EXPECT_EQ(slider->GetPercent(), 50);
    // Half of the 700 scroll range. This also shows that the link works both ways: list jumps move
    // the slider, and a tap on the slider moves the list.
    EXPECT_FLOAT_EQ(list->GetInnerContainer()->GetPosition().y, -350);

    auto shortList = MakeRef<engine::ListView>();
    shortList->SetSize({200, 300});
    auto fits = MakeRef<engine::Slider>();
    utils.SetupScrollIndicator(shortList.Get(), fits.Get());
    // An empty list has nothing to scroll, so the slider is hidden, yet it still accepts touches.
    EXPECT_FALSE(fits->IsVisible());
    EXPECT_TRUE(fits->IsTouchEnabled());
}

TEST_F(UtilsWidgets, ScrollIndicatorOutlivingItsListIsHarmless) {
    auto slider = MakeRef<engine::Slider>();
    slider->SetSize({300, 20});
    {
        auto list = MakeRef<engine::ListView>();
        list->SetSize({200, 300});
        for (int i = 0; i < 10; ++i) {
            auto item = MakeRef<engine::Panel>();
            item->SetSize({200, 100});
            list->PushBackCustomItem(item);
        }
        // The list's last reference held here ends with this block while the slider stays wired to
        // it. The tap below then runs the slider's handler without a list, and the slider must
        // still move to 50.
        utils.SetupScrollIndicator(list.Get(), slider.Get());
    }
    auto screen = AddGroup(0);
    screen->AddWidget(slider);
    slider->SetPosition({500, 100});
    driver_.TapAt(slider->ConvertToWorldSpace({150, 10}));
    EXPECT_EQ(slider->GetPercent(), 50);
}

}  // namespace
