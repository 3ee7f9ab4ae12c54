/*
 * Checks two parts of the home hub against a running fixture: the list of activity links with its
 * jump to the store, and the card carousel. Both fixtures open the hub in SetUp, then the tests
 * drive them by taps and by stepping time by hand. The link tests go through gUIMgr and look the
 * list up in the catalogue after it opens, whereas the carousel tests build their view directly
 * and keep it in the fixture. Timing matters in the carousel: its expected cards follow from the
 * seconds stepped so far.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/image_widgets.h"
#include "engine/ui/label_widgets.h"
#include "game/ui/mainhub/mainhub_fixture.h"
#include "game/ui/mainpage/link_active_ui.h"
#include "game/ui/mainpage/mp_cover_view.h"
#include "game/ui/store/store_ctl.h"

namespace mainhub_test {
namespace {

class LinkActiveTest : public MainHubTest {
protected:
    void SetUp() override {
        MainHubTest::SetUp();
        Open();
    }
    // Null until the list has been opened once. A hidden or closed list is still found here, so
    // tests tell those states apart by the layer's parent and IsBuilt().
    LinkActiveUI* Links() const { return dynamic_cast<LinkActiveUI*>(gUIMgr->Catalogue().Find<LinkActiveUIPort>()); }
    // Rows count from 1 as in the button tags, while the list counts from 0: Item(6, ...) reads
    // GetItem(5). The list must be open, since Links() is dereferenced unchecked.
    engine::Widget& Item(int i, const char* name) const {
        return *engine::FindWidget<engine::Widget>(*Links()->GetList()->GetItem(i - 1), name, "LinkActive.json");
    }
    std::string ItemText(int i, const char* name) const { return dynamic_cast<engine::Label&>(Item(i, name)).GetText(); }
};

TEST_F(LinkActiveTest, ListsTheSixRowsInTableOrder) {
    gUIMgr->OpenActiveLinkUI();
    ASSERT_NE(Links(), nullptr);
    ASSERT_NE(Links()->GetLayer()->GetParent(), nullptr) << "shown on the main layer";
    ASSERT_EQ(Links()->GetList()->GetItemCount(), 6);
    const char* kDates[] = {"开服后永久", "每天00:00—12:00", "每天12:00—23:59", "每周三、六16:00—23:59",
                            "每周四、日16:00—23:59", "每天"};
    for (int i = 1; i <= 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(ItemText(i, "lblOpenTime"), kDates[i - 1]);
        EXPECT_EQ(Item(i, "btnGoTo").GetTag(), i);
        EXPECT_EQ(dynamic_cast<engine::Button&>(Item(i, "btnGoTo")).GetTitleColor(), (engine::Color3{67, 37, 28}));
    }
    EXPECT_EQ(ItemText(1, "lblActiveInfo"), "　　充值即可获得丰厚的星钻回馈，多充多得。");
    EXPECT_NE(dynamic_cast<engine::ImageView&>(Item(2, "imgvActivePic")).GetImage().name.find("copy_common/exp_fuben2.png"),
              std::string::npos);
}

TEST_F(LinkActiveTest, RowOneLeavesTheListForTheStoresRechargeTab) {
    gUIMgr->OpenActiveLinkUI();
    Step(0);
    Tap(Item(1, "btnGoTo"));
    EXPECT_EQ(Links()->GetLayer()->GetParent(), nullptr) << "the list is hidden";
    EXPECT_TRUE(Links()->IsBuilt());
    auto* store = dynamic_cast<StoreCtl*>(gUIMgr->Catalogue().Find<StoreCtlPort>());
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(store->IsOpen());
    EXPECT_TRUE(engine::FindWidget<engine::Widget>(*store->GetUI()->GetRootPanel(), "PanelRecharge", "Store.json")->IsVisible());
    ASSERT_TRUE(StepUntil([&] { return servers->game.ReceivedWith(1506).size() == 1; })) << "the recharge list";
}

TEST_F(LinkActiveTest, CancelKeepsTheBuiltListAndCloseBuildsAnew) {
    // Has to come before the first opening, because afterwards the catalogue keeps the object even
    // when the list is closed.
    gUIMgr->CloseActiveLinkUI();
    EXPECT_EQ(Links(), nullptr) << "a close before any opening makes nothing";
    gUIMgr->OpenActiveLinkUI();
    engine::Widget* first = Links()->GetRootWidget();
    Tap(*engine::FindWidget<engine::Widget>(*first, "btnCancel", "LinkActive.json"));
    EXPECT_EQ(Links()->GetLayer()->GetParent(), nullptr);
    gUIMgr->OpenActiveLinkUI();
    EXPECT_EQ(Links()->GetRootWidget(), first) << "shown again without a rebuild";
    EXPECT_EQ(Links()->GetList()->GetItemCount(), 6);
    gUIMgr->CloseActiveLinkUI();
    EXPECT_FALSE(Links()->IsBuilt());
    Step(0.1f);  // the slider tie of the destroyed list never runs
    gUIMgr->OpenActiveLinkUI();
    // Only tested for non-null: a rebuilt widget may land on the freed address, so comparing it
    // with first would prove nothing.
    EXPECT_NE(Links()->GetRootWidget(), nullptr);
    EXPECT_EQ(Links()->GetList()->GetItemCount(), 6);
}

class HomeCarouselTest : public MainHubTest {
protected:
    void SetUp() override {
        MainHubTest::SetUp();
        Open();
        view = MPCoverView::Build(Home("panelBigActivity"), {960, 640});
        Step(0);
    }
    // The card in the middle, 1 to 6.
    int Middle() const { return static_cast<int>(std::floor(view->getCurCardIdx())) + 1; }
    engine::RefPtr<MPCoverView> view;
};

TEST_F(HomeCarouselTest, EachCardStaysFourSecondsThenTheFirstComesBackWithoutAGlide) {
    ASSERT_EQ(view->getCards().size(), 6u);
    EXPECT_EQ(view->getCards()[2]->GetTag(), 3);
    std::vector<int> shown;
    for (int second = 0; second < 28; ++second) {
        // Samples in the middle of each four-second stay, at 2, 6, 10 up to 26 seconds, well away
        // from the changes. That gives seven samples: six cards and the first again.
        if (second % 4 == 2) shown.push_back(Middle());
        for (int k = 0; k < 10; ++k) {
            Step(0.1f);
            // Six cards of four seconds end at 24, and this step brings the time to about 24.1.
            // Checking later could miss a short glide that had already finished.
            if (second == 24 && k == 0) {
                // the frame of the jump back after the sixth card
                EXPECT_EQ(view->getScrollLayer()->GetNumberOfRunningActions(), 0u) << "no glide";
                EXPECT_EQ(view->getScrollLayer()->GetPosition(), (engine::Vec2{0, 0}));
                EXPECT_FLOAT_EQ(view->getCards()[0]->GetScaleX(), 1.0f);
                EXPECT_FLOAT_EQ(view->getCards()[1]->GetScaleX(), 0.8f);
            }
        }
    }
    EXPECT_EQ(shown, (std::vector<int>{1, 2, 3, 4, 5, 6, 1}));
}

TEST_F(HomeCarouselTest, TouchesDoNothing) {
    const engine::Vec2 before = view->getScrollLayer()->GetPosition();
    const engine::Rect box = view->svRectBox;
    const engine::Vec2 centre{box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2};
    driver.Drag(centre, {centre.x - 300, centre.y});
    driver.TapAt(centre);
    // Long enough for a touch to show an effect, yet well short of the four seconds after which
    // the carousel moves by itself.
    Step(0.5f);
    EXPECT_EQ(view->getScrollLayer()->GetPosition(), before);
    EXPECT_EQ(Middle(), 1);
}

}  // namespace
}  // namespace mainhub_test
