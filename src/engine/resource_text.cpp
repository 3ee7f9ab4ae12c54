#include "engine/resource_text.h"

#include "engine/file_utils.h"

namespace engine {

bool ResourceExists(std::string_view name) { return FileUtils::Shared().ResolveResource(name).has_value(); }

std::optional<std::string> ReadResourceText(std::string_view name, std::string* error) {
    auto path = FileUtils::Shared().ResolveResource(name);
    if (!path) {
        if (error) *error = "\"" + std::string(name) + "\": no such resource";
        return std::nullopt;
    }
    auto text = ReadFileText(*path);
    if (!text && error) *error = "\"" + std::string(name) + "\": cannot be read";
    return text;
}

}  // namespace engine
