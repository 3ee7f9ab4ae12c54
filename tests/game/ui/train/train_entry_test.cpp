// The training entry, its chooser and the frame: the bottom bar's training button, the chooser's
// animation and outside taps, the modules with their kinds and hyperlinks, the frame's titles,
// kind buttons, money bar and pages, and the tear-down when training is left.
#include <gtest/gtest.h>

#include "engine/ui/label_widgets.h"
#include "game/net/proto_id.h"
#include "game/system/event/event_id.h"
#include "game/system/event/event_system.h"
#include "game/ui/team/cardlist/delegate/train_delegate.h"
#include "game/ui/userinfo/user_money_ui.h"
#include "train_hall_fixture.h"

namespace train_test {
namespace {

// The steps are cut around the opening animation: 0.1 s catches the box between 0.01 and full
// scale, and 0.15 s more must bring it to exactly 1.0, so an opening longer than 0.25 s fails
// here.
TEST_F(TrainHallTest, TheChooserRisesFromTheButtonAndOnlyAnOutsideTapClosesIt) {
    Tap(Frame("btnModule_3"));
    ASSERT_NE(Module(), nullptr) << "the bar reaches the real training module";
    ASSERT_NE(PanelBox(), nullptr);
    ASSERT_NE(Chooser()->GetParent(), nullptr);
    EXPECT_EQ(Chooser()->GetParent()->GetParent(), scene->GetUILayer()) << "its own layer on the main scene's";
    // The anchor lies at the middle of the lower edge, so scaling leaves that edge in place and
    // the box grows upwards.
    EXPECT_EQ(PanelBox()->GetAnchorPoint(), (engine::Vec2{0.5f, 0.0f}));
    EXPECT_FLOAT_EQ(PanelBox()->GetScaleX(), 0.01f);
    Step(0.1f);
    EXPECT_GT(PanelBox()->GetScaleX(), 0.01f);
    EXPECT_LT(PanelBox()->GetScaleX(), 1.0f);
    Step(0.15f);
    EXPECT_FLOAT_EQ(PanelBox()->GetScaleX(), 1.0f);
    EXPECT_FALSE(driver.IsVisible("btnEquip"));
    // Hidden and untouchable are checked apart, because the one does not stand for the other.
    EXPECT_FALSE(dynamic_cast<engine::Widget*>(Chooser()->FindDescendant("btnEquip"))->IsTouchEnabled());
    EXPECT_EQ(scene->CurrentModule(), UIDef::UI_ID_MIAN_PAGE) << "the button alone switches nothing";

    // A touch begun on the training button never closes the chooser, which lies over it.
    driver.TapBeside(Frame("btnModule_3"));
    // 0.3 s is longer than the closing takes, so a closing wrongly begun by the tap would have
    // removed the chooser by now.
    Step(0.3f);
    ASSERT_NE(Chooser(), nullptr);
    EXPECT_FLOAT_EQ(PanelBox()->GetScaleX(), 1.0f);
    // Inside the box: nothing either.
    driver.TapAt(PanelBox()->ConvertToWorldSpace({10, 140}));
    Step(0.3f);
    ASSERT_NE(Chooser(), nullptr);
    // Anywhere else outside: it shrinks for 0.2 s and goes.
    driver.TapAt({800, 400});
    // Half of the closing time: the chooser must still exist here, only smaller. The 0.15 s below
    // then passes the 0.2 s mark.
    Step(0.1f);
    ASSERT_NE(Chooser(), nullptr);
    EXPECT_LT(PanelBox()->GetScaleX(), 1.0f);
    Step(0.15f);
    EXPECT_EQ(Chooser(), nullptr);
    EXPECT_EQ(scene->CurrentModule(), UIDef::UI_ID_MIAN_PAGE);
}

TEST_F(TrainHallTest, HeroAndSkillOpenTheCardListOnTheirKindAndAlwaysSendTheGuideStep) {
    Card(5001);
    // The listener has to be in place before the entry, since the step is sent on the way in.
    Listen(EventId::E_NEWER_GUIDE_NEXT_STEP, "guide");
    EnterTraining("btnHero");
    EXPECT_EQ(scene->CurrentModule(), UIDef::UI_ID_TRAIN);
    EXPECT_EQ(HeardCount("guide"), 1) << "the chooser's step, though no guide runs";
    ASSERT_TRUE(PickerOpen());
    EXPECT_EQ(cardListSideBar().GetCurrentUId(), UIDef::UI_ID_TRAIN_CARD_UPGRADE);
    EXPECT_EQ(Listed(), (std::vector<std::int64_t>{5001}));
    EXPECT_EQ(Module()->GetRecordedModule(), &Module()->heroModule);
    EXPECT_EQ(Chooser(), nullptr) << "the choice closed the chooser";

    // The hero choice is still open at this point, so the skill entry has to replace its kind in
    // the same card list.
    EnterTraining("btnSkill");
    ASSERT_TRUE(PickerOpen());
    EXPECT_EQ(cardListSideBar().GetCurrentUId(), UIDef::UI_ID_TRAIN_SKILL_UPGRADE);
    EXPECT_EQ(Module()->GetCurModule(), &Module()->skillModule);
}

// Tabs 1 to 4 belong to the hero module and 5 and 6 to the skill module; 7 and 8 are refused with
// a log line that names the tab.
TEST_F(TrainHallTest, HyperlinkTabsSetTheirKindInTheirModuleAndUndefinedTabsAreRefused) {
    Card(5001);
    const std::pair<int, int> tabs[] = {{1, UIDef::UI_ID_TRAIN_CARD_UPGRADE}, {2, UIDef::UI_ID_TRAIN_CARD_IMPROVE},
                                        {3, UIDef::UI_ID_TRAIN_CARD_WAKE},    {4, UIDef::UI_ID_TRAIN_CARD_SALE},
                                        {5, UIDef::UI_ID_TRAIN_SKILL_UPGRADE}, {6, UIDef::UI_ID_TRAIN_SKILL_INHERIT}};
    for (const auto& [tab, kind] : tabs) {
        gUIMgr->HypeLinkToTrain(engine::Value(tab));
        Step(0);
        ASSERT_TRUE(PickerOpen()) << tab;
        EXPECT_EQ(cardListSideBar().GetCurrentUId(), kind) << tab;
        EXPECT_EQ(Module()->GetCurModule(), tab <= 4 ? &Module()->heroModule : &Module()->skillModule) << tab;
    }
    // The loop ended on tab 6, so the current module is the skill one while the recorded module is
    // still the hero one. The two are kept apart.
    EXPECT_EQ(Module()->GetRecordedModule(), &Module()->heroModule) << "a hyperlink records nothing";
    for (int tab : {7, 8}) {
        // Clearing the log first means that the message found below was written for this tab.
        log.Clear();
        Module()->HypeLinkToCardList(tab);
        EXPECT_TRUE(log.Contains("the training hyperlink has no tab " + std::to_string(tab))) << tab;
    }
    // After tab 2 every hero entry opens on advancement (the bar button rests a second after a reset).
    gUIMgr->HypeLinkToTrain(engine::Value(2));
    Step(0);
    // what the chooser's hero button does (the bar button itself rests a second after the reset)
    Module()->BtnHeroCallback();
    scene->HyperlinkOpenSubUI(UIDef::UI_ID_TRAIN);
    Step(0.3f);
    EXPECT_EQ(cardListSideBar().GetCurrentUId(), UIDef::UI_ID_TRAIN_CARD_IMPROVE);
}

TEST_F(TrainHallTest, APickOpensTheFrameWithItsTitlesButtonsAndMoneyBarBuiltOnce) {
    Card(5001);
    // The second card is there for the second pick, which must change the subject while the
    // widgets stay the same.
    Card(5002);
    OpenUpgrade(5001);
    EXPECT_FALSE(PickerOpen());
    // The driver searches from the frame's own root, because the main scene has a panelMoney of
    // its own.
    ScreenDriver frame(Hall()->GetRoot().Get());
    EXPECT_EQ(frame.TextOf("lblTitleName_1"), "英灵育成");
    EXPECT_EQ(frame.TextOf("lblTitleName_2"), "-EinherjarTrain-");
    EXPECT_TRUE(frame.IsVisible("panelTitle")) << "the frame covers the main scene's title and names itself";
    // The button of the kind on show takes no touch, so that kind cannot be opened again from
    // itself.
    EXPECT_FALSE(Hall()->Button(UIDef::UI_ID_TRAIN_CARD_UPGRADE)->IsTouchEnabled()) << "the current kind's button";
    EXPECT_TRUE(Hall()->Button(UIDef::UI_ID_TRAIN_CARD_IMPROVE)->IsTouchEnabled());
    EXPECT_EQ(Hall()->GetPanelButtonByType()->GetParent(), frame.Find("panelBtnContainer"));
    EXPECT_EQ(Upgrade()->GetRoot()->GetParent(), Hall()->GetRoot().Get());
    engine::Widget* bar = gUserMoneyUI().GetRoot();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->GetParent(), frame.Find("panelMoney"));
    EXPECT_EQ(frame.TextOf("panelMainEntity/lblName"), "亚瑟") << "the subject's card cell";
    // The page root and the bar are remembered as pointers, so the comparisons after the second
    // pick prove that the same widgets are used again, not equal new ones.
    engine::Widget* pageRoot = Upgrade()->GetRoot();

