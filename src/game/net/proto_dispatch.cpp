#include "game/net/proto_dispatch.h"

#include <algorithm>
#include <utility>

#include "engine/guard.h"
#include "engine/log.h"
#include "engine/narrow.h"
#include "engine/value.h"
#include "game/net/proto_id.h"

ProtoDispatch* gProtoDispatch = nullptr;

void ProtoDispatch::AttachProto(const std::vector<RespRow>& rows) {
    for (const auto& row : rows) RegHandler(engine::Value(row.protoId), row.name, row.handler);
    // The pushes answer no pending request: the receive side asks this list, whoever handles them.
    using P = ProtoId;
    tPushProtoIds = {P::NE_USERINFOPUSH_RESP,  P::NE_CARD_UPDATE_PUSH,    P::NE_GOODSPUSH_RESP,
                     P::NE_MAIL_PUSH,          P::NE_FRIEND_UPDATE_PUSH,  P::NE_CHAT_UPDATE_PUSH,
                     P::NE_CARD_APPRECIATION_PUSH, P::NE_FIGHT_REWARD_PUSH, P::NE_HEARTBEAT_PUSH,
                     P::NE_SYSTEM_NOTICE_PUSH, P::NE_TASK_LIST_PUSH,      P::NE_DAILY_BOSS_HELP_PUSH_REQ,
                     P::NE_PARSE_SYSTEM_PUSH,  P::NE_EQUIP_PUSH};
}

bool ProtoDispatch::RegHandler(const engine::Value& protoId, const char* name, RespHandler handler) {
    const auto whole = protoId.is_number_integer() ? engine::AsInt(protoId) : std::nullopt;  // a text is no id
    const std::optional<int> narrow = whole ? engine::NarrowToInt(*whole) : std::nullopt;
    const bool numeric = narrow && *narrow >= 0;
    const int id = numeric ? *narrow : 0;
    if (!numeric || handler == nullptr || handlerMap.count(id) != 0) {
        engine::LogError("ProtoDispatch:RegHandler error: 无效的协议号或处理函数, 协议ID = {}",
                         numeric ? std::to_string(id) : protoId.dump());
        return false;
    }
    handlerMap.emplace(id, Bound{name != nullptr ? name : "", std::move(handler)});
    return true;
}

bool ProtoDispatch::IsPushProtocol(const engine::Value& protoId) const {
    const auto id = engine::AsInt(protoId);
    return id && std::find(tPushProtoIds.begin(), tPushProtoIds.end(), *id) != tPushProtoIds.end();
}

void ProtoDispatch::DispatchProto(engine::Value& record) {
    // An id past int's range is no protocol: cut down it could name a bound one.
    const std::optional<int> narrow = engine::NarrowToInt(engine::GetInt(record, "protoId", 0));
    const int id = narrow.value_or(0);
    auto it = narrow ? handlerMap.find(id) : handlerMap.end();
    if (it == handlerMap.end()) {
        engine::LogError("ProtoDispatch:DispatchProto error: 协议未绑定处理函数, 协议ID = {}",
                         narrow ? std::to_string(id) : engine::GetOr(record, "protoId").dump());
        return;
    }
    // One guard per message: a failing handler loses its own message only (composites go on).
    const Bound& bound = it->second;
    engine::Guarded(fmt::format("{} (protocol {})", bound.name, id), [&] { bound.handler(record); });
}
