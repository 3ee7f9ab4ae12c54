/*
 * Answers the account bridge locally: each operation first records its name and arguments, then
 * returns fixed device data, hands the configured answer to the payment callback, or only logs.
 * One mutex guards both the service and the recorded calls, so a reader gets a consistent copy of
 * the list.
 */
#include "native/account_system.h"

#include <utility>

#include "engine/log.h"

namespace native {

AccountSystem* AccountSystem::sharedInstance() {
    static AccountSystem instance;
    return &instance;
}

void AccountSystem::Record(std::string name, engine::Value args) {
    std::lock_guard lock(mutex_);
    calls_.push_back(BridgeCall{std::move(name), std::move(args)});
}

std::string AccountSystem::GetDeviceInfo() {
    Record("GetDeviceInfo", engine::Value::array());
    const engine::Value info = {{"brand", "desktop"}, {"model", "desktop"}, {"iemi", "000000000000000"}, {"net", 1}};
    return info.dump();
}

void AccountSystem::InPay(const std::string& text, double number, PayCallback callback) {
    Record("InPay", engine::Value::array({text, number}));
    std::optional<std::string> answer;
    {
        // The answer is copied under the lock and the callback runs after its release. The mutex
        // is not recursive, so a callback that used the bridge again under the lock would
        // deadlock.
        std::lock_guard lock(mutex_);
        answer = service_.payAnswer;
    }
    if (!answer) {
        engine::LogInfo("account: no payment service on this platform; nothing charged");
        return;
    }
    // An empty callback is allowed; the call is recorded all the same.
    if (callback) callback(*answer);
}

void AccountSystem::openWebNotice() {
    Record("openWebNotice", engine::Value::array());
    engine::LogInfo("account: no web view on this platform; notice page not opened");
}

void AccountSystem::openWebCafe() {
    Record("openWebCafe", engine::Value::array());
    engine::LogInfo("account: no web view on this platform; community page not opened");
}

void AccountSystem::InAbout(bool flag) {
    Record("InAbout", engine::Value::array({flag}));
    engine::LogInfo("account: no agreement page on this platform");
}

void AccountSystem::UseLocalService(LocalAccountService service) {
    std::lock_guard lock(mutex_);
    service_ = std::move(service);
    calls_.clear();
}

std::vector<BridgeCall> AccountSystem::Calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
}

}  // namespace native
