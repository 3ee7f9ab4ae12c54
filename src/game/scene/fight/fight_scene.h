#pragma once
// FightScene: the base of the battle scenes. One scene plays one battle record: it builds the
// field from the editor scene "FightScene.json", loads the battle's resources behind the loading
// screen, builds the in-battle layer, runs the four stages (idle, pre-fight, fight, finish) as a
// chain of continuations, and hands the result over once. The subclasses (monster battles here,
// versus battles elsewhere) fill the record fields and replace the hooks.
//
// Made by the fight entry with MakeRef, then Init and SetBackgroud; its root node keeps it alive
// from then on, and removing the root with clean-up tears it down (Destroy). Every callback of a
// battle is an action, animation event or layer continuation under the root, so none reaches a
// torn-down scene; the one scheduler entry (the two-frame wait) is unscheduled in Destroy.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/skeleton_animation.h"
#include "engine/node.h"
#include "engine/ref.h"
#include "engine/scene.h"
#include "engine/scheduler.h"
#include "game/scene/fight/fight_layer.h"
#include "game/scene/fight/fight_loading.h"
#include "game/ui/fight/fight_data.h"

inline constexpr int FIGHT_STAGE_IDLE = -1;
inline constexpr int FIGHT_STAGE_PREFIGHT = 1;
inline constexpr int FIGHT_STAGE_FIGHT = 2;
inline constexpr int FIGHT_STAGE_FINISH = 3;

// (isOwnWin, monsterHp, screen id to open after leaving or -1)
using FightExitCallback = std::function<void(bool, std::int64_t, int)>;

class FightScene : public engine::Ref {
public:
    static constexpr int MODEL_IDLE_ZORDER = 10;
    static constexpr int MODEL_FIGHT_ZORDER = 36;
    static constexpr int kModelTag = 11;
    static constexpr int kUINodeTag = 10201;
    static constexpr int kFloorZOrder = -1000;  // below every node of the scene file

    FightScene();
    ~FightScene() override;

    // --- what the fight entry and the in-battle layer call ------------------------------------
    // The subclass fills the record fields first, then calls this.
    virtual void Init(const FightData& record, FightExitCallback exitCallback,
                      std::shared_ptr<FightDelegate> delegate, int skipCode);
    void SetBackgroud(std::optional<std::string> bgImageId) { strBgImageId = std::move(bgImageId); }
    engine::Node* GetRootNode() const { return rootNode.Get(); }
    void FightStart();
    virtual void ShowFightStartEffect() {}
    virtual void SetPlaySpeed(float speed);
    void SkipFight();
    virtual std::optional<FightLog> GenerateFightLog() { return std::nullopt; }
    void ExitFight(int openUIId = -1);
    void FightReplay();
    virtual void PreFightBattle(int index, FightStep done);
    // Only the monster scene parks a round for the fight tutorial.
    virtual void ResumeGuideFight() {}
    virtual void ShowFightResult();

    // --- fields the layer and the tests read ---------------------------------------------------
    bool isPvP = false;
    bool isDemoFight = false;
    int nFightType = 0;
    bool isSkipFightPlay = false;
    bool isBossBattle = false;
    int nCurrentFightStage = FIGHT_STAGE_IDLE;
    std::size_t nCurrentRoundDataIndex = 0;  // 1-based; 0 before set-up
    float nPlaySpeed = 1;
    int nBattleCountInRound = 0;
    std::vector<FightRoundPlayData> tFightRoundData;      // [i-1] is half i
    std::vector<FightRoundPlayData> tPreFightBattleData;  // [0] own, [1] enemy
    FightResultData tFightResultData;
    FightTeamData tTeamData;
    FightTeamConfig tTeamConfig;
    PosEffectCfg tLastPosEffectCfg;
    std::vector<std::string> tSkillArmatures;
    std::optional<std::string> strBgImageId;
    int nSkipCode = 0;

    FightLayer* GetFightUI() const { return oFightUI.get(); }
    engine::Node* GetEffectLayer() const { return layerEffect.Get(); }
    engine::Node* GetFighterNode(bool own, int position) const;
    bool IsDestroyed() const { return destroyed_; }

