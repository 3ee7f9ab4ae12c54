#pragma once
// Online-reward state as the player record's `OnlineReward` key delivers it: the minutes of the
// reward being waited for (0 when none is left) and the start time of the wait. The activity
// screens read it; the countdown itself belongs to them.
#include <cstdint>


class OnlineRewardData {
public:
    static OnlineRewardData& Instance();

    void Init() { initialised_ = true; }
    void SetData(std::int64_t minutes, std::int64_t startTime) {
        minutes_ = minutes;
        startTime_ = startTime;
    }

    bool IsInitialised() const { return initialised_; }
    std::int64_t Minutes() const { return minutes_; }
    std::int64_t StartTime() const { return startTime_; }
    void Reset() { *this = OnlineRewardData(); }

private:
    bool initialised_ = false;
    std::int64_t minutes_ = 0;
    std::int64_t startTime_ = 0;
};

