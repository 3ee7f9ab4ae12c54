// The skill strengthening page and its dialogs over loopback: the slot panel, the chance of the
// offerings (truncated, capped), both costs, the money checks, the request, a refusal shown as a
// failed roll, the strengthening effect with its skip and the new skills taken from the reply.
#include <gtest/gtest.h>

#include <array>

#include "engine/anim/armature.h"
#include "game/data/reader/table.h"
#include "game/data/reader/train_reader.h"
#include "game/ui/ui_ctl.h"
#include "game/system/event/event_id.h"
#include "game/ui/train/train_skill_upgrade.h"
#include "game/ui/train/train_tips/train_tips_skill_improve.h"
#include "train_hall_fixture.h"

namespace train_test {
namespace {

// Skill ids count levels in their last digit: 10010 is 斩击【初】 at level 1, 10019 at level 10.
constexpr std::int64_t kSlash1 = 10010, kSlash9 = 10018, kSlash10 = 10019, kGuard2 = 10021, kGale10 = 10039, kLight1 = 10050;

// Shared set-up for the strengthening page. Tests put cards in with SkillCard, open the page with
// OpenSkill, add offerings with Offer, and then read labels or the requests that reached the
// loopback server.
class SkillUpgradeTest : public TrainHallTest {
protected:
    // Null while the hall is not open or when the page has another type. SkillScreen dereferences
    // the result unchecked, so OpenSkill has to succeed before any helper that reads the screen.
    static TrainSkillUpgrade* SkillPage() {
        return Hall() != nullptr ? dynamic_cast<TrainSkillUpgrade*>(Hall()->GetPage(UIDef::UI_ID_TRAIN_SKILL_UPGRADE)) : nullptr;
    }
    static TrainTipsSkillImproveUI* SkillDialog() {
        auto* ctl = dynamic_cast<TrainTipsSkillImproveCtl*>(gUIMgr->Catalogue().Find<TrainTipsSkillImprovePort>());
        return ctl != nullptr ? ctl->GetUI() : nullptr;
    }
    ScreenDriver SkillScreen() const { return ScreenDriver(SkillPage()->GetRoot()); }
    // The same wire goes into the client's card list and into the server's cards, so the skills in
    // a later reply start from what the page showed. A skill id of 0 leaves its slot empty, and
    // quality decides which slots are open.
    void SkillCard(std::int64_t id, std::int64_t design, std::int64_t quality, std::array<std::int64_t, 3> skills) {
        engine::Value wire = Wire(id, design, quality, 1, false, 0);
        wire["Skill_Ids"] = {{"skill1", skills[0]}, {"skill2", skills[1]}, {"skill3", skills[2]}};
        gDataMgr->GetCardListData().InsertCardData(CardInfoListResp::FromWire(wire));
        servers->Cards().Put(wire);
    }
    void OpenSkill(std::int64_t subject) {
        gUIMgr->OpenTrain(UIDef::UI_ID_TRAIN_SKILL_UPGRADE, engine::Value(subject));
        ASSERT_TRUE(HallShown());
        ASSERT_TRUE(SkillPage()->IsShown());
    }
    // The frame of zero length lets work deferred by the tap run before the test looks at the
    // result.
    void TapSkill(const std::string& path) {
        SkillScreen().Tap(path);
        Step(0);
    }
    // Offerings chosen in the picker, confirmed.
    void Offer(std::initializer_list<std::int64_t> ids) {
        // Offerings fill the panels from 1 upwards, so size + 1 is the first free one. A tap on a
        // filled panel would take its offering out instead of opening the picker.
        TapSkill("paneJp/JpPanel" + std::to_string(SkillPage()->Offerings().size() + 1));
        ASSERT_TRUE(PickerOpen());
        for (std::int64_t id : ids) TapCard(id);
        driver.Tap("panelConfirm/btnBack");
        Step(0);
    }
    std::string Text(const std::string& path) const { return SkillScreen().TextOf(path); }
    std::string SlotText(int slot, const char* what) const { return Text("panelSkill/SkillPanel" + std::to_string(slot) + "/" + what); }
    bool SlotShows(int slot, const char* what) const {
        return SkillScreen().IsVisible("panelSkill/SkillPanel" + std::to_string(slot) + "/" + what);
    }
    // True only if both buttons accept touches and are drawn bright. A false result therefore says
    // that at least one of them is off, not that both are.
    bool Strengthenable() const {
        for (const char* name : {"UpgradeButton", "AdvancedUpgradeButton"}) {
            auto* b = dynamic_cast<engine::Button*>(SkillScreen().Find(name));
            if (!b->IsTouchEnabled() || !b->IsBright()) return false;
        }
        return true;
    }
    // Counts the strengthening requests that arrived at the server, so a test has to let frames
    // run before it trusts a count of zero.
    std::size_t Requests() const { return servers->game.ReceivedWith(1206).size(); }
    std::vector<std::string> Sounds() const { return audio->Calls(); }
    // The base fixture is set up first, then the null backend takes the place of real audio and
    // records each call for Sounds().
    void SetUp() override {
        TrainHallTest::SetUp();
        audio = &engine::AudioEngine::Shared().UseNullBackend();
    }
    // Borrowed from the shared AudioEngine, not owned by the test.
    engine::NullAudioBackend* audio = nullptr;
};

TEST_F(SkillUpgradeTest, TheSlotPanelShowsNamesLevelsShadesAndTheDefaultSelection) {
    gAdditionMgr->VipPrivilege.extraStrengthCount = 5;
    // The levels are 10, 2 and 1. The default selection looks for the first level below 10 and
    // ignores quality, so it lands on slot 2 although quality 2 has opened only slot 1.
    SkillCard(5001, kIron, 2, {kSlash10, kGuard2, kLight1});
    OpenSkill(5001);
    EXPECT_EQ(SkillPage()->GetSkillPos(), 2) << "the first slot below level 10, whether activated or not";
    EXPECT_EQ(SlotText(1, "LblTitle"), "斩击【初】");
    EXPECT_EQ(SlotText(1, "lblLevel"), "Lv10");
    EXPECT_EQ(SlotText(2, "lblLevel"), "Lv2");
    EXPECT_FALSE(SlotShows(1, "imgvShade")) << "quality 2 opens slot 1";
    EXPECT_TRUE(SlotShows(2, "imgvShade"));
    EXPECT_TRUE(SlotShows(2, "ImgSelected"));
    EXPECT_FALSE(SlotShows(1, "ImgCanSelect")) << "at level 10";
    EXPECT_FALSE(SlotShows(3, "ImgCanSelect")) << "not activated";
    EXPECT_TRUE(SlotShows(2, "RateLabel"));
    EXPECT_FALSE(SlotShows(1, "RateLabel"));
    EXPECT_EQ(SlotText(2, "RateLabel"), "0%") << "no offering yet";
    EXPECT_EQ(SlotText(2, "lblVipRate"), "+5%");
    EXPECT_FALSE(SlotShows(1, "lblVipRate"));
    EXPECT_FALSE(Strengthenable()) << "no offering";

    gAdditionMgr->VipPrivilege.extraStrengthCount = 0;
    // The empty slot in the middle must not disturb the selection: slot 1 is at level 1 and is
    // taken at once, and slot 2 hides even its title.
    SkillCard(5002, kIron, 6, {kSlash1, 0, kGale10});
    OpenSkill(5002);
    EXPECT_EQ(SkillPage()->GetSkillPos(), 1);
    EXPECT_FALSE(SlotShows(1, "lblVipRate")) << "no VIP chance";
    EXPECT_FALSE(SlotShows(2, "LblTitle")) << "an empty slot shows nothing";
    EXPECT_FALSE(SlotShows(2, "ImgCanSelect"));
}

// The chances are added first and truncated once. One quality-1 iron card shows 17% at level 2,
// yet three show 52% and not 3 x 17 = 51, so rounding each card down before the sum would fail
// here.
TEST_F(SkillUpgradeTest, TheChanceSumsTheOfferingsTruncatedAndCappedAtAHundred) {
    struct Case {
        const char* name;
        std::int64_t skill;
        std::vector<std::pair<std::int64_t, std::int64_t>> offerings;  // design, quality
        const char* rate;
    };
    const Case cases[] = {
        {"OneIronAtLevelOne", kSlash1, {{kIron, 1}}, "20%"},
        {"ThreeIronsAtLevelTwoTruncate", kGuard2, {{kIron, 1}, {kIron, 1}, {kIron, 1}}, "52%"},
        {"SilverOfQualityTwoTruncates", kGuard2, {{kSilver, 2}}, "65%"},
        {"AboveOneShowsAHundred", kSlash1, {{kSilver, 2}, {kSilver, 2}}, "100%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases reuse the ids 5001 and 6001 onwards, so each one starts with an empty card
        // list.
        ResetCards();
        // With slot 2 at level 10 and slot 3 empty, slot 1 is the default selection and the
        // offerings are rated against the skill of the case.
        SkillCard(5001, kIron, 4, {c.skill, kSlash10, 0});
        std::vector<std::int64_t> ids;
        for (std::size_t i = 0; i < c.offerings.size(); ++i) {
            ids.push_back(6001 + static_cast<std::int64_t>(i));
            Card(ids.back(), c.offerings[i].first, c.offerings[i].second);
        }
        OpenSkill(5001);
        TapSkill("paneJp/JpPanel1");
        for (std::int64_t id : ids) TapCard(id);
        driver.Tap("panelConfirm/btnBack");
        Step(0);
        // Stops the case if a card was not accepted, because the rate below would then be compared
        // for the wrong set.
        ASSERT_EQ(SkillPage()->Offerings().size(), ids.size());
        EXPECT_EQ(SlotText(1, "RateLabel"), c.rate);
        EXPECT_TRUE(Strengthenable());
        EXPECT_TRUE(SkillScreen().IsVisible("paneJp/JpPanel1/RemoveBgImage"));
    }
}

// The discount is the share taken off the gold: 800 x (1 - 0.2) = 640. The diamonds stay at 10.
// The bonus label belongs to the diamond price and falls to +0% when there is no next level to pay
// for.
TEST_F(SkillUpgradeTest, CostsComeFromTheNextLevelsRowWithTheGoldDiscounted) {
    struct Case {
        const char* name;
        std::array<std::int64_t, 3> skills;
        double discount;
        const char *gold, *diamonds, *bonus;
    };
    // The last two cases have nothing to price. Either no slot is below level 10, or the selection
    // falls on slot 2, which holds no skill; both show zeros rather than the costs of an earlier
    // card.
    const Case cases[] = {
        {"LevelOneToTwo", {kSlash1, 0, 0}, 0, "800", "10", "+10%"},
        {"LevelOneToTwoAtAFifthOff", {kSlash1, 0, 0}, 0.2, "640", "10", "+10%"},
        {"LevelNineToTen", {kSlash9, 0, 0}, 0, "4500", "70", "+10%"},
        {"EverySkillAtTen", {kSlash10, kSlash10, kSlash10}, 0, "0", "0", "+0%"},
        {"AnEmptyDefaultSlot", {kSlash10, 0, 0}, 0, "0", "0", "+0%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetCards();
        // Set in every round, zero included, so the fifth off from one case does not reach the
        // next.
        gAdditionMgr->VipPrivilege.trainCoinDiscount = c.discount;
        SkillCard(5001, kIron, 6, c.skills);
        OpenSkill(5001);
        EXPECT_EQ(Text("GoldLabel"), c.gold);
        EXPECT_EQ(Text("DiamondLabel"), c.diamonds);
        EXPECT_EQ(Text("LblRate"), c.bonus);
    }
}

TEST_F(SkillUpgradeTest, AClosedOrFinishedSlotIgnoresTapsAndTheSelectedOneOnlyClicks) {
    // Two different reasons to ignore a tap: slot 2 is already at level 10, while slot 3 holds a
    // level 2 skill that quality 4 has not opened.
    SkillCard(5001, kIron, 4, {kSlash1, kSlash10, kGuard2});
    Card(6001, kIron, 1);
    OpenSkill(5001);
    Offer({6001});
    // Taken after Offer, whose own taps may add sounds, so the comparisons below cover the slot
    // taps alone.
    const std::size_t before = Sounds().size();
    TapSkill("panelSkill/SkillPanel2");
    TapSkill("panelSkill/SkillPanel3");
    EXPECT_EQ(SkillPage()->GetSkillPos(), 1);
    EXPECT_EQ(Sounds().size(), before) << "ignored without a sound";
    TapSkill("panelSkill/SkillPanel1");
    // Fatal, since the next check reads the last element of the list.
    ASSERT_EQ(Sounds().size(), before + 1);
    EXPECT_NE(Sounds().back().find("button_click.mp3"), std::string::npos);
    EXPECT_EQ(SkillPage()->Offerings().size(), 1u);

    ResetCards();
    SkillCard(5002, kIron, 6, {kSlash1, kGuard2, 0});
    Card(6001, kIron, 1);
    OpenSkill(5002);
    Offer({6001});
    TapSkill("panelSkill/SkillPanel2");
    EXPECT_EQ(SkillPage()->GetSkillPos(), 2) << "an open slot below 10 is selected";
    EXPECT_EQ(SkillPage()->Offerings().size(), 1u) << "the offerings stay";
    // The offering is rated again for the newly selected skill: the same iron card is worth 20% at
    // level 1 but 17% at level 2.
    EXPECT_EQ(SlotText(2, "RateLabel"), "17%");
}

TEST_F(SkillUpgradeTest, GoldAndDiamondShortagesShowTheirPanelsSendNothingAndClearTheOfferings) {
    // With a fifth off, the gold price is 640. The amounts of 600 and 700 used below lie on either
    // side of it.
    gAdditionMgr->VipPrivilege.trainCoinDiscount = 0.2;
    SkillCard(5001, kIron, 2, {kSlash1, 0, 0});
    for (std::int64_t id : {6001, 6002, 6003}) Card(id, kIron, 1);
    OpenSkill(5001);
    gDataMgr->GetUserinfo().goldCoin = 600;
    Offer({6001});
    TapSkill("UpgradeButton");
    ASSERT_TRUE(PanelShown("PanelErrorTips"));
    EXPECT_EQ(TipsScreen().TextOf("PanelErrorTips/LblTitle"), "金币不足！");
    EXPECT_TRUE(TipsScreen().IsVisible("PanelErrorTips/Panel/lblTips"));
    EXPECT_EQ(TipsScreen().TextOf("PanelErrorTips/Panel/lblTips"), "(可以从主线剧情，世界BOSS，日常活动处\n获得金钱奖励)");
    // A refused attempt empties the set too, so each attempt in this test begins with an Offer of
    // its own.
    EXPECT_TRUE(SkillPage()->Offerings().empty()) << "cleared all the same";
    EXPECT_FALSE(Strengthenable());
    TipsScreen().Tap("PanelErrorTips/Panel/BtnOk");
    Step(0);
    EXPECT_FALSE(TipsShown());

    // One short of the 10 diamonds needed. Gold is still at 600, yet the panel names the diamonds,
    // the currency of the button that was tapped.
    gDataMgr->GetUserinfo().rechargeCoinValue = 9;
    Offer({6002});
    TapSkill("AdvancedUpgradeButton");
    ASSERT_TRUE(PanelShown("PanelErrorTips"));
    EXPECT_EQ(TipsScreen().TextOf("PanelErrorTips/LblTitle"), "星钻不足");
    EXPECT_FALSE(TipsScreen().IsVisible("PanelErrorTips/Panel/lblTips")) << "the title alone";
    TipsScreen().Tap("PanelErrorTips/Panel/BtnOk");
    Step(0);
    EXPECT_FALSE(TipsShown());
    EXPECT_EQ(Requests(), 0u);

    // Enough for the discounted 640 but not for the full 800, so the request goes out only if the
    // money check uses the same discounted price as the label.
    gDataMgr->GetUserinfo().goldCoin = 700;
    Offer({6003});
    TapSkill("UpgradeButton");
    EXPECT_FALSE(PanelShown("PanelErrorTips")) << "the reply may already play its effect";
    ASSERT_TRUE(Until([&] { return Requests() == 1; })) << "640 of 700 gold";
    const engine::Value sent = servers->game.ReceivedWith(1206).back().json;
    EXPECT_EQ(sent["main"]["User_Card_Id"], 5001);
    // Positions count from 1, as the slot panels do. A coin_type of 1 stands for the gold button;
    // the diamond button sends 2.
    EXPECT_EQ(sent["main"]["Position"], 1);
    EXPECT_EQ(sent["coin_type"], 1);
    // The whole array is compared, so an extra offering or an extra field in an entry fails as
    // well.
    engine::Value expend = engine::Value::array();
    expend.push_back(engine::Value{{"User_Card_Id", 6003}});
    EXPECT_EQ(sent["expend"], expend);
    EXPECT_TRUE(SkillPage()->Offerings().empty()) << "cleared at once";
    EXPECT_FALSE(Strengthenable());
}

TEST_F(SkillUpgradeTest, ARefusalPlaysTheFailedRollWithoutAMessageAndKeepsTheCard) {
    SkillCard(5001, kIron, 2, {kSlash1, 0, 0});
    Card(6001, kIron, 1);
    OpenSkill(5001);
    Offer({6001});
    gDataMgr->GetUserinfo().rechargeCoinValue = 100;
    // Makes the server answer the next strengthening request with error 1013.
    servers->Cards().FailNext(1206, 1013);
    // Registered before the tap, or a quick reply could pass unheard.
    Listen(1206, "reply");
    TapSkill("AdvancedUpgradeButton");
    ASSERT_TRUE(Until([&] { return HeardCount("reply") == 1; }));
    EXPECT_EQ(servers->game.ReceivedWith(1206).back().json["coin_type"], 2);
    Step(0);
    EXPECT_EQ(TopEffect(), "failed1011");
    EXPECT_FALSE(TipsShown()) << "no dialog";
    // Long enough for the failed effect to play and take itself off the top layer.
    RunFor(2.5f);
    EXPECT_EQ(TopEffect(), "");
    EXPECT_EQ(BoxText(), "") << "the code is not shown";
    // skillArr is indexed by slot position, so entry 1 is the first slot.
    EXPECT_EQ(gTrainData.GetMainCardInfo()->skillArr[1].level, 1);
    EXPECT_TRUE(SkillPage()->Offerings().empty());
}

// The steps follow the clock of the effect: glows are in flight at 0.7 s, have landed by 1.4 s,
// the particles run at 2.1 s, and the end event comes within a further 1.6 s. Changing an
// animation length means adjusting these waits together.
TEST_F(SkillUpgradeTest, ASuccessPlaysTheEffectThenTakesTheSkillsFromTheReply) {
    // Slot 1 is one level below the top, so a single success finishes it and also makes the
    // selection move.
    SkillCard(5001, kIron, 4, {kSlash9, kGuard2, 0});
    for (std::int64_t id = 6001; id <= 6005; ++id) Card(id, kIron, 1);
    OpenSkill(5001);
    Listen(EventId::E_TRAIN_SKILL_IMPROVE_SHOW_RESULT, "shown");
    Offer({6001, 6002, 6003, 6004, 6005});
    TapSkill("UpgradeButton");
    // The panel opens once the reply is in, so the wait is on the panel and not on a fixed time.
    ASSERT_TRUE(Until([&] { return PanelShown("PanelSkillImproveEffect"); }));
    TrainTipsSkillImproveUI* dialog = SkillDialog();
    ASSERT_NE(dialog, nullptr);
    for (int k = 1; k <= 5; ++k) EXPECT_TRUE(TipsScreen().IsVisible("PanelSkillImproveEffect/PanelEffect/ImgCard" + std::to_string(k))) << k;
    EXPECT_TRUE(dialog->HasArmature());
    RunFor(0.7f);
    EXPECT_EQ(dialog->GlowsInFlight(), 5) << "each offering's glow flies in";
    EXPECT_FALSE(TipsScreen().IsVisible("PanelSkillImproveEffect/PanelEffect/ImgCard1"));
    RunFor(0.7f);
    EXPECT_EQ(dialog->GlowsInFlight(), 0);
    RunFor(0.7f);
    EXPECT_TRUE(dialog->HasParticles()) << "after both animations";
    EXPECT_EQ(HeardCount("shown"), 0);
    ASSERT_TRUE(RunFor(1.6f, [&] { return HeardCount("shown") == 1; }));
    EXPECT_FALSE(TipsShown());
    Step(0);
    // The dialog has closed by now, and the result is shown by a separate effect on the top layer.
    EXPECT_EQ(TopEffect(), "sucess1011");
    ASSERT_TRUE(RunFor(2.5f, [&] { return TopEffect().empty(); }));
    Step(0);
    const TrainCardInfo* main = gTrainData.GetMainCardInfo();
    EXPECT_EQ(main->skillArr.at(1).id, kSlash10) << "from the reply's Skill_Ids";
    EXPECT_EQ(SlotText(1, "lblLevel"), "Lv10");
    EXPECT_EQ(SkillPage()->GetSkillPos(), 2) << "level 10 moves the selection on";
    EXPECT_EQ(SkillPage()->GetImproveType(), 1);
    // The result panel of the dialog plays no part in this flow; the effect on the top layer
    // stands in for it.
    EXPECT_FALSE(PanelShown("PanelSkillImproveSuccess"));
    EXPECT_EQ(HeardCount("shown"), 1);
}

TEST_F(SkillUpgradeTest, ASkippedEffectSendsItsEndOnceAndLeavesNothingOnTheLayer) {
    SkillCard(5001, kIron, 2, {kSlash1, 0, 0});
    Card(6001, kIron, 1);
    Card(6002, kIron, 1);
    OpenSkill(5001);
    Listen(EventId::E_TRAIN_SKILL_IMPROVE_SHOW_RESULT, "shown");
    Offer({6001, 6002});
    TapSkill("UpgradeButton");
    ASSERT_TRUE(Until([&] { return PanelShown("PanelSkillImproveEffect"); }));
    // Chosen to fall while the glows are flying, so the skip has nodes to clean up.
    RunFor(0.75f);
    ASSERT_EQ(SkillDialog()->GlowsInFlight(), 2);
    TipsScreen().Tap("PanelSkillImproveEffect");
    Step(0);
    EXPECT_EQ(HeardCount("shown"), 1);
    EXPECT_FALSE(TipsShown());
    // The glows are children of the dialog's root and the armature sits under PanelEffect, so the
    // skip has to clear two places.
    EXPECT_TRUE(Tips()->GetRoot()->GetNodes().empty()) << "no glow left on the shared layer";
    EXPECT_TRUE(Tips()->GetPanel("PanelSkillImproveEffect")->FindByPath("PanelEffect")->GetNodes().empty()) << "no armature";
    // Longer than the whole effect takes unskipped, so an end still scheduled from it would be
    // heard as a second event.
    RunFor(4);
    EXPECT_EQ(HeardCount("shown"), 1);
    // One level up is the next id, 10010 to 10011.
    EXPECT_EQ(gTrainData.GetMainCardInfo()->skillArr[1].id, kSlash1 + 1);
}

TEST_F(SkillUpgradeTest, AnEffectWithoutOfferingsStillEndsAndTheUnusedPanelsAnswerTheConfirmation) {
    SkillCard(5001, kIron, 2, {kSlash1, 0, 0});
    OpenSkill(5001);
    Listen(EventId::E_TRAIN_SKILL_IMPROVE_SHOW_RESULT, "shown");
    Listen(EventId::E_TRAIN_SKILL_IMPROVE_RESULT_CONFIRM, "confirm");
    gUIMgr->OpenTrainTipsSkillImproveUI(engine::Value::object());
    // Called directly with an empty list, without a request. No glow will ever land, so the end
    // event must not depend on one.
    SkillDialog()->ShowSkillImproveEffectPanel({});
    for (int k = 1; k <= 5; ++k) EXPECT_FALSE(TipsScreen().IsVisible("PanelSkillImproveEffect/PanelEffect/ImgCard" + std::to_string(k)));
    RunFor(1);
    EXPECT_EQ(SkillDialog()->GlowsInFlight(), 0);
    ASSERT_TRUE(RunFor(3, [&] { return HeardCount("shown") == 1; }));
    for (const char* button : {"PanelSkillImproveFail/PanelFail/BtnFail", "PanelSkillImproveSuccess/PanelSuccess/BtnSuccess"}) {
        SCOPED_TRACE(button);
        // Opened again for each button, because the confirmation closes the dialog.
        gUIMgr->OpenTrainTipsSkillImproveUI(engine::Value::object());
        if (std::string(button).find("Fail") != std::string::npos) {
            SkillDialog()->ShowSkillImproveFailPanel();
        } else {
            SkillDialog()->ShowSkillImproveSuccessPanel();
        }
        TipsScreen().Tap(button);
        Step(0);
        EXPECT_FALSE(TipsShown());
    }
    // One confirmation from each of the two buttons, which share the same event.
    EXPECT_EQ(HeardCount("confirm"), 2);
}

TEST_F(SkillUpgradeTest, TheOneKeyFillTakesFiveIronOrSilverCardsAndRemoveAllEmptiesTheSet) {
    SkillCard(5001, kIron, 2, {kSlash1, 0, 0});
    // Seven candidates for five panels, so the fill has to stop by itself, and the gold card must
    // be passed over.
    for (std::int64_t id = 6001; id <= 6007; ++id) Card(id, kIron, 1);
    Card(6008, kGold, 1);
    OpenSkill(5001);
    TapSkill("AddAllButton");
    ASSERT_EQ(SkillPage()->Offerings().size(), 5u);
    for (std::int64_t id : SkillPage()->Offerings()) EXPECT_NE(id, 6008) << "no gold card";
    EXPECT_TRUE(SkillScreen().IsVisible("paneJp/JpPanel5/IconImage"));
    // Five iron cards at 20% each reach exactly a hundred.
    EXPECT_EQ(SlotText(1, "RateLabel"), "100%");
    // The remaining offerings move up to close the gap, which is why panel 5, not panel 2, ends up
    // empty.
    TapSkill("paneJp/JpPanel2");
    EXPECT_EQ(SkillPage()->Offerings().size(), 4u) << "a filled panel removes its offering";
    EXPECT_FALSE(SkillScreen().IsVisible("paneJp/JpPanel5/IconImage"));
    TapSkill("RemoveButton");
    EXPECT_TRUE(SkillPage()->Offerings().empty());
    EXPECT_FALSE(Strengthenable());

    ResetCards();
    SkillCard(5001, kIron, 2, {kSlash1, 0, 0});
    // Only the subject is left in the list, and it does not count as an offering for itself.
    OpenSkill(5001);
    TapSkill("AddAllButton");
    EXPECT_EQ(BoxText(), "没有符合条件的卡牌");
    // Closed so that the next text read comes from a new message and not from this one.
    gMessageBox->Close();
    TapSkill("paneJp/JpPanel1");
    EXPECT_EQ(BoxText(), "没有符合条件的卡牌");
    EXPECT_FALSE(PickerOpen());
}

TEST_F(SkillUpgradeTest, AnOfferingWithoutADesignRowShowsNoChanceAndSendsNothing) {
    // a table that prices level 2 but knows no quality-1 iron offering
    table::Table::Rows rows;
    rows.emplace(1, engine::Value{{"id", 1}, {"skillLevel", 2}, {"probability", 2}, {"coinConsume", 2},
                                  {"succProbability", 0.75}, {"needCoin", {{800, 0}, {10, 0.1}}}});
    const table::Table table("train_skill_improve", "id",
                             {"id", "skillLevel", "needCoin", "succProbability", "probability", "coinConsume"}, std::move(rows));
    // The reader is given the address of the local table, so the table must outlive it.
    SkillImproveReader reader(&table);
    // Puts the shipped reader back however the test ends, a fatal assertion included. It is
    // declared after the table and the reader and so is destroyed before them, which leaves the
    // global no moment to point at a dead reader.
    struct Restore {
        SkillImproveReader* shipped;
        ~Restore() { gSkillImproveReader = shipped; }
    } restore{gSkillImproveReader};
    gSkillImproveReader = &reader;
    SkillCard(5001, kIron, 2, {kSlash1, 0, 0});
    Card(6001, kIron, 1);
    OpenSkill(5001);
    Offer({6001});
    // The single row has a price of 800, yet both costs stay at 0 along with the chance, as the
    // offering matches no row.
    EXPECT_EQ(SlotText(1, "RateLabel"), "0%");
    EXPECT_EQ(Text("GoldLabel"), "0");
    EXPECT_EQ(Text("DiamondLabel"), "0");
    // Cleared so that the message found below was written by the tap.
    log.Clear();
    TapSkill("UpgradeButton");
    EXPECT_TRUE(log.Contains("no strengthening row for level 2, quality 1, rarity 1")) << log.Joined();
    EXPECT_FALSE(TipsShown());
    // Gives a request time to arrive before the count is taken as zero.
    RunFor(0.5f);
    EXPECT_EQ(Requests(), 0u);
    EXPECT_TRUE(SkillPage()->Offerings().empty()) << "a new attempt needs new offerings";
}

}  // namespace
}  // namespace train_test
