/*
 * Takes the player from the login screen into the game in three stages: a login on the login
 * server, a server choice on a fresh connection to it, then player information from the chosen
 * game server. Requests go out through gNetReq and replies come back as events; between them the
 * next step waits in a one-shot callback held by the address record or a member. One network
 * connection serves both servers, so Connect closes an open one first and HandleConnectSuccess
 * tells them apart by address. Init must run first, as it creates the login data.
 */
#include "game/ui/login/login_ctl.h"

#include "engine/file_utils.h"
#include "engine/log.h"
#include "engine/settings_store.h"
#include "engine/ui/layout_reader.h"
#include "game/common/startup_trace.h"
#include "game/common/global_cfg.h"
#include "game/data/data_links.h"
#include "game/data/reader/language_reader.h"
#include "game/net/net.h"
#include "game/net/net_data.h"
#include "game/net/net_request.h"
#include "game/net/proto_id.h"
#include "game/sdk/sdk_manager.h"
#include "game/system/event/event_id.h"
#include "game/system/event/event_system.h"
#include "game/ui/login/login_reach.h"
#include "game/ui/login/login_ui.h"
#include "native/credential_store.h"
#include "game/ui/screen_kit.h"

namespace {

// Login type 1 registers only: its success opens no server list.
constexpr int kRegisterOnly = 1;

// A reply without a code reads as 0, which the handlers treat like a refusal, success being 1000.
std::int64_t CodeOf(const engine::Value& reply) { return engine::GetInt(reply, "code", 0); }

// The reference points into the reply, or to a shared empty object when there is no data, so
// callers look up fields without a test but must copy what has to outlive the reply.
const engine::Value& DataOf(const engine::Value& reply) {
    static const engine::Value kNone = engine::Value::object();
    const engine::Value* data = engine::Find(reply, "data");
    return data != nullptr ? *data : kNone;
}

// Runs a stored one-shot callback after clearing its slot, so the callback may store a new one.
void RunOnce(std::function<void()>& slot) {
    if (!slot) return;
    auto run = std::move(slot);
    slot = nullptr;
    run();
}

bool SameAddress(const ServerAddr& record, const engine::Value& address) {
    const engine::Value* ip = engine::Find(address, "ip");
    const engine::Value* port = engine::Find(address, "port");
    return ip != nullptr && port != nullptr && ip->is_string() && ip->get<std::string>() == record.serverIp &&
           engine::AsInt(*port) == record.serverPort;
}

// The server's opening time as the reply gives it, or the code's text without one.
std::string OpeningTimeText(const engine::Value& reply) {
    const engine::Value* start = engine::Find(DataOf(reply), "start_time");
    if (start == nullptr || start->is_null()) return data_links::ErrorText(engine::Value(1015));
    return LanguageReader::GetString("开服时间为") + "：" + (start->is_string() ? start->get<std::string>() : start->dump());
}

void Analytics(int state) {
    if (gSDKMgr == nullptr) return;
    if (SDKBaseInterface* sdk = gSDKMgr->ShareInstance()) sdk->GameAnalytics(state);
}

}  // namespace

LoginCtl::LoginCtl() = default;

LoginCtl::~LoginCtl() {
    // The delayed steps and the listeners point at this object, so they are withdrawn before its
    // members go.
    SetupBeatLoop(false);
    for (auto handle : {closeAfterLogin_, connectGameAfterChoice_, retryAfterFailure_}) screen_kit::FrameScheduler().Unschedule(handle);
    if (gEvent != nullptr) CleanupEvents();
}

void LoginCtl::Init() {
    if (const auto login = global_cfg::GetLoginServerAddr()) {
        oListServerAddr->serverIp = login->ip;
        oListServerAddr->serverPort = login->port;
    } else {
        engine::LogError("login: no login server address in the configuration");
    }
    loginData = std::make_unique<LoginData>();
    loginData->Init();
    TraceStartup("LoginCtl:Init");
    InitLoginUI();
    InitEvents();
}

