#pragma once
// What the opening's files share: its pictures and its refusal box.
#include <string>

namespace opening_parts {

std::string LargePhoto(const std::string& name);
std::string FightBossMap();
// A one-button box with `text`, or a log line where no box can be shown.
void ShowRefusal(const std::string& text);

}  // namespace opening_parts
