#pragma once
// The update service's manifest, {"version":N,"files":[{"path","size","sha256"}]}: read and
// checked before anything is fetched, so a bad or hostile manifest stops the update whole.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "native/update_scene.h"

namespace native {

struct ManifestFile {
    std::string path;
    std::int64_t size = 0;
    std::string sha256;
};

struct Manifest {
    std::int64_t version = 0;
    std::vector<ManifestFile> files;
};

struct Failure {
    UpdateCode code;
    std::string detail;
};

// Fills `out` from the manifest text, or tells why the manifest is refused: not of the format
// (BadManifest) or naming a path that could leave the update folder (UnsafePath).
std::optional<Failure> ParseManifest(const std::string& text, Manifest& out);

}  // namespace native
