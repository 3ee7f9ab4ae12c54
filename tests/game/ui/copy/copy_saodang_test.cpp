// The sweep popup over the loopback game server: the runs offered for the energy left, the checks
// before the request, the refusal, the reveal one row a second and the trial tower's list.
#include <gtest/gtest.h>

#include "engine/director.h"
#include "engine/node_walk.h"
#include "engine/placeholder_look.h"
#include "engine/placeholder_words.h"
#include "engine/scene.h"
#include "engine/ui/drawn_text.h"
#include "engine/ui/image_widgets.h"
#include "engine/ui/label_widgets.h"
#include "engine/ui/touch_group.h"
#include "engine/ui/scroll_view.h"
#include "game/common/global_ref.h"
#include "game/common/module_registry.h"
#include "game/data/data_manager.h"
#include "game/data/reader/config_reader.h"
#include "game/net/net_neighbours.h"
#include "game/ui/copy/copy_chapter_ui.h"
#include "game/ui/copy/copy_common_ui.h"
#include "game/ui/copy/copy_main_data.h"
#include "game/ui/copy/copy_neighbours.h"
#include "game/ui/copy/copy_saodang.h"
#include "game/ui/screen_maker.h"
#include "game/ui/ui_ctl.h"
#include "game/ui/ui_def.h"
#include "game/ui/ui_manager.h"
#include "game/ui/ui_ports.h"
#include "support/net_client.h"
#include "support/screen_driver.h"
#include "../recording_ports.h"

