// The summon screen as a player meets it, over loopback: the doors' texts and prices, the door
// kept across visits, the free draw and its countdown, the card-bag check, the carousel, the
// draw with its reveal and results page, and the single-card reveal of the opening.
#include "game/ui/valhalla/valhalla_ui.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/anim/armature.h"
#include "engine/audio.h"
#include "engine/clock.h"
#include "engine/sprite.h"
#include "engine/ui/label_widgets.h"
#include "game/common/global_ref.h"
#include "game/data/data_manager.h"
#include "game/net/net_neighbours.h"
#include "game/system/event/event_id.h"
#include "game/system/event/event_system.h"
#include "game/ui/ui_ctl.h"
#include "game/ui/ui_def.h"
#include "game/ui/ui_manager.h"
#include "game/ui/ui_ports.h"
#include "game/ui/common/expand_card_ui.h"
#include "game/ui/team/team_utils.h"
#include "game/ui/message_box.h"
#include "support/kept_screens.h"
#include "support/net_client.h"
#include "support/screen_driver.h"
#include "testserver/lib/game_servers.h"
#include "../recording_ports.h"

namespace {

// The main scene as far as the summon module needs it: its layer holds the module's root and,
// above it, the second-level panels.
class HostScene : public MainSceneCtlPort {
public:
    // Builds three separate pieces: the second-level group hangs in the layer at order 5, while
    // the module root stays outside it. The screen under test is put into the layer by the
    // fixture's Open, not here.
    void Init(int) override {
        layer = engine::MakeRef<engine::TouchGroup>();
        second = engine::MakeRef<engine::TouchGroup>(-1);
        root = engine::MakeRef<engine::Panel>();
        root->SetName("mainRoot");
        layer->AddChild(second, 5);
    }
    engine::Node* GetUILayer() override { return layer.Get(); }
    engine::Widget* GetRoot() override { return root.Get(); }
    void HyperlinkOpenSubUI(int) override {}
    void AddSecondPanel(const engine::RefPtr<engine::Node>& panel) override {
        // The cast gives null for a node that is not a widget, so what comes in here has to be a
        // Widget underneath.
        second->AddWidget(engine::RefPtr<engine::Widget>(dynamic_cast<engine::Widget*>(panel.Get())));
    }
    // Counts the request and leaves the panels in `second` where they are.
    void RemoveAllSecondPanel() override { ++cleanups; }
    void Destroy() override {}
    // The draw asks for the bar's red points again; the results-page test expects this counter to
    // stand at exactly 1 after one draw.
    void AddRedPointMsg() override { ++redPointJudgements; }

