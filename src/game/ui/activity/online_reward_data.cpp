#include "game/ui/activity/online_reward_data.h"

namespace game {

OnlineRewardData& OnlineRewardData::Instance() {
    static OnlineRewardData data;
    return data;
}

}  // namespace game