void LoginCtl::InitLoginUI() {
    SDKBaseInterface* sdk = gSDKMgr != nullptr ? gSDKMgr->ShareInstance() : nullptr;
    std::string file = sdk != nullptr ? sdk->GetJsonFileName() : std::string("/Login.json");
    if (file.starts_with('/')) file.erase(0, 1);
    loginUI = std::make_unique<LoginUI>();
    // Set before Build, so the screen can reach its controller while it is being built.
    loginUI->CtlObject = this;
    loginUI->Build(engine::LoadLayout(file));
}

engine::Node* LoginCtl::GetLoginUI() {
    TraceStartup("LoginCtl:GetLoginUI");
    if (!loginUI) InitLoginUI();
    return loginUI->GetUILayer();
}

void LoginCtl::CloseLoginUI() {
    if (!loginUI) return;
    // The clean-up makes the screen release its layer and listeners.
    if (engine::RefPtr<engine::Node> layer{loginUI->GetUILayer()}) layer->RemoveFromParent(true);
    loginUI.reset();
}

void LoginCtl::Destroy() {
    if (loginData) loginData->Destroy();
    loginData.reset();
}

// Relogin calls this too, so the flag makes a repeat do nothing. A listener added here needs its
// match in CleanupEvents, or the event system would keep calling a deleted object.
void LoginCtl::InitEvents() {
    if (eventsOn_) return;
    eventsOn_ = true;
    gEvent->Reg(ProtoId::NE_LOGIN_RESP, this, &LoginCtl::OnLoginResp);
    gEvent->Reg(gEventId.E_DISCONN, this, &LoginCtl::DisconnCallback);
    gEvent->Reg(gEventId.E_CONN_FAIL, this, &LoginCtl::HandleConnectFaild);
    gEvent->Reg(gEventId.E_CONN_SUCCEED, this, &LoginCtl::HandleConnectSuccess);
    gEvent->Reg(ProtoId::NE_USERINFO_RESP, this, &LoginCtl::HandleUserInfo);
    gEvent->Reg(ProtoId::NE_REGISTER_RESP, this, &LoginCtl::HandleRegisterResp);
    gEvent->Reg(gEventId.E_SERVER_INFO, this, &LoginCtl::HandleServerInfo);
}

void LoginCtl::CleanupEvents() {
    eventsOn_ = false;
    gEvent->Remove(ProtoId::NE_LOGIN_RESP, this, &LoginCtl::OnLoginResp);
    gEvent->Remove(gEventId.E_DISCONN, this, &LoginCtl::DisconnCallback);
    gEvent->Remove(gEventId.E_CONN_FAIL, this, &LoginCtl::HandleConnectFaild);
    gEvent->Remove(gEventId.E_CONN_SUCCEED, this, &LoginCtl::HandleConnectSuccess);
    gEvent->Remove(ProtoId::NE_USERINFO_RESP, this, &LoginCtl::HandleUserInfo);
    gEvent->Remove(ProtoId::NE_REGISTER_RESP, this, &LoginCtl::HandleRegisterResp);
    gEvent->Remove(gEventId.E_SERVER_INFO, this, &LoginCtl::HandleServerInfo);
}

void LoginCtl::After(engine::ScheduleHandle& slot, float delay, std::function<void()> fn, const char* name) {
    // Each slot holds one pending step, a newer one replacing it. The lambda keeps the slot by
    // reference, so slots must be members that last as long as the timer. It is cleared before fn
    // runs, which lets fn fill the same slot again.
    screen_kit::FrameScheduler().Unschedule(slot);
    slot = screen_kit::FrameScheduler().ScheduleOnce(
        [&slot, fn = std::move(fn)] {
            slot = engine::kNoSchedule;
            fn();
        },
        delay, name);
}

// ---- connections ----

