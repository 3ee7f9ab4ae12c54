/*
 * Builds a battle scene from a record, loads its resources, and steers it from preparation through
 * start, skip, replay and exit. Init reads the editor scene, finds its nodes and starts the
 * loading; InitUI then makes the in-battle layer, and a short scheduled wait leads to
 * FightPrepare. The play stage is shared state that decides whether the result may still be shown.
 * The root node and the scene hold each other, and Destroy, run from the root's clean-up, breaks
 * that ring. Callbacks can therefore arrive around teardown, which is why several steps take an
 * extra reference to the scene.
 */
#include "game/scene/fight/fight_scene.h"

#include <fmt/format.h>

#include "engine/action_composite.h"
#include "engine/action_instant.h"
#include "engine/action_interval.h"
#include "engine/anim/armature.h"
#include "engine/anim/armature_data.h"
#include "engine/clock.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/script_error.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/touch/touch_layer.h"
#include "game/common/global_const.h"
#include "game/common/path_cfg.h"
#include "game/data/data_manager.h"
#include "game/scene/fight/fight_scene_file.h"
#include "game/scene/scene_port.h"

namespace {

// The frame-animation files every battle loads, in this order; "skillname_glow" is listed twice.
const char* const kBaseArmatures[] = {
    "battle_begin_tips", "down2",          "fight_start",     "skillappear",     "jineng_2",
    "jineng_3",          "jineng_1",       "start_fade",      "war_fail",        "war_win",
    "war_fail_1",        "up2",            "skillname_glow",  "gongji_huoyan",   "skillname_glow",
    "baoqi",             "blood3",         "warvs1120",       "skillcond1114",   "effect_word1114",
    "effect_word1121",   "word1121_deli",  "parti1114_skill", "attacked1115",    "effect0117",
};

constexpr int kSceneCenterTag = 10000;
constexpr int kOwnModelRootTag = 10001;
constexpr int kEnemyModelRootTag = 10002;
constexpr int kOwnPortraitTag = 10005;
constexpr int kEnemyPortraitTag = 10006;
constexpr int kCenterTag = 10012;
constexpr int kCardPerformTag = 10013;
constexpr int kShowdownTag = 10101;
constexpr int kForegroundTag = 10103;
constexpr int kEffectLayerZ = 100;

// A null parent counts as a missing node. Raising here names the tag, where a null passed on would
// fail later and far from its cause.
engine::Node* NeedChild(engine::Node* parent, int tag) {
    engine::Node* child = parent ? parent->GetChildByTag(tag) : nullptr;
    if (!child) throw engine::ScriptError(fmt::format("FightScene.json: no node with tag {}", tag));
    return child;
}

}  // namespace


FightScene::FightScene() = default;

FightScene::~FightScene() {
    // Covers a scene that dies without Destroy having run: the scheduled step holds a bare pointer
    // to it and must not fire afterwards.
    if (!destroyed_ && initFuncHandler != engine::kNoSchedule && engine::Director::IsAlive()) {
        scene_port::Scheduler().Unschedule(initFuncHandler);
    }
}

void FightScene::Init(const FightData& record, FightExitCallback exitCallback, std::shared_ptr<FightDelegate> delegate,
                      int skipCode) {
    engine::Rng().Seed(static_cast<std::uint64_t>(engine::Now()));
    isPvP = record.isPvP;
    isDemoFight = record.fightType == FightData::DEMO_FIGHT;
    nFightType = record.fightType;
    funcExitCallback = std::move(exitCallback);
    oDelegate = std::move(delegate);
    nSkipCode = skipCode;

    rootNode = ReadFightSceneFile();
    if (!rootNode) throw engine::ScriptError("FightScene: the editor scene FightScene.json could not be built");
    // A scene file without its tagged nodes stops the set-up before anything holds the scene.
    FindFieldNodes();
    AddFloor();
    if (const auto& maker = GetSkillEffectPlayerMaker()) {
        skillMgr = maker();
    } else {
        engine::LogError("FightScene: no skill effect player is installed; skills show nothing");
    }
    // The root keeps the scene alive; its clean-up (the fight exit) tears the scene down.
    rootNode->UserData() = engine::RefPtr<FightScene>(this);
    // The lambda takes a bare pointer because the root's slot already owns the scene. `keep` holds
    // the scene through Destroy, which empties that slot and could otherwise delete the object
    // while its own method is running.
    rootNode->SetEventHandler(engine::NodeEvent::Cleanup, [this] {
        engine::RefPtr<FightScene> keep(this);
        Destroy();
    });

    // Rounds and halves are counted from 1, as the lookup in ShowFightResult also assumes.
    nCurrentRoundDataIndex = 1;
    // Has to come before the loading starts, since it also finds the scene centre, foreground and
    // showdown nodes that InitUI positions.
    SetFightPositions();
    StartLoading();
}

