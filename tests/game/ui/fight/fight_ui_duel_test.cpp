// Skill conditions, judgment, the acting portraits, the info boards and the duel marks.
#include <functional>

#include "engine/anim/armature.h"
#include "engine/sprite.h"
#include "game/common/global_const.h"
#include "game/data/reader/card_res_reader.h"
#include "game/media/sound_manager.h"
#include "game/scene/fight/pve_fight_scene.h"
#include "game/ui/fight/fight_ui_fixture.h"

namespace fight_ui_test {
namespace {

// Plays single pieces of a duel on the layer and checks the nodes, positions, opacities and
// callbacks they produce. Half builds one side's half of a duel with fixed figures, 640 and 210
// for the own side against 330 and 450 for the enemy, so a test can tell which figure reached
// which board. A played piece reports its end through a callback; many tests run until it comes
// and then a second longer, which shows that it does not come twice. The condition tests find
// icons by node name on the title panels, and those for won duels also need the scene's round data
// filled first.
FightRoundPlayData Half(bool own, int pos, std::int64_t cardId = 10011, bool ownWon = true) {
    FightRoundPlayData h;
    h.isOwn = own;
    h.triggerPos = pos;
    h.cardId = cardId;
    h.isOwnWin = ownWon;
    h.ownPositionData = {{"attackBaseValue", 640}, {"defenceBaseValue", 210}};
    h.enemyPositionData = {{"attackBaseValue", 330}, {"defenceBaseValue", 450}};
    return h;
}

// Looks at the nodes added directly to the widget and keeps their order, which the icon checks
// below rely on. The pointers are borrowed and hold as long as the nodes stay attached.
std::vector<engine::Node*> Named(engine::Widget* w, const std::string& name) {
    std::vector<engine::Node*> out;
    for (engine::Node* n : w->GetNodes()) {
        if (n->GetName() == name) out.push_back(n);
    }
    return out;
}

// An icon is a holder with sprites inside, so the images are read one level down; children that
// are not sprites are left out.
std::vector<std::string> IconImages(engine::Widget* title) {
    std::vector<std::string> out;
    for (engine::Node* holder : Named(title, "condIcon")) {
        for (const auto& c : holder->GetChildren()) {
            if (auto* s = dynamic_cast<engine::Sprite*>(c.Get())) out.push_back(s->GetImageName());
        }
    }
    return out;
}

std::size_t ArmaturesOnPerform(FightUI& ui) {
    std::size_t n = 0;
    // The comparison counts as 0 or 1, so nodes of other kinds add nothing.
    for (engine::Node* node : ui.panelCardPerform->GetNodes()) n += dynamic_cast<engine::Armature*>(node) != nullptr;
    return n;
}

// No time is stepped before the check: the callback has to come from inside the call itself. The
// condition sound is played all the same.
TEST_F(FightUITest, AnUnconditionalSkillCallsBackAtOnce) {
    EnterBattle();
    int done = 0;
    UI().PlaySkillCondition(10010, Half(true, 1), [&] { ++done; });
    EXPECT_EQ(done, 1);
    EXPECT_EQ(Sounds(std::string(SoundMgr::EFFECT_SKILL_CONDITION)), 1u);
    EXPECT_TRUE(UI().panelCardPerform->GetNodes().empty());
}

// The order is icon, met word, launch word, callback, and the effects are gone from the panel
// afterwards.
TEST_F(FightUITest, APositionConditionShowsItsIconThenTheMetAndLaunchWords) {
    EnterBattle();
    FightUI& ui = UI();
    int done = 0;
    ui.PlaySkillCondition(10110, Half(true, 1), [&] { ++done; });  // type 1, launch position 1
    auto holders = Named(ui.panelLeftTitle, "condPosition");
    ASSERT_EQ(holders.size(), 1u);
    EXPECT_EQ(holders[0]->GetPosition(), (engine::Vec2{45, FightUI::kCondIconTop})) << "under the resting general's feet";
    EXPECT_EQ(done, 0);
    // RunUntil stops at the first callback; the extra second after it would reveal a second one.
    ASSERT_TRUE(RunUntil([&] { return done > 0; }, 5));
    Step(1);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(Sounds(std::string(SoundMgr::EFFECT_SKILL_COND_DONE)), 2u);  // met word, then launch word
    EXPECT_EQ(ArmaturesOnPerform(ui), 0u);
}

// The icon goes to the side facing the one that acts, so it changes sides with the half.
TEST_F(FightUITest, OpponentConditionsShowTheFacingCard) {
    EnterBattle();
    FightUI& ui = UI();
    int done = 0;
    ui.PlaySkillCondition(10120, Half(true, 5), [&] { ++done; });  // type 2 in an own half
    EXPECT_EQ(Named(ui.panelRightTitle, "condIcon").size(), 1u);
    EXPECT_TRUE(Named(ui.panelLeftTitle, "condIcon").empty());
    ASSERT_TRUE(RunUntil([&] { return done > 0; }, 5));
    ui.PlaySkillCondition(10120, Half(false, 5), [&] { ++done; });  // enemy half: the own card on the left
    EXPECT_EQ(Named(ui.panelLeftTitle, "condIcon").size(), 1u);
    EXPECT_EQ(Named(ui.panelLeftTitle, "condIcon")[0]->GetPosition(), (engine::Vec2{45, FightUI::kCondIconTop}));
    // The counter carries on from the first condition, so the second callback is the one that
    // makes it 2.
    ASSERT_TRUE(RunUntil([&] { return done > 1; }, 5));
}

// The duel being fought already counts as won when its round data says so.
TEST_F(FightUITest, DuelsWonSoFarCountTheCurrentDuel) {
    EnterBattle();
    FightUI& ui = UI();
    // Three duels of two halves each. The own side wins the first and third and loses the second,
    // so the cards 10011 and 10051 count and 10021 does not.
    scene->tFightRoundData = {Half(true, 1, 10011, true), Half(false, 1, 101001, true),
                              Half(true, 2, 10021, false), Half(false, 2, 101001, false),
                              Half(true, 3, 10051, true), Half(false, 3, 101001, true)};
    int done = 0;
    // The half passed in carries the default card 10011, yet the second icon must be 10051: the
    // cards are taken from the scene's round data by position, not from this half.
    ui.PlaySkillCondition(10090, Half(true, 3), [&] { ++done; });  // type 8 {1, 1, 2}
    EXPECT_EQ(IconImages(ui.panelLeftTitle), (std::vector<std::string>{CardResReader::GetAvatarPathByCardId(10011),
                                                                       CardResReader::GetAvatarPathByCardId(10051)}));
    auto icons = Named(ui.panelLeftTitle, "condIcon");
    // Further icons hang below the first, one step lower for the second.
    EXPECT_EQ(icons[1]->GetPosition(), (engine::Vec2{45, FightUI::kCondIconTop - FightUI::kCondIconStep}));
    ASSERT_TRUE(RunUntil([&] { return done > 0; }, 5));
    Step(1);
    EXPECT_EQ(done, 1);
}

// The single duel in the round data is lost, so none of the two needed cards is found. The
// condition must still run on to its callback, or the duel would wait for ever.
TEST_F(FightUITest, TooFewCardsForATeamConditionShowNoIconAndGoStraightToTheMetWords) {
    EnterBattle();
    FightUI& ui = UI();
    scene->tFightRoundData = {Half(true, 1, 10011, false), Half(false, 1, 101001, false)};
    int done = 0;
    ui.PlaySkillCondition(10090, Half(true, 1), [&] { ++done; });  // needs two won duels
    EXPECT_TRUE(Named(ui.panelLeftTitle, "condIcon").empty());
    EXPECT_EQ(Sounds(std::string(SoundMgr::EFFECT_SKILL_COND_DONE)), 1u);  // the met word started at once
    ASSERT_TRUE(RunUntil([&] { return done > 0; }, 3));
    Step(1);
    EXPECT_EQ(done, 1);
}

// The acting side's attack is compared with the other side's defence, so the pair of stretched
// panels changes with the half.
TEST_F(FightUITest, PropertyComparisonStretchesTheComparedPanels) {
    struct Case {
        bool own;
        const char* ownPanel;
        const char* enemyPanel;
    };
    const Case cases[] = {{true, "panelLInfo/panelLeftDamage", "panelRInfo/panelRightDefence"},
                          {false, "panelLInfo/panelLeftDefence", "panelRInfo/panelRightDamage"}};
    EnterBattle();
    FightUI& ui = UI();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.own ? "own half" : "enemy half");
        int done = 0;
        ui.PlaySkillCondition(10100, Half(c.own, 5), [&] { ++done; });  // type 9 {1, 1, 2, 2}
        // By 0.2 s the stretch to double height is complete.
        Step(0.2f);
        auto* ownPanel = ui.GetRootPanel()->FindByPath(c.ownPanel);
        auto* enemyPanel = ui.GetRootPanel()->FindByPath(c.enemyPanel);
        EXPECT_FLOAT_EQ(ownPanel->GetScaleY(), 2.0f);
        EXPECT_FLOAT_EQ(enemyPanel->GetScaleY(), 2.0f);
        // The two panels that take no part must keep their height; this also catches a panel left
        // stretched by the case before.
        for (const char* other : {"panelLInfo/panelLeftDamage", "panelLInfo/panelLeftDefence",
                                  "panelRInfo/panelRightDamage", "panelRInfo/panelRightDefence"}) {
            if (std::string(other) != c.ownPanel && std::string(other) != c.enemyPanel) {
                EXPECT_FLOAT_EQ(ui.GetRootPanel()->FindByPath(other)->GetScaleY(), 1.0f) << other;
            }
        }
        // 0.2 + 0.61 = 0.81 s: the enemy's panel is back and the own one is not yet.
        Step(0.61f);
        EXPECT_FLOAT_EQ(enemyPanel->GetScaleY(), 1.0f);
        EXPECT_FLOAT_EQ(ownPanel->GetScaleY(), 2.0f);  // the own board stays stretched 0.3 s longer
        ASSERT_TRUE(RunUntil([&] { return done > 0; }, 5));
        // Gives the own panel time to shrink before the next case, which starts from unstretched
        // panels.
        Step(1);
        EXPECT_FLOAT_EQ(ownPanel->GetScaleY(), 1.0f);
    }
}

