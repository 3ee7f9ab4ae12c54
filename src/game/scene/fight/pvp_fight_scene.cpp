/*
 * Turns a versus record into a field of standing models and steers their speed and pausing. Init
 * works out both sides' art, model rows, skill effects and team totals before it hands over to the
 * base, because the two preload methods only list what that set-up stored. InitScene then receives
 * the loaded skeletons and deals them out to positions 1 to 5 of each side by model id. Later
 * calls keep no list of models: Models looks them up through the fighter nodes every time, and
 * RemoveAllModels forgets those nodes. The portrait slides at the end stand apart from this flow.
 */
#include "game/scene/fight/pvp_fight_scene.h"

#include <fmt/format.h>

#include "engine/action_composite.h"
#include "engine/action_instant.h"
#include "engine/action_interval.h"
#include "engine/ease.h"
#include "engine/log.h"
#include "engine/script_error.h"
#include "engine/sprite.h"
#include "game/common/global_const.h"
#include "game/common/path_cfg.h"
#include "game/scene/fight/fight_rows.h"
#include "game/scene/fight/fight_scene_file.h"

namespace {

constexpr float kBlendTime = 0.2f;
constexpr float kPortraitWidth = 626;

// The own side's figures are read from the entry's own half and the enemy's from its enemy half; a
// missing key counts as 0.
std::int64_t Block(const FightRoundPlayData& entry, bool own, const char* key) {
    return fight_rows::Int(own ? entry.ownPositionData : entry.enemyPositionData, key, 0);
}

}  // namespace

void PVPFightScene::Init(const FightData& record, FightExitCallback exitCallback,
                         std::shared_ptr<FightDelegate> delegate, int skipCode) {
    nCurrentFightStage = FIGHT_STAGE_IDLE;
    tFightRoundData = record.tFightRoundData;
    tPreFightBattleData = record.tPreFightData;
    tFightResultData = record.tFightResultData;
    tTeamData = record.tFightTeamData;
    tTeamConfig = {};
    tTeamConfig.enemyName = record.enemyName;
    tTeamConfig.enemyLevel = record.enemyLevel;
    tTeamConfig.ownName = record.ownName;
    tTeamConfig.ownLevel = record.ownLevel;
    // Both sides come before the base's Init. A card without a model row throws here, so the
    // base's set-up has not begun when the error leaves this method.
    SetupSide(true);
    SetupSide(false);
    SetupTeamValues();
    FightScene::Init(record, std::move(exitCallback), std::move(delegate), skipCode);
}

// The enemy's ids are card ids of the design tables, as the own side's are.
void PVPFightScene::SetupSide(bool own) {
    TeamConfig& side = SideConfig(own);
    for (const auto& [pos, cfg] : own ? tTeamData.ownTeam : tTeamData.enemyTeam) {
        engine::Value art = fight_rows::CardRes(cfg.cardId.value_or(-1));
        // Art without a modelId is looked up with an empty value, so it takes the same path as an
        // unknown model and ends in the error below if no row is found.
        std::optional<engine::Value> model = fight_rows::Model(art.contains("modelId") ? art["modelId"] : engine::Value());
        if (!model) {
            throw engine::ScriptError(fmt::format("PVPFightScene: no model row for the card {} at {} {}",
                                                  cfg.cardId.value_or(-1), own ? "own" : "enemy", pos));
        }
        side.ResConfig[pos] = art;
        side.modelConfig[pos] = *model;
        // Both "0", which also stands in for a missing entry, and an empty text mean that the
        // model has no skill effect. A file named "abc" gives
        // "<gEffectPath>/model_skills/abc/abc.ExportJson".
        const std::string file = fight_rows::Text(*model, "skillFileName", "0");
        if (file != "0" && !file.empty()) {
            tSkillArmatures.push_back(fmt::format("{}/model_skills/{}/{}.ExportJson", gEffectPath, file, file));
        }
    }
}

