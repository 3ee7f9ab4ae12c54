#pragma once
// The friends' help requests pending for the player: filled by the help-list reply (1307) and
// the help push (1312) from each player-information request until the data clean-up; it counts
// the requests for the home page's rescue button. One instance for the run, gHelpFriendData();
// its list survives the clean-up and is replaced by the next list reply.
#include <cstdint>
#include <vector>

#include "engine/value.h"

class EventArg;

class HelpFriendData {
public:
    ~HelpFriendData();
    // Listens for the list reply and the push (again at every login) and feeds the red point.
    void Init();
    // Stops listening; the list stays.
    void RemoveData();
    std::int64_t GetCountOfHelpData() const { return static_cast<std::int64_t>(helpData.size()); }
    bool SearchHelpDataEXited(const engine::Value& userZoneId) const;
    void DeleteHelpDataById(const engine::Value& userZoneId);
    const std::vector<engine::Value>& HelpData() const { return helpData; }
    void HandleHelpData(const EventArg& arg);
    void HandleHelpPushData(const EventArg& arg);

private:
    std::vector<engine::Value> helpData;
    bool registered_ = false;
};

HelpFriendData& gHelpFriendData();

namespace help_friend {
// The request a push carries ({User_Zone_Id, ..., Action_Type}); nothing, logged, for a push
// without a zone id.
const engine::Value* PushedRequest(const engine::Value& push);
// Zone ids compare as numbers whether they came as numbers or as numeric texts.
bool SameZone(const engine::Value& a, const engine::Value& b);
}  // namespace help_friend