// The sequence lasts 1.2 s at normal speed, and 1.2 / 3.2 = 0.375 s. The steps bracket that:
// nothing at 0.07 + 0.30 = 0.37 s, done at 0.38 s.
TEST_F(FightUITest, JudgmentAtTopSpeedCallsBackAfterThreeEighthsOfASecond) {
    EnterBattle();
    FightUI& ui = UI();
    ui.lblLeftDamage->SetText("640");
    ui.lblRightDefence->SetText("450");
    ui.nPlaySpeed = 3.2f;
    int done = 0;
    ui.PlayJudgment([&] { ++done; });
    EXPECT_EQ(Sounds(std::string(SoundMgr::EFFECT_VS_COLLISION)), 1u);
    engine::Node* own = nullptr;
    for (engine::Node* n : ui.panelCardPerform->GetNodes()) {
        if (n->GetName() == "judgeOwn") own = n;
    }
    ASSERT_NE(own, nullptr);
    // Read before any time passes, so this is the starting place, a tenth of the width from the
    // left edge.
    EXPECT_FLOAT_EQ(own->GetPosition().x, 0.1f * gDeviceLogicResolutionSize.width);
    // the figures meet between the duel's fighters, at the height of their bodies
    Step(0.07f);
    const engine::Size size = gDeviceLogicResolutionSize;
    EXPECT_FLOAT_EQ(own->GetPosition().x, 0.5f * size.width - FightUI::kJudgeOwnFromMiddle);
    EXPECT_FLOAT_EQ(own->GetPosition().y, 0.5f * size.height - FightUI::kJudgeBelowMiddle);
    Step(0.30f);
    EXPECT_EQ(done, 0);
    Step(0.01f);
    EXPECT_EQ(done, 1);
    // The figures are taken off the panel by the time the callback has come.
    for (engine::Node* n : ui.panelCardPerform->GetNodes()) EXPECT_NE(n->GetName(), "judgeOwn");
}

