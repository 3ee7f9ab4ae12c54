/*
 * Keeps the two installed makers in function-local statics, created on first use, so a module can
 * install its maker during static start-up whatever the initialisation order.
 */
#include "game/scene/fight/fight_layer.h"

namespace {

FightLayerMaker& LayerMaker() {
    static FightLayerMaker maker;
    return maker;
}

SkillEffectPlayerMaker& PlayerMaker() {
    static SkillEffectPlayerMaker maker;
    return maker;
}

}  // namespace

void SetFightLayerMaker(FightLayerMaker maker) { LayerMaker() = std::move(maker); }
void SetSkillEffectPlayerMaker(SkillEffectPlayerMaker maker) { PlayerMaker() = std::move(maker); }
const FightLayerMaker& GetFightLayerMaker() { return LayerMaker(); }
const SkillEffectPlayerMaker& GetSkillEffectPlayerMaker() { return PlayerMaker(); }
