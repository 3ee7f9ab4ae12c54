#pragma once
// Help text reader (`HelpText_config`, published as `HelpTextReader`, functions form): the help
// page of a screen, by screen id.
#include <optional>
#include <string>

#include "engine/value.h"

namespace HelpText_config {

// The `talk` of the first help row, in id order from 1, whose `uid` is the screen id; nothing when
// none matches.
std::optional<std::string> getText(const engine::Value& uid);

}  // namespace HelpText_config

namespace HelpTextReader = HelpText_config;