// A record without its pre-fight entries gives team totals of 0 rather than no battle.
void PVPFightScene::SetupTeamValues() {
    FightRoundPlayData none;
    // Entry 0 serves the own side and entry 1 the enemy. With one entry only, the own totals are
    // real and the enemy's are all 0, because `none` is read in place of the second.
    const FightRoundPlayData& first = tPreFightBattleData.size() > 0 ? tPreFightBattleData[0] : none;
    const FightRoundPlayData& second = tPreFightBattleData.size() > 1 ? tPreFightBattleData[1] : none;
    if (tPreFightBattleData.size() < 2) engine::LogWarn("battle: a versus record without both pre-fight entries");
    for (bool own : {true, false}) {
        const FightRoundPlayData& entry = own ? first : second;
        TeamConfig& side = SideConfig(own);
        side.attackValue = Block(entry, own, "attackBaseValue");
        side.defenceValue = Block(entry, own, "defenceBaseValue");
        side.attackAddtionValue = Block(entry, own, "attackAddtionValue");
        side.defenceAddtionValue = Block(entry, own, "defenceAddtionValue");
    }
}

// --- preloading -------------------------------------------------------------------------------

std::vector<std::string> PVPFightScene::PreLoadArmatureRes() {
    std::vector<std::string> list = FightScene::PreLoadArmatureRes();
    for (const char* name : {"tangkai", "fade1116_parti", "warvs1120"}) list.push_back(EffectFile(name));
    // Valid only after Init, which collects these paths one per card. Cards sharing a skill file
    // add the same path again, hence the pass through UniqueElement.
    list.insert(list.end(), tSkillArmatures.begin(), tSkillArmatures.end());
    return UniqueElement(list);
}

// One entry per occupied position, own and enemy in turn: a model used twice loads twice.
std::vector<engine::Value> PVPFightScene::PreLoadOssels() {
    std::vector<engine::Value> rows;
    // Duplicates must stay: PlaceModel takes a skeleton out of the pool for each fighter, so two
    // fighters of one model need two. Own cards at 1 and 3 and an enemy at 1 give the order own 1,
    // enemy 1, own 3.
    for (int i = 1; i <= 5; ++i) {
        for (bool own : {true, false}) {
            const auto& models = SideConfig(own).modelConfig;
            auto it = models.find(i);
            if (it != models.end()) rows.push_back(it->second);
        }
    }
    return rows;
}

// --- the field --------------------------------------------------------------------------------

void PVPFightScene::SetBackgroudImage() {
    std::string file;
    // An image id set for the battle wins over the fight type, so even a tower fight shows that
    // image when there is one.
    if (strBgImageId) {
        file = gMapsPath + "/" + *strBgImageId + ".pvr.ccz";
    } else if (nFightType == FightData::TOWER_FIGHT) {
        file = gMapsPath + "/battle_scene_bg_tower_bg.pvr.ccz";
    } else {
        file = gMapsPath + "/battle_scene_bg_pvp.pvr.ccz";
    }
    auto bg = engine::Sprite::Create(file);
    bg->SetScale(gScale);
    spriteBg = bg;
    nodeSceneCenter->AddChild(spriteBg);
}

engine::RefPtr<engine::SkeletonAnimation> PVPFightScene::GetModelById(
    std::vector<engine::RefPtr<engine::SkeletonAnimation>>& pool, const engine::Value& modelId) {
    // Skeletons are matched by their tag, which must therefore hold the model id. The match leaves
    // the pool, so no two fighters share a skeleton; an empty reference means none was left.
    const std::int64_t id = engine::AsInt(modelId).value_or(-1);
    for (auto it = pool.begin(); it != pool.end(); ++it) {
        if ((*it)->GetTag() != id) continue;
        // This reference is taken before the erase, which ends the pool's own hold on the
        // skeleton.
        auto model = *it;
        pool.erase(it);
        return model;
    }
    return {};
}