void LoginCtl::Connect(ServerAddr& record, int status, const std::string& ip, std::int64_t port,
                       std::function<void()> callback) {
    // The callback is in place before the request, ready for HandleConnectSuccess. With a
    // connection open, the new one is asked for by the disconnect callback, which may run after
    // this method has returned, hence the copies of address and port. Until the success event the
    // record counts as not connected.
    record.funcConnSuccessCallback = std::move(callback);
    const engine::Value host = ip;
    const engine::Value number = port;
    if (gNetData->isConnected) {
        DisconnectFromServer([host, number] { gNetReq->ConnectToServer(host, number); });
    } else {
        gNetReq->ConnectToServer(host, number);
    }
    // Kept for RetryConnection: 1 means the login server, 2 the game server.
    SetConnectStatus(status);
    record.serverIp = ip;
    record.serverPort = port;
    record.isConnected = false;
}

void LoginCtl::ConnectListServer(const std::string& ip, std::int64_t port, std::function<void()> callback) {
    Connect(*oListServerAddr, 1, ip, port, std::move(callback));
}

void LoginCtl::ConnectToGameServer(const std::string& ip, std::int64_t port, std::function<void()> callback) {
    Connect(*oGameServerAddr, 2, ip, port, std::move(callback));
}

void LoginCtl::DisconnectFromServer(std::function<void()> callback) {
    // An empty callback also replaces one still waiting, so a plain disconnect starts no
    // connection left over from Connect.
    funcDisConnSucessCallback = std::move(callback);
    gNetReq->DisconnFromServer();
}

void LoginCtl::HandleConnectSuccess(const EventArg& arg) {
    if (engine::GetInt(arg.Data(), "serverType", 0) != SERVER_TYPE_GAME) return;
    // Login and game server both arrive as SERVER_TYPE_GAME, so the address decides which record
    // this is.
    const engine::Value address = gNetData->GetGameServerInfo();
    // The login server is looked at first: a game server on the same address counts as it.
    for (const auto& record : {oListServerAddr, oGameServerAddr}) {
        if (!SameAddress(*record, address)) continue;
        record->isConnected = true;
        gDataMgr->SetServerInfo(record);
        if (record == oGameServerAddr) SetupBeatLoop(true);
        // Last, so that a request sent by the callback finds the record marked and handed to
        // gDataMgr.
        RunOnce(record->funcConnSuccessCallback);
        return;
    }
}

void LoginCtl::DisconnCallback(const EventArg& arg) {
    if (engine::GetInt(arg.Data(), "serverType", 0) != SERVER_TYPE_GAME) return;
    // One connection serves both records, so its end clears both flags; then the connection that
    // Connect put off can start.
    oListServerAddr->isConnected = false;
    oGameServerAddr->isConnected = false;
    RunOnce(funcDisConnSucessCallback);
}

void LoginCtl::HandleConnectFaild(const EventArg&) {
    // Nothing is retried until the player chooses to reconnect; After then adds kRetryDelay, and
    // asking again restarts the wait.
    login_reach::ShowChoice(LanguageReader::GetString("与服务器失去连接") + "!", "重连", "取消", [this] {
        After(retryAfterFailure_, kRetryDelay, [this] { RetryConnection(); }, "login: reconnect");
    });
}

void LoginCtl::RetryConnection() {
    // The pending callback stays in its record, so the stage goes on where it stopped.
    if (nConnectStatus == 1) {
        // The move empties the record's callback and Connect stores it back, with the address
        // unchanged.
        ConnectListServer(oListServerAddr->serverIp, oListServerAddr->serverPort,
                          std::move(oListServerAddr->funcConnSuccessCallback));
    } else {
        ConnectToGameServer(oGameServerAddr->serverIp, oGameServerAddr->serverPort,
                            std::move(oGameServerAddr->funcConnSuccessCallback));
    }
}

void LoginCtl::SetupBeatLoop(bool on) {
    if (on) {
        // A running loop is kept, so a reconnect does not start a second heartbeat.
        if (funcBeatLoop != engine::kNoSchedule) return;
        funcBeatLoop = screen_kit::FrameScheduler().Schedule([](float) { gNetReq->RespServerHeartBeat(); }, kBeatInterval, false,
                                         "login: game heartbeat");
        return;
    }
    screen_kit::FrameScheduler().Unschedule(funcBeatLoop);
    funcBeatLoop = engine::kNoSchedule;
}

