#pragma once
// `gChatCtl`: the chat connection beside the game connection. The first start in a process asks
// the chat list server for the room server, closes that connection and opens the room connection
// a tenth of a second later; later starts go straight to the kept room address. Online it beats
// every 26 seconds and logs into the rooms the chat data names, again at each arrival of the
// player's guild id. A lost chat connection is not acted on: the next send that finds it gone
// restarts the controller through the network client. One object for the run (module registry);
// from its making it hears the chat data's clean (E_CHAT_DATA_CLEAN) and stops with it.
#include <optional>
#include <string>

#include "engine/scheduler.h"
#include "engine/value.h"
#include "game/data/user_info.h"

class ChatCtl : public KeyObserver {
public:
    static constexpr float kBeatInterval = 26.0f;
    static constexpr float kRoomDelay = 0.1f;

    // The chat list server's address as the configuration gives it.
    struct ServerAddr {
        std::optional<std::string> serverIp;
        std::optional<int> serverPort;
        bool isGameServer = false;
        bool isConnected = false;
    };

    ChatCtl();
    ~ChatCtl() override;

    void Init();
    void ConnectListServer(const std::string& ip, int port);
    void HandleConnectSuccess(const engine::Value& msg);
    void Destroy();
    void OnChatDataClean(const engine::Value& none);
    void SetupBeatLoop(bool on);
    void GetChatAddress(const engine::Value& msg);
    void ConnectToChatRoomReq();
    void ConnectChatRoomSuccess(const engine::Value& msg);
    void LoginChatServer();
    void HandldLoginChatResp(const engine::Value& msg);
    void ObservedKeyChange(const std::string& key, const engine::Value& value) override;

    bool IsBeating() const { return funcBeatLoop != engine::kNoSchedule; }

    ServerAddr oChatServerAddr;
    // The room server as the address reply named it; kept for the life of the process.
    std::optional<std::string> serverIp;
    std::optional<int> serverPort;
    bool isConnected = false;
    engine::ScheduleHandle funcBeatLoop = engine::kNoSchedule;
    engine::ScheduleHandle initFuncHandler = engine::kNoSchedule;

private:
    void OpenRoomConnection();
    void StopObserving();
    bool observing_ = false;
};

ChatCtl& gChatCtl();