void PVPFightScene::PlaceModel(bool own, int position, std::vector<engine::RefPtr<engine::SkeletonAnimation>>& pool) {
    const auto& art = SideConfig(own).ResConfig;
    auto row = art.find(position);
    // An unoccupied position is normal and passes silently, while an occupied one without its
    // skeleton is logged and left empty, and the remaining positions are still filled.
    if (row == art.end()) return;
    auto model = GetModelById(pool, row->second.contains("modelId") ? row->second["modelId"] : engine::Value());
    if (!model) {
        engine::LogError("battle: no loaded skeleton for the {} card at {}", own ? "own" : "enemy", position);
        return;
    }
    model->SetStandInFigure({fight_rows::FighterName(row->second), own});
    // Blending is set for each direction separately, so both the start of an attack and the return
    // to idle fade over 0.2 seconds.
    model->SetMix("idle", "attack", kBlendTime);
    model->SetMix("attack", "idle", kBlendTime);
    model->SetAnimation(0, "idle", true);
    // The negative horizontal scale mirrors the enemy's model so that it faces the other way.
    model->SetScale(own ? kModelScale : -kModelScale, kModelScale);
    engine::Node* node = GetFighterNode(own, position);
    node->AddChild(engine::RefPtr<engine::Node>(model.Get()), 0, kModelTag);
    const engine::Size size = gDeviceLogicResolutionSize;
    // Position 1 stands 130 from the centre and position 5 stands 450. On a field 960 wide, own
    // position 1 is at x 350 and enemy position 1 at x 610, so higher positions stand further out.
    const float dx = 50 + kFighterSpacing * static_cast<float>(position);
    node->SetPosition(0.5f * size.width + (own ? -dx : dx), 0.5f * size.height);
    if (node->GetParent()) node->GetParent()->ReorderChild(node, MODEL_IDLE_ZORDER);
}

void PVPFightScene::InitScene(FightLoadResult& loaded) {
    // This is a copy: placing the models empties only the local pool, and loaded.ossels keeps its
    // full list.
    auto pool = loaded.ossels;
    for (int i = 1; i <= 5; ++i) {
        PlaceModel(true, i, pool);
        PlaceModel(false, i, pool);
    }
}

std::vector<engine::SkeletonAnimation*> PVPFightScene::Models() const {
    std::vector<engine::SkeletonAnimation*> models;
    for (bool own : {true, false}) {
        for (int i = 1; i <= 5; ++i) {
            // Positions without a model are left out, so an index in the result does not tell the
            // position.
            if (auto* m = ModelOf(GetFighterNode(own, i))) models.push_back(m);
        }
    }
    return models;
}

// The fighter nodes are forgotten with the models, so a step still pending finds nothing to move.
void PVPFightScene::RemoveAllModels() {
    FightScene::RemoveAllModels();
    nodeOwnFighterPos.clear();
    nodeEnemyFighterPos.clear();
}

void PVPFightScene::SetPlaySpeed(float speed) {
    FightScene::SetPlaySpeed(speed);
    // Only models standing at this moment get the new speed; one placed later would not get it
    // from this call.
    for (auto* model : Models()) model->SetTimeScale(speed);
}

void PVPFightScene::SetPauseAnimations(bool pause) {
    // Once the battle is being skipped, resuming is ignored as well as pausing.
    if (isSkipFightPlay) return;
    for (auto* model : Models()) model->SetPaused(pause);
}

// --- portrait slides --------------------------------------------------------------------------

void PVPFightScene::PortraitEnterSceneAnimate(engine::Node* node, bool isFromLeft,
                                              std::function<void(engine::Node*)> callback) {
    // Without a node the callback does not run either, so a caller must not wait for it.
    if (!node) return;
    const engine::Vec2 home = node->GetPosition();
    // The start is at x -313 or 313 in the parent's coordinates, not relative to the node's home.
    // The slide takes half a second at speed 1 and a quarter at speed 2, so nPlaySpeed must not be
    // 0.
    node->SetPosition(isFromLeft ? -kPortraitWidth / 2 : kPortraitWidth / 2, home.y);
    auto move = engine::MakeRef<engine::EaseExponentialOut>(engine::MakeRef<engine::MoveTo>(0.5f / nPlaySpeed, home));
    // The action runs only while the node lives, so the raw pointer is safe in it.
    node->RunAction(engine::MakeRef<engine::Sequence>(move, engine::MakeRef<engine::CallFunc>([node, callback] {
        if (callback) callback(node);
    })));
}

void PVPFightScene::PortraitExitSceneAnimate(engine::Node* node, bool isGoLeft,
                                             std::function<void(engine::Node*)> callback) {
    if (!node) return;
    // The target is x -626 or 626 in the parent's coordinates, at the present height. The node
    // stays attached there; removing it is left to the callback.
    const engine::Vec2 to{isGoLeft ? -kPortraitWidth : kPortraitWidth, node->GetPosition().y};
    auto move = engine::MakeRef<engine::EaseOut>(engine::MakeRef<engine::MoveTo>(0.5f / nPlaySpeed, to), 3.0f);
    node->RunAction(engine::MakeRef<engine::Sequence>(move, engine::MakeRef<engine::CallFunc>([node, callback] {
        if (callback) callback(node);
    })));
}