// The battle covers the screens beneath it: an opaque floor under everything of the scene takes
// the touches that nothing in the battle claims, so a tap never reaches the hub below.
void FightScene::AddFloor() {
    auto floor = engine::MakeRef<engine::TouchLayer>();
    floor->SetName("fight floor");
    floor->SetContentSize(gDeviceLogicResolutionSize);
    // The black layer has alpha 255, so it hides the screens beneath as well as lying under the
    // battle's nodes.
    floor->AddChild(engine::MakeRef<engine::ColorLayer>(engine::Color4{0, 0, 0, 255}, gDeviceLogicResolutionSize));
    // The screens' own priority: the battle's layer, drawn above the floor, is served first.
    floor->SetTouchHandler(0, true,
                           engine::TouchCallbacks{[](const engine::Touch&) { return true; }, nullptr, nullptr, nullptr});
    rootNode->AddChild(floor, kFloorZOrder);
}

void FightScene::FindFieldNodes() {
    nodeOwnModelRoot = NeedChild(rootNode.Get(), kOwnModelRootTag);
    nodeEnemyModelRoot = NeedChild(rootNode.Get(), kEnemyModelRootTag);
    for (int i = 1; i <= 5; ++i) {
        // Fighter tags are the side's base plus the position: own position 3 is 103, enemy
        // position 3 is 203. The maps hold strong references, so RemoveAllModels can take these
        // nodes off the stage without destroying them.
        nodeOwnFighterPos[i] = engine::RefPtr<engine::Node>(NeedChild(nodeOwnModelRoot, 100 + i));
        nodeEnemyFighterPos[i] = engine::RefPtr<engine::Node>(NeedChild(nodeEnemyModelRoot, 200 + i));
    }
    nodeCardPerform = NeedChild(rootNode.Get(), kCardPerformTag);
    nodeCenter = NeedChild(rootNode.Get(), kCenterTag);
    nodeOwnPortrait = NeedChild(rootNode.Get(), kOwnPortraitTag);
    nodeEnemyPortrait = NeedChild(rootNode.Get(), kEnemyPortraitTag);
    nodeUI = NeedChild(rootNode.Get(), kUINodeTag);

    const engine::Size size = gDeviceLogicResolutionSize;
    // The sides stand at a quarter and three quarters of the width: on a stage 1000 wide, x is 250
    // for the own side, 750 for the enemy and 500 for the centre. This must be set before
    // SetFightPositions, which freezes the fighters where they then stand.
    nodeOwnPortrait->SetPosition(0.25f * size.width, 0.5f * size.height);
    nodeOwnModelRoot->SetPosition(0.25f * size.width, 0.5f * size.height);
    nodeEnemyPortrait->SetPosition(0.75f * size.width, 0.5f * size.height);
    nodeEnemyModelRoot->SetPosition(0.75f * size.width, 0.5f * size.height);
    nodeCenter->SetPosition(0.5f * size.width, 0.5f * size.height);
}