    engine::RefPtr<engine::TouchGroup> layer, second;
    engine::RefPtr<engine::Panel> root;
    int cleanups = 0;
    int redPointJudgements = 0;
};

// Stands in for the beginner guide: it notes which screens report themselves opened and otherwise
// answers that no guide is running. `opened` keeps the order of the reports, so back() is the
// latest one.
class Guide : public BeginnerGuidePort {
public:
    void DidOpenUI(int id, engine::Widget*) override { opened.push_back(id); }
    void Init() override {}
    void ShowModuleGuide(int) override {}
    bool IsShowGuideNow() override { return showing; }
    int GetNowStep() override { return 0; }
    int GetNowModel() override { return -1; }
    std::vector<int> opened;
    bool showing = false;
};

// Depth-first search that tests the node itself before its children and stops at the first
// armature met. The pointer is not owned, so it must not be used once the searched tree is gone.
engine::Armature* FindArmature(engine::Node& node) {
    if (auto* a = dynamic_cast<engine::Armature*>(&node)) return a;
    for (const auto& child : node.GetChildren()) {
        if (auto* a = FindArmature(*child)) return a;
    }
    return nullptr;
}

using CardInfo = framework_test::OpenedCardInfo;

// Holds one summon screen over a logged connection to the loopback game server. Tests tap through
// the driver, then read the screen's state or the messages the server received. Message 1703 is
// the draw request throughout.
class ValhallaUITest : public testsupport::NetClientTest {
protected:
    // The order matters: the two ports are registered before the main scene opens, the clock is
    // fixed before a deadline is reckoned from it, and the player record is filled before Open
    // lets the screen read it.
    void SetUp() override {
        NetClientTest::SetUp();
        engine::AudioEngine::Shared().UseNullBackend();
        global_ref::CreateSoundMgr();
        gUIMgr->OpenUIScene();
        test_support::RegisterKept<MainSceneCtlPort>(gUIMgr->Catalogue(), host);
        test_support::RegisterKept<BeginnerGuidePort>(gUIMgr->Catalogue(), guide);
        gUIMgr->OpenMainScene(UIDef::UI_ID_VALHALLA);
        UserInfo& u = gDataMgr->GetUserinfo();
        u.level = 30;
        u.cardPackageSize = 60;
        u.piece1 = 11;
        u.piece2 = 22;
        u.piece3 = 33;
        u.rechargeCoinValue = 444;
        engine::SetFixedNow(1'800'000'000);
        // Reckoned after the clock is fixed, so the deadline lies exactly 125 s ahead and door 4
        // first reads 00:02:05.
        u.freeSummon = {1, engine::Value(gDataMgr->GetServerTime() + 125)};
        SetCardCount(10);
        // Box codes are collected instead of shown, which lets the full-bag test compare them as a
        // list.
        Neighbours().ShowCommonBox = [this](int code) { commonBoxes.push_back(code); };
        gEvent->Reg(gEventId.E_NEWER_GUIDE_NEXT_STEP, this, "guide-next", [this](const EventArg&) { ++guideNext; });
        ConnectGame();
        Open();
    }
    // The listener captures `this`, so it goes while the fixture still lives, under the same
    // event, owner and key it was registered with. The screen is destroyed before the base fixture
    // is taken down, and the clock is released last so that the fixed time does not reach the next
    // test.
    void TearDown() override {
        gEvent->Remove(gEventId.E_NEWER_GUIDE_NEXT_STEP, this, "guide-next");
        ui.reset();
        NetClientTest::TearDown();
        engine::ResetClock();
    }
    // Replaces the whole bag list with n made-up ids from 900000 upwards; the tests use the
    // length, and 0 leaves the bag empty.
    void SetCardCount(int n) {
        auto& store = gDataMgr->GetCardListData();
        store.tCardListArray.clear();
        for (int i = 0; i < n; ++i) store.tCardListArray.push_back(900000 + i);
    }
    // Makes the screen on the first call and reuses the same object afterwards, so Leave followed
    // by Open is a second visit with its state kept. The root is in the layer before WillOpen
    // runs, and two frames pass before a test looks at the page.
    void Open() {
        if (!ui) ui = std::make_unique<ValhallaUI>();
        host->layer->AddWidget(engine::RefPtr<engine::Widget>(dynamic_cast<engine::Widget*>(ui->GetRoot())));
        ui->WillOpen();
        Frames(2);
    }
    // Takes the root off the layer and tells the screen it is hidden, but keeps the object;
    // dropping the chosen door needs Destroy as well.
    void Leave() {
        ui->SafeRemoveRoot();
        ui->DidHide();
    }
    // Goes through the driver alone, whereas Seconds uses the fixture's own Step. It suits the
    // frame or two a screen needs to settle.
    void Frames(int n, float dt = 1.0f / 60) { driver.Step(dt, n); }
    // Seconds of the test clock, in frames of a tenth, the network polled between them.
    void Seconds(float s) {
        // Half is added before the cut to int because a product such as 5.6 x 10 may land just
        // under 56 in floating point, and plain truncation would then lose a frame. The server
        // clock does not move here.
        for (int i = 0; i < static_cast<int>(s * 10 + 0.5f); ++i) Step(0.1f);
    }
    // Whole seconds of both the frame clock and the server clock.
    void Clock(int s) {
        // Each turn moves the server clock by one second and then plays ten frames, so a countdown
        // has a full second of ticks to notice the new time before the next one comes.
        for (int i = 0; i < s; ++i) {
            engine::AdvanceNow(1);
            Seconds(1.0f);
        }
    }
    std::string Text(const std::string& path) const { return driver.TextOf(path); }
    bool Visible(const std::string& path) const { return driver.IsVisible(path); }
    // The count is taken before the tap, so an earlier draw in the same test cannot satisfy the
    // wait. Either the overlay or the results page ends the second wait, because a reply without
    // cards skips the overlay. A failed ASSERT leaves this helper only; the calling test runs on.
    void Draw(const std::string& button) {
        const std::size_t before = servers->game.ReceivedWith(1703).size();
        driver.Tap(button);
        ASSERT_TRUE(StepUntil([&] { return servers->game.ReceivedWith(1703).size() > before; }));
        ASSERT_TRUE(StepUntil([&] { return ui->DrawOverlay() != nullptr || ui->ResultPage() != nullptr; }));
    }
    // The red point the screen manager's presenter put on door 4's button, or nothing.
    engine::Sprite* RedPoint() const {
        // The mark has no name to look for, so it is told from the button's other nodes by the
        // image it shows. Door 4's button must be on the screen, since the found widget is used
        // unchecked.
        for (engine::Node* node : driver.Find("btnXingZhuan")->GetNodes()) {
            auto* sprite = dynamic_cast<engine::Sprite*>(node);
            if (sprite != nullptr && sprite->GetImageName().find("common_2/red_point_notice.png") != std::string::npos) {
                return sprite;
            }
        }
        return nullptr;
    }
    // The widget of the results list's cell `idx`.
    engine::Widget* ResultCell(int idx) const {
        // `idx` counts from 0. Null means the list has not built that cell, the cell is empty, or
        // its first child is not a widget. The results page must be open.
        engine::TableViewCell* cell = ui->ResultList()->CellAtIndex(idx);
        return cell != nullptr && !cell->GetChildren().empty() ? dynamic_cast<engine::Widget*>(cell->GetChildren()[0].Get())
                                                               : nullptr;
    }
    // Null while no draw overlay is up, so a test asserts on it before reading the armature's
    // name.
    engine::Armature* Crystal() const {
        if (ui->DrawOverlay() == nullptr) return nullptr;
        return FindArmature(*ui->DrawOverlay());
    }

    // Both start null and are filled in when SetUp passes them to RegisterKept; Open relies on
    // `host` being set. The fixture does not delete them.
    HostScene* host = nullptr;
    Guide* guide = nullptr;
    std::unique_ptr<ValhallaUI> ui;
    testing_support::ScreenDriver driver;
    std::vector<int> commonBoxes;
    // Times the next-step event was heard. The test compares it with a value taken just before the
    // tap, so earlier events do not disturb the check.
    int guideNext = 0;
};

// Runs the four doors through one table, checking what changes with the door and what does not.
// The held amounts are the distinct values from SetUp (11, 22, 33 and 444), so a door reading
// another door's currency would show at once.
TEST_F(ValhallaUITest, EachDoorShowsItsDescriptionPricesAndHeldAmount) {
    struct Case {
        const char* button;
        int door;
        const char* ten;
        const char* held;
        bool heldRow;
    };
    // Door 1 comes last because the screen opens on it; by then door 4 is selected, so its tap is
    // a real change of page. Door 4 differs in having a ten-draw price of 888 and a hidden
    // held-amount row, though the hidden label is still filled.
    const Case cases[] = {{"btnShaLu", 2, "1000", "22", true}, {"btnRongYao", 3, "1000", "33", true},
                          {"btnXingZhuan", 4, "888", "444", false}, {"btnXiangMo", 1, "1000", "11", true}};
    EXPECT_EQ(ui->CurrentPage(), 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        driver.Tap(c.button);
        EXPECT_EQ(ui->CurrentPage(), c.door);
        EXPECT_EQ(Text("lblFrag_1"), "100");
        EXPECT_EQ(Text("lblFrag_2"), c.ten);
        EXPECT_EQ(Text("panelFragNum/lblFragNum"), c.held);
        EXPECT_EQ(Visible("panelFragNum"), c.heldRow);
        EXPECT_EQ(Text("lblCardNum"), "10/60");
        EXPECT_TRUE(Visible("imgvSelect_" + std::to_string(c.door)));
        // Checks one other door's selection mark: door 2's when door 1 is chosen, door 1's in the
        // other cases.
        EXPECT_FALSE(Visible("imgvSelect_" + std::to_string(c.door == 1 ? 2 : 1)));
        EXPECT_EQ(Visible("lblFreeSummon"), c.door == 4);
        // The description carries two full-width spaces, the usual indent of a Chinese paragraph.
        EXPECT_NE(Text("lblSummonInfo").find("　　"), std::string::npos);
    }
}

// Leaving and reopening keeps door 3. After Destroy the same object is opened again and starts at
// door 1, so the reset comes from Destroy and not from building a new screen.
TEST_F(ValhallaUITest, TheSelectedDoorIsKeptAcrossVisitsAndDoorOneAfterDestroy) {
    driver.Tap("btnRongYao");
    Leave();
    Open();
    EXPECT_EQ(ui->CurrentPage(), 3);
    EXPECT_TRUE(Visible("imgvSelect_3"));
    Leave();
    ui->Destroy();
    Open();
    EXPECT_EQ(ui->CurrentPage(), 1);
    EXPECT_TRUE(Visible("imgvSelect_1"));
}

// Follows the 125 s deadline of SetUp: 00:02:05 at first, 00:02:04 a second later. Choosing
// another door stops the counting, and coming back reads the time left anew from the server clock.
TEST_F(ValhallaUITest, FreeDrawLineCountsDownOnDoorFourAndStopsWhenLeft) {
    driver.Tap("btnXingZhuan");
    EXPECT_EQ(Text("lblFreeSummon"), "00:02:05后免费");
    EXPECT_TRUE(ui->IsCounting());
    Clock(1);
    EXPECT_EQ(Text("lblFreeSummon"), "00:02:04后免费");
    EXPECT_EQ(RedPoint(), nullptr);
    driver.Tap("btnXiangMo");
    EXPECT_FALSE(ui->IsCounting());
    EXPECT_FALSE(Visible("lblFreeSummon"));
    // With the second already spent, this makes 125, so exactly 0 s remain. The line still shows a
    // zero countdown then, and the free text comes on the following tick.
    Clock(124);
    driver.Tap("btnXingZhuan");
    EXPECT_EQ(Text("lblFreeSummon"), "00:00:00后免费") << "starts again from the server time";
    Clock(1);
    EXPECT_EQ(Text("lblFreeSummon"), ValhallaUI::kFreeNowText);
    EXPECT_FALSE(ui->IsCounting());
    EXPECT_EQ(RedPoint(), nullptr) << "re-judged only at the next refresh";
}

// The record is changed while the screen is open, so door 4 is then entered through the link call,
// which reads it afresh and judges the red point in the same pass.
TEST_F(ValhallaUITest, FreeDrawDueShowsTheTextAndTheRedPoint) {
    gDataMgr->GetUserinfo().freeSummon = {0, engine::Value("")};
    ui->HypeLinkToSummon(4);
    EXPECT_EQ(Text("lblFreeSummon"), "当前可免费召唤一次");
    EXPECT_FALSE(ui->IsCounting());
    ASSERT_NE(RedPoint(), nullptr);
    const engine::Size size = driver.Find("btnXingZhuan")->GetContentSize();
    // The offset is a share of the button's size: on one 100 wide and 50 high the mark would stand
    // at (-40, -20).
    EXPECT_EQ(RedPoint()->GetPosition(), (engine::Vec2{-0.4f * size.width, -0.4f * size.height}))
        << "group 25 through the screen manager's red points";
}

TEST_F(ValhallaUITest, ThePlusOpensTheCardBagExpansion) {
    driver.Tap("btnAddCard");
    engine::TouchGroup* dialog = gExpandCardLimitUI().GetUILayer();
    ASSERT_NE(dialog, nullptr) << "the card-bag expansion popup";
    EXPECT_EQ(dialog->GetParent(), gUICtl->layerMain.Get());
    // The popup is reached through a global accessor and is not part of this fixture's screen, so
    // the test closes what it opened.
    gUIMgr->CloseAddCardUI();
}

// At 60 of 60 both draw buttons give code 1002 and nothing reaches the server. The wait has a
// condition that never holds, so it runs to its limit and gives a request sent by mistake time to
// arrive.
TEST_F(ValhallaUITest, FullCardBagShowsTheBoxAndSendsNothing) {
    SetCardCount(60);
    driver.Tap("btnSummonOnce");
    driver.Tap("btnSummonTenth");
    StepUntil([] { return false; }, 50);
    EXPECT_EQ(commonBoxes, (std::vector<int>{1002, 1002}));
    EXPECT_TRUE(servers->game.ReceivedWith(1703).empty());
    // One free place is enough even for ten cards: the client asks whether the bag is full now,
    // not whether 59 + 10 would fit in 60.
    SetCardCount(59);
    driver.Tap("btnSummonTenth");
    ASSERT_TRUE(StepUntil([&] { return !servers->game.ReceivedWith(1703).empty(); }));
    const auto sent = servers->game.ReceivedWith(1703)[0].json;
    EXPECT_EQ(sent["times"], 10);
    // Door 1 draws from package 11, that is 10 plus the door number.
    EXPECT_EQ(sent["Luck_Package_SerialId"], 11);
}

TEST_F(ValhallaUITest, EachDoorDrawsFromItsPackageAndALockedDoorSendsNothing) {
    // A refusal keeps the door page in front, so each door can be tried in turn.
    servers->game.OnReply(1703, testserver::SummonReply(testserver::DefaultFixtureDir(), "1006"));
    // The empty entry at index 0 lets the door number serve as the index; the loop starts at 1 and
    // never taps it.
    const char* doors[] = {"", "btnXiangMo", "btnShaLu", "btnRongYao", "btnXingZhuan"};
    for (int door = 1; door <= 4; ++door) {
        SCOPED_TRACE(door);
        driver.Tap(doors[door]);
        driver.Tap("btnSummonOnce");
        // The server keeps the earlier requests, so after door n it must hold exactly n of them.
        ASSERT_TRUE(StepUntil([&] { return servers->game.ReceivedWith(1703).size() == static_cast<std::size_t>(door); }));
        const auto sent = servers->game.ReceivedWith(1703).back().json;
        EXPECT_EQ(sent["Luck_Package_SerialId"], 10 + door);
        EXPECT_EQ(sent["times"], 1);
    }
    // Door 1's feature (package 11 - 4) opens at level 5.
    gDataMgr->GetUserinfo().level = 4;
    driver.Tap(doors[1]);
    driver.Tap("btnSummonOnce");
    StepUntil([] { return false; }, 100);
    // Still the four requests of the loop: level 4 is refused on the client, with a box naming the
    // level that opens the door.
    EXPECT_EQ(servers->game.ReceivedWith(1703).size(), 4u);
    ASSERT_NE(gMessageBox, nullptr);
    EXPECT_TRUE(gMessageBox->isShown);
    EXPECT_EQ(gMessageBox->lblContent->GetText(), "5级开放降魔之门");
    gMessageBox->Close();
}

// CurShowPic is the card to come next. It starts at 3 with cards 1 and 2 shown; the left side
// takes card 3 after five seconds, the right takes card 4 half a second later, and the number
// wraps to 1.
TEST_F(ValhallaUITest, CarouselShowsTwoCardsThenFlipsLeftAfterFiveSecondsAndRightHalfASecondLater) {
    const std::string first = Text("panel/panelHeroLeft/lblHeroName_1");
    const std::string second = Text("panel/panelHeroRight/lblHeroName_2");
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(ui->CurShowPic(), 3);
    // At 5.4 s the left side has flipped and the right has not. The next 0.5 s carry the time past
    // the right side's flip at about 5.5 s.
    Seconds(5.4f);
    EXPECT_NE(Text("panel/panelHeroLeft/lblHeroName_1"), first) << "card 3 on the left";
    EXPECT_EQ(Text("panel/panelHeroRight/lblHeroName_2"), second);
    Seconds(0.5f);
    EXPECT_EQ(ui->CurShowPic(), 1) << "four cards wrap after the fourth";
    Seconds(5.5f);
    EXPECT_EQ(Text("panel/panelHeroLeft/lblHeroName_1"), first);
}

// Time adds up over the test: taps at about 2.6 s and 4.6 s fall inside the five dead seconds, and
// the last wait reaches about 10.2 s, past the point where the results open unaided.
TEST_F(ValhallaUITest, OneGoldCardPlaysTheGoldCrystalIgnoresTapsForFiveSecondsAndShowsResultsAtTen) {
    Draw("btnSummonOnce");
    Frames(2);
    engine::Armature* crystal = Crystal();
    ASSERT_NE(crystal, nullptr);
    EXPECT_EQ(crystal->GetArmatureName(), "drawcard0902");
    Seconds(2.6f);
    EXPECT_TRUE(Visible("showPanel"));
    EXPECT_FALSE(Text("explainPanel/lblHeroName").empty());
    EXPECT_EQ(Text("lblDamageNum"), "320");
    EXPECT_TRUE(Visible("imgvStar_3"));
    EXPECT_FALSE(Visible("imgvStar_4"));
    driver.TapAt({480, 500});
    EXPECT_EQ(ui->ResultPage(), nullptr) << "taps ignored for the first 5 s";
    Seconds(2.0f);
    driver.TapAt({480, 500});
    EXPECT_EQ(ui->ResultPage(), nullptr) << "still ignored before 5 s";
    Seconds(5.6f);
    EXPECT_NE(ui->ResultPage(), nullptr) << "results by themselves at 10 s";
    EXPECT_EQ(ui->DrawOverlay(), nullptr);
}

// The checks stand at about 1.6, 4.6 and 7.6 s, one reveal apart, and the damage numbers 100, 101
// and 102 tell which card is up. The show-all button is dead at first and live by the first check.
TEST_F(ValhallaUITest, TenCardsRevealEveryThreeSecondsAndShowAllOpensTheResults) {
    Draw("btnSummonTenth");
    Frames(2);
    ASSERT_NE(Crystal(), nullptr);
    EXPECT_EQ(Crystal()->GetArmatureName(), "drawcard0901") << "the first card is silver";
    auto* showAll = driver.Get<engine::Button>("showallbtn");
    EXPECT_FALSE(showAll->IsTouchEnabled());
    Seconds(1.6f);
    EXPECT_TRUE(showAll->IsTouchEnabled());
    EXPECT_EQ(Text("lblDamageNum"), "100");
    Seconds(3.0f);
    EXPECT_EQ(Text("lblDamageNum"), "101");
    Seconds(3.0f);
    EXPECT_EQ(Text("lblDamageNum"), "102");
    driver.Tap("showallbtn");
    ASSERT_NE(ui->ResultPage(), nullptr);
    EXPECT_EQ(ui->ResultList()->GetBuiltCellCount() > 0, true);
    EXPECT_EQ(ui->Data().Callresptab().size(), 10u);
    // Two more reveal intervals pass, so a reveal timer still running behind the results page
    // would have brought the overlay back.
    Seconds(6.0f);
    EXPECT_EQ(ui->DrawOverlay(), nullptr) << "no card is revealed after the results open";
}

// The results open in the plain card view; the button flips to the skill view, and returning
// resets the flag so that the next results start plain again.
TEST_F(ValhallaUITest, ChargeShowFlipsTheViewAndReturnReportsToTheGuide) {
    Draw("btnSummonTenth");
    Frames(2);
    Seconds(1.2f);
    driver.Tap("showallbtn");
    EXPECT_FALSE(ui->Data().bDisplayStyle);
    EXPECT_EQ(host->redPointJudgements, 1) << "the bar's red points judged again after the draw";
    // the shared card cell: name, picture, stars, camp sign, attack and defence
    engine::Widget* cell = ResultCell(0);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->GetName(), "panelCardSample");
    const DrawnCard& first = ui->Data().Callresptab().at(0);
    EXPECT_EQ(dynamic_cast<engine::Label*>(cell->FindChild("lblAttack"))->GetText(), std::to_string(first.attack));
    const auto nodes = cell->GetNodes();
    EXPECT_TRUE(std::any_of(nodes.begin(), nodes.end(), [](engine::Node* n) { return n->GetTag() == team_utils::kCardPictureTag; }))
        << "the middle-sized picture";
    EXPECT_TRUE(cell->FindDescendant("panel_1")->FindChild("imgvStar_0")->IsVisible());
    EXPECT_FALSE(cell->FindDescendant("panelCamp")->GetNodes().empty()) << "the camp sign";
    EXPECT_FALSE(cell->FindDescendant("panelSkillInfo")->IsVisible());
    driver.Tap("btnChargeShow");
    EXPECT_TRUE(ui->Data().bDisplayStyle);
    // The cell is asked from the list again after the flip, so the checks read what the list shows
    // now and not a pointer taken before.
    cell = ResultCell(0);
    ASSERT_NE(cell, nullptr);
    EXPECT_TRUE(cell->FindDescendant("panelSkillInfo")->IsVisible()) << "the skill view";
    EXPECT_EQ(dynamic_cast<engine::Label*>(cell->FindDescendant("panelSkillInfo")->FindChild("panel_1")->FindChild("lblSkill"))->GetText(),
              first.skillname[0]);
    const int before = guideNext;
    driver.Tap("btnReturn");
    Frames(2);
    EXPECT_EQ(ui->ResultPage(), nullptr);
    EXPECT_FALSE(ui->Data().bDisplayStyle);
    EXPECT_EQ(guideNext, before + 1);
    ASSERT_FALSE(guide->opened.empty());
    EXPECT_EQ(guide->opened.back(), UIDef::UI_ID_MAIN_SCENE);
}

TEST_F(ValhallaUITest, DetailButtonOpensTheCardOnlyForATouchBegunOnItAndNotForANewPlayer) {
    CardInfo* info = nullptr;
    // The factory runs when the card screen is first wanted, so `info` staying null proves that
    // nothing was opened. The catalogue receives the object; `info` merely points at it.
    gUIMgr->Catalogue().Register<CardInfoUIPort>([&info] {
        auto c = std::make_unique<CardInfo>();
        info = c.get();
        return c;
    });
    Draw("btnSummonTenth");
    Frames(2);
    Seconds(1.6f);
    driver.Tap("showallbtn");
    ASSERT_NE(ui->ResultList(), nullptr);
    // the server's card push has put the drawn card into the bag
    CardInfoListResp drawn;
    drawn.userCardId = ui->Data().Callresptab().at(0).userCardId;
    drawn.cardId = ui->Data().Callresptab().at(0).cardId;
    // No such push comes in this test, so the drawn card is put into the bag by hand with the ids
    // from the draw's own result.
    gDataMgr->GetCardListData().InsertCardData(drawn);
    engine::TableViewCell* cell = ui->ResultList()->CellAtIndex(0);
    ASSERT_NE(cell, nullptr);
    auto* button = engine::FindWidget<engine::Button>(*dynamic_cast<engine::Widget*>(cell->GetChildren()[0].Get()),
                                                      "btnCardInfo", "cell");
    const engine::Vec2 on = driver.CentreOf(*button);
    gDataMgr->GetUserinfo().isNewerFlag = true;
    driver.TapAt(on);
    EXPECT_EQ(info, nullptr) << "blocked for the new player";
    gDataMgr->GetUserinfo().isNewerFlag = false;
    // Sixty units off the centre, still over the results page, so it separates a tap on the button
    // from a tap on its surroundings.
    driver.TapAt({on.x, on.y + 60});
    EXPECT_EQ(info, nullptr) << "a touch beside the button opens nothing";
    driver.TapAt(on);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->opened, (std::vector<std::int64_t>{300100}));
}