// The generals before the first duel stand over the field, which nothing darkens: each on its
// board and below the resting line's feet, made smaller to fit there (the 300 high picture drawn
// without art is taller than that room), in a battle against monsters and in a versus battle. A
// portrait shown in the duels (a skill's show) stands below the duel's faces at its own size.
TEST_F(FightUITest, TheGeneralsStandBetweenTheirBoardsAndTheRestingLineAndADuelsPortraitBelowItsFaces) {
    EnterBattle();
    const float middle = 0.5f * gDeviceLogicResolutionSize.height;
    // Edges come from position, anchor and scaled height. At y 100 with anchor 0.5, height 300 and
    // scale 0.5 the top is 100 + 0.5 * 300 * 0.5 = 175 and the bottom is 25.
    auto top = [](const engine::Node& p) { return p.GetPosition().y + (1 - p.GetAnchorPoint().y) * p.GetContentSize().height * p.GetScaleY(); };
    auto bottom = [](const engine::Node& p) { return p.GetPosition().y - p.GetAnchorPoint().y * p.GetContentSize().height * p.GetScaleY(); };
    for (bool pvp : {false, true}) {
        SCOPED_TRACE(pvp ? "versus" : "monsters");
        FightUI& ui = pvp ? MakeLayer(true, false, 0) : UI();
        // Entering the battle has already brought generals on; they have to be gone before new
        // ones are sent in and measured.
        ui.PortraitExitScene(nullptr);
        Step(1);
        ui.PortraitEnterScene(5, nullptr, true);
        // The resting line is the middle of the screen in versus. Against monsters it is a share
        // of the full height, which is written here as twice the middle.
        const float feet = pvp ? middle : PVEFightScene::monsterStandPosYPercent * 2 * middle;
        for (bool own : {true, false}) {
            const engine::Node* general = (own ? ui.sprCurrentOwnPortrait : ui.sprCurrentEnemyPortrait).Get();
            ASSERT_TRUE(general);
            const engine::Widget* board = own ? ui.panelOwnInfo : ui.panelEnemyInfo;
            const float boardTop = board->GetPosition().y + (1 - board->GetAnchorPoint().y) * board->GetContentSize().height;
            // Measured without a step of time, so height and scale must be right from the start of
            // the entrance.
            EXPECT_NEAR(bottom(*general), boardTop, 0.01f);
            EXPECT_NEAR(top(*general), feet - FightUI::kGeneralGap, 0.01f);
            EXPECT_LT(general->GetScaleY(), 1.0f);
        }
    }
    FightUI& ui = UI();
    ui.PortraitExitScene(nullptr);
    Step(1);
    ui.PortraitShow(Half(true, 5), nullptr);
    Step(0.6f);
    ASSERT_TRUE(ui.sprCurrentOwnPortrait);
    EXPECT_FLOAT_EQ(ui.sprCurrentOwnPortrait->GetScaleY(), 1.0f);
    EXPECT_FLOAT_EQ(top(*ui.sprCurrentOwnPortrait), middle - FightUI::kPortraitTopBelowMiddleInDuel) << "a skill's show";
}

