// The card awakening page over loopback: the preview of values, items and gold, the request sent
// unchecked, the server's refusal, the picture change with its success panel, and the rebuild for
// the next stage or the hand-over to the subject picker after the last.
#include <gtest/gtest.h>

#include <set>

#include "engine/sprite.h"
#include "engine/texture.h"
#include "engine/ui/label_widgets.h"
#include "game/data/prop_list_data.h"
#include "game/data/reader/error_code_reader.h"
#include "game/data/reader/item_prop_reader.h"
#include "game/ui/common/item_tips_get.h"
#include "game/ui/team/cardlist/delegate/card_sale.h"
#include "game/ui/train/train_card_wake.h"
#include "game/ui/train/train_utils.h"
#include "support/geometry_check.h"
#include "support/world_box.h"
#include "train_hall_fixture.h"

namespace train_test {
namespace {

// Arthur at stage 1 (awakens to 10012, then 10013) and a stage-3 design without an awakening row.
constexpr std::int64_t kStage1 = 10011, kStage2 = 10012, kStage3 = 10013;
// A stage-1 design of the shipped card table that the awakening table has no row for.
constexpr std::int64_t kStage1NoRow = 10014;
// The five items of 10011's awakening, three of each.
constexpr std::int64_t kItems1[] = {70111, 70221, 70331, 70441, 70551};

// Each test drives the page inside the running hall and talks to the loopback server. Wake() and
// the drivers look the page and its effect layer up afresh on each call, so they follow rebuilds,
// but WakePage() and EffectLayer() are only usable once the page or the layer exists.
class TrainCardWakeTest : public TrainHallTest {
protected:
    void TearDown() override {
        // The item counts live in gDataMgr and not in the fixture, so they are cleared here;
        // otherwise a count such as 3/3 could carry over into the next test.
        gDataMgr->GetPropListdata().clean();
        TrainHallTest::TearDown();
    }
    // The same wire goes to the client's card list and to the server's store, so both sides start
    // from an identical card. The default values serve tests that do not look at attack or
    // defence.
    void Hero(std::int64_t id, std::int64_t design, std::int64_t level = 1, std::int64_t attack = 300, std::int64_t defence = 200) {
        engine::Value wire = Wire(id, design, 1, level, false, 0);
        wire["Attack"] = attack;
        wire["Defence"] = defence;
        gDataMgr->GetCardListData().InsertCardData(CardInfoListResp::FromWire(wire));
        servers->Cards().Put(wire);
    }
    // Yields null when the hall is closed, the page is absent or the page has another type.
    // OpenWake asserts on that, since the other helpers dereference the result unchecked.
    static TrainCardWake* Wake() {
        return Hall() != nullptr ? dynamic_cast<TrainCardWake*>(Hall()->GetPage(UIDef::UI_ID_TRAIN_CARD_WAKE)) : nullptr;
    }
    // The assertions return from this helper only, not from the calling test, so after a failure
    // here the test still runs on.
    void OpenWake(std::int64_t userCardId) {
        gUIMgr->OpenTrain(UIDef::UI_ID_TRAIN_CARD_WAKE, engine::Value(userCardId));
        Step(0);
        ASSERT_TRUE(HallShown());
        ASSERT_NE(Wake(), nullptr);
        ASSERT_TRUE(Wake()->IsShown());
    }
    ScreenDriver WakePage() const { return ScreenDriver(Wake()->GetRoot()); }
    ScreenDriver EffectLayer() const { return ScreenDriver(Wake()->GetEffectLayer()); }
    std::size_t Requests() const { return servers->game.ReceivedWith(1217).size(); }
    engine::Color3 ColourOf(const std::string& path) const { return WakePage().Get<engine::Label>(path)->GetColor(); }
    // The card pictures of the effect layer, in the order added.
    std::vector<engine::Sprite*> Pictures() const {
        // The pointers belong to the scene and the list is a snapshot: fetch it again after the
        // picture change, when a second sprite has joined. Without a render panel the list is
        // empty.
        std::vector<engine::Sprite*> out;
        engine::Widget* panel = EffectLayer().Find("RenderPanel");
        if (panel == nullptr) return out;
        for (const engine::RefPtr<engine::Node>& child : panel->GetChildren()) {
            if (auto* s = dynamic_cast<engine::Sprite*>(child.Get())) out.push_back(s);
        }
        return out;
    }
    void Awaken() {
        WakePage().Tap("BtnCardWake");
        // The tap only sends the request; the effect layer appears after the reply, so the helper
        // waits for it instead of stepping a fixed time.
        ASSERT_TRUE(Until([&] { return Wake()->GetEffectLayer() != nullptr; }));
    }
    // Through the picture change (frame 60 of 120 at 60 per second) to the success panel.
    void PlayEffectThrough() {
        // 2.05 seconds is 123 frames, just past the last of the 120. The zero step then gives the
        // one further frame in which the effect view closes and the success panel shows.
        Step(2.05f);
        Step(0);
        ASSERT_TRUE(EffectLayer().IsVisible("SuccPanel"));
    }
};

// The values before are numbers because they also build the card; those after are text because
// they are compared with the labels directly.
struct ValueCase {
    const char* name;
    std::int64_t level, attack, defence;
    const char *attackAfter, *defenceAfter;
    bool arrows;
};
// Only the levels above the first gain from the new growth: attack 685 + 9 x (43 - 36) = 748 and
// defence 500 + 9 x (72 - 60) = 608. At level 1 there are zero such levels, so nothing rises.
const ValueCase kValueCases[] = {
    // growth 36 -> 43 and 60 -> 72 over 9 levels, base values unchanged
    {"LevelTenGainsNineLevelsOfGrowth", 10, 685, 500, "748", "608", true},
    {"LevelOneKeepsItsValuesWithoutArrows", 1, 685, 500, "685", "500", false},
};

TEST_F(TrainCardWakeTest, ThePreviewShowsTheValuesBeforeAndAfterWithArrowsOnlyWhereTheyRise) {
    for (const ValueCase& c : kValueCases) {
        SCOPED_TRACE(c.name);
        // Both cases use card id 7001, so each begins with an empty card list.
        ResetCards();
        Hero(7001, kStage1, c.level, c.attack, c.defence);
        OpenWake(7001);
        ScreenDriver page = WakePage();
        EXPECT_EQ(page.TextOf("Panel1/NowNumber"), std::to_string(c.attack));
        EXPECT_EQ(page.TextOf("Panel1/LastNumber"), c.attackAfter);
        EXPECT_EQ(page.TextOf("Panel2/NowNumber"), std::to_string(c.defence));
        EXPECT_EQ(page.TextOf("Panel2/LastNumber"), c.defenceAfter);
        EXPECT_EQ(page.IsVisible("Panel1/ImageUp"), c.arrows);
        EXPECT_EQ(page.IsVisible("Panel2/ImageUp"), c.arrows);
        // The growth figures come from the design and not from the card's level, so they are the
        // same in both cases.
        EXPECT_EQ(page.TextOf("Panel3/NowNumber"), "36");
        EXPECT_EQ(page.TextOf("Panel3/LastNumber"), "43");
        EXPECT_EQ(page.TextOf("Panel4/NowNumber"), "60");
        EXPECT_EQ(page.TextOf("Panel4/LastNumber"), "72");
    }
}

TEST_F(TrainCardWakeTest, TheGoldIsTheRowsMoneyLessTheTrainingDiscount) {
    Hero(7001, kStage1);
    for (auto [discount, shown] : {std::pair{0.0, "10000"}, std::pair{0.2, "8000"}, std::pair{0.3, "7000"}}) {
        SCOPED_TRACE(shown);
        // The discount is a fraction taken off the row's 10000, so 0.2 leaves 10000 x 0.8 = 8000.
        // It is set before each opening because the label is filled when the page is built.
        gAdditionMgr->VipPrivilege.trainCoinDiscount = discount;
        OpenWake(7001);
        EXPECT_EQ(WakePage().TextOf("MoneyLabel"), shown);
    }
}

TEST_F(TrainCardWakeTest, ItemCellsShowOwnedOverNeededInWhiteWhenEnoughAndRedWhenShort) {
    Hero(7001, kStage1);
    // The third and fifth items are never inserted, which covers an item without any record: it
    // must read 0/3 and not stay blank.
    gDataMgr->GetPropListdata().InsertPropData(kItems1[0], 3);  // exactly enough
    gDataMgr->GetPropListdata().InsertPropData(kItems1[1], 2);  // one short
    gDataMgr->GetPropListdata().InsertPropData(kItems1[3], 9);  // more than enough
    OpenWake(7001);
    ScreenDriver page = WakePage();
    // Owning exactly the needed number already counts as enough, so 3/3 is expected in the same
    // colour as 9/3.
    const struct {
        const char* cell;
        const char* text;
        engine::Color3 colour;
    } kCells[] = {{"NeedItem1", "3/3", TrainCardWake::kEnough}, {"NeedItem2", "2/3", TrainCardWake::kShort},
                  {"NeedItem3", "0/3", TrainCardWake::kShort},  {"NeedItem4", "9/3", TrainCardWake::kEnough},
                  {"NeedItem5", "0/3", TrainCardWake::kShort}};
    for (const auto& c : kCells) {
        SCOPED_TRACE(c.cell);
        const std::string label = std::string(c.cell) + "/ItemImage/NumberLabel";
        EXPECT_TRUE(page.IsVisible(c.cell));
        EXPECT_EQ(page.TextOf(label), c.text);
        EXPECT_EQ(ColourOf(label), c.colour);
    }
    EXPECT_NE(page.ImageOf("NeedItem2/ItemImage").find("70221.png"), std::string::npos) << page.ImageOf("NeedItem2/ItemImage");
    EXPECT_FALSE(page.IsVisible("NeedItem6")) << "five items hide the sixth cell";

    // The second cell is tapped rather than the first, so a button wired to the wrong item would
    // show another title.
    page.Tap("NeedItem2/ItemImage/Button");
    Step(0);
    engine::TouchGroup* quick = gQuickGetItemUI().GetUILayer();
    // Having a parent means that the view is attached to the scene, so this checks that it really
    // opened.
    ASSERT_NE(quick->GetParent(), nullptr) << "the places where the item is found";
    const engine::Value* item = ItemPropReader::Get(engine::Value(kItems1[1]));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(ScreenDriver(quick).TextOf("DesPanel/TitleLabel"), engine::GetString(*item, "itemName", "?"));
    // The view is reached through a global accessor and not through the page, so the test closes
    // it itself.
    gQuickGetItemUI().CloseUI();
}

// Each item's quick-get button lies over its own picture, the count inside that picture, and all
// six cells inside the page and clear of the caption above them.
TEST_F(TrainCardWakeTest, EachItemsButtonAndCountLieOnItsPictureInsideThePage) {
    using testing_support::BoxOf;
    // A stage-2 card needs six items, so all six cells are visible and can be measured; a stage-1
    // card would hide the last.
    Hero(7001, kStage2);
    OpenWake(7001);
    ScreenDriver page = WakePage();
    const auto root = BoxOf(*Wake()->GetRoot()), caption = BoxOf(*page.Find("lblNeedItem"));
    for (int i = 1; i <= 6; ++i) {
        const std::string cell = "NeedItem" + std::to_string(i);
        SCOPED_TRACE(cell);
        ASSERT_TRUE(page.IsVisible(cell));
        const auto picture = BoxOf(*page.Find(cell + "/ItemImage"));
        const auto button = BoxOf(*page.Find(cell + "/ItemImage/Button"));
        EXPECT_TRUE(button.Inside(picture)) << button << " off the picture " << picture;
        EXPECT_TRUE(BoxOf(*page.Find(cell + "/ItemImage/NumberLabel")).Inside(picture));
        EXPECT_TRUE(button.Inside(root)) << button << " outside the page " << root;
        EXPECT_FALSE(button.Overlaps(caption)) << "over the caption " << caption;
    }
}

TEST_F(TrainCardWakeTest, TheButtonSendsAtOnceWithoutItemsAndARefusalShowsTheCodesText) {
    Hero(7001, kStage1);
    // With no gold and no items any check on the client would stop the tap. The request arriving
    // at the server shows that the decision is left to it.
    gDataMgr->GetUserinfo().goldCoin = 0;
    OpenWake(7001);
    // The failure has to be queued before the tap, as it applies to the next 1217 request.
    servers->Cards().FailNext(1217, 1002);
    WakePage().Tap("BtnCardWake");
    ASSERT_TRUE(Until([&] { return gMessageBox->isShown; }));
    // This must be an assertion that stops the test, because the next line indexes the first
    // request.
    ASSERT_EQ(Requests(), 1u);
    EXPECT_EQ(servers->game.ReceivedWith(1217)[0].json["User_Card_Id"], 7001);
    EXPECT_EQ(BoxText(), gErrCodeReader->GetErrInfo(engine::Value(1002)));
    EXPECT_FALSE(BoxText().empty());
    // A refusal starts no effect and changes no card: the page keeps its gold text and the list
    // its stage-1 design.
    EXPECT_EQ(Wake()->GetEffectLayer(), nullptr);
    EXPECT_EQ(WakePage().TextOf("MoneyLabel"), "10000") << "the page stays as it was";
    EXPECT_EQ(gDataMgr->GetCardListData().GetCardInfo(engine::Value(7001))->cardId, kStage1);
}

TEST_F(TrainCardWakeTest, TheEffectTurnsTheOldPictureIntoTheNewAtChangeAndTheSuccessPanelWaitsForItsButton) {
    Hero(7001, kStage1);
    OpenWake(7001);
    Awaken();
    // The list already holds the new design when the effect starts, yet the first picture must
    // still be the old one.
    EXPECT_EQ(gDataMgr->GetCardListData().GetCardInfo(engine::Value(7001))->cardId, kStage2) << "the push came first";
    ASSERT_TRUE(EffectLayer().IsVisible("RenderPanel"));
    EXPECT_FALSE(EffectLayer().IsVisible("SuccPanel"));
    auto pictures = Pictures();
    ASSERT_EQ(pictures.size(), 1u);
    const std::string before = pictures[0]->GetTexture()->GetName();
    EXPECT_NE(before.find("large_photo/"), std::string::npos) << before;
    // The steps add up to 0.5, 1.05, 1.55 and 2.1 seconds, or frames 30, 63, 93 and 126. They fall
    // before and after the change at frame 60 and the end at frame 120.
    Step(0.5f);
    EXPECT_LT(pictures[0]->GetOpacity(), 255) << "the old picture fades out";

    Step(0.55f);  // past "change"
    // The sprites are listed again because the change adds the second one; index 0 stays the old
    // picture, as children keep the order in which they were added.
    pictures = Pictures();
    ASSERT_EQ(pictures.size(), 2u);
    EXPECT_EQ(pictures[0]->GetOpacity(), 0) << "the old picture is gone at once";
    EXPECT_NE(pictures[1]->GetTexture()->GetName(), before);
    Step(0.5f);
    EXPECT_GT(pictures[1]->GetOpacity(), 0) << "the new one fades in";
    EXPECT_TRUE(EffectLayer().IsVisible("RenderPanel"));

    Step(0.55f);  // past "aniFinish"
    EXPECT_FALSE(EffectLayer().IsVisible("RenderPanel")) << "both pictures vanish with their panel";
    // Hiding the render panel and showing the success panel take place in different frames, so
    // this extra frame is needed before the next check.
    Step(0);
    ASSERT_TRUE(EffectLayer().IsVisible("SuccPanel")) << "the effect view closed on the next frame";
    Step(5);
    EXPECT_TRUE(EffectLayer().IsVisible("SuccPanel")) << "the panel stays until its button";
    EXPECT_EQ(WakePage().TextOf("MoneyLabel"), "10000") << "not rebuilt before the button";

    // Only this tap ends the sequence: the layer goes away and the page is built again from the
    // awakened card, with that card as the training subject.
    EffectLayer().Tap("SuccPanel/BtnSuccess");
    Step(0);
    EXPECT_EQ(Wake()->GetEffectLayer(), nullptr);
    EXPECT_TRUE(Wake()->IsShown());
    EXPECT_EQ(WakePage().TextOf("MoneyLabel"), "30000") << "rebuilt for the stage-2 card";
    EXPECT_TRUE(WakePage().IsVisible("NeedItem6")) << "a stage-2 card needs six items";
    EXPECT_EQ(WakePage().TextOf("Panel3/NowNumber"), "43");
    EXPECT_EQ(WakePage().TextOf("Panel3/LastNumber"), "54");
    EXPECT_EQ(gTrainData.GetMainCardInfo()->cardId, kStage2);
}

// The success panel's words stand in the middle of its frame, above its button, as the button does.
TEST_F(TrainCardWakeTest, TheSuccessPanelsWordsStandCentredInItsFrame) {
    Hero(7001, kStage1);
    OpenWake(7001);
    Awaken();
    PlayEffectThrough();
    ScreenDriver layer = EffectLayer();
    const engine::Rect frame = testing_support::WorldRect(*layer.Find("SuccPanel/SuccImage"));
    const auto words = testing_support::TextRect(*layer.Find("SuccPanel/SuccImage/SuccLabel"));
    // There may be no measurable text, so the optional is checked before it is read.
    ASSERT_TRUE(words.has_value());
    const engine::Rect button = testing_support::WorldRect(*layer.Find("SuccPanel/SuccImage/BtnSuccess"));
    // Words and button are both measured against the frame's centre line, with two units of
    // tolerance for rounding.
    const float middle = frame.origin.x + frame.size.width / 2;
    EXPECT_NEAR(words->origin.x + words->size.width / 2, middle, 2) << testing_support::FormatRect(*words);
    EXPECT_NEAR(button.origin.x + button.size.width / 2, middle, 2);
    // The y axis points upwards, so the lower edge of the words must lie above the button's upper
    // edge, which is origin plus height.
    EXPECT_GT(words->origin.y, button.origin.y + button.size.height) << "the words stand above the button";
    EXPECT_TRUE(testing_support::Inside(*words, frame));
}

TEST_F(TrainCardWakeTest, AwakeningAStageTwoCardEndsOnTheSubjectPicker) {
    Hero(7001, kStage2);
    // The second card gives the picker something to list, so the test can tell a filtered list
    // from an empty one.
    Hero(7002, kStage1);
    OpenWake(7001);
    Awaken();
    PlayEffectThrough();
    // The hand-over must wait for the button, just as the rebuild does after an earlier stage.
    EXPECT_FALSE(PickerOpen());
    EffectLayer().Tap("SuccPanel/BtnSuccess");
    Step(0);
    EXPECT_FALSE(Wake()->IsShown());
    ASSERT_TRUE(PickerOpen());
    const auto listed = Listed();
    EXPECT_EQ(listed, std::vector<std::int64_t>{7002}) << "the stage-3 card is no subject any more";
}

TEST_F(TrainCardWakeTest, ACardWithoutAnAwakeningRowShowsNoPreviewAndSaysSoInsteadOfSending) {
    // a stage-3 design, and a stage-1 design the awakening table lacks
    for (std::int64_t design : {kStage3, kStage1NoRow}) {
        SCOPED_TRACE(design);
        ResetCards();
        Hero(7001, design);
        OpenWake(7001);
        // Both designs take the same path, whether the last stage is reached or the table merely
        // lacks the row.
        EXPECT_TRUE(log.Contains("card " + std::to_string(design) + " has no awakening row"));
        ScreenDriver page = WakePage();
        EXPECT_EQ(page.TextOf("Panel1/LastNumber"), "");
        EXPECT_EQ(page.TextOf("MoneyLabel"), "");
        for (int i = 1; i <= 6; ++i) EXPECT_FALSE(page.IsVisible("NeedItem" + std::to_string(i))) << i;
        page.Tap("BtnCardWake");
        // The step leaves time for a request to reach the server, so that the count of zero below
        // means something.
        Step(0.2f);
        EXPECT_EQ(BoxText(), "该卡牌无法觉醒");
        EXPECT_EQ(Requests(), 0u);
        // The box and the hall are closed so that the second design opens a fresh page and cannot
        // pass on the first one's message.
        gMessageBox->Close();
        gUIMgr->CloseTrain();
    }
}

TEST_F(TrainCardWakeTest, TheSubjectListOffersOnlyCardsWithAnAwakeningRow) {
    Hero(7001, kStage1);
    Hero(7002, kStage1NoRow);
    Hero(7003, kStage2);
    train_utils::SubjectOpenCardList(UIDef::UI_ID_TRAIN_CARD_WAKE, 0);
    Step(0);
    ASSERT_TRUE(PickerOpen());
    const auto listed = Listed();
    // Compared as sets because the order of the picker is not under test here.
    EXPECT_EQ(std::set<std::int64_t>(listed.begin(), listed.end()), (std::set<std::int64_t>{7001, 7003}));
}

// A player awakens one card twice through the real road, then sells two cards from the sale tab.
TEST_F(TrainCardWakeTest, WalkAwakenACardTwiceThenSellTwoCards) {
    // These are the numbers of the level-ten preview case, so 748 is expected again when the page
    // is reached through the tabs.
    Hero(7001, kStage1, 10, 685, 500);
    Hero(7002, kIron2);
    Hero(7003, kIron2);
    OpenUpgrade(7001);
    // The tab leads to the subject picker first; the page opens only after a card is tapped there.
    ScreenDriver(Hall()->GetRoot().Get()).Tap("btn_3");
    Step(0);
    TapCard(7001);
    ASSERT_TRUE(Wake()->IsShown());
    EXPECT_EQ(WakePage().TextOf("Panel1/LastNumber"), "748");

    Awaken();
    PlayEffectThrough();
    EffectLayer().Tap("SuccPanel/BtnSuccess");
    Step(0);
    ASSERT_TRUE(Wake()->IsShown());
    EXPECT_EQ(WakePage().TextOf("MoneyLabel"), "30000");

    // The second round starts from the rebuilt page without choosing the card again.
    Awaken();
    PlayEffectThrough();
    EffectLayer().Tap("SuccPanel/BtnSuccess");
    Step(0);
    EXPECT_EQ(gDataMgr->GetCardListData().GetCardInfo(engine::Value(7001))->cardId, kStage3);
    ASSERT_TRUE(PickerOpen());
    // The server's record runs over the whole test, so two awakenings give two requests.
    ASSERT_EQ(servers->game.ReceivedWith(1217).size(), 2u);

    TapCard(7002);  // a new subject opens the page again
    ASSERT_TRUE(Wake()->IsShown());
    ScreenDriver(Hall()->GetRoot().Get()).Tap("btn_4");
    Step(0);
    ASSERT_TRUE(PickerOpen());
    // Training and sale share one card list, and its delegate decides what a tap does. From here a
    // tap marks a card for sale instead of choosing a subject.
    EXPECT_EQ(cardListData().GetTargetDelegate(), cardSaleInstance().get());
    TapCard(7002);
    TapCard(7003);
    ScreenDriver list(Picker()->root.Get());
    EXPECT_EQ(list.TextOf("panelConfirm/lblCount"), "2/12");
    list.Tap("panelConfirm/btnBack");
    engine::Widget* dialog = cardSaleInstance()->Controller().View().GetRoot();
    ASSERT_NE(dialog, nullptr);
    ScreenDriver(dialog).Tap("btnConfirm");
    // The cards leave the client's list only after the server has answered, so the test waits for
    // that.
    ASSERT_TRUE(Until([&] { return !gDataMgr->GetCardListData().GetCardInfo(engine::Value(7003)); }));
    const auto sold = servers->game.ReceivedWith(1211);
    // Both cards travel in a single request as an array of ids, in the order they were tapped.
    ASSERT_EQ(sold.size(), 1u);
    EXPECT_EQ(sold[0].json["User_Card_Id"], engine::Value::array({7002, 7003}));
    EXPECT_FALSE(gDataMgr->GetCardListData().GetCardInfo(engine::Value(7002)));
    EXPECT_TRUE(gDataMgr->GetCardListData().GetCardInfo(engine::Value(7001)));
}

}  // namespace
}  // namespace train_test
