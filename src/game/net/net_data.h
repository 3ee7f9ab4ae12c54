#pragma once
// `gNetData`: the state of the two connection slots and the water id counter shared by both.
// The game slot carries the login server's and then the game server's connection; the chat slot
// the chat list server's and then the chat room server's. Created by the singleton set-up.
#include <cstdint>

#include "engine/value.h"

// Automatic retries after a failed connection attempt.
inline constexpr int CONNECT_TIMES = 3;

class NetData {
public:
    engine::Value serverInfo = engine::Value::object();      // {ip, port} of the game slot's last connection
    engine::Value chatServerInfo = engine::Value::object();  // {ip, port} of the chat slot's last connection
    int connectCount = 0;
    int nGameSessionId = -1;  // -1 never connected, 0 lost or closed
    int nChatSessionId = -1;  // the last chat connection opened; never reset
    std::int64_t waterId = 0;
    bool isConnected = false;  // the game slot's connection is up

    // Counts the water id up and returns the new value.
    std::int64_t GetWaterId() { return ++waterId; }
    void SetGameServerInfo(const engine::Value& info);
    void SetChatServerInfo(const engine::Value& info);
    engine::Value& GetGameServerInfo() { return serverInfo; }
    engine::Value& GetChatServerInfo() { return chatServerInfo; }
    void AddConnectCount() { ++connectCount; }
    void ResetConnectCount() { connectCount = 0; }
    int RemainConnectTimes() const { return CONNECT_TIMES - connectCount; }
    bool IsValideSessionId(int connId) const { return connId == nGameSessionId || connId == nChatSessionId; }
};

extern NetData* gNetData;
