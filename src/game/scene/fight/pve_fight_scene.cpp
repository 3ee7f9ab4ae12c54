/*
 * Turns a fight record into a monster battle on screen and drives it from the opening to the
 * result. Init fills tTeamConfig first, and the preload lists, InitScene and the health bars all
 * read from it. Preloading asks for one skeleton per model row, and InitScene then hands those
 * skeletons out by model id, so both must pick the same fighters. PreFightBattle leads into the
 * rounds, and ShowFightResult closes the battle once, with the stage value FIGHT_STAGE_FINISH as
 * its guard.
 */
#include "game/scene/fight/pve_fight_scene.h"

#include <fmt/format.h>

#include "engine/action_composite.h"
#include "engine/action_instant.h"
#include "engine/action_interval.h"
#include "engine/log.h"
#include "engine/script_error.h"
#include "engine/sprite.h"
#include "game/common/global_const.h"
#include "game/common/path_cfg.h"
#include "game/data/data_manager.h"
#include "game/scene/fight/fight_rows.h"
#include "game/scene/fight/fight_scene_file.h"

namespace {

// Serves both as the fallback map name and as the one map that gets the foreground sprite in
// SetBackgroudImage.
constexpr char kDefaultBackground[] = "fight_battlefield";

// Reads one figure from the side's block of a pre-fight entry; 0 is passed as the default for an
// absent key.
std::int64_t Block(const FightRoundPlayData& entry, bool own, const char* key) {
    return fight_rows::Int(own ? entry.ownPositionData : entry.enemyPositionData, key, 0);
}

}  // namespace

void PVEFightScene::Init(const FightData& record, FightExitCallback exitCallback,
                         std::shared_ptr<FightDelegate> delegate, int skipCode) {
    nCurrentFightStage = FIGHT_STAGE_FIGHT;
    isBossBattle = record.fightType == FightData::BOSS_FIGHT;
    nSkipCode = skipCode;
    tTeamData = record.tFightTeamData;
    tPreFightBattleData = record.tPreFightData;
    tFightRoundData = record.tFightRoundData;
    tFightResultData = record.tFightResultData;
    // Order matters from here: SetupTeamValues computes the own currentHp that ownFinalHp copies
    // below, and the base Init runs last, when the team tables are already filled.
    SetupOwnTeam();
    SetupEnemyTeam();
    SetupTeamValues();
    // A result that carries no monsterHp counts as 0 hit points left.
    enemyFinalHp = tFightResultData.monsterHp.value_or(0);
    ownFinalHp = tTeamConfig.ownTeam.currentHp;
    FightScene::Init(record, std::move(exitCallback), std::move(delegate), skipCode);
}

void PVEFightScene::AddSkillArmature(const engine::Value& modelRow) {
    // The text "0" stands for no skill effect, as an empty one does. A file named fire would give
    // gEffectPath/model_skills/fire/fire.ExportJson.
    const std::string file = fight_rows::Text(modelRow, "skillFileName", "0");
    if (file == "0" || file.empty()) return;
    tSkillArmatures.push_back(fmt::format("{}/model_skills/{}/{}.ExportJson", gEffectPath, file, file));
}

void PVEFightScene::SetupOwnTeam() {
    for (const auto& [pos, cfg] : tTeamData.ownTeam) {
        engine::Value art = fight_rows::CardRes(cfg.cardId.value_or(-1));
        // The art is stored even if no model is found. Such a fighter still has a name in the
        // report but gets no skeleton, because preloading and placing go by modelConfig.
        tTeamConfig.ownTeam.ResConfig[pos] = art;
        if (auto model = fight_rows::Model(art.contains("modelId") ? art["modelId"] : engine::Value())) {
            tTeamConfig.ownTeam.modelConfig[pos] = *model;
            AddSkillArmature(*model);
        }
    }
}

