#pragma once
// Reads the text of a resource description (layout, armature, skeleton, particle, font) by the
// name the game passes. Names are resolved below the search roots in order; an empty name, an
// absolute name or one containing ".." counts as missing, so names built from tables or the
// server can never reach outside the resources.
//
// The search roots are a stand-in for the platform's file utilities until those are merged; the
// readers keep this one call.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

void SetResourceRoots(std::vector<std::string> roots);
const std::vector<std::string>& ResourceRoots();

// The full path of an existing resource, or nothing.
std::optional<std::string> ResolveResource(std::string_view name);

// The file's text, or nothing with `error` naming the file and the reason.
std::optional<std::string> ReadResourceText(std::string_view name, std::string* error);

bool IsSafeResourceName(std::string_view name);

}  // namespace engine
