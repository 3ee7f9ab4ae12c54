#pragma once
// The analytics service client. Which service it reaches is the platform's affair; on this
// platform every event is appended as one JSON object per line to a local sink file in the
// writable path, which is also what tests read back. The application key identifies the game to
// the service; it is checked for form and never written to the sink or the log.
//
// Owned by the singleton set-up, which makes it with the sink's path; lives until the tear-down.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include "engine/value.h"

namespace native {

class AnalyticsClient;

// The handle of the analytics account; the client hands out a new one at each SetAccount.
class AnalyticsAccount {
public:
    enum class Type { Anonymous, Registered };

    AnalyticsAccount(AnalyticsClient& client, std::string accountId);
    const std::string& AccountId() const { return accountId_; }

    void SetAccountName(const engine::Value& name);
    void SetAccountType(Type type);
    void SetLevel(const engine::Value& level);
    void SetGameServer(const engine::Value& server);

private:
    AnalyticsClient& client_;
    std::string accountId_;
};

class AnalyticsClient {
public:
    // File name of the sink inside the writable path.
    static constexpr std::string_view kSinkFileName = "analytics.jsonl";

    explicit AnalyticsClient(std::filesystem::path sinkPath);

    void SetVerboseLogging(bool verbose);
    // Events before the start go nowhere.
    void Start(std::string_view appKey, std::int64_t channelId);
    bool IsStarted() const { return started_; }
    // An id of this installation's run that identifies nothing about the device.
    const std::string& DeviceId() const { return deviceId_; }

    std::shared_ptr<AnalyticsAccount> SetAccount(const std::string& accountId);

    void OnChargeRequest(const engine::Value& orderId, const engine::Value& iapId, const engine::Value& currencyAmount,
                         const engine::Value& currencyType, const engine::Value& virtualCurrencyAmount,
                         const engine::Value& paymentType);
    void OnChargeSuccess(const engine::Value& orderId);
    void OnReward(const engine::Value& virtualCurrencyAmount, const engine::Value& reason);
    void OnPurchase(const engine::Value& item, const engine::Value& itemNumber,
                    const engine::Value& priceInVirtualCurrency);
    void OnUse(const engine::Value& item, const engine::Value& itemNumber);
    void OnBegin(const engine::Value& missionId);
    void OnCompleted(const engine::Value& missionId);
    void OnFailed(const engine::Value& missionId, const engine::Value& cause);
    // `params` is an object of parameter names to values (empty for none).
    void OnEvent(const engine::Value& eventId, const engine::Value& params);

    const std::filesystem::path& SinkPath() const { return sinkPath_; }

    // 32 upper-case hexadecimal digits.
    static bool IsWellFormedKey(std::string_view key);

private:
    friend class AnalyticsAccount;
    // Appends {"op": op, ...fields} as one line.
    void Emit(std::string_view op, engine::Value fields);

    std::filesystem::path sinkPath_;
    std::ofstream sink_;
    bool started_ = false;
    bool verbose_ = true;
    std::string deviceId_;
};

}  // namespace native
