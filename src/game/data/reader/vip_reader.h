#pragma once
// VIP level reader (`VIPReader`, functions form): the rows of VIP levels 1 to 10 and the badge
// images of the three-tier scheme the VIP popup shows.
#include <optional>
#include <string>

#include "engine/value.h"

namespace VIPReader {

inline constexpr int NON_VIP = 0;
inline constexpr int IRON_VIP = 1;
inline constexpr int SILVER_VIP = 2;
inline constexpr int GOLD_VIP = 3;

// The row of the VIP level, or nullptr after a debug assertion.
const engine::Value* Get(const engine::Value& id);
// images folder + "/VIP/vip_grey.png" (tier 0), vip_iron, vip_silver, vip_gold; nothing after a
// debug assertion for any other tier.
std::optional<std::string> GetPathById(const engine::Value& id);

}  // namespace VIPReader
