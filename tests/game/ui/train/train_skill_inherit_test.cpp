// The skill inheritance page and its dialogs over loopback: which offering slots can be chosen,
// the not-inheritable mark, rate and gold, the charm with its purchase, the gold checks, the
// request, the outcome that always starts the page over, and the effect with its skips.
#include <gtest/gtest.h>

#include <array>

#include "engine/anim/armature.h"
#include "game/data/reader/table.h"
#include "game/data/reader/train_reader.h"
#include "game/data/prop_list_data.h"
#include "game/system/event/event_id.h"
#include "game/ui/train/train_skill_inherit.h"
#include "game/ui/train/train_tips/train_tips_skill_inherit.h"
#include "game/ui/ui_ctl.h"
#include "train_hall_fixture.h"

namespace train_test {
namespace {

// Skill ids count levels in their last digit; 背水 (10080..10089) cannot be inherited.
constexpr std::int64_t kSlash5 = 10014, kSlash10 = 10019, kGuard10 = 10029, kGale10 = 10039;
// The last digit is the level minus one: 10014 is level 5, 10019 level 10, 10050 level 1 and 10083
// level 4.
constexpr std::int64_t kLight1 = 10050, kBackwater4 = 10083;
// Heroes at wake stage 3.
constexpr std::int64_t kAwakeIron = 10013, kAwakeIron2 = 10023;

// Adds the inheritance page's own steps to the hall fixture: cards with chosen skills, the taps on
// page and dialogs, and short reads of what they show. A fatal assertion inside a helper ends only
// that helper, so the test body still runs on after it.
class SkillInheritTest : public TrainHallTest {
protected:
    // Null while the hall is not up or has no such page. The helpers below dereference the result
    // unchecked, so OpenInherit has to come first.
    static TrainSkillInherit* InheritPage() {
        return Hall() != nullptr ? dynamic_cast<TrainSkillInherit*>(Hall()->GetPage(UIDef::UI_ID_TRAIN_SKILL_INHERIT)) : nullptr;
    }
    static TrainTipsSkillInheritUI* InheritDialog() {
        auto* ctl = dynamic_cast<TrainTipsSkillInheritCtl*>(gUIMgr->Catalogue().Find<TrainTipsSkillInheritPort>());
        return ctl != nullptr ? ctl->GetUI() : nullptr;
    }
    ScreenDriver InheritScreen() const { return ScreenDriver(InheritPage()->GetRoot()); }
    // Puts one and the same wire record into the client's store and the server's book, so both
    // sides agree on the card. Wire fills the three skills with 0, hence the overwrite; a 0 passed
    // here leaves that slot empty.
    void SkillCard(std::int64_t id, std::int64_t design, std::int64_t quality, std::array<std::int64_t, 3> skills) {
        engine::Value wire = Wire(id, design, quality, 1, false, 0);
        wire["Skill_Ids"] = {{"skill1", skills[0]}, {"skill2", skills[1]}, {"skill3", skills[2]}};
        gDataMgr->GetCardListData().InsertCardData(CardInfoListResp::FromWire(wire));
        servers->Cards().Put(wire);
    }
    // Goes straight to the page through the UI manager, without the bottom bar and the chooser
    // that OpenUpgrade passes through.
    void OpenInherit(std::int64_t subject) {
        gUIMgr->OpenTrain(UIDef::UI_ID_TRAIN_SKILL_INHERIT, engine::Value(subject));
        ASSERT_TRUE(HallShown());
        ASSERT_TRUE(InheritPage()->IsShown());
    }
    void TapPageAt(const std::string& path) {
        InheritScreen().Tap(path);
        Step(0);
    }
    void TapTips(const std::string& path) {
        TipsScreen().Tap(path);
        Step(0);
    }
    // Needs an empty offering panel: a tap on a filled one removes the card instead of opening the
    // picker, and the first assertion would fail. The choice is checked only after the picker has
    // been left with its back button.
    void ChooseOffering(std::int64_t id) {
        TapPageAt("SkillCardPanel");
        ASSERT_TRUE(PickerOpen());
        TapCard(id);
        driver.Tap("panelConfirm/btnBack");
        Step(0);
        ASSERT_EQ(InheritPage()->Offering(), id);
    }
    // Only taps, and checks nothing, because several tests tap slots that must refuse. A refused
    // slot shows in GetSkillPos, which then does not become that slot.
    void ChooseSlot(int slot) { TapPageAt("panelJPSkill/SkillPanel" + std::to_string(slot)); }
    std::string Text(const std::string& path) const { return InheritScreen().TextOf(path); }
    bool Shows(const std::string& path) const { return InheritScreen().IsVisible(path); }
    // Asks for both touch and brightness, so a button that is dimmed but still takes taps, or the
    // reverse, counts as not inheritable.
    bool Inheritable() const {
        auto* b = dynamic_cast<engine::Button*>(InheritScreen().Find("InheritButton"));
        return b->IsTouchEnabled() && b->IsBright();
    }
    std::size_t Requests() const { return servers->game.ReceivedWith(1207).size(); }
    // Changes the client's prop list only; the test server is not told.
    void Charms(std::int64_t n) { gDataMgr->GetPropListdata().UpdateListData(TrainSkillInherit::kCharmId, n); }
    // Subject 5001 and offering 6001 with one inheritable skill per slot, both of quality 6.
    void FullPair() {
        // Level 1 skills on the subject and a different level 10 skill in each slot of the
        // offering, so a test can tell from the resulting id which slot was inherited.
        SkillCard(5001, kIron, 6, {kLight1, kLight1, kLight1});
        SkillCard(6001, kIron2, 6, {kSlash10, kGuard10, kGale10});
    }
};

// The lower of the two qualities decides: 2 and 3 open one slot, 4 and 5 two, 6 all three. A
// subject of 6 with an offering of 4 therefore opens two.
TEST_F(SkillInheritTest, TheSlotsOpenByTheQualitiesOfBothCards) {
    struct Case {
        const char* name;
        std::int64_t subjectQuality, offeringQuality;
        std::array<bool, 3> open;
    };
    const Case cases[] = {
        {"SubjectTwo", 2, 6, {true, false, false}},    {"SubjectThree", 3, 6, {true, false, false}},
        {"SubjectFour", 4, 6, {true, true, false}},    {"SubjectFive", 5, 6, {true, true, false}},
        {"SubjectSix", 6, 6, {true, true, true}},      {"OfferingTwoLimits", 6, 2, {true, false, false}},
        {"OfferingFourLimits", 6, 4, {true, true, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases reuse the ids 5001 and 6001, so the cards of the previous case must go first.
        ResetCards();
        SkillCard(5001, kIron, c.subjectQuality, {kLight1, kLight1, kLight1});
        SkillCard(6001, kIron2, c.offeringQuality, {kSlash5, kSlash5, kSlash5});
        OpenInherit(5001);
        ChooseOffering(6001);
        EXPECT_EQ(InheritPage()->GetSkillPos(), 0);
        EXPECT_FALSE(Inheritable()) << "no slot chosen";
        // The slots are tapped in rising order without a reset between them. With two open slots
        // the position becomes 1, then 2, and the tap on slot 3 must not make it 3. The
        // ImgCanSelect mark has to agree with what the tap does.
        for (int slot = 1; slot <= 3; ++slot) {
            EXPECT_EQ(Shows("panelJPSkill/SkillPanel" + std::to_string(slot) + "/ImgCanSelect"), c.open[slot - 1]) << slot;
            ChooseSlot(slot);
            EXPECT_EQ(InheritPage()->GetSkillPos() == slot, c.open[slot - 1]) << slot;
        }
    }
}

TEST_F(SkillInheritTest, ASkillWithoutTheInheritFlagIsRefusedUnlessBothCardsAreFullyAwake) {
    SkillCard(5001, kIron, 6, {kLight1, kLight1, kLight1});
    SkillCard(6001, kIron2, 6, {kSlash5, kSlash5, kBackwater4});
    OpenInherit(5001);
    ChooseOffering(6001);
    EXPECT_TRUE(Shows("panelJPSkill/SkillPanel3/imgvNoInherit"));
    EXPECT_FALSE(Shows("panelJPSkill/SkillPanel1/imgvNoInherit"));
    // Quality 6 on both cards opens slot 3, so the refusal can only come from the skill.
    ChooseSlot(3);
    EXPECT_EQ(InheritPage()->GetSkillPos(), 0);

    // Same qualities and same skills; only the designs change, to heroes at wake stage 3. That
    // alone lifts the mark and lets the slot be chosen.
    ResetCards();
    SkillCard(5002, kAwakeIron, 6, {kLight1, kLight1, kLight1});
    SkillCard(6002, kAwakeIron2, 6, {kSlash5, kSlash5, kBackwater4});
    OpenInherit(5002);
    ChooseOffering(6002);
    EXPECT_FALSE(Shows("panelJPSkill/SkillPanel3/imgvNoInherit"));
    ChooseSlot(3);
    EXPECT_EQ(InheritPage()->GetSkillPos(), 3);
    EXPECT_EQ(Text("PanelArrow/RatePanel3/lblRate"), "30%");
    // The price follows the level of the offered skill: 7500 here, against 54000 for slot 3 at
    // level 10. The rate is 30% in both cases.
    EXPECT_EQ(Text("GoldLabel"), "7500") << "slot 3 at level 4";
}

TEST_F(SkillInheritTest, AnEmptySlotOfAnAwakenedOfferingShowsNoPreviewAndKeepsTheButtonDimmed) {
    SkillCard(5001, kAwakeIron, 6, {kLight1, kLight1, kLight1});
    // The 0 leaves slot 3 empty. It can still be chosen, so a chosen position alone does not mean
    // that there is something to inherit: without a skill there is no rate, no price and no usable
    // button.
    SkillCard(6001, kAwakeIron2, 6, {kSlash5, kSlash5, 0});
    OpenInherit(5001);
    ChooseOffering(6001);
    ChooseSlot(3);
    EXPECT_EQ(InheritPage()->GetSkillPos(), 3) << "the mark is lifted for an empty slot too";
    EXPECT_FALSE(Shows("PanelArrow/RatePanel3"));
    EXPECT_EQ(Text("GoldLabel"), "0");
    EXPECT_FALSE(Inheritable());
    InheritScreen().TapBeside("InheritButton");  // dimmed
    Step(0);
    EXPECT_FALSE(TipsShown());
    EXPECT_EQ(Requests(), 0u);
}

TEST_F(SkillInheritTest, RateAndGoldComeFromTheOfferingsSlotAndLevelWithTheDiscount) {
    struct Case {
        int slot;
        double discount;
        std::int64_t extra;
        const char *rate, *gold;
    };
    // At level 10 the price rises and the rate falls from slot to slot. The last case takes 30%
    // off: 54000 * 0.7 = 37800. The extra 7 is shown in a label of its own as "+7%" and is not
    // added to the 30%.
    const Case cases[] = {{1, 0, 0, "80%", "18000"}, {2, 0, 0, "65%", "36000"}, {3, 0, 0, "30%", "54000"}, {3, 0.3, 7, "30%", "37800"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gold);
        ResetCards();
        gAdditionMgr->VipPrivilege.trainCoinDiscount = c.discount;
        gAdditionMgr->VipPrivilege.extraInheritCount = c.extra;
        FullPair();
        OpenInherit(5001);
        // No price stands before an offering and a slot are chosen.
        EXPECT_EQ(Text("GoldLabel"), "0");
        ChooseOffering(6001);
        ChooseSlot(c.slot);
        const std::string rate = "PanelArrow/RatePanel" + std::to_string(c.slot);
        EXPECT_TRUE(Shows(rate));
        // Only the chosen slot's arrow panel may show; the other two stay hidden.
        for (int other = 1; other <= 3; ++other) {
            if (other != c.slot) {
                EXPECT_FALSE(Shows("PanelArrow/RatePanel" + std::to_string(other)));
            }
        }
        EXPECT_EQ(Text(rate + "/lblRate"), c.rate);
        EXPECT_EQ(Shows(rate + "/lblVipRate"), c.extra != 0);
        if (c.extra != 0) {
            EXPECT_EQ(Text(rate + "/lblVipRate"), "+7%");
        }
        EXPECT_EQ(Text("GoldLabel"), c.gold);
        EXPECT_TRUE(Inheritable());
        // The skill goes into the slot of the same number, so the subject's side marks that slot
        // too.
        EXPECT_TRUE(Shows("panelTargetSkill/SkillPanel" + std::to_string(c.slot) + "/ImgSelected"));
        EXPECT_FALSE(Shows("panelJPSkill/SkillPanel1/lblLevel")) << "level 10 hides the level";
    }
}

TEST_F(SkillInheritTest, RemovingOrReplacingTheOfferingResetsTheChosenSlot) {
    FullPair();
    SkillCard(6002, kIron2, 6, {kSlash5, kSlash5, kSlash5});
    OpenInherit(5001);
    EXPECT_FALSE(Shows("panelJPSkill"));
    ChooseOffering(6001);
    ChooseSlot(2);
    ASSERT_TRUE(Inheritable());
    // A tap on the filled panel takes the card out. Offering goes to -1 for none and the position
    // to 0 for no slot, which dims the button and hides the offering's skills.
    TapPageAt("SkillCardPanel");
    EXPECT_EQ(InheritPage()->Offering(), -1);
    EXPECT_EQ(InheritPage()->GetSkillPos(), 0);
    EXPECT_FALSE(Inheritable());
    EXPECT_FALSE(Shows("panelJPSkill"));
    ChooseOffering(6001);
    ChooseSlot(2);
    // Replacing is done in two steps, removal and a new choice; slot 2 must not carry over to the
    // card 6002.
    TapPageAt("SkillCardPanel");
    ChooseOffering(6002);
    EXPECT_EQ(InheritPage()->GetSkillPos(), 0) << "a new offering starts without a slot";
}

TEST_F(SkillInheritTest, TheCharmPanelBuysWhenNoneIsHeldAndSetsAHeldOne) {
    FullPair();
    OpenInherit(5001);
    Charms(0);
    // No offering is chosen anywhere in this test: the charm can be set and taken off without one.
    TapPageAt("PropPanel");
    ASSERT_TRUE(PanelShown("PanelSkillInheritProtect"));
    EXPECT_EQ(TipsScreen().TextOf("PanelSkillInheritProtect/PanelAddStone/LblCount"), "0");
    EXPECT_EQ(TipsScreen().ImageOf("PanelSkillInheritProtect/PanelAddStone/ImgIcon").find("91025.png") != std::string::npos, true);
    // This button does two things: with no charm held it leads to the purchase, with one held it
    // sets the charm and closes the dialog.
    TapTips("PanelSkillInheritProtect/PanelAddStone/BtnAddStone");
    ASSERT_TRUE(PanelShown("PanelBuyTips")) << "nothing held: the purchase";
    EXPECT_FALSE(InheritPage()->IsProtected());
    // The price is not there at once when the panel opens, so the test waits for it.
    ASSERT_TRUE(Until([&] { return TipsScreen().TextOf("PanelBuyTips/lblPrice") == "13"; }));
    TapTips("PanelBuyTips/btnCancel");
    ASSERT_TRUE(PanelShown("PanelSkillInheritProtect")) << "cancel leads back";
    TapTips("PanelSkillInheritProtect/PanelAddStone/BtnAddStone");
    ASSERT_TRUE(Until([&] { return TipsScreen().TextOf("PanelBuyTips/lblPrice") == "13"; }));
    // Has to come before the OK tap, because the charm panel reads the count when it returns and
    // would otherwise show 0.
    Charms(1);  // the goods push of the purchase, as the bag applies it
    TapTips("PanelBuyTips/btnOk");
    ASSERT_TRUE(Until([&] { return PanelShown("PanelSkillInheritProtect"); }));
    EXPECT_EQ(TipsScreen().TextOf("PanelSkillInheritProtect/PanelAddStone/LblCount"), "1") << "the count is read anew";
    gMessageBox->Close();
    TapTips("PanelSkillInheritProtect/PanelAddStone/BtnAddStone");
    EXPECT_TRUE(InheritPage()->IsProtected());
    EXPECT_FALSE(TipsShown());
    EXPECT_TRUE(Shows("PropPanel/RemoveBgImage"));
    EXPECT_EQ(Text("GoldLabel"), "0") << "the charm changes no cost";
    // With a charm set, a tap on the panel takes it off without a dialog. The next tap finds none
    // set and opens the dialog again, whose cancel leaves the page unprotected.
    TapPageAt("PropPanel");
    EXPECT_FALSE(InheritPage()->IsProtected());
    TapPageAt("PropPanel");
    TapTips("PanelSkillInheritProtect/PanelAddStone/BtnCancel");
    EXPECT_FALSE(InheritPage()->IsProtected());
    EXPECT_FALSE(TipsShown());
}

TEST_F(SkillInheritTest, ShortGoldShowsTheErrorWhoseOkClearsAndTheConfirmationChecksAgain) {
    FullPair();
    Charms(1);
    OpenInherit(5001);
    ChooseOffering(6001);
    ChooseSlot(1);
    TapPageAt("PropPanel");
    TapTips("PanelSkillInheritProtect/PanelAddStone/BtnAddStone");
    ASSERT_TRUE(InheritPage()->IsProtected());
    // One coin less than the 18000 of slot 1 at level 10, to meet the edge of the check; 18000
    // itself passes further down.
    gDataMgr->GetUserinfo().goldCoin = 17999;
    TapPageAt("InheritButton");
    ASSERT_TRUE(PanelShown("PanelErrorTips"));
    EXPECT_EQ(TipsScreen().TextOf("PanelErrorTips/LblTitle"), "金币不足！");
    EXPECT_EQ(TipsScreen().TextOf("PanelErrorTips/lblTips"), "(可以从主线剧情，世界BOSS，日常活动处\n获得金钱奖励)");
    TapTips("PanelErrorTips/BtnOk");
    EXPECT_EQ(InheritPage()->Offering(), -1) << "acknowledging clears the offering";
    EXPECT_FALSE(InheritPage()->IsProtected());
    // Clearing after an attempt puts the position on slot 1, unlike removing the offering by hand,
    // which leaves it at 0.
    EXPECT_EQ(InheritPage()->GetSkillPos(), 1);

    ChooseOffering(6001);
    ChooseSlot(1);
    gDataMgr->GetUserinfo().goldCoin = 18000;
    TapPageAt("InheritButton");
    ASSERT_TRUE(PanelShown("PanelSkillInheritConfirm")) << "equal gold is enough";
    Step(0);
    EXPECT_EQ(std::count(guideTrace.begin(), guideTrace.end(), "guide:DidOpenUI(23,PanelConfirm)"), 1);
    TapTips("PanelSkillInheritConfirm/PanelConfirm/BtnCancel");
    EXPECT_EQ(InheritPage()->Offering(), 6001) << "cancel keeps the page";
    EXPECT_EQ(InheritPage()->GetSkillPos(), 1);
    TapPageAt("InheritButton");
    // The gold drops while the confirmation is already open, so only a check made at OK can catch
    // it. It clears the page like the first one, but shows no error panel and sends no request.
    gDataMgr->GetUserinfo().goldCoin = 10;
    TapTips("PanelSkillInheritConfirm/PanelConfirm/BtnOK");
    EXPECT_EQ(InheritPage()->Offering(), -1) << "the second check clears silently";
    EXPECT_FALSE(TipsShown());
    EXPECT_EQ(Requests(), 0u);
}

TEST_F(SkillInheritTest, ASuccessInheritsTheSkillAndStartsThePageOver) {
    FullPair();
    Charms(1);
    OpenInherit(5001);
    ChooseOffering(6001);
    ChooseSlot(3);
    TapPageAt("PropPanel");
    TapTips("PanelSkillInheritProtect/PanelAddStone/BtnAddStone");
    Listen(EventId::E_TRAIN_SKILL_INHERIT_SHOW_RESULT, "shown");
    Listen(EventId::E_TRAIN_SKILL_INHERIT_CONFIRM, "confirm");
    Listen(EventId::E_NEWER_GUIDE_NEXT_STEP, "guide");
    TapPageAt("InheritButton");
    // Counted just before the OK tap, so guide events sent by opening the confirmation do not
    // spoil the count.
    const int guideBefore = HeardCount("guide");
    TapTips("PanelSkillInheritConfirm/PanelConfirm/BtnOK");
    EXPECT_EQ(HeardCount("confirm"), 1);
    EXPECT_EQ(HeardCount("guide"), guideBefore + 1) << "the guide's step follows the confirmation";
    ASSERT_TRUE(Until([&] { return Requests() == 1; }));
    // The subject travels as "main", the offering as "expend", and Position is the slot counted
    // from 1.
    const engine::Value sent = servers->game.ReceivedWith(1207).back().json;
    EXPECT_EQ(sent["main"]["User_Card_Id"], 5001);
    EXPECT_EQ(sent["expend"]["User_Card_Id"], 6001);
    EXPECT_EQ(sent["Position"], 3);
    EXPECT_EQ(sent["IsProtect"], true);
    // The effect panel opens once the server has answered. The 3.2 seconds below cover its run of
    // about 2.87, and only its end event brings the success armature on the top layer.
    ASSERT_TRUE(Until([&] { return PanelShown("PanelSkillInheritEffect"); }));
    ASSERT_TRUE(RunFor(3.2f, [&] { return HeardCount("shown") == 1; }));
    Step(0);
    EXPECT_EQ(TopEffect(), "sucess1011");
    ASSERT_TRUE(RunFor(2.5f, [&] { return TopEffect().empty(); }));
    Step(0);
    // skillArr is keyed by slot from 1, and the offering's slot 3 held the level 10 skill, so the
    // level came across with it.
    EXPECT_EQ(gTrainData.GetMainCardInfo()->skillArr.at(3).id, kGale10);
    EXPECT_EQ(Text("panelTargetSkill/SkillPanel3/LblTitle"), "疾风");
    EXPECT_FALSE(Shows("panelTargetSkill/SkillPanel3/lblLevel")) << "at level 10";
    EXPECT_EQ(InheritPage()->Offering(), -1);
    EXPECT_FALSE(InheritPage()->IsProtected());
    // Back on slot 1 although slot 3 was inherited: the page starts over and does not keep the
    // last choice.
    EXPECT_EQ(InheritPage()->GetSkillPos(), 1);
    EXPECT_TRUE(Shows("panelTargetSkill/SkillPanel1/ImgSelected"));
    EXPECT_FALSE(Shows("PropPanel/RemoveBgImage"));
    EXPECT_EQ(HeardCount("shown"), 1);
}

TEST_F(SkillInheritTest, ARefusalPlaysTheFailedRollAndClearsWithoutAMessage) {
    FullPair();
    OpenInherit(5001);
    ChooseOffering(6001);
    ChooseSlot(2);
    // Makes the server refuse the next 1207 with code 1013. The failed armature then plays without
    // the flight effect, and the offering is cleared as after a success, while the subject keeps
    // its level 1 skill.
    servers->Cards().FailNext(1207, 1013);
    Listen(1207, "reply");
    TapPageAt("InheritButton");
    TapTips("PanelSkillInheritConfirm/PanelConfirm/BtnOK");
    // Waits for the reply and not just the request, since the outcome is known only then.
    ASSERT_TRUE(Until([&] { return HeardCount("reply") == 1; }));
    EXPECT_EQ(servers->game.ReceivedWith(1207).back().json["IsProtect"], false);
    Step(0);
    EXPECT_EQ(TopEffect(), "failed1011");
    ASSERT_TRUE(RunFor(2.5f, [&] { return TopEffect().empty(); }));
    Step(0);
    EXPECT_FALSE(TipsShown()) << "no panel";
    EXPECT_EQ(BoxText(), "") << "no text of the code";
    EXPECT_EQ(InheritPage()->Offering(), -1);
    EXPECT_EQ(InheritPage()->GetSkillPos(), 1);
    EXPECT_EQ(gTrainData.GetMainCardInfo()->skillArr.at(2).id, kLight1);
}

TEST_F(SkillInheritTest, TheEffectRunsAboutTwoPointEightSevenSecondsAndEndsOnce) {
    FullPair();
    OpenInherit(5001);
    Listen(EventId::E_TRAIN_SKILL_INHERIT_SHOW_RESULT, "shown");
    gUIMgr->OpenTrainTipsSkillInheritUI(engine::Value::object());
    // Started directly, with no request behind it, so the clock measures the effect alone.
    InheritDialog()->ShowSkillInheritEffect("images/card/small.png");
    // A reference to the dialog's live list: the flash appears in it later as a fourth entry. An
    // entry may stay listed after its node has left the scene, as the subject's picture does. It
    // is not read again once the dialog has closed.
    const auto& nodes = InheritDialog()->EffectNodes();
    ASSERT_EQ(nodes.size(), 3u) << "subject, offering and glow";
    EXPECT_FALSE(nodes[2]->IsVisible()) << "the glow waits hidden";
    RunFor(0.35f);
    EXPECT_FALSE(nodes[1]->IsVisible()) << "the offering is hidden when the glow shows";
    EXPECT_TRUE(nodes[2]->IsVisible());
    RunFor(0.7f);
    ASSERT_EQ(nodes.size(), 4u) << "the white flash follows the flight";
    EXPECT_EQ(nodes[0]->GetParent(), nullptr) << "the subject's picture is gone";
    // The waits add up: about 0.35, 1.05 and now 2.75 seconds, where the end must not have come
    // yet. The next 0.3 seconds have to bring it, and one more second must not bring a second one.
    RunFor(1.7f);
    EXPECT_EQ(HeardCount("shown"), 0);
    ASSERT_TRUE(RunFor(0.3f, [&] { return HeardCount("shown") == 1; }));
    EXPECT_FALSE(TipsShown());
    RunFor(1);
    EXPECT_EQ(HeardCount("shown"), 1);
}

TEST_F(SkillInheritTest, ASkipDuringTheGlowOrTheFlashSendsTheEndOnceAndLeavesNothing) {
    FullPair();
    OpenInherit(5001);
    Listen(EventId::E_TRAIN_SKILL_INHERIT_SHOW_RESULT, "shown");
    // 0.6 seconds falls into the glow, with three nodes, and 1.5 into the flash, with four; the
    // 1.0 below separates the two.
    for (float at : {0.6f, 1.5f}) {
        SCOPED_TRACE(at);
        const int before = HeardCount("shown");
        gUIMgr->OpenTrainTipsSkillInheritUI(engine::Value::object());
        InheritDialog()->ShowSkillInheritEffect("images/card/small.png");
        RunFor(at);
        const bool flashing = InheritDialog()->EffectNodes().size() == 4;
        EXPECT_EQ(flashing, at > 1.0f);
        TapTips("PanelSkillInheritEffect");
        EXPECT_EQ(HeardCount("shown"), before + 1);
        EXPECT_TRUE(Tips()->GetRoot()->GetNodes().empty()) << "no picture, glow or flash";
        // Longer than the whole effect, so an action left running after the skip would show up as
        // a second end event.
        RunFor(3);
        EXPECT_EQ(HeardCount("shown"), before + 1);
    }
}

TEST_F(SkillInheritTest, AnOfferingSkillWithoutADesignRowShowsNoPreviewAndSendsNothing) {
    // a table that knows slot 2 only
    table::Table::Rows rows;
    // FullPair offers level 10 skills, so this row fits slot 2 while slot 1 finds none.
    rows.emplace(1, engine::Value{{"id", 1}, {"skillNo", 2}, {"skillLevel", 10}, {"needGoldCoin", 36000}, {"succProbability", 0.65}});
    const table::Table table("train_skill_inherit", "id", {"id", "skillNo", "skillLevel", "needGoldCoin", "succProbability"},
                             std::move(rows));
    SkillInheritReader reader(&table);
    // Puts the shipped reader back even when an assertion leaves the test early. It is declared
    // after the table and the reader and so destroyed before them, which keeps the global from
    // pointing at a dead local.
    struct Restore {
        SkillInheritReader* shipped;
        ~Restore() { gSkillInheritReader = shipped; }
    } restore{gSkillInheritReader};
    gSkillInheritReader = &reader;
    FullPair();
    OpenInherit(5001);
    ChooseOffering(6001);
    // Drops earlier lines, so the message found below comes from choosing the slot.
    log.Clear();
    ChooseSlot(1);
    // The slot counts as chosen even without a row; only the preview, the price and the button are
    // withheld.
    EXPECT_EQ(InheritPage()->GetSkillPos(), 1);
    EXPECT_TRUE(log.Contains("no inheritance row for slot 1 at level 10")) << log.Joined();
    EXPECT_FALSE(Shows("PanelArrow/RatePanel1"));
    EXPECT_EQ(Text("GoldLabel"), "0");
    EXPECT_FALSE(Inheritable());
    ChooseSlot(2);
    EXPECT_EQ(Text("GoldLabel"), "36000") << "the row that exists still prices";
    EXPECT_TRUE(Inheritable());
}

}  // namespace
}  // namespace train_test
