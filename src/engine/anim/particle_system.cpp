/*
 * Adds up frame time for a node until its duration is reached, then calls one stored callback.
 * Create takes the duration from JSON and falls back to 0, so such a system finishes at its first
 * Update. StopSystem halts the count without running the callback.
 */
#include "engine/anim/particle_system.h"

#include "engine/guard.h"
#include "engine/log.h"
#include "engine/resource_text.h"
#include "engine/value.h"

namespace engine {

ParticleSystem::ParticleSystem(std::string_view file, float duration) : file_(file), duration_(duration) {
    SetAnchorPoint({0.5f, 0.5f});
}

RefPtr<ParticleSystem> ParticleSystem::Create(std::string_view file) {
    std::string error;
    auto text = ReadResourceText(file, &error);
    std::optional<Value> doc;
    if (text) doc = ParseJson(*text, &error);
    auto duration = doc ? GetNumber(*doc, "duration") : std::nullopt;
    if (!duration) {
        LogError("particle system {}: {}", file, error.empty() ? "no \"duration\"" : error);
        return MakeRef<ParticleSystem>(file, 0.0f);
    }
    return MakeRef<ParticleSystem>(file, static_cast<float>(*duration));
}

void ParticleSystem::ResetSystem() {
    active_ = true;
    elapsed_ = 0;
}

void ParticleSystem::StopSystem() { active_ = false; }

void ParticleSystem::Update(float dt) {
    if (!active_) return;
    elapsed_ += dt;
    if (duration_ < 0 || elapsed_ < duration_) return;
    active_ = false;
    if (onFinished_) {
        // The callback may release this node or replace onFinished_, so a reference and a copy of
        // the function are held until it returns.
        RefPtr<Node> keep(this);
        auto fn = onFinished_;
        Guarded("particle end", fn);
    }
}

}  // namespace engine