// Showing and going back mirror each other: the darkness takes 0.2 s and the portrait's callback
// comes at about half a second.
TEST_F(FightUITest, PortraitShowDarkensAndPortraitGobackClears) {
    EnterBattle();
    FightUI& ui = UI();
    ui.PortraitExitScene(nullptr);
    // Lets the generals' exit finish, so that the portrait found later is the one from
    // PortraitShow.
    Step(1);
    int shown = 0, back = 0;
    ui.PortraitShow(Half(true, 5), [&] { ++shown; });
    // The info panel changes to its fighting order at once, before the darkness has come up.
    EXPECT_EQ(ui.panelCardInfo->GetLocalZOrder(), FightUI::CardPerformZOrderFighting);
    // The board is put at its off-stage start first and then slides in, arriving within the same
    // 0.2 s as the darkness.
    EXPECT_EQ(ui.panelOwnInfo->GetPosition(), ui.outOfStageInfoPanelStartPos[0]);
    Step(0.2f);
    EXPECT_EQ(ui.layerBlack->GetOpacity(), 200);
    EXPECT_EQ(ui.panelOwnInfo->GetPosition(), ui.inStageInfoPanelPos[0]);
    // 0.2 + 0.31 = 0.51 s, just past the half second at which the callback is due.
    Step(0.31f);
    EXPECT_EQ(shown, 1);
    ASSERT_TRUE(ui.sprCurrentOwnPortrait);
    EXPECT_FALSE(ui.sprCurrentEnemyPortrait);
    ui.PortraitGoback(Half(true, 5), [&] { ++back; });
    Step(0.2f);
    EXPECT_EQ(ui.layerBlack->GetOpacity(), 0);
    Step(0.31f);
    EXPECT_EQ(back, 1);
    EXPECT_FALSE(ui.sprCurrentOwnPortrait);
    // A further second shows that neither callback is repeated.
    Step(1);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(back, 1);
}

