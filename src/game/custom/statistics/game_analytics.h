#pragma once
// `gGameAnalyse`: the one place where the client talks to the analytics service. Other modules
// announce what happened with the eleven analytics events of the event bus; this bridge listens
// to all of them and hands each to the analytics service client. It works on Android only and
// never on channel 1019; elsewhere Init does nothing and the events find no listener.
// Made by the singleton set-up, started by the game start's Init, kept until the tear-down.
#include <memory>
#include <string_view>

#include "engine/value.h"
#include "game/common/base_class.h"
#include "native/analytics_client.h"

class GameAnalyse : public BaseClass {
public:
    // The build setting holding the application key (32 upper-case hexadecimal digits).
    static constexpr std::string_view kAppKeySetting = "analyticsAppKey";

    // The analytics table's row for an event id ({eventId, eventName}), or nullptr when the id
    // has none; the reader reports a miss itself. Installed by the design tables' set-up.
    using RowLookup = const engine::Value* (*)(const engine::Value& eventId);
    static void SetRowLookup(RowLookup lookup);

    GameAnalyse() = default;
    ~GameAnalyse() override;
    std::string_view ClassName() const override { return "GameAnalyse"; }

    void Init();
    void Destroy();

    void HandleUserInfo(const engine::Value& record);
    void HandleLevelUp(const engine::Value& record);
    void HandleChargeStart(const engine::Value& record);
    void HandleChargeSuccess(const engine::Value& record);
    void HandleReward(const engine::Value& record);
    void HandlePurchase(const engine::Value& record);
    void HandleUse(const engine::Value& record);
    void HandleBegin(const engine::Value& record);
    void HandleComplete(const engine::Value& record);
    void HandleFaild(const engine::Value& record);
    void HandleCustomEvent(const engine::Value& record);

private:
    using Handler = void (GameAnalyse::*)(const engine::Value&);
    struct Registration {
        int event;
        Handler handler;
        const char* name;
    };
    static const Registration kRegistrations[];

    std::unique_ptr<native::AnalyticsClient> client_;
    std::shared_ptr<native::AnalyticsAccount> account;  // none until the first account event
    bool registered_ = false;
};

extern GameAnalyse* gGameAnalyse;
