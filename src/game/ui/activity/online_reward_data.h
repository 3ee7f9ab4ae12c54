#pragma once
// The online reward's holder (`gOLRewardData`): the day's fixed run of tiers from
// `online_reward`, the tier being waited for and the start of its wait as the server gave it
// (with the login, with every claim and after midnight). It answers how long is left, asks for
// the new day's start ten seconds after midnight and claims through 2008. It shows nothing: the
// module's screen side sets the three observers below and shows the boxes, goods and popup.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/value.h"
#include "game/system/event/event_arg.h"

class ActivityOLRewardData {
public:
    static ActivityOLRewardData& Instance();

    // The login value arrived: the home page may show the feature; listens for 2008 once.
    void Init();
    // `waitingMin` 0: nothing left today; a minutes value of no tier: tier 1.
    void SetData(std::int64_t waitingMin, std::int64_t sTime);
    // None: the first tier; 0: no tier; otherwise that tier (an unknown id changes nothing).
    void SetID(std::optional<std::int64_t> olRewardID);
    const std::vector<std::int64_t>& GetOLRewardIndex();
    // The waiting tier's row of `online_reward`, or nothing.
    const engine::Value* GetCurWaitingReward();
    // Seconds until the waiting tier can be claimed (never below 0), none without a waiting tier.
    std::optional<std::int64_t> GetLeftSec();
    std::string GetBtnDes() const { return "可领取"; }
    void PrintTime();
    void ReqOLReward();
    void GetStartTimeFromServer();
    void HandleOLRewardResp(const EventArg& arg);
    void RegProto();
    void RemoveProto();
    // Stops listening; the state stays for the next home page.
    void Destroy();
    // Back to before any login value (a fresh process).
    void Reset();

    // A refused 2008 reply (the whole reply).
    std::function<void(const engine::Value& reply)> onRefused;
    // A claim granted: the claimed tier's rewards, told before the wait moves on.
    std::function<void(const engine::Value& rewards)> onClaimed;
    // The wait moved on after a claim; `finished`: no tier is left today.
    std::function<void(bool finished)> onTierMoved;

    bool hasGotLoginMsg = false;
    bool hasResetMark = false;
    std::vector<std::int64_t> olRewardIndex;
    std::optional<std::size_t> curIndexs_i;
    std::optional<std::int64_t> startTime;
    std::optional<std::size_t> indexs_iShow;

private:
    void ResetMesWhenNextDay();
    const void* registeredOn_ = nullptr;
};

inline ActivityOLRewardData& gOLRewardData() { return ActivityOLRewardData::Instance(); }
