// The in-battle layer's displays: pre-fight cards and badges, guild skills, value changes, the
// generals' portraits, hit-point bars and skill descriptions.
#include <fmt/format.h>

#include <functional>

#include "engine/anim/armature.h"
#include "engine/label_node.h"
#include "engine/placeholder_words.h"
#include "engine/sprite.h"
#include "engine/ui/label_widgets.h"
#include "game/common/global_const.h"
#include "game/guide/beginner_guide.h"
#include "game/media/sound_manager.h"
#include "game/ui/fight/fight_ui_fixture.h"
#include "support/world_box.h"

namespace fight_ui_test {
namespace {

// Builds a pre-fight entry from lists of skill ids, one list per card. Positions count up from 1
// in list order, so the first list becomes position 1. The cards share one cardId, since the tests
// tell them apart by position and skills alone, and an empty card list gives an entry that carries
// just the guild skills.
FightRoundPlayData PreFight(bool own, std::vector<std::vector<std::int64_t>> cards, std::vector<std::int64_t> guild = {}) {
    FightRoundPlayData e;
    e.isPreFight = true;
    e.isOwn = own;
    int pos = 1;
    for (auto& ids : cards) {
        PreFightSkill s;
        s.position = pos++;
        s.cardId = 10011;
        s.skillIds = ids;
        e.preFightSkills.push_back(s);
    }
    e.unionskill = std::move(guild);
    return e;
}

// Matches on the start of the name, because rfind from position 0 can succeed only there; "badge"
// therefore finds "badge6" too. The search covers the widget's own nodes and goes no deeper, so
// the badgeBg child inside a badge is not counted as a second badge. The order of GetNodes is
// kept, which lets tests index the badges.
std::vector<engine::Node*> Named(engine::Widget* w, const std::string& prefix) {
    std::vector<engine::Node*> out;
    for (engine::Node* n : w->GetNodes()) {
        if (n->GetName().rfind(prefix, 0) == 0) out.push_back(n);
    }
    return out;
}

// Searches depth first, starting with the root itself, and returns the first armature whose
// armature name matches, or null. It is a borrowed pointer that lasts as long as the node stays in
// the tree. The root must not be null, since its children are read whenever the root is no match.
engine::Armature* FindArmature(engine::Node* root, const std::string& name) {
    if (auto* a = dynamic_cast<engine::Armature*>(root); a && a->GetArmatureName() == name) return a;
    for (const auto& c : root->GetChildren()) {
        if (auto* a = FindArmature(c.Get(), name)) return a;
    }
    return nullptr;
}

TEST_F(FightUITest, PreFightCardsFlyToTheirSlotsFirstCardFastest) {
    EnterBattle();
    FightUI& ui = UI();
    // Callbacks are counted instead of flagged, so that one fired twice shows up as 2; the extra
    // second stepped before the final check gives a late second call time to happen.
    int done = 0;
    ui.ShowPreFightSkill(PreFight(true, {{10010}, {10011}, {10012}, {10010}, {10011}}), [&] { ++done; });
    std::vector<engine::Node*> cards = ui.panelCardPerform->GetNodes();
    ASSERT_EQ(cards.size(), 5u);
    // A card of the own side starts one card width left of the screen, so it is out of sight
    // before it flies in.
    EXPECT_FLOAT_EQ(cards[0]->GetPosition().x, -FightUI::kMidCardWidth);
    Step(0.1f);
    EXPECT_EQ(cards[0]->GetPosition(), ui.tLeftCardsPos[5]);  // card 1 at slot 5 after 0.1 s
    // The fifth card is bound for slot 1 and is still on its way when the first has landed; it
    // arrives within 0.5 s in total. The slots thus fill in reverse, position 1 taking slot 5 and
    // position 5 taking slot 1.
    EXPECT_NE(cards[4]->GetPosition(), ui.tLeftCardsPos[1]);
    Step(0.4f);
    EXPECT_EQ(cards[4]->GetPosition(), ui.tLeftCardsPos[1]);
    EXPECT_EQ(Sounds(std::string(SoundMgr::EFFECT_CARD_FLY)), 5u);
    ASSERT_TRUE(RunUntil([&] { return done > 0; }, 3));
    Step(1);
    EXPECT_EQ(done, 1);
    // Five cards with one skill apiece leave five badges, because badges are pinned per skill and
    // not per card.
    EXPECT_EQ(Named(ui.panelLeftTitle, "badge").size(), 5u);
}

TEST_F(FightUITest, APreFightCardIsTheWholeFramedMiddleCardWithoutLevel) {
    EnterBattle();
    FightUI& ui = UI();
    ui.ShowPreFightSkill(PreFight(true, {{10010}}), nullptr);
    ASSERT_EQ(ui.panelCardPerform->GetNodes().size(), 1u);
    // The card node is itself the background sprite, and the art and the frame are its children.
    // If the card were wrapped in a plain node, this cast would give null.
    auto* card = dynamic_cast<engine::Sprite*>(ui.panelCardPerform->GetNodes().front());
    ASSERT_NE(card, nullptr);
    EXPECT_NE(card->GetImageName().find("card_frame_bg_"), std::string::npos) << "the rarity background below";
    std::vector<std::string> images;
    std::vector<std::string> texts;
    for (const auto& child : card->GetChildren()) {
        if (auto* sprite = dynamic_cast<engine::Sprite*>(child.Get())) images.push_back(sprite->GetImageName());
        if (auto* label = dynamic_cast<engine::TextLabel*>(child.Get())) texts.push_back(label->GetString());
    }
    // Stops the test before images[0] and images[1] are read from a list that is too short.
    ASSERT_GE(images.size(), 2u);
    EXPECT_NE(images[0].find("/large_photo/"), std::string::npos) << "the art";
    EXPECT_NE(images[1].find("card_frame_"), std::string::npos) << "the frame over it";
    // "card_frame_" is also the beginning of "card_frame_bg_", so the check before this one would
    // accept a second background. This one rules that out.
    EXPECT_EQ(images[1].find("card_frame_bg_"), std::string::npos);
    // Comparing the whole list requires exactly one text label, and an empty one: the level label
    // exists but has nothing written in it.
    EXPECT_EQ(texts, (std::vector<std::string>{""})) << "no level text";
}

// Without its art a pre-fight card says whose it is, and its skill names, which stand on its
// middle, leave those words to be read.
TEST_F(FightUITest, APreFightCardsNameWithoutArtStandsClearOfItsSkillNames) {
    EnterBattle();
    FightUI& ui = UI();
    ui.ShowPreFightSkill(PreFight(true, {{10110, 10070, 10011}}), nullptr);
    engine::Node* card = ui.panelCardPerform->GetNodes().front();
    const engine::Sprite* art = nullptr;
    for (const auto& child : card->GetChildren()) {
        auto* sprite = dynamic_cast<const engine::Sprite*>(child.Get());
        if (sprite && sprite->GetImageName().find("/large_photo/") != std::string::npos) art = sprite;
    }
    ASSERT_NE(art, nullptr);
    // The words are set on the art sprite itself. Without them the box computed below would have
    // nothing to stand for.
    EXPECT_FALSE(art->GetArtWords().empty());
    const engine::Size size = art->GetContentSize();
    // Asks the engine for the rectangle in which it would write these words on a sprite of this
    // size. The result is in the sprite's local coordinates, so it has to be converted before it
    // can be compared with the labels.
    const auto words = engine::WordsOfArt(art->GetImageName(),
                                          engine::ClassifyArt(art->GetImageName(), engine::ArtHolder::Sprite, size),
                                          {{0, 0}, size}, false, 1, art->GetArtWords(), art->ArtWordsAlongTop());
    ASSERT_TRUE(words && words->whole) << "the card's name is written whole";
    const engine::Rect r = words->rect;
    const engine::Vec2 a = art->ConvertToWorldSpace(r.origin);
    const engine::Vec2 b = art->ConvertToWorldSpace({r.origin.x + r.size.width, r.origin.y + r.size.height});
    // The corners are sorted by min and max, so the box stays well formed even if a transform on
    // the way to world space mirrors an axis.
    const testing_support::WorldBox name{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    // Counts the labels visited. Without the check at the end, a card with no skill names would
    // pass, as no label could overlap anything.
    std::size_t seen = 0;
    // The walk calls itself, which needs a std::function with a name to capture by reference; a
    // lambda held in auto could not refer to itself in its own initialiser. Empty labels are
    // skipped, as there is nothing in them to read.
    std::function<void(const engine::Node&)> walk = [&](const engine::Node& n) {
        if (const auto* label = dynamic_cast<const engine::BitmapLabel*>(&n); label && !label->GetText().empty()) {
            ++seen;
            EXPECT_FALSE(testing_support::BoxOf(n).Overlaps(name)) << "'" << label->GetText() << "' lies on the card's name";
        }
        for (const auto& child : n.GetChildren()) walk(*child);
    };
    walk(*card);
    EXPECT_EQ(seen, 3u) << "the three skill names stand on the card";
}

TEST_F(FightUITest, OneCardGoesToTheSlotAtItsEdgeAndFasterAtHigherSpeed) {
    EnterBattle();
    FightUI& ui = UI();
    ui.nPlaySpeed = 3.2f;
    ui.ShowPreFightSkill(PreFight(false, {{10010}}), nullptr);
    engine::Node* card = ui.panelCardPerform->GetNodes().front();
    // The enemy's card starts one card width beyond the right edge, mirroring the own side's start
    // at minus one card width.
    EXPECT_FLOAT_EQ(card->GetPosition().x, gDeviceLogicResolutionSize.width + FightUI::kMidCardWidth);
    // The first card takes 0.1 s at speed 1, so at speed 3.2 it takes 0.1 / 3.2 = 0.03125 s. Being
    // alone it goes to slot 1, where the first of five would go to slot 5.
    Step(0.03125f);
    EXPECT_EQ(card->GetPosition(), ui.tRightCardsPos[1]);
}

TEST_F(FightUITest, GuildSkillsTakeTheFirstBadgesAndTheCardsFollow) {
    EnterBattle();
    FightUI& ui = UI();
    int done = 0;
    // Two guild skills, then cards with one and three skills: 2 + 1 + 3 = 6 badges in the end. The
    // guild skills are shown and awaited first, and the cards' badges are then numbered on from
    // them.
    const FightRoundPlayData entry = PreFight(true, {{10010}, {10110, 10070, 10011}}, {10010, 10011});
    ui.ShowUnionSkill(entry, entry.unionskill, [&] { ++done; });
    ASSERT_TRUE(RunUntil([&] { return done == 1; }, 2));
    EXPECT_EQ(Named(ui.panelLeftTitle, "badge").size(), 2u);
    ui.ShowPreFightSkill(entry, [&] { ++done; });
    ASSERT_TRUE(RunUntil([&] { return done == 2; }, 3));
    auto badges = Named(ui.panelLeftTitle, "badge");
    ASSERT_EQ(badges.size(), 6u);
    EXPECT_EQ(badges[5]->GetName(), "badge6");
    // The sixth badge opens a second row: it is back at x 405 and 30 lower than the first row's
    // -10. The fifth closes the first row at 405 - 4 * 90 = 45, as the own side's badges run
    // leftwards in steps of 90.
    EXPECT_EQ(badges[5]->GetPosition(), (engine::Vec2{405, -40}));
    EXPECT_EQ(badges[4]->GetPosition(), (engine::Vec2{405 - 4 * 90, -10}));
    // The armatures are filed by side, and FlashBuffers later replays them from these lists, so an
    // own entry must leave the enemy's list empty.
    EXPECT_EQ(ui.tOwnBufferArmatures.size(), 6u);
    EXPECT_TRUE(ui.tEnemyBufferArmatures.empty());
    for (engine::Node* b : badges) {
        engine::Node* bg = b->GetChildByName("badgeBg");
        EXPECT_TRUE(bg->IsVisible());
        // the skill's name, five characters at its longest ("斩击【初】"), lies on its badge
        ASSERT_EQ(bg->GetChildrenCount(), 1u);
        const auto name = testing_support::BoxOf(*bg->GetChildren().front());
        EXPECT_TRUE(name.Inside(testing_support::BoxOf(*bg))) << b->GetName() << ": " << name << " off " << testing_support::BoxOf(*bg);
    }
    // and the badges of a row keep apart
    EXPECT_FALSE(testing_support::BoxOf(*badges[0]->GetChildByName("badgeBg")).Overlaps(testing_support::BoxOf(*badges[1]->GetChildByName("badgeBg"))));
}

TEST_F(FightUITest, EnemyBadgesRunRightwardsAndGuildWordsStandRightOfCentre) {
    EnterBattle();
    FightUI& ui = UI();
    const FightRoundPlayData entry = PreFight(false, {}, {10010, 10011});
    bool done = false;
    ui.ShowUnionSkill(entry, entry.unionskill, [&] { done = true; });
    // Looked up straight after the call without a step, so the words must already be in the tree
    // when ShowUnionSkill returns.
    engine::Armature* word = FindArmature(ui.panelCardPerform, "effect_word1114");
    ASSERT_NE(word, nullptr);
    EXPECT_FLOAT_EQ(word->GetPosition().x, 0.65f * gDeviceLogicResolutionSize.width + 80);
    EXPECT_EQ(word->GetAnimation().GetCurrentMovementID(), "Animation2");
    // With skills to show, the callback waits for the display to finish. This is the opposite of
    // the empty list, which calls back before returning.
    EXPECT_FALSE(done);
    ASSERT_TRUE(RunUntil([&] { return done; }, 2));
    auto badges = Named(ui.panelRightTitle, "badge");
    ASSERT_EQ(badges.size(), 2u);
    EXPECT_EQ(badges[1]->GetPosition(), (engine::Vec2{105, -10}));
}

TEST_F(FightUITest, AnEmptyGuildListCallsBackAtOnceWithoutSound) {
    EnterBattle();
    // Taken after the battle is entered, so that sounds played on the way in do not count; the
    // test asks only that the call adds none.
    const std::size_t before = audio->Calls().size();
    int done = 0;
    UI().ShowUnionSkill(PreFight(true, {}), {}, [&] { ++done; });
    // No step lies between the call and this check, so the callback has to run inside
    // ShowUnionSkill itself.
    EXPECT_EQ(done, 1);
    EXPECT_EQ(audio->Calls().size(), before);
}

TEST_F(FightUITest, SkillNamesUseTheFontOfTheirRarity) {
    EnterBattle();
    FightUI& ui = UI();
    ui.ShowPreFightSkill(PreFight(true, {{10010, 10070}}), nullptr);
    std::vector<std::string> fonts;
    // Visits a node before its children and children in order, so the fonts come out in the order
    // of the skill ids. That is what ties fonts[0] to 10010 and fonts[1] to 10070.
    std::function<void(engine::Node*)> scan = [&](engine::Node* n) {
        if (auto* l = dynamic_cast<engine::BitmapLabel*>(n)) fonts.push_back(l->GetFntFile());
        for (const auto& c : n->GetChildren()) scan(c.Get());
    };
    for (engine::Node* n : ui.panelCardPerform->GetNodes()) scan(n);
    ASSERT_EQ(fonts.size(), 2u);
    EXPECT_NE(fonts[0].find("skill_blue.fnt"), std::string::npos);    // rarity 1
    EXPECT_NE(fonts[1].find("skill_yellow.fnt"), std::string::npos);  // rarity 2
}

TEST_F(FightUITest, FlashBuffersReplaysEveryBadgeOneAfterAnother) {
    EnterBattle();
    FightUI& ui = UI();
    // With both armature lists empty the call must return without touching an element; it also
    // must not leave anything behind that would disturb the replay below.
    ui.FlashBuffers();  // nothing pinned yet: nothing happens
    ui.ShowPreFightSkillMark({"a", "b"}, true, 1);
    ui.ShowPreFightSkillMark({"c"}, false, 1);
    // Raised only after the badges are pinned, so the speed scale of 2 found on them below must
    // have been set by FlashBuffers and not when they were made.
    ui.nPlaySpeed = 2;
    ui.FlashBuffers();
    for (const auto& f : ui.tOwnBufferArmatures) EXPECT_TRUE(f->IsVisible());
    EXPECT_FLOAT_EQ(ui.tEnemyBufferArmatures[0]->GetAnimation().GetSpeedScale(), 2.0f);
    // The two sides run side by side, so the first badge of both is playing after 0.06 s. The own
    // second one still waits its turn and has started by 0.06 + 0.05 = 0.11 s.
    Step(0.06f);
    EXPECT_TRUE(ui.tOwnBufferArmatures[0]->GetAnimation().IsPlaying());
    EXPECT_TRUE(ui.tEnemyBufferArmatures[0]->GetAnimation().IsPlaying());
    EXPECT_FALSE(ui.tOwnBufferArmatures[1]->GetAnimation().IsPlaying());
    Step(0.05f);
    EXPECT_TRUE(ui.tOwnBufferArmatures[1]->GetAnimation().IsPlaying());
}

// --- value changes ------------------------------------------------------------------------------

engine::BitmapLabel* Change(engine::BitmapLabel* label) {
    // The change number hangs on the label whose value it changes, under a fixed name. Null means
    // that no change is shown, which the tests also use to see that a number has been taken away
    // again.
    for (engine::Node* n : label->GetNodes()) {
        if (n->GetName() == "valueChange") return dynamic_cast<engine::BitmapLabel*>(n);
    }
    return nullptr;
}

TEST_F(FightUITest, AttackUpDefenceDownShowsRedAndBlueNumbersAndTheDefenceTint) {
    EnterBattle();
    FightUI& ui = UI();
    // Brings the generals on stage at once, since the tint and the buff animation need a portrait
    // to play on.
    ui.PortraitEnterScene(5, nullptr, true);
    ui.nPlaySpeed = 3.2f;
    PosEffectCfg cfg;
    // The order is attack, defence, attack change, defence change. So 620 and 70 go into the value
    // labels as they are, and +120 and -30 are written beside them; the change is not added to the
    // value shown.
    cfg.ownEffect = {620, 70, 120, -30};
    int done = 0;
    ui.ShowAddtionEffect(cfg, true, [&] { ++done; });
    EXPECT_EQ(ui.lblLeftDamage->GetText(), "620");
    EXPECT_EQ(ui.lblLeftDefence->GetText(), "70");
    engine::BitmapLabel* up = Change(ui.lblLeftDamage);
    engine::BitmapLabel* down = Change(ui.lblLeftDefence);
    ASSERT_TRUE(up && down);
    EXPECT_EQ(up->GetText(), "+120");
    EXPECT_NE(up->GetFntFile().find("number_red.fnt"), std::string::npos);
    // A rise starts 26 above the value and a fall 26 below it, and both move a further 30
    // outwards, to 56 and -56.
    EXPECT_EQ(up->GetPosition(), (engine::Vec2{0, 26}));
    EXPECT_EQ(down->GetText(), "-30");
    EXPECT_NE(down->GetFntFile().find("number_blue.fnt"), std::string::npos);
    EXPECT_EQ(down->GetPosition(), (engine::Vec2{0, -26}));
    engine::Armature* buff = FindArmature(ui.panelCardPerform, "jineng_1");
    ASSERT_NE(buff, nullptr);
    EXPECT_EQ(buff->GetAnimation().GetCurrentMovementID(), "Animation2");  // defence decides
    // The movement takes 0.3 s at speed 1, hence 0.3 / 3.2 = 0.09375 s here.
    Step(0.09375f);
    EXPECT_EQ(up->GetPosition(), (engine::Vec2{0, 56}));
    EXPECT_EQ(down->GetPosition(), (engine::Vec2{0, -56}));
    // About 0.2 s after the call, the portrait has reached the full tint. Unlike the numbers, the
    // tint's duration is not divided by the play speed.
    Step(0.11f);
    engine::Node* portrait = ui.sprCurrentOwnPortrait.Get();
    EXPECT_EQ(portrait->GetColor(), (engine::Color3{51, 102, 255}));  // the tint is fixed-time
    // Now about 0.4 s in. The numbers were due to go at 0.09375 + 0.15625 = 0.25 s, while the
    // portrait is still fading back and turns white only in the next step.
    Step(0.2f);
    EXPECT_EQ(Change(ui.lblLeftDamage), nullptr);  // gone 0.15625 s after arriving
    EXPECT_NE(portrait->GetColor(), (engine::Color3{255, 255, 255}));
    Step(0.35f);
    EXPECT_EQ(portrait->GetColor(), (engine::Color3{255, 255, 255}));
    ASSERT_TRUE(RunUntil([&] { return done > 0; }, 2));
    Step(1);
    EXPECT_EQ(done, 1);
}

// A skill changes attack and defence of both generals at once: the four numbers rise or fall
// beside their values at the same time and never run into one another, nor into the values and
// the names of the boards, on the way, whichever way each value goes.
TEST_F(FightUITest, TheNumbersOfOneChangeNeverOverlapOnTheirWay) {
    EnterBattle();
    FightUI& ui = UI();
    // Without portraits no buff animation or tint plays, so just the numbers and the boards are
    // left to measure.
    ui.PortraitExitScene(nullptr);
    Step(1);
    struct Ways {
        const char* name;
        std::int64_t attack, defence;
    };
    const Ways cases[] = {{"BothUp", 120, 80}, {"AttackUpDefenceDown", 120, -80}, {"AttackDownDefenceUp", -120, 80},
                          {"BothDown", -120, -80}};
    for (const Ways& c : cases) {
        SCOPED_TRACE(c.name);
        PosEffectCfg cfg;
        cfg.ownEffect = {4968, 1800, c.attack, c.defence};
        // The enemy's changes are ten times the own ones, for instance -1200 beside -120, so that
        // wider numbers are measured as well.
        cfg.enemyEffect = {12330, 13000, c.attack * 10, c.defence * 10};
        ui.ShowAddtionEffect(cfg, std::nullopt, nullptr);
        std::vector<engine::Node*> numbers;
        for (engine::BitmapLabel* value : {ui.lblLeftDamage, ui.lblLeftDefence, ui.lblRightDamage, ui.lblRightDefence}) {
            if (engine::BitmapLabel* n = Change(value)) numbers.push_back(n);
        }
        // A missing number would take its comparisons out of the loops below without failing them,
        // so the count is fixed first.
        ASSERT_EQ(numbers.size(), 4u);
        // what the board shows beside the numbers: the four values and the two names
        std::vector<engine::Node*> shown{ui.lblLeftDamage, ui.lblLeftDefence, ui.lblRightDamage, ui.lblRightDefence,
                                         ui.lblOwnCardName, ui.lblEnemyCardName};
        ui.lblOwnCardName->SetText("亚瑟王");
        ui.lblEnemyCardName->SetText("兰斯洛特");
        // The first round measures the starting positions, before any step. Twenty frames of 1/60
        // s make about 0.33 s, which covers the whole 0.3 s movement at speed 1, and the numbers
        // are still on their labels then, so the pointers collected above stay valid.
        for (int frame = 0; frame < 20; ++frame) {
            for (engine::Node* number : numbers) {
                for (engine::Node* other : shown) {
                    const testing_support::WorldBox a = testing_support::BoxOf(*number), b = testing_support::BoxOf(*other);
                    EXPECT_FALSE(a.Overlaps(b)) << "frame " << frame << ": " << dynamic_cast<engine::BitmapLabel*>(number)->GetText()
                                                << " " << a << " runs into " << other->GetName() << " " << b;
                }
            }
            for (std::size_t i = 0; i < numbers.size(); ++i) {
                // Starting at i + 1 compares a pair once and never a number with itself, which
                // gives 6 pairs for the four numbers.
                for (std::size_t j = i + 1; j < numbers.size(); ++j) {
                    const testing_support::WorldBox a = testing_support::BoxOf(*numbers[i]), b = testing_support::BoxOf(*numbers[j]);
                    // A box without area overlaps nothing, so an empty number would pass the next
                    // check without proving anything.
                    ASSERT_GT(a.Area(), 0.0f);
                    EXPECT_FALSE(a.Overlaps(b)) << "frame " << frame << ": " << dynamic_cast<engine::BitmapLabel*>(numbers[i])->GetText()
                                                << " " << a << " and " << dynamic_cast<engine::BitmapLabel*>(numbers[j])->GetText() << " " << b;
                }
            }
            Step(1.0f / 60);
        }
        // Lets the old numbers be taken off their labels. Otherwise Change could find the previous
        // case's number under the same name.
        Step(2);
    }
}

TEST_F(FightUITest, FractionalChangesAreFlooredAndWithoutAPortraitTheEffectEndsAtOnce) {
    EnterBattle();
    FightUI& ui = UI();
    // Flooring goes towards minus infinity, not towards zero: -0.5 becomes -1. In the other
    // direction 0.5 becomes 0, and a change of 0 is written as an empty text.
    auto half = ui.GenerateValueChangeLabel(-0.5);
    EXPECT_EQ(dynamic_cast<engine::BitmapLabel*>(half.Get())->GetText(), "-1");
    auto none = ui.GenerateValueChangeLabel(0.5);
    EXPECT_EQ(dynamic_cast<engine::BitmapLabel*>(none.Get())->GetText(), "");
    ui.PortraitExitScene(nullptr);
    Step(1);
    PosEffectCfg cfg;
    cfg.enemyEffect = {300, 90, 10, 0};
    int done = 0;
    ui.ShowAddtionEffect(cfg, std::nullopt, [&] { ++done; });
    // There is no portrait whose animation could report the end, so the callback must run before
    // the call returns; waiting for one would hold the battle up. The value label and the sound
    // are still served.
    EXPECT_EQ(done, 1);
    EXPECT_EQ(ui.lblRightDamage->GetText(), "300");
    EXPECT_EQ(Sounds(std::string(SoundMgr::EFFECT_BUFFER)), 1u);
}

TEST_F(FightUITest, BothPortraitsChangedTheOwnSideReports) {
    EnterBattle();
    FightUI& ui = UI();
    ui.PortraitEnterScene(5, nullptr, true);
    PosEffectCfg cfg;
    cfg.ownEffect = {600, 100, 100, 0};
    // Both sides have a change, so two effects run and two sounds are played, but only one of the
    // effects may report. Two reports would let whatever waits on the callback go on twice.
    cfg.enemyEffect = {100, 50, 0, -50};
    int done = 0;
    ui.ShowAddtionEffect(cfg, true, [&] { ++done; });
    ASSERT_TRUE(RunUntil([&] { return done > 0; }, 2));
    Step(1);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(Sounds(std::string(SoundMgr::EFFECT_BUFFER)), 2u);
}

TEST_F(FightUITest, TeamEffectsFlashTheMarkedAvatarsInVersusBattles) {
    EnterBattle();
    // The first argument makes this a versus layer, laid over the scene already entered; the
    // flashes are looked for in this layer's own avatar panels.
    FightUI& ui = MakeLayer(true, false, 0);
    PosEffectCfg cfg;
    // The first five entries mark positions 1 to 5 and the sixth gives the kind of effect, so here
    // positions 2 and 4 flash.
    cfg.enemyTeamEffect = engine::Value::array({0, 1, 0, 1, 0, 2});
    cfg.ownTeamEffect = engine::Value::array({1, 1, 1, 1, 1, 3});  // trigger rate: no avatar effect
    ui.ShowAddtionEffect(cfg, std::nullopt, nullptr);
    for (int pos = 1; pos <= 5; ++pos) {
        SCOPED_TRACE(pos);
        // Compares two truth values, so an unmarked avatar that flashes fails just as a marked one
        // that does not.
        EXPECT_EQ(FindArmature(ui.tPanelEnemyAvatars[pos], "jineng_1") != nullptr, pos == 2 || pos == 4);
        EXPECT_EQ(FindArmature(ui.tPanelOwnAvatars[pos], "jineng_1"), nullptr);
    }
}

// --- portraits, bars, descriptions --------------------------------------------------------------

TEST_F(FightUITest, GeneralsEnterAtOnceWithoutAnimation) {
    EnterBattle();
    FightUI& ui = UI();
    // Entering the battle has already brought the generals on, so they are sent off first. The
    // following call then starts from an empty stage.
    ui.PortraitExitScene(nullptr);
    Step(1);
    int done = 0;
    ui.PortraitEnterScene(5, [&] { ++done; }, true);
    EXPECT_EQ(done, 1);  // before returning
    ASSERT_TRUE(ui.sprCurrentOwnPortrait && ui.sprCurrentEnemyPortrait);
    // 313 from the edge, both at one height (on their boards, which stand at one height)
    EXPECT_EQ(ui.sprCurrentOwnPortrait->GetPosition().x, 313);
    EXPECT_EQ(ui.sprCurrentEnemyPortrait->GetPosition().x, gDeviceLogicResolutionSize.width - 313);
    EXPECT_EQ(ui.sprCurrentOwnPortrait->GetPosition().y, ui.sprCurrentEnemyPortrait->GetPosition().y);
    // without their art the portraits say whose they are, on their own nodes: their file, the
    // card's large picture that card cells show under a name label, stays without words
    for (bool own : {true, false}) {
        const auto* portrait = dynamic_cast<const engine::Sprite*>((own ? ui.sprCurrentOwnPortrait : ui.sprCurrentEnemyPortrait).Get());
        ASSERT_TRUE(portrait);
        // Position 5 is the one passed to PortraitEnterScene above, so the words must be that
        // general's name from the same side's team.
        const auto& team = own ? scene->tTeamConfig.ownTeam : scene->tTeamConfig.enemyTeam;
        EXPECT_EQ(portrait->GetArtWords(), ValueText(team.ResConfig.at(5)["cardName"]));
        EXPECT_FALSE(portrait->GetArtWords().empty());
        EXPECT_EQ(engine::PictureWords(portrait->GetImageName()), "");
    }
    EXPECT_EQ(ui.panelOwnInfo->GetPosition(), ui.inStageInfoPanelPos[0]);
    EXPECT_EQ(ui.panelEnemyInfo->GetPosition(), ui.inStageInfoPanelPos[1]);
    EXPECT_TRUE(ui.GetRootPanel()->FindByPath("panelLInfo/imgLTotalDamage")->IsVisible());
}

// A new player's first battles run with the guide's skip button in the bottom-right corner; the
// info boards of a monster battle stand at the foot of the screen too, beside it, so that neither
// hides the other, also while a board's figure is stretched.
TEST_F(FightUITest, TheGuidesSkipButtonLeavesTheInfoBoardsOfAMonsterBattleClear) {
    BeginnerGuide guide;
    // The guide is a local of this test and is set up before the battle, so its button is already
    // there when the boards are placed, and it is gone before the fixture is torn down.
    guide.Init();
    ASSERT_TRUE(guide.btnSkip);
    EnterBattle();
    FightUI& ui = UI();
    ui.PortraitExitScene(nullptr);
    Step(1);
    // The instant entrance puts the boards at their final places. With the slide they would be
    // measured somewhere on the way.
    ui.PortraitEnterScene(5, nullptr, true);
    const testing_support::WorldBox skip = testing_support::BoxOf(*guide.btnSkip);
    EXPECT_NEAR(skip.x1, gDeviceLogicResolutionSize.width, 0.5f) << "the skip sits in the bottom-right corner";
    EXPECT_NEAR(skip.y0, 0, 0.5f);
    for (const char* path : {"panelLInfo", "panelRInfo", "panelRInfo/panelRightDamage", "panelRInfo/panelRightDefence",
                             "panelRInfo/lblRightDefence", "panelRInfo/imgRTotalDefence"}) {
        engine::Widget* w = ui.GetRootPanel()->FindByPath(path);
        ASSERT_NE(w, nullptr) << path;
        const testing_support::WorldBox box = testing_support::BoxOf(*w);
        EXPECT_FALSE(box.Overlaps(skip)) << path << " lies under the skip";
    }
    EXPECT_FLOAT_EQ(ui.panelEnemyInfo->GetPosition().y, FightUI::kPveBoardY) << "a monster battle's boards stand at the foot";
    // the figure a skill compares is stretched to twice its height, upwards, never sideways
    engine::Widget* defence = ui.GetRootPanel()->FindByPath("panelRInfo/panelRightDefence");
    // A scaled child is measured through its world box, so the check sees the stretched figure and
    // not its layout size.
    defence->SetScaleY(2);
    EXPECT_FALSE(testing_support::BoxOf(*defence).Overlaps(skip));
}

TEST_F(FightUITest, GeneralsEnterAtDoubleSpeedAndTheEnemyPortraitReports) {
    EnterBattle();
    FightUI& ui = UI();
    ui.PortraitExitScene(nullptr);
    Step(1);
    ui.nPlaySpeed = 2;
    int done = 0;
    ui.PortraitEnterScene(5, [&] { ++done; });
    // The boards are set to their outside positions by the call itself and wait there briefly: at
    // double speed they still stand at 0.04 s and have moved by 0.06 s.
    EXPECT_EQ(ui.panelOwnInfo->GetPosition(), ui.outOfStageInfoPanelStartPos[0]);
    Step(0.04f);
    EXPECT_EQ(ui.panelOwnInfo->GetPosition(), ui.outOfStageInfoPanelStartPos[0]);
    Step(0.02f);
    EXPECT_NE(ui.panelOwnInfo->GetPosition(), ui.outOfStageInfoPanelStartPos[0]);
    Step(0.15f);
    // 0.04 + 0.02 + 0.15 = 0.21 s have passed and the entrance still runs; by 0.26 s the boards
    // are in place and the callback has come, once for both sides.
    EXPECT_EQ(done, 0);
    Step(0.05f);
    EXPECT_EQ(ui.panelOwnInfo->GetPosition(), ui.inStageInfoPanelPos[0]);
    EXPECT_EQ(done, 1);
    Step(1);
    EXPECT_EQ(done, 1);
}

TEST_F(FightUITest, PortraitsLeaveWithTheirBoards) {
    EnterBattle();
    FightUI& ui = UI();
    Step(1);
    ASSERT_TRUE(ui.sprCurrentOwnPortrait);
    int done = 0;
    ui.PortraitExitScene([&] { ++done; });
    // The total beside the board is hidden by the call itself, before any step, while the portrait
    // and the board take up to 0.75 s to leave.
    EXPECT_FALSE(ui.GetRootPanel()->FindByPath("panelLInfo/imgLTotalDamage")->IsVisible());
    Step(0.75f);
    EXPECT_EQ(done, 1);
    // The layer lets go of the portrait once it has left. The second call relies on that: it finds
    // nobody on stage and calls back before returning.
    EXPECT_FALSE(ui.sprCurrentOwnPortrait);
    EXPECT_EQ(ui.panelOwnInfo->GetPosition(), ui.outOfStageInfoPanelStartPos[0]);
    ui.PortraitExitScene([&] { ++done; });  // nothing on stage: at once
    EXPECT_EQ(done, 2);
}

TEST_F(FightUITest, BarsAndSkillDescriptions) {
    EnterBattle();
    FightUI& ui = UI();
    // The arguments are side, full points and present points: 500 of 2000 is 25 percent. The
    // second call gives 1250.5 of 1000, which is 125.05.
    ui.UpdateBlood(false, 2000, 500);
    EXPECT_FLOAT_EQ(ui.lbarBloodRightPlayer->GetPercent(), 25.0f);
    ui.UpdateBlood(true, 1000, 1250.5);
    EXPECT_FLOAT_EQ(ui.lbarBloodLeftPlayer->GetPercent(), 125.05f);  // passed on unclamped
    // Here true picks the right-hand label and false the left-hand one, whereas true in
    // UpdateBlood means the left bar.
    ui.ShowSkillDescription("攻击提升8%", true);
    EXPECT_TRUE(ui.lblRightSkillDesc->IsVisible());
    EXPECT_EQ(ui.lblRightSkillDesc->GetText(), "攻击提升8%");
    EXPECT_FALSE(ui.lblLeftSkillDesc->IsVisible());
    ui.ShowSkillDescription("x", false);
    EXPECT_TRUE(ui.lblLeftSkillDesc->IsVisible());
    ui.HideSkillDescription();
    EXPECT_FALSE(ui.lblLeftSkillDesc->IsVisible());
    EXPECT_FALSE(ui.lblRightSkillDesc->IsVisible());
}

}  // namespace
}  // namespace fight_ui_test

namespace fight_ui_test {
namespace {

TEST(FightUIChangeMarker, HoldsOnlyItsTwoKeys) {
    // The keys are looked up by name and return a reference to the matching field, so the
    // assignments below show up in m.haveEffect and m.isAdd.
    ChangeMarker m;
    m["haveEffect"] = true;
    m["isAdd"] = true;
    EXPECT_TRUE(m.haveEffect && m.isAdd);
    // Written out instead of using EXPECT_THROW, because the text of the error is checked too. If
    // nothing is thrown, ADD_FAILURE keeps the test from passing.
    try {
        m["isUp"] = true;
        ADD_FAILURE() << "an undeclared key was accepted";
    } catch (const engine::ScriptError& e) {
        EXPECT_STREQ(e.what(), "access undefine key isUp");
    }
}

}  // namespace
}  // namespace fight_ui_test
