// The shared money bar: fresh bars per Init, counted observations, Destroy on whatever holds the
// current bar, and the shop button's own callback before the store.
#include <gtest/gtest.h>

#include "engine/director.h"
#include "engine/ui/touch_group.h"
#include "game/common/module_registry.h"
#include "game/data/data_manager.h"
#include "game/ui/ui_def.h"
#include "game/ui/ui_manager.h"
#include "game/ui/ui_ports.h"
#include "game/ui/userinfo/user_money_ui.h"
#include "../framework_fixture.h"
#include "../recording_ports.h"

namespace {

using testing_support::ScreenDriver;

class RecordingStore : public StoreCtlPort {
public:
    explicit RecordingStore(std::vector<std::string>& trace) : trace_(trace) {}
    void Init() override { trace_.push_back("store"); }
    engine::RefPtr<engine::Node> GetRoot() override { return root_; }
    void SelectOpenTab(int) override {}
    void WillOpen() override { trace_.push_back("store opens"); }
    void DidHide() override {}
    bool IsOpen() const override { return false; }

private:
    // Refers to the fixture's vector, which must outlive this store. Sharing it puts bar callbacks
    // and store calls into one ordered list.
    std::vector<std::string>& trace_;
    // Kept for the store's whole life, so GetRoot hands out the same node each time and a test can
    // take it off screen and see it return.
    engine::RefPtr<engine::Node> root_ = engine::MakeRef<engine::Panel>();
};

class MoneyBarTest : public framework_test::FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        gUIMgr->Catalogue().Register<StoreCtlPort>([this] { return std::make_unique<RecordingStore>(trace); });
        gUIMgr->Catalogue().Register<MainSceneCtlPort>([] { return std::make_unique<framework_test::TouchMainScene>(); });
        gUIMgr->OpenMainScene(UIDef::UI_ID_MIAN_PAGE);
        layer = engine::MakeRef<engine::TouchGroup>();
        for (auto* panel : {&home, &summon}) {
            *panel = engine::MakeRef<engine::Panel>();
            (*panel)->SetSize({300, 50});
            layer->AddWidget(*panel);
        }
        // The panels are 50 high and this one starts at 300, so their areas do not overlap and
        // each shop button can be tapped on its own.
        summon->SetPosition({0, 300});
        engine::Director::Get().GetRunningScene()->AddChild(layer);
        User().SetGoldCoin(100);
        User().SetRechargeCoin(7);
    }
    // The bar is destroyed while the panels still exist. The loop does nothing when a test has
    // already left no current bar.
    void TearDown() override {
        while (gUserMoneyUI().GetRoot() != nullptr) gUserMoneyUI().Destroy();
        FrameworkTest::TearDown();
    }
    static UserInfo& User() { return gDataMgr->GetUserinfo(); }
    // Init, then the embedder adds the bar to its panel.
    void Embed(engine::Panel& panel, std::function<void()> cb = {}) {
        gUserMoneyUI().Init(std::move(cb));
        // A failed ASSERT leaves only this helper, but it keeps a null root from reaching
        // AddChild.
        ASSERT_NE(gUserMoneyUI().GetRoot(), nullptr);
        panel.AddChild(engine::RefPtr<engine::Node>(gUserMoneyUI().GetRoot()));
    }
    // Reads from the given panel rather than from the current bar, so an older bar can still be
    // checked after a newer Init.
    static std::string Gold(engine::Panel& panel) { return ScreenDriver(&panel).TextOf("lblGold"); }

    engine::RefPtr<engine::TouchGroup> layer;
    engine::RefPtr<engine::Panel> home, summon;
    std::vector<std::string> trace;
};