// ---- stage 1: login ----

native::CredentialStore& LoginCtl::Secrets() {
    if (!secrets_) secrets_ = native::CredentialStore::Open(engine::FileUtils::Shared().WritablePath());
    return *secrets_;
}

void LoginCtl::StoreCredentials(const std::string& name, const std::string& password, bool channel) {
    // A channel login writes no account name, so SavedAccount still returns the one from the last
    // plain login.
    if (channel) {
        // The name a channel login passes is the channel's token.
        Secrets().Store(kChannelTokenKey, name);
    } else {
        auto& settings = engine::SettingsStore::Shared();
        settings.SetString(kAccountKey, name);
        settings.Flush();
    }
    // A failed store is logged and the login goes on; it affects what SavedPassword can return
    // later.
    if (!Secrets().Store(kPasswordKey, password)) engine::LogWarn("login: the password could not be remembered");
}

std::string LoginCtl::SavedAccount() const { return engine::SettingsStore::Shared().GetString(kAccountKey, ""); }

std::string LoginCtl::SavedPassword() { return Secrets().Load(kPasswordKey).value_or(""); }

void LoginCtl::RequestLogin(const std::string& name, const std::string& password, const engine::Value& sdkInfo,
                            std::optional<int> type) {
    // A filled object or array makes it a channel login; null, a string or {} counts as plain and
    // sends an empty tSdkInfo.
    const bool channel = (sdkInfo.is_object() || sdkInfo.is_array()) && !sdkInfo.empty();
    StoreCredentials(name, password, channel);
    loginType = type;
    engine::Value params{{"uid", name},
                         {"cpUserId", name},
                         {"pwd", password},
                         {"tSdkInfo", channel ? sdkInfo : engine::Value::object()}};
    if (type) params["loginType"] = *type;
    DoLogin(params);
}

void LoginCtl::DoLogin(const engine::Value& params) {
    // An open login connection is used as it is; otherwise the request waits as the connect
    // callback, with its own copy of params.
    if (oListServerAddr->isConnected) {
        gNetReq->ReqLogin(params);
        return;
    }
    ConnectListServer(oListServerAddr->serverIp, oListServerAddr->serverPort, [params] { gNetReq->ReqLogin(params); });
}

void LoginCtl::OnLoginResp(const EventArg& arg) {
    const engine::Value& reply = arg.Data();
    if (CodeOf(reply) == 1000) {
        const engine::Value& data = DataOf(reply);
        gDataMgr->SetSerialId(data.value("serial_id", engine::Value()));
        gDataMgr->GetUserinfo().SetUserid(data.value("User_Id", engine::Value()));
        loginData->SetServerListData(reply);
        // An optional with no value is unequal to 1, so a login without a type goes on to the
        // server list.
        if (loginType == kRegisterOnly) {
            gEvent->Send(gEventId.E_REGISTER_SUCC);
        } else {
            oServerList = login_reach::OpenServerList(loginData->tServerListData,
                                                      data.value("Server_Id", engine::Value()),
                                                      [this] { oServerList = nullptr; }, this);
        }
    } else {
        login_reach::ShowMessage(data_links::ErrorText(engine::Value(CodeOf(reply))));
    }
    // Straight to the network client: no disconnect callback is stored for this close. It closes
    // the connection the reply came on only: when the player has already started the next stage,
    // that connection is gone and the new one must live. The mark goes with the request: a login
    // sent before the close is reported would reach a dead connection and be lost.
    const int session = gNetData->nGameSessionId;
    // Runs after success and refusal alike, once this handler has returned. If the reply came on
    // session 4 and the player's choice has opened session 5, the numbers differ and the new
    // connection is left alone.
    After(closeAfterLogin_, 0, [this, session] {
        if (gNetData->nGameSessionId != session) return;
        oListServerAddr->isConnected = false;
        gNetReq->DisconnFromServer();
    }, "login: close the login connection");
}