// The ten fighter nodes move, intact and where they stand on screen, to the root, so that the
// idle and fighting z-orders order them among the root's children.
void FightScene::SetFightPositions() {
    for (int i = 1; i <= 5; ++i) {
        for (auto* side : {&nodeOwnFighterPos, &nodeEnemyFighterPos}) {
            engine::Node* node = (*side)[i].Get();
            // The world position is read while the old parent still applies, then converted for
            // the new one. Without scaling and with the scene root at the origin, a fighter at
            // (30, 0) under a model root at (250, 320) ends at (280, 320). Moving a model root
            // later no longer moves its fighters.
            engine::Vec2 world = node->ConvertToWorldSpace({0, 0});
            node->Reparent(rootNode.Get(), node->GetLocalZOrder(), false);
            node->SetPosition(rootNode->ConvertToNodeSpace(world));
        }
    }
    nodeSceneCenter = NeedChild(rootNode.Get(), kSceneCenterTag);
    nodeForeground = NeedChild(rootNode.Get(), kForegroundTag);
    nodeShowdown = NeedChild(rootNode.Get(), kShowdownTag);
}

std::vector<std::string> FightScene::PreLoadTexturePlists() { return {gImagesPath + "/fight_common.plist"}; }

// Used both for loading and for the release in Destroy, so the two lists stay equal, the repeated
// entry included.
std::vector<std::string> FightScene::PreLoadArmatureRes() {
    std::vector<std::string> list;
    for (const char* name : kBaseArmatures) list.push_back(EffectFile(name));
    return list;
}

// Keeps the first occurrence of each entry and the original order: a, b, a becomes a, b. Every
// entry is compared with all kept ones, which suits short lists.
std::vector<std::string> FightScene::UniqueElement(const std::vector<std::string>& list) {
    std::vector<std::string> out;
    for (const auto& v : list) {
        bool seen = false;
        for (const auto& o : out) seen = seen || o == v;
        if (!seen) out.push_back(v);
    }
    return out;
}

void FightScene::StartLoading() {
    FightLoadLists lists;
    lists.plists = PreLoadTexturePlists();
    lists.images = PreLoadImages();
    lists.armatures = PreLoadArmatureRes();
    lists.ossels = PreLoadOssels();
    // The only layout asked for, which is why CreateFightUI can take the first loaded one as the
    // battle layer's root.
    lists.layouts = {"FightUI.json"};
    // The completion step owns a reference, so the scene object outlives a battle left during
    // loading and `destroyed_` can still be read.
    engine::RefPtr<FightScene> self(this);
    LoadBehindLoadingScreen(std::move(lists), [self](FightLoadResult& loaded) {
        if (self->destroyed_) return;  // the battle was left while it loaded
        self->tLoadResult = std::move(loaded);
        self->InitUI(self->tLoadResult);
        // Drops the references to loaded nodes. What InitUI has put into the tree stays alive
        // through its parent; the rest goes unless something else holds it.
        self->tLoadResult = {};
    });
}

void FightScene::InitUI(FightLoadResult& loaded) {
    // Done only now because the player's reusable effect objects need the loaded resources.
    if (skillMgr) skillMgr->Init();
    const engine::Size size = gDeviceLogicResolutionSize;
    nodeSceneCenter->SetPosition(nodeCenter->GetPosition());
    nodeForeground->SetPosition(nodeSceneCenter->GetPosition());
    nodeShowdown->SetPositionX(0.5f * size.width);
    SetBackgroudImage();
    InitScene(loaded);
    // Without the in-battle layer the set-up ends here: the background and the InitScene work
    // stay, but there is no effect layer and no scheduled preparation, and FightStart returns at
    // once.
    if (!CreateFightUI(loaded)) return;
    auto effect = engine::MakeRef<engine::ColorLayer>(engine::Color4{0, 0, 0, 0});
    layerEffect = effect;
    nodeUI->AddChild(layerEffect, kEffectLayerZ);
    // The layer finds its widgets one frame after it is made; preparation comes a frame later.
    auto ticks = std::make_shared<int>(0);
    // The step holds a bare pointer to the scene, so its handle is kept for Destroy and the
    // destructor to cancel.
    initFuncHandler = scene_port::Scheduler().Schedule(
        [this, ticks](float) {
            // The first tick raises the count to 1 and returns; the second reaches 2 and goes on.
            if (++*ticks < 2) return;
            scene_port::Scheduler().Unschedule(initFuncHandler);
            // Clearing the handle marks the step as finished, so teardown does not cancel it a
            // second time.
            initFuncHandler = engine::kNoSchedule;
            FightPrepare();
        },
        0, false, "FightScene:FightPrepare");
}

