/*
 * Turns resource names into paths and reads an image's pixel size from the head of its file,
 * without decoding it. The format is told by the leading bytes, not the extension: PNG is tried
 * first, then JPEG, on the same buffer.
 */
#include "engine/resource_lookup.h"

#include <array>
#include <cstdint>
#include <fstream>
#include <vector>

#include "engine/file_utils.h"

namespace engine {
namespace {

// Most significant byte first: 0x01 0x2C gives 1 * 256 + 44 = 300.
std::uint32_t BigEndian(const std::uint8_t* p, int bytes) {
    std::uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v = (v << 8) | p[i];
    return v;
}

std::optional<Size> PngSize(const std::vector<std::uint8_t>& b) {
    static constexpr std::array<std::uint8_t, 8> kMagic = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // 24 bytes reach the end of the height field, so the fixed offsets below stay in bounds.
    if (b.size() < 24 || !std::equal(kMagic.begin(), kMagic.end(), b.begin())) return std::nullopt;
    if (std::string_view(reinterpret_cast<const char*>(&b[12]), 4) != "IHDR") return std::nullopt;
    return Size{static_cast<float>(BigEndian(&b[16], 4)), static_cast<float>(BigEndian(&b[20], 4))};
}

// Walks the JPEG segments up to the first start-of-frame marker, which holds the size.
std::optional<Size> JpegSize(const std::vector<std::uint8_t>& b) {
    if (b.size() < 4 || b[0] != 0xFF || b[1] != 0xD8) return std::nullopt;
    std::size_t i = 2;
    while (i + 9 < b.size()) {
        if (b[i] != 0xFF) return std::nullopt;
        std::uint8_t marker = b[i + 1];
        std::uint32_t length = BigEndian(&b[i + 2], 2);
        // C4, C8 and CC lie inside the frame range but are not frame headers, so they hold no
        // size.
        bool is_frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 &&
                        marker != 0xCC;
        if (is_frame) {
            // The segment stores height before width.
            return Size{static_cast<float>(BigEndian(&b[i + 7], 2)),
                        static_cast<float>(BigEndian(&b[i + 5], 2))};
        }
        if (length < 2) return std::nullopt;
        // The length counts its own two bytes but not the marker's two: a length of 16 moves on by
        // 18.
        i += 2 + length;
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> FindResourceFile(std::string_view name) {
    while (!name.empty() && name.front() == '/') name.remove_prefix(1);
    return FileUtils::Shared().ResolveResource(name);
}

std::optional<Size> ReadImageSize(const std::string& full_path) {
    std::ifstream in(full_path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<std::uint8_t> head(64 * 1024);
    in.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size()));
    // A short file ends the read early; trimming keeps the parsers off the unread zeros.
    head.resize(static_cast<std::size_t>(in.gcount()));
    if (auto s = PngSize(head)) return s;
    return JpegSize(head);
}

}  // namespace engine
