#pragma once
// Small builders the in-battle layer's files share.
#include <functional>
#include <string>
#include <vector>

#include "engine/action.h"
#include "engine/anim/armature.h"
#include "engine/value.h"

namespace fight_ui_parts {

using FrameFn = std::function<void(engine::Armature* self, const std::string& event)>;

// The armature `name` (its description loaded from the effects folder when not yet cached) at
// `speed`, its frame events going to `onEvent`.
engine::RefPtr<engine::Armature> MakeArmature(const std::string& name, float speed, FrameFn onEvent);
engine::RefPtr<engine::TimedAction> Seq(std::vector<engine::RefPtr<engine::TimedAction>> steps);
engine::RefPtr<engine::TimedAction> Call(std::function<void()> fn);
engine::RefPtr<engine::TimedAction> EaseOutMove(float seconds, engine::Vec2 to);
std::string FontFile(const std::string& name);
// skill_blue.fnt for rarity 1 or less, skill_yellow.fnt above.
std::string SkillFont(const engine::Value& skill);

}  // namespace fight_ui_parts