// A maker that is not installed is an expected state and gives false; an installed maker that
// returns nothing is an error and raises.
bool FightScene::CreateFightUI(FightLoadResult& loaded) {
    const auto& maker = GetFightLayerMaker();
    if (!maker) {
        engine::LogError("FightScene: the in-battle layer FightUI is not installed; the battle does not play");
        return false;
    }
    FightLayerSetup setup;
    // Empty when FightUI.json failed to load, so the maker must cope with a null root.
    setup.rootWidget = loaded.layouts.empty() ? engine::RefPtr<engine::Node>() : loaded.layouts.front();
    setup.scene = this;
    setup.isPvP = isPvP;
    // Points into the scene and is not a copy. It stays valid for the layer because Destroy drops
    // the layer before it clears the team set-up.
    setup.teamConfig = &tTeamConfig;
    setup.isDemoFight = isDemoFight;
    setup.skipCode = nSkipCode;
    oFightUI = maker(setup);
    if (!oFightUI) throw engine::ScriptError("FightScene: the in-battle layer could not be made");
    oFightUI->SetDelegate(oDelegate);
    nodeUI->AddChild(engine::RefPtr<engine::Node>(oFightUI->GetUILayer()));
    // Adopted as it is: the skill effect player keeps speed 1 until the player changes the speed.
    nPlaySpeed = oFightUI->GetPlaySpeed();
    return true;
}

void FightScene::SetBackgroudImage() {
    auto bg = engine::Sprite::Create(gMapsPath + "/fight_battlefield.pvr.ccz");
    bg->SetScale(gScale);
    spriteBg = bg;
    nodeSceneCenter->AddChild(spriteBg);
}

void FightScene::FightPrepare() {
    // The rest waits for the portraits: the start button appears only once the entrance has ended,
    // and the battle itself does not begin here.
    oFightUI->PortraitEnterScene(5, [this] {
        oFightUI->FightPrepare();
        if (gDataMgr && gDataMgr->GetUserinfo().isGuidedPVP && !isDemoFight) ShowFightStartEffect();
        oFightUI->ShowFightStartButton();
    });
}

void FightScene::FightStart() {
    // No effect layer means the interface was never made or the scene is already destroyed.
    if (!layerEffect) return;
    layerEffect->RemoveAllChildren();
    nCurrentFightStage = FIGHT_STAGE_PREFIGHT;
    engine::ArmatureCache::Instance().AddArmatureFileInfo(EffectFile("start_fade"));
    // Play continues from the fade's completion step, so the pre-fight part begins with 1 only
    // after the fade has ended.
    auto fade = PlayOnceEffect("start_fade", [this] { PreFightBattle(1, [] {}); }, "Animation1", "finish");
    fade->SetPosition(nodeCenter->GetPosition());
    layerEffect->AddChild(fade);
}

void FightScene::SetPlaySpeed(float speed) {
    nPlaySpeed = speed;
    if (skillMgr) skillMgr->SetPlaySpeed(speed);
}

void FightScene::SkipFight() {
    // Set before the result is shown, because ShowFightResult passes it on as the "immediately"
    // argument.
    isSkipFightPlay = true;
    if (layerEffect) layerEffect->RemoveAllChildren();
    if (nCurrentFightStage == FIGHT_STAGE_IDLE) nCurrentFightStage = FIGHT_STAGE_FIGHT;
    ShowFightResult();
}

void FightScene::ShowFightResult() {
    // The natural end of the battle and a skip may both come here; the finished stage lets only
    // the first through. FightStart and FightReplay set the stage back, which allows a result
    // again.
    if (nCurrentFightStage == FIGHT_STAGE_FINISH) return;
    nCurrentFightStage = FIGHT_STAGE_FINISH;
    RemoveAllModels();
    if (!oFightUI) return;
    oFightUI->ShowFightResult(tFightResultData, isSkipFightPlay);
    if (!isPvP || isDemoFight) return;
    // A versus record shorter than five rounds marks the rounds it has.
    for (int i = 1; i <= 5; ++i) {
        // Each round takes two halves and the odd one is read here: round 1 is half 1, round 3 is
        // half 5 and round 5 is half 9. A half that is absent or has no winner set leaves its
        // avatar unmarked.
        const FightRoundPlayData* own = Half(static_cast<std::size_t>(2 * i - 1));
        if (own && own->isOwnWin.IsSet()) oFightUI->ShowRoundResultOnAvatar(i, own->isOwnWin());
    }
}

