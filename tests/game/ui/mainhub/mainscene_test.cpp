/*
 * Drives the main scene's frame through its module bar: entering, leaving and resetting modules,
 * the level lock, the training chooser, tear-down and the title. Modules are mostly fakes
 * registered in the catalogue before Open, while the home page is the real one. The fakes write
 * their calls to the shared trace, and the number in brackets is how many second-level pages
 * existed at that moment, so one string proves both the order of calls and when the container was
 * emptied. Tests clear the trace just before the step they judge.
 */
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/label_widgets.h"
#include "game/ui/mainhub/mainhub_fixture.h"
#include "game/ui/message_box.h"

namespace mainhub_test {
namespace {

// The cast is to a reference, so a widget that is no label throws and fails the test instead of
// giving an empty text.
std::string LabelText(engine::Widget& w) { return dynamic_cast<engine::Label&>(w).GetText(); }

TEST_F(MainHubTest, OpensOnTheHomePageWithItsTitleAndTheSocialButtonHidden) {
    Open();
    EXPECT_EQ(scene->GetUILayer()->GetParent() != nullptr, true) << "the layer is on the main layer";
    EXPECT_EQ(page->GetModuleRoot()->GetParent(), scene->GetPanelContainer());
    EXPECT_EQ(LabelText(Frame("lblTitleName_1")), "主页");
    EXPECT_EQ(LabelText(Frame("lblTitleName_2")), "-Home-");
    EXPECT_FALSE(Frame("btnModule_7").IsVisible());
    EXPECT_FALSE(Frame("btnModule_7").IsTouchEnabled());
    for (int i = 1; i <= 6; ++i) EXPECT_TRUE(Frame("btnModule_" + std::to_string(i)).IsVisible()) << i;
    EXPECT_TRUE(log.Contains("[mainSceneCtl] opened on module 3"));
    EXPECT_EQ(servers->game.ReceivedWith(1992).size(), 1u) << "the system notices are asked once";
}

TEST_F(MainHubTest, SwitchLeavesTheOldModuleEmptiesTheSecondLevelAndEntersTheNew) {
    // Registered before Open, so the catalogue hands out the fakes when the bar first needs these
    // modules. Each maker can give its fake away only once.
    Fake<CopyModulePort>("copy");
    Fake<PropModulePort>("prop");
    Open();
    Tap(Frame("btnModule_2"));
    EXPECT_EQ(scene->CurrentModule(), UIDef::UI_ID_COPY_COMMON);
    EXPECT_EQ(page->GetModuleRoot()->GetParent(), nullptr) << "the home root is detached";
    EXPECT_EQ(LabelText(Frame("lblTitleName_1")), "探索");
    // A page is put into the second level so that the counts in the trace can tell before the
    // emptying from after it.
    scene->AddSecondPanel(engine::MakeRef<engine::Panel>());
    trace.clear();
    Tap(Frame("btnModule_4"));
    // The old module is detached and told it is hidden while its page is still there (1). The
    // container is emptied next, and only then is the new module asked for its root and opened
    // (0).
    EXPECT_EQ(trace, (std::vector<std::string>{"copy:SafeRemoveRoot(1)", "copy:DidHide(1)", "prop:GetRoot(0)",
                                               "prop:WillOpen(0)"}));
    EXPECT_EQ(LabelText(Frame("lblTitleName_1")), "道具");
    EXPECT_EQ(LabelText(Frame("lblTitleName_2")), "-Props-");
    EXPECT_EQ(scene->PreviousModule(), UIDef::UI_ID_COPY_COMMON);
}

TEST_F(MainHubTest, PressingTheCurrentModuleResetsItAndLocksItsButtonForOneSecond) {
    Fake<CopyModulePort>("copy");
    Open();
    Tap(Frame("btnModule_2"));
    scene->AddSecondPanel(engine::MakeRef<engine::Panel>());
    trace.clear();
    Tap(Frame("btnModule_2"));
    EXPECT_EQ(trace, (std::vector<std::string>{"copy:ResetToOriginal(1)"})) << "no emptying on a reset";
    EXPECT_FALSE(Frame("btnModule_2").IsTouchEnabled());
    // The locked button cannot take a touch, and the fixture's Tap fails the test on a miss, so
    // the touch goes through TapBeside.
    driver.TapBeside(Frame("btnModule_2"));
    EXPECT_EQ(trace.size(), 1u) << "touches are ignored meanwhile";
    Step(0.5f);
    scene->HyperlinkOpenSubUI(UIDef::UI_ID_COPY_COMMON);
    EXPECT_EQ(trace.size(), 2u) << "a hyperlink resets it again";
    // 0.5 + 0.6 = 1.1 s since the press but only 0.6 s since the hyperlink: the lock runs from the
    // press, and the hyperlink does not prolong it.
    Step(0.6f);
    EXPECT_TRUE(Frame("btnModule_2").IsTouchEnabled());
}

TEST_F(MainHubTest, CompetitionBelowTheArenaLevelShowsTheLockAndSwitchesNothing) {
    Fake<CompetitionModulePort>("pvp");
    // One level below the ten that the message names, and set before Open.
    gDataMgr->GetUserinfo().level = 9;
    Open();
    Tap(Frame("btnModule_5"));
    ASSERT_TRUE(gMessageBox != nullptr && gMessageBox->isShown);
    EXPECT_EQ(gMessageBox->lblContent->GetText(), "等级不足，竞技系统10级开放！");
    EXPECT_EQ(scene->CurrentModule(), UIDef::UI_ID_MIAN_PAGE);
    // The level is judged before the module is touched: not even its root was asked for.
    EXPECT_TRUE(trace.empty());
}

// A training module whose chooser has the three buttons.
class FakeTrain : public FakeModule<TrainModulePort> {
public:
    using FakeModule::FakeModule;
    // Built on first use and kept by the fake, so the same chooser comes back each time. The call
    // is not written to the trace, which is why a test can demand an empty trace with the chooser
    // on screen.
    engine::Widget* GetCheckBox() override {
        if (!box) {
            box = engine::MakeRef<engine::Panel>();
            box->SetContentSize({960, 640});
            for (const char* name : {"btnHero", "btnSkill", "btnEquip"}) {
                auto b = engine::MakeRef<engine::Button>();
                b->SetName(name);
                b->SetContentSize({100, 50});
                // The fourth letter tells the names apart: H for btnHero at 300, S for btnSkill at
                // 480, and btnEquip at 660. With a width of 100 they do not overlap, so a tap hits
                // exactly one.
                b->SetPosition(name[3] == 'H' ? 300.0f : name[3] == 'S' ? 480.0f : 660.0f, 320.0f);
                box->AddChild(b);
            }
        }
        return box.Get();
    }
    // The chooser takes itself off the screen here. The box member still holds a reference, so the
    // panel lives on. GetCheckBox must have run before, or box is null.
    void BtnHeroCallback() override {
        Note("Hero");
        box->RemoveFromParent(false);
    }
    void BtnSkillCallback() override { Note("Skill"); }
    void BtnEquipCallback() override { Note("Equip"); }
    engine::RefPtr<engine::Panel> box;
};

TEST_F(MainHubTest, TrainingButtonOpensOnlyTheChooserAndAChoiceEntersTraining) {
    // Fake can only build a plain FakeModule, so the same hand-over is written out here. The
    // shared pointer is needed because a std::function has to be copyable and a lambda holding a
    // unique_ptr is not.
    auto made = std::make_shared<std::unique_ptr<FakeTrain>>(std::make_unique<FakeTrain>("train", &trace));
    FakeTrain* train = made->get();
    gUIMgr->Catalogue().Register<TrainModulePort>([made]() -> std::unique_ptr<TrainModulePort> { return std::move(*made); });
    Open();
    Tap(Frame("btnModule_3"));
    ASSERT_NE(train->box, nullptr);
    EXPECT_EQ(train->box->GetParent(), scene->GetUILayer());
    EXPECT_EQ(scene->CurrentModule(), UIDef::UI_ID_MIAN_PAGE);
    EXPECT_TRUE(trace.empty());
    Tap(Frame("btnModule_3"));
    EXPECT_EQ(scene->GetUILayer()->GetChildrenCount(), 2u) << "a shown chooser is not added twice";
    auto* equip = engine::FindWidget<engine::Button>(*train->box, "btnEquip", "chooser");
    // The fake never hides this button, so it was the scene that did.
    EXPECT_FALSE(equip->IsVisible());
    Tap(*engine::FindWidget<engine::Button>(*train->box, "btnHero", "chooser"));
    // The choice's callback runs first, and only after it does the scene enter training like any
    // other module.
    EXPECT_EQ(trace, (std::vector<std::string>{"train:Hero(0)", "train:GetRoot(0)", "train:WillOpen(0)"}));
    EXPECT_EQ(scene->CurrentModule(), UIDef::UI_ID_TRAIN);
    EXPECT_EQ(LabelText(Frame("lblTitleName_1")), "英灵育成");
    EXPECT_EQ(LabelText(Frame("lblTitleName_2")), "-EinherjarTrain-");
}

TEST_F(MainHubTest, ModuleNotBuiltYetIsLoggedAndNothingSwitches) {
    // a module whose maker makes nothing stands for one still to be built
    gUIMgr->Catalogue().Register<PropModulePort>([] { return std::unique_ptr<PropModulePort>(); });
    Open();
    Tap(Frame("btnModule_4"));
    EXPECT_TRUE(log.Contains("screen PropsCtl module (ui/props/props_ctl) is not registered"));
    EXPECT_EQ(scene->CurrentModule(), UIDef::UI_ID_MIAN_PAGE);
    EXPECT_EQ(page->GetModuleRoot()->GetParent(), scene->GetPanelContainer());
}

// The dungeon hub and summon are the real modules: the bar enters them and comes back home.
TEST_F(MainHubTest, BarSwitchesToTheDungeonsAndSummonAndBackHome) {
    Open();
    const struct {
        const char* button;
        int id;
        const char* title;
    } cases[] = {{"btnModule_2", UIDef::UI_ID_COPY_COMMON, "探索"}, {"btnModule_6", UIDef::UI_ID_VALHALLA, "召唤"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        Tap(Frame(c.button));
        Step(0.1f);
        EXPECT_EQ(scene->CurrentModule(), c.id);
        EXPECT_EQ(LabelText(Frame("lblTitleName_1")), c.title);
        ASSERT_EQ(scene->GetPanelContainer()->GetChildrenCount(), 1u) << "only the new module's root";
        // One child alone could still be the old root, so its identity is checked too.
        EXPECT_NE(scene->GetPanelContainer()->GetChildren().front().Get(), page->GetModuleRoot());
        Tap(Frame("btnModule_1"));
        Step(0.1f);
        EXPECT_EQ(scene->CurrentModule(), UIDef::UI_ID_MIAN_PAGE);
        ASSERT_EQ(scene->GetPanelContainer()->GetChildrenCount(), 1u);
        EXPECT_EQ(scene->GetPanelContainer()->GetChildren().front().Get(), page->GetModuleRoot());
        EXPECT_EQ(LabelText(Frame("lblTitleName_1")), "主页");
    }
    gUIMgr->CloseMainScene();
    EXPECT_EQ(scene->GetRoot(), nullptr);
}

TEST_F(MainHubTest, EleventhPressRebindsAndResetsTheCount) {
    Fake<CopyModulePort>("copy");
    Open();
    // Every round starts from home. Even rounds press btnModule_2 and switch; odd ones press
    // btnModule_1 on the home page, which is a reset and locks that button. The 1.1 s step
    // outlasts the one-second lock, so no press is lost. The ten hyperlinks do not count as
    // presses.
    for (int i = 0; i < 10; ++i) {
        scene->HyperlinkOpenSubUI(UIDef::UI_ID_MIAN_PAGE);
        Step(1.1f);
        Tap(Frame(i % 2 ? "btnModule_1" : "btnModule_2"));
    }
    EXPECT_EQ(scene->ClickCount(), 10);
    Step(1.1f);
    // The eleventh press sets the count back to 0 instead of raising it to 11.
    Tap(Frame("btnModule_1"));
    EXPECT_EQ(scene->ClickCount(), 0);
}

TEST_F(MainHubTest, TearDownDestroysModulesAndANewSetUpBuildsTheHomeAgain) {
    Fake<CopyModulePort>("copy");
    Open();
    Tap(Frame("btnModule_2"));
    trace.clear();
    gUIMgr->CloseMainScene();
    // Closing destroys the current module directly, without the SafeRemoveRoot and DidHide of a
    // switch.
    EXPECT_EQ(trace, (std::vector<std::string>{"copy:Destroy(0)"}));
    EXPECT_EQ(scene->GetRoot(), nullptr);
    // The page object outlives the closing and can still be asked; only its set-up is undone. Open
    // then sets it up anew.
    EXPECT_FALSE(page->IsSetUp());
    Open();
    EXPECT_EQ(scene->CurrentModule(), UIDef::UI_ID_MIAN_PAGE);
    EXPECT_TRUE(page->IsSetUp());
    EXPECT_EQ(page->GetModuleRoot()->GetParent(), scene->GetPanelContainer());
    EXPECT_FALSE(Frame("btnModule_7").IsVisible());
}

TEST_F(MainHubTest, TitleCanBeHiddenAndFrameWidgetsFoundByName) {
    Open();
    // Without an argument the call hides the title.
    scene->SetTitleVisible();
    EXPECT_FALSE(Frame("panelTitle").IsVisible());
    scene->SetTitleVisible(true);
    EXPECT_TRUE(Frame("panelTitle").IsVisible());
    EXPECT_EQ(scene->GetMenuBtnByName("btnModule_5"), scene->GetUICtlBtnById(UIDef::UI_ID_COMPETITION));
    // An unknown name gives null, so callers have to check the result.
    EXPECT_EQ(scene->GetMenuBtnByName("noSuchWidget"), nullptr);
    EXPECT_EQ(scene->GetUICtlBtnById(UIDef::UI_ID_UNION_WARS), nullptr) << "guild wars have no button";
}

}  // namespace
}  // namespace mainhub_test
