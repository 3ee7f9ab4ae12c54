/*
 * Checks the one shared message box, gMessageBox, by asking for boxes, tapping them with driver_
 * and recording what comes back. A request puts the box on the top layer with its text, button row
 * and callback; a tap on a button or on the background closes it and may pass an answer to the
 * callback. While a box shows, a further request is dropped, so a test has to close one before it
 * asks for the next. The later tests reach the same box through screen_kit, Neighbours() and other
 * outside entry points.
 */
#include "game/ui/message_box.h"

#include <gtest/gtest.h>

#include "engine/log.h"
#include "engine/ui/button.h"
#include "game/media/sound_manager.h"
#include "framework_fixture.h"
#include "game/data/data_links.h"
#include "game/data/reader/reader_seams.h"
#include "game/net/net_neighbours.h"
#include "game/ui/screen_kit.h"
#include "game/utils/utils.h"

namespace framework_test {
namespace {

class MessageBoxTest : public FrameworkTest {
protected:
    // The layer may exist without being attached, so its parent decides whether the box is on
    // screen. isShown is the box's own flag and is checked separately.
    bool Showing() const { return gMessageBox->GetUILayer() != nullptr && gMessageBox->GetUILayer()->GetParent() != nullptr; }
    // A tap on the dimmed background beside the box.
    void TapBackground() { driver_.TapAt({20, 20}); }
    // Appends to answers, so a callback run twice shows as a second element. The lambda holds this
    // and must not be called once the fixture is gone.
    MessageBox::Callback Record() {
        return [this](int answer) { answers.push_back(answer); };
    }
    std::vector<int> answers;
};

TEST_F(MessageBoxTest, TextAloneShowsOneOkButtonOnTheTopLayer) {
    gMessageBox->ShowMessageBox("网络异常");
    ASSERT_TRUE(Showing());
    EXPECT_EQ(gMessageBox->GetUILayer()->GetParent(), gUICtl->GetTopLayer());
    EXPECT_EQ(engine::TouchDispatcher::Get().GetPriority(gMessageBox->GetUILayer()), UIMgr::POP_WINDOW_TOUCH_PRIORITY);
    EXPECT_TRUE(gMessageBox->isShown);
    EXPECT_EQ(driver_.TextOf("panelBox/lblContent"), "网络异常");
    EXPECT_TRUE(driver_.IsVisible("panelBox/panelNoTitle"));
    EXPECT_FALSE(driver_.IsVisible("panelBox/panelTitle"));
    // Both button rows have a btnOk, so the path has to name panel1 or panel2.
    EXPECT_TRUE(driver_.IsVisible("panelBox/panel1/btnOk"));
    EXPECT_FALSE(driver_.IsVisible("panelBox/panel2/btnNo"));
    EXPECT_EQ(CountAudio("playEffect res/sounds/confirmation_window.mp3 once"), 1);

    driver_.Tap("panelBox/panel1/btnOk");
    EXPECT_FALSE(Showing());
    EXPECT_FALSE(gMessageBox->isShown);
}

TEST_F(MessageBoxTest, BoxPopsFromAHundredthToFullSizeInATenthOfASecond) {
    gMessageBox->ShowMessageBox("x");
    // Read before any step, so this is the starting scale. The two steps of 0.05 s then add up to
    // the whole 0.1 s, and the first must end somewhere between 0.01 and 1.
    EXPECT_FLOAT_EQ(gMessageBox->panelBox->GetScaleX(), 0.01f);
    Step(0.05f);
    EXPECT_GT(gMessageBox->panelBox->GetScaleX(), 0.01f);
    EXPECT_LT(gMessageBox->panelBox->GetScaleX(), 1.0f);
    Step(0.05f);
    EXPECT_FLOAT_EQ(gMessageBox->panelBox->GetScaleX(), 1.0f);
    // scaled about its centre, which stays where the layout has it
    EXPECT_EQ(gMessageBox->panelBox->GetAnchorPoint(), (engine::Vec2{0.5f, 0.5f}));
    EXPECT_EQ(gMessageBox->panelBox->GetPosition(), (engine::Vec2{480, 320}));
}

// One tap and its expected outcome. An empty answers list means the callback must stay silent,
// whether or not the box closes.
struct AnswerCase {
    const char* name;
    int type;
    const char* tapped;  // a widget path, or "" for the background
    std::vector<int> answers;
    bool closes = true;
    bool beside = false;  // the widget takes no touch: the box around it does
};

// The background counts as yes in the one-button box but closes the yes/no box with no answer, so
// a caller of the latter cannot rely on its callback being run.
const AnswerCase kAnswerCases[] = {
    {"OneButtonOk", MessageBox::MESSAGEBOX_TYPE_YES, "panelBox/panel1/btnOk", {MessageBox::MESSAGEBOX_RET_YES}},
    {"OneButtonBackgroundCountsAsOk", MessageBox::MESSAGEBOX_TYPE_YES, "", {MessageBox::MESSAGEBOX_RET_YES}},
    {"YesNoOk", MessageBox::MESSAGEBOX_TYPE_YESNO, "panelBox/panel2/btnOk", {MessageBox::MESSAGEBOX_RET_YES}},
    {"YesNoNo", MessageBox::MESSAGEBOX_TYPE_YESNO, "panelBox/panel2/btnNo", {MessageBox::MESSAGEBOX_RET_NO}},
    {"YesNoBackgroundClosesWithoutAnswer", MessageBox::MESSAGEBOX_TYPE_YESNO, "", {}},
    // the box's own panel and text are no tap beside it
    {"YesNoTextTakesTheTap", MessageBox::MESSAGEBOX_TYPE_YESNO, "panelBox/panelNoTitle/lblContent", {}, false, true},
    {"YesNoPanelTakesTheTap", MessageBox::MESSAGEBOX_TYPE_YESNO, "panelBox", {}, false},
    {"OneButtonTextIsNoOk", MessageBox::MESSAGEBOX_TYPE_YES, "panelBox/panelNoTitle/lblContent", {}, false, true},
};

TEST_F(MessageBoxTest, EachAnswerReachesTheCallbackOnceAndClosesTheBox) {
    for (const AnswerCase& c : kAnswerCases) {
        SCOPED_TRACE(c.name);
        // The fixture's list lives through the whole loop and would otherwise carry answers over
        // from the case before.
        answers.clear();
        gMessageBox->ShowMessageBox("确认?", c.type, Record());
        ASSERT_TRUE(Showing());
        if (std::string(c.tapped).empty()) {
            TapBackground();
        } else if (c.beside) {
            // The label takes no touch itself, so the tap has to be seen arriving at panelBox
            // around it.
            EXPECT_TRUE(driver_.TapBeside(c.tapped).Reached(*driver_.Find("panelBox")));
        } else {
            driver_.Tap(c.tapped);
        }
        EXPECT_EQ(answers, c.answers);
        EXPECT_EQ(Showing(), !c.closes);
        if (!c.closes) {
            // The box is still open, and the next case's request would be dropped if it stayed so.
            gMessageBox->Close();
            continue;
        }
        TapBackground();  // nothing more reaches a closed box
        EXPECT_EQ(answers, c.answers);
    }
}

TEST_F(MessageBoxTest, HiddenButtonRowTakesNoTaps) {
    gMessageBox->ShowMessageBox("确认?", MessageBox::MESSAGEBOX_TYPE_YESNO, Record());
    // This request asks for the one-button form, yet the yes/no row and the callback of the first
    // request must stay in force.
    gMessageBox->ShowMessageBox("x");  // dropped
    // the one-button row lies under the yes/no row and is switched off
    EXPECT_FALSE(gMessageBox->panel1->IsEnabled());
    // Taps where the hidden button lies. An answer would mean that its row still takes touches,
    // and a closed box that the tap counted as background.
    driver_.TapAt(gMessageBox->btnOk1->WorldAnchorPosition());
    EXPECT_TRUE(answers.empty()) << "the tap fell through to the box's own panel";
    EXPECT_TRUE(Showing()) << "which is no tap beside the box";
}

TEST_F(MessageBoxTest, RequestWhileABoxShowsIsDroppedAndNeverCalledBack) {
    std::vector<int> second;
    gMessageBox->ShowMessageBox("第一个", MessageBox::MESSAGEBOX_TYPE_YES, Record());
    gMessageBox->ShowMessageBox("第二个", MessageBox::MESSAGEBOX_TYPE_YESNO, [&second](int a) { second.push_back(a); });
    EXPECT_EQ(driver_.TextOf("panelBox/lblContent"), "第一个");
    EXPECT_TRUE(driver_.IsVisible("panelBox/panel1/btnOk"));
    // Two requests make two sounds, so the number of sounds does not tell how many boxes were
    // shown.
    EXPECT_EQ(CountAudio("playEffect res/sounds/confirmation_window.mp3 once"), 2) << "the sound plays all the same";
    driver_.Tap("panelBox/panel1/btnOk");
    EXPECT_EQ(answers, (std::vector<int>{MessageBox::MESSAGEBOX_RET_YES}));
    EXPECT_TRUE(second.empty());
    EXPECT_FALSE(Showing());
}

TEST_F(MessageBoxTest, BoxAskedForInsideACallbackIsDropped) {
    bool innerCalled = false;
    // The inner request comes while the outer box is still being answered and is dropped, so a
    // follow-up box cannot be opened from inside a callback. Had it been queued instead, the
    // background tap below would answer it.
    gMessageBox->ShowMessageBox("外层", MessageBox::MESSAGEBOX_TYPE_YES, [&innerCalled](int) {
        gMessageBox->ShowMessageBox("内层", MessageBox::MESSAGEBOX_TYPE_YES, [&innerCalled](int) { innerCalled = true; });
    });
    driver_.Tap("panelBox/panel1/btnOk");
    EXPECT_FALSE(Showing());
    TapBackground();
    EXPECT_FALSE(innerCalled);
}

TEST_F(MessageBoxTest, SetFontLastsUntilTheBoxCloses) {
    gMessageBox->ShowMessageBox("帮助");
    // The arguments are size, horizontal and vertical alignment. A size of 0 leaves the size as it
    // was, here 20.
    gMessageBox->SetFont(0, 0, 1);
    EXPECT_FLOAT_EQ(gMessageBox->lblContent->GetFontSize(), 20);
    EXPECT_EQ(gMessageBox->lblContent->GetTextHorizontalAlignment(), 0);
    gMessageBox->Close();
    gMessageBox->ShowMessageBoxWithTitle("正文", std::string("标题"));
    // In the titled form the same call acts on lblMsg, the label that holds the text there.
    gMessageBox->SetFont(17, 0, 2);
    EXPECT_FLOAT_EQ(gMessageBox->lblMsg->GetFontSize(), 17);
    EXPECT_EQ(gMessageBox->lblMsg->GetTextVerticalAlignment(), 2);
    gMessageBox->Close();

    // An untitled box is opened, yet both labels are checked: the 17 given to lblMsg must not wait
    // in the hidden area for the next titled box. The defaults differ, 20 and centred for
    // lblContent, 18 and horizontal alignment 0 for lblMsg.
    gMessageBox->ShowMessageBox("下一个");
    EXPECT_FLOAT_EQ(gMessageBox->lblContent->GetFontSize(), 20);
    EXPECT_EQ(gMessageBox->lblContent->GetTextHorizontalAlignment(), 1);
    EXPECT_EQ(gMessageBox->lblContent->GetTextVerticalAlignment(), 1);
    EXPECT_FLOAT_EQ(gMessageBox->lblMsg->GetFontSize(), 18);
    EXPECT_EQ(gMessageBox->lblMsg->GetTextHorizontalAlignment(), 0);
    EXPECT_EQ(gMessageBox->lblMsg->GetTextVerticalAlignment(), 1);
}

TEST_F(MessageBoxTest, ButtonTitlesStayUntilGivenAgain) {
    gMessageBox->ShowMessageBox("a", MessageBox::MESSAGEBOX_TYPE_YESNO, {}, std::string("购买"), std::string("算了"));
    EXPECT_EQ(driver_.TextOf("panelBox/panel2/btnOk"), "购买");
    EXPECT_EQ(driver_.TextOf("panelBox/panel2/btnNo"), "算了");
    gMessageBox->Close();
    // Gives the OK title alone. Titles, unlike fonts, are not put back when the box closes, so a
    // caller who needs a certain No title has to pass it again.
    gMessageBox->ShowMessageBox("b", MessageBox::MESSAGEBOX_TYPE_YESNO, {}, std::string("好的"));
    EXPECT_EQ(driver_.TextOf("panelBox/panel2/btnOk"), "好的");
    EXPECT_EQ(driver_.TextOf("panelBox/panel2/btnNo"), "算了") << "the No button keeps its previous title";
    // The one-button row has an OK title of its own, which the titles given for the yes/no row do
    // not touch.
    EXPECT_EQ(driver_.TextOf("panelBox/panel1/btnOk"), "确定") << "the layout's title until one is given";
}

TEST_F(MessageBoxTest, TitledBoxThenUntitledBoxShowOnlyTheirOwnArea) {
    gMessageBox->ShowMessageBoxWithTitle("内容", std::string("公告"));
    EXPECT_TRUE(driver_.IsVisible("panelBox/panelTitle"));
    EXPECT_FALSE(driver_.IsVisible("panelBox/panelNoTitle"));
    EXPECT_EQ(driver_.TextOf("panelBox/lblTitle"), "公告");
    EXPECT_EQ(driver_.TextOf("panelBox/lblMsg"), "内容");
    EXPECT_EQ(CountAudio("playEffect res/sounds/confirmation_window.mp3 once"), 0) << "the titled form plays no sound";
    gMessageBox->Close();
    gMessageBox->ShowMessageBox("只有内容");
    EXPECT_FALSE(driver_.IsVisible("panelBox/panelTitle"));
    EXPECT_TRUE(driver_.IsVisible("panelBox/panelNoTitle"));
    EXPECT_EQ(driver_.TextOf("panelBox/lblContent"), "只有内容");
}

TEST_F(MessageBoxTest, FullClearTakesTheBoxAwayWithoutAnAnswerAndTheNextRequestShows) {
    gMessageBox->ShowMessageBox("a", MessageBox::MESSAGEBOX_TYPE_YES, Record());
    // Capturing starts before the clear, because the message is logged during it.
    engine::LogCapture log;
    gUIMgr->CloseAllUI();
    EXPECT_FALSE(Showing());
    EXPECT_TRUE(log.Contains("Message Box Not Destroy!"));
    EXPECT_FALSE(gMessageBox->isShown) << "nothing shows, so nobody waits for it";
    EXPECT_TRUE(answers.empty());
    // Were the box still taken to be showing after the clear, this request would be dropped.
    gMessageBox->ShowMessageBox("b");
    EXPECT_TRUE(Showing());
    EXPECT_EQ(driver_.TextOf("panelBox/lblContent"), "b");
}

// The screens' one-button boxes: each shows its text where its form puts it and tells of its
// closing once, whether the OK button or the background closed it.
TEST_F(MessageBoxTest, TheKitsOneButtonBoxesTellOfTheirClosingOnce) {
    // sounds is what one showing adds to the count: 1 for the plain form, 0 for the titled one.
    // show is a plain function pointer, so the lambdas in the table cannot capture anything.
    struct Form {
        const char* name;
        void (*show)(const std::string& text, std::function<void()> onClosed);
        const char* textPath;
        int sounds;
    };
    const Form forms[] = {
        {"plain", [](const std::string& t, std::function<void()> f) { screen_kit::ShowBox(t, std::move(f)); },
         "panelBox/lblContent", 1},
        {"titled", [](const std::string& t, std::function<void()> f) { screen_kit::ShowTitledBox(t, "提示", std::move(f)); },
         "panelBox/lblMsg", 0},
    };
    for (const Form& form : forms) {
        for (const bool onBackground : {false, true}) {
            SCOPED_TRACE(std::string(form.name) + (onBackground ? " closed on the background" : " closed by OK"));
            // The audio count runs on through the four rounds of these loops, so one round's
            // sounds are the difference from this value.
            const int soundsBefore = CountAudio("playEffect res/sounds/confirmation_window.mp3 once");
            int closed = 0;
            // The callback refers to closed, which ends with the round, so the box has to be
            // closed within it.
            form.show(form.name, [&closed] { ++closed; });
            ASSERT_TRUE(Showing());
            EXPECT_EQ(driver_.TextOf(form.textPath), form.name);
            EXPECT_EQ(CountAudio("playEffect res/sounds/confirmation_window.mp3 once") - soundsBefore, form.sounds);
            // Twice the 0.1 s of the opening effect, so the box has its full size when it is
            // tapped.
            Step(0.2f);
            if (onBackground) TapBackground();
            else driver_.Tap("panelBox/panel1/btnOk");
            EXPECT_FALSE(Showing());
            EXPECT_EQ(closed, 1);
        }
    }
}

TEST_F(MessageBoxTest, EveryOutsideReachShowsTheOneBox) {
    struct Reach {
        const char* name;
        void (*show)(const std::string&);
    };
    const Reach reaches[] = {
        {"network client", [](const std::string& t) { Neighbours().ShowMessageBox(t); }},
        {"data model", [](const std::string& t) { data_links::ShowMessageBox(t); }},
        {"design tables", [](const std::string& t) { table::seams::ShowMessageBox(t); }},
        {"network client, titled", [](const std::string& t) { Neighbours().ShowMessageBoxWithTitle(t, "标题"); }},
    };
    for (const Reach& reach : reaches) {
        SCOPED_TRACE(reach.name);
        // The text is the route's own name, so one left over from the route before cannot pass for
        // it.
        reach.show(reach.name);
        ASSERT_TRUE(Showing());
        // The titled form puts its text in lblMsg and the others in lblContent, hence the two
        // places.
        EXPECT_TRUE(driver_.TextOf("panelBox/lblContent") == reach.name || driver_.TextOf("panelBox/lblMsg") == reach.name);
        // Closed before the next route is tried, whose request would otherwise be dropped.
        gMessageBox->Close();
    }
    // Given a null first argument and an empty list, the helper reports the error through the same
    // box.
    gUtils->CreateButtonPanel(nullptr, {});
    EXPECT_TRUE(Showing());
    EXPECT_EQ(driver_.TextOf("panelBox/lblContent"), "tBtnList is error");
}

TEST_F(MessageBoxTest, NetworkYesNoBoxAnswersThroughItsTwoActions) {
    std::vector<std::string> trace;
    // Titles and actions both come with yes before no. The tap on No must run the second action
    // alone and close the box.
    Neighbours().ShowYesNoBox("重连?", "重连", "退出", [&trace] { trace.push_back("yes"); }, [&trace] { trace.push_back("no"); });
    EXPECT_TRUE(Neighbours().IsMessageBoxShowing());
    EXPECT_EQ(driver_.TextOf("panelBox/panel2/btnOk"), "重连");
    driver_.Tap("panelBox/panel2/btnNo");
    EXPECT_EQ(trace, (std::vector<std::string>{"no"}));
    EXPECT_FALSE(Neighbours().IsMessageBoxShowing());
}

}  // namespace
}  // namespace framework_test
