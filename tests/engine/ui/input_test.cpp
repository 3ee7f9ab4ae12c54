// Input and feedback the screens rely on: text fields taking typed text, page views taken over
// from a child keeping the whole drag, scroll views reporting their ends, and the small
// made-in-code forms (bitmap labels, progress timer type).
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "engine/file_utils.h"
#include "engine/progress_timer.h"
#include "engine/text_metrics.h"
#include "engine/ui/edit_box.h"
#include "engine/ui/button.h"
#include "engine/ui/label_widgets.h"
#include "engine/ui/page_view.h"
#include "engine/ui/scroll_view.h"
#include "support/temp_dir.h"
#include "support/ui_fixture.h"

namespace engine {
namespace {

// Gives the text field tests a ready-made field and one shared trace, so events from two fields
// can be compared in a single order.
class Input : public testing_support::UiTest {
protected:
    RefPtr<TextField> Field(const std::string& name, Vec2 at) {
        auto f = MakeRef<TextField>();
        f->SetName(name);
        f->SetSize({200, 40});
        f->SetPosition(at);
        // The name is captured by value because the listener outlives this call. Each entry holds
        // the text as it stands after the event, as in "txtName:insert:ab".
        f->AddEventListener([this, name](TextField* tf, TextFieldEvent e) {
            // Indexed by the event's number, so these words must stay in the order of
            // TextFieldEvent. A new event kind needs a word here, or the lookup runs past the end.
            const char* kinds[] = {"attach", "detach", "insert", "delete"};
            trace.push_back(name + ":" + kinds[static_cast<int>(e)] + ":" + tf->GetText());
        });
        return f;
    }
    std::vector<std::string> trace;
};

TEST_F(Input, TapOnATextFieldStartsTypingAndTheDriverTypesIntoIt) {
    auto group = AddGroup(0);
    auto name = Field("txtName", {300, 300});
    name->SetMaxLengthEnabled(true);
    name->SetMaxLength(3);
    auto note = Field("txtNote", {300, 100});
    group->AddWidget(name);
    group->AddWidget(note);
    driver_.Tap("txtName");
    EXPECT_TRUE(name->IsAttachedWithIme());
    driver_.Type("txtName", "ab");
    // Two characters arrive with room for one: "ab" plus the first makes three characters but five
    // bytes. The field keeps what fits and raises a single insert event.
    driver_.Type("txtName", "中文");  // cut at three characters, not bytes
    // Takes away the whole last character, all three of its bytes.
    name->DeleteBackward();
    EXPECT_EQ(driver_.TextOf("txtName"), "ab");
    // The old field's detach must come before the new field's attach, as the trace below checks.
    driver_.Tap("txtNote");  // one keyboard: the other field gives it up
    driver_.Type(*note, "x");
    // Committing also gives up the keyboard, which is why no field is attached at the end.
    driver_.Commit(*note);
    EXPECT_EQ(trace, (std::vector<std::string>{"txtName:attach:", "txtName:insert:ab", "txtName:insert:ab中",
                                               "txtName:delete:ab", "txtName:detach:ab", "txtNote:attach:",
                                               "txtNote:insert:x", "txtNote:detach:x"}));
    EXPECT_FALSE(TextField::Attached());
}

TEST_F(Input, TextFieldLeavingTheScreenGivesUpTheKeyboardAndMasksPasswords) {
    auto group = AddGroup(0);
    auto pass = Field("txtPass", {300, 300});
    pass->SetPasswordEnabled(true);
    pass->SetPlaceHolder("password");
    group->AddWidget(pass);
    // The placeholder shows in clear while the field is empty; only typed text is masked.
    EXPECT_EQ(pass->GetDisplayText(), "password");
    // No tap comes first: typing through the driver attaches the field by itself, or there would
    // be no detach to record below.
    driver_.Type("txtPass", "秘密1");
    // One star for each character, not for each byte: the text is three characters in seven bytes.
    EXPECT_EQ(pass->GetDisplayText(), "***");
    EXPECT_EQ(pass->GetText(), "秘密1");
    // The local pass still holds the field, so it is leaving the tree that releases the keyboard,
    // not the field's destruction.
    pass->RemoveFromParent();
    EXPECT_FALSE(TextField::Attached());
    EXPECT_EQ(trace.back(), "txtPass:detach:秘密1");
}

// A one-line field never shows its text past its own box: like a native field it keeps the end
// of a long text, where the typing goes, and lets the start go out of sight.
TEST_F(Input, FieldsShowTheEndOfATextTooLongForThemInsideTheirBox) {
    // The edit box is 180 wide and the field 200, so each must cut the text to its own width.
    auto box = MakeRef<EditBox>(Size{180, 40}, "");
    box->SetFontSize(24);
    auto field = Field("txtLong", {300, 300});
    field->SetFontSize(24);
    struct Case {
        const char* name;
        bool password;
        const char* text;
        const char* shownEnd;
    };
    for (const Case& c : {Case{"twenty masked", true, "abcdefghij0123456789", "****"},
                          Case{"twelve wide", false, "一二三四五六七八九十甲乙", "甲乙"},
                          Case{"short", false, "ab12", "ab12"}}) {
        SCOPED_TRACE(c.name);
        box->SetPasswordMode(c.password);
        box->SetText(c.text);
        field->SetPasswordEnabled(c.password);
        field->SetText(c.text);
        for (const auto& [shown, width, fontSize] : {std::tuple{box->GetDisplayText(), 180.0f, 24.0f},
                                                     std::tuple{field->GetDisplayText(), 200.0f, 24.0f}}) {
            EXPECT_LE(TextWidth(shown, fontSize), FieldTextWidth(width)) << shown;
            EXPECT_TRUE(shown.ends_with(c.shownEnd)) << shown;
            // Only the short case has a text equal to its expected end; the two long ones must be
            // cut.
            if (std::string(c.text) != c.shownEnd) {
                // The unused space must be less than one font size, 24 here. This catches a field
                // that cuts away more than it has to.
                EXPECT_GT(TextWidth(shown, fontSize), FieldTextWidth(width) - fontSize) << "as much as fits shows: " << shown;
            } else {
                EXPECT_EQ(shown, c.password ? std::string(4, '*') : std::string(c.text));
            }
        }
    }
    EXPECT_EQ(box->GetText(), "ab12") << "only what shows is cut";
}

TEST_F(Input, PageViewTakingADragOverFromAChildKeepsItsFirstPoints) {
    auto group = AddGroup(0);
    auto pages = MakeRef<PageView>();
    pages->SetSize({300, 200});
    group->AddWidget(pages);
    for (int i = 0; i < 2; ++i) {
        auto page = MakeRef<Panel>();
        page->SetSize({300, 200});
        auto btn = MakeRef<Button>();
        // The button fills its page, so the touch begins on a child and the page view has to take
        // it over during the drag.
        btn->SetSize({300, 200});
        btn->SetPosition({150, 100});
        page->AddChild(btn);
        pages->AddPage(page);
    }
    auto& d = TouchDispatcher::Get();
    d.TouchBegan(1, {250, 100});
    // Sixteen moves of 5 make 80. The small steps let the hand-over fall partway through, so a
    // page view that counted only from there would stand short of -80.
    for (int i = 1; i <= 16; ++i) d.TouchMoved(1, {250.0f - 5.0f * static_cast<float>(i), 100});
    EXPECT_EQ(pages->GetPage(0)->GetPosition().x, -80);  // the whole drag, not the part after the hand-over
    // Ends where the last move left off, so the release adds no distance.
    d.TouchEnded(1, {170, 100});
    pages->Update(10);
    EXPECT_EQ(pages->GetCurPageIndex(), 1);  // 80 is past a quarter of the width
}

TEST_F(Input, ScrollViewReportsReachingItsTopAndBottomOncePerArrival) {
    auto group = AddGroup(0);
    auto list = MakeRef<ListView>();
    list->SetSize({200, 200});
    list->SetAnchorPoint({0, 0});
    group->AddWidget(list);
    // Four rows of 100 in a 200 view leave 200 to scroll: y is 0 at the bottom and -200 at the
    // top.
    for (int i = 0; i < 4; ++i) {
        auto row = MakeRef<Widget>();
        row->SetSize({200, 100});
        list->PushBackCustomItem(row);
    }
    std::vector<std::string> events;
    list->AddEventListener([&](ScrollView*, ScrollEvent e) {
        if (e == ScrollEvent::ScrollToTop) events.push_back("top");
        if (e == ScrollEvent::ScrollToBottom) events.push_back("bottom");
    });
    list->JumpToBottom();
    list->JumpToBottom();  // already there
    // Goes from 0 to -50, which reaches neither end and so must report nothing. The next drag asks
    // for 170 more, past -200, and must still report the top just once.
    driver_.Drag({100, 150}, {100, 100});  // a quarter of the way up
    driver_.Drag({100, 190}, {100, 20});   // and on past the top
    list->ScrollToBottom(0.2f);
    // Three steps of 0.1 outlast the 0.2 scroll, and the step after the arrival must not report
    // the bottom again.
    driver_.Step(0.1f, 3);
    EXPECT_EQ(events, (std::vector<std::string>{"bottom", "top", "bottom"}));
}

TEST_F(Input, BitmapLabelMadeInCodeIsSizedByItsFontAndTextAndCentred) {
    test_support::TempDir res;
    // The label reads its font file through these roots, so they must be set before Create.
    FileUtils::Shared().Reset({res.Path(), res.Path() / "writable"});
    res.Write("number_red.fnt", R"({"size": 30})");
    auto label = BitmapLabel::Create("123", "number_red.fnt");
    EXPECT_EQ(label->GetFntFile(), "number_red.fnt");
    EXPECT_EQ(label->GetText(), "123");
    // Three digits at size 30 come to 45 wide, 15 for each, and the height is the font size.
    EXPECT_EQ(label->GetSize(), (Size{45, 30}));
    EXPECT_EQ(label->GetAnchorPoint(), (Vec2{0.5f, 0.5f}));
    // Puts the default roots back before res goes out of scope and its folder with it.
    FileUtils::Shared().Reset(FileRoots{});
}

TEST_F(Input, ProgressTimerTypeIsSetAndTheBarIsTheDefault) {
    ProgressTimer timer(MakeRef<Sprite>());
    EXPECT_EQ(timer.GetType(), ProgressTimerType::Bar);
    timer.SetType(ProgressTimerType::Radial);
    // Setting the percentage must leave the type chosen above as it is.
    timer.SetPercentage(40);
    EXPECT_EQ(timer.GetType(), ProgressTimerType::Radial);
    EXPECT_EQ(timer.GetPercentage(), 40);
}

}  // namespace
}  // namespace engine
