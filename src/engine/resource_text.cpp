#include "engine/resource_text.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine {
namespace {

std::vector<std::string>& Roots() {
    static std::vector<std::string> roots{"res"};
    return roots;
}

}  // namespace

void SetResourceRoots(std::vector<std::string> roots) { Roots() = std::move(roots); }
const std::vector<std::string>& ResourceRoots() { return Roots(); }

bool IsSafeResourceName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.front() == '\\') return false;
    return name.find("..") == std::string_view::npos;
}

std::optional<std::string> ResolveResource(std::string_view name) {
    if (!IsSafeResourceName(name)) return std::nullopt;
    for (const auto& root : Roots()) {
        std::filesystem::path p = std::filesystem::path(root) / std::string(name);
        std::error_code ec;
        if (std::filesystem::is_regular_file(p, ec)) return p.string();
    }
    return std::nullopt;
}

std::optional<std::string> ReadResourceText(std::string_view name, std::string* error) {
    auto path = ResolveResource(name);
    if (!path) {
        if (error) *error = "\"" + std::string(name) + "\": no such resource";
        return std::nullopt;
    }
    std::ifstream in(*path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in.good() && !in.eof()) {
        if (error) *error = "\"" + std::string(name) + "\": cannot be read";
        return std::nullopt;
    }
    return text.str();
}

}  // namespace engine
