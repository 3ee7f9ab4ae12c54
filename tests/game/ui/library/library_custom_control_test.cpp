/*
 * Drives a horizontal carousel of cells with synthetic touches and fixed time steps, and checks
 * where its strip, scales, depths and callbacks end up. The fixture builds a view whose cells
 * record whether a release counted as a tap or a move. A drag shifts the strip, and the release
 * starts a glide that brings the nearest cell to the middle and then calls the delegate. Tests
 * therefore build, drag and let the glide run, in that order, before they read the final state.
 */
#include "game/ui/library/library_custom_control.h"

#include <cmath>

#include <gtest/gtest.h>

#include "support/ui_fixture.h"

namespace {

class CoverViewTest : public testing_support::UiTest {
protected:
    // A view 600 x 200 at (100, 200), cells 100 apart, 0.2 of scale lost per distance.
    void Build(int cells, float cardScale = 1) {
        // The view's middle is 300 in its own coordinates and 400 on the screen, which is where
        // cell 0 stands while the strip is at 0.
        view_ = CoverView::create({{100, 200}, {600, 200}}, {2000, 200}, 100, 0.2f);
        view_->setCardScale(cardScale);
        view_->setDelegate([this] { ++glides_; });
        for (int i = 0; i < cells; ++i) {
            auto cell = CustomSprite::create("images/library/adviser.png");
            cell->SetContentSize({80, 120});
            cell->setOnTouch([this, i](const std::string& type, float, float) {
                // isMoved is read at the moment of release, since the glide that follows sets it
                // to true even after a tap.
                if (type == "ended") trace_.push_back(std::to_string(i) + (view_->isMoved() ? ":moved" : ":tap"));
            });
            view_->addCard(cell);
        }
        scene_->AddChild(view_);
    }
    float StripX() const { return view_->getScrollLayer()->GetPosition().x; }
    CustomSprite& Cell(int i) const { return *view_->getCards()[static_cast<std::size_t>(i)]; }
    // Drags horizontally by dx from the first cell's place, staying inside the view.
    void DragBy(float dx) { driver_.Drag({400, 300}, {400 + dx, 300}, 4); }
    // Three steps of 0.1 s outlast the glide, which takes 0.2 s.
    void Glide() { driver_.Step(0.1f, 3); }

