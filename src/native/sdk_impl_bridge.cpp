#include "native/sdk_impl_bridge.h"

#include <utility>

#include "engine/log.h"
#include "engine/notification_center.h"

namespace native {

void LoginResultSlot::Put(std::string text, bool ok) {
    // channel thread: only the slot is touched here, under its lock
    std::lock_guard lock(mutex_);
    result_ = Result{std::move(text), ok};
}

std::optional<LoginResultSlot::Result> LoginResultSlot::Take() {
    // engine thread: the per-frame check empties the slot
    std::lock_guard lock(mutex_);
    std::optional<Result> out = std::move(result_);
    result_.reset();
    return out;
}

SDKImplBridge* SDKImplBridge::sharedInstance() {
    static SDKImplBridge instance;
    return &instance;
}

SDKImplBridge::~SDKImplBridge() { JoinChannelThreads(); }

void SDKImplBridge::Record(std::string name, engine::Value args) {
    std::lock_guard lock(mutex_);
    calls_.push_back(BridgeCall{std::move(name), std::move(args)});
}

void SDKImplBridge::doInit() {
    Record("doInit", engine::Value::array());
    engine::LogInfo("channel: no channel service on this platform; initialisation skipped");
}

void SDKImplBridge::doLogin(LoginCallback callback) {
    Record("doLogin", engine::Value::array());
    LocalChannelService service;
    {
        std::lock_guard lock(mutex_);
        service = service_;
    }
    const bool ok = service.loginText.has_value();
    std::string text = service.loginText.value_or("");
    if (!ok) engine::LogInfo("channel: no channel service on this platform; login refused");
    if (!callback) return;
    if (!service.answerOnChannelThread) {
        callback(text, ok);
        return;
    }
    std::lock_guard lock(mutex_);
    channelThreads_.emplace_back([cb = std::move(callback), t = std::move(text), ok] {
        // channel thread: the callback must only store what it gets
        cb(t, ok);
    });
}

void SDKImplBridge::reCharge(double productCount, std::int64_t orderId, const std::string& productName,
                             std::int64_t serverId, std::int64_t roleId, std::int64_t productId,
                             const std::string& customParam) {
    Record("reCharge", engine::Value::array({productCount, orderId, productName, serverId, roleId, productId,
                                             customParam}));
    std::lock_guard lock(mutex_);
    if (service_.rechargeSucceeds) {
        ++pendingRecharges_;
        return;
    }
    engine::LogInfo("channel: no payment service on this platform; recharge of product {} refused", productId);
}

void SDKImplBridge::showUserCenter() {
    Record("showUserCenter", engine::Value::array());
    engine::LogInfo("channel: no user centre on this platform");
}

void SDKImplBridge::keyBackPressed() { Record("keyBackPressed", engine::Value::array()); }

void SDKImplBridge::submitExtendData(const std::string& json) {
    Record("submitExtendData", engine::Value::array({json}));
}

void SDKImplBridge::UseLocalService(LocalChannelService service) {
    JoinChannelThreads();
    std::lock_guard lock(mutex_);
    service_ = std::move(service);
    calls_.clear();
    pendingRecharges_ = 0;
}

std::vector<BridgeCall> SDKImplBridge::Calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
}

int SDKImplBridge::FinishPendingRecharges() {
    int count = 0;
    {
        std::lock_guard lock(mutex_);
        count = std::exchange(pendingRecharges_, 0);
    }
    // channel side: the centre queues the posts for the engine thread
    for (int i = 0; i < count; ++i) engine::NotificationCenter::Shared().PostFromAnyThread("1004");
    return count;
}

void SDKImplBridge::JoinChannelThreads() {
    std::vector<std::thread> threads;
    {
        std::lock_guard lock(mutex_);
        threads.swap(channelThreads_);
    }
    for (auto& t : threads) t.join();
}

}  // namespace native
