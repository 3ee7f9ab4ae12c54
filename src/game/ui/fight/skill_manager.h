#pragma once
// The centre piece of one fighting skill: the skill's name on its plate, shrinking from three times
// its size and then glowing, over one of two effect animations (even skill ids "jineng_3", odd ids
// "gongji_huoyan"). One manager per battle; its armatures are made once by Init and reused, so it
// shows one skill at a time. The piece ends at the first of its two ends (the effect's or the
// glow's), removes itself and reports once.
#include <cstdint>

#include "engine/anim/armature.h"
#include "engine/anim/particle_system.h"
#include "game/scene/fight/fight_layer.h"

class SkillManager : public SkillEffectPlayer {
public:
    SkillManager() = default;
    ~SkillManager() override;

    void Init() override;
    void Destroy() override;
    void SetPlaySpeed(float nSpeed) override { nPlaySpeed = nSpeed; }
    engine::RefPtr<engine::Node> PlaySkill(std::int64_t nSkillId, FightStep finishCallback) override;
    void ShowSkillTriggerCondition(std::int64_t /*skillId*/) {}

    float GetPlaySpeed() const { return nPlaySpeed; }
    engine::Armature* GetEffect(bool even) const { return even ? armatureSkillEffect1.Get() : armatureSkillEffect2.Get(); }
    engine::Armature* GetGlow() const { return armatureWordEffect.Get(); }

private:
    engine::RefPtr<engine::Armature> armatureSkillEffect1;  // "jineng_3", even ids
    engine::RefPtr<engine::Armature> armatureSkillEffect2;  // "gongji_huoyan", odd ids
    engine::RefPtr<engine::Armature> armatureWordEffect;    // "skillname_glow"
    engine::RefPtr<engine::ParticleSystem> particleSkillTrigger;
    float nPlaySpeed = 1.0f;
};
