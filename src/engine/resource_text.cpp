/*
 * Resolves a name through FileUtils, then reads the file, so an unresolved name and an unreadable
 * file give different messages.
 */
#include "engine/resource_text.h"

#include <fmt/format.h>

#include "engine/file_utils.h"

namespace engine {

bool ResourceExists(std::string_view name) { return FileUtils::Shared().ResolveResource(name).has_value(); }

// `error` may be null and is left untouched on success.
std::optional<std::string> ReadResourceText(std::string_view name, std::string* error) {
    auto path = FileUtils::Shared().ResolveResource(name);
    if (!path) {
        if (error) *error = fmt::format("\"{}\": no such resource", name);
        return std::nullopt;
    }
    auto text = ReadFileText(*path);
    if (!text && error) *error = fmt::format("\"{}\": cannot be read", name);
    return text;
}

}  // namespace engine
