#pragma once
// The localised text constants of the client (the module the path `gLocalStringPath` names). The
// battle playback loads it beside its skill texts.
#include <string_view>

// The name of the skill "breaking bamboo" as the battle shows it.
inline constexpr std::string_view LOCAL_SKILL_POZHU = "破竹之势";
