// The equipment strengthening and advancement pages, the sale entry and the advancement dialog
// over loopback: previews from the design tables, the gold and diamond checks, the offering
// slots and the one-key fill, the requests, refusals and successes.
#include <gtest/gtest.h>

#include "game/data/addition/addition_mgr.h"
#include "game/data/reader/error_code_reader.h"
#include "game/system/event/event_id.h"
#include "game/ui/screen_maker.h"
#include "game/ui/train/train_tips/train_effect_view_ctl.h"
#include "game/ui/train/train_tips/train_tips_equip_improve.h"
#include "train_equip_fixture.h"

namespace train_test {
namespace {

// Drives both equipment pages through their widgets and the real list, against the test server.
// The page drivers need the frame opened on the matching kind first, since the page lookups give
// null as long as there is no frame.
class TrainEquipPagesTest : public TrainEquipTest {
protected:
    ScreenDriver UpgradePage() const { return ScreenDriver(EquipUpgrade()->GetRoot()); }
    ScreenDriver ImprovePage() const { return ScreenDriver(EquipImprove()->GetRoot()); }
    // A button is active only if it is both touchable and bright. A path that leads to no button
    // also gives false.
    static bool Active(const ScreenDriver& page, const char* path) {
        auto* b = page.Get<engine::Button>(path);
        return b != nullptr && b->IsTouchEnabled() && b->IsBright();
    }
    // Offerings chosen through the slots and the list, as a player does.
    void Offer(const std::vector<std::int64_t>& ids) {
        // A tap on an empty slot opens the list, but a tap on a filled one removes its offering.
        // The last slot is used because it stays empty until six pieces are chosen.
        UpgradePage().Tap("panelJP/JpPanel06");
        Step(0);
        ASSERT_TRUE(ListShown());
        // The pieces must not be chosen already, because a tap on a chosen row takes it out again.
        for (std::int64_t id : ids) TapPiece(id);
        ListScreen().Tap("panelConfirm/btnBack");
        Step(0);
        ASSERT_FALSE(ListShown());
    }
    // The expected text comes from the same table that the pages read, so the tests do not repeat
    // its wording.
    std::string ErrText(int code) const { return gErrCodeReader->GetErrInfo(engine::Value(code)); }
    // Keeps every effect view made from now on, to read which effect each one plays.
    void RecordEffects() {
        // Replaces the maker in the catalogue, so it has to run before the effect in question is
        // made. Views made earlier are not in the list.
        RegisterNewScreen<TrainEffectViewPort>(gUIMgr->Catalogue(), [this] {
            effects.push_back(std::make_shared<TrainEffectViewCtl>());
            return effects.back();
        });
    }
    std::vector<std::string> EffectNames() const {
        std::vector<std::string> names;
        for (const auto& e : effects) names.push_back(e->GetEffectName());
        return names;
    }
    // In the order they were made. Holding them here keeps each view readable after its screen has
    // closed.
    std::vector<std::shared_ptr<TrainEffectViewCtl>> effects;
    // The success effect plays and closes one second after its finishing frame.
    void PlayOutEffect() {
        // The first step runs past the finishing frame, the second covers the wait that begins
        // there, and the empty one lets the work after the closing run.
        Step(1.05f);
        Step(1.0f);
        Step(0);
    }
};

TEST_F(TrainEquipPagesTest, ThePreviewAddsTheOfferingsExperienceAndPricesThemByTheMainPiece) {
    struct Case {
        double discount;
        const char* gold;
    };
    for (const Case& c : {Case{0, "4000"}, Case{0.2, "3200"}}) {
        // The discount is shared by the whole game data, so each case sets it, even when it is 0.
        gAdditionMgr->VipPrivilege.trainCoinDiscount = c.discount;
        gDataMgr->GetEquipEntityMgr().Reset();
        Piece(7001, kIronArms, 2, 100);
        Piece(7002, kIronArms, 1);
        Piece(7003, kIronArms2, 1);
        // The second round opens over the frame of the first, so the price of 0 read next also
        // shows that a new opening drops the old offerings.
        OpenFrame(UIDef::UI_ID_TRAIN_EQUIP_UPGRADE, 7001);
        ASSERT_TRUE(EquipUpgrade()->IsShown());
        EXPECT_EQ(UpgradePage().TextOf("GoldLabel"), "0");
        EXPECT_EQ(UpgradePage().TextOf("lblProgress"), "15%") << "the piece's own 100 of 656";
        EXPECT_FALSE(Active(UpgradePage(), "btnUpgrade")) << "no offering";
        Offer({7002, 7003});
        EXPECT_EQ(Chosen(EquipUpgrade()->GetOfferArray()), (std::vector<std::int64_t>{7002, 7003}));
        // The main piece has 100 and each quality-1 iron offering adds 160, which gives 420. 420
        // of 656 is 64.02 percent, shown as 64.
        EXPECT_EQ(UpgradePage().TextOf("lblProgress"), "64%") << "420 of 656";
        EXPECT_EQ(UpgradePage().Get<engine::LoadingBar>("LevelProgressBar")->GetPercent(), 64);
        // Each offering costs 2000 for this main piece, so two cost 4000, and a discount of 0.2
        // leaves 3200.
        EXPECT_EQ(UpgradePage().TextOf("GoldLabel"), c.gold);
        EXPECT_TRUE(UpgradePage().IsVisible("panelJP/JpPanel02/RemoveBgImage"));
        // Two offerings fill the first two slots, so the third has nothing to remove.
        EXPECT_FALSE(UpgradePage().IsVisible("panelJP/JpPanel03/RemoveBgImage"));
        EXPECT_TRUE(Active(UpgradePage(), "btnUpgrade"));
    }
}

TEST_F(TrainEquipPagesTest, GoldEqualToThePriceLeavesTheButtonDull) {
    Piece(7001, kIronArms, 2, 100);
    Piece(7002, kIronArms, 1);
    // Exactly the price of one offering. The page wants more than the price, so 2000 leaves the
    // button dull and 2001 lights it.
    gDataMgr->GetUserinfo().goldCoin = 2000;
    OpenFrame(UIDef::UI_ID_TRAIN_EQUIP_UPGRADE, 7001);
    Offer({7002});
    EXPECT_EQ(UpgradePage().TextOf("GoldLabel"), "2000");
    EXPECT_FALSE(Active(UpgradePage(), "btnUpgrade"));
    gDataMgr->GetUserinfo().goldCoin = 2001;
    // The gold is written straight into the field, so the offering is taken out and chosen again
    // to have the page check the price anew.
    UpgradePage().Tap("btnRemoveAll");
    Step(0);
    Offer({7002});
    EXPECT_TRUE(Active(UpgradePage(), "btnUpgrade"));
}

TEST_F(TrainEquipPagesTest, RemovingASlotMovesTheLaterOfferingsUp) {
    Piece(7001, kIronArms, 2);
    for (std::int64_t id = 7002; id <= 7004; ++id) Piece(id, kIronArms, 1);
    OpenFrame(UIDef::UI_ID_TRAIN_EQUIP_UPGRADE, 7001);
    Offer({7002, 7003, 7004});
    // The second slot holds 7003. Once it is removed, 7004 moves from the third slot into the
    // second and the third is empty.
    UpgradePage().Tap("panelJP/JpPanel02");
    Step(0);
    EXPECT_EQ(Chosen(EquipUpgrade()->GetOfferArray()), (std::vector<std::int64_t>{7002, 7004}));
    EXPECT_FALSE(UpgradePage().IsVisible("panelJP/JpPanel03/RemoveBgImage"));
    // Tapping a filled slot only removes; it must not open the list as well.
    EXPECT_FALSE(ListShown());
    UpgradePage().Tap("panelJP/JpPanel03");
    Step(0);
    EXPECT_TRUE(ListShown()) << "an empty slot opens the list";
    EXPECT_EQ(List()->GetDelegate()->GetName(), "祭品强化");
}

TEST_F(TrainEquipPagesTest, OneKeyAddsCandidatesUntilTheBarIsFull) {
    Piece(7001, kSilverArms, 1, 0);
    for (std::int64_t id = 7002; id <= 7006; ++id) Piece(id, kIronArms, 1);
    Piece(7007, kGoldArms, 1);  // gold pieces are never added in one go
    OpenFrame(UIDef::UI_ID_TRAIN_EQUIP_UPGRADE, 7001);
    // The sum is checked before each piece is added: at 320 the bar is still below 360, so a third
    // piece goes in and the fourth does not.
    UpgradePage().Tap("btnAddAll");
    Step(0);
    EXPECT_EQ(Chosen(EquipUpgrade()->GetOfferArray()), (std::vector<std::int64_t>{7002, 7003, 7004})) << "0, 160, 320 below 360";
    // Three offerings bring 480 against the 360 needed, and the display stops at 100%.
    EXPECT_EQ(UpgradePage().TextOf("lblProgress"), "100%");

    gDataMgr->GetEquipEntityMgr().Reset();
    // In the second half the gold piece is the only other one, so the fill finds no candidate and
    // says so in a box.
    Piece(7001, kSilverArms, 1, 0);
    Piece(7007, kGoldArms, 1);
    OpenFrame(UIDef::UI_ID_TRAIN_EQUIP_UPGRADE, 7001);
    UpgradePage().Tap("btnAddAll");
    Step(0);
    EXPECT_EQ(BoxText(), "没有符合条件的装备");
    EXPECT_TRUE(EquipUpgrade()->GetOfferArray().isEmpty());
}

TEST_F(TrainEquipPagesTest, ARefusalShowsTheCodesTextAndKeepsTheOfferings) {
    Piece(7001, kIronArms, 2, 100);
    Piece(7002, kIronArms, 1);
    OpenFrame(UIDef::UI_ID_TRAIN_EQUIP_UPGRADE, 7001);
    Offer({7002});
    // The refusal holds for the next request only and has to be set before the button is tapped.
    servers->Equips().FailNextStrengthen(1002);
    UpgradePage().Tap("btnUpgrade");
    ASSERT_TRUE(Until([&] { return !BoxText().empty(); }));
    EXPECT_EQ(BoxText(), "装备强化响应失败, " + ErrText(1002));
    // With an empty text the comparison above would hold for the bare prefix as well, so the code
    // must really have a text.
    EXPECT_FALSE(ErrText(1002).empty());
    const engine::Value sent = servers->game.ReceivedWith(2204).back().json;
    EXPECT_EQ(sent["main"]["User_Arms_Id"], 7001);
    // The offerings travel as an array of objects with one id each, here a single one for 7002.
    // The main piece is sent apart from them.
    EXPECT_EQ(sent["expend"], engine::Value::array({{{"User_Arms_Id", 7002}}}));
    EXPECT_EQ(Chosen(EquipUpgrade()->GetOfferArray()), (std::vector<std::int64_t>{7002}));
}

TEST_F(TrainEquipPagesTest, ASuccessBelowFullEmptiesTheSlotsAndOneThatFillsOpensTheSubjects) {
    Piece(7001, kIronArms, 2, 100);
    Piece(7002, kIronArms, 1);
    Piece(7003, kIronArms, 1);
    OpenFrame(UIDef::UI_ID_TRAIN_EQUIP_UPGRADE, 7001);
    Offer({7002});
    // The server sets the real gain: 100 and 160 make 260, which is below 656, so the piece is not
    // full.
    servers->Equips().SetExpPerOffering(160);
    Listen(2204, "reply");
    UpgradePage().Tap("btnUpgrade");
    ASSERT_TRUE(Until([&] { return HeardCount("reply") == 1; }));
    // The registry changes before the reply is heard, so by then the page has to cope with an
    // offering that no longer exists.
    EXPECT_EQ(equipEntityMgr().Lookup(7002), nullptr) << "the push took the offering first";
    EXPECT_EQ(EquipUpgrade()->GetMainPiece()->exp, 100) << "read again only when the effect closes";
    PlayOutEffect();
    EXPECT_TRUE(EquipUpgrade()->GetOfferArray().isEmpty());
    EXPECT_EQ(EquipUpgrade()->GetMainPiece()->exp, 260);
    // 260 of 656 is 39.6 percent, and the display rounds down.
    EXPECT_EQ(UpgradePage().TextOf("lblProgress"), "39%") << "260 of 656";
    EXPECT_FALSE(ListShown());

    Offer({7003});
    // Now 260 and 500 make 760, more than 656. The piece is full, so the page closes its round by
    // opening the subject list instead of staying.
    servers->Equips().SetExpPerOffering(500);
    UpgradePage().Tap("btnUpgrade");
    // The listener counts across the whole test, so the second reply brings the count to 2.
    ASSERT_TRUE(Until([&] { return HeardCount("reply") == 2; }));
    PlayOutEffect();
    ASSERT_TRUE(ListShown());
    EXPECT_EQ(List()->GetDelegate()->GetName(), "主体强化");
    EXPECT_TRUE(Rows().empty()) << "the full piece is no subject any more";
}

TEST_F(TrainEquipPagesTest, AdvancementPreviewsTheNextQualityAndPrices) {
    struct Case {
        double discount;
        std::int64_t gold, diamond;
        const char* goldText;
        bool goldActive, diamondActive;
    };
    // The price is 20000 gold, or 16000 with the discount of 0.2, and 100 diamonds. The third row
    // has exactly the price in both currencies and the fourth one more than it, which pins that
    // only a larger amount lights a button.
    const Case cases[] = {
        {0, 100000, 1000, "20000", true, true},
        {0.2, 100000, 1000, "16000", true, true},
        {0, 20000, 100, "20000", false, false},
        {0.2, 16001, 101, "16000", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.goldText + std::to_string(c.gold));
        gAdditionMgr->VipPrivilege.trainCoinDiscount = c.discount;
        gDataMgr->GetUserinfo().goldCoin = c.gold;
        gDataMgr->GetUserinfo().rechargeCoinValue = c.diamond;
        gDataMgr->GetEquipEntityMgr().Reset();
        // The last three arguments are the skill, the attack and the defence: no skill, 511 and
        // 299, which the page shows as the present values.
        Piece(7001, kIronArms, 1, 240, false, 0, 511, 299);
        OpenFrame(UIDef::UI_ID_TRAIN_EQUIP_IMPROVE, 7001);
        ASSERT_TRUE(EquipImprove()->IsShown());
        EXPECT_EQ(ImprovePage().TextOf("Panel_1/NowNumber"), "511");
        // LastNumber holds the value after the advancement and NowNumber the one before it.
        EXPECT_EQ(ImprovePage().TextOf("Panel_1/LastNumber"), "563");
        EXPECT_EQ(ImprovePage().TextOf("Panel_2/NowNumber"), "299");
        EXPECT_EQ(ImprovePage().TextOf("Panel_2/LastNumber"), "329");
        EXPECT_EQ(ImprovePage().TextOf("btnGold/lblGold"), c.goldText);
        EXPECT_EQ(ImprovePage().TextOf("btnDiamond/lblDiamond"), "100") << "diamonds are never discounted";
        EXPECT_EQ(Active(ImprovePage(), "btnGold"), c.goldActive);
        EXPECT_EQ(Active(ImprovePage(), "btnDiamond"), c.diamondActive);
        // The note and the skill panel exclude each other: a skill id of 0 shows the note and
        // hides the panel.
        EXPECT_TRUE(ImprovePage().IsVisible("lblSkill")) << "no skill";
        EXPECT_FALSE(ImprovePage().IsVisible("panelSkill"));
        // Quality 1 shows no star and quality 2 shows the first, so the two rows differ by exactly
        // this star.
        EXPECT_TRUE(ImprovePage().IsVisible("PanelStar_To/imgvStar_1"));
        EXPECT_FALSE(ImprovePage().IsVisible("PanelStar_From/imgvStar_1"));
    }
}

TEST_F(TrainEquipPagesTest, AdvancementSendsTheCurrencyAndARefusalShowsTheCodesText) {
    Piece(7001, kIronArms, 1, 240);
    gDataMgr->GetUserinfo().rechargeCoinValue = 1000;
    OpenFrame(UIDef::UI_ID_TRAIN_EQUIP_IMPROVE, 7001);
    // The recorder is in place before the first request, so an effect wrongly played for the
    // refusal would be caught too.
    RecordEffects();
    servers->Equips().FailNextAdvance(1002);
    ImprovePage().Tap("btnDiamond");
    ASSERT_TRUE(Until([&] { return !BoxText().empty(); }));
    EXPECT_EQ(BoxText(), "装备进阶响应失败, " + ErrText(1002));
    const engine::Value sent = servers->game.ReceivedWith(2205).back().json;
    EXPECT_EQ(sent["User_Arms_Id"], 7001);
    // Diamonds are sent as coin type 2 and gold, further down, as 1.
    EXPECT_EQ(sent["Coin_Type"], 2);
    // A refusal leaves the piece in the registry at its old quality.
    EXPECT_EQ(equipEntityMgr().Lookup(7001)->quality, 1);
    gMessageBox->Close();

    EXPECT_TRUE(effects.empty()) << "a refusal plays nothing";

    Listen(2205, "reply");
    ImprovePage().Tap("btnGold");
    ASSERT_TRUE(Until([&] { return HeardCount("reply") == 1; }));
    EXPECT_EQ(EffectNames(), std::vector<std::string>{"sucess1011"});
    // The registry already has the new quality when the reply is heard, but the page waits for the
    // effect to end before it opens the list.
    EXPECT_EQ(equipEntityMgr().Lookup(7001)->quality, 2);
    EXPECT_EQ(servers->game.ReceivedWith(2205).back().json["Coin_Type"], 1);
    EXPECT_FALSE(ListShown());
    PlayOutEffect();
    ASSERT_TRUE(ListShown()) << "the advancement subjects";
    EXPECT_EQ(List()->GetDelegate()->GetName(), "主体进阶");
    EXPECT_TRUE(Rows().empty()) << "the advanced piece has no experience at its new quality";
}

TEST_F(TrainEquipPagesTest, APieceWithoutDesignRowsShowsNoPreviewAndCannotBeSent) {
    // No design row exists for 199999, so the experience needed and the price cannot be worked
    // out.
    Piece(7001, 199999, 2, 100);
    Piece(7002, kIronArms, 1);
    OpenFrame(UIDef::UI_ID_TRAIN_EQUIP_UPGRADE, 7001);
    // The offering can still be chosen; only the preview stays at zero and the button dull.
    Offer({7002});
    EXPECT_EQ(UpgradePage().TextOf("lblProgress"), "0%");
    EXPECT_EQ(UpgradePage().TextOf("GoldLabel"), "0");
    EXPECT_FALSE(Active(UpgradePage(), "btnUpgrade"));
    EXPECT_TRUE(log.Contains("has no experience row"));

    OpenFrame(UIDef::UI_ID_TRAIN_EQUIP_IMPROVE, 7001);
    // The present value comes from the piece itself and so still shows, here the fixture's default
    // attack of 100. Only the next value needs the design row and stays empty.
    EXPECT_EQ(ImprovePage().TextOf("Panel_1/NowNumber"), "100");
    EXPECT_EQ(ImprovePage().TextOf("Panel_1/LastNumber"), "");
    EXPECT_FALSE(Active(ImprovePage(), "btnGold"));
    EXPECT_FALSE(Active(ImprovePage(), "btnDiamond"));
    // The row looked up is that of the next quality: the piece has 2, so 3 is missing.
    EXPECT_TRUE(log.Contains("has no advancement values at quality 3"));
    ImprovePage().TapBeside("btnGold");  // dimmed
    Step(0);
    // Asks the server's record as well, since a dull look alone would not prove that nothing was
    // sent.
    EXPECT_TRUE(servers->game.ReceivedWith(2205).empty());
}

TEST_F(TrainEquipPagesTest, TheFramesSaleButtonOpensTheSaleListAndLeavesThePageAreaEmpty) {
    Piece(7001, kIronArms, 1, 240);
    Piece(7002, kIronArms, 1);
    OpenFrame(UIDef::UI_ID_TRAIN_EQUIP_IMPROVE, 7001);
    ScreenDriver frame(Hall()->GetRoot().Get());
    EXPECT_EQ(frame.TextOf("lblTitleName_1"), "武装进阶");
    frame.Tap("btn_9");
    Step(0);
    EXPECT_FALSE(EquipImprove()->IsShown());
    // The strengthening page may never have been made in this test, so null is allowed.
    EXPECT_FALSE(EquipUpgrade() != nullptr && EquipUpgrade()->IsShown()) << "no page for the sale";
    ASSERT_TRUE(ListShown());
    EXPECT_EQ(List()->GetDelegate()->GetName(), "出售");
    // The full piece that was just on the page is for sale like the other one.
    EXPECT_EQ(Rows(), (std::vector<std::int64_t>{7002, 7001})) << "latest first";
}

TEST_F(TrainEquipPagesTest, TheFramesKindButtonsOpenTheSubjectListOfTheirKind) {
    Piece(7001, kIronArms, 1, 100);  // room to grow: a strengthening subject
    Piece(7002, kIronArms, 1, 240);  // full: an advancement subject
    // Each case starts from the other kind and taps across, and the stock holds exactly one
    // subject for each list, so a list opened for the wrong kind shows the wrong id.
    const struct {
        int from;
        const char* button;
        const char* list;
        std::int64_t subject;
    } kCases[] = {{UIDef::UI_ID_TRAIN_EQUIP_IMPROVE, "btn_7", "主体强化", 7001}, {UIDef::UI_ID_TRAIN_EQUIP_UPGRADE, "btn_8", "主体进阶", 7002}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.button);
        OpenFrame(c.from, 7002);
        ScreenDriver(Hall()->GetRoot().Get()).Tap(c.button);
        Step(0);
        ASSERT_TRUE(ListShown());
        EXPECT_EQ(List()->GetDelegate()->GetName(), c.list);
        EXPECT_EQ(Rows(), std::vector<std::int64_t>{c.subject});
        // The list is left before the next case, so that finding it shown there is owed to that
        // case's tap.
        List()->Exit();
    }
}

TEST_F(TrainEquipPagesTest, TheTakeOffPanelAnswersAfterClosingAndRechargeDoesNothing) {
    // This listener stays for the whole test: it must still count 0 after the recharge panel and
    // reach 2 after the two take-off answers.
    Listen(EventId::E_TRAIN_EQUIP_IMPROVE_TAKEOFF_CONFIRM, "takeoff");
    gUIMgr->OpenTrainTipsEquipImproveUI(engine::Value::object());
    auto* ctl = dynamic_cast<TrainTipsEquipImproveCtl*>(gUIMgr->Catalogue().Find<TrainTipsEquipImprovePort>());
    ASSERT_NE(ctl, nullptr);
    ASSERT_NE(ctl->GetUI(), nullptr);
    ctl->GetUI()->ShowRechargePanel();
    TipsScreen().Tap("PanelRechargeTips/PanelTips/BtnRecharge");
    Step(0);
    EXPECT_TRUE(PanelShown("PanelRechargeTips")) << "recharge leads nowhere";
    TipsScreen().Tap("PanelRechargeTips/PanelTips/BtnCancel");
    Step(0);
    // Cancelling the recharge panel closes the dialog without sending a take-off answer.
    EXPECT_FALSE(TipsShown());
    EXPECT_EQ(HeardCount("takeoff"), 0);

    gUIMgr->OpenTrainTipsEquipImproveUI(engine::Value::object());
    ASSERT_NE(ctl->GetUI(), nullptr);
    ctl->GetUI()->ShowErrorTipsPanel("装备进阶响应失败, ");
    EXPECT_EQ(TipsScreen().TextOf("PanelErrorTips/Panel/LblTitle"), "装备进阶响应失败, ");
    TipsScreen().Tap("PanelErrorTips/Panel/BtnOk");
    Step(0);
    EXPECT_FALSE(TipsShown());

    // last: the take-off panel is not among the panels an opening hides, so it stays once shown
    std::vector<std::string> order;
    struct Case {
        const char* button;
        bool enabled;
    };
    for (const Case& c : {Case{"PanelEquipImproveConfirmTakeoff/Panel/BtnOK", true}, Case{"PanelEquipImproveConfirmTakeoff/Panel/BtnCancel", false}}) {
        gUIMgr->OpenTrainTipsEquipImproveUI(engine::Value::object());
        ASSERT_NE(ctl->GetUI(), nullptr);
        ctl->GetUI()->ShowConfirmTakeoffPanel();
        ASSERT_TRUE(TipsShown());
        // Starts as true, so a handler that is never called fails the check below.
        bool shownWhenSent = true;
        gEvent->Reg(EventId::E_TRAIN_EQUIP_IMPROVE_TAKEOFF_CONFIRM, this, "order", [&](const EventArg& a) {
            // Read inside the handler, at the moment of sending: the dialog must be closed before
            // the answer goes out, so a listener may open it again.
            shownWhenSent = TipsShown();
            order.push_back(engine::GetBool(a.Data(), "enabled").value_or(false) ? "true" : "false");
        });
        TipsScreen().Tap(c.button);
        Step(0);
        // The handler refers to variables of this loop round, so it has to be removed before the
        // round ends.
        gEvent->Remove(EventId::E_TRAIN_EQUIP_IMPROVE_TAKEOFF_CONFIRM, this, "order");
        EXPECT_FALSE(shownWhenSent) << c.button;
        EXPECT_FALSE(TipsShown());
    }
    // The OK button answers with enabled true and the cancel button with false. A missing key
    // would also read as false.
    EXPECT_EQ(order, (std::vector<std::string>{"true", "false"}));
    EXPECT_EQ(HeardCount("takeoff"), 2);
}

}  // namespace
}  // namespace train_test
