/*
 * Brings the chat connection up through a chain of one-shot event handlers, where a step takes its
 * own listener off and starts the next. Without a kept room address the chain is list server,
 * address request, address reply, disconnect, short delay, room server; with one, Init goes
 * straight to the room server. Once the room connection succeeds, the heartbeat starts, the guild
 * id is observed and the login goes out with the rooms chatData lists. Destroy stops the heartbeat
 * and the observing but keeps the room address, so a later Init takes the short way.
 */
#include "game/ui/communication/social_chat/chat_ctl.h"

#include "engine/director.h"
#include "engine/log.h"
#include "game/common/global_cfg.h"
#include "game/common/module_registry.h"
#include "game/data/data_manager.h"
#include "game/net/net_request.h"
#include "game/net/proto_id.h"
#include "game/system/event/event_id.h"
#include "game/system/event/event_system.h"
#include "game/ui/communication/social_chat/chat_data.h"
#include "game/ui/screen_kit.h"

namespace {

constexpr const char* kUnionKey = "unionId";

// Game and chat connections report success through the same event, so both success handlers filter
// on this first.
bool IsChatType(const engine::Value& msg) { return engine::GetInt(msg, "serverType", 0) == SERVER_TYPE_CHAT; }

}  // namespace

ChatCtl& gChatCtl() { return ModuleRegistry::Get<ChatCtl>(); }

// This listener is taken off only in the destructor, not in Destroy, so later cleans are heard as
// well.
ChatCtl::ChatCtl() {
    if (gEvent != nullptr) gEvent->Reg(gEventId.E_CHAT_DATA_CLEAN, this, &ChatCtl::OnChatDataClean, "OnChatDataClean");
}

// Either success handler may be waiting, depending on the stage reached, so both are removed. The
// delayed room connection holds `this` and has to be unscheduled before the object goes.
ChatCtl::~ChatCtl() {
    SetupBeatLoop(false);
    if (initFuncHandler != engine::kNoSchedule) screen_kit::FrameScheduler().Unschedule(initFuncHandler);
    StopObserving();
    if (gEvent == nullptr) return;
    gEvent->Remove(gEventId.E_CHAT_DATA_CLEAN, this, &ChatCtl::OnChatDataClean);
    gEvent->Remove(gEventId.E_CONN_SUCCEED, this, &ChatCtl::HandleConnectSuccess);
    gEvent->Remove(gEventId.E_CONN_SUCCEED, this, &ChatCtl::ConnectChatRoomSuccess);
    gEvent->Remove(ProtoId::NE_GET_CHAT_ADDRESS_RESP, this, &ChatCtl::GetChatAddress);
    gEvent->Remove(ProtoId::NE_LOGIN_TO_CHAT_RESP, this, &ChatCtl::HandldLoginChatResp);
}

void ChatCtl::Init() {
    if (gEvent == nullptr || gNetReq == nullptr) return;
    if (serverIp && serverPort) {
        gEvent->Reg(gEventId.E_CONN_SUCCEED, this, &ChatCtl::ConnectChatRoomSuccess, "ConnectChatRoomSuccess");
        OpenRoomConnection();
        return;
    }
    gEvent->Reg(gEventId.E_CONN_SUCCEED, this, &ChatCtl::HandleConnectSuccess, "HandleConnectSuccess");
    gEvent->Reg(ProtoId::NE_GET_CHAT_ADDRESS_RESP, this, &ChatCtl::GetChatAddress, "GetChatAddress");
    const auto address = global_cfg::GetChatServerAddr();
    if (!address) {
        engine::LogWarn("[chat] no chat list server configured: the chat stays off");
        return;
    }
    oChatServerAddr.serverIp = address->ip;
    oChatServerAddr.serverPort = address->port;
    ConnectListServer(address->ip, address->port);
}

void ChatCtl::ConnectListServer(const std::string& ip, int port) {
    gNetReq->ConnectToServer(engine::Value(ip), engine::Value(port), SERVER_TYPE_CHAT);
}

// A game-type success leaves the wait as it is: only the chat connection's own success goes on.
void ChatCtl::HandleConnectSuccess(const engine::Value& msg) {
    if (!IsChatType(msg)) return;
    // The room connection later raises the same event with the same server type. Left registered,
    // this handler would ask for the address a second time.
    gEvent->Remove(gEventId.E_CONN_SUCCEED, this, &ChatCtl::HandleConnectSuccess);
    isConnected = true;
    oChatServerAddr.isConnected = true;
    gNetReq->GetChatAddressReq();
}

