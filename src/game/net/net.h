#pragma once
// `gNet`: the network client. Its start-up publishes the connection record, the request and
// reply objects, the protocol ids and records and the dispatcher, binds the reply rows its reaches
// hand it (`NetNeighbours::ReplyRows`) and starts the one-second request ticker. It keeps the
// single pending-request mark with its time-out, the wait for a requested close of the game
// connection, and the answer to a lost game connection after a completed login (one relogin per
// loss). A single instance made by the game start through the module registry; destroying it
// unschedules its ticker and timers, ends every native connection quietly and clears what Init
// published.
#include <functional>
#include <memory>
#include <vector>

#include "engine/scheduler.h"
#include "engine/value.h"

class NetData;
class NetReq;
class NetResp;
class ProtoId;
class ProtoDef;
class ProtoDispatch;
class ProtoRecord;

// A pending request times out on the tick that takes the count above this.
inline constexpr int REQ_TIMEOUT = 15;

class Net {
public:
    Net();
    ~Net();
    Net(const Net&) = delete;
    Net& operator=(const Net&) = delete;

    int nCurrentRequestId = 0;
    int nTimeCounter = 0;
    std::function<void()> funcDisconnectCallback;

    void Init();

    void RequestStartWithProtocolId(int protoId, const ProtoRecord& record);
    void RequestFinishWithProtocolId(int protoId);
    void HandleRequestTimeout(const engine::Value& arg);

    void DisconnectServerWithCallback(std::function<void()> callback);
    void HandleDisconnect(const engine::Value& arg);
    void DisconnectServer();

    void RegisterEventHandler();
    void UnregisterEventHandler();
    void HandleLostConnect(const engine::Value& arg);
    void HandleReconnectSuccess(const engine::Value& arg);
    void HandleRelogin(const engine::Value& arg);

    // One beat of the request ticker.
    void Tick();

private:
    void After(float seconds, std::function<void()> fn, const char* name);

    std::unique_ptr<NetData> data_;
    std::unique_ptr<NetReq> req_;
    std::unique_ptr<NetResp> resp_;
    std::unique_ptr<ProtoId> ids_;
    std::unique_ptr<ProtoDef> defs_;
    std::unique_ptr<ProtoDispatch> dispatch_;
    engine::ScheduleHandle ticker_ = engine::kNoSchedule;
    std::vector<engine::ScheduleHandle> timers_;
};

extern Net* gNet;
