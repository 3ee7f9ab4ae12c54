#pragma once
// The store's goods texts (`shop_config`), published as `ShopConfigRead`: the store names its goods
// by item id and takes name, icon and buy-tip text from the first row of that item.
#include "engine/value.h"

namespace ShopReader {

// The first row whose `itemId` equals the argument by plain equality (a numeric text matches no
// number); nothing, without a report, when none does.
const engine::Value* Get(const engine::Value& itemId);

}  // namespace ShopReader

namespace ShopConfigRead = ShopReader;