// A monster whose rows are missing stays off the field; its halves still play their values.
void PVEFightScene::SetupEnemyTeam() {
    for (const auto& [pos, cfg] : tTeamData.enemyTeam) {
        // monsterId wins over cardId; with neither set the lookup runs with -1.
        const std::int64_t id = cfg.monsterId.value_or(cfg.cardId.value_or(-1));
        std::optional<engine::Value> art = fight_rows::MonsterRes(id);
        std::optional<engine::Value> monster = fight_rows::Monster(id);
        if (!art || !monster) continue;
        (*art)["name"] = (*monster)["name"];
        (*art)["level"] = (*monster)["level"];
        (*art)["cardName"] = (*monster)["name"];
        (*art)["cardId"] = id;
        (*art)["sex"] = (*monster)["sex"];
        // By now the art row carries the monster's own name under both "name" and "cardName", so
        // code that reads a card's fields works for monsters too.
        tTeamConfig.enemyTeam.ResConfig[pos] = *art;
        if (auto model = fight_rows::Model(art->contains("modelId") ? (*art)["modelId"] : engine::Value())) {
            tTeamConfig.enemyTeam.modelConfig[pos] = *model;
            AddSkillArmature(*model);
        }
        // One monster of this type marks the whole battle; InitScene then draws the boss smaller
        // and nearer the middle.
        if (fight_rows::Int(*monster, "monsterType") == 12) isWorldBoss = true;
    }
}

// A record without its pre-fight entries gives team totals of 0.
void PVEFightScene::SetupTeamValues() {
    TeamConfig& own = tTeamConfig.ownTeam;
    TeamConfig& enemy = tTeamConfig.enemyTeam;
    FightRoundPlayData none;
    // The own figures come from the first pre-fight entry and the enemy's from the second. A
    // missing entry is replaced by the empty local, which gives zeros.
    const FightRoundPlayData& first = tPreFightBattleData.size() > 0 ? tPreFightBattleData[0] : none;
    const FightRoundPlayData& second = tPreFightBattleData.size() > 1 ? tPreFightBattleData[1] : none;
    own.attackValue = Block(first, true, "attackBaseValue");
    own.defenceValue = Block(first, true, "defenceBaseValue");
    own.attackAddtionValue = Block(first, true, "attackAddtionValue");
    own.defenceAddtionValue = Block(first, true, "defenceAddtionValue");
    // Own hit points are the total defence: a base of 900 with an addition of 100 starts the bar
    // at 1000 of 1000.
    own.maxHp = own.defenceValue + own.defenceAddtionValue;
    own.currentHp = own.maxHp;
    enemy.attackValue = Block(second, false, "attackBaseValue");
    enemy.defenceValue = Block(second, false, "defenceBaseValue");
    enemy.attackAddtionValue = Block(second, false, "attackAddtionValue");
    enemy.defenceAddtionValue = Block(second, false, "defenceAddtionValue");
    const std::int64_t hp = second.hp.IsSet() ? second.hp() : 0;
    enemy.maxHp = hp;
    enemy.currentHp = hp;
    // An ordinary fight keeps the recorded hp as the maximum too, so its enemy bar starts full.
    if (!isBossBattle) return;
    // The captain stands at position 5; a record without one is led by its first monster.
    auto captain = tTeamData.enemyTeam.find(5);
    if (captain == tTeamData.enemyTeam.end()) captain = tTeamData.enemyTeam.begin();
    std::optional<engine::Value> row;
    if (captain != tTeamData.enemyTeam.end()) row = fight_rows::Monster(captain->second.monsterId.value_or(-1));
    if (row) {
        // Only the maximum changes; currentHp stays as recorded. With a health of 5000 and a
        // recorded hp of 3200 the bar starts at 3200 of 5000.
        enemy.maxHp = fight_rows::Int(*row, "health");
    } else {
        engine::LogError("battle: a boss fight without its captain's monster row; the bar starts full");
    }
}

// --- preloading -------------------------------------------------------------------------------

std::vector<std::string> PVEFightScene::PreLoadTexturePlists() {
    std::vector<std::string> list{gImagesPath + "/fight_common.plist"};
    // Boss fights never add the foreground sprite, so they do without its sheet.
    if (!isBossBattle) list.push_back(gMapsPath + "/battle_scene_fg.plist");
    return list;
}