// ---- stage 2: server choice ----

void LoginCtl::RequestGetUserInfo(const engine::Value& server, const engine::Value& serverName,
                                  std::function<void()> callback) {
    gDataMgr->GetUserinfo().SetServerName(serverName);
    // The chain is: server choice sent, HandleServerInfo fills oGameServerAddr and runs this
    // callback, the game connection is started by a timer of delay 0, then come the caller's
    // callback and the player information request. The timer lets the reply's handler return
    // before Connect closes the connection it came on.
    ReqServerInfo(server, [this, callback = std::move(callback)]() mutable {
        After(connectGameAfterChoice_, 0, [this, callback = std::move(callback)] {
            oListServerAddr->isConnected = false;
            ConnectToGameServer(oGameServerAddr->serverIp, oGameServerAddr->serverPort, [this, callback] {
                if (callback) callback();
                DoRequestUserInfo();
            });
        }, "login: connect to the game server");
    });
}

void LoginCtl::ReqServerInfo(const engine::Value& server, std::function<void()> callback) {
    funcReqServerInfoCallback = std::move(callback);
    // Unlike DoLogin this connects afresh even with the login connection open, since OnLoginResp
    // has a close pending for that one.
    ConnectListServer(oListServerAddr->serverIp, oListServerAddr->serverPort,
                      [server] { gNetReq->ReqServerInfo(server); });
}

void LoginCtl::HandleServerInfo(const EventArg& arg) {
    const engine::Value& reply = arg.Data();
    oListServerAddr->isConnected = false;
    const std::int64_t code = CodeOf(reply);
    const engine::Value& data = DataOf(reply);
    const engine::Value* ip = engine::Find(data, "Ip");
    const auto port = engine::GetInt(data, "Port");
    // A success that names no usable address is stopped here, before anything is stored, so
    // oGameServerAddr keeps its former values and no connection is tried.
    if (code == 1000 && (ip == nullptr || !ip->is_string() || !port)) {
        engine::LogError("login: the server choice named no game server address");
        login_reach::ShowMessage(data_links::ErrorText(engine::Value(1002)));
        funcReqServerInfoCallback = nullptr;
        return;
    }
    if (code != 1000) {
        // 1103: the login has timed out on the login server; back to the login screen quietly.
        if (code == 1103) {
            login_reach::CloseServerList();
            oServerList = nullptr;
        } else {
            login_reach::ShowMessage(data_links::ErrorText(engine::Value(code)));
        }
        // Dropped so that a later reply cannot carry on with a choice that was refused.
        funcReqServerInfoCallback = nullptr;
        return;
    }
    gDataMgr->GetUserinfo().token = data.value("token", engine::Value());
    oGameServerAddr->serverIp = ip->get<std::string>();
    oGameServerAddr->serverPort = *port;
    RunOnce(funcReqServerInfoCallback);
}

// ---- stage 3: player information ----

void LoginCtl::StartWaiting() {
    if (waiting_) engine::LogWarn("login: the loading screen is already waiting");
    waiting_ = true;
    login_reach::StartWaiting();
}

void LoginCtl::EndWaiting(std::function<void()> then) {
    if (!waiting_) {
        // A reply nobody waits for (sent twice, or after a relogin's close): go on at once.
        engine::LogWarn("login: a reply came while the loading screen was not waiting");
        then();
        return;
    }
    waiting_ = false;
    login_reach::EndWaiting(std::move(then));
}

void LoginCtl::DoRequestUserInfo() {
    // Marked before the request goes out, so the reply finds the screen waiting.
    StartWaiting();
    gNetReq->RequestUserInfo();
    login_reach::InitDailyBossHelp();
}

