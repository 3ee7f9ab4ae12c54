/*
 * Assembles each skill's centre piece from armatures that Init creates once and PlaySkill moves
 * from piece to piece, so Init has to run first. PlaySkill returns a node that has no parent yet;
 * the caller puts it on stage. The effect's animation and the name's glow both report through an
 * "aniFinish" frame event and share one flag: the first to end dismantles the node and calls the
 * finish callback, the later one finds the flag set. Destroy drops the callbacks and the
 * references.
 */
#include "game/ui/fight/skill_manager.h"

#include "engine/action_composite.h"
#include "engine/action_instant.h"
#include "engine/action_interval.h"
#include "engine/anim/armature_data.h"
#include "engine/script_error.h"
#include "engine/sprite.h"
#include "engine/ui/label_widgets.h"
#include "game/common/path_cfg.h"
#include "game/data/reader/skill_reader.h"
#include "game/ui/fight/fight_ui_parts.h"

namespace {

// Takes every child off the effect node with clean-up (stopping their animations and actions)
// and the node off its parent.
void Dismantle(engine::Node* effectNode) {
    // Holds the node until the function returns; its parent may own the only other reference, and
    // RemoveFromParent gives that one up.
    engine::RefPtr<engine::Node> keep(effectNode);
    effectNode->RemoveAllChildren(true);
    effectNode->RemoveFromParent(true);
}

}  // namespace

SkillManager::~SkillManager() { Destroy(); }

void SkillManager::Init() {
    engine::ArmatureCache::Instance().AddArmatureFileInfo(gEffectPath + "/jineng_3/jineng_3.ExportJson");
    armatureSkillEffect1 = engine::Armature::Create("jineng_3");
    armatureSkillEffect2 = engine::Armature::Create("gongji_huoyan");
    armatureWordEffect = engine::Armature::Create("skillname_glow");
    particleSkillTrigger = engine::ParticleSystem::Create(gEffectPath + "/parti_jineng_3/parti_jineng_3.plist");
}

// Can run repeatedly: each pointer is tested before use and nulled after, so the destructor may
// follow an explicit call. Callbacks are cleared before the armatures go because their closures
// hold raw node pointers.
void SkillManager::Destroy() {
    for (auto* armature : {&armatureSkillEffect1, &armatureSkillEffect2, &armatureWordEffect}) {
        if (*armature) {
            (*armature)->GetAnimation().ClearCallbacks();
            (*armature)->RemoveFromParent();
        }
        *armature = nullptr;
    }
    if (particleSkillTrigger) particleSkillTrigger->RemoveFromParent();
    particleSkillTrigger = nullptr;
}

engine::RefPtr<engine::Node> SkillManager::PlaySkill(std::int64_t nSkillId, FightStep finishCallback) {
    if (!armatureSkillEffect1) throw engine::ScriptError("SkillManager: PlaySkill before Init");
    auto effectNode = engine::MakeRef<engine::Node>();
    effectNode->SetName("skillEffect");
    // Shared, because both callbacks outlive this call and must see the same flag.
    auto ended = std::make_shared<bool>(false);
    const engine::Value row = SkillReader::Get(nSkillId);
    const std::string font = fight_ui_parts::SkillFont(row);
    const std::string name = row.contains("skillName") && row["skillName"].is_string() ? row["skillName"].get<std::string>() : "";
    auto label = engine::BitmapLabel::Create(name, font);
    label->SetName("skillName");
    auto plate = engine::Sprite::CreateWithSpriteFrameName("jnpurple.png");

    // Id 1204 leaves remainder 0 and takes the first armature, 1205 takes the second.
    engine::Armature* effect = (nSkillId % 2 == 0 ? armatureSkillEffect1 : armatureSkillEffect2).Get();
    // The armature may still hang under the previous piece, and a node can have only one parent.
    // The member reference keeps it alive while it is detached.
    effect->RemoveFromParent(false);
    effect->StopAllActions();
    engine::Node* nodeRaw = effectNode.Get();
    // Replaces the callback of the previous skill, which pointed at that skill's node.
    effect->GetAnimation().SetFrameEventCallFunc([nodeRaw, ended, finishCallback](const std::string& e, int) {
        if (e != "aniFinish" || *ended) return;
        *ended = true;
        // Copied to the stack first: done may start the next skill, and its PlaySkill replaces the
        // closure this callback was captured in.
        FightStep done = finishCallback;
        Dismantle(nodeRaw);
        if (done) done();
    });
    effectNode->AddChild(engine::RefPtr<engine::Node>(effect));
    effect->GetAnimation().SetSpeedScale(nPlaySpeed);
    effect->GetAnimation().Play("Animation1");

    auto nameNode = engine::MakeRef<engine::Node>();
    nameNode->SetName("skillNameNode");
    nameNode->AddChild(plate);
    nameNode->AddChild(label);
    engine::Node* nameRaw = nameNode.Get();
    engine::Armature* glow = armatureWordEffect.Get();
    const float speed = nPlaySpeed;
    auto startGlow = [glow, nameRaw, nodeRaw, ended, finishCallback, speed] {
        glow->RemoveFromParent(false);
        glow->GetAnimation().SetFrameEventCallFunc([glow, nodeRaw, ended, finishCallback](const std::string& e, int) {
            if (e != "aniFinish") return;
            glow->RemoveFromParent(false);  // kept for the next skill
            // When the effect ended first, nodeRaw may already be destroyed, so it is not touched
            // past this test.
            if (*ended) return;
            *ended = true;
            FightStep done = finishCallback;
            Dismantle(nodeRaw);
            if (done) done();
        });
        nameRaw->AddChild(engine::RefPtr<engine::Node>(glow));
        glow->GetAnimation().SetSpeedScale(speed);
        glow->GetAnimation().Play("Animation1");
    };
    // The glow is attached only once the shrinking is over. At play speed 2 the shrinking takes
    // 0.06 s instead of 0.12 s.
    nameNode->RunAction(engine::MakeRef<engine::Sequence>(engine::MakeRef<engine::ScaleTo>(0.12f / nPlaySpeed, 1.0f),
                                                          engine::MakeRef<engine::CallFunc>(startGlow)));
    nameNode->SetScale(3.0f);
    effectNode->AddChild(nameNode);
    return effectNode;
}
