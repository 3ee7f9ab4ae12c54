// The shared playback steps as a monster battle drives them: the pre-fight additions, the skills of
// a half with their duel values, the buffer effect and the voice before the skills.
#include "game/scene/fight/fight_harness.h"

namespace fight_test {
namespace {

RecordBuilder::HalfSpec H(int pos, int attack, int crit = 0, std::vector<std::pair<int, int>> skills = {}) {
    return RecordBuilder::H(pos, attack, crit, std::move(skills));
}

class FightPlaybackTest : public FightHarness {
protected:
    bool PlayToResult() {
        return RunUntil([&] { return layer->results > 0; });
    }
    // The values of the n-th ShowAddtionEffect whose side is `which` ("own", "enemy", "both").
    const PosEffectCfg* Effect(const std::string& which, std::size_t n = 0) const {
        std::size_t seen = 0, k = 0;
        for (const auto& t : layer->trace) {
            if (t.rfind("ShowAddtionEffect:", 0) != 0) continue;
            if (t == "ShowAddtionEffect:" + which && seen++ == n) return &layer->effects[k];
            ++k;
        }
        return nullptr;
    }
};

TEST_F(FightPlaybackTest, PreFightCardsShowTheOwnTeamAdditionsOverItsTotals) {
    RecordBuilder b;
    b.ownAttack = 500;
    b.ownDefence = 1000;
    b.ownDefenceUp = 90;
    b.preFightSkills = {{1, 10010}, {5, 10012}};
    b.rounds = {{H(1, 100), H(1, 50)}};
    Enter(b.Record());
    ASSERT_TRUE(PlayToResult());
    EXPECT_EQ(layer->Count("ShowPreFightSkill:own"), 1u) << "both cards' tips end before the cards show";
    EXPECT_EQ(layer->Count("ShowPreFightSkill:enemy"), 0u) << "the monsters' pre-fight phase never plays";
    EXPECT_TRUE(Played("skill_start1.mp3"));
    const PosEffectCfg* add = Effect("own");
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(add->ownEffect.currentAttackValue, 500);
    EXPECT_EQ(add->ownEffect.currentDefenceValue, 1000) << "the values before the additions";
    EXPECT_EQ(add->ownEffect.addtionDefenceValue, 90);
    EXPECT_EQ(add->enemyEffect.addtionAttackValue, 0);
    EXPECT_EQ(add->enemyEffect.currentAttackValue, 300);
}

TEST_F(FightPlaybackTest, APreFightPhaseWithoutCardsShowsNoAdditions) {
    RecordBuilder b;
    b.unionSkills = {10010};
    b.rounds = {{H(1, 100), H(1, 50)}};
    Enter(b.Record());
    ASSERT_TRUE(PlayToResult());
    EXPECT_EQ(layer->Count("ShowUnionSkill:own:1"), 1u);
    EXPECT_EQ(layer->Count("ShowPreFightSkill"), 0u);
    EXPECT_EQ(Effect("own"), nullptr) << "the first value change is the buffer effect";
}

TEST_F(FightPlaybackTest, ASecondSkillIsMeasuredFromTheFirstSkillsAfterValues) {
    RecordBuilder b;
    b.rounds = {{H(1, 100, 0, {{10010, 150}, {10012, 400}}), H(1, 50)}};
    Enter(b.Record());
    ASSERT_TRUE(PlayToResult());
    EXPECT_EQ(skills->played, (std::vector<std::int64_t>{10010, 10012}));
    const PosEffectCfg* first = Effect("own", 0);
    const PosEffectCfg* second = Effect("own", 1);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->ownEffect.addtionAttackValue, 50);
    EXPECT_EQ(first->ownEffect.currentAttackValue, 150);
    EXPECT_EQ(second->ownEffect.addtionAttackValue, 250);
    EXPECT_EQ(second->ownEffect.currentAttackValue, 400);
    EXPECT_EQ(layer->Count("PlaySkillCondition"), 2u);
    EXPECT_EQ(layer->Count("PortraitGoback"), 2u);
    EXPECT_EQ(layer->Count("HideSkillDescription"), 2u);
}

TEST_F(FightPlaybackTest, TheBufferEffectShowsTheOwnGainOverTheTeamBaseAndNoMonsterGain) {
    RecordBuilder b;
    b.rounds = {{H(1, 180), H(1, 50)}};  // the team record gives position 1 a base attack of 100
    Enter(b.Record());
    ASSERT_TRUE(PlayToResult());
    const PosEffectCfg* buffer = Effect("both");
    ASSERT_NE(buffer, nullptr);
    EXPECT_EQ(buffer->ownEffect.currentAttackValue, 180);
    EXPECT_EQ(buffer->ownEffect.addtionAttackValue, 80);
    EXPECT_EQ(buffer->ownEffect.addtionDefenceValue, 0);
    EXPECT_EQ(buffer->enemyEffect.addtionAttackValue, 0) << "monsters gain nothing before the fight";
    EXPECT_EQ(layer->Count("FlashBuffers"), 1u);
}

TEST_F(FightPlaybackTest, AHalfWithoutSkillsPlaysNoTipNoVoiceAndNoSkill) {
    RecordBuilder b;
    b.rounds = {{H(1, 100), H(1, 50)}};
    Enter(b.Record());
    ASSERT_TRUE(PlayToResult());
    EXPECT_TRUE(skills->played.empty());
    EXPECT_FALSE(Played("voice/")) << "card 10011's model has a voice, but the half fires no skill";
    EXPECT_EQ(layer->Count("PortraitShow"), 0u);
}

TEST_F(FightPlaybackTest, TheModelsArePausedWhileAHalfsSkillsPlay) {
    RecordBuilder b;
    b.rounds = {{H(1, 100, 0, {{10010, 150}}), H(1, 50)}};
    Enter(b.Record());
    ASSERT_TRUE(RunUntil([&] { return Loaded(); }, 5));
    engine::RefPtr<engine::Node> own(scene->GetFighterNode(true, 1));
    auto* model = dynamic_cast<engine::SkeletonAnimation*>(own->GetChildByTag(11));
    ASSERT_NE(model, nullptr);
    ASSERT_TRUE(RunUntil([&] { return !skills->played.empty(); }));
    EXPECT_TRUE(model->State().IsPaused());
    ASSERT_TRUE(RunUntil([&] { return model->State().CurrentName() == "attack"; }, 10));
    EXPECT_FALSE(model->State().IsPaused()) << "resumed before the attack";
}

TEST_F(FightPlaybackTest, AHalfWithSkillsPlaysTheActingModelsVoiceBeforeThem) {
    RecordBuilder b;
    b.rounds = {{H(1, 100, 0, {{10010, 150}}), H(1, 50)}};
    Enter(b.Record());
    ASSERT_TRUE(PlayToResult());
    EXPECT_TRUE(Played("voice/arthur.mp3"));
    EXPECT_TRUE(Played("skill_start2.mp3"));
}

}  // namespace
}  // namespace fight_test
