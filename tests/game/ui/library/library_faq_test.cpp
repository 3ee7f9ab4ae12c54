// The questions tab: category 1 first, each category's list filled once from the design table,
// the text heights by started groups of 35 characters and the question colour.
#include "game/data/data_links.h"
#include "game/ui/library/library_faq_guide_ui.h"
#include "game/ui/library/library_fixture.h"

namespace library_test {
namespace {

// Every test opens the data room on the questions tab through the base fixture and asks the shared
// page object which lists it has filled.
class LibraryFAQTest : public LibraryTest {
protected:
    static LibraryFAQGuideUI& Faq() { return gLibraryFAQGuideUI(); }
    // Counts the table rows whose type equals the category, so the expected list lengths follow
    // the design table instead of fixed numbers. A category with no rows gives 0.
    static int RowsOf(int category) {
        int n = 0;
        for (const auto& [key, row] : data_links::Table("FAQ_config")->GetRows()) n += engine::GetInt(row, "type") == category;
        return n;
    }
    // Builds the text from a character of three bytes in UTF-8. 35 of them are 105 bytes, so a
    // height worked out from bytes would give three groups instead of one and fail the cases
    // below.
    static std::string Repeat(int n) {
        std::string s;
        for (int i = 0; i < n; ++i) s += "问";
        return s;
    }
};

TEST_F(LibraryFAQTest, CategoryOneShowsFirstWithItsQuestionsAnswersAndSpacers) {
    OpenRoom(library::BTN_FAQ);
    EXPECT_EQ(Faq().nBtnShowFlag, 1);
    // The button of the category on show is highlighted and takes no touch, while the others stay
    // tappable.
    EXPECT_FALSE(PageW(library::BTN_FAQ, "btnCopy").IsTouchEnabled());
    EXPECT_TRUE(PageW(library::BTN_FAQ, "btnCopy").IsHighlighted());
    EXPECT_TRUE(PageW(library::BTN_FAQ, "btnOther").IsTouchEnabled());
    engine::ListView* list = Faq().FilledList(1);
    ASSERT_NE(list, nullptr);
    // With no rows the length check below would pass as 0 == 0 and item 0 would not exist, so this
    // stops the test first.
    ASSERT_GT(RowsOf(1), 0);
    // A row becomes three items in a fixed order: question, answer, spacer. Items 0 to 2 are
    // therefore the first row's.
    ASSERT_EQ(list->GetItemCount(), 3 * RowsOf(1));
    auto& question = dynamic_cast<engine::Label&>(*list->GetItem(0));
    auto& answer = dynamic_cast<engine::Label&>(*list->GetItem(1));
    auto& spacer = dynamic_cast<engine::Label&>(*list->GetItem(2));
    EXPECT_TRUE(question.GetText().starts_with("Q："));
    EXPECT_TRUE(answer.GetText().starts_with("A："));
    EXPECT_EQ(spacer.GetText(), "   ");
    EXPECT_EQ(question.GetColor(), (engine::Color3{50, 205, 90}));
    EXPECT_EQ(answer.GetColor(), (engine::Color3{255, 255, 255}));
    EXPECT_FLOAT_EQ(question.GetFontSize(), 20);
    EXPECT_FLOAT_EQ(spacer.GetTextAreaSize().height, 30);
    EXPECT_FLOAT_EQ(question.GetTextAreaSize().width, list->GetContentSize().width);
    EXPECT_FLOAT_EQ(question.GetTextAreaSize().height, LibraryFAQGuideUI::TextHeight(question.GetText()));
    EXPECT_EQ(Faq().FilledList(2), nullptr) << "a category never shown is never filled";
}

TEST_F(LibraryFAQTest, EachListIsFilledOnceAndTheLastCategoryStaysAcrossTabs) {
    OpenRoom(library::BTN_FAQ);
    Tap(PageW(library::BTN_FAQ, "btnImprove"));
    Step(0);
    ASSERT_NE(Faq().FilledList(2), nullptr);
    const int improve = Faq().FilledList(2)->GetItemCount();
    EXPECT_EQ(improve, 3 * RowsOf(2));
    EXPECT_FALSE(PageW(library::BTN_FAQ, "btnImprove").IsTouchEnabled());
    EXPECT_TRUE(PageW(library::BTN_FAQ, "btnCopy").IsTouchEnabled());
    Tap(PageW(library::BTN_FAQ, "btnCopy"));
    Step(0);
    Tap(PageW(library::BTN_FAQ, "btnImprove"));
    Step(0);
    // The taps go from category 2 to 1 and back to 2. Filling on each showing would make this
    // count twice as long.
    EXPECT_EQ(Faq().FilledList(2)->GetItemCount(), improve) << "no row added a second time";
    EXPECT_EQ(Faq().FilledList(1)->GetItemCount(), 3 * RowsOf(1));
    TapTab("btnSet");
    TapTab("btnFAQ");
    EXPECT_EQ(Faq().nBtnShowFlag, 2);
    gUIMgr->CloseLibraryPartialUI();
    OpenRoom(library::BTN_FAQ);
    EXPECT_EQ(Faq().nBtnShowFlag, 1) << "a new build starts at category 1";
    EXPECT_EQ(Faq().FilledList(2), nullptr);
}

TEST_F(LibraryFAQTest, ATextTakesThirtyForEachStartedGroupOfThirtyFiveCharacters) {
    struct Case {
        int chars;
        float height;
    };
    // The cases stand on both sides of each step: 35 characters still fit one group, 36 start a
    // second, 71 a third.
    for (const Case& c : {Case{1, 30}, Case{35, 30}, Case{36, 60}, Case{70, 60}, Case{71, 90}}) {
        SCOPED_TRACE(c.chars);
        EXPECT_FLOAT_EQ(LibraryFAQGuideUI::TextHeight(Repeat(c.chars)), c.height);
    }
}

}  // namespace
}  // namespace library_test
