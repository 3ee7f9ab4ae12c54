#pragma once
// The channel login's answer on its way to the login screen. The bridge may answer on a thread of
// its own, so the relay's callback only stores the answer (channel thread); a check on every
// frame takes it up and hands it to the screen's handler (engine thread). The login screen owns
// a relay for as long as it waits for a channel login.
#include <functional>
#include <memory>
#include <string>

#include "engine/scheduler.h"
#include "game/sdk/sdk_base_interface.h"
#include "native/sdk_impl_bridge.h"

class ChannelLoginRelay {
public:
    using Handler = std::function<void(const std::string& text, bool ok)>;

    // `onAnswer` runs on the engine thread, once per answer.
    explicit ChannelLoginRelay(Handler onAnswer);
    ~ChannelLoginRelay();
    ChannelLoginRelay(const ChannelLoginRelay&) = delete;
    ChannelLoginRelay& operator=(const ChannelLoginRelay&) = delete;

    // The callback to hand to Login. It keeps the slot alive, so an answer that comes after the
    // relay is gone lands harmlessly.
    SDKBaseInterface::LoginCallback Callback() const;
    // Starts the per-frame check on the director's scheduler (once).
    void StartCheck();
    void StopCheck();
    // The check itself: hands a stored answer to the handler; true when there was one.
    bool CheckOnce();

private:
    std::shared_ptr<native::LoginResultSlot> slot_ = std::make_shared<native::LoginResultSlot>();
    Handler onAnswer_;
    engine::ScheduleHandle check_ = engine::kNoSchedule;
};
