#pragma once
// Reads the text of a resource description (layout, armature, skeleton, particle, font) by the
// name the game passes, through the search paths of FileUtils. Names able to leave their folder
// (empty, absolute, "..") are missing files.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The file's text, or nothing with `error` naming the file and the reason.
std::optional<std::string> ReadResourceText(std::string_view name, std::string* error);
bool ResourceExists(std::string_view name);

}  // namespace engine
