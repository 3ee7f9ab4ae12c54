/*
 * Keeps the mark of one pending request and leads the game connection from a loss to a relogin. A
 * request's start sets the pending id, Tick counts the seconds it waits, and its finish clears
 * both. A loss runs from HandleLostConnect through a short timer and DisconnectServerWithCallback
 * to the E_RELOGIN event. Init must come first, since the other methods use the globals and the
 * ticker it sets up.
 */
#include "game/net/net.h"

#include "engine/director.h"
#include "engine/log.h"
#include "game/net/net_data.h"
#include "game/net/net_neighbours.h"
#include "game/net/net_request.h"
#include "game/net/net_response.h"
#include "game/net/proto_def.h"
#include "game/net/proto_dispatch.h"
#include "game/net/proto_id.h"
#include "game/system/event/event_id.h"
#include "game/system/event/event_system.h"
#include "native/client_net_mgr.h"

Net* gNet = nullptr;

Net::Net() = default;

Net::~Net() {
    // The scheduled callbacks capture this, so none may outlive the instance.
    auto& scheduler = engine::Director::Get().GetScheduler();
    scheduler.Unschedule(ticker_);
    for (auto handle : timers_) scheduler.Unschedule(handle);
    if (gEvent != nullptr) {
        gEvent->Remove(gEventId.E_REQ_TIMEOUT, this, &Net::HandleRequestTimeout);
        gEvent->Remove(gEventId.E_RELOGIN, this, &Net::HandleRelogin);
        gEvent->Remove(gEventId.E_DISCONN, this, &Net::HandleDisconnect);
        UnregisterEventHandler();
    }
    native::NetMgr().Reset();
    ResetNeighbours();
    // Each global is cleared only while it still points at this instance's object; what another
    // Net has published since stays.
    if (gNetData == data_.get()) gNetData = nullptr;
    if (gNetReq == req_.get()) gNetReq = nullptr;
    if (gNetResp == resp_.get()) gNetResp = nullptr;
    if (gProtoId == ids_.get()) gProtoId = nullptr;
    if (gProtoDef == defs_.get()) gProtoDef = nullptr;
    if (gProtoDispatch == dispatch_.get()) gProtoDispatch = nullptr;
}

// Meant to run once per instance: a second call would overwrite ticker_ and put the first ticker
// beyond the destructor's reach. gEvent must already exist.
void Net::Init() {
    data_ = std::make_unique<NetData>();
    req_ = std::make_unique<NetReq>();
    resp_ = std::make_unique<NetResp>();
    ids_ = std::make_unique<ProtoId>();
    defs_ = std::make_unique<ProtoDef>();
    dispatch_ = std::make_unique<ProtoDispatch>();
    gNetData = data_.get();
    gNetReq = req_.get();
    gNetResp = resp_.get();
    gProtoId = ids_.get();
    gProtoDef = defs_.get();
    gProtoDispatch = dispatch_.get();
    gProtoDispatch->AttachProto(Neighbours().ReplyRows());
    ticker_ = engine::Director::Get().GetScheduler().Schedule([this](float) { Tick(); }, 1.0f, false,
                                                             "network request ticker");
    // The loss handler is not registered here; until RegisterEventHandler runs, a loss event
    // starts no relogin.
    gEvent->Reg(gEventId.E_REQ_TIMEOUT, this, &Net::HandleRequestTimeout, "HandleRequestTimeout");
    gEvent->Reg(gEventId.E_RELOGIN, this, &Net::HandleRelogin, "HandleRelogin");
}

// A request that starts when the count stands at 10 times out after six more ticks, not sixteen.
void Net::RequestStartWithProtocolId(int protoId, const ProtoRecord&) {
    // The count is not reset: a request sent while another is pending takes over its count.
    nCurrentRequestId = protoId;
}

// A different id is only logged: whichever reply finishes ends the wait, and id 0 means that
// nothing is pending.
void Net::RequestFinishWithProtocolId(int protoId) {
    if (protoId != nCurrentRequestId) {
        engine::LogDebug("net: reply {} while {} is pending", protoId, nCurrentRequestId);
    }
    nCurrentRequestId = 0;
    nTimeCounter = 0;
    Neighbours().HideBusy();
}

