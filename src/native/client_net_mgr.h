#pragma once
// ClientNetMgr: the app's native network module. It keeps any number of TCP connections, each
// named by an id, and carries whole framed messages (see frame_codec.h). Everything runs on the
// shared Asio context that the frame polls; no thread of its own.
//
// Notifications reach the client through the receive callback of a connection, always from
// inside the poll and never from inside a call of the client: every notification is queued on
// the context and delivered when the frame polls it. One process-wide instance (NetMgr()) lives
// as long as the context; tests end their connections with Reset().
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include <asio/io_context.hpp>

namespace native {

// Notify ids of the receive callback.
enum NetNotify : int {
    kNotifyConnected = 1,
    kNotifyConnectFailed = 2,
    kNotifyMessage = 3,
    kNotifyLost = 4,
    kNotifyClosed = 5,
};

// (connection id, notify id, protocol version, protocol id, water id, JSON text) -> 10.
using NetMsgCallback =
    std::function<int(int connId, int notify, int version, int protoId, int waterId, const std::string& json)>;

// What CNM_SendData answers for a connection that is not open.
inline constexpr int kSendNotOpen = -2;
inline constexpr int kSendRefused = -1;

class ClientNetMgr {
public:
    explicit ClientNetMgr(asio::io_context& io);
    ~ClientNetMgr();
    ClientNetMgr(const ClientNetMgr&) = delete;
    ClientNetMgr& operator=(const ClientNetMgr&) = delete;

    // Starts a connection and returns its id at once (never -1 or 0); notify 1 or 2 follows.
    int CNM_ConnectToSrv(const std::string& host, int port, int timeoutMs);
    // 1 when the callback is set on an id this module handed out, 0 otherwise.
    int CNM_SetMsgCbFun(int connId, NetMsgCallback callback);
    // Queues one message; 0 when queued, kSendNotOpen when the connection is not open,
    // kSendRefused when the body cannot be framed.
    int CNM_SendData(int connId, int version, int protoId, int waterId, const std::string& json);
    // Closes the connection; notify 5 confirms it later. An unknown id is only logged.
    void CNM_Disconnect(int connId);

    bool IsOpen(int connId) const;
    // Ends every connection quietly: no further notification of any of them is delivered.
    void Reset();

    struct Connection;

private:
    friend struct Connection;
    void Forget(int connId, const Connection* conn);

    asio::io_context& io_;
    std::map<int, std::shared_ptr<Connection>> connections_;
    int nextId_ = 1;
};

// The process-wide module on native::IoContext().
ClientNetMgr& NetMgr();

}  // namespace native
