#pragma once
// The distribution channel of this build. It selects the channel's login and payment bridge,
// login layout and analytics behaviour, and is sent in the update address. Set by Init (twice
// during start-up, with the same value) from the build configuration.
extern int gChannelId;

namespace channel_cfg {

void Init();

}  // namespace channel_cfg