// A request sent while nothing is pending counts 1 on its first tick, shows the busy sign from the
// second and times out on the sixteenth, when 16 exceeds REQ_TIMEOUT.
void Net::Tick() {
    if (nCurrentRequestId != 0) {
        ++nTimeCounter;
        if (nTimeCounter > 1) Neighbours().ShowBusy();
    }
    if (nTimeCounter > REQ_TIMEOUT) {
        // Read once, so that the event and the finish name the same request even if the member
        // changes in between.
        const int pending = nCurrentRequestId;
        gEvent->Send(gEventId.E_REQ_TIMEOUT, engine::Value{{"protocolId", pending}});
        RequestFinishWithProtocolId(pending);
        Neighbours().HideBusy();
    }
}

void Net::HandleRequestTimeout(const engine::Value&) {
    auto& n = Neighbours();
    // A box already on screen is left alone, so repeated time-outs do not pile up boxes.
    if (n.IsMessageBoxShowing()) return;
    n.ShowMessageBox(n.LangText("请求失败"));
}

// The handle is kept so that the destructor can cancel a callback that has not fired yet.
void Net::After(float seconds, std::function<void()> fn, const char* name) {
    auto& scheduler = engine::Director::Get().GetScheduler();
    // Handles of fired timers are dropped on the way, so the list stays short.
    std::erase_if(timers_, [&](engine::ScheduleHandle h) { return !scheduler.IsScheduled(h); });
    timers_.push_back(scheduler.ScheduleOnce(std::move(fn), seconds, name));
}

void Net::DisconnectServerWithCallback(std::function<void()> callback) {
    funcDisconnectCallback = std::move(callback);
    // Registered before the close is asked for, so that an event sent during that call is not
    // missed.
    gEvent->Reg(gEventId.E_DISCONN, this, &Net::HandleDisconnect, "HandleDisconnect");
    gNetReq->DisconnFromServer();
    // The fallback when no event has delivered the callback. The stored function doubles as the
    // flag: whoever takes it empties it, and the other then finds nothing to call.
    After(5.0f, [this] {
        if (!funcDisconnectCallback) return;
        auto callbackNow = std::move(funcDisconnectCallback);
        funcDisconnectCallback = nullptr;
        callbackNow();
    }, "disconnect fallback");
}

void Net::HandleDisconnect(const engine::Value& arg) {
    gEvent->Remove(gEventId.E_DISCONN, this, &Net::HandleDisconnect);
    if (engine::GetInt(arg, "serverType", 0) != SERVER_TYPE_GAME) return;
    if (!funcDisconnectCallback) return;
    // Taken out before it is called, so the callback may itself ask for another disconnect and
    // store a new one.
    auto callbackNow = std::move(funcDisconnectCallback);
    funcDisconnectCallback = nullptr;
    callbackNow();
}

void Net::DisconnectServer() {
    // Comes first, so that a close made on purpose is not answered as a loss with a relogin.
    UnregisterEventHandler();
    gNetReq->DisconnFromServer();
}

void Net::RegisterEventHandler() {
    gEvent->Reg(gEventId.E_LOST_CONNECT, this, &Net::HandleLostConnect, "HandleLostConnect");
    gEvent->Reg(gEventId.E_RECONNECT_SUCC, this, &Net::HandleReconnectSuccess, "HandleReconnectSuccess");
}

void Net::UnregisterEventHandler() {
    gEvent->Remove(gEventId.E_LOST_CONNECT, this, &Net::HandleLostConnect);
    gEvent->Remove(gEventId.E_RECONNECT_SUCC, this, &Net::HandleReconnectSuccess);
}

void Net::HandleLostConnect(const engine::Value& arg) {
    if (engine::GetInt(arg, "serverType", 0) != SERVER_TYPE_GAME) return;
    UnregisterEventHandler();  // one loss is handled once
    // Ends the wait at once rather than leaving it to the time-out; passing the pending id itself
    // avoids the mismatch log.
    RequestFinishWithProtocolId(nCurrentRequestId);
    const bool needLogin = engine::GetBool(arg, "isChangeAccount").value_or(false);
    After(0.1f, [this, needLogin] {
        DisconnectServerWithCallback(
            [needLogin] { gEvent->Send(gEventId.E_RELOGIN, engine::Value{{"needLogin", needLogin}}); });
    }, "relogin after a lost connection");
}

void Net::HandleReconnectSuccess(const engine::Value&) { engine::LogInfo("net: reconnected"); }

// After this, losses are answered again only once RegisterEventHandler has been called anew.
void Net::HandleRelogin(const engine::Value&) { UnregisterEventHandler(); }