void ChatCtl::Destroy() {
    SetupBeatLoop(false);
    isConnected = false;
    StopObserving();
}

void ChatCtl::OnChatDataClean(const engine::Value&) { Destroy(); }

void ChatCtl::SetupBeatLoop(bool on) {
    if (on) {
        // A second start keeps the running schedule, so there is at most one heartbeat.
        if (funcBeatLoop != engine::kNoSchedule) return;
        funcBeatLoop = screen_kit::FrameScheduler().Schedule(
            [](float) {
                if (gNetReq != nullptr) gNetReq->SendHeartBeatToChatServer();
            },
            kBeatInterval, false, "chat heartbeat");
        return;
    }
    if (funcBeatLoop != engine::kNoSchedule) screen_kit::FrameScheduler().Unschedule(funcBeatLoop);
    funcBeatLoop = engine::kNoSchedule;
}

void ChatCtl::GetChatAddress(const engine::Value& msg) {
    gEvent->Remove(ProtoId::NE_GET_CHAT_ADDRESS_RESP, this, &ChatCtl::GetChatAddress);
    const engine::Value* data = engine::Find(msg, "data");
    const auto ip = data != nullptr ? engine::GetString(*data, "ip") : std::nullopt;
    const auto port = data != nullptr ? engine::GetInt(*data, "port") : std::nullopt;
    // A missing `result` counts as failure, because the optional must equal true. A reply with
    // result true and an ip but no port also ends here, with a warning.
    if (engine::GetBool(msg, "result") != true || !ip || !port) {
        // The list connection has nothing more to give: it is closed, and the chat stays off.
        if (engine::GetBool(msg, "result") == true) engine::LogWarn("[chat] the chat address reply names no room server");
        gNetReq->DisconnChatServer();
        return;
    }
    serverIp = *ip;
    serverPort = static_cast<int>(*port);
    // By now HandleConnectSuccess has removed itself, so the next chat-type success is taken as
    // the room server's.
    gEvent->Reg(gEventId.E_CONN_SUCCEED, this, &ChatCtl::ConnectChatRoomSuccess, "ConnectChatRoomSuccess");
    gNetReq->DisconnChatServer();
    ConnectToChatRoomReq();
}

void ChatCtl::ConnectToChatRoomReq() {
    // A connection already waiting for its delay absorbs further requests.
    if (initFuncHandler != engine::kNoSchedule) return;
    initFuncHandler = screen_kit::FrameScheduler().ScheduleOnce(
        [this] {
            initFuncHandler = engine::kNoSchedule;
            OpenRoomConnection();
        },
        kRoomDelay, "chat room connection");
}

void ChatCtl::OpenRoomConnection() {
    if (gNetReq == nullptr || !serverIp || !serverPort) return;
    gNetReq->ConnectToServer(engine::Value(*serverIp), engine::Value(*serverPort), SERVER_TYPE_CHAT);
}

void ChatCtl::ConnectChatRoomSuccess(const engine::Value& msg) {
    if (!IsChatType(msg)) return;
    gEvent->Remove(gEventId.E_CONN_SUCCEED, this, &ChatCtl::ConnectChatRoomSuccess);
    isConnected = true;
    SetupBeatLoop(true);
    gEvent->Reg(ProtoId::NE_LOGIN_TO_CHAT_RESP, this, &ChatCtl::HandldLoginChatResp, "HandldLoginChatResp");
    // The flag keeps a reconnect without a Destroy in between from adding the observer twice.
    if (!observing_ && gDataMgr != nullptr) {
        gDataMgr->GetUserinfo().AddObserverForKey(kUnionKey, this);
        observing_ = true;
    }
    LoginChatServer();
}

void ChatCtl::LoginChatServer() {
    if (gNetReq == nullptr) return;
    // This also runs when the guild id changes, so the guild messages collected so far are dropped
    // and do not mix with those of the new guild's room.
    gNetReq->LoginToChatReq(chatData().GetRoomList());
    chatData().cleanUnionData();
}

void ChatCtl::HandldLoginChatResp(const engine::Value&) {
    gEvent->Remove(ProtoId::NE_LOGIN_TO_CHAT_RESP, this, &ChatCtl::HandldLoginChatResp);
}

void ChatCtl::ObservedKeyChange(const std::string& key, const engine::Value&) {
    if (key == kUnionKey) LoginChatServer();
}

void ChatCtl::StopObserving() {
    if (observing_ && gDataMgr != nullptr) gDataMgr->GetUserinfo().RemoveObserverForKey(kUnionKey, this);
    // Cleared even without a data manager, so the next room connection observes again.
    observing_ = false;
}
