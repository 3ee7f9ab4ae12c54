#pragma once
// The goods the game server lists in the store: the entries of the last successful goods-list
// reply in the reply's order. Owned by the store controller for the whole run.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/value.h"

struct StoreGoods {
    engine::Value id;                 // the goods id, an item id
    std::int64_t price = 0;           // list price in diamonds
    std::int64_t discountPrice = 0;   // the price from VIP level 7 on
};

using StoreGoodsList = std::vector<StoreGoods>;

class StoreData {
public:
    // The goods of a list reply's `data` (`Goods_SerialId`, `Recharge_Coin`, `Discount`); an entry
    // that is no object or has no goods id is left out and logged.
    static std::shared_ptr<const StoreGoodsList> ParseGoods(const engine::Value& data);

    std::shared_ptr<const StoreGoodsList> tGoodsListData = std::make_shared<StoreGoodsList>();
};