void LoginCtl::HandleUserInfo(const EventArg& arg) {
    const engine::Value& reply = arg.Data();
    const std::int64_t code = CodeOf(reply);
    // 1000 is a known player, 1108 starts the opening story, 1103 and 1015 go back to the login
    // screen with a message, and other codes leave the screens open and offer a retry. Each path
    // ends the waiting, and the retry starts it again.
    switch (code) {
        case 1000:
            CloseUI();
            gDataMgr->GetUserinfo().ParseUserInfo(DataOf(reply));
            // EndWaiting may run its callback at once or later, so HandlePropListResp cannot count
            // on the lines below having run.
            EndWaiting([this] { HandlePropListResp(); });
            gNet->RegisterEventHandler();
            Analytics(2);
            return;
        case 1108:
            CloseUI();
            EndWaiting([this] { StartOpening(); });
            gNet->RegisterEventHandler();
            return;
        case 1103:
            CloseUI();
            EndWaiting([] {
                login_reach::OpenLoginUI();
                login_reach::ShowMessage("异地登录");
            });
            return;
        case 1015:
            CloseUI();
            // The text is made now because the reply may be gone when the callback runs.
            EndWaiting([text = OpeningTimeText(reply)] {
                login_reach::ShowMessage(text, [] { login_reach::OpenLoginUI(); });
            });
            return;
        default:
            EndWaiting([this, code] {
                login_reach::ShowChoice(data_links::ErrorText(engine::Value(code)), "重新获取", "取消", [this] { DoRequestUserInfo(); });
            });
    }
}

void LoginCtl::HandlePropListResp() {
    gEvent->Send(gEventId.E_LOGIN_SUCC);
    login_reach::SetupGuideCfg();
    // A new player outside the opening gets the guide and then the main page; others get the main
    // page alone.
    if (gDataMgr->GetUserinfo().isNewerFlag) {
        // While the opening plays, its end opens the main scene.
        if (isPlayingOpeningStory) return;
        login_reach::ShowNewUserGuide();
    }
    login_reach::OpenMainPage();
}

void LoginCtl::StartOpening() {
    login_reach::ShowIntroUI([this] {
        login_reach::ShowBeginDialogue([this] {
            isPlayingOpeningStory = false;
            login_reach::SetupGuideCfg();
            login_reach::ShowNewUserGuide();
            Analytics(1);
        });
    });
    // From here to the end of the dialogue, HandlePropListResp opens no main page for a player
    // flagged as new.
    isPlayingOpeningStory = true;
}

void LoginCtl::CloseUI() {
    login_reach::CloseServerList();
    oServerList = nullptr;
    login_reach::CloseLoginUI();
    // Last, when the closed screens have let go of what they used.
    login_reach::ReleaseUnusedResources();
}

// ---- registration and relogin ----

void LoginCtl::RequestRegister(const engine::Value& playerName, const engine::Value& staffId, const engine::Value& sex) {
    engine::Value args{{"playerName", playerName}, {"staffId", staffId}};
    if (!sex.is_null()) args["Sex"] = sex;
    gNetReq->RegisterReq(args);
    // Ended by HandleRegisterResp on a refusal, or by HandleUserInfo once the registration has
    // gone through.
    StartWaiting();
}

void LoginCtl::HandleRegisterResp(const EventArg& arg) {
    const std::int64_t code = CodeOf(arg.Data());
    if (code == 1000) {
        login_reach::CloseGetName();
        // The loading screen stays waiting: the player information's reply ends it.
        gNetReq->RequestUserInfo();
        return;
    }
    const std::string text = code == 1104 ? std::string("此用户名已被占用") : data_links::ErrorText(engine::Value(code));
    EndWaiting([text] { login_reach::ShowMessage(text); });
}

// Goes straight to the last known game server, without login or server choice, so oGameServerAddr
// has to hold an address from earlier.
void LoginCtl::Relogin(std::function<void()> callback) {
    InitEvents();
    ConnectToGameServer(oGameServerAddr->serverIp, oGameServerAddr->serverPort,
                        [this, callback = std::move(callback)] {
                            if (callback) callback();
                            DoRequestUserInfo();
                        });
}
