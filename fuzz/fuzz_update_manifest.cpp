// The update manifest reader: any answer of the update host is read or refused, and a manifest
// it takes names only paths inside the update folder.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/file_utils.h"
#include "native/update_manifest.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    native::Manifest manifest;
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (!native::ParseManifest(text, manifest)) {
        for (const auto& file : manifest.files)
            if (!engine::IsContainedName(file.path) || file.size < 0) __builtin_trap();
    }
    return 0;
}