namespace {

using engine::Value;

// A level-up popup that only has to be found on the top layer.
class TestUpgrade : public UpgradeUIPort {
public:
    void Init(const std::string&, std::int64_t) override { layer = engine::MakeRef<engine::Node>(); }
    engine::Node* GetUILayer() override { return layer.Get(); }
    // Null until Init runs. The popup owns the node through this reference and GetUILayer only
    // lends it out, so the popup has to outlive the layer's use.
    engine::RefPtr<engine::Node> layer;
};

// Each test starts connected to the loopback server, with a player on level 45 and VIP 2 and the
// stage of part 1, chapter 1, section 2 selected. The hooks write what the popup asks of its
// neighbours into trace as short strings such as "recover(1)", which the tests count or compare as
// a whole. OpenSweep goes the way a player does, through the chapter view's cost window, and
// SweepWith goes on from there until the reveal is running.
class CopySaoDangTest : public testsupport::NetClientTest {
protected:
    void SetUp() override {
        NetClientTest::SetUp();
        OpenScreens();
        // Both modules live in the registry, not in the fixture. Dropping them makes the next
        // accessor call start from a fresh selection and a closed popup.
        ModuleRegistry::Release<CopyMainData>();
        ModuleRegistry::Release<SaoDangUI>();
        CopyNeighbours& n = gCopyNeighbours();
        n.OpenRecoverTip = [this](int type) { trace.push_back("recover(" + std::to_string(type) + ")"); };
        n.ShowDescribe = [this](std::int64_t type, std::int64_t id, engine::Vec2) {
            trace.push_back("describe(" + std::to_string(type) + "," + std::to_string(id) + ")");
        };
        Neighbours().ShowCommonBox = [this](int code) { trace.push_back("box(" + std::to_string(code) + ")"); };
        UserInfo& user = gDataMgr->GetUserinfo();
        user.level = 45;
        user.vip = 2;
        // A stage id reads as 1, part, chapter and two digits of section, so 11105 is section 5 of
        // part 1, chapter 1. The selected section 2 (11102) lies before it and counts as cleared,
        // which its sweep button needs.
        user.lastFubenId = 11105;
        user.energyPoint = 100;
        // Ten free places keep the full bag check from firing; the test of that check takes them
        // away again.
        user.cardPackageSize = static_cast<std::int64_t>(gDataMgr->GetCardListData().GetCardCount()) + 10;
        gCopyMainData().SetCurCopyInfo({.partIndex = 1, .chapterIndex = 1, .sectionIndex = 2});
        ConnectGame();
    }
    void TearDown() override {
        // Find gives null for a module that was not built, so teardown does not create a screen
        // just to close it.
        if (auto* s = ModuleRegistry::Find<SaoDangUI>()) s->Close();
        if (ModuleRegistry::Find<CopyChapterUI>() != nullptr) gCopyChapterUI().DidHide();
        view_.Reset();
        // The hooks capture this fixture, so they must be gone before it is.
        ResetCopyNeighbours();
        NetClientTest::TearDown();
    }
    // The chapter view with the selected stage's cost window; its sweep button opens the popup.
    void OpenSweep(std::int64_t energy) {
        // Set before the popup opens, so that the runs it offers are worked out from this amount.
        gDataMgr->GetUserinfo().energyPoint = energy;
        // The chapter view is built once per test. A test that opens the popup several times, as
        // the energy cases do, reuses it and does not add a second one to the controller.
        if (!view_) {
            view_ = engine::MakeRef<engine::TouchGroup>();
            gUIMgr->GetUIController()->AddLayer(view_);
            view_->AddWidget(engine::RefPtr<engine::Widget>(dynamic_cast<engine::Widget*>(gCopyChapterUI().GetRoot())));
            gCopyChapterUI().WillOpen();
            // Gives the view 0.6 seconds over three steps to get through its first refresh and
            // scroll before the cost window goes up.
            for (int i = 0; i < 3; ++i) Step(0.2f);
        }
        // Shows the cost window directly for the stage chosen in SetUp, without a tap on its node.
        gCopyChapterUI().TheWindowOfEnsureFight(true);
        testing_support::ScreenDriver(view_.Get()).Tap("CostPanel/BlackImage/SaoDangButton");
        ASSERT_TRUE(gSaoDangUI().IsOpen());
        // From here on, widget paths start at the popup's layer and no longer at the chapter view.
        driver = testing_support::ScreenDriver(gSaoDangUI().GetLayer());
    }
    // Taps a button and waits for the sweep's reply to start the reveal.
    void SweepWith(const char* button) {
        driver.Tap(std::string("SelectCountPanel/") + button);
        // The reply comes over the network, so the number of frames is not fixed. The tests count
        // their seconds from the moment this returns, when the first row is already waiting.
        ASSERT_TRUE(StepUntil([] { return gSaoDangUI().IsRevealing(); }));
    }
    engine::ListView* List() const { return driver.Get<engine::ListView>("ResultPanel/ListView"); }
    static std::string Row(const engine::ListView& list, int i, const char* path) {
        return engine::FindWidget<engine::Label>(*list.GetItem(i), path, "SaoDang.json")->GetText();
    }
    // Adds up the children of all the reward slots in a row. An empty slot adds nothing, so four
    // filled slots out of five give 4.
    static int Icons(const engine::ListView& list, int i) {
        int n = 0;
        for (int s = 1; s <= SaoDangUI::kRewardSlots; ++s) {
            auto* slot = engine::FindWidget<engine::Widget>(*list.GetItem(i), "reward_" + std::to_string(s), "SaoDang.json");
            n += static_cast<int>(slot->GetChildren().size());
        }
        return n;
    }
    // Titles and status texts of every row, top first.
    static std::vector<std::string> Rows(const engine::ListView& list) {
        std::vector<std::string> rows;
        // A row becomes "title|status", such as "第1次|获得:", so that one comparison checks the
        // number of rows, their order and their state.
        for (int i = 0; i < list.GetItemCount(); ++i)
            rows.push_back(Row(list, i, "NumberLabel") + "|" + Row(list, i, "rewardPanel/Label"));
        return rows;
    }
    // Both flags must hold: a button that takes touches but is drawn grey, or the other way round,
    // does not count as usable.
    bool ConfirmUsable() const {
        auto* b = driver.Get<engine::Widget>("ResultPanel/Button");
        return b->IsTouchEnabled() && b->IsBright();
    }
    // Matches whole lines, so "recover(1)" does not count "recover(10)".
    int Count(const std::string& line) const { return static_cast<int>(std::count(trace.begin(), trace.end(), line)); }

