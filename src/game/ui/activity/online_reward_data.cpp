#include "game/ui/activity/online_reward_data.h"


OnlineRewardData& OnlineRewardData::Instance() {
    static OnlineRewardData data;
    return data;
}