void FightScene::ExitFight(int openUIId) {
    // Destroy clears the callback, so an exit after teardown does nothing.
    if (!funcExitCallback) return;
    // A defence replay's exchanged side labels end with the replayed battle.
    if (gDataMgr) gDataMgr->GetUserinfo().ResetDefenseReplay(false);
    // A result that holds no boolean counts as not won.
    const bool won = tFightResultData.isOwnWin.is_boolean() && tFightResultData.isOwnWin.get<bool>();
    // The callback usually removes the root, which tears this scene down: keep it until we return.
    engine::RefPtr<FightScene> self(this);
    // Called through a copy because the teardown it may trigger sets funcExitCallback to null
    // while the call is still running.
    FightExitCallback callback = funcExitCallback;
    callback(won, tFightResultData.monsterHp.value_or(0), openUIId);
}

void FightScene::FightReplay() {
    isSkipFightPlay = false;
    // Works even after the result screen took the fighters off the stage, since the maps still
    // hold their nodes.
    SetModelsVisible(true);
    if (layerEffect) layerEffect->RemoveAllChildren();
    nCurrentFightStage = FIGHT_STAGE_PREFIGHT;
    SetPlaySpeed(1);
    Replay();
}

void FightScene::SetModelsVisible(bool visible) {
    for (auto* side : {&nodeOwnFighterPos, &nodeEnemyFighterPos}) {
        for (auto& [pos, node] : *side) {
            if (!node) continue;
            node->SetVisible(visible);
            // Opacity returns to full whether the side is being shown or hidden, so a model faded
            // out earlier does not stay faint.
            if (auto* model = node->GetChildByTag(kModelTag)) model->SetOpacity(255);
        }
    }
}

void FightScene::RemoveAllModels() {
    for (auto* side : {&nodeOwnFighterPos, &nodeEnemyFighterPos}) {
        for (auto& [pos, node] : *side) {
            if (node) node->RemoveFromParent(true);
        }
    }
}

engine::Node* FightScene::GetFighterNode(bool own, int position) const {
    const auto& side = own ? nodeOwnFighterPos : nodeEnemyFighterPos;
    auto it = side.find(position);
    return it == side.end() ? nullptr : it->second.Get();
}

engine::SkeletonAnimation* FightScene::ModelOf(engine::Node* fighterNode) {
    if (!fighterNode) return nullptr;
    // Gives null both when there is no child with the model tag and when that child is not a
    // skeleton.
    return dynamic_cast<engine::SkeletonAnimation*>(fighterNode->GetChildByTag(kModelTag));
}

void FightScene::Destroy() {
    if (destroyed_) return;
    // Set first, so a repeated call returns at once and a loading step that completes later leaves
    // the scene alone.
    destroyed_ = true;
    if (initFuncHandler != engine::kNoSchedule) {
        scene_port::Scheduler().Unschedule(initFuncHandler);
        initFuncHandler = engine::kNoSchedule;
    }
    // The layer goes before the data it was given, as it was handed a pointer to tTeamConfig.
    oFightUI.reset();
    funcExitCallback = nullptr;
    if (skillMgr) skillMgr->Destroy();
    skillMgr.reset();
    for (const auto& file : PreLoadArmatureRes()) engine::ArmatureCache::Instance().RemoveArmatureFileInfo(file);
    tFightResultData = {};
    tFightRoundData.clear();
    tPreFightBattleData.clear();
    tTeamConfig = {};
    tLastPosEffectCfg = {};
    tSkillArmatures.clear();
    nodeOwnFighterPos.clear();
    nodeEnemyFighterPos.clear();
    layerEffect = nullptr;
    spriteBg = nullptr;
    // Last: the root's slot may hold the last reference to this scene.
    engine::RefPtr<engine::Node> root = std::move(rootNode);
    // The root is now held by a local, so emptying its slot may delete this scene without deleting
    // the node in mid-call. No member may be touched after this line.
    if (root) root->UserData().reset();
}
