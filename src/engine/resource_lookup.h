#pragma once
// How the image and sheet loaders find their files: through the search paths of FileUtils.
// Names may come from tables, so they go through the resolver that refuses names able to leave
// the resource folders. A leading "/" ("/fight/war_bg_orange.png") is read as relative to the
// search paths, as the game means it.
#include <optional>
#include <string>
#include <string_view>

#include "engine/geometry.h"

namespace engine {

std::optional<std::string> FindResourceFile(std::string_view name);

// Pixel size of a PNG or JPEG file from its header; nothing for other formats or bad files.
std::optional<Size> ReadImageSize(const std::string& full_path);

}  // namespace engine
