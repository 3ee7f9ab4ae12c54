#pragma once
// `SDKImplBridge`: the client's door to the distribution channel's SDK (initialisation, channel
// login, recharge, user centre). This platform has no channel SDK, so the bridge answers from a
// local service: by default it refuses every request politely and logs it; tests script what it
// answers. A recharge the channel accepts is answered later with the native notification "1004",
// posted from the channel's side and delivered on the engine thread by the notification centre.
//
// One process-wide instance (`sharedInstance`), made on first use and living until exit.
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "native/bridge_call.h"

namespace native {

// The answers of the channel on this platform. The default is the polite refusal.
struct LocalChannelService {
    std::optional<std::string> loginText;  // answered as a successful login; none: refused
    bool answerOnChannelThread = true;     // a real SDK calls back from a thread of its own
    bool rechargeSucceeds = false;         // accepted recharges are answered by "1004"
};

// The channel's login answer, handed from the channel thread to the engine thread. This is the
// client's one cross-thread hand-over: the channel thread stores, a per-frame check on the engine
// thread takes up. A second answer before the take-up replaces the first.
class LoginResultSlot {
public:
    struct Result {
        std::string text;
        bool ok = false;
    };
    // channel thread
    void Put(std::string text, bool ok);
    // engine thread: the stored answer, once
    std::optional<Result> Take();

private:
    std::mutex mutex_;
    std::optional<Result> result_;
};

class SDKImplBridge {
public:
    using LoginCallback = std::function<void(const std::string& text, bool ok)>;

    static SDKImplBridge* sharedInstance();
    ~SDKImplBridge();

    void doInit();
    // The callback may run on another thread; it gets "token:<v>,userId:<v>,userName:<v>," and
    // whether the login succeeded.
    void doLogin(LoginCallback callback);
    void reCharge(double productCount, std::int64_t orderId, const std::string& productName, std::int64_t serverId,
                  std::int64_t roleId, std::int64_t productId, const std::string& customParam);
    void showUserCenter();
    // Channel 1002: the device's back key, and the player's role report (JSON text).
    void keyBackPressed();
    void submitExtendData(const std::string& json);

    // The local service. Changing it waits for answers under way and forgets the recorded calls.
    void UseLocalService(LocalChannelService service);
    std::vector<BridgeCall> Calls() const;
    // The channel's answer to the recharges it accepted: one "1004" each, queued for the engine
    // thread; returns how many.
    int FinishPendingRecharges();
    // Waits until every login answer handed to a channel thread has been given.
    void JoinChannelThreads();

private:
    SDKImplBridge() = default;
    void Record(std::string name, engine::Value args);

    mutable std::mutex mutex_;
    LocalChannelService service_;
    std::vector<BridgeCall> calls_;
    std::vector<std::thread> channelThreads_;
    int pendingRecharges_ = 0;
};

}  // namespace native
