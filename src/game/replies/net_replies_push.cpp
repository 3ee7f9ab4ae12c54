// Pushes: each becomes its event of the push module, unchanged, except the fight rewards, whose
// triples are turned into reward rows. The combined push 1993 is taken apart and each part
// dispatched as a message of its own.
#include "engine/log.h"
#include "game/net/net_neighbours.h"
#include "game/net/net_response.h"
#include "game/net/proto_dispatch.h"
#include "game/net/proto_id.h"
#include "game/replies/net_replies.h"
#include "game/system/event/event_id.h"
#include "game/system/event/event_system.h"

// Turns server pushes into events for the game's modules and splits the combined push into single
// messages. Most handlers forward the body under an event id without reading it. The fight reward
// is converted by ParseReward first, and an empty one is dropped. HandleParsePushResp wraps each
// usable part with MakeRecord and hands it to gProtoDispatch, so a part takes the same path as a
// push that arrived alone.
std::vector<RespRow> PushRespRows() {
    using P = ProtoId;
    using R = NetReplies;
    return {
        {P::NE_USERINFOPUSH_RESP, "HandleUserinfoPushResp", &R::HandleUserinfoPushResp},
        {P::NE_CARD_UPDATE_PUSH, "HandleCardUpdatePush", &R::HandleCardUpdatePush},
        {P::NE_GOODSPUSH_RESP, "HandleGoodsChangePushResp", &R::HandleGoodsChangePushResp},
        {P::NE_MAIL_PUSH, "HandleMailPush", &R::HandleMailPush},
        {P::NE_CARD_APPRECIATION_PUSH, "HandleCardAppreciationPush", &R::HandleCardAppreciationPush},
        {P::NE_FRIEND_UPDATE_PUSH, "HandleFriendUpdatePush", &R::HandleFriendUpdatePush},
        {P::NE_CHAT_UPDATE_PUSH, "HandleChatUpdatePush", &R::HandleChatUpdatePush},
        {P::NE_SYSTEM_NOTICE_PUSH, "HandleSystemNoticePush", &R::HandleSystemNoticePush},
        {P::NE_FIGHT_REWARD_PUSH, "HandleFightRewardPush", &R::HandleFightRewardPush},
        {P::NE_TASK_LIST_PUSH, "HandleTaskListPush", &R::HandleTaskListPush},
        {P::NE_EQUIP_PUSH, "HandleEquipPush", &R::HandleEquipPush},
        {P::NE_PARSE_SYSTEM_PUSH, "HandleParsePushResp", &R::HandleParsePushResp},
    };
}

void NetReplies::HandleUserinfoPushResp(engine::Value& r) { gEvent->Send(gEventId.E_USER_INFO_UPDATE, r); }
void NetReplies::HandleCardUpdatePush(engine::Value& r) { gEvent->Send(gEventId.E_CARD_LIST_CHANGE, r); }
void NetReplies::HandleGoodsChangePushResp(engine::Value& r) { gEvent->Send(gEventId.E_USER_GOODS_UPDATE, r); }
void NetReplies::HandleMailPush(engine::Value& r) { gEvent->Send(gEventId.E_MAIL_PUSH, r); }
void NetReplies::HandleCardAppreciationPush(engine::Value& r) {
    gEvent->Send(gEventId.E_CARD_APPRECIATION_PUSH, r);
}
void NetReplies::HandleFriendUpdatePush(engine::Value& r) { gEvent->Send(gEventId.E_FRIEND_UPDATE_PUSH, r); }
void NetReplies::HandleChatUpdatePush(engine::Value& r) { gEvent->Send(gEventId.E_CHAT_UPDATE_PUSH, r); }
void NetReplies::HandleSystemNoticePush(engine::Value& r) { gEvent->Send(gEventId.E_SYSTEM_NOTICE_PUSH, r); }
void NetReplies::HandleTaskListPush(engine::Value& r) { gEvent->Send(gEventId.E_TASK_LIST_PUSH, r); }
void NetReplies::HandleEquipPush(engine::Value& r) { gEvent->Send(gEventId.E_EQUIP_PUSH, r); }

void NetReplies::HandleFightRewardPush(engine::Value& r) {
    const engine::Value* data = engine::Find(r, "data");
    // An empty list may arrive as [] or, by the body rule for empty lists, as {}.
    if (data == nullptr || data->is_null() || ((data->is_array() || data->is_object()) && data->empty())) {
        engine::LogInfo("No reward data!");
        return;
    }
    // A push without Reward_Type still goes out, with rewardType null.
    engine::Value arg{{"rewardType", r.value("Reward_Type", engine::Value())},
                      {"data", Neighbours().ParseReward(*data)}};
    gEvent->Send(gEventId.E_FIGHT_REWARD_PUSH, arg);
}

void NetReplies::HandleParsePushResp(engine::Value& r) {
    auto data = r.find("data");
    if (data == r.end() || !data->is_object()) {
        engine::LogWarn("net: combined push without a table of pushes, dropped");
        return;
    }
    // payload refers into the received message and is moved out below, so the message's data must
    // not be read again after this loop.
    for (auto& [key, payload] : data->items()) {
        const auto id = engine::AsInt(engine::Value(key));
        // Converting the number back to text accepts only the plain spelling of an id: "1815"
        // passes, but "01815" is dropped even if it reads as 1815. A bad key costs only its own
        // part, and the loop goes on.
        if (!id || std::to_string(*id) != key) {
            engine::LogError("net: part '{}' of the combined push has no protocol id, dropped", key);
            continue;
        }
        // Several fight rewards can share one key as an array; each element is dispatched
        // separately, so two rewards give two events. A payload that is a single object takes the
        // general route below.
        if (*id == ProtoId::NE_FIGHT_REWARD_PUSH && payload.is_array()) {
            for (auto& reward : payload) {
                auto record = MakeRecord(std::move(reward), ProtoId::NE_FIGHT_REWARD_PUSH);
                if (record) gProtoDispatch->DispatchProto(*record);
            }
            continue;
        }
        if (auto record = MakeRecord(std::move(payload), static_cast<int>(*id))) {
            gProtoDispatch->DispatchProto(*record);
        } else {
            // Only the id is logged, since the payload has already been given to MakeRecord.
            engine::LogError("net: part {} of the combined push is not a table, dropped", *id);
        }
    }
}