// The draw itself succeeds here; the note arrives when the results page opens, as the last box
// shown.
TEST_F(ValhallaUITest, OverflowOnTenDrawsShowsTheNoteOnTheResultsPage) {
    servers->game.OnReply(1703, testserver::SummonReply(testserver::DefaultFixtureDir(), "ten_overflow"));
    Draw("btnSummonTenth");
    Frames(2);
    Seconds(1.2f);
    driver.Tap("showallbtn");
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back().text, ValhallaUI::kOverflowNote);
}

// Draw returns as soon as either screen is up, so the two checks after it tell which way the
// screen went.
TEST_F(ValhallaUITest, AReplyWithoutCardsGoesStraightToTheResults) {
    servers->game.OnReply(1703, testserver::SummonReply(testserver::DefaultFixtureDir(), "empty"));
    Draw("btnSummonOnce");
    EXPECT_EQ(ui->DrawOverlay(), nullptr);
    EXPECT_NE(ui->ResultPage(), nullptr);
}

// Taps the button directly instead of calling Draw, whose wait needs an overlay or a results page,
// and a refusal opens neither. The error box marks the arrival of the reply.
TEST_F(ValhallaUITest, RefusedDrawOpensNoOverlay) {
    servers->game.OnReply(1703, testserver::SummonReply(testserver::DefaultFixtureDir(), "1009"));
    driver.Tap("btnSummonOnce");
    ASSERT_TRUE(StepUntil([&] { return !boxes.empty(); }));
    EXPECT_EQ(boxes[0].text, "卡牌背包数值已满，请前往强化或出售卡牌！");
    EXPECT_EQ(ui->DrawOverlay(), nullptr);
    EXPECT_EQ(ui->ResultPage(), nullptr);
}

TEST_F(ValhallaUITest, SingleCardRevealOfTheOpeningClosesAfterThreeSeconds) {
    gUIMgr->Catalogue().Register<ValhallaUIPort>([] { return std::make_unique<ValhallaUI>(); });
    gUIMgr->OpenSimpleCard(10641);
    auto* port = gUIMgr->Catalogue().Find<ValhallaUIPort>();
    ASSERT_NE(port, nullptr);
    // The reference keeps the layer alive after it leaves the screen. Without it the parent could
    // not be read after closing, and a new layer might get the same address and spoil the last
    // comparison.
    engine::RefPtr<engine::Node> first(port->GetSimpleUILayer(10641));
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first->GetParent(), nullptr);
    // Still on the screen at 2.8 s and gone at 3.2 s, which brackets the closing time without
    // depending on a single frame.
    Seconds(2.8f);
    EXPECT_NE(first->GetParent(), nullptr);
    Seconds(0.4f);
    EXPECT_EQ(first->GetParent(), nullptr) << "closed after 3.0 s";
    EXPECT_NE(port->GetSimpleUILayer(10641), first.Get()) << "a new layer next time";
}

}  // namespace
