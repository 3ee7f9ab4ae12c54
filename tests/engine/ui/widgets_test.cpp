/*
 * Checks how single widgets and nodes behave: button looks, edit boxes, a check box, label
 * metrics, clipping, timed progress, grey sprites and menus. Tests of pure state build an object
 * and read it back, while those that need touches or time put it in the fixture's scene and drive
 * it with taps and steps. The edit box tests share one rule: typing and deleting act on the box
 * that is being edited, and limits count characters, not bytes.
 */
#include <algorithm>

#include <gtest/gtest.h>
#include <fmt/format.h>

#include "engine/action_composite.h"
#include "engine/action_instant.h"
#include "engine/clipping_node.h"
#include "engine/gray_sprite.h"
#include "engine/label_node.h"
#include "engine/progress_timer.h"
#include "engine/ui/button.h"
#include "engine/ui/edit_box.h"
#include "engine/ui/label_widgets.h"
#include "engine/ui/menu.h"
#include "support/ui_fixture.h"

namespace engine {
namespace {

using testing_support::UiTest;

TEST(ButtonLookTable, LookForEachBrightHighlightedTouchedCombination) {
    struct Row { bool bright, highlighted, touched; ButtonLook look; const char* shown; };
    // Not being bright outranks the other two flags. For a bright button, either a highlight or a
    // touch is enough for the pressed look.
    const Row rows[] = {
        {true, false, false, ButtonLook::Normal, "n.png"},   {true, true, false, ButtonLook::Pressed, "p.png"},
        {true, false, true, ButtonLook::Pressed, "p.png"},   {true, true, true, ButtonLook::Pressed, "p.png"},
        {false, false, false, ButtonLook::Disabled, "d.png"}, {false, true, true, ButtonLook::Disabled, "d.png"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(fmt::format("{}{}{}", r.bright, r.highlighted, r.touched));
        auto b = MakeRef<Button>();
        b->SetSize({100, 100});
        b->LoadTextures("n.png", "p.png", "d.png");
        b->SetBright(r.bright);
        b->SetHighlighted(r.highlighted);
        // The touch is handed straight to the button at its middle, so no scene or dispatcher is
        // needed.
        if (r.touched) b->HandleTouchBegan(Touch{1, b->ConvertToWorldSpace({50, 50}), {}, {}});
        EXPECT_EQ(b->GetLook(), r.look);
        EXPECT_EQ(b->GetShownImage().name, r.shown);
    }
}

// Gives these tests a suite name of their own on top of the common scene and driver.
class EditBoxTest : public UiTest {};

TEST_F(EditBoxTest, TypingIsCutByCharactersAndEventsComeInOrder) {
    auto box = MakeRef<EditBox>(Size{230, 50}, "bg.png", kCardInfoPriority);
    box->SetMaxLength(7);
    box->SetPosition({300, 300});
    scene_->AddChild(box);
    std::vector<std::string> trace;
    box->RegisterEventHandler([&](EditBoxEvent e, EditBox*) {
        // Indexed by the event's number, so the names must stay in the order of EditBoxEvent.
        const char* names[] = {"began", "ended", "changed", "return"};
        trace.push_back(names[static_cast<int>(e)]);
    });
    driver_.TapAt({300, 300});
    EXPECT_TRUE(box->IsEditing());
    driver_.Type(*box, "一二三四五六七八");
    // Eight characters were typed against a maximum of 7. Each takes three bytes in UTF-8, so a
    // limit in bytes would have stopped after two.
    EXPECT_EQ(box->GetText(), "一二三四五六七");
    driver_.TapAt({800, 600});  // a touch outside closes the keyboard
    // Each accepted character reports its own change, which makes seven; the refused eighth
    // reports nothing.
    EXPECT_EQ(trace, (std::vector<std::string>{"began", "changed", "changed", "changed", "changed", "changed",
                                               "changed", "changed", "ended", "return"}));
}

TEST_F(EditBoxTest, AProgramTextIsKeptWholeAndTypingStaysRefusedPastTheMaximum) {
    auto box = MakeRef<EditBox>(Size{230, 50}, "bg.png");
    box->SetMaxLength(3);
    box->SetPosition({300, 300});
    scene_->AddChild(box);
    // The maximum of 3 holds back typing only, so a longer text set by the program stays whole.
    box->SetText("abcde");
    EXPECT_EQ(box->GetText(), "abcde") << "nothing is cut after the fact";
    EXPECT_EQ(box->GetDisplayText(), "abcde");
    driver_.TapAt({300, 300});
    driver_.Type(*box, "f");
    EXPECT_EQ(box->GetText(), "abcde");
    // Three deletions bring the five characters down to "ab". One place is then free: "x" fills it
    // and "y" is refused.
    box->DeleteBackward();
    box->DeleteBackward();
    box->DeleteBackward();
    driver_.Type(*box, "xy");
    EXPECT_EQ(box->GetText(), "abx") << "typing stops at the maximum";
}

TEST_F(EditBoxTest, BackspaceRemovesWholeCharactersOnlyWhileEditing) {
    auto box = MakeRef<EditBox>(Size{230, 50}, "bg.png");
    scene_->AddChild(box);
    int changed = 0;
    box->RegisterEventHandler([&](EditBoxEvent e, EditBox*) { changed += e == EditBoxEvent::Changed; });
    box->SetText("ab");
    box->DeleteBackward();  // the keyboard is closed
    EXPECT_EQ(box->GetText(), "ab");
    driver_.Type(*box, "名");
    // One backspace takes all three bytes of the character; removing a single byte would leave
    // broken UTF-8.
    box->DeleteBackward();
    EXPECT_EQ(box->GetText(), "ab");
    box->DeleteBackward();
    box->DeleteBackward();
    box->DeleteBackward();  // nothing left: no event
    EXPECT_EQ(box->GetText(), "");
    // One change for the typed character and three for the deletions that removed something.
    // SetText, the deletion with the keyboard closed and the one on empty text add none.
    EXPECT_EQ(changed, 4);
}

TEST_F(EditBoxTest, PasswordMasksTheShownTextAndHiddenBoxesTakeNoTouch) {
    auto box = MakeRef<EditBox>(Size{180, 40}, "bg.png", -3);
    box->SetPasswordMode(true);
    box->SetPlaceHolder("密码");
    box->SetPosition({100, 100});
    scene_->AddChild(box);
    // The placeholder is shown as it is, since only entered text is masked.
    EXPECT_EQ(box->GetDisplayText(), "密码");
    box->SetText("ab密");
    // One star for each character: the text has three characters but five bytes.
    EXPECT_EQ(box->GetDisplayText(), "***");
    EXPECT_EQ(box->GetText(), "ab密");
    box->SetVisible(false);
    driver_.TapAt({100, 100});
    EXPECT_FALSE(box->IsEditing());
}

// The password box swallows the tap, so the account box can't learn of it as a touch outside
// itself. It must still end its editing when the other box starts.
TEST_F(EditBoxTest, TappingAnotherBoxMovesTheKeyboardThereWhicheverBoxTakesTheTapFirst) {
    auto account = MakeRef<EditBox>(Size{180, 40}, "bg.png");
    auto password = MakeRef<EditBox>(Size{180, 40}, "bg.png");
    account->SetPosition({100, 200});
    password->SetPosition({100, 100});
    scene_->AddChild(account);
    scene_->AddChild(password);  // drawn above: served first, and it swallows the tap
    std::vector<std::string> events;
    account->RegisterEventHandler([&](EditBoxEvent e, EditBox*) { events.push_back(e == EditBoxEvent::Ended ? "account ended" : "account"); });
    driver_.TapAt({100, 200});
    ASSERT_TRUE(account->IsEditing());
    driver_.TapAt({100, 100});
    EXPECT_TRUE(password->IsEditing());
    EXPECT_FALSE(account->IsEditing()) << "the first box gave the keyboard up";
    EXPECT_NE(std::find(events.begin(), events.end(), "account ended"), events.end());
    // Only the box that now has the keyboard may change.
    password->TypeText("x");
    EXPECT_EQ(account->GetText(), "");
    EXPECT_EQ(password->GetText(), "x");
}

TEST_F(EditBoxTest, CheckBoxListenerHearsTapsOnly) {
    auto group = AddGroup(0);
    auto chk = MakeRef<CheckBox>();
    chk->SetSize({40, 40});
    chk->SetPosition({50, 50});
    group->AddWidget(chk);
    std::vector<CheckBoxEvent> seen;
    chk->AddEventListener([&](CheckBox*, CheckBoxEvent e) { seen.push_back(e); });
    // Selecting from code changes the state without an event, which is why the first tap reports
    // Unselected.
    chk->SetSelectedState(true);
    driver_.TapAt({50, 50});
    driver_.TapAt({50, 50});
    EXPECT_EQ(seen, (std::vector<CheckBoxEvent>{CheckBoxEvent::Unselected, CheckBoxEvent::Selected}));
}

TEST(LabelMetrics, AlignmentCodesPlaceLinesInAFixedArea) {
    auto label = MakeRef<Label>();
    label->SetFontSize(20);
    label->SetTextAreaSize({100, 60});
    label->SetTextDirect("ab");  // 20 wide, one line of 20
    struct Row { int h, v; float x, y; };
    // Codes 0, 1 and 2 mean left, centre, right and top, centre, bottom, with y measured up from
    // the area's lower edge. Centred, the line sits at x = (100 - 20) / 2 = 40 and y = (60 - 20) /
    // 2 = 20.
    const Row rows[] = {{0, 0, 0, 40}, {1, 1, 40, 20}, {2, 2, 80, 0}};
    for (const auto& r : rows) {
        label->SetTextHorizontalAlignment(r.h);
        label->SetTextVerticalAlignment(r.v);
        auto lines = label->Lines().lines;
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].x, r.x);
        EXPECT_EQ(lines[0].y, r.y);
    }
    label->SetTextDirect("一二三四五六");  // 120 wide: wraps at 100
    EXPECT_EQ(label->Lines().lines.size(), 2u);
    auto bmp = MakeRef<BitmapLabel>();
    bmp->SetText("123");
    // Each digit counts as 12 wide, so three make 36 and the five below make 60.
    EXPECT_EQ(bmp->GetSize(), (Size{36, 24}));
    bmp->SetText("12345");
    EXPECT_EQ(bmp->GetSize().width, 60);
    TextLabel plain("LV", "Arial", 22);
    // Latin letters count as half the font size: two of 11 make 22.
    EXPECT_EQ(plain.GetContentSize(), (Size{22, 22}));
}

TEST(ClippingRegions, InvertedRectangleClipsTheInsideAndStencilIsReplaceable) {
    auto stencil = MakeRef<Node>();
    stencil->SetContentSize({100, 50});
    stencil->SetPosition({200, 100});
    ClippingNode clip(stencil);
    Rect screen{{0, 0}, {960, 640}};
    auto inside = clip.VisibleRegions(screen);
    ASSERT_EQ(inside.size(), 1u);
    EXPECT_EQ(inside[0].origin, (Vec2{200, 100}));
    clip.SetInverted(true);
    auto around = clip.VisibleRegions(screen);
    // What is left of the screen around a rectangle is cut into four rectangles.
    ASSERT_EQ(around.size(), 4u);
    float area = 0;
    for (const auto& r : around) {
        area += r.size.width * r.size.height;
        EXPECT_FALSE(r.Contains({250, 125}));  // the stencil inside is clipped
    }
    // An overlap or a gap between the four would change the sum from 614400 - 5000 = 609400.
    EXPECT_FLOAT_EQ(area, 960 * 640 - 100 * 50);
    auto next = MakeRef<Node>();
    clip.SetStencil(next);
    EXPECT_EQ(clip.GetStencil(), next.Get());
}

// Groups the tests of progress and grey drawing on the common fixture.
class TimedNodes : public UiTest {};

TEST_F(TimedNodes, ProgressReachesExactlyOneHundredAndItsCallbackRunsOnce) {
    auto timer = MakeRef<ProgressTimer>(MakeRef<Sprite>());
    scene_->AddChild(timer);
    int done = 0;
    timer->RunAction(MakeRef<Sequence>(RefPtr<TimedAction>(MakeRef<ProgressFromTo>(0.5f, 1.0f, 100.0f)),
                                       RefPtr<TimedAction>(MakeRef<CallFunc>([&] { ++done; }))));
    // Steps of 0.15 s don't meet the 0.5 s end: the fourth lands at 0.6 s. The percentage must
    // stop at exactly 100, and the two steps after it must not run the callback again.
    driver_.Step(0.15f, 6);
    EXPECT_EQ(timer->GetPercentage(), 100);
    EXPECT_EQ(done, 1);
}

TEST_F(TimedNodes, GraySpriteGreyOnThenOffRestoresColour) {
    auto gray = GraySprite::CreateWithSpriteFrameName("loser.png");
    gray->SetColor({200, 100, 50});
    EXPECT_FALSE(gray->IsGray());
    EXPECT_EQ(gray->GetDrawnColor(), (Color3{200, 100, 50}));
    gray->SetGray(true);
    // The grey is weighted, not the plain average of about 117: the usual weights 0.299, 0.587 and
    // 0.114 give 59.8 + 58.7 + 5.7 = 124.2.
    EXPECT_EQ(gray->GetDrawnColor(), (Color3{124, 124, 124}));
    gray->SetGray(false);
    // The colour that was set is kept while grey is on, so switching it off needs no new SetColor.
    EXPECT_EQ(gray->GetDrawnColor(), (Color3{200, 100, 50}));
    EXPECT_EQ(gray->GetImageName(), "loser.png");
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Gives the menu test its scene, touch groups and driver.
class MenuTest : public testing_support::UiTest {};

TEST_F(MenuTest, ImageItemCallsBackOnTapOnlyWhileShown) {
    auto menu = MakeRef<Menu>(-513);
    int taps = 0;
    auto item = MakeRef<MenuItemImage>("pub_btn_yellow.png", "pub_btn_yellow_01.png", [&] { ++taps; });
    item->SetContentSize({120, 50});
    item->SetPosition({400, 60});
    menu->AddItem(item);
    auto group = AddGroup(kNormalPriority);
    int below = 0;
    auto btn = MakeRef<Button>();
    btn->SetSize({400, 400});
    // The button spans 200 to 600 across and 0 to 400 up, so the point (400, 60) lies in both it
    // and the menu item.
    btn->SetPosition({400, 200});
    btn->AddTouchEventListener([&](Widget*, TouchEventType t) { below += t == TouchEventType::Ended; });
    group->AddWidget(btn);
    scene_->AddChild(menu);
    // The touch is sent in two halves so that the pressed image can be read between them.
    auto& d = TouchDispatcher::Get();
    d.TouchBegan(1, {400, 60});
    EXPECT_EQ(item->GetShownImage().name, "pub_btn_yellow_01.png");
    d.TouchEnded(1, {400, 60});
    EXPECT_EQ(item->GetShownImage().name, "pub_btn_yellow.png");
    menu->SetVisible(false);
    driver_.TapAt({400, 60});
    // The first tap went to the item alone and the second to the button alone; had the shown menu
    // let its tap through, the button's count would be 2.
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(below, 1);  // the hidden menu let the tap through
}

}  // namespace
}  // namespace engine