// A board takes its figures from the half and its card name from the team at the half's position.
TEST_F(FightUITest, InfoBoardsFollowTheDuel) {
    EnterBattle();
    FightUI& ui = UI();
    Step(1);
    ui.ShowInfoBoard(true, Half(true, 1), false, true);
    EXPECT_EQ(ui.lblLeftDamage->GetText(), "640");
    EXPECT_EQ(ui.lblLeftDefence->GetText(), "210");
    EXPECT_EQ(ui.panelOwnInfo->GetPosition(), ui.inStageInfoPanelPos[0]);
    EXPECT_EQ(ui.lblOwnCardName->GetText(), ValueText(scene->tTeamConfig.ownTeam.ResConfig.at(1)["cardName"]));
    // The half brings 330 for the enemy, but without a card at the position the board goes off
    // stage and the figure is not written.
    ui.ShowInfoBoard(false, Half(false, 3), true, true);  // no monster at position 3
    EXPECT_EQ(ui.panelEnemyInfo->GetPosition(), ui.outOfStageInfoPanelStartPos[1]);
    EXPECT_NE(ui.lblRightDamage->GetText(), "330");
    // a board on stage put off for a duel without its side's card leaves at once
    ui.PlaceBoardOff(true);
    EXPECT_EQ(ui.panelOwnInfo->GetPosition(), ui.outOfStageInfoPanelStartPos[0]);
}

