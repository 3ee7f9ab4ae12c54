#pragma once
// `OrderInfo`: one payment order. The channel instance makes it (CreateOrderInfo), the store fills
// it from the recharge row, and the channel pays it. Its custom parameter names the order towards
// the payment side and doubles as the order's id towards analytics.
#include <cstdint>
#include <string>

#include "engine/value.h"

class OrderInfo {
public:
    // The number that names this game towards the payment side, first in the custom parameter.
    static constexpr int kGameNumber = 1001;

    // Role and server are the player's at the moment the order is made.
    OrderInfo();

    // Fills customParam: "game,channel,server,role,product,seconds", plain decimal texts, no
    // spaces; productId must be set before. The argument is not used.
    void SetCustomOrderId(const engine::Value& unused = {});

    std::int64_t productId = -1;       // the recharge row's id
    std::string productName;
    double productCount = -1;          // the amount handed to the payment service (the row's price)
    engine::Value roleId;              // the player's zone id
    std::int64_t serverId = 0;         // the player's server id
    std::int64_t orderId = 0;          // the channel's service makes its own
    double productPrice = -1;          // nothing reads it
    std::string customParam;
    engine::Value tdPrice = 0;         // price in yuan, for analytics
    engine::Value tdVirtualAmount = 0; // virtual currency bought, for analytics
};
