// The card strengthening page and its dialogs over loopback: the preview, the offerings by hand
// and by one key, the gold check, the equipment alert, the request and its refusal, the effect's
// timeline, the result panels and the hand-over to the subject picker at the level cap.
#include <gtest/gtest.h>

#include "engine/anim/armature.h"
#include "engine/anim/particle_system.h"
#include "engine/node_walk.h"
#include "engine/sprite.h"
#include "game/common/global_overload.h"
#include "game/data/reader/beginner_guide_reader.h"
#include "game/data/reader/error_code_reader.h"
#include "game/system/event/event_id.h"
#include "game/ui/train/train_utils.h"
#include "support/world_box.h"
#include "train_hall_fixture.h"

namespace train_test {
namespace {

// Tests here fill the offering slots by the one-key button or the picker, then follow the request
// through the effect to the result. The page's texts are held against gTrainData, the model that
// foresees the level.
class CardUpgradeTest : public TrainHallTest {
protected:
    // Offering cards 6001.. of that design, quality 1.
    void Offerings(int n, std::int64_t design = kIron, std::int64_t level = 1, std::int64_t first = 6001) {
        for (int i = 0; i < n; ++i) Card(first + i, design, 1, level);
    }
    void OneKey() { TapPage("AddAllButton"); }
    std::string Text(const char* path) const { return Page().TextOf(path); }
    std::size_t Requests() const { return servers->game.ReceivedWith(1204).size(); }
    // As the button greys out by touch and brightness together, both are read.
    bool Upgradable() const {
        auto* b = dynamic_cast<engine::Button*>(Page().Find("UpgradeButton"));
        return b->IsTouchEnabled() && b->IsBright();
    }
    engine::Color3 TargetColour() const { return Page().Find("MiddlePanel/panelLevel/lblTargetLevel")->GetColor(); }
};

// As a release build loads its pictures from sheets: no sheet holds a card's awakening stars, and
// each offering's stars still lie in its slot, as they do when the pictures come from files.
TEST_F(CardUpgradeTest, WithSheetsTheOfferingsStarsStayInsideTheirSlots) {
    // The hook is global to the engine. Clearing it in a destructor covers a failed ASSERT too,
    // which returns early and would otherwise leave the sheet rule on for later tests.
    struct SheetRule {
        SheetRule() { engine::SetImagePathHook(global_overload::ImageRule); }
        ~SheetRule() { engine::SetImagePathHook({}); }
    } sheets;
    Card(5001, kIron, 6, 1);
    for (std::int64_t id = 6001; id <= 6003; ++id) Card(id, kIron, 6, 1);
    OpenUpgrade(5001);
    OneKey();
    ASSERT_EQ(Upgrade()->Offerings().size(), 3u);
    for (int i = 1; i <= 3; ++i) {
        SCOPED_TRACE(i);
        engine::Widget* slot = Page().Find("panelJP/JpPanel0" + std::to_string(i));
        ASSERT_NE(slot, nullptr);
        const auto box = testing_support::BoxOf(*slot);
        int stars = 0;
        // Hidden nodes are skipped, so only stars that are really drawn get counted. They are told
        // from the slot's other sprites by their frame name.
        for (const auto& n : engine::NodesInDrawOrder(slot, engine::HiddenNodes::Skip)) {
            auto* star = dynamic_cast<engine::Sprite*>(n.Get());
            if (star == nullptr || star->GetFrameName().find("wake_") == std::string::npos) continue;
            ++stars;
            EXPECT_TRUE(testing_support::BoxOf(*star).Inside(box)) << testing_support::BoxOf(*star) << " in " << box;
        }
        // Quality 6 gives six stars. Without this count the loop would pass just as well with no
        // star found.
        EXPECT_EQ(stars, 6);
    }
}

TEST_F(CardUpgradeTest, TheCostIsWrittenAsTheGeneralFormatWritesIt) {
    struct Case {
        std::int64_t quality;
        int offerings;
        double discount;
        const char* gold;
    };
    // An offering costs 50 for a subject of quality 1 and 250 for quality 3, so the rows are 3 x
    // 250 x 0.7 = 525, 7 x 50 x 0.7 = 245 and 3 x 50 = 150. In doubles 350 x 0.7 can land just
    // under 245, which a plain cut to an integer would show as 244.
    const Case cases[] = {{3, 3, 0.3, "525"}, {1, 7, 0.3, "245"}, {2, 0, 0.2, "0"}, {1, 3, 0, "150"}};
    for (const Case& c : cases) {
        ResetCards();
        gAdditionMgr->VipPrivilege.trainCoinDiscount = c.discount;
        Card(5001, kIron, c.quality, 1);
        Offerings(c.offerings);
        gUIMgr->OpenTrain(UIDef::UI_ID_TRAIN_CARD_UPGRADE, engine::Value(5001));
        // With no candidate, one key would raise a message box instead of filling slots, so the
        // case without offerings skips it.
        if (c.offerings > 0) OneKey();
        EXPECT_EQ(Upgrade()->Offerings().size(), static_cast<std::size_t>(c.offerings)) << c.gold;
        EXPECT_EQ(Text("MiddlePanel/GoldLabel"), c.gold);
        EXPECT_EQ(Upgradable(), c.offerings > 0) << c.gold;
        if (c.discount > 0) {
            EXPECT_TRUE(Page().IsVisible("lblVipRight"));
            // The added half rounds the share instead of cutting it: 0.3 gives 30.5, which is cut
            // to 30 even if the product falls a hair short.
            EXPECT_EQ(Text("lblVipRight"), "您当前享有育成消耗金币减少" + std::to_string(static_cast<int>(c.discount * 100 + 0.5)) + "%服务");
        } else {
            EXPECT_FALSE(Page().IsVisible("lblVipRight"));
        }
    }
}

TEST_F(CardUpgradeTest, TheTargetLevelTurnsGreenWhenOfferingsRaiseIt) {
    Card(5001, kIron, 1, 1);
    Offerings(1);
    OpenUpgrade(5001);
    EXPECT_EQ(Text("MiddlePanel/panelLevel/lblTargetLevel"), "1");
    EXPECT_EQ(Text("MiddlePanel/panelLevel/LevelLabel"), "/25");
    EXPECT_EQ(TargetColour(), (engine::Color3{67, 35, 28}));
    EXPECT_EQ(Text("MiddlePanel/ProgressLabel"), "0%");
    EXPECT_FALSE(Upgradable());
    OneKey();
    EXPECT_EQ(Text("MiddlePanel/panelLevel/lblTargetLevel"), std::to_string(gTrainData.CalculLevel(Upgrade()->OfferingsSet())));
    // The text above is compared with the model's own forecast, which would also agree if nothing
    // had changed. This line makes sure the offering really lifts the level, so the green colour
    // has a cause.
    EXPECT_GT(gTrainData.CalculLevel(Upgrade()->OfferingsSet()), 1);
    EXPECT_EQ(TargetColour(), (engine::Color3{2, 156, 49}));
    EXPECT_TRUE(Page().IsVisible("panelJP/JpPanel01/IconImage"));
    EXPECT_TRUE(Page().IsVisible("panelJP/JpPanel01/RemoveBgImage"));
    EXPECT_FALSE(Page().IsVisible("panelJP/JpPanel02/IconImage"));
    // A filled slot takes its offering away again.
    TapPage("panelJP/JpPanel01");
    EXPECT_TRUE(Upgrade()->Offerings().empty());
    EXPECT_FALSE(Page().IsVisible("panelJP/JpPanel01/IconImage"));
}

TEST_F(CardUpgradeTest, OffersChosenInThePickerFillTheSlotsInTheirOrder) {
    Card(5001, kIron, 6, 1);
    Offerings(3);
    OpenUpgrade(5001);
    TapPage("panelJP/JpPanel05");  // an empty slot opens the picker for offerings
    ASSERT_TRUE(PickerOpen());
    EXPECT_EQ(Listed().size(), 3u);
    // 6003 is tapped before 6001 so that the order of choice differs from the order of ids. The
    // slots must follow the taps: the first slot shows 6003, although the picker was opened from
    // the fifth.
    TapCard(6003);
    TapCard(6001);
    driver.Tap("panelConfirm/btnBack");
    Step(0);
    EXPECT_FALSE(PickerOpen());
    EXPECT_EQ(Upgrade()->Offerings(), (std::vector<std::int64_t>{6003, 6001}));
    EXPECT_EQ(Page().ImageOf("panelJP/JpPanel01/IconImage"), Upgrade()->GetJipingArr()[0].smallImg);
    // With none candidate at all the picker does not open.
    ResetCards();
    Card(5001, kIron, 6, 1);
    // The cards were replaced underneath the page, so it is opened again to take up the new set,
    // in which the subject is the only card.
    gUIMgr->OpenTrain(UIDef::UI_ID_TRAIN_CARD_UPGRADE, engine::Value(5001));
    TapPage("panelJP/JpPanel01");
    EXPECT_EQ(BoxText(), "没有符合条件的卡牌");
    EXPECT_FALSE(PickerOpen());
}

// The help button lies clear of every offering slot: its tap shows the help, not the picker.
TEST_F(CardUpgradeTest, TheHelpButtonLiesClearOfTheOfferingSlots) {
    Card(5001, kIron, 6, 1);
    Offerings(3);
    OpenUpgrade(5001);
    const auto help = testing_support::BoxOf(*Page().Find("btn_help"));
    for (int i = 1; i <= 12; ++i) {
        // Slot names carry two digits, so the first nine need a leading zero: JpPanel09, then
        // JpPanel10.
        const std::string slot = std::string("panelJP/JpPanel") + (i < 10 ? "0" : "") + std::to_string(i);
        EXPECT_FALSE(help.Overlaps(testing_support::BoxOf(*Page().Find(slot)))) << slot;
    }
    TapPage("btn_help");
    EXPECT_FALSE(PickerOpen());
    EXPECT_FALSE(BoxText().empty()) << "the help text shows";
}

TEST_F(CardUpgradeTest, OneKeyTakesTwelveWeakCardsNeverGoldOrLockedAndStopsAtTheCap) {
    Card(5001, kIron, 6, 1);
    Offerings(20);
    // The gold card and the locked one are at level 1 like the rest, so neither can be left out
    // for its level.
    Card(6100, kGold, 1, 1);
    Card(6101, kIron, 1, 1, true);
    OpenUpgrade(5001);
    OneKey();
    ASSERT_EQ(Upgrade()->Offerings().size(), 12u);
    for (std::int64_t id : Upgrade()->Offerings()) EXPECT_TRUE(id >= 6001 && id <= 6020) << id;

    // The candidate that lifts the card to its cap is the last one taken.
    struct Case {
        std::int64_t exp;
        std::size_t taken;
    };
    // One offering is worth enough to lift a level 24 card with 3500 experience to 25, but not one
    // with 3300, which needs a second. Five are on hand each time, so the count taken shows where
    // one key stopped.
    for (const Case& c : {Case{3500, 1}, Case{3300, 2}}) {
        ResetCards();
        Card(5002, kIron, 1, 24, false, 0, c.exp);
        Offerings(5);
        gUIMgr->OpenTrain(UIDef::UI_ID_TRAIN_CARD_UPGRADE, engine::Value(5002));
        OneKey();
        EXPECT_EQ(Upgrade()->Offerings().size(), c.taken) << c.exp;
        // At the cap there is no next level to measure progress towards, and the bar reads full.
        EXPECT_EQ(Text("MiddlePanel/panelLevel/lblTargetLevel"), "25");
        EXPECT_EQ(Text("MiddlePanel/ProgressLabel"), "100%");
    }
}

// Every offering one key adds is drawn inside its own slot, its quality badge and stars too, so no
// offering runs over the next.
TEST_F(CardUpgradeTest, OneKeyOfferingsAreDrawnEachInsideItsSlot) {
    Card(5001, kIron, 6, 1);
    for (std::int64_t id = 6001; id <= 6012; ++id) Card(id, kIron, 3, 1);  // three stars each
    OpenUpgrade(5001);
    OneKey();
    ASSERT_EQ(Upgrade()->Offerings().size(), 12u);
    for (int i = 1; i <= 12; ++i) {
        const std::string slotPath = std::string("panelJP/JpPanel") + (i < 10 ? "0" : "") + std::to_string(i);
        engine::Widget* slot = Page().Find(slotPath);
        ASSERT_NE(slot, nullptr) << slotPath;
        const testing_support::WorldBox room = testing_support::BoxOf(*slot);
        std::vector<engine::Node*> drawn{slot->FindDescendant("IconImage")};
        // The list grows while it is walked, which takes in the whole subtree below the icon. The
        // loop goes by index because push_back may move the vector's storage; n stays valid, since
        // it refers to the node and not to the list's entry.
        for (std::size_t k = 0; k < drawn.size(); ++k) {
            const engine::Node& n = *drawn[k];
            EXPECT_TRUE(testing_support::BoxOf(n).Inside(room)) << slotPath << " " << n.GetName() << " "
                                                                << testing_support::BoxOf(n) << " in " << room;
            for (const auto& child : n.GetChildren()) drawn.push_back(child.Get());
        }
        // The icon alone would make 1, so more than 3 means that at least three nodes below it
        // were checked as well.
        EXPECT_GT(drawn.size(), 3u) << slotPath << ": the badge and its stars are there";
    }
}

TEST_F(CardUpgradeTest, OneKeyReplacesHandPickedOfferingsAndKeepsThemWhenNothingQualifies) {
    Card(5001, kIron, 6, 1);
    Card(6001, kSilver, 1, 1);
    Card(6002, kIron, 1, 5);
    Card(6003, kIron, 1, 2);
    OpenUpgrade(5001);
    // Design decides before level: 6001 has the lowest level of the three but is silver, so it
    // comes after both iron cards, which go by level, 2 before 5.
    EXPECT_EQ(train_utils::OneKeyFilterCard(UIDef::UI_ID_TRAIN_CARD_UPGRADE, 5001), (std::vector<std::int64_t>{6003, 6002, 6001}))
        << "iron before silver, lower levels first";
    TapPage("panelJP/JpPanel01");
    TapCard(6001);
    driver.Tap("panelConfirm/btnBack");
    Step(0);
    ASSERT_EQ(Upgrade()->Offerings(), (std::vector<std::int64_t>{6001}));
    // The result holds 6001 once and in last place, so the hand-picked choice was replaced by the
    // sorted one, not added to.
    OneKey();
    EXPECT_EQ(Upgrade()->Offerings(), (std::vector<std::int64_t>{6003, 6002, 6001}));
    // The base's one key with capacity 5 takes 3 of 3, and the first 5 of 8.
    Upgrade()->TrainBaseUI::OneKeyAddJPCard(*Upgrade()->GetDelegate(), 5);
    EXPECT_EQ(Upgrade()->Offerings().size(), 3u);
    // Five iron cards of level 3 sort between 6003 at level 2 and 6002 at level 5. Of the eight
    // candidates the first five are then 6003 and 6010 to 6013; 6014, 6002 and 6001 are left over.
    Offerings(5, kIron, 3, 6010);
    Upgrade()->TrainBaseUI::OneKeyAddJPCard(*Upgrade()->GetDelegate(), 5);
    EXPECT_EQ(Upgrade()->Offerings(), (std::vector<std::int64_t>{6003, 6010, 6011, 6012, 6013}));
    // The delegate's selection has to match the page's list, since the picker and the page share
    // it.
    EXPECT_EQ(Upgrade()->GetDelegate()->getAlreadySelectedCard()->length(), 5);

    ResetCards();
    Card(5001, kIron, 6, 1);
    Card(6001, kGold, 1, 1);
    gUIMgr->OpenTrain(UIDef::UI_ID_TRAIN_CARD_UPGRADE, engine::Value(5001));
    TapPage("panelJP/JpPanel01");
    TapCard(6001);
    driver.Tap("panelConfirm/btnBack");
    Step(0);
    OneKey();
    EXPECT_EQ(BoxText(), "没有符合条件的卡牌");
    EXPECT_EQ(Upgrade()->Offerings(), (std::vector<std::int64_t>{6001})) << "a gold card is taken by hand only";
}

// The guide's step rows: the first of a module, and the one that points at a widget of a screen.
std::int64_t GuideRow(const std::function<bool(const engine::Value&)>& match) {
    const table::Table& rows = BeginnerGuideReader::GetConfigData();
    // Ids are tried from 1 up to the number of rows and gaps are passed over, so the lowest
    // matching id wins. No match gives -1, which the caller's ASSERT_GT against 0 turns into a
    // failure.
    for (std::int64_t id = 1; id <= static_cast<std::int64_t>(rows.Size()); ++id)
        if (const engine::Value* row = rows.Find(id); row != nullptr && match(*row)) return id;
    return -1;
}

TEST_F(CardUpgradeTest, OneKeyTakesTheGuideBranchOnlyWhileTheGuideStandsOnThisPage) {
    Card(5001, kIron, 6, 1);
    Offerings(3);
    OpenUpgrade(5001);
    Listen(EventId::E_NEWER_GUIDE_NEXT_STEP, "guide");
    const std::int64_t due = GuideRow([](const engine::Value& r) { return engine::GetInt(r, "moduleId", 0) == 13; });
    const std::int64_t here = GuideRow([](const engine::Value& r) {
        // Both the screen and the widget must match, since a guide step on this page may point at
        // another button.
        return engine::GetString(r, "uiId", "") == "UI_ID_TRAIN_CARD_UPGRADE" && engine::GetString(r, "clickLimitCtlId", "") == "AddAllButton";
    });
    ASSERT_GT(due, 0);
    ASSERT_GT(here, 0);

    // Module 13 is always due, with no step on this page: the button fills as for any player.
    guide->showNow = true;
    guide->module = 13;
    guide->step = static_cast<int>(due);
    // Emptied here so that the check below speaks only of the coming tap and not of the guide
    // calls made while the page opened.
    guideTrace.clear();
    OneKey();
    EXPECT_EQ(Upgrade()->Offerings(), (std::vector<std::int64_t>{6001, 6002, 6003}));
    EXPECT_EQ(HeardCount("guide"), 0);
    EXPECT_TRUE(guideTrace.empty());

    // The guide's step on this page's one-key button: the guide branch.
    TapPage("RemoveButton");
    ASSERT_TRUE(Upgrade()->Offerings().empty());
    guide->module = 5;
    guide->step = static_cast<int>(here);
    // The guide branch shows in two ways: the event that moves the guide on, and a report that
    // this page is open, under the name of its root node.
    OneKey();
    ASSERT_EQ(HeardCount("guide"), 1);
    EXPECT_EQ(heard.back().arg["nextStep"], true);
    EXPECT_NE(std::find(guideTrace.begin(), guideTrace.end(),
                        "guide:DidOpenUI(" + std::to_string(UIDef::UI_ID_TRAIN_CARD_UPGRADE) + "," + Upgrade()->GetRoot()->GetName() + ")"),
              guideTrace.end());
    guide->showNow = false;
}

TEST_F(CardUpgradeTest, ACardBelowItsLevelsExperienceShowsNoNegativeShare) {
    Card(5001, kIron, 1, 10, false, 0, 0);  // level 10 with no experience at all
    gUIMgr->OpenTrain(UIDef::UI_ID_TRAIN_CARD_UPGRADE, engine::Value(5001));
    ASSERT_TRUE(HallShown());
    // Guards the set-up: the model's raw share must really be negative, or the "0%" below would
    // prove nothing about the lower bound.
    ASSERT_LT(gTrainData.CalculExpPercent({}), 0.0) << "the card is as inconsistent as meant";
    EXPECT_EQ(Text("MiddlePanel/ProgressLabel"), "0%");
    EXPECT_FLOAT_EQ(dynamic_cast<engine::LoadingBar*>(Page().Find("MiddlePanel/LevelProgressBar"))->GetPercent(), 0.0f);
}

// A plain TEST, since the function is static and needs neither hall nor server. A 0 is an empty
// slot and the scan goes past it, so {0, 5} holds a piece; a null ends the scan, so the 5 behind
// it is not seen.
TEST(TrainPageBase, AnEquipmentListHoldsAPieceUpToItsFirstMissingSlot) {
    EXPECT_TRUE(TrainBaseUI::IsHasEquip(engine::Value::array({0, 5})));
    EXPECT_FALSE(TrainBaseUI::IsHasEquip(engine::Value::array({0, 0})));
    EXPECT_FALSE(TrainBaseUI::IsHasEquip(engine::Value::array()));
    EXPECT_FALSE(TrainBaseUI::IsHasEquip(engine::Value::array({nullptr, 5})));
}

TEST_F(CardUpgradeTest, GoldEqualToTheCostPassesAndOneLessDropsTheOfferings) {
    Card(5001, kIron, 1, 1);
    Offerings(2);
    OpenUpgrade(5001);
    OneKey();
    gDataMgr->GetUserinfo().goldCoin = 99;  // the cost is 2 x 50
    TapPage("UpgradeButton");
    EXPECT_TRUE(PanelShown("PanelErrorTips"));
    EXPECT_EQ(TipsScreen().TextOf("PanelErrorTips/Panel/LblTitle"), "金币不足！");
    EXPECT_TRUE(TipsScreen().IsVisible("PanelErrorTips/Panel/lblTips"));
    EXPECT_EQ(TipsScreen().TextOf("PanelErrorTips/Panel/lblTips"), "(可以从主线剧情，世界BOSS，日常活动处\n获得金钱奖励)");
    // Short gold empties the slots, which is why one key has to fill them again before the second
    // attempt.
    EXPECT_TRUE(Upgrade()->Offerings().empty());
    EXPECT_EQ(Requests(), 0u);
    TipsScreen().Tap("PanelErrorTips/Panel/BtnOk");
    Step(0);
    EXPECT_FALSE(TipsShown());

    OneKey();
    // Exactly 2 x 50, so the check must let equality through. The request then lists the offerings
    // in slot order.
    gDataMgr->GetUserinfo().goldCoin = 100;
    TapPage("UpgradeButton");
    ASSERT_TRUE(Until([&] { return Requests() == 1; }));
    const engine::Value sent = servers->game.ReceivedWith(1204).back().json;
    EXPECT_EQ(sent["main"]["User_Card_Id"], 5001);
    EXPECT_EQ(sent["expend"], (engine::Value::array({{{"User_Card_Id", 6001}}, {{"User_Card_Id", 6002}}})));
}

TEST_F(CardUpgradeTest, OfferingsWearingEquipmentRaiseOneAlertWhoseOkSendsOneRequest) {
    Card(5001, kIron, 6, 1);
    // The sixth argument puts a piece of equipment on the card. One key still takes such cards;
    // the warning comes only at the upgrade button.
    Card(6001, kIron, 1, 1, false, 501);
    Card(6002, kIron, 1, 1, false, 502);
    OpenUpgrade(5001);
    OneKey();
    TapPage("UpgradeButton");
    engine::Widget* cancel = driver.Find("BtnCancel");
    ASSERT_NE(cancel, nullptr) << "the equipment alert shows";
    driver.Tap("BtnCancel");
    Step(0);
    EXPECT_EQ(driver.Find("BtnCancel"), nullptr);
    EXPECT_EQ(Requests(), 0u);
    // Cancelling keeps both offerings, unlike short gold, so the next tap raises the same alert
    // again without refilling.
    EXPECT_EQ(Upgrade()->Offerings().size(), 2u);
    TapPage("UpgradeButton");
    driver.Tap("BtnOK");
    Step(0);
    // Two equipped offerings lead to one alert and one request that carries both cards, not one
    // for each.
    ASSERT_TRUE(Until([&] { return Requests() == 1; }));
    EXPECT_EQ(servers->game.ReceivedWith(1204).back().json["expend"].size(), 2u);
}

TEST_F(CardUpgradeTest, ARefusalTitlesTheErrorPanelWithTheCodesTextAndKeepsTheOfferings) {
    Card(5001, kIron, 6, 1);
    Offerings(2);
    OpenUpgrade(5001);
    OneKey();
    // The refusal code is set before the tap, as the server uses it for the next request of this
    // kind.
    servers->Cards().FailNext(1204, 1006);
    TapPage("UpgradeButton");
    ASSERT_TRUE(Until([&] { return PanelShown("PanelErrorTips"); }));
    // The title is compared with the reader's text for the code, so a change of wording in the
    // table does not break the test. The tip about earning gold belongs to the gold shortage and
    // stays hidden here.
    EXPECT_EQ(TipsScreen().TextOf("PanelErrorTips/Panel/LblTitle"), gErrCodeReader->GetErrInfo(engine::Value(1006)));
    EXPECT_FALSE(TipsScreen().IsVisible("PanelErrorTips/Panel/lblTips"));
    EXPECT_EQ(Upgrade()->Offerings().size(), 2u);
}

TEST_F(CardUpgradeTest, TheEffectFliesTheGlowsPlaysBothMovementsAndTheParticlesThenTellsThePage) {
    Card(5001, kIron, 6, 1);
    Offerings(12);
    OpenUpgrade(5001);
    OneKey();
    Listen(EventId::E_TRAIN_CARD_UPGRADE_SHOW_RESULT, "shown");
    TapPage("UpgradeButton");
    ASSERT_TRUE(Until([&] { return PanelShown("PanelCardUpgradeEffect"); }));
    // The slots are already empty when the effect opens, so the twelve card pictures checked below
    // are the dialog's own and do not depend on the page's list.
    EXPECT_TRUE(Upgrade()->Offerings().empty()) << "the success removed the offerings";
    EXPECT_EQ(Text("MiddlePanel/GoldLabel"), "0");
    TrainTipsCardUpgradeUI* dialog = Dialog();
    ASSERT_NE(dialog, nullptr);
    for (int k = 1; k <= 12; ++k) EXPECT_TRUE(TipsScreen().IsVisible("ImgCard" + std::to_string(k))) << k;
    EXPECT_TRUE(dialog->HasArmature());
    float t = 0;
    // Steps at 30 frames a second up to an absolute time, with t carried over from call to call.
    // The small margin keeps rounding in the summed steps from adding one frame too many.
    auto until = [&](float at) {
        for (; t + 1e-4f < at; t += 1.0f / 30) Step(1.0f / 30);
    };
    until(0.6f);
    EXPECT_EQ(dialog->GlowsInFlight(), 0) << "the glows leave at 2/3 s";
    // Each event of the timeline is held between a check shortly before and one shortly after it:
    // the start at 0.67 s between 0.6 and 0.75, the landing at 1.33 s between 1.3 and 1.42.
    until(0.75f);
    EXPECT_EQ(dialog->GlowsInFlight(), 12);
    EXPECT_FALSE(TipsScreen().IsVisible("ImgCard1"));
    until(1.3f);
    EXPECT_EQ(dialog->GlowsInFlight(), 12);
    until(1.42f);
    EXPECT_EQ(dialog->GlowsInFlight(), 0) << "and land at 4/3 s";
    // Animation1 and Animation2 last one second each by their data, then 1.5 s of particles.
    until(1.9f);
    EXPECT_TRUE(dialog->HasArmature());
    EXPECT_FALSE(dialog->HasParticles());
    // The two movements fill the first 2 s, after which the armature gives way to the particles.
    until(2.2f);
    ASSERT_TRUE(dialog->HasParticles());
    EXPECT_FALSE(dialog->HasArmature());
    until(3.4f);
    EXPECT_EQ(HeardCount("shown"), 0);
    // 2 s of movements and 1.5 s of particles end at 3.5 s, so the event must be missing at 3.4
    // and there at 3.7.
    until(3.7f);
    EXPECT_EQ(HeardCount("shown"), 1);
    ASSERT_TRUE(PanelShown("PanelCardUpgradeResult")) << "the page opened the result at once";
    EXPECT_FALSE(TipsScreen().IsVisible("PanelCardUpgradeEffect"));
    Step(3);
    EXPECT_EQ(HeardCount("shown"), 1);
}

TEST_F(CardUpgradeTest, ATapSkipsTheEffectAtAnyMomentAndLeavesNothingBehind) {
    // One moment for each phase: at 0.2 s the glows have not left, at 1.0 s they are in flight,
    // and at 2.5 s the particles play. Each phase has other nodes and timers to clear.
    for (float at : {0.2f, 1.0f, 2.5f}) {
        ResetCards();
        Card(5001, kIron, 6, 1);
        Offerings(3);
        gUIMgr->OpenTrain(UIDef::UI_ID_TRAIN_CARD_UPGRADE, engine::Value(5001));
        OneKey();
        heard.clear();
        Listen(EventId::E_TRAIN_CARD_UPGRADE_SHOW_RESULT, "shown");
        TapPage("UpgradeButton");
        ASSERT_TRUE(Until([&] { return PanelShown("PanelCardUpgradeEffect"); })) << at;
        TrainTipsCardUpgradeUI* dialog = Dialog();
        for (float t = 0; t < at; t += 1.0f / 30) Step(1.0f / 30);
        if (at > 2) {
            EXPECT_TRUE(dialog->HasParticles()) << at;
        }
        TipsScreen().Tap("PanelCardUpgradeEffect");
        Step(0);
        EXPECT_EQ(HeardCount("shown"), 1) << at;
        ASSERT_TRUE(PanelShown("PanelCardUpgradeResult")) << at;
        // The effect hangs its nodes in three places: the main card's panel, the root layer for
        // the glows, and the effect panel. A skip has to empty all three.
        EXPECT_TRUE(Tips()->GetPanel("PanelCardUpgradeEffect/PanelEffect/panelMainCard")->GetNodes().empty()) << at;
        EXPECT_TRUE(Tips()->GetRoot()->GetNodes().empty()) << "no glow left on the layer, " << at;
        EXPECT_TRUE(Tips()->GetPanel("PanelCardUpgradeEffect/PanelEffect")->GetNodes().empty()) << at;
        // Longer than the whole effect of 3.5 s, so a timer left over from any of the three
        // moments would have fired by now.
        Step(4);
        EXPECT_EQ(HeardCount("shown"), 1) << "the skipped timers send nothing, " << at;
        TipsScreen().Tap("PanelCardUpgradeResult/beginerOkButton");
        Step(0);
    }
}

TEST_F(CardUpgradeTest, TheResultPanelShowsTheOutcomeByTypeAndItsButtonEndsTheStrengthening) {
    // Types 1 to 3 each have their own picture, and 7 stands for a type without one, which falls
    // back to the ordinary success.
    const std::pair<int, const char*> types[] = {{1, "breed_word_intensify_success.png"},
                                                 {2, "breed_word_intensify_bigger_suc.png"},
                                                 {3, "breed_word_intensify_biggest_suc.png"},
                                                 {7, "breed_word_intensify_success.png"}};
    for (const auto& [type, image] : types) {
        ResetCards();
        Card(5001, kIron, 6, 1);
        Offerings(1);
        gUIMgr->OpenTrain(UIDef::UI_ID_TRAIN_CARD_UPGRADE, engine::Value(5001));
        OneKey();
        servers->Cards().nextUpgradeType = type;
        heard.clear();
        Listen(EventId::E_TRAIN_CARD_UPGRADE_SHOW_RESULT_END, "end");
        TapPage("UpgradeButton");
        ASSERT_TRUE(Until([&] { return PanelShown("PanelCardUpgradeEffect"); }));
        TipsScreen().Tap("PanelCardUpgradeEffect");
        Step(0);
        ASSERT_TRUE(PanelShown("PanelCardUpgradeResult"));
        // Only the end of the path matters, so the name is searched for within it; the folder or
        // sheet prefix is left open.
        const std::string shown = TipsScreen().ImageOf("PanelCardUpgradeResult/Panel/ResultImage");
        EXPECT_NE(shown.find(image), std::string::npos) << type << " " << shown;
        TipsScreen().Tap("PanelCardUpgradeResult/Panel/beginerOkButton");
        Step(0);
        // The end event comes from the result panel's button, not from the effect, which was
        // skipped before it.
        EXPECT_EQ(HeardCount("end"), 1);
        EXPECT_FALSE(TipsShown());
        EXPECT_TRUE(Upgrade()->IsShown()) << "below the cap the page stays";
        EXPECT_EQ(Text("MiddlePanel/panelLevel/lblTargetLevel"), "2") << "the server's new level";
    }
}

// A player strengthens a card from the bottom bar to its cap and lands in the subject picker.
TEST_F(CardUpgradeTest, WalkFromTheBarToTheLevelCap) {
    Card(5001, kIron, 1, 22, false, 0, 2800);
    Card(5002, kGold, 1, 1);  // a subject one key never takes
    Offerings(2, kIron, 1, 6001);
    EnterTraining("btnHero");
    TapCard(5001);
    ASSERT_TRUE(HallShown());
    std::int64_t expected = 22;
    // Two rounds must be enough. If the card is still below 25 after them, the check behind the
    // loop that the page has left fails.
    for (int round = 1; round <= 2; ++round) {
        // the second round's four are more than the cap needs: one key stops at it
        if (round == 2) Offerings(4, kIron, 1, 6010);
        OneKey();
        ASSERT_FALSE(Upgrade()->Offerings().empty()) << round;
        // the server raises the card by the strengthening table, as the page foresaw
        const std::int64_t foreseen = gTrainData.CalculLevel(Upgrade()->OfferingsSet());
        TapPage("UpgradeButton");
        ASSERT_TRUE(Until([&] { return PanelShown("PanelCardUpgradeEffect"); })) << round;
        // The three steps add up to 3.6 s, just past the 3.5 s the effect lasts, so the result
        // opens without a skip.
        Step(1.0f);
        Step(1.0f);
        Step(1.6f);
        ASSERT_TRUE(PanelShown("PanelCardUpgradeResult")) << round;
        // behind the result the card's tile reads the level the page reads, not the one before
        const std::string tile = ScreenDriver(Hall()->GetRoot().Get()).TextOf("panelMainEntity/lblLevel");
        EXPECT_NE(tile.find(std::to_string(foreseen)), std::string::npos) << round << ": the tile reads " << tile;
        EXPECT_EQ(Text("MiddlePanel/panelLevel/lblTargetLevel"), std::to_string(foreseen)) << round;
        TipsScreen().Tap("PanelCardUpgradeResult/beginerOkButton");
        Step(0);
        const auto card = gDataMgr->GetCardListData().GetCardInfo(engine::Value(5001));
        ASSERT_TRUE(card);
        // The forecast must rise in each round; otherwise the comparisons would also hold for a
        // card that never changed.
        EXPECT_GT(foreseen, expected) << round;
        expected = foreseen;
        EXPECT_EQ(card->level, expected) << round;
        EXPECT_EQ(ScreenDriver(Hall()->GetRoot().Get()).TextOf("panelMainEntity/lblLevel").find(std::to_string(card->level)) !=
                      std::string::npos,
                  true)
            << "the subject shows the new level";
        // At the cap the page closes and hands over to the picker, so the checks below hold only
        // for a round that ends under 25.
        if (card->level >= 25) break;
        EXPECT_TRUE(Upgrade()->IsShown());
        EXPECT_EQ(Text("MiddlePanel/panelLevel/lblTargetLevel"), std::to_string(card->level));
    }
    EXPECT_FALSE(Upgrade()->IsShown()) << "at the cap the page leaves";
    ASSERT_TRUE(PickerOpen());
    EXPECT_EQ(cardListSideBar().GetCurrentUId(), UIDef::UI_ID_TRAIN_CARD_UPGRADE);
    const auto listed = Listed();
    EXPECT_EQ(std::count(listed.begin(), listed.end(), 5001), 0) << "a card at its cap is no subject";
    // The gold card is left out by one key but is still a valid subject, so it keeps the picker
    // from being empty.
    EXPECT_EQ(std::count(listed.begin(), listed.end(), 5002), 1);
}

}  // namespace
}  // namespace train_test
