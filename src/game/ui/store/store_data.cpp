/*
 * Turns the data of a goods-list reply into a fresh list, skipping unusable entries; the result is
 * never a null pointer.
 */
#include "game/ui/store/store_data.h"

#include "engine/log.h"

std::shared_ptr<const StoreGoodsList> StoreData::ParseGoods(const engine::Value& data) {
    auto list = std::make_shared<StoreGoodsList>();
    if (!data.is_array()) {
        // Null data gives an empty list silently; other non-lists are logged.
        if (!data.is_null()) engine::LogError("[gStoreCtl] goods list: data is no list; no goods");
        return list;
    }
    for (std::size_t i = 0; i < data.size(); ++i) {
        const engine::Value& entry = data[i];
        const engine::Value* id = engine::Find(entry, "Goods_SerialId");
        if (id == nullptr || !engine::AsInt(*id)) {
            engine::LogError("[gStoreCtl] goods list: entry {} has no goods id; left out", i + 1);
            continue;
        }
        // A missing price or discount becomes 0.
        list->push_back({*id, engine::GetInt(entry, "Recharge_Coin", 0), engine::GetInt(entry, "Discount", 0)});
    }
    return list;
}
