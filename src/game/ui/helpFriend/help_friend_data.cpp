/*
 * Keeps the pending help requests whether or not the help screen is open, fed by the same list
 * reply and push that the screen listens to. Init registers the handlers and hooks the request
 * count into the notice data and RemoveData into the data manager's clean-up. Requests are matched
 * by User_Zone_Id through SameZone, which the screen shares. A valid push ends with an event that
 * tells listeners the requests changed.
 */
#include "game/ui/helpFriend/help_friend_data.h"

#include <algorithm>

#include "engine/log.h"
#include "game/common/module_registry.h"
#include "game/data/data_manager.h"
#include "game/data/msg_notice_data.h"
#include "game/net/proto_id.h"
#include "game/system/event/event_id.h"
#include "game/system/event/event_system.h"

HelpFriendData& gHelpFriendData() { return ModuleRegistry::Get<HelpFriendData>(); }

namespace help_friend {

// The result points into push and must not outlive it. Null means that data is no object or lacks
// the zone id, and callers then drop the push.
const engine::Value* PushedRequest(const engine::Value& push) {
    const engine::Value* data = engine::Find(push, "data");
    if (data == nullptr || !data->is_object() || engine::Find(*data, "User_Zone_Id") == nullptr) {
        engine::LogWarn("help friend: a help push without User_Zone_Id is ignored");
        return nullptr;
    }
    return data;
}

bool SameZone(const engine::Value& a, const engine::Value& b) {
    // Ids that both read as integers are compared as numbers; otherwise the two values must be
    // equal as they stand.
    const auto x = engine::AsInt(a), y = engine::AsInt(b);
    if (x && y) return *x == *y;
    return a == b;
}

}  // namespace help_friend

HelpFriendData::~HelpFriendData() { RemoveData(); }

void HelpFriendData::Init() {
    // Takes off handlers left by an earlier Init, so that a second call does not register them
    // twice.
    RemoveData();
    gEvent->Reg(ProtoId::NE_BOSS_HELP_LIST_RESP, this, &HelpFriendData::HandleHelpData, "HelpFriendData::HandleHelpData");
    gEvent->Reg(ProtoId::NE_DAILY_BOSS_HELP_PUSH_REQ, this, &HelpFriendData::HandleHelpPushData, "HelpFriendData::HandleHelpPushData");
    registered_ = true;
    // The hooks look the module up on each call instead of holding this, so once it is gone the
    // count is 0 and the clean-up does nothing.
    gMsgNoticeData().sources.helpFriendCount = [] {
        const HelpFriendData* data = ModuleRegistry::Find<HelpFriendData>();
        return data != nullptr ? data->GetCountOfHelpData() : 0;
    };
    if (gDataMgr != nullptr) gDataMgr->cleanupHooks.helpFriendRemove = [] {
        if (HelpFriendData* data = ModuleRegistry::Find<HelpFriendData>()) data->RemoveData();
    };
}

// Unregisters the two handlers and leaves helpData as it is. The flag makes a repeated call do
// nothing.
void HelpFriendData::RemoveData() {
    if (!registered_ || gEvent == nullptr) return;
    gEvent->Remove(ProtoId::NE_BOSS_HELP_LIST_RESP, this, &HelpFriendData::HandleHelpData);
    gEvent->Remove(ProtoId::NE_DAILY_BOSS_HELP_PUSH_REQ, this, &HelpFriendData::HandleHelpPushData);
    registered_ = false;
}

bool HelpFriendData::SearchHelpDataEXited(const engine::Value& userZoneId) const {
    return std::any_of(helpData.begin(), helpData.end(), [&](const engine::Value& r) {
        return help_friend::SameZone(engine::GetOr(r, "User_Zone_Id"), userZoneId);
    });
}

void HelpFriendData::DeleteHelpDataById(const engine::Value& userZoneId) {
    auto it = std::find_if(helpData.begin(), helpData.end(), [&](const engine::Value& r) {
        return help_friend::SameZone(engine::GetOr(r, "User_Zone_Id"), userZoneId);
    });
    // Removes the first match only; an unknown zone changes nothing.
    if (it != helpData.end()) helpData.erase(it);
}

void HelpFriendData::HandleHelpData(const EventArg& arg) {
    // whatever the result says; a reply without a list changes nothing
    const engine::Value* data = engine::Find(arg.Data(), "data");
    if (data == nullptr || !data->is_array()) return;
    // A full reply replaces the whole list, including what pushes had added.
    helpData.assign(data->begin(), data->end());
}

void HelpFriendData::HandleHelpPushData(const EventArg& arg) {
    const engine::Value* request = help_friend::PushedRequest(arg.Data());
    if (request == nullptr) return;
    const engine::Value zone = engine::GetOr(*request, "User_Zone_Id");
    const std::int64_t action = engine::GetInt(*request, "Action_Type", -1);
    // A repeated push for a zone already held is not added, so it does not raise the count.
    if (action == 1 && !SearchHelpDataEXited(zone)) helpData.push_back(*request);
    if (action == 0) DeleteHelpDataById(zone);
    // Sent after the list is updated, so listeners read the new count; it also goes out when the
    // push changed nothing.
    gEvent->Send(gEventId.E_HELP_REQUESTS_CHANGED);
}
