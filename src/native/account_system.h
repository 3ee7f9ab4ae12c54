#pragma once
// `AccountSystem`: the app's native account bridge (device information, the payment of the
// channels that pay through it, the role report, the web notice and community pages and the
// agreement texts). This platform has none of these services: the bridge answers from a local
// service that by default refuses politely and logs; tests script the payment answer.
//
// One process-wide instance (`sharedInstance`), made on first use and living until exit.
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "native/bridge_call.h"

namespace native {

struct LocalAccountService {
    // The JSON order text handed to the callback of each `InPay`; none: nothing is answered.
    std::optional<std::string> payAnswer;
};

class AccountSystem {
public:
    using PayCallback = std::function<void(const std::string& text)>;

    static AccountSystem* sharedInstance();

    // JSON text {brand, model, iemi, net}: values that identify nothing; net 1 means Wi-Fi.
    std::string GetDeviceInfo();
    // A payment (custom parameter, amount) or a role report (role JSON, state number).
    void InPay(const std::string& text, double number, PayCallback callback);
    void openWebNotice();
    void openWebCafe();
    void InAbout(bool flag);

    // The local service. Changing it forgets the recorded calls.
    void UseLocalService(LocalAccountService service);
    std::vector<BridgeCall> Calls() const;

private:
    AccountSystem() = default;
    void Record(std::string name, engine::Value args);

    mutable std::mutex mutex_;
    LocalAccountService service_;
    std::vector<BridgeCall> calls_;
};

}  // namespace native
