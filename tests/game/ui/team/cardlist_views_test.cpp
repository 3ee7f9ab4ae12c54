// The circular pager and the position sliders.
#include <gtest/gtest.h>

#include "cardlist_fixture.h"
#include "game/ui/team/cardlist/cardlist_custom_control.h"
#include "game/ui/team/cardlist/cardlist_slider.h"
#include "engine/ui/image_widgets.h"

namespace cards_test {
namespace {

// Drives the pager on a bare page view, without the picker. The view's tags show which numbered
// pages are loaded, told collects the numbers the pager reports, and the trace shows which pages
// the delegate filled.
class PagerTest : public CardListTest {
protected:
    void SetUp() override {
        CardListTest::SetUp();
        view = engine::MakeRef<engine::PageView>();
        view->SetSize({640, 430});
        auto page = engine::MakeRef<engine::Panel>();
        page->SetSize({640, 430});
        view->AddPage(page);
        delegate = Delegate("pages");
        pager.init(view.Get(), [this](int number) { told.push_back(number); });
    }
    // A tag is the page's number from 1 up, while its place in the result is the physical index
    // that Turn takes.
    std::vector<int> Tags() const {
        std::vector<int> tags;
        for (const auto& p : view->GetPages()) tags.push_back(p->GetTag());
        return tags;
    }
    // A completed turn as the player makes it: the view scrolls to a neighbour and settles.
    void Turn(int physical) {
        // Starts the scroll, and the update then lets it finish, which is when the pager reacts.
        // Index 0 is the previous page and 2 the next one.
        view->ScrollToPage(physical);
        view->Update(1);
    }

