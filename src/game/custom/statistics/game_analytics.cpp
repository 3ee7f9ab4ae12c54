/*
 * Turns events from the bus into calls on the native analytics client. Init creates the client and
 * registers the handlers from one table; Destroy walks the same table to remove them, and
 * registered_ tells the destructor whether that is still to be done. The handlers pick fields out
 * of the event's record by key and pass most of them on unconverted. They use client_ directly, so
 * they rely on Init having run through to registration.
 */
#include "game/custom/statistics/game_analytics.h"

#include <filesystem>

#include "engine/config.h"
#include "engine/device.h"
#include "engine/file_utils.h"
#include "engine/log.h"
#include "game/common/channel_cfg.h"
#include "game/system/event/event_id.h"
#include "game/system/event/event_system.h"

GameAnalyse* gGameAnalyse = nullptr;

namespace {

constexpr int kNoAnalyticsChannel = 1019;

// Held outside the object, so the lookup can be installed before a GameAnalyse exists and outlasts
// one that is destroyed.
GameAnalyse::RowLookup& Lookup() {
    static GameAnalyse::RowLookup lookup = nullptr;
    return lookup;
}

// A field of the event's record; absent fields travel as null, as the sender left them.
engine::Value Field(const engine::Value& record, std::string_view key) {
    const engine::Value* v = engine::Find(record, key);
    return v != nullptr ? *v : engine::Value();
}

// Gives a number and its text form the same result: 42 and "42" both become 42. Dumping a string
// would keep its quotes, which is why strings are taken out with get.
std::string DecimalText(const engine::Value& v) {
    if (v.is_number_integer()) return v.dump();  // unsigned ones past the signed range too
    if (v.is_string()) return v.get<std::string>();
    return v.dump();
}

}  // namespace

// In the order Init registers them.
const GameAnalyse::Registration GameAnalyse::kRegistrations[] = {
    {EventId::E_ANALYSE_USER_INFO, &GameAnalyse::HandleUserInfo, "HandleUserInfo"},
    {EventId::E_ANALYSE_LEVEL_UP, &GameAnalyse::HandleLevelUp, "HandleLevelUp"},
    {EventId::E_ANALYSE_CHARGE_START, &GameAnalyse::HandleChargeStart, "HandleChargeStart"},
    {EventId::E_ANALYSE_CHARGE_SUCCESS, &GameAnalyse::HandleChargeSuccess, "HandleChargeSuccess"},
    {EventId::E_ANALYSE_REWARD, &GameAnalyse::HandleReward, "HandleReward"},
    {EventId::E_ANALYSE_PURCHASE, &GameAnalyse::HandlePurchase, "HandlePurchase"},
    {EventId::E_ANALYSE_USE, &GameAnalyse::HandleUse, "HandleUse"},
    {EventId::E_ANALYSE_BEGIN, &GameAnalyse::HandleBegin, "HandleBegin"},
    {EventId::E_ANALYSE_COMPLETE, &GameAnalyse::HandleComplete, "HandleComplete"},
    {EventId::E_ANALYSE_FAILD, &GameAnalyse::HandleFaild, "HandleFaild"},
    {EventId::E_ANALYSE_CUSTOM_EVENT, &GameAnalyse::HandleCustomEvent, "HandleCustomEvent"},
};

// The latest lookup replaces the earlier one. With nullptr, custom events still go out, but with
// empty parameters.
void GameAnalyse::SetRowLookup(RowLookup lookup) { Lookup() = lookup; }

// The bus was given this object's address, so the handlers must be removed before the object goes.
// If the bus is already gone there is nothing to remove them from.
GameAnalyse::~GameAnalyse() {
    if (registered_ && gEvent != nullptr) Destroy();
}

