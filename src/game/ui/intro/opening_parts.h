#pragma once
// What the opening's files share: its pictures and its refusal box.
#include <string>

namespace opening_parts {

std::string LargePhoto(const std::string& name);
std::string FightBossMap();

}  // namespace opening_parts
