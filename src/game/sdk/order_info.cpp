#include "game/sdk/order_info.h"

#include <fmt/format.h>

#include "engine/clock.h"
#include "game/data/data_manager.h"
#include "game/common/channel_cfg.h"

namespace {

// A number or numeric text as its plain decimal text; anything else as nothing.
std::string DecimalText(const engine::Value& v) {
    if (v.is_number_integer()) return v.dump();  // unsigned ones past the signed range too
    if (v.is_number()) return fmt::format("{}", v.get<double>());
    if (v.is_string()) return v.get<std::string>();
    return "";
}

}  // namespace

OrderInfo::OrderInfo() {
    if (gDataMgr == nullptr) return;
    const UserInfo& player = gDataMgr->GetUserinfo();
    roleId = player.userZoneId;
    serverId = player.serverId;
}

void OrderInfo::SetCustomOrderId(const engine::Value& /*unused*/) {
    customParam = fmt::format("{},{},{},{},{},{}", kGameNumber, gChannelId, serverId, DecimalText(roleId), productId,
                              engine::Now());
}
