#pragma once
// What a battle scene and the services it drives agree on: the in-battle layer (names, boards,
// portraits, bars, result panel) and the skill effect player. The scene calls them one step at a
// time; every operation that takes a continuation runs it exactly once, when its effect is over
// (at once when there is nothing to show). The layer turns the player's taps into calls back on
// the scene (FightScene's public operations).
//
// The layer and the skill effect player are built by their own modules, which install their
// makers here; a battle started before they are installed logs the missing one and does not play.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/node.h"
#include "engine/ref.h"
#include "engine/value.h"
#include "game/ui/fight/fight_data.h"

class FightScene;

using FightStep = std::function<void()>;

// One side's attack and defence in the duel being played: the values now and the change just made.
struct SideEffect {
    std::int64_t currentAttackValue = 0;
    std::int64_t currentDefenceValue = 0;
    std::int64_t addtionAttackValue = 0;
    std::int64_t addtionDefenceValue = 0;
};

// The duel values shown on the two info boards; "own" is always the player's side.
struct PosEffectCfg {
    SideEffect ownEffect;
    SideEffect enemyEffect;
    engine::Value ownTeamEffect = engine::Value::array();
    engine::Value enemyTeamEffect = engine::Value::array();
};

// Both sides' battle set-up as the scene builds it from the record.
struct FightTeamConfig {
    TeamConfig ownTeam;
    TeamConfig enemyTeam;
    engine::Value ownName = "", ownLevel = 0, enemyName = "", enemyLevel = 0;
};

// The starting screen's battle delegate; the scene only hands it to the layer.
class FightDelegate {
public:
    virtual ~FightDelegate() = default;
    // Reward rows listed before the record's own on the result panel.
    virtual std::vector<RewardItem> FightRewardData() { return {}; }
    virtual bool HasAskForHelp() const { return false; }
    virtual void OnAskForHelp() {}
};

// One section of a battle report.
struct FightLogItem {
    std::string title;
    std::vector<std::string> content;
};

struct FightLog {
    std::vector<FightLogItem> items;
    std::int64_t ownFinalHp = 0;
    std::int64_t enemyFinalHp = 0;
};

// The in-battle layer as a scene drives it.
class FightLayer {
public:
    virtual ~FightLayer() = default;

    // The touch group the scene adds to its UI node.
    virtual engine::Node* GetUILayer() = 0;
    // The play speed of the kept speed level, read right after the layer is made.
    virtual float GetPlaySpeed() const = 0;
    virtual void SetDelegate(std::shared_ptr<FightDelegate> delegate) = 0;

    virtual void PortraitEnterScene(int position, FightStep done, bool withoutAnimation = false) = 0;
    virtual void PortraitExitScene(FightStep done) = 0;
    virtual void FightPrepare() = 0;
    virtual void ShowFightStartButton() = 0;

    virtual void ShowUnionSkill(const FightRoundPlayData& entry, const std::vector<std::int64_t>& unionSkills,
                                FightStep done) = 0;
    virtual void ShowPreFightSkill(const FightRoundPlayData& entry, FightStep done) = 0;
    // own: the acting side, or none for the buffer effect that shows both.
    virtual void ShowAddtionEffect(const PosEffectCfg& values, std::optional<bool> own, FightStep done) = 0;
    virtual void FlashBuffers() = 0;

    virtual void ShowInfoBoard(bool own, const FightRoundPlayData& entry, bool animated, bool setValues) = 0;
    // Puts a side's info board off stage (a duel in which that side has no card).
    virtual void PlaceBoardOff(bool own) = 0;
    virtual void PlaySkillCondition(std::int64_t skillId, const FightRoundPlayData& half, FightStep done) = 0;
    virtual void PortraitShow(const FightRoundPlayData& half, FightStep done) = 0;
    virtual void PortraitGoback(const FightRoundPlayData& half, FightStep done) = 0;
    virtual void ShowSkillDescription(const std::string& text, bool own) = 0;
    virtual void HideSkillDescription() = 0;
    virtual void PlayJudgment(FightStep done) = 0;

    // The bar shows 100 x current / maximum percent; a hit's share may be fractional.
    virtual void UpdateBlood(bool own, std::int64_t maximum, double current) = 0;
    virtual void ShowRoundResultOnAvatar(int position, bool ownWon) = 0;
    virtual void ShowFightResult(const FightResultData& result, bool immediately) = 0;
};

// What the layer's maker is given: the loaded FightUI.json root and the scene's set-up.
struct FightLayerSetup {
    engine::RefPtr<engine::Node> rootWidget;
    FightScene* scene = nullptr;
    bool isPvP = false;
    const FightTeamConfig* teamConfig = nullptr;
    bool isDemoFight = false;
    int skipCode = 0;
};

// Shows one fighting skill at a time over the acting side's portrait.
class SkillEffectPlayer {
public:
    virtual ~SkillEffectPlayer() = default;
    // Makes the effect objects reused for every skill of the battle (after loading).
    virtual void Init() = 0;
    // A node for the caller to place; `done` runs once when the effect has ended.
    virtual engine::RefPtr<engine::Node> PlaySkill(std::int64_t skillId, FightStep done) = 0;
    virtual void SetPlaySpeed(float speed) = 0;
    virtual void Destroy() = 0;
};

using FightLayerMaker = std::function<std::unique_ptr<FightLayer>(const FightLayerSetup&)>;
using SkillEffectPlayerMaker = std::function<std::unique_ptr<SkillEffectPlayer>()>;

// Installed by the modules that build them (and by tests); an empty maker uninstalls.
void SetFightLayerMaker(FightLayerMaker maker);
void SetSkillEffectPlayerMaker(SkillEffectPlayerMaker maker);
const FightLayerMaker& GetFightLayerMaker();
const SkillEffectPlayerMaker& GetSkillEffectPlayerMaker();