    // The subject tap opens the picker again; a second pick reuses root, buttons and bar.
    frame.Tap("panelMainEntity/panelCardSample");
    Step(0);
    ASSERT_TRUE(PickerOpen());
    // The root is only detached while the player picks. It still exists, which is why the page can
    // come back with the same pointer.
    EXPECT_EQ(Upgrade()->GetRoot()->GetParent(), nullptr) << "the page left the frame";
    TapCard(5002);
    EXPECT_EQ(gUserMoneyUI().GetRoot(), bar) << "the bar is built once per life of the frame";
    EXPECT_EQ(Upgrade()->GetRoot(), pageRoot);
    EXPECT_EQ(gTrainData.GetMainCardInfo()->userCardId, 5002);
    EXPECT_EQ(Hall()->GetRoot()->GetParent(), scene->GetSecondContainer());
}

TEST_F(TrainHallTest, AKindTapHidesThePageOpensThatKindsChoiceAndSendsTheGuideStep) {
    Card(5001);
    Card(6001);
    OpenUpgrade(5001);
    // The one-key fill runs before the kind tap, so that the check for empty offerings has
    // something to clear.
    Upgrade()->OneKeyAddJPCard(*Upgrade()->GetDelegate(), 12);
    // Listening starts only after the frame is open, so a guide step sent on the way there is not
    // counted.
    Listen(EventId::E_NEWER_GUIDE_NEXT_STEP, "guide");
    ScreenDriver(Hall()->GetRoot().Get()).Tap("panelBtnContainer/panelCardButton/btn_2");
    Step(0);
    EXPECT_EQ(HeardCount("guide"), 1);
    EXPECT_FALSE(Upgrade()->IsShown());
    EXPECT_TRUE(Upgrade()->Offerings().empty());
    ASSERT_TRUE(PickerOpen());
    EXPECT_EQ(cardListSideBar().GetCurrentUId(), UIDef::UI_ID_TRAIN_CARD_IMPROVE);
    // The buttons change over at the tap itself, while the titles wait for the pick.
    EXPECT_FALSE(Hall()->Button(UIDef::UI_ID_TRAIN_CARD_IMPROVE)->IsTouchEnabled());
    EXPECT_TRUE(Hall()->Button(UIDef::UI_ID_TRAIN_CARD_UPGRADE)->IsTouchEnabled());
    ScreenDriver frame(Hall()->GetRoot().Get());
    EXPECT_EQ(frame.TextOf("lblTitleName_1"), "英灵育成") << "titles stay until the pick";
}

TEST_F(TrainHallTest, TheSkillChoiceOverAnOpenFrameLeavesOnlyOnePage) {
    Card(5001, kIron, 2);  // a skill subject needs quality 2
    Card(6001);
    OpenUpgrade(5001);
    Upgrade()->OneKeyAddJPCard(*Upgrade()->GetDelegate(), 12);
    EnterTraining("btnSkill");
    ASSERT_TRUE(PickerOpen());
    // The card that was the strengthening subject is picked again as the skill subject, so both
    // pages would have a reason to show.
    TapCard(5001);
    ASSERT_TRUE(HallShown());
    EXPECT_FALSE(Upgrade()->IsShown()) << "the strengthening page was taken out first";
    ScreenDriver frame(Hall()->GetRoot().Get());
    EXPECT_EQ(frame.TextOf("lblTitleName_1"), "技能强化");
    EXPECT_EQ(frame.TextOf("lblTitleName_2"), "-SkillTrain-");
    EXPECT_TRUE(frame.IsVisible("panelTitle")) << "a kind title the main scene's does not give shows";
    // The skill kinds have a button panel of their own, which takes the place of the card kinds'
    // panel in the frame.
    EXPECT_EQ(Hall()->GetPanelButtonByType()->GetName(), "panelSkillButton");
}

TEST_F(TrainHallTest, AKindWithoutGroupOrAnUnknownSubjectOpensNothing) {
    Card(5001);
    // The card exists here, so only the kind can be the cause of the refusal. The next opening
    // turns this round: a valid kind with a card that is not held.
    gUIMgr->OpenTrain(UIDef::UI_ID_TRAIN_EQUIP_SALE, engine::Value(5001));
    EXPECT_TRUE(log.Contains("kind 26 belongs to no training group"));
    EXPECT_FALSE(HallShown());
    gUIMgr->OpenTrain(UIDef::UI_ID_TRAIN_CARD_UPGRADE, engine::Value(777));
    EXPECT_TRUE(log.Contains("card 777 is not in the card list"));
    EXPECT_FALSE(HallShown());
    // The page may never have been made, so a null page counts as not shown.
    EXPECT_TRUE(Upgrade() == nullptr || !Upgrade()->IsShown());
}

TEST_F(TrainHallTest, LeavingTrainingDestroysTheFrameTheCardListAndTheirPages) {
    Card(5001);
    OpenUpgrade(5001);
    ASSERT_TRUE(Upgrade()->IsBuilt());
    // The count of one before leaving gives the later zero its meaning: a page that never listened
    // would also end at zero.
    ASSERT_EQ(gEvent->ListenerCount(ProtoId::NE_CARD_UPGRADE_RESP), 1u) << "the page listens while built";
    Tap(Frame("btnModule_1"));
    Step(0);
    EXPECT_EQ(scene->CurrentModule(), UIDef::UI_ID_MIAN_PAGE);
    // Hall() still answers after the frame is gone. The controller outlives its widgets, and only
    // its built state falls back.
    EXPECT_FALSE(Hall()->IsBuilt());
    EXPECT_FALSE(Upgrade()->IsBuilt()) << "the page's root is gone";
    EXPECT_EQ(gEvent->ListenerCount(ProtoId::NE_CARD_UPGRADE_RESP), 0u) << "and so is its reply listener";
    EXPECT_FALSE(PickerOpen());
    EXPECT_EQ(scene->GetSecondContainer()->GetChildrenCount(), 0u);
    // Leaving also sets the current module back to the hero one.
    EXPECT_EQ(Module()->GetCurModule(), &Module()->heroModule);
    // Back again: the recorded module opens its list; the frame is built anew on the pick.
    EnterTraining("btnHero");
    TapCard(5001);
    EXPECT_TRUE(HallShown());
    EXPECT_NE(gUserMoneyUI().GetRoot(), nullptr);
}

// Training builds a money bar of its own, and the bar's observations go with it when training is
// left: the home page's bar, which stayed in its panel, must still follow the gold the player
// earns or spends afterwards.
TEST_F(TrainHallTest, AfterTrainingTheHomePagesMoneyBarStillFollowsTheGold) {
    Card(5001);
    OpenUpgrade(5001);
    // If training had not really opened, its money bar would not have been built and the rest
    // would prove nothing.
    ASSERT_TRUE(HallShown());
    Tap(Frame("btnModule_1"));
    Step(0);
    ASSERT_EQ(scene->CurrentModule(), UIDef::UI_ID_MIAN_PAGE);
    ScreenDriver home(scene->GetRoot());
    ASSERT_NE(home.Find("panelMoney/lblGold"), nullptr);
    // The amounts change only after training has been left, and through the setters, so the new
    // texts can come only from an observation that is still alive.
    gDataMgr->GetUserinfo().SetGoldCoin(123456);
    gDataMgr->GetUserinfo().SetRechargeCoin(789);
    Step(0);
    EXPECT_EQ(home.TextOf("panelMoney/lblGold"), "123456");
    EXPECT_EQ(home.TextOf("panelMoney/lblDiamond"), "789");
}

}  // namespace
}  // namespace train_test