std::vector<std::string> PVEFightScene::PreLoadArmatureRes() {
    std::vector<std::string> list = FightScene::PreLoadArmatureRes();
    list.push_back(gEffectPath + "/hit1115/hit1115.ExportJson");
    list.insert(list.end(), tSkillArmatures.begin(), tSkillArmatures.end());
    // Fighters that share a skill file have each added the same path, so the list is reduced to
    // distinct entries.
    return UniqueElement(list);
}

// The boss is drawn with the model of its captain, or of the first placed monster without one.
std::optional<int> PVEFightScene::BossModelPosition() const {
    const auto& models = tTeamConfig.enemyTeam.modelConfig;
    if (models.count(5)) return 5;
    if (!models.empty()) return static_cast<int>(models.begin()->first);
    return std::nullopt;
}

std::vector<engine::Value> PVEFightScene::PreLoadOssels() {
    std::vector<engine::Value> rows;
    for (int i = 1; i <= 5; ++i) {
        auto it = tTeamConfig.ownTeam.modelConfig.find(i);
        if (it != tTeamConfig.ownTeam.modelConfig.end()) rows.push_back(it->second);
    }
    if (isBossBattle) {
        // A boss fight loads a single enemy skeleton even if several monsters have models,
        // matching the single one InitScene takes.
        if (auto pos = BossModelPosition()) rows.push_back(tTeamConfig.enemyTeam.modelConfig.at(*pos));
        return rows;
    }
    for (int i = 1; i <= 5; ++i) {
        auto it = tTeamConfig.enemyTeam.modelConfig.find(i);
        if (it != tTeamConfig.enemyTeam.modelConfig.end()) rows.push_back(it->second);
    }
    return rows;
}

// --- the field --------------------------------------------------------------------------------

engine::RefPtr<engine::SkeletonAnimation> PVEFightScene::TakeModel(
    std::vector<engine::RefPtr<engine::SkeletonAnimation>>& pool, const engine::Value& modelRow) {
    // Loaded skeletons are recognised by their tag, which is compared with the model row's id.
    const std::int64_t id = fight_rows::Int(modelRow, "id", -1);
    for (auto it = pool.begin(); it != pool.end(); ++it) {
        if ((*it)->GetTag() != id) continue;
        auto model = *it;
        // Taken out of the pool so that two fighters with the same model get separate skeletons;
        // otherwise one skeleton would be added to two parents.
        pool.erase(it);
        return model;
    }
    engine::LogError("battle: no loaded skeleton for model {}", id);
    // An empty result makes InitScene leave an ordinary fighter off the field, while for the boss
    // it is an error.
    return {};
}

// The feet of each fighter share one line at 0.4 of the logical height, and x is the only
// coordinate the caller chooses. A negative sx mirrors the model so that it faces left.
void PVEFightScene::PlaceModel(engine::SkeletonAnimation* model, engine::Node* node, float x, float sx, float sy) {
    // Blends 0.2 seconds between standing and attacking in both directions, so the pose does not
    // jump.
    model->SetMix("idle", "attack", 0.2f);
    model->SetMix("attack", "idle", 0.2f);
    model->SetAnimation(0, "idle", true);
    model->SetScale(sx, sy);
    node->AddChild(engine::RefPtr<engine::Node>(model), 0, kModelTag);
    node->SetPosition(x, monsterStandPosYPercent * gDeviceLogicResolutionSize.height);
    if (node->GetParent()) node->GetParent()->ReorderChild(node, MODEL_IDLE_ZORDER);
}

