#pragma once
// `SDKManager` (`gSDKMgr`): holds one channel instance per channel of the channel table, made
// when the manager is made by the singleton set-up (the channel id is read at that moment), and
// hands out the build channel's instance. A channel without an entry gets the account-form
// instance of the default channel's kind, so login and the role report work there too.
#include <map>
#include <memory>
#include <string_view>

#include "game/sdk/sdk_base_interface.h"

enum class PaymentPath { ChannelBridge, AccountBridge };

struct ChannelRow {
    int channel;
    std::string_view jsonFileName;  // the login layout, below the layout folder
    LoginSetup loginSetup;
    PaymentPath payment;
};

class SDKManager {
public:
    SDKManager();
    ~SDKManager();
    SDKManager(const SDKManager&) = delete;
    SDKManager& operator=(const SDKManager&) = delete;

    // The build channel's instance; the first call runs Enter.
    SDKBaseInterface* ShareInstance();
    void Enter();
    void CreateSDKInstnce();
    void Init() {}
    void Exit() {}
    // Forgets the held instance; the next ShareInstance takes it again.
    void Destroy() { held_ = nullptr; }

    // The rows of the channels that have an instance.
    static const std::map<int, ChannelRow>& ChannelTable();

private:
    int channelId_;
    std::map<int, std::unique_ptr<SDKBaseInterface>> instances_;
    std::unique_ptr<SDKBaseInterface> fallback_;
    SDKBaseInterface* held_ = nullptr;
};

extern SDKManager* gSDKMgr;
