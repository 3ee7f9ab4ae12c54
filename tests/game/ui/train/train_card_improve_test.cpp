// The card advancement page and its dialogs over loopback: the slots' availability, rate and
// gold, the protection charm, the gold checks, the request, a refusal shown as a failed roll,
// the effect's timeline and the success that advances the subject and reopens the picker.
#include <gtest/gtest.h>

#include "game/data/prop_list_data.h"
#include "game/data/reader/error_code_reader.h"
#include "game/system/event/event_id.h"
#include "game/ui/train/train_card_improve.h"
#include "game/ui/train/train_tips/train_tips_card_improve.h"
#include "train_hall_fixture.h"

namespace train_test {
namespace {

constexpr std::int64_t kMaterial = 30001;  // advance material, card type 3

// The helpers reach the page through its node names, as a player's taps would, and read results
// both from the labels and from the page object. The opening and choosing helpers assert inside a
// void function, so a failure there ends only the helper and the test body runs on.
class CardImproveTest : public TrainHallTest {
protected:
    // The page is looked up through the hall on each call, so no pointer outlives a reopened hall.
    // It is null without a hall or when the page is of another type, and ImprovePage()
    // dereferences it unchecked, so a test must open the hall first.
    static TrainCardImprove* Improve() {
        return Hall() != nullptr ? dynamic_cast<TrainCardImprove*>(Hall()->GetPage(UIDef::UI_ID_TRAIN_CARD_IMPROVE)) : nullptr;
    }
    // The dialog belongs to the controller registered in the catalogue under its port. The result
    // is null when the controller or its dialog is absent, and no dialog exists to find before one
    // has been opened.
    static TrainTipsCardImproveUI* ImproveDialog() {
        auto* ctl = dynamic_cast<TrainTipsCardImproveCtl*>(gUIMgr->Catalogue().Find<TrainTipsCardImprovePort>());
        return ctl != nullptr ? ctl->GetUI() : nullptr;
    }
    ScreenDriver ImprovePage() const { return ScreenDriver(Improve()->GetRoot()); }
    void OpenImprove(std::int64_t subject) {
        gUIMgr->OpenTrain(UIDef::UI_ID_TRAIN_CARD_IMPROVE, engine::Value(subject));
        ASSERT_TRUE(HallShown());
        ASSERT_TRUE(Improve()->IsShown());
    }
    // The offering goes in by way of the picker: the slot's tap opens it, the card is marked
    // there, and the picker's back button brings the choice to the page. The closing assert
    // catches a card the picker did not list.
    void ChooseOffering(std::int64_t id) {
        ImprovePage().Tap("JpPanel");
        Step(0);
        TapCard(id);
        driver.Tap("panelConfirm/btnBack");
        Step(0);
        ASSERT_EQ(Improve()->Offering(), id);
    }
    // The subject with its offering, confirmed: the request goes out.
    void ConfirmImprove(std::int64_t subject, std::int64_t offering) {
        OpenImprove(subject);
        ChooseOffering(offering);
        // The button opens the confirmation only while the gold covers the cost; otherwise the
        // error panel comes up and the tap below has no confirmation to act on. The request itself
        // leaves from the confirmation's OK.
        ImprovePage().Tap("ImproveButton");
        Step(0);
        TapTips("PanelCardImproveConfirm/BtnOK");
    }
    std::string Text(const char* path) const { return ImprovePage().TextOf(path); }
    // Both conditions must hold, so a button that is greyed but still takes touches, or the
    // reverse, reads as not improvable.
    bool Improvable() const {
        auto* b = dynamic_cast<engine::Button*>(ImprovePage().Find("ImproveButton"));
        return b->IsTouchEnabled() && b->IsBright();
    }
    // Counts what the loopback server has received, not what the page has sent. A test that
    // expects a request therefore polls this with Until instead of reading it once.
    std::size_t Requests() const { return servers->game.ReceivedWith(1205).size(); }
    void TapTips(const char* path) {
        TipsScreen().Tap(path);
        Step(0);
    }
    // Writes the held count straight into the client's prop data, with no server message.
    void Charms(std::int64_t n) { gDataMgr->GetPropListdata().UpdateListData(TrainCardImprove::kCharmId, n); }
};

TEST_F(CardImproveTest, SlotsOpenOnlyForASubjectAtItsCapBelowQualitySix) {
    // Each subject fails one condition only. 5001 stands at level 80, the cap of quality 6, but
    // has no higher quality to go to; 5002 has quality 1 but is at level 10, short of that
    // quality's cap of 25.
    Card(5001, kIron, 6, 80);
    Card(5002, kIron, 1, 10);
    // With a material at hand, the closed slots can only be due to the subject.
    Card(6001, kMaterial, 1, 1);
    for (std::int64_t subject : {5001, 5002}) {
        OpenImprove(subject);
        EXPECT_FALSE(ImprovePage().Find("JpPanel")->IsTouchEnabled()) << subject;
        EXPECT_FALSE(ImprovePage().Find("PropPanel")->IsTouchEnabled()) << subject;
        EXPECT_EQ(Text("GoldLabel"), "0");
        EXPECT_EQ(Text("lblRate"), "成功率:0%");
        EXPECT_FALSE(Improvable());
    }
}

TEST_F(CardImproveTest, RateAndGoldComeFromTheRowOfBothQualitiesWithTheVipChanceBeside) {
    struct Case {
        std::int64_t quality, level;
        double discount;
        std::int64_t extra;
        const char *rate, *gold;
    };
    // The material keeps quality 1 while the subject goes from 1 to 5, each at its cap, so the
    // fall from 100% to 10% follows the subject's quality. In the last case the discount gives
    // 30000 x (1 - 0.2) = 24000, while the extra 15 leaves the base rate at 10% and shows in a
    // label of its own.
    const Case cases[] = {{1, 25, 0, 0, "成功率:100%", "1500"},
                          {5, 70, 0, 0, "成功率:10%", "30000"},
                          {5, 70, 0.2, 15, "成功率:10%", "24000"}};
    for (const Case& c : cases) {
        // The cases reuse the same card ids, so the previous round's cards have to go before the
        // new ones are added.
        ResetCards();
        gAdditionMgr->VipPrivilege.trainCoinDiscount = c.discount;
        gAdditionMgr->VipPrivilege.extraAdvanceCount = c.extra;
        Card(5001, kIron, c.quality, c.level);
        Card(6001, kMaterial, 1, 1);
        OpenImprove(5001);
        ChooseOffering(6001);
        EXPECT_EQ(Text("lblRate"), c.rate) << c.gold;
        EXPECT_EQ(Text("GoldLabel"), c.gold);
        EXPECT_EQ(ImprovePage().IsVisible("lblVipRate"), c.extra != 0) << c.gold;
        if (c.extra != 0) {
            EXPECT_EQ(Text("lblVipRate"), "+15%");
        }
        EXPECT_TRUE(Improvable());
        EXPECT_TRUE(ImprovePage().IsVisible("panelJPInfo"));
        // The subject is at 25 or 70 here, so a "1" can only be the offering's level.
        EXPECT_EQ(Text("panelJPInfo/LevelLabel"), "1");
    }
}

TEST_F(CardImproveTest, WithoutACharmThePurchasePanelOpensAndAHeldOneIsSetByAdd) {
    Card(5001, kIron, 1, 25);
    OpenImprove(5001);
    Charms(0);
    ImprovePage().Tap("PropPanel");
    Step(0);
    ASSERT_TRUE(PanelShown("PanelCardImproveProtect"));
    EXPECT_EQ(TipsScreen().TextOf("PanelCardImproveProtect/LblCount"), "0");
    TapTips("PanelCardImproveProtect/BtnAddStone");
    ASSERT_TRUE(PanelShown("PanelBuyTips")) << "nothing held: the purchase";
    EXPECT_FALSE(Improve()->IsProtected());
    // The price is polled for, because the panel may be on screen before its price is filled in.
    ASSERT_TRUE(Until([&] { return TipsScreen().TextOf("PanelBuyTips/lblPrice") == "25"; }));
    Charms(1);  // the goods push of the purchase, as the bag applies it
    TapTips("PanelBuyTips/btnOk");
    ASSERT_TRUE(Until([&] { return PanelShown("PanelCardImproveProtect"); }));
    EXPECT_EQ(TipsScreen().TextOf("PanelCardImproveProtect/LblCount"), "1") << "the count is read anew";
    gMessageBox->Close();
    // The same button has two outcomes by the held count: with 0 it led to the purchase above,
    // with 1 it sets the charm and closes the dialog.
    TapTips("PanelCardImproveProtect/BtnAddStone");
    EXPECT_TRUE(Improve()->IsProtected());
    EXPECT_FALSE(TipsShown());
    EXPECT_TRUE(ImprovePage().IsVisible("PropPanel/RemoveBgImage"));
    // A tap on the set charm takes it off; cancelling the panel leaves it off.
    ImprovePage().Tap("PropPanel");
    Step(0);
    EXPECT_FALSE(Improve()->IsProtected());
    ImprovePage().Tap("PropPanel");
    Step(0);
    TapTips("PanelCardImproveProtect/BtnCancel");
    EXPECT_FALSE(Improve()->IsProtected());
}

TEST_F(CardImproveTest, ShortGoldShowsTheErrorWhoseOkResetsAndTheConfirmationChecksAgain) {
    Card(5001, kIron, 1, 25);
    Card(6001, kMaterial, 1, 1);
    OpenImprove(5001);
    ChooseOffering(6001);
    // One coin under the 1500 that this advancement costs; the second attempt below uses exactly
    // 1500 and passes, which pins the comparison at equality. The gold changes after the offering
    // was chosen, so the button must read it at the tap.
    gDataMgr->GetUserinfo().goldCoin = 1499;
    ImprovePage().Tap("ImproveButton");
    Step(0);
    ASSERT_TRUE(PanelShown("PanelErrorTips"));
    EXPECT_EQ(TipsScreen().TextOf("PanelErrorTips/LblTitle"), "金币不足！");
    TapTips("PanelErrorTips/BtnOk");
    EXPECT_EQ(Improve()->Offering(), -1) << "its OK resets the page";
    EXPECT_FALSE(Improvable());

    // The reset dropped the offering but kept the subject, so a new offering can be chosen without
    // opening the page again.
    ChooseOffering(6001);
    gDataMgr->GetUserinfo().goldCoin = 1500;
    ImprovePage().Tap("ImproveButton");
    Step(0);
    ASSERT_TRUE(PanelShown("PanelCardImproveConfirm"));
    // A further step before counting gives a repeated report to the guide the chance to show up as
    // 2.
    Step(0);
    EXPECT_EQ(std::count(guideTrace.begin(), guideTrace.end(), "guide:DidOpenUI(17,PanelConfirm)"), 1);
    // the card, and the cap it stands at and the one the advancement gives it
    EXPECT_EQ(TipsScreen().TextOf("PanelCardImproveConfirm/PanelFrom/LblName"), "亚瑟");
    EXPECT_EQ(TipsScreen().TextOf("PanelCardImproveConfirm/PanelTo/LblName"), "亚瑟");
    EXPECT_EQ(TipsScreen().TextOf("PanelCardImproveConfirm/PanelFrom/lblLevel"), "Lv25");
    EXPECT_EQ(TipsScreen().TextOf("PanelCardImproveConfirm/PanelTo/lblLevel"), "Lv40");
    TapTips("PanelCardImproveConfirm/BtnCancel");
    EXPECT_EQ(Improve()->Offering(), 6001) << "cancel keeps the offering";
    ImprovePage().Tap("ImproveButton");
    Step(0);
    // The gold falls while the confirmation is already open, so only a check made at its OK can
    // stop the request.
    gDataMgr->GetUserinfo().goldCoin = 10;
    TapTips("PanelCardImproveConfirm/BtnOK");
    EXPECT_EQ(Improve()->Offering(), -1) << "the second check resets silently";
    EXPECT_FALSE(TipsShown());
    EXPECT_EQ(Requests(), 0u);
}

TEST_F(CardImproveTest, ARefusalPlaysTheFailedRollAndResetsWithoutAMessage) {
    Card(5001, kIron, 1, 25);
    Card(6001, kMaterial, 1, 1);
    OpenImprove(5001);
    ChooseOffering(6001);
    Charms(1);
    ImprovePage().Tap("PropPanel");
    Step(0);
    TapTips("PanelCardImproveProtect/BtnAddStone");
    // The server's answer is settled before the confirmation, since the reply may come as soon as
    // the request is out.
    servers->Cards().nextImproveSucceeds = false;
    Listen(1205, "reply");
    ImprovePage().Tap("ImproveButton");
    Step(0);
    TapTips("PanelCardImproveConfirm/BtnOK");
    ASSERT_TRUE(Until([&] { return Requests() == 1; }));
    const engine::Value sent = servers->game.ReceivedWith(1205).back().json;
    // An advancement takes a single offering, so "expend" is one object here, where the
    // strengthening request sends an array.
    EXPECT_EQ(sent["main"]["User_Card_Id"], 5001);
    EXPECT_EQ(sent["expend"]["User_Card_Id"], 6001);
    EXPECT_EQ(sent["IsProtect"], true);
    EXPECT_FALSE(Improvable()) << "disabled while the request is out";
    ASSERT_TRUE(Until([&] { return HeardCount("reply") == 1; }));
    // The failed roll runs on the stepped clock, so these steps carry it to its end; the page
    // resets only as the roll finishes.
    Step(1.05f);
    Step(1.0f);
    Step(0);
    EXPECT_EQ(Improve()->Offering(), -1);
    EXPECT_FALSE(Improve()->IsProtected());
    EXPECT_FALSE(TipsShown()) << "no panel";
    EXPECT_EQ(BoxText(), "") << "no message";
    EXPECT_EQ(gTrainData.GetMainCardInfo()->quality, 1);
}

TEST_F(CardImproveTest, ASuccessPlaysTheEffectThenTheSuccessPanelAndAdvancesTheSubject) {
    Card(5001, kIron, 1, 25);
    // A second subject at its cap keeps the picker from being empty once 5001 has left the list.
    Card(5002, kIron2, 1, 25);
    Card(6001, kMaterial, 1, 1);
    Listen(EventId::E_TRAIN_CARD_IMPROVE_SHOW_RESULT, "shown");
    Listen(EventId::E_NEWER_GUIDE_NEXT_STEP, "guide");
    OpenImprove(5001);
    ChooseOffering(6001);
    ImprovePage().Tap("ImproveButton");
    Step(0);
    // Opening the page may already have moved the guide, so the confirmation is measured against
    // this count instead of zero.
    const int guideBefore = HeardCount("guide");
    TapTips("PanelCardImproveConfirm/BtnOK");
    ASSERT_EQ(HeardCount("guide"), guideBefore + 1) << "the confirmation moves the guide on";
    EXPECT_EQ(heard.back().label, "guide");
    EXPECT_EQ(heard.back().arg["nextStep"], true) << "a step without nextStep is ignored by the guide";
    ASSERT_TRUE(Until([&] { return PanelShown("PanelCardImproveEffect"); }));
    TrainTipsCardImproveUI* dialog = ImproveDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->EffectNodes(), 3u) << "picture, ring and flash";
    Step(1.05f);  // the ring's "aniFinish": the picture is swapped
    EXPECT_EQ(HeardCount("shown"), 0);
    // This brings the time since the swap to about 0.6 s, still short of the 0.7 s delay; the next
    // 0.15 s crosses it. The two checks hold the event between these bounds.
    Step(0.6f);
    EXPECT_EQ(HeardCount("shown"), 0);
    Step(0.15f);
    EXPECT_EQ(HeardCount("shown"), 1) << "0.7 s after the swap";
    EXPECT_FALSE(PanelShown("PanelCardImproveEffect"));
    // "sucess1011" plays, then the success panel.
    Step(1.05f);
    Step(1.0f);
    Step(0);
    ASSERT_TRUE(PanelShown("PanelCardImproveSuccess"));
    EXPECT_TRUE(TipsScreen().IsVisible("PanelCardImproveSuccess/PanelSkillImprove")) << "quality 2 opens a skill slot";
    EXPECT_EQ(TipsScreen().TextOf("PanelCardImproveSuccess/lblSkillLevel"), "Lv 1");
    EXPECT_EQ(TipsScreen().TextOf("PanelCardImproveSuccess/PanelFrom/LblName"), "亚瑟") << "the box names the card";
    EXPECT_EQ(TipsScreen().TextOf("PanelCardImproveSuccess/PanelTo/LblName"), "亚瑟");
    EXPECT_EQ(TipsScreen().TextOf("PanelCardImproveSuccess/PanelFrom/lblLevel"), "Lv25");
    EXPECT_EQ(TipsScreen().TextOf("PanelCardImproveSuccess/PanelTo/lblLevel"), "Lv40") << "the cap it reaches";
    TapTips("PanelCardImproveSuccess/BtnSuccess");
    EXPECT_EQ(gTrainData.GetMainCardInfo()->quality, 2);
    // The level carries over unchanged. At 25 under the new cap of 40 the card no longer
    // qualifies, which is why the picker below leaves it out.
    EXPECT_EQ(gTrainData.GetMainCardInfo()->level, 25);
    EXPECT_FALSE(Improve()->IsShown());
    ASSERT_TRUE(PickerOpen());
    EXPECT_EQ(cardListSideBar().GetCurrentUId(), UIDef::UI_ID_TRAIN_CARD_IMPROVE);
    const auto listed = Listed();
    EXPECT_EQ(std::count(listed.begin(), listed.end(), 5001), 0) << "the pushed card stands below its new cap";
    EXPECT_EQ(std::count(listed.begin(), listed.end(), 5002), 1);
    EXPECT_EQ(HeardCount("shown"), 1);
}

TEST_F(CardImproveTest, ASkippedEffectSendsItsEndOnceAndLeavesNothing) {
    Card(5001, kIron, 1, 25);
    Card(6001, kMaterial, 1, 1);
    Listen(EventId::E_TRAIN_CARD_IMPROVE_SHOW_RESULT, "shown");
    ConfirmImprove(5001, 6001);
    ASSERT_TRUE(Until([&] { return PanelShown("PanelCardImproveEffect"); }));
    // At 0.3 s the ring has not finished, so the skip has to cancel both the picture swap and the
    // delayed end behind it.
    Step(0.3f);
    TapTips("PanelCardImproveEffect");
    EXPECT_EQ(HeardCount("shown"), 1);
    EXPECT_TRUE(Tips()->GetRoot()->GetNodes().empty()) << "no picture, flash or ring";
    // The whole effect takes under 2 s, so 3 s is enough for a timer that survived the skip to
    // send a second end.
    Step(3);
    EXPECT_EQ(HeardCount("shown"), 1);
}

TEST_F(CardImproveTest, TheNewSkillRowShowsFromQualitiesOneThreeAndFive) {
    for (std::int64_t quality = 1; quality <= 5; ++quality) {
        ResetCards();
        // The subject is placed at the cap its quality allows, as a real advancement requires.
        Card(5001, kIron, quality, gTrainData.GetMaxLevel(quality).value_or(0));
        gUIMgr->OpenTrain(UIDef::UI_ID_TRAIN_CARD_IMPROVE, engine::Value(5001));
        gUIMgr->OpenTrainTipsCardImproveUI(engine::Value::object());
        // The panel is opened directly, without a request, so the card keeps its old quality in
        // the data and the panel has to work out what the next one brings.
        ImproveDialog()->ShowCardImproveSuccessPanel();
        // The quality is the one before the advancement: 1, 3 and 5 lead to 2, 4 and 6, which open
        // a skill, while 2 and 4 lead to 3 and 5, which do not.
        const bool opens = quality % 2 == 1;
        EXPECT_EQ(TipsScreen().IsVisible("PanelCardImproveSuccess/PanelSkillImprove"), opens) << quality;
        // the new skill's level goes with the new skill: no stray "Lv 1" where none opens
        EXPECT_EQ(TipsScreen().IsVisible("PanelCardImproveSuccess/lblSkillLevel"), opens) << quality;
        if (opens) {
            EXPECT_EQ(TipsScreen().TextOf("PanelCardImproveSuccess/lblSkillLevel"), "Lv 1");
        }
        // Caps of the quality reached, indexed by the one left: quality 3 reads next[2] = 60, the
        // cap of quality 4.
        const std::int64_t next[] = {40, 50, 60, 70, 80};
        EXPECT_EQ(TipsScreen().TextOf("PanelCardImproveSuccess/PanelTo/lblLevel"), "Lv" + std::to_string(next[quality - 1]))
            << quality;
        gUIMgr->CloseTrainTipsCardImproveUI();
        Step(0);
    }
}

}  // namespace
}  // namespace train_test