    // --- set-up hooks, in the order the base asks them -----------------------------------------
    virtual std::vector<std::string> PreLoadTexturePlists();
    virtual std::vector<std::string> PreLoadImages() { return {}; }
    virtual std::vector<std::string> PreLoadArmatureRes();
    virtual std::vector<engine::Value> PreLoadOssels() { return {}; }
    static std::vector<std::string> UniqueElement(const std::vector<std::string>& list);

protected:
    virtual void SetBackgroudImage();
    virtual void InitScene(FightLoadResult& /*loaded*/) {}
    virtual void FightPrepare();
    virtual void Replay() { PreFightBattle(1, [] {}); }
    virtual void RemoveAllModels();
    virtual void SetPauseAnimations(bool /*pause*/) {}
    virtual void SkillTriggerModelTipsEffect(bool own, int position, FightStep done);
    virtual void RoundStart(std::size_t /*index*/, std::int64_t /*round*/) {}
    virtual void RoundProcess(std::size_t index, std::int64_t round) { RoundFinish(index, round); }
    virtual void RoundFinish(std::size_t index, std::int64_t round);
    virtual void NextRound(std::int64_t round);
    virtual void PlayJudgment(FightStep /*done*/) {}
    virtual void PlayHurtSound(std::int64_t index);

    // --- shared playback steps (fight_scene_rounds.cpp) ----------------------------------------
    void TriggerSkill(const FightRoundPlayData& half, FightStep done);
    void FightUnionSkill(const FightRoundPlayData& entry, FightStep done);
    void TriggerPreFightSkill(const FightRoundPlayData& entry, FightStep done);
    void ShowPreFightSkill(const FightRoundPlayData& entry, FightStep done);
    void ShowPreFightSkillAddtionEffect(const FightRoundPlayData& entry, FightStep done);
    void TriggerFightingSkill(const FightRoundPlayData& half, FightStep done);
    void ShowAddtionEffect(const FightingSkill& skill, bool own, FightStep done);
    bool ProcessSkillAddtionValue(const FightingSkill& skill, bool own);
    void RoundDataInit(std::size_t index);
    void ShowPreFightBufferEffect(std::size_t index, FightStep done);
    void ProcessBufferAddtionValue(std::size_t index);
    engine::RefPtr<engine::Node> GenerateHurtEffect(bool isCritHit);
    void DelayExecuteFunc(float seconds, FightStep step);
    // An armature playing `movement` at the play speed, removed at its frame event `endEvent`,
    // after which `done` runs.
    engine::RefPtr<engine::Node> PlayOnceEffect(const std::string& armature, FightStep done,
                                                const std::string& movement = "Animation1",
                                                const std::string& endEvent = "aniFinish");
    const FightRoundPlayData* Half(std::size_t index) const;
    const TeamConfig& SideConfig(bool own) const { return own ? tTeamConfig.ownTeam : tTeamConfig.enemyTeam; }
    TeamConfig& SideConfig(bool own) { return own ? tTeamConfig.ownTeam : tTeamConfig.enemyTeam; }
    void SetModelsVisible(bool visible);
    static engine::SkeletonAnimation* ModelOf(engine::Node* fighterNode);

    // --- the field ------------------------------------------------------------------------------
    engine::RefPtr<engine::Node> rootNode;
    std::unique_ptr<FightLayer> oFightUI;
    engine::RefPtr<engine::Node> layerEffect;
    engine::RefPtr<engine::Node> spriteBg;
    std::unique_ptr<SkillEffectPlayer> skillMgr;
    engine::Node* nodeSceneCenter = nullptr;
    engine::Node* nodeForeground = nullptr;
    engine::Node* nodeCardPerform = nullptr;
    engine::Node* nodeCenter = nullptr;
    engine::Node* nodeShowdown = nullptr;
    engine::Node* nodeOwnPortrait = nullptr;
    engine::Node* nodeEnemyPortrait = nullptr;
    engine::Node* nodeOwnModelRoot = nullptr;
    engine::Node* nodeEnemyModelRoot = nullptr;
    engine::Node* nodeUI = nullptr;
    // By position 1 to 5; held so that a removed fighter node stays valid until forgotten.
    std::map<int, engine::RefPtr<engine::Node>> nodeOwnFighterPos, nodeEnemyFighterPos;
    std::map<int, engine::Vec2> ownModelPositions, enemyModelPositions;
    FightExitCallback funcExitCallback;
    std::shared_ptr<FightDelegate> oDelegate;
    std::optional<FightLog> tFightLogData;

private:
    bool BuildRoot();
    void FindFieldNodes();
    void AddFloor();
    void SetFightPositions();
    void StartLoading();
    void InitUI(FightLoadResult& loaded);
    bool CreateFightUI(FightLoadResult& loaded);
    void Destroy();

    FightLoadResult tLoadResult;
    engine::ScheduleHandle initFuncHandler = engine::kNoSchedule;
    bool destroyed_ = false;
};
