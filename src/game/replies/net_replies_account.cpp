// Replies of the account (1100) and system (1900) modules, and the composite player-information
// reply 1104 whose enclosed replies are dispatched one by one before its own listeners hear it.
#include "engine/log.h"
#include "game/net/net_neighbours.h"
#include "game/net/net_reply_forms.h"
#include "game/net/net_response.h"
#include "game/net/proto_dispatch.h"
#include "game/net/proto_id.h"
#include "game/replies/net_replies.h"
#include "game/system/event/event_id.h"
#include "game/system/event/event_system.h"

std::vector<RespRow> AccountRespRows() {
    using P = ProtoId;
    using R = NetReplies;
    return {
        {P::NE_LOGIN_RESP, "HandleLoginResp", &R::HandleLoginResp},
        {P::NE_CHOOSE_SERVER_REQ, "HandleServerInfo", &R::HandleServerInfo},
        {P::NE_RECONN_RESP, "HandleReconnectResp", &R::HandleReconnectResp},
        {P::NE_REGISTER_RESP, "HandleRegisterResp", &R::HandleRegisterResp},
        {P::NE_USERINFO_RESP, "HandleUserinfoResp", &R::HandleUserinfoResp},
        {P::NE_CHANGEUSERINFO_RESP, "HandleChangeUserinfoResp", &R::HandleChangeUserinfoResp},
        {P::NE_NEWER_GUIDE_COMPLETE_RESP, "HandleCompleteGuideResp", &R::HandleCompleteGuideResp},
        {P::NE_AUTO_RESUME_POINT_RESP, "HandleGetPointResp", &R::HandleGetPointResp},
        {P::NE_BUY_VIP_RESP, "HandleBuyVipResp", &R::HandleBuyVipResp},
        {P::NE_END_GUIDE_RESP, "HandleEndGuideResp", &R::HandleEndGuideResp},
        {P::NE_RANDOM_NAME_RESP, "HandleRandomName", &R::HandleRandomName},
        {P::NE_HEARTBEAT_PUSH, "HandleHeartBeatPush", &R::HandleHeartBeatPush},
        {P::NE_SYSTEM_NOTICE_RESP, "HandleSystemNoticeResp", &R::HandleSystemNoticeResp},
    };
}

namespace {

using reply_forms::IdOf;

// The enclosed messages of a composite: map keys are protocol ids in decimal text.
std::optional<int> KeyId(const std::string& key) {
    // Printing the number back and comparing refuses text that is not the plain form of an id:
    // "1101" gives 1101, while "01101" could at best print back as "1101", which differs.
    const auto id = engine::AsInt(engine::Value(key));
    if (!id || std::to_string(*id) != key) return std::nullopt;
    return static_cast<int>(*id);
}

}  // namespace

void NetReplies::HandleLoginResp(engine::Value& r) { gEvent->Send(IdOf(r), r); }
// Sent under a named event, not under the reply's protocol id, so a listener on the id hears
// nothing; HandleRandomName does the same.
void NetReplies::HandleServerInfo(engine::Value& r) { gEvent->Send(gEventId.E_SERVER_INFO, r); }
void NetReplies::HandleRegisterResp(engine::Value& r) { gEvent->Send(IdOf(r), r); }
void NetReplies::HandleChangeUserinfoResp(engine::Value& r) { gEvent->Send(IdOf(r), r); }
void NetReplies::HandleCompleteGuideResp(engine::Value& r) { gEvent->Send(IdOf(r), r); }
void NetReplies::HandleGetPointResp(engine::Value& r) { gEvent->Send(IdOf(r), r); }
void NetReplies::HandleEndGuideResp(engine::Value& r) { gEvent->Send(IdOf(r), r); }
void NetReplies::HandleRandomName(engine::Value& r) { gEvent->Send(gEventId.E_RANDOM_NAME, r); }
void NetReplies::HandleHeartBeatPush(engine::Value&) { engine::LogDebug("net: heartbeat"); }

void NetReplies::HandleReconnectResp(engine::Value& r) {
    // Every other code counts as reconnected, and so does a missing one, which reads as 0. The
    // event carries no payload.
    if (engine::GetInt(r, "code", 0) == 1115) return;  // a new login is needed
    gEvent->Send(gEventId.E_RECONNECT_SUCC);
}

void NetReplies::HandleBuyVipResp(engine::Value& r) {
    // Only an explicit false is a refusal; a reply without a result still goes to the listeners.
    if (engine::GetBool(r, "result") == false) {
        reply_forms::ShowErrorBox(r);
        return;
    }
    gEvent->Send(IdOf(r), r);
}

void NetReplies::HandleSystemNoticeResp(engine::Value& r) {
    const engine::Value* data = engine::Find(r, "data");
    // Missing, scalar and empty data end here silently. Otherwise listeners get the data member
    // alone, without the reply around it.
    if (data == nullptr || !(data->is_array() || data->is_object()) || data->empty()) return;
    gEvent->Send(IdOf(r), *data);
}

void NetReplies::HandleUserinfoResp(engine::Value& r) {
    auto data = r.find("data");
    // On a failure, or without an object in data, the whole reply is announced, so that listeners
    // still get an answer and can read its code. On success they get only the enclosed 1104 part,
    // so the two payloads differ in shape.
    if (engine::GetInt(r, "code", 0) != 1000 || data == r.end() || !data->is_object()) {
        gEvent->Send(ProtoId::NE_USERINFO_RESP, r);
        return;
    }
    for (auto& [key, reply] : data->items()) {
        // Left in place for the end: taken here, it would be moved out of data and dispatched back
        // to this very handler.
        if (key == "1104") continue;
        const auto id = KeyId(key);
        // Taken out, not copied: a login's composite reply can be large.
        auto record = id ? MakeRecord(std::move(reply), *id) : std::nullopt;
        // A bad entry costs only itself; the remaining enclosed replies are still served.
        if (!record) {
            engine::LogError("net: enclosed reply '{}' of 1104 has no protocol id or no table, dropped", key);
            continue;
        }
        // Runs the enclosed reply's own handler, as if it had arrived alone, so the data it fills
        // is ready before the final announcement.
        gProtoDispatch->DispatchProto(*record);
    }
    // The player information proper, told after every enclosed reply has been served.
    const engine::Value* own = engine::Find(*data, "1104");
    // Without an enclosed 1104 the event still goes out, with an empty value, so listeners must
    // not count on its fields.
    gEvent->Send(ProtoId::NE_USERINFO_RESP, own != nullptr ? *own : engine::Value());
}
