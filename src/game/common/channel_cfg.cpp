#include "game/common/channel_cfg.h"

#include "game/common/global_cfg.h"

int gChannelId = 0;

namespace channel_cfg {

void Init() {
    gChannelId = static_cast<int>(engine::GetInt(global_cfg::BuildConfig(), "channelId", kDefaultChannelId));
}

}  // namespace channel_cfg
