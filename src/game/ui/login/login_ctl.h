#pragma once
// `LoginCtl`: takes the player from the login screen to the player's state on a game server, in
// three stages over the network client's one game-type connection: the login on the login
// server (1100) with the server list, the server choice (1101) that names the game server and
// its token, and the player information (1104) on the game server, with the heartbeat while the
// game server is connected. It also sends the registration of a new role (1103), reconnects
// silently after a lost game connection and opens what each outcome of the player information
// calls for. One controller for the whole run: the screen manager makes it on its first
// OpenLoginUI and keeps it.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/scheduler.h"
#include "engine/value.h"
#include "game/data/data_manager.h"
#include "game/ui/login/login_data.h"
#include "game/ui/ui_ports.h"

class EventArg;
class LoginUI;
class ServerList;

namespace native {
class CredentialStore;
}

class LoginCtl : public LoginCtlPort {
public:
    // The heartbeat's period and the delay of the retry after a failed connection.
    static constexpr float kBeatInterval = 26.0f;
    static constexpr float kRetryDelay = 0.1f;
    // Keys of the remembered password and channel token in the protected credential storage,
    // and of the last account name in the settings.
    static constexpr const char* kPasswordKey = "login.password";
    static constexpr const char* kChannelTokenKey = "login.channel_token";
    static constexpr const char* kAccountKey = "username";

    LoginCtl();
    ~LoginCtl() override;
    LoginCtl(const LoginCtl&) = delete;
    LoginCtl& operator=(const LoginCtl&) = delete;

    void Init() override;
    void Destroy();
    // Builds the login screen from the layout the channel's SDK object names.
    void InitLoginUI();
    // The login screen's layer, built when there is none.
    engine::Node* GetLoginUI() override;
    LoginUI* GetLoginScreen() const { return loginUI.get(); }
    void CloseLoginUI() override;
    void InitEvents() override;
    void CleanupEvents() override;

    // Stage 1. `sdkInfo` is the channel login's record (sdkUserName, sdkUserId, sdkTokenId);
    // without a login type the request carries the default, 2.
    void RequestLogin(const std::string& name, const std::string& password, const engine::Value& sdkInfo = {},
                      std::optional<int> loginType = std::nullopt);
    // Stages 2 and 3 for the chosen server ({serverId}); `callback` runs once the game server
    // is connected, just before the player information is asked.
    void RequestGetUserInfo(const engine::Value& server, const engine::Value& serverName, std::function<void()> callback);
    void RequestRegister(const engine::Value& playerName, const engine::Value& staffId, const engine::Value& sex = {});
    void Relogin(std::function<void()> callback) override;
    void SetupBeatLoop(bool on) override;
    void DisconnectFromServer(std::function<void()> callback = {});
    void CloseUI();
    void SetConnectStatus(int status) { nConnectStatus = status; }

    // The remembered account name and password (empty when none), for the login screen.
    std::string SavedAccount() const;
    std::string SavedPassword();

    LoginData* GetLoginData() { return loginData.get(); }
    bool IsBeating() const { return funcBeatLoop != engine::kNoSchedule; }

    int nConnectStatus = 0;        // 1 the login server, 2 the game server
    std::shared_ptr<ServerAddr> oListServerAddr = std::make_shared<ServerAddr>();
    std::shared_ptr<ServerAddr> oGameServerAddr = std::make_shared<ServerAddr>();
    ServerList* oServerList = nullptr;
    bool isPlayingOpeningStory = false;
    std::optional<int> loginType;

private:
    void OnLoginResp(const EventArg& arg);
    void DisconnCallback(const EventArg& arg);
    void HandleConnectFaild(const EventArg& arg);
    void HandleConnectSuccess(const EventArg& arg);
    void HandleUserInfo(const EventArg& arg);
    void HandleRegisterResp(const EventArg& arg);
    void HandleServerInfo(const EventArg& arg);

    void StoreCredentials(const std::string& name, const std::string& password, bool channel);
    void DoLogin(const engine::Value& params);
    void ConnectListServer(const std::string& ip, std::int64_t port, std::function<void()> callback);
    void ConnectToGameServer(const std::string& ip, std::int64_t port, std::function<void()> callback);
    void Connect(ServerAddr& record, int status, const std::string& ip, std::int64_t port, std::function<void()> callback);
    void ReqServerInfo(const engine::Value& server, std::function<void()> callback);
    void DoRequestUserInfo();
    void HandlePropListResp();
    void StartOpening();
    void RetryConnection();
    // The loading screen's waiting mode: every start is ended by exactly one EndWaiting.
    void StartWaiting();
    void EndWaiting(std::function<void()> then);
    native::CredentialStore& Secrets();
    void After(engine::ScheduleHandle& slot, float delay, std::function<void()> fn, const char* name);

    std::unique_ptr<LoginData> loginData;
    std::unique_ptr<LoginUI> loginUI;
    std::unique_ptr<native::CredentialStore> secrets_;
    std::function<void()> funcDisConnSucessCallback;
    std::function<void()> funcReqServerInfoCallback;
    engine::ScheduleHandle funcBeatLoop = engine::kNoSchedule;
    engine::ScheduleHandle closeAfterLogin_ = engine::kNoSchedule;
    engine::ScheduleHandle connectGameAfterChoice_ = engine::kNoSchedule;
    engine::ScheduleHandle retryAfterFailure_ = engine::kNoSchedule;
    bool waiting_ = false;
    bool eventsOn_ = false;
};
