/*
 * Reads the channel number from the build configuration into a global.
 */
#include "game/common/channel_cfg.h"

#include "engine/config.h"

int gChannelId = 0;

namespace channel_cfg {

void Init() {
    gChannelId = static_cast<int>(engine::Config::Shared().GetInt("channelId"));
}

}  // namespace channel_cfg
