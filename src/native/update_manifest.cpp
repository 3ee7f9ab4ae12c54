#include "native/update_manifest.h"

#include <filesystem>
#include <set>
#include <string_view>

#include <fmt/format.h>

#include "engine/file_utils.h"
#include "engine/value.h"

namespace native {
namespace {

constexpr std::size_t kMaxFiles = 10000;
constexpr std::int64_t kMaxFileBytes = std::int64_t{256} << 20;

bool IsSha256Hex(std::string_view s) {
    return s.size() == 64 && s.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

std::optional<Failure> ReadFile(const engine::Value& row, std::set<std::string>& seen, ManifestFile& out) {
    auto path = engine::GetString(row, "path");
    auto size = engine::GetInt(row, "size");
    auto sha = engine::GetString(row, "sha256");
    if (!path || !size || !sha || !engine::Find(row, "size")->is_number_integer() || *size < 0 ||
        *size > kMaxFileBytes || !IsSha256Hex(*sha)) {
        return Failure{UpdateCode::BadManifest, "file entry without a path, a size or a sha256: " + row.dump()};
    }
    if (!engine::IsContainedName(*path) || path->back() == '/' || path->find('\\') != std::string::npos) {
        return Failure{UpdateCode::UnsafePath, fmt::format("refused path '{}': it could leave the update folder", *path)};
    }
    if (!seen.insert(*path).second) return Failure{UpdateCode::BadManifest, "path listed twice: " + *path};
    out = ManifestFile{*path, *size, *sha};
    return std::nullopt;
}

}  // namespace

std::optional<Failure> ParseManifest(const std::string& text, Manifest& out) {
    std::string error;
    auto parsed = engine::ParseJson(text, &error);
    if (!parsed || !parsed->is_object()) return Failure{UpdateCode::BadManifest, "manifest is not a JSON object " + error};
    const engine::Value* version = engine::Find(*parsed, "version");
    const engine::Value* files = engine::Find(*parsed, "files");
    if (version == nullptr || !version->is_number_integer() || version->get<std::int64_t>() < 0)
        return Failure{UpdateCode::BadManifest, "manifest without a whole-number version"};
    if (files == nullptr || !files->is_array() || files->size() > kMaxFiles)
        return Failure{UpdateCode::BadManifest, "manifest without a file list (or with too many files)"};
    out.version = version->get<std::int64_t>();
    std::set<std::string> seen;
    for (const auto& row : *files) {
        ManifestFile file;
        if (auto failure = ReadFile(row, seen, file)) return failure;
        out.files.push_back(std::move(file));
    }
    // "a" and "a/b" cannot both be files
    for (const auto& file : out.files) {
        for (std::filesystem::path folder = std::filesystem::path(file.path).parent_path(); !folder.empty();
             folder = folder.parent_path()) {
            if (seen.count(folder.string()) != 0)
                return Failure{UpdateCode::BadManifest, "path listed as a file and a folder: " + folder.string()};
        }
    }
    return std::nullopt;
}

}  // namespace native