void PVEFightScene::InitScene(FightLoadResult& loaded) {
    // A copy, because TakeModel removes entries as it hands them out; the loaded result keeps its
    // own list.
    auto pool = loaded.ossels;
    const float half = 0.5f * gDeviceLogicResolutionSize.width;
    for (int i = 1; i <= 5; ++i) {
        auto row = tTeamConfig.ownTeam.modelConfig.find(i);
        if (row == tTeamConfig.ownTeam.modelConfig.end()) continue;
        if (auto model = TakeModel(pool, row->second)) {
            model->SetStandInFigure({fight_rows::FighterName(tTeamConfig.ownTeam.ResConfig[i]), true});
            // Position 1 stands nearest the middle. At a width of 1136 half is 568, so position 1
            // lands at x 448 and position 5 at 168.
            PlaceModel(model.Get(), nodeOwnFighterPos[i].Get(), half - 50 - 70.0f * i, 0.6f, 0.6f);
        }
    }
    if (isBossBattle) {
        auto pos = BossModelPosition();
        auto model = pos ? TakeModel(pool, tTeamConfig.enemyTeam.modelConfig.at(*pos)) : nullptr;
        // Unlike a missing ordinary fighter, a boss without a skeleton leaves no opponent to show,
        // so the scene stops with an error.
        if (!model) throw engine::ScriptError("model config is nil");
        model->SetStandInFigure({fight_rows::FighterName(tTeamConfig.enemyTeam.ResConfig[*pos]), false});
        bossNode_ = engine::MakeRef<engine::Node>();
        rootNode->AddChild(bossNode_, MODEL_IDLE_ZORDER);
        // At a width of 1136 a world boss stands at x 828 and another boss at 898.
        const float step = isWorldBoss ? 3.0f : 4.0f;
        const float scale = isWorldBoss ? 0.5f : 0.6f;
        PlaceModel(model.Get(), bossNode_.Get(), half + 50 + 70 * step, -scale, scale);
        // All five enemy slots share the one boss node, so a half at any position from 1 to 5
        // finds it there.
        for (int i = 1; i <= 5; ++i) nodeEnemyFighterPos[i] = bossNode_;
        return;
    }
    for (int i = 1; i <= 5; ++i) {
        auto row = tTeamConfig.enemyTeam.modelConfig.find(i);
        if (row == tTeamConfig.enemyTeam.modelConfig.end()) continue;
        if (auto model = TakeModel(pool, row->second)) {
            model->SetStandInFigure({fight_rows::FighterName(tTeamConfig.enemyTeam.ResConfig[i]), false});
            PlaceModel(model.Get(), nodeEnemyFighterPos[i].Get(), half + 50 + 70.0f * i, -0.6f, 0.6f);
        }
    }
}

void PVEFightScene::SetBackgroudImage() {
    const std::string id = strBgImageId.value_or(kDefaultBackground);
    // The boss map is fixed, whatever background id was given.
    const std::string file = isBossBattle ? gMapsPath + "/fight_boss.pvr.ccz" : gMapsPath + "/" + id + ".pvr.ccz";
    auto bg = engine::Sprite::Create(file);
    bg->SetScale(gScale);
    spriteBg = bg;
    nodeSceneCenter->AddChild(spriteBg);
    if (isBossBattle || id != kDefaultBackground) return;
    auto fg = engine::Sprite::CreateWithSpriteFrameName("battle_scene_fg.png");
    fg->SetScale(gScale);
    nodeForeground->AddChild(fg);
}

// --- start, speed, pause, end ----------------------------------------------------------------

void PVEFightScene::FightPrepare() {
    const bool guided = gDataMgr && gDataMgr->GetUserinfo().isGuidedPVE;
    // Outside the guided battle only the portraits come in here, with an empty callback.
    if (!guided) {
        oFightUI->PortraitEnterScene(5, [] {});
        return;
    }
    DelayExecuteFunc(1.0f / nPlaySpeed, [this] {
        // The player may have skipped during the delay, so this is checked before anything starts.
        if (isSkipFightPlay) return;
        oFightUI->PortraitEnterScene(5, [this] { PreFightBattle(1, [] {}); });
    });
}