// A mark is never taken away: a repeated result adds another, and the earlier one is hidden.
TEST_F(FightUITest, DuelMarksAreOnlyEverAdded) {
    EnterBattle();
    FightUI& ui = MakeLayer(true, false, 0);
    // both sides hold a card at position 2, only the own side one at 3
    const engine::Value card{{"cardId", 10011}, {"cardName", "亚瑟"}, {"smallImageId", "arthur_1_s"}};
    for (auto* team : {&ui.tTeamConfig.ownTeam, &ui.tTeamConfig.enemyTeam}) team->ResConfig[2] = card;
    ui.tTeamConfig.ownTeam.ResConfig[3] = card;
    ui.ShowRoundResultOnAvatar(2, true);
    ui.ShowRoundResultOnAvatar(2, true);
    auto marks = [](engine::Widget* panel, const char* name) {
        std::size_t n = 0;
        // The marks hang on the avatar picture inside the panel, not on the panel itself.
        for (engine::Node* node : panel->FindChild("imgAvatar")->GetNodes()) n += node->GetName() == name;
        return n;
    };
    // One call marks both sides: the own side's win is the enemy's fail, so two calls leave two of
    // each.
    EXPECT_EQ(marks(ui.tPanelOwnAvatars[2], "markWin"), 2u);
    EXPECT_EQ(marks(ui.tPanelEnemyAvatars[2], "markFail"), 2u);
    EXPECT_EQ(marks(ui.tPanelOwnAvatars[2], "markFail"), 0u);
    std::size_t shown = 0;
    // Counts visible marks alone; without hiding the older one, two would lie on top of each
    // other.
    for (engine::Node* node : ui.tPanelOwnAvatars[2]->FindChild("imgAvatar")->GetNodes()) shown += node->GetName() == "markWin" && node->IsVisible();
    EXPECT_EQ(shown, 1u) << "the second mark shows alone in its place";
    // a position one side holds no card at: only the side that fought there is marked
    ui.tTeamConfig.enemyTeam.ResConfig.erase(3);
    ui.ShowRoundResultOnAvatar(3, true);
    EXPECT_EQ(marks(ui.tPanelOwnAvatars[3], "markWin"), 1u);
    EXPECT_EQ(marks(ui.tPanelEnemyAvatars[3], "markFail") + marks(ui.tPanelEnemyAvatars[3], "markWin"), 0u)
        << "the empty slot stays empty";
}

}  // namespace
}  // namespace fight_ui_test

namespace fight_ui_test {
namespace {

// These two conditions are checked by their callback alone: it has to come within 5 s, and not
// again in the second after.
TEST_F(FightUITest, CampAndSurrenderConditionsCallBackOnceAfterTheirEffects) {
    EnterBattle();
    FightUI& ui = UI();
    struct Case {
        std::int64_t skill;  // 10070 camp {1, 1, 3}; 10080 surrender
        bool own;
    };
    for (const Case& c : {Case{10070, true}, Case{10080, false}}) {
        SCOPED_TRACE(c.skill);
        int done = 0;
        ui.PlaySkillCondition(c.skill, Half(c.own, 5), [&] { ++done; });
        ASSERT_TRUE(RunUntil([&] { return done > 0; }, 5));
        Step(1);
        EXPECT_EQ(done, 1);
    }
}

// Skipping shortens a condition but must not swallow its callback, because whoever waits for it
// would then never go on.
TEST_F(FightUITest, WhileSkippingThePositionConditionAndTheMetWordsCallBackEarly) {
    EnterBattle();
    FightUI& ui = UI();
    // Set before the condition is played, so that the position icon is not even created.
    scene->isSkipFightPlay = true;
    int done = 0;
    ui.PlaySkillCondition(10110, Half(true, 1), [&] { ++done; });
    EXPECT_TRUE(Named(ui.panelLeftTitle, "condPosition").empty());
    ASSERT_TRUE(RunUntil([&] { return done > 0; }, 2));
    Step(1);
    EXPECT_EQ(done, 1);
    for (engine::Node* n : ui.panelCardPerform->GetNodes()) {
        auto* a = dynamic_cast<engine::Armature*>(n);
        // The launch word's armature may exist as long as it is not visible. The cast gives null
        // for other nodes, which the first operand lets pass.
        EXPECT_FALSE(a && a->GetArmatureName() == "effect_word1114" && a->IsVisible()) << "the launch word started";
    }
}

}  // namespace
}  // namespace fight_ui_test
