#pragma once
// PVPFightScene: the versus battle (fight types below 10: arena and ranked fights and their
// replays, the trial tower, guild-war replays, the opening's demonstration). It builds both
// sides' set-up from the record, stands five models a side on the centre line, and plays the
// record's five position duels: step forward, each half's skills, the judgment and the showdown
// the record's winner flag decides, step back. It writes its own battle report. Made and kept as
// FightScene says.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/scene/fight/fight_scene.h"

class PVPFightScene : public FightScene {
public:
    static constexpr float kModelScale = 0.6f;
    static constexpr float kFighterSpacing = 80;
    static constexpr float kShowdownGap = 150;
    static constexpr int kWinnerZOrder = 37;

    void Init(const FightData& record, FightExitCallback exitCallback, std::shared_ptr<FightDelegate> delegate,
              int skipCode) override;
    void SetPlaySpeed(float speed) override;
    std::optional<FightLog> GenerateFightLog() override;

    std::vector<std::string> PreLoadArmatureRes() override;
    std::vector<engine::Value> PreLoadOssels() override;

    // Slides of a large portrait; kept beside the layer's own slides, which are the ones used.
    void PortraitEnterSceneAnimate(engine::Node* node, bool isFromLeft, std::function<void(engine::Node*)> callback);
    void PortraitExitSceneAnimate(engine::Node* node, bool isGoLeft, std::function<void(engine::Node*)> callback);

    // Where a side's fighter stands in the duel: kShowdownGap beside the showdown point, on its
    // height. The scene's layout puts that point in front of the line of resting fighters, low
    // enough that the full-size duel's heads and names stay below the resting fighters' heads
    // and high enough that the info boards fit under its feet.
    engine::Vec2 DuelSpot(bool own) const;

protected:
    void SetBackgroudImage() override;
    void InitScene(FightLoadResult& loaded) override;
    void RemoveAllModels() override;
    void SetPauseAnimations(bool pause) override;
    void SkillTriggerModelTipsEffect(bool own, int position, FightStep done) override;
    void RoundStart(std::size_t index, std::int64_t round) override;
    void RoundFinish(std::size_t index, std::int64_t round) override;
    void PlayJudgment(FightStep done) override;

private:
    // Set-up (pvp_fight_scene.cpp).
    void SetupSide(bool own);
    void SetupTeamValues();
    engine::RefPtr<engine::SkeletonAnimation> GetModelById(std::vector<engine::RefPtr<engine::SkeletonAnimation>>& pool,
                                                           const engine::Value& modelId);
    void PlaceModel(bool own, int position, std::vector<engine::RefPtr<engine::SkeletonAnimation>>& pool);

    // Rounds (pvp_fight_rounds.cpp).
    bool Stopped() const { return isSkipFightPlay || nCurrentFightStage == FIGHT_STAGE_FINISH; }
    bool HasCard(std::size_t index) const;
    void BeginRoundEffectTip(int position, FightStep done);
    void RoleModelEnterFightPosition(int position, FightStep done);
    void PlayShowdown(int round, bool isOwnWin, FightStep done);
    void ModelCollision(int round, bool isOwnWin, FightStep done);
    void ChaseAndStrike(int round, bool isOwnWin, FightStep done);
    void OnStrikeEvent(const engine::SkeletonEvent& ev, struct StrikeRun& run);
    void RoleModelReset(int position, FightStep done);
    std::vector<engine::SkeletonAnimation*> Models() const;

    // Report (pvp_fight_log.cpp).
    FightLogItem OpeningItem() const;
    FightLogItem RoundItem(std::int64_t round) const;
    void AddHalfLines(const FightRoundPlayData& half, FightLogItem& item) const;
};