    engine::RefPtr<engine::PageView> view;
    std::shared_ptr<TestDelegate> delegate;
    CustomPageView pager;
    std::vector<int> told;
};

// Three physical pages hold the previous, current and next number, and the view returns to the
// middle after each turn. From [5, 1, 2] a turn back makes 5 current and loads [4, 5, 1].
TEST_F(PagerTest, FivePagesTurnRoundBothWays) {
    pager.updatePageView(5, delegate.get());
    EXPECT_EQ(Tags(), (std::vector<int>{5, 1, 2}));
    EXPECT_EQ(view->GetCurPageIndex(), 1);
    Turn(0);
    EXPECT_EQ(pager.GetPageIndex(), 5);
    EXPECT_EQ(Tags(), (std::vector<int>{4, 5, 1}));
    Turn(0);
    EXPECT_EQ(pager.GetPageIndex(), 4);
    Turn(2);
    Turn(2);
    EXPECT_EQ(pager.GetPageIndex(), 1);
    EXPECT_EQ(Tags(), (std::vector<int>{5, 1, 2}));
    // One entry for each completed turn; the first fill is not reported.
    EXPECT_EQ(told, (std::vector<int>{5, 4, 5, 1}));
    EXPECT_LE(view->GetPageCount(), 3);
}

// With two pages the previous and the next are the same one, so it is loaded on both sides and
// either direction leads to it.
TEST_F(PagerTest, TwoPagesAlternate) {
    pager.updatePageView(2, delegate.get());
    EXPECT_EQ(Tags(), (std::vector<int>{2, 1, 2}));
    Turn(2);
    EXPECT_EQ(Tags(), (std::vector<int>{1, 2, 1}));
    Turn(0);
    EXPECT_EQ(Tags(), (std::vector<int>{2, 1, 2}));
    EXPECT_EQ(told, (std::vector<int>{2, 1}));
}

// A single page gets one physical page with no neighbours to turn to. With none, the index is 0
// and not 1, so callers can tell an empty pager from its first page.
TEST_F(PagerTest, OneOrNoPageDoesNothingOnATurn) {
    pager.updatePageView(1, delegate.get());
    EXPECT_EQ(Tags(), (std::vector<int>{1}));
    Turn(0);
    EXPECT_TRUE(told.empty());
    pager.updatePageView(0, delegate.get());
    EXPECT_EQ(view->GetPageCount(), 0);
    EXPECT_EQ(pager.GetPageIndex(), 0);
}

TEST_F(PagerTest, ARefillShowsPageOneAndFillsEachPageThroughTheDelegate) {
    pager.updatePageView(5, delegate.get());
    Turn(2);
    Turn(2);
    EXPECT_EQ(pager.GetPageIndex(), 3);
    // Forgets the fills made by the turns, leaving just those of the refill, which run in physical
    // order.
    ports.trace.clear();
    pager.updatePageView(5, delegate.get());
    EXPECT_EQ(pager.GetPageIndex(), 1);
    // The refill goes back to page 1 although page 3 was showing, and fills its neighbours too.
    EXPECT_EQ(ports.trace, (Trace{"pages:page(5)", "pages:page(1)", "pages:page(2)"}));
}

// --- sliders -----------------------------------------------------------------------------------

class FixedCells : public engine::TableViewDataSource {
public:
    // Every cell is 170 wide, so n cells make a content width of n * 170.
    explicit FixedCells(int n) : n_(n) {}
    engine::Size cellSizeForTable(engine::TableView*, int) override { return {170, 170}; }
    engine::RefPtr<engine::TableViewCell> tableCellAtIndex(engine::TableView* t, int) override {
        auto cell = t->DequeueCell();
        return cell ? cell : engine::MakeRef<engine::TableViewCell>();
    }
    int numberOfCellsInTableView(engine::TableView*) override { return n_; }

private:
    int n_;
};

class SliderTest : public CardListTest {
protected:
    // The ball is a child of the 400 wide bar and its position counts from the bar's centre, so
    // -200 and 200 are the two ends. The slider gets plain pointers; the members bar and ball keep
    // the images alive.
    void Bind(SliderInterface& s, engine::Node* view) {
        bar = engine::MakeRef<engine::ImageView>();
        bar->SetSize({400, 10});
        ball = engine::MakeRef<engine::ImageView>();
        ball->SetSize({40, 10});
        bar->AddChild(ball);
        s.setView(view);
        s.setSlider(bar.Get());
        s.setBall(ball.Get());
    }
    engine::RefPtr<engine::ImageView> bar, ball;
};

// 20 cells make 3400 points of content in a view of 825, so the offset runs from 0 to -2575 and
// the ball travels from one end of the bar to the other.
TEST_F(SliderTest, ATableSliderKeepsItsMinimumWidthAndFollowsTheOffset) {
    FixedCells cells(20);
    auto table = engine::MakeRef<engine::TableView>(&cells, engine::Size{825, 437});
    table->ReloadData();
    auto slider = SliderFactory::CreateSliderByFlag(cardlist_const_def::DETAILS_VIEW);
    Bind(*slider, table.Get());
    slider->setTotalCard(20);
    slider->scale();
    slider->move();
    EXPECT_FLOAT_EQ(ball->GetSize().width, 29);
    EXPECT_FLOAT_EQ(ball->GetPosition().x, -200);
    table->SetContentOffset({-(20 * 170.0f - 825), 0});
    slider->move();
    EXPECT_FLOAT_EQ(ball->GetPosition().x, 200);
    // Far past the end of the content, where the ball must stop at the end of the bar.
    table->SetContentOffset({-99999, 0});
    slider->move();
    EXPECT_FLOAT_EQ(ball->GetPosition().x, 200);
}

// 3 * 170 = 510 is less than 825, so there is nothing to scroll: the ball takes the whole bar and
// rests in the middle, with no travel to divide by.
TEST_F(SliderTest, ATableThatFitsItsViewFillsTheBar) {
    FixedCells cells(3);
    auto table = engine::MakeRef<engine::TableView>(&cells, engine::Size{825, 437});
    table->ReloadData();
    auto slider = SliderFactory::CreateSliderByName("oLstv");
    Bind(*slider, table.Get());
    slider->setTotalCard(3);
    slider->scale();
    slider->move();
    EXPECT_FLOAT_EQ(ball->GetSize().width, 400);
    EXPECT_FLOAT_EQ(ball->GetPosition().x, 0);
}

// Each of 5 pages gets 400 / 5 = 80 points. Page 1 is centred at -200 + 40 = -160 and page 5 at
// 160. No view is bound, as the page number comes in through move.
TEST_F(SliderTest, APageSliderCoversTheShownPagesSegment) {
    auto slider = SliderFactory::CreateSliderByName("oPgev");
    Bind(*slider, nullptr);
    slider->setTotalCard(5);
    slider->scale();
    EXPECT_FLOAT_EQ(ball->GetSize().width, 80);
    const std::pair<int, float> kPlaces[] = {{1, -160}, {3, 0}, {5, 160}};
    for (auto [page, x] : kPlaces) {
        slider->move(page);
        EXPECT_FLOAT_EQ(ball->GetPosition().x, x) << page;
    }
    // One page is the whole bar, so the same rule gives a width of 400 and a centre of 0.
    slider->setTotalCard(1);
    slider->scale();
    slider->move(1);
    EXPECT_FLOAT_EQ(ball->GetSize().width, 400);
    EXPECT_FLOAT_EQ(ball->GetPosition().x, 0);
}

// Zero pages leave no segment to size or place, so the ball is hidden, and scale and move must
// both cope with that count.
TEST_F(SliderTest, NoPagesHideTheBall) {
    auto slider = SliderFactory::CreateSliderByFlag(cardlist_const_def::ICON_VIEW);
    Bind(*slider, nullptr);
    slider->setTotalCard(0);
    slider->scale();
    slider->move(1);
    EXPECT_FALSE(ball->IsVisible());
    // An unknown view flag gives null and not a default slider.
    EXPECT_EQ(SliderFactory::CreateSliderByFlag(7), nullptr);
}

}  // namespace
}  // namespace cards_test
