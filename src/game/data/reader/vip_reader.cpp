/*
 * Serves VIP rows from `VIP_config` and badge paths from a fixed list; both report an unknown id
 * with its value.
 */
#include "game/data/reader/vip_reader.h"

#include <fmt/format.h>

#include "game/data/reader/reader_seams.h"
#include "game/data/reader/reader_support.h"

namespace VIPReader {

namespace {
// Indexed by the tier constants, so a further tier needs an entry here and a higher bound in
// GetPathById.
constexpr const char* kBadges[] = {"VIP/vip_grey.png", "VIP/vip_iron.png", "VIP/vip_silver.png", "VIP/vip_gold.png"};
}

const engine::Value* Get(const engine::Value& id) {
    const engine::Value* row = table::LookupDirect(table::ReaderTable("VIP_config"), id);
    if (row) return row;
    return table::AssertFound(nullptr,
                              fmt::format("vipConfig[Get] args error:arg id = {} not Found", table::MessageKey(id)));
}

std::optional<std::string> GetPathById(const engine::Value& id) {
    std::optional<std::int64_t> tier = table::DirectKey(id);
    // Tier 2 gives the images folder plus "/VIP/vip_silver.png"; -1 and 4 fail the test before the
    // list is indexed.
    if (tier && *tier >= NON_VIP && *tier <= GOLD_VIP)
        return table::seams::Paths().images + "/" + kBadges[*tier];
    table::seams::AssertStack(fmt::format("vipConfig[GetPathById] args error:arg id = {} not Found", table::MessageKey(id)));
    return std::nullopt;
}

}  // namespace VIPReader