    // One list for all the hooks, which keeps the order of calls across different neighbours.
    std::vector<std::string> trace;
    testing_support::ScreenDriver driver;
    // Null until the first OpenSweep, which uses it to tell whether the chapter view is already
    // up.
    engine::RefPtr<engine::TouchGroup> view_;
};

TEST_F(CopySaoDangTest, RunsOfferedFollowTheEnergyLeft) {
    struct Case {
        const char* name;
        std::int64_t energy;
        int offered;
    };
    // A run costs 5 energy here. 12 pays for two runs with 2 left over, and 100 pays for twenty
    // but the offer stops at five. 3 pays for none and still shows five, so the lack of energy
    // comes up at the tap and not in the offer.
    const Case kCases[] = {{"TwoAffordable", 12, 2}, {"TwentyAffordableOffersFive", 100, 5}, {"NoneAffordableOffersFive", 3, 5}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        OpenSweep(c.energy);
        EXPECT_EQ(gSaoDangUI().MaxTimes(), c.offered);
        EXPECT_EQ(gSaoDangUI().SelectCount(), c.offered);
        EXPECT_EQ(driver.TextOf("SelectCountPanel/TenButton"), "扫荡" + std::to_string(c.offered) + "次");
        EXPECT_TRUE(driver.IsVisible("SelectCountPanel"));
        // There is no result to confirm while the count is still being chosen.
        EXPECT_FALSE(ConfirmUsable());
        EXPECT_EQ(gSaoDangUI().VipLevel(), 2);
        EXPECT_EQ(driver.TextOf("ImageVip_0/AtlasLabel_7_0"), "2");
        // The popup must be closed before the next case, because its offer belongs to the energy
        // it was opened with.
        gSaoDangUI().Close();
        EXPECT_FALSE(gSaoDangUI().IsOpen());
    }
}

TEST_F(CopySaoDangTest, TheMultiRunButtonSendsTheRunsOffered) {
    // 12 energy offers two runs, not the cap of five, so a count of 2 in the request shows that it
    // follows the offer and not a fixed number.
    OpenSweep(12);
    SweepWith("TenButton");
    const auto sent = servers->game.ReceivedWith(1607);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(engine::GetInt(sent[0].json, "count"), 2);
    // Part 1, chapter 1, section 2 from SetUp gives 11102: the selected stage is swept, not the
    // newest one, 11105.
    EXPECT_EQ(engine::GetInt(sent[0].json, "Fuben_Id"), 11102);
    EXPECT_FALSE(driver.IsVisible("SelectCountPanel"));
    EXPECT_TRUE(driver.IsVisible("ResultPanel"));
}

TEST_F(CopySaoDangTest, TooLittleEnergyOpensTheApTipAndSendsNothing) {
    OpenSweep(3);
    driver.Tap("SelectCountPanel/OnceButton");
    driver.Tap("SelectCountPanel/TenButton");
    StepSeconds(0);
    // One tip for each of the two taps: the single run is refused as well as the multi-run.
    EXPECT_EQ(Count("recover(1)"), 2);
    EXPECT_TRUE(gSaoDangUI().IsOpen());
    EXPECT_TRUE(driver.IsVisible("SelectCountPanel")) << "the popup stays on the count choice";
    EXPECT_TRUE(servers->game.ReceivedWith(1607).empty());
}

TEST_F(CopySaoDangTest, AFullCardBagShowsItsBoxAndCloses) {
    OpenSweep(100);
    // Lowered after the popup is open, which shows that the bag is checked at the tap. A size
    // equal to the card count is already full; it need not be exceeded.
    gDataMgr->GetUserinfo().cardPackageSize = static_cast<std::int64_t>(gDataMgr->GetCardListData().GetCardCount());
    driver.Tap("SelectCountPanel/OnceButton");
    StepSeconds(0);
    EXPECT_EQ(Count("box(1002)"), 1);
    // Unlike the energy refusal, which leaves the count choice standing, this one closes the
    // popup.
    EXPECT_FALSE(gSaoDangUI().IsOpen());
    EXPECT_TRUE(servers->game.ReceivedWith(1607).empty());
}

TEST_F(CopySaoDangTest, ARefusalClosesWithTheCodesText) {
    // Has to be in place before the tap, since the server answers the request with it.
    servers->game.OnReply(1607, Value{{"result", false}, {"code", 1001}});
    OpenSweep(100);
    driver.Tap("SelectCountPanel/OnceButton");
    // A refusal starts no reveal, so this waits for the message box; SweepWith would wait in vain.
    ASSERT_TRUE(StepUntil([this] { return !boxes.empty(); }));
    // The expected text comes from the same lookup by code, so a change of wording does not break
    // the test.
    EXPECT_EQ(boxes.back().text, Neighbours().ErrorCodeText(1001));
    EXPECT_FALSE(gSaoDangUI().IsOpen());
}

TEST_F(CopySaoDangTest, CancelClosesWithoutSending) {
    OpenSweep(100);
    driver.Tap("SelectCountPanel/FalseButton");
    StepSeconds(0);
    EXPECT_FALSE(gSaoDangUI().IsOpen());
    EXPECT_TRUE(servers->game.ReceivedWith(1607).empty());
}

TEST_F(CopySaoDangTest, ThreeRunsFillOneRowASecond) {
    // 15 energy at 5 a run makes three runs.
    OpenSweep(15);
    SweepWith("TenButton");
    engine::ListView& list = *List();
    // Rows are added one at a time. The reveal starts with the first row alone, still marked as
    // sweeping; each second fills the waiting row and adds the next while runs are left.
    EXPECT_EQ(Rows(list), (std::vector<std::string>{"第1次|扫荡中......."}));
    StepSeconds(1);
    EXPECT_EQ(Rows(list), (std::vector<std::string>{"第1次|获得:", "第2次|扫荡中......."}));
    // the server lists each run's rewards in lists of their own: gold, experience, an item, soul stones
    EXPECT_EQ(Icons(list, 0), 4) << "one icon a list";
    // A row gets its icons when it is filled, so the waiting one has none.
    EXPECT_EQ(Icons(list, 1), 0);
    EXPECT_FALSE(ConfirmUsable());
    StepSeconds(1);
    EXPECT_EQ(Rows(list), (std::vector<std::string>{"第1次|获得:", "第2次|获得:", "第3次|扫荡中......."}));
    EXPECT_FALSE(ConfirmUsable());
    // The third second fills the last row and adds no other. That ends the reveal and frees the
    // confirm button.
    StepSeconds(1);
    EXPECT_EQ(Rows(list), (std::vector<std::string>{"第1次|获得:", "第2次|获得:", "第3次|获得:"}));
    // With several runs the icons are there in the same step as the text, while a single run shows
    // them later.
    EXPECT_EQ(Icons(list, 2), 4);
    EXPECT_TRUE(ConfirmUsable());
    EXPECT_FALSE(gSaoDangUI().IsRevealing());

    driver.Tap("ResultPanel/ListView/Panel/rewardPanel/reward_1");
    // The hook writes the type and then the id, so slot 1 holds the reward of type 1 with id 1.
    EXPECT_EQ(Count("describe(1,1)"), 1);
    driver.Tap("ResultPanel/Button");
    EXPECT_FALSE(gSaoDangUI().IsOpen());
}

TEST_F(CopySaoDangTest, ARunsRewardsSitApartInsideTheirSlotsAndASlotLeftOverIsHidden) {
    OpenSweep(15);
    SweepWith("TenButton");
    StepSeconds(1);
    engine::ListView& list = *List();
    ASSERT_EQ(Icons(list, 0), 4);
    // Collects the frames of the filled slots in slot order; the gap check below relies on
    // neighbours being next to each other here.
    std::vector<engine::Rect> tiles;
    for (int s = 1; s <= SaoDangUI::kRewardSlots; ++s) {
        SCOPED_TRACE(s);
        auto* slot = engine::FindWidget<engine::Widget>(*list.GetItem(0), "reward_" + std::to_string(s), "SaoDang.json");
        if (s == 5) {
            EXPECT_FALSE(slot->IsVisible()) << "the fifth slot has no reward: no empty frame";
            continue;
        }
        ASSERT_TRUE(slot->IsVisible());
        ASSERT_EQ(slot->GetChildren().size(), 1u);
        // Both boxes are taken in world coordinates, so they compare directly although the icon is
        // a child of the slot. The 0.01 allows for float rounding.
        const engine::Rect frame = engine::WorldRect(*slot);
        const engine::Rect icon = engine::WorldRect(*slot->GetChildren().front());
        EXPECT_GE(icon.origin.x, frame.origin.x - 0.01f);
        EXPECT_LE(icon.origin.x + icon.size.width, frame.origin.x + frame.size.width + 0.01f);
        EXPECT_GE(icon.origin.y, frame.origin.y - 0.01f);
        EXPECT_LE(icon.origin.y + icon.size.height, frame.origin.y + frame.size.height + 0.01f);
        tiles.push_back(frame);
    }
    for (std::size_t i = 1; i < tiles.size(); ++i) {
        // Measured from the right edge of one frame to the left edge of the next: a frame at x 100
        // that is 60 wide asks the next to start at 164 or later.
        EXPECT_GE(tiles[i].origin.x - (tiles[i - 1].origin.x + tiles[i - 1].size.width), 4) << "a gap between slots " << i << " and " << i + 1;
    }
}

// Without art the VIP badge writes "VIP" on itself, the tier's digits stand beside it; the
// result's title stands clear above its list.
TEST_F(CopySaoDangTest, TheBadgeSaysVipBesideItsDigitsAndTheResultTitleClearsItsList) {
    OpenSweep(15);
    auto* badge = driver.Get<engine::ImageView>("SelectCountPanel/ImageVip_0");
    const auto use = engine::ClassifyArt(badge->GetImage().name, engine::ArtHolder::ImageView, badge->GetContentSize());
    const auto words = engine::WordsOfArt(badge->GetImage().name, use, {{0, 0}, badge->GetContentSize()}, false, 1);
    ASSERT_TRUE(words.has_value());
    EXPECT_EQ(words->text, "VIP");
    EXPECT_TRUE(words->whole);
    // The words' box is given in the badge's own space and has to be carried into world space
    // before it can be compared with the digits.
    const engine::Rect written = engine::BoundsUnder(badge->WorldTransform(), words->rect);
    const auto digits = engine::DrawnTextRect(*driver.Get<engine::Widget>("ImageVip_0/AtlasLabel_7_0"));
    ASSERT_TRUE(digits.has_value());
    EXPECT_LE(written.origin.x + written.size.width, digits->origin.x) << "the words end before the digits start";
    SweepWith("TenButton");
    const auto title = engine::DrawnTextRect(*driver.Get<engine::Widget>("ResultPanel/TitleLabel"));
    ASSERT_TRUE(title.has_value());
    const engine::Rect list = engine::WorldRect(*List());
    // y grows upwards, so the list's top is its origin plus its height and the title's origin is
    // its lower edge. A list from 100 with a height of 300 needs the title at 408 or higher.
    EXPECT_GE(title->origin.y - (list.origin.y + list.size.height), 8) << "a gap between the list's top and its title";
}

TEST_F(CopySaoDangTest, OneRunShowsItsIconsAFractionLaterAndOpensTheLevelUp) {
    RegisterNewScreen<UpgradeUIPort>(gUIMgr->Catalogue(), [] { return std::make_shared<TestUpgrade>(); });
    // Only prepares the popup for level 46. It has to come before the sweep, because the popup
    // goes up together with the result.
    gUIMgr->PrepareUpgradeUI(46);
    OpenSweep(100);
    SweepWith("OnceButton");
    engine::Node* top = gUIMgr->GetUIController()->GetTopLayer();
    EXPECT_EQ(top->GetChildren().size(), 1u) << "the level-up popup shows with the result";
    engine::ListView& list = *List();
    StepSeconds(1);
    EXPECT_EQ(Rows(list), (std::vector<std::string>{"第1次|获得:"}));
    EXPECT_TRUE(ConfirmUsable());
    EXPECT_EQ(Icons(list, 0), 0);
    // The text and the confirm button are ready after the full second, but the icons of a single
    // run wait longer: not yet there 0.3 seconds later, there at 0.4.
    Step(0.3f);
    EXPECT_EQ(Icons(list, 0), 0);
    Step(0.1f);
    EXPECT_EQ(Icons(list, 0), 4);
}

TEST_F(CopySaoDangTest, TheTowerListNamesTheSweptFloors) {
    // The swept floors end one below the 7 of 107. Three results therefore start at 7 - 3 = 4 and
    // the rows read 4, 5 and 6.
    gDataMgr->GetUserinfo().lastTowerId = 107;
    // One list with one reward for each floor, hence one icon in a row further down.
    const Value entry{{"pass_reward", Value::array({Value{{"result_type", 1}, {"id", 1}, {"count", 600}}})}};
    gUIMgr->ShowTowerSaoDang(Value::array({entry, entry, entry}));
    engine::Node* top = gUIMgr->GetUIController()->GetTopLayer();
    ASSERT_EQ(top->GetChildren().size(), 1u);
    // The tower's list is added to the top layer and skips the count choice, so the driver is
    // pointed there and not at the sweep popup's own layer.
    driver = testing_support::ScreenDriver(top);
    EXPECT_FALSE(driver.IsVisible("SelectCountPanel"));
    engine::ListView& list = *List();
    StepSeconds(3);
    EXPECT_EQ(Rows(list), (std::vector<std::string>{"第4层|获得:", "第5层|获得:", "第6层|获得:"}));
    EXPECT_EQ(Icons(list, 2), 0) << "the tower's icons come a fraction after the text";
    Step(0.4f);
    EXPECT_EQ(Icons(list, 2), 1);
    ASSERT_TRUE(ConfirmUsable());
    driver.Tap("ResultPanel/Button");
    // Confirming takes the list off the top layer again.
    EXPECT_TRUE(top->GetChildren().empty());
}

TEST_F(CopySaoDangTest, AnEmptyOrMalformedTowerResultEndsAtOnce) {
    // A string stands where an array of floors is expected. It yields no rows, and with nothing to
    // reveal the confirm button is usable at once, so the player is not held on an empty list.
    gUIMgr->ShowTowerSaoDang(Value("not a list"));
    engine::Node* top = gUIMgr->GetUIController()->GetTopLayer();
    driver = testing_support::ScreenDriver(top);
    EXPECT_EQ(List()->GetItemCount(), 0);
    EXPECT_TRUE(ConfirmUsable());
    EXPECT_TRUE(log.Contains("not a list"));
}

// A store that notes how it is opened.
class RecordingStore : public StoreCtlPort {
public:
    // Keeps a reference to the fixture's trace, so its calls fall in order with those of the main
    // scene's recorder; the trace must outlive the store.
    explicit RecordingStore(std::vector<std::string>& trace) : trace_(trace) {}
    void Init() override { trace_.push_back("store:Init"); }
    engine::RefPtr<engine::Node> GetRoot() override { return root_; }
    void SelectOpenTab(int tab) override { trace_.push_back("store:tab " + std::to_string(tab)); }
    void WillOpen() override { trace_.push_back("store:WillOpen"); }
    void DidHide() override {}
    // Stays false even after WillOpen, so a caller that asks takes the store for one that still
    // has to be opened.
    bool IsOpen() const override { return false; }

private:
    std::vector<std::string>& trace_;
    engine::RefPtr<engine::Node> root_ = engine::MakeRef<engine::Panel>();
};

TEST_F(CopySaoDangTest, TheVipButtonTearsTheDungeonDownAndOpensTheRechargeTabOnTheHomePage) {
    gUIMgr->Catalogue().Register<MainSceneCtlPort>([this] { return std::make_unique<framework_test::RecordingMainScene>(trace); });
    gUIMgr->Catalogue().Register<StoreCtlPort>([this] { return std::make_unique<RecordingStore>(trace); });
    gCopyCommonUI().SetState(CopyCommonUI::MAINLY_CHAPTER);  // the player stands in the chapter view
    OpenSweep(100);
    ASSERT_TRUE(gCopyChapterUI().IsIn());
    // Opening the screens may have left lines of its own. Clearing them lets the comparison below
    // cover the whole trace from the tap on.
    trace.clear();
    driver.Tap("SelectCountPanel/BuyVipButton");
    StepSeconds(0);
    EXPECT_FALSE(gSaoDangUI().IsOpen());
    EXPECT_FALSE(gCopyChapterUI().IsIn()) << "the dungeon is torn down";
    // Compares the full list, so an extra call or another order fails too: the store is set up and
    // its tab chosen before it opens.
    EXPECT_EQ(trace, (std::vector<std::string>{"main:HyperlinkOpenSubUI(" + std::to_string(UIDef::UI_ID_MIAN_PAGE) + ")",
                                               "store:Init", "store:tab 2", "store:WillOpen"}))
        << "the home page, then the store on its recharge tab";
}

TEST_F(CopySaoDangTest, ParsingTakesTheFirstRewardOfEveryNonEmptyList) {
    // The first run has two lists with content and an empty one. The second reward of pass_reward
    // and the empty list must add nothing, which leaves two rewards.
    const Value data = Value::array({
        Value{{"pass_reward", Value::array({Value{{"result_type", 1}, {"id", 1}, {"count", 1200}},
                                            Value{{"result_type", 2}, {"id", 1}, {"count", 5}}})},
              {"item", Value::array({Value{{"result_type", 4}, {"id", 91001}, {"count", 2}}})},
              {"empty", Value::array()}},
        Value(7),
    });
    const auto runs = SaoDangUI::ParseResult(data);
    ASSERT_EQ(runs.size(), 2u);
    ASSERT_EQ(runs[0].size(), 2u);
    // 1 + 91001 gives 91002 in either order, so the check does not depend on which list is read
    // first.
    EXPECT_EQ(runs[0][0].itemId + runs[0][1].itemId, 91002);
    // The bare number 7 is no run, yet it keeps its place as an empty one, so the result has as
    // many runs as the data has entries.
    EXPECT_TRUE(runs[1].empty());
}

}  // namespace
