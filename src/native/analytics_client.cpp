/*
 * Turns analytics events into JSON lines appended to a sink file. The event methods of the client
 * and of its account handles only name the operation and gather its fields; all of them end in
 * Emit, which adds the operation name, writes the line and flushes it. Emit drops everything until
 * Start has opened the sink, so Start has to come before the first event that matters. There is no
 * locking, so calls must not overlap.
 */
#include "native/analytics_client.h"

#include <random>

#include "engine/log.h"

namespace native {

// The handle keeps a plain reference to the client and its own copy of the id, so the client must
// outlive each handle it gives out, even though the handles are shared pointers.
AnalyticsAccount::AnalyticsAccount(AnalyticsClient& client, std::string accountId)
    : client_(client), accountId_(std::move(accountId)) {}

void AnalyticsAccount::SetAccountName(const engine::Value& name) {
    client_.Emit("accountName", {{"account", accountId_}, {"name", name}});
}

void AnalyticsAccount::SetAccountType(Type type) {
    client_.Emit("accountType", {{"account", accountId_}, {"type", type == Type::Registered ? "registered" : "anonymous"}});
}

void AnalyticsAccount::SetLevel(const engine::Value& level) {
    client_.Emit("accountLevel", {{"account", accountId_}, {"level", level}});
}

void AnalyticsAccount::SetGameServer(const engine::Value& server) {
    client_.Emit("accountGameServer", {{"account", accountId_}, {"gameServer", server}});
}

AnalyticsClient::AnalyticsClient(std::filesystem::path sinkPath) : sinkPath_(std::move(sinkPath)) {}

bool AnalyticsClient::IsWellFormedKey(std::string_view key) {
    if (key.size() != 32) return false;
    for (char c : key) {
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) return false;
    }
    return true;
}

void AnalyticsClient::SetVerboseLogging(bool verbose) { verbose_ = verbose; }

void AnalyticsClient::Start(std::string_view appKey, std::int64_t channelId) {
    // A malformed key is only warned about and the start goes on. The warning describes the
    // expected form without quoting the key.
    if (!IsWellFormedKey(appKey)) {
        engine::LogWarn("analytics: the application key is not 32 upper-case hexadecimal digits");
    }
    // An error here is not examined, because a missing directory shows up just below when the sink
    // fails to open.
    std::error_code ec;
    std::filesystem::create_directories(sinkPath_.parent_path(), ec);
    // Append mode keeps the events of earlier runs.
    sink_.open(sinkPath_, std::ios::app);
    if (!sink_) {
        engine::LogError("analytics: cannot open the sink {}; events are dropped", sinkPath_.string());
        return;
    }
    std::random_device rd;
    // Two random draws, each padded to eight digits, make a 16-digit id; a draw of 0x1a2b
    // contributes 00001a2b. Each successful start draws a new one.
    deviceId_ = fmt::format("{:08x}{:08x}", rd(), rd());
    // Set before the start event, which Emit would otherwise drop.
    started_ = true;
    Emit("start", {{"channel", channelId}, {"deviceId", deviceId_}});
}

// A usable handle comes back even before the start; its events are dropped until then, and the
// account event itself is not sent later.
std::shared_ptr<AnalyticsAccount> AnalyticsClient::SetAccount(const std::string& accountId) {
    Emit("account", {{"account", accountId}});
    return std::make_shared<AnalyticsAccount>(*this, accountId);
}

void AnalyticsClient::OnChargeRequest(const engine::Value& orderId, const engine::Value& iapId,
                                      const engine::Value& currencyAmount, const engine::Value& currencyType,
                                      const engine::Value& virtualCurrencyAmount, const engine::Value& paymentType) {
    Emit("chargeRequest", {{"orderId", orderId},
                           {"iapId", iapId},
                           {"currencyAmount", currencyAmount},
                           {"currencyType", currencyType},
                           {"virtualCurrencyAmount", virtualCurrencyAmount},
                           {"paymentType", paymentType}});
}

void AnalyticsClient::OnChargeSuccess(const engine::Value& orderId) { Emit("chargeSuccess", {{"orderId", orderId}}); }

void AnalyticsClient::OnReward(const engine::Value& virtualCurrencyAmount, const engine::Value& reason) {
    Emit("reward", {{"virtualCurrencyAmount", virtualCurrencyAmount}, {"reason", reason}});
}

void AnalyticsClient::OnPurchase(const engine::Value& item, const engine::Value& itemNumber,
                                 const engine::Value& priceInVirtualCurrency) {
    Emit("purchase", {{"item", item}, {"itemNumber", itemNumber}, {"priceInVirtualCurrency", priceInVirtualCurrency}});
}

void AnalyticsClient::OnUse(const engine::Value& item, const engine::Value& itemNumber) {
    Emit("use", {{"item", item}, {"itemNumber", itemNumber}});
}

void AnalyticsClient::OnBegin(const engine::Value& missionId) { Emit("missionBegin", {{"missionId", missionId}}); }

void AnalyticsClient::OnCompleted(const engine::Value& missionId) {
    Emit("missionCompleted", {{"missionId", missionId}});
}

void AnalyticsClient::OnFailed(const engine::Value& missionId, const engine::Value& cause) {
    Emit("missionFailed", {{"missionId", missionId}, {"cause", cause}});
}

void AnalyticsClient::OnEvent(const engine::Value& eventId, const engine::Value& params) {
    // Anything but an object, such as null or an array, is written as an empty object, so readers
    // of the sink find one shape.
    Emit("event", {{"eventId", eventId}, {"params", params.is_object() ? params : engine::Value::object()}});
}

void AnalyticsClient::Emit(std::string_view op, engine::Value fields) {
    if (!started_) return;
    // Set last, so it wins over a field of the same name.
    fields["op"] = op;
    // replace: a table text that is not UTF-8 must not stop the sink
    const std::string line = fields.dump(-1, ' ', false, engine::Value::error_handler_t::replace);
    sink_ << line << '\n';
    // Flushed at each event, so a reader sees it at once and a later crash does not lose it in the
    // stream's buffer.
    sink_.flush();
    if (verbose_) engine::LogDebug("analytics: {}", line);
}

}  // namespace native