TEST_F(MoneyBarTest, TheLastInitOwnsTheLiveBarAndAnOlderOneKeepsItsLastValues) {
    Embed(*home);
    EXPECT_EQ(Gold(*home), "100");
    EXPECT_EQ(ScreenDriver(home.Get()).TextOf("lblDiamond"), "7");
    engine::Widget* first = gUserMoneyUI().GetRoot();
    User().SetGoldCoin(250);
    EXPECT_EQ(Gold(*home), "250");
    Embed(*summon);
    EXPECT_NE(gUserMoneyUI().GetRoot(), first) << "every Init builds a fresh bar";
    User().SetGoldCoin(300);
    User().SetRechargeCoin(9);
    EXPECT_EQ(Gold(*summon), "300");
    EXPECT_EQ(ScreenDriver(summon.Get()).TextOf("lblDiamond"), "9");
    EXPECT_EQ(Gold(*home), "250") << "the older bar is not touched again";
}

TEST_F(MoneyBarTest, DestroyTakesTheCurrentBarOutOfWhicheverPanelHoldsItAndASecondOnlyWithdraws) {
    Embed(*home);
    Embed(*summon);
    gUserMoneyUI().Destroy();
    EXPECT_EQ(gUserMoneyUI().GetRoot(), nullptr);
    EXPECT_TRUE(summon->GetChildren().empty());
    EXPECT_EQ(home->GetChildren().size(), 1u) << "the home page's older bar stays where it is";
    // Two Inits made two observations and the first Destroy withdrew one. This call finds no bar
    // and withdraws the other.
    gUserMoneyUI().Destroy();
    // A change with no current bar shows nothing anywhere.
    User().SetGoldCoin(5);
    EXPECT_EQ(Gold(*home), "100");
    // The next Init shows the current amounts.
    Embed(*summon);
    EXPECT_EQ(Gold(*summon), "5");
}

TEST_F(MoneyBarTest, TheBarLivesInTheModuleRegistry) {
    Embed(*home);
    EXPECT_EQ(ModuleRegistry::Find<UserMoneyUI>(), &gUserMoneyUI()) << "tear-down empties the registry, and the bar with it";
}

// Traces the count: two Inits give 2, one removal leaves 1 and 40 is shown, the next leaves 0 and
// 41 is not. A further removal stays at 0, so a single AddObserver is enough for 42 to appear.
TEST_F(MoneyBarTest, TwoInitsWithoutDestroyLeaveTwoObservationsOfEachKey) {
    Embed(*home);
    Embed(*summon);
    gUserMoneyUI().RemoveObserver();
    User().SetGoldCoin(40);
    EXPECT_EQ(Gold(*summon), "40") << "one observation is left";
    gUserMoneyUI().RemoveObserver();
    User().SetGoldCoin(41);
    EXPECT_EQ(Gold(*summon), "40") << "now none";
    gUserMoneyUI().RemoveObserver();  // withdrawing one that is not there does nothing
    gUserMoneyUI().AddObserver();
    User().SetGoldCoin(42);
    EXPECT_EQ(Gold(*summon), "42");
}

TEST_F(MoneyBarTest, EachBarsShopButtonRunsItsOwnCallbackBeforeTheStoreOpens) {
    Embed(*home, [this] { trace.push_back("home callback"); });
    Embed(*summon);
    ScreenDriver(home.Get()).Tap("btnShop");
    EXPECT_EQ(trace, (std::vector<std::string>{"home callback", "store", "store opens"}));
    auto* store = gUIMgr->Catalogue().Find<StoreCtlPort>();
    ASSERT_NE(store, nullptr);
    engine::RefPtr<engine::Node> shown = store->GetRoot();
    EXPECT_NE(shown->GetParent(), nullptr) << "the store is on screen";
    // The player leaves the store; each later tap opens it again, made once.
    shown->RemoveFromParent(true);
    trace.clear();
    ScreenDriver(summon.Get()).Tap("btnShop");
    EXPECT_EQ(trace, (std::vector<std::string>{"store opens"})) << "the summon bar has no callback; the store is not made again";
    EXPECT_NE(shown->GetParent(), nullptr) << "the second tap puts the store on screen again";
    shown->RemoveFromParent(true);
    trace.clear();
    ScreenDriver(home.Get()).Tap("btnShop");
    // The home bar still runs its own callback although the summon bar is the current one, so the
    // callback belongs to the bar built with it.
    EXPECT_EQ(trace, (std::vector<std::string>{"home callback", "store opens"}));
    EXPECT_NE(shown->GetParent(), nullptr);
}

}  // namespace