    engine::RefPtr<CoverView> view_;
    std::vector<std::string> trace_;
    int glides_ = 0;
};

TEST_F(CoverViewTest, CellsAreAddedAlongTheStripShrinkingAndFallingBehind) {
    Build(3);
    for (int n = 0; n < 3; ++n) {
        SCOPED_TRACE(n);
        EXPECT_FLOAT_EQ(Cell(n).GetPosition().x, 300 + 100.0f * n);
        EXPECT_FLOAT_EQ(Cell(n).GetPosition().y, 100);
        // Each place along the strip costs 0.2 of scale and one level of depth: the third cell has
        // 0.6 and 998.
        EXPECT_FLOAT_EQ(Cell(n).GetScaleX(), 1 - 0.2f * n);
        EXPECT_EQ(Cell(n).GetLocalZOrder(), 1000 - n);
    }
}

TEST_F(CoverViewTest, ACellFiftyPointsOffTheMiddleHasScaleNineTenthsAndDepth995) {
    Build(2);
    // Cell 1 moves from 400 to 350, which is 50 from the middle at 300. Half a distance costs half
    // of 0.2 in scale and 5 in depth.
    view_->autoScroll({-50, 0});
    EXPECT_FLOAT_EQ(Cell(1).GetScaleX(), 0.9f);
    EXPECT_EQ(Cell(1).GetLocalZOrder(), 995);
    EXPECT_FLOAT_EQ(Cell(0).GetScaleX(), 0.9f);
    // The offset given is counted on top of the strip's -50, so cell 1 is measured as if it stood
    // at 300, exactly in the middle.
    view_->adjustCardScale(engine::Vec2{-50, 0});
    EXPECT_FLOAT_EQ(Cell(1).GetScaleX(), 1.0f);
    EXPECT_EQ(Cell(1).GetLocalZOrder(), 1000);
}

TEST_F(CoverViewTest, AReleaseAfterFourPointsIsATapAndAfterFiveItIsNot) {
    struct Case {
        float dx;
        const char* expected;
    };
    for (const Case& c : {Case{0, "0:tap"}, Case{4, "0:tap"}, Case{5, "0:moved"}, Case{-4, "0:tap"}}) {
        SCOPED_TRACE(c.dx);
        trace_.clear();
        glides_ = 0;
        Build(1);
        DragBy(c.dx);
        EXPECT_EQ(trace_, (std::vector<std::string>{c.expected}));
        Glide();
        // After the glide the flag is true even for a drag of 0, so it tells a tap from a move
        // only at the release.
        EXPECT_TRUE(view_->isMoved());
        EXPECT_EQ(glides_, 1);
        // Takes the view out of the scene, so that the next round's view alone receives the
        // touches.
        view_->RemoveFromParent(true);
    }
}

TEST_F(CoverViewTest, OneCellGlidesBackToTheMiddleInAFifthOfASecondAtFullScale) {
    Build(1, 0.5f);
    DragBy(-120);
    EXPECT_FLOAT_EQ(StripX(), -120);
    driver_.Step(0.1f);
    EXPECT_GT(StripX(), -120);
    EXPECT_LT(StripX(), 0);
    EXPECT_EQ(glides_, 0);
    driver_.Step(0.1f);
    driver_.Step(0.0f);
    EXPECT_NEAR(StripX(), 0, 1e-3);
    // Full scale is the card scale given to the view, here 0.5, and not 1.
    EXPECT_NEAR(Cell(0).GetScaleX(), 0.5f, 1e-4);
    EXPECT_EQ(glides_, 1);
    // The index lies slightly above the whole number, so taking the floor still names the cell if
    // the strip stops a hair off.
    EXPECT_NEAR(view_->getCurCardIdx(), 0.05f, 1e-4);
}

TEST_F(CoverViewTest, OfTwoCellsEquallyNearTheMiddleTheOneAddedFirstIsCentred) {
    Build(2);
    // With the strip at -50 the cells stand at 250 and 350, both 50 from the middle. The tie goes
    // to cell 0, so the strip returns to 0.
    view_->autoScroll({-50, 0});
    DragBy(0);
    Glide();
    EXPECT_NEAR(StripX(), 0, 1e-3);
    EXPECT_EQ(static_cast<int>(std::floor(view_->getCurCardIdx())), 0);
    EXPECT_EQ(Cell(0).GetLocalZOrder(), 1000);
    EXPECT_EQ(Cell(1).GetLocalZOrder(), 990);
}

TEST_F(CoverViewTest, TheNearestCellIsCentredAndTheIndexNamesIt) {
    Build(4);
    // At -170 cell 1 stands at 230 and cell 2 at 330, so they are 70 and 30 from the middle. The
    // glide goes on to -200.
    DragBy(-170);  // the middle lies between cells 1 and 2, nearer to 2
    Glide();
    EXPECT_NEAR(StripX(), -200, 1e-3);
    EXPECT_EQ(static_cast<int>(std::floor(view_->getCurCardIdx())), 2);
    EXPECT_NEAR(Cell(2).GetScaleX(), 1.0f, 1e-4);
    // Cell 0 ends two distances away and has lost 2 * 0.2.
    EXPECT_NEAR(Cell(0).GetScaleX(), 0.6f, 1e-4);
}

TEST_F(CoverViewTest, MovesOutsideTheViewMoveNothingButTheReleaseStillGlides) {
    Build(3);
    auto& d = engine::TouchDispatcher::Get();
    d.TouchBegan(7, {400, 300});
    d.TouchMoved(7, {380, 300});   // inside: the strip follows
    d.TouchMoved(7, {300, 500});   // above the view: nothing moves
    d.TouchMoved(7, {250, 520});
    // The two moves outside would have carried the strip to -100 and -150 had they counted. It
    // keeps the -20 of the last move inside.
    EXPECT_FLOAT_EQ(StripX(), -20);
    d.TouchEnded(7, {250, 520});
    Glide();
    EXPECT_NEAR(StripX(), 0, 1e-3);
    EXPECT_EQ(glides_, 1);
}

TEST_F(CoverViewTest, ATouchReachesOnlyTheCellsUnderIt) {
    Build(3);
    driver_.TapAt({500, 300});  // cell 1 stands at 100 + 400 on the screen
    EXPECT_EQ(trace_, (std::vector<std::string>{"1:tap"}));
    EXPECT_TRUE(Cell(1).containsTouchLocation(500, 300));
    // Cell 1 is 80 wide around 500 and reaches no further than 540 even unscaled, so 560 misses
    // it.
    EXPECT_FALSE(Cell(1).containsTouchLocation(560, 300));
    EXPECT_FALSE(Cell(0).containsTouchLocation(500, 300));
}

TEST_F(CoverViewTest, AReleaseOnAnEmptyCarouselDoesNothing) {
    Build(0);
    DragBy(30);
    Glide();
    EXPECT_EQ(glides_, 0);
    // Without cells there is nothing to centre: the strip stays where the drag left it, and the
    // delegate is not called.
    EXPECT_FLOAT_EQ(StripX(), 30);
}

TEST_F(CoverViewTest, LeavingTheSceneDropsTheCells) {
    Build(2);
    // The fixture's own reference keeps the view alive after its removal, so its emptied lists can
    // still be read.
    view_->RemoveFromParent(true);
    EXPECT_TRUE(view_->getCards().empty());
    EXPECT_TRUE(view_->GetChildren().empty());
}

}  // namespace
