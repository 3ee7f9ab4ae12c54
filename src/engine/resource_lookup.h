#pragma once
// How the image and sheet loaders find their files: through the search paths of FileUtils.
// Names the game writes with a leading "/" ("/fight/war_bg_orange.png") are tried as given and
// then relative to the search paths.
#include <optional>
#include <string>
#include <string_view>

#include "engine/geometry.h"

namespace engine {

std::optional<std::string> FindResourceFile(std::string_view name);

// Pixel size of a PNG or JPEG file from its header; nothing for other formats or bad files.
std::optional<Size> ReadImageSize(const std::string& full_path);

}  // namespace engine