// The index counts from 1, and one outside the list falls back to the first entry: with two
// entries, 2 picks the second, while 0 or 3 picks the first. The flow goes on into RoundStart, not
// through the callback.
void PVEFightScene::PreFightBattle(int index, FightStep /*done*/) {
    if (isSkipFightPlay) {
        ShowFightResult();
        return;
    }
    if (tPreFightBattleData.empty()) {
        FightRoundPlayData none;
        none.isPreFight = true;
        // Stored in the member rather than used as a local, so the entry handed to TriggerSkill
        // below outlives this call.
        tPreFightBattleData.push_back(none);
    }
    const std::size_t at = index >= 1 && static_cast<std::size_t>(index) <= tPreFightBattleData.size()
                               ? static_cast<std::size_t>(index - 1)
                               : 0;
    TriggerSkill(tPreFightBattleData[at], [this] {
        oFightUI->PortraitExitScene([this] {
            // If the result came up while the portraits were leaving, the finished stage must
            // stay, or ShowFightResult could run a second time.
            if (nCurrentFightStage != FIGHT_STAGE_FINISH) nCurrentFightStage = FIGHT_STAGE_FIGHT;
            RoundStart(1, -1);
        });
    });
}

// Taken out before it runs: a second call must not play the round twice.
void PVEFightScene::ResumeGuideFight() {
    FightStep parked = std::move(funcGuideFightCallback);
    // A moved-from function has no guaranteed content, so it is emptied explicitly;
    // HasParkedGuideFight tests it.
    funcGuideFightCallback = nullptr;
    if (parked) parked();
}

void PVEFightScene::Replay() {
    nCurrentRound_ = -1;
    RoundStart(1, -1);
}

std::vector<engine::SkeletonAnimation*> PVEFightScene::Models() const {
    std::vector<engine::SkeletonAnimation*> models;
    for (int i = 1; i <= 5; ++i) {
        if (auto* m = ModelOf(GetFighterNode(true, i))) models.push_back(m);
    }
    if (isBossBattle) {
        // The enemy slots all hold the boss node, so it is asked once here instead of once per
        // position.
        if (auto* m = ModelOf(bossNode_.Get())) models.push_back(m);
        return models;
    }
    for (int i = 1; i <= 5; ++i) {
        if (auto* m = ModelOf(GetFighterNode(false, i))) models.push_back(m);
    }
    return models;
}

void PVEFightScene::SetPlaySpeed(float speed) {
    FightScene::SetPlaySpeed(speed);
    // Skeletons keep their own time scale, so each one on the field is set besides what the base
    // class does.
    for (auto* model : Models()) model->SetTimeScale(speed);
}

void PVEFightScene::SetPauseAnimations(bool pause) {
    if (isSkipFightPlay) return;
    for (auto* model : Models()) model->SetPaused(pause);
}

void PVEFightScene::RemoveAllModels() {
    FightScene::RemoveAllModels();
    // InitScene created this node itself, apart from the position nodes, so it is removed here;
    // clearing the enemy slots then drops their references to it.
    if (bossNode_) bossNode_->RemoveFromParent(true);
    bossNode_ = nullptr;
    nodeOwnFighterPos.clear();
    nodeEnemyFighterPos.clear();
}

void PVEFightScene::ShowFightResult() {
    if (nCurrentFightStage == FIGHT_STAGE_FINISH) return;
    // Set before anything else, so a call that comes back here during the clean-up returns at
    // once.
    nCurrentFightStage = FIGHT_STAGE_FINISH;
    RemoveAllModels();
    // Made before the UI check, so the report is generated even when there is no UI to show it.
    std::optional<FightLog> log = GenerateFightLog();
    if (!oFightUI) return;
    if (log) {
        // Puts both bars on the report's closing figures, which matters after a skip, when the
        // rounds between were not played.
        oFightUI->UpdateBlood(true, tTeamConfig.ownTeam.maxHp, log->ownFinalHp);
        oFightUI->UpdateBlood(false, tTeamConfig.enemyTeam.maxHp, log->enemyFinalHp);
    }
    oFightUI->ShowFightResult(tFightResultData, isSkipFightPlay);
}
