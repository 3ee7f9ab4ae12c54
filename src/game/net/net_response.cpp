#include "game/net/net_response.h"

#include <string_view>

#include "engine/log.h"
#include "engine/value_parse.h"
#include "game/net/net.h"
#include "game/net/net_data.h"
#include "game/net/net_neighbours.h"
#include "game/net/net_request.h"
#include "game/net/proto_dispatch.h"
#include "game/net/proto_id.h"
#include "game/system/event/event_id.h"
#include "game/system/event/event_system.h"
#include "game/utils/table_util.h"
#include "native/client_net_mgr.h"

NetResp* gNetResp = nullptr;

namespace {

engine::Value ServerTypeArg(int serverType) { return {{"serverType", serverType}}; }

int SlotOf(int connId) { return connId == gNetData->nGameSessionId ? SERVER_TYPE_GAME : SERVER_TYPE_CHAT; }

// The game slot is down: forget its id and counter, stop its heartbeat. The connection it held
// is ended quietly: after a logout or a close during the attempt it would otherwise live on, and
// its later notifications would count as the chat slot's.
void MarkGameSlotDown() {
    CloseQuietly(gNetData->nGameSessionId);
    gNetData->isConnected = false;
    gNetData->nGameSessionId = 0;
    gNetData->waterId = 0;
    Neighbours().StopGameHeartbeat();
}

// No reply of the game nests nearly this deep. A deeper body is valid JSON all the same, but every
// recursive walk of its value (copy, masking, dump, the handlers) would overflow the stack.
constexpr int kMaxBodyDepth = 256;

}  // namespace

std::optional<engine::Value> MakeRecord(engine::Value body, int protoId) {
    if (body.is_array()) {
        engine::Value table = engine::Value::object();
        std::size_t i = 1;
        for (auto& v : body) table[std::to_string(i++)] = std::move(v);
        body = std::move(table);
    }
    if (!body.is_object()) return std::nullopt;
    body["protoId"] = protoId;
    return body;
}

int NetResp::NetDataRecvCbFun(int connId, int notify, int, int protoId, int waterId, const std::string& json) {
    switch (notify) {
        case native::kNotifyConnected: HandleConnectSuccess(connId); break;
        case native::kNotifyConnectFailed: HandleConnectFailed(connId); break;
        case native::kNotifyMessage: HandleDataRecv(connId, protoId, waterId, json); break;
        case native::kNotifyLost: HandleLost(connId); break;
        case native::kNotifyClosed: HandleDisconnect(connId); break;
        default: break;
    }
    return 10;
}

void NetResp::HandleConnectSuccess(int connId) {
    const int serverType = SlotOf(connId);
    if (serverType == SERVER_TYPE_GAME) gNetData->isConnected = true;
    gNetData->ResetConnectCount();
    gEvent->Send(gEventId.E_CONN_SUCCEED, ServerTypeArg(serverType));
}

void NetResp::HandleConnectFailed(int connId) {
    const int serverType = SlotOf(connId);
    if (serverType == SERVER_TYPE_GAME) gNetData->isConnected = false;
    const engine::Value address =
        serverType == SERVER_TYPE_GAME ? gNetData->GetGameServerInfo() : gNetData->GetChatServerInfo();
    if (gNetData->RemainConnectTimes() > 0) {
        engine::LogInfo("net: connection {} failed, retrying ({} left)", connId, gNetData->RemainConnectTimes());
        gNetReq->ConnectToServer(address.value("ip", engine::Value()), address.value("port", engine::Value()),
                                 serverType);
        gNetData->AddConnectCount();
        return;
    }
    gEvent->Send(gEventId.E_CONN_FAIL, ServerTypeArg(serverType));
}

void NetResp::HandleDataRecv(int connId, int protoId, int waterId, const std::string& json) {
    // Before any other check: every message that is not a push answers the pending request.
    if (!gProtoDispatch->IsPushProtocol(protoId)) gNet->RequestFinishWithProtocolId(protoId);
    if (!gNetData->IsValideSessionId(connId)) {
        engine::LogWarn("net: message {} from connection {} that is not ours, dropped", protoId, connId);
        return;
    }
    gNetData->waterId = waterId;
    std::string error;
    bool tooDeep = false;
    std::optional<engine::Value> body;
    {
        engine::value_memory::TagScope tagged(kReplyParseTag);
        body = engine::ParseJsonWithin(json, kMaxBodyDepth, &tooDeep, &error);
    }
    if (tooDeep) {
        engine::LogError("net: message {} dropped, body nests deeper than {} levels", protoId, kMaxBodyDepth);
        return;
    }
    std::optional<engine::Value> record = body ? MakeRecord(std::move(*body), protoId) : std::nullopt;
    if (!record) {
        engine::LogError("net: message {} dropped, body is not a JSON object or list: {}", protoId,
                         body ? std::string("wrong kind") : error);
        return;
    }
    if (const auto* result = engine::Find(*record, "result"); result && result->is_boolean() && !result->get<bool>()) {
        // Throws for an id no module defines: the message is dropped with that report.
        const std::string& module = gProtoId->GetProtocolName(protoId);
        engine::LogWarn("Protocol {} id = {} request fail!{}", module, protoId, DumpMasked(*record));
    }
    gProtoDispatch->DispatchProto(*record);
}

void NetResp::HandleLost(int connId, bool isChangeAccount) {
    Neighbours().HideBusy();  // the pending mark stays
    const int serverType = SlotOf(connId);
    if (serverType == SERVER_TYPE_GAME) MarkGameSlotDown();
    engine::Value arg = ServerTypeArg(serverType);
    if (isChangeAccount) arg["isChangeAccount"] = true;
    gEvent->Send(gEventId.E_LOST_CONNECT, arg);
}

void NetResp::HandleDisconnect(int connId) {
    const int serverType = SlotOf(connId);
    if (serverType == SERVER_TYPE_GAME) {
        Neighbours().HideBusy();
        MarkGameSlotDown();
    }
    gEvent->Send(gEventId.E_DISCONN, ServerTypeArg(serverType));
}