void GameAnalyse::Init() {
    // Both early returns leave registered_ false and client_ empty, so the destructor has nothing
    // to undo.
    if (gChannelId == kNoAnalyticsChannel) return;
    if (engine::TargetPlatform() != engine::Platform::Android) return;
    const std::filesystem::path sink =
        std::filesystem::path(engine::FileUtils::Shared().WritablePath()) / native::AnalyticsClient::kSinkFileName;
    // The client is made before the registration below, because an event may arrive as soon as a
    // handler is on the bus and the handlers need client_.
    client_ = std::make_unique<native::AnalyticsClient>(sink);
    client_->SetVerboseLogging(false);
    // the key is handed over, never printed
    client_->Start(engine::Config::Shared().GetString(kAppKeySetting), gChannelId);
    engine::LogInfo("analytics device id {} channel {}", client_->DeviceId(), gChannelId);
    // The bus must exist by now; gEvent is used here without a test.
    for (const auto& r : kRegistrations) gEvent->Reg(r.event, this, r.handler, r.name);
    registered_ = true;
}

void GameAnalyse::Destroy() {
    if (gChannelId == kNoAnalyticsChannel || gEvent == nullptr) return;
    // Removal names the same event, object and handler as the registration did. The client and the
    // account are kept; only the listening ends.
    for (const auto& r : kRegistrations) gEvent->Remove(r.event, this, r.handler);
    registered_ = false;
}

void GameAnalyse::HandleUserInfo(const engine::Value& record) {
    // The channel is part of the account id: user 42 on channel 7 becomes "42_7", so equal user
    // ids on two channels stay separate accounts.
    const std::string accountId = DecimalText(Field(record, "userId")) + "_" + std::to_string(gChannelId);
    // Kept for HandleLevelUp, which sets later levels on it. Another user info event replaces it.
    account = client_->SetAccount(accountId);
    account->SetAccountName(Field(record, "userName"));
    account->SetAccountType(native::AnalyticsAccount::Type::Registered);
    account->SetLevel(Field(record, "level"));
    account->SetGameServer(Field(record, "serverId"));
}

void GameAnalyse::HandleLevelUp(const engine::Value& record) {
    if (!account) return;  // no account yet: nothing to set the level on
    account->SetLevel(Field(record, "level"));
}

// Sends the whole order; HandleChargeSuccess sends the order id alone.
void GameAnalyse::HandleChargeStart(const engine::Value& record) {
    client_->OnChargeRequest(Field(record, "orderId"), Field(record, "iapId"), Field(record, "currencyAmount"),
                             Field(record, "currencyType"), Field(record, "virtualCurrencyAmount"),
                             Field(record, "paymentType"));
}

void GameAnalyse::HandleChargeSuccess(const engine::Value& record) { client_->OnChargeSuccess(Field(record, "orderId")); }

void GameAnalyse::HandleReward(const engine::Value& record) {
    client_->OnReward(Field(record, "virtualCurrencyAmount"), Field(record, "reason"));
}

void GameAnalyse::HandlePurchase(const engine::Value& record) {
    client_->OnPurchase(Field(record, "item"), Field(record, "itemNumber"), Field(record, "priceInVirtualCurrency"));
}

void GameAnalyse::HandleUse(const engine::Value& record) {
    client_->OnUse(Field(record, "item"), Field(record, "itemNumber"));
}

void GameAnalyse::HandleBegin(const engine::Value& record) { client_->OnBegin(Field(record, "missionId")); }

void GameAnalyse::HandleComplete(const engine::Value& record) { client_->OnCompleted(Field(record, "missionId")); }

void GameAnalyse::HandleFaild(const engine::Value& record) {
    client_->OnFailed(Field(record, "missionId"), Field(record, "cause"));
}

// The event is sent whether or not the table knows its id. With a row for id 5 named "login", the
// parameters are eventId 5 and eventName "login"; without a row they are an empty object, not
// null.
void GameAnalyse::HandleCustomEvent(const engine::Value& record) {
    const engine::Value eventId = Field(record, "eventId");
    // The row belongs to the lookup's owner, so its fields are copied into params and the pointer
    // is not kept.
    const engine::Value* row = Lookup() != nullptr ? Lookup()(eventId) : nullptr;
    engine::Value params = engine::Value::object();
    if (row != nullptr) {
        params["eventId"] = Field(*row, "eventId");
        params["eventName"] = Field(*row, "eventName");
    }
    client_->OnEvent(eventId, params);
}
