#pragma once
// Kinds of team effect: the sixth value of a skill's `friendlyTeam` / `enemyTeam` list.

inline constexpr int SKILL_EFFECT_TYPE_DAMAGE = 1;        // attack bonus
inline constexpr int SKILL_EFFECT_TYPE_DEFENCE = 2;       // defence bonus
inline constexpr int SKILL_EFFECT_TYPE_TRIGGER_RATE = 3;  // trigger-rate bonus; no team-effect animation
