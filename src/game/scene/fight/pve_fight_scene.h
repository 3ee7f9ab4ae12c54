#pragma once
// PVEFightScene: the battle against monsters (fight types 10 and above). It sets both teams up
// from the record (the own hit points are the team defence, the monsters' come from the record,
// a boss's maximum from the monster table), places the skeleton models, starts by itself, plays
// each round as a duel at the showdown point (walk in, skills, one attack each with the damage
// split over the model's hits, walk back) and writes its own battle report. Made and kept as
// FightScene says.
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "game/scene/fight/fight_scene.h"

class PVEFightScene : public FightScene {
public:
    static constexpr float monsterStandPosYPercent = 0.4f;

    void Init(const FightData& record, FightExitCallback exitCallback, std::shared_ptr<FightDelegate> delegate,
              int skipCode) override;
    void PreFightBattle(int index, FightStep done) override;
    void ResumeGuideFight() override;
    void SetPlaySpeed(float speed) override;
    void ShowFightResult() override;
    std::optional<FightLog> GenerateFightLog() override;

    std::vector<std::string> PreLoadTexturePlists() override;
    std::vector<std::string> PreLoadArmatureRes() override;
    std::vector<engine::Value> PreLoadOssels() override;

    bool isWorldBoss = false;
    bool bNotShowBufferEffect = false;
    std::int64_t ownFinalHp = 0;
    std::int64_t enemyFinalHp = 0;
    bool HasParkedGuideFight() const { return static_cast<bool>(funcGuideFightCallback); }
    engine::Node* GetBossNode() const { return bossNode_.Get(); }

    // The damage of the half (0 or negative) and the defender side's hit points after it.
    struct Damage {
        std::int64_t damage = 0;
        std::int64_t remaining = 0;
    };
    Damage GetCurrentRoundDamageValue(std::size_t index) const;
    // A floating damage number (nothing shows for 0 or more); `done` runs when it has gone.
    engine::RefPtr<engine::Node> GenerateValueChangeLabel(double value, FightStep done);

protected:
    void SetBackgroudImage() override;
    void InitScene(FightLoadResult& loaded) override;
    void FightPrepare() override;
    void Replay() override;
    void RemoveAllModels() override;
    void SetPauseAnimations(bool pause) override;
    void SkillTriggerModelTipsEffect(bool own, int position, FightStep done) override;
    void RoundStart(std::size_t index, std::int64_t round) override;
    void RoundProcess(std::size_t index, std::int64_t round) override;
    void RoundFinish(std::size_t index, std::int64_t round) override;
    void NextRound(std::int64_t round) override;
    void PlayHurtSound(std::int64_t index) override;

private:
    // Set-up (pve_fight_scene.cpp).
    void SetupOwnTeam();
    void SetupEnemyTeam();
    void SetupTeamValues();
    void AddSkillArmature(const engine::Value& modelRow);
    std::optional<int> BossModelPosition() const;
    engine::RefPtr<engine::SkeletonAnimation> TakeModel(std::vector<engine::RefPtr<engine::SkeletonAnimation>>& pool,
                                                        const engine::Value& modelRow);
    void PlaceModel(engine::SkeletonAnimation* model, engine::Node* node, float x, float sx, float sy);
    std::vector<engine::SkeletonAnimation*> Models() const;
    float ModelScaleX(bool own) const;
    float ModelScaleY(bool own) const;

    // Rounds (pve_fight_rounds.cpp).
    void BeginRoundEffectTip(std::size_t index, std::function<void(std::size_t)> begin);
    void RoleModelEnterFightPosition(std::size_t index, FightStep done);
    void RoleModelReset(std::size_t index, FightStep done);
    void PlayAttackAnimate(std::size_t index, std::int64_t round);
    void OnAttackEvent(const engine::SkeletonEvent& ev, struct AttackRun& run);
    void EndAttack(struct AttackRun& run);
    void UpdateBlood(std::size_t index, double hp);
    void PlayHurtAnimateOnNode(engine::Node* node);
    // The duel's spots: 150 beside the showdown point and kDuelBelowShowdown below it, in front
    // of the line of resting fighters: the full-size fighters' heads and names stay below the
    // resting fighters' heads, and their feet above the info boards at the screen's foot.
    static constexpr float kDuelBelowShowdown = 62;
    engine::Vec2 GetShowDownPos(bool own) const;
    int TriggerPosOf(std::size_t index) const;

    // Report (pve_fight_log.cpp).
    FightLogItem OpeningItem() const;
    void AddHalfLines(std::size_t index, std::int64_t& ownHp, std::int64_t& enemyHp, FightLogItem& item) const;
    std::string FighterName(bool own, std::int64_t cardId) const;

    FightStep funcGuideFightCallback;
    engine::RefPtr<engine::Node> bossNode_;
    std::int64_t nCurrentRound_ = -1;
};
