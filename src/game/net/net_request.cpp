/*
 * Opens, replaces and closes the game and chat connections and passes requests to the native
 * module. The session ids, the addresses and the connected flag live in gNetData, so both slots
 * and the receive side share them. ConnectToServer fills a slot and registers cbFun, which hands
 * incoming notifications to gNetResp. Requests then go through SendDataToServer, which refuses
 * them while the game connection is down and marks ordinary ones as pending after sending.
 * gNetData, gNetResp, gNet and gProtoDef must exist before these paths run.
 */
#include "game/net/net_request.h"

#include "engine/log.h"
#include "game/common/global_cfg.h"
#include "game/net/net.h"
#include "game/net/net_data.h"
#include "game/net/net_neighbours.h"
#include "game/net/net_response.h"
#include "game/net/proto_id.h"
#include "game/system/event/event_id.h"
#include "game/system/event/event_system.h"
#include "native/client_net_mgr.h"

NetReq* gNetReq = nullptr;

namespace {

// Requests that never set the pending mark: reconnect, heartbeat, extended ping.
bool SetsPendingMark(int protoId) {
    // A heartbeat, for example, goes out without the busy indicator and without an entry in gNet's
    // pending requests.
    return protoId != ProtoId::NE_RECONN_REQ && protoId != ProtoId::NE_HEARTBEAT_REQ &&
           protoId != ProtoId::NE_PING_EXTENED_REQ;
}

}  // namespace

void CloseQuietly(int connId) {
    // Zero and negative ids stand for a slot without a connection, so closing an unused slot does
    // nothing.
    if (connId <= 0) return;
    auto& mgr = native::NetMgr();
    // The callback is swapped before the disconnect; in the other order the closing notice could
    // still reach cbFun and be handled as a real loss.
    mgr.CNM_SetMsgCbFun(connId, [](int, int, int, int, int, const std::string&) { return 10; });
    mgr.CNM_Disconnect(connId);
}

engine::Value ArgOf(const engine::Value& args, const char* key) {
    const engine::Value* v = engine::Find(args, key);
    return v != nullptr ? *v : engine::Value();
}

int NetReq::cbFun(int connId, int notify, int version, int protoId, int waterId, const std::string& json) {
    gNetResp->NetDataRecvCbFun(connId, notify, version, protoId, waterId, json);
    return 10;
}

int NetReq::ConnectToServer(const engine::Value& ip, const engine::Value& port, int serverType) {
    if (!ip.is_string() || !port.is_number()) {
        engine::LogError("net: ConnectToServer with a bad address {} : {}", ip.dump(), port.dump());
    }
    const std::string host = ip.is_string() ? ip.get<std::string>() : std::string();
    // A value of the wrong kind becomes an empty host or port 0, and the attempt still goes ahead
    // with it.
    const int portNumber = static_cast<int>(engine::AsInt(port).value_or(0));
    const bool game = serverType == SERVER_TYPE_GAME;
    // Closed while the slot still holds the old id, which is overwritten below; afterwards nothing
    // here could name the old connection.
    CloseQuietly(game ? gNetData->nGameSessionId : gNetData->nChatSessionId);
    // The game connection just ended quietly is down: until the new one reports, sends meet the
    // lost-connection box instead of a connection that is not open.
    if (game) gNetData->isConnected = false;
    const int connId = native::NetMgr().CNM_ConnectToSrv(host, portNumber, CONN_TIMEOUT);
    nCurrentSessId = connId;
    const engine::Value address{{"ip", ip}, {"port", port}};
    if (game) {
        gNetData->SetGameServerInfo(address);
        gNetData->nGameSessionId = connId;
    } else {
        gNetData->SetChatServerInfo(address);
        gNetData->nChatSessionId = connId;
    }
    // Registration needs the id, so it can only follow the connect call. A failure shows a box,
    // but the id stays in its slot and is returned all the same.
    if (native::NetMgr().CNM_SetMsgCbFun(connId, &NetReq::cbFun) != 1) {
        Neighbours().ShowMessageBox("注册网络时失败！");
    }
    return connId;
}

void NetReq::DisconnFromServer(std::optional<int> connId) {
    gNetData->ResetConnectCount();
    // Without an argument the game connection is meant.
    const int id = connId.value_or(gNetData->nGameSessionId);
    if (id == gNetData->nGameSessionId && !gNetData->isConnected) {
        gNetResp->HandleDisconnect(id);  // already down: reported at once, the module not asked
        return;
    }
    // Any id other than the game slot's is treated as chat, so the chat's connected mark is
    // cleared before the module is asked to close it.
    if (id != gNetData->nGameSessionId) Neighbours().ClearChatConnected();
    native::NetMgr().CNM_Disconnect(id);
}

void NetReq::DisconnChatServer() { DisconnFromServer(gNetData->nChatSessionId); }

// A record refused because the game connection is down is not queued here; the caller sees no
// result, only the player sees the box.
void NetReq::SendDataToServer(const ProtoRecord& record, std::optional<int> connId) {
    if (!gNetData->isConnected) {
        ShowLoseConnectTips();
        return;
    }
    auto& mgr = native::NetMgr();
    if (mgr.CNM_SetMsgCbFun(nCurrentSessId, &NetReq::cbFun) != 1) {
        Neighbours().ShowMessageBox("注册网络回调时失败！");
    }
    const int id = connId.value_or(gNetData->nGameSessionId);
    const int protoId = record.ProtocolId();
    const auto waterId = gNetData->GetWaterId();
    const int answer = mgr.CNM_SendData(id, gNetVersion, protoId, static_cast<int>(waterId), record.BodyText());
    // With game connection 3 and chat connection 4, a not-open answer for 4 restarts the chat
    // controller, while the same answer for 3 is only logged.
    if (answer == native::kSendNotOpen && id == gNetData->nChatSessionId) {
        engine::LogWarn("net: message {} found connection {} gone, the chat controller starts over", protoId, id);
        Neighbours().RestartChatController();
    } else if (answer == native::kSendNotOpen) {
        // The game connection's loss is reported by the module and handled there; the chat stays.
        engine::LogError("net: message {} not sent, connection {} is not open", protoId, id);
    }
    // The mark does not depend on the answer of the send above; only the protocol id decides.
    if (SetsPendingMark(protoId)) {
        Neighbours().ShowBusy();
        gNet->RequestStartWithProtocolId(protoId, record);
    }
}

void NetReq::ShowLoseConnectTips() {
    auto& n = Neighbours();
    // Several requests may fail in a row while the connection is down; this keeps them from
    // stacking a box each.
    if (n.IsMessageBoxShowing()) return;
    n.ShowYesNoBox(
        n.LangText("与服务器失去连接") + "!", "重连", "取消",
        [] {
            // The relogin event is handed over as the disconnect's callback rather than sent here,
            // so that it follows the disconnect. Cancel does nothing, and the next refused send
            // asks again.
            gNet->DisconnectServerWithCallback(
                [] { gEvent->Send(gEventId.E_RELOGIN, engine::Value{{"needLogin", false}}); });
        },
        [] {});
}

ProtoRecord NewRecord(const char* type) { return gProtoDef->New(type); }

void NetReq::SendWith(const char* type, const char* field, const engine::Value& value) {
    ProtoRecord record = NewRecord(type);
    record.Set(field, value);
    SendDataToServer(record);
}
