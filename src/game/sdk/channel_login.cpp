#include "game/sdk/channel_login.h"

#include "engine/director.h"

ChannelLoginRelay::ChannelLoginRelay(Handler onAnswer) : onAnswer_(std::move(onAnswer)) {}

ChannelLoginRelay::~ChannelLoginRelay() { StopCheck(); }

SDKBaseInterface::LoginCallback ChannelLoginRelay::Callback() const {
    return [slot = slot_](const std::string& text, bool ok) {
        // channel thread: store only; the engine thread takes it up
        slot->Put(text, ok);
    };
}

void ChannelLoginRelay::StartCheck() {
    auto& scheduler = engine::Director::Get().GetScheduler();
    if (scheduler.IsScheduled(check_)) return;
    check_ = scheduler.Schedule([this](float) { CheckOnce(); }, 0, false, "channel login check");
}

void ChannelLoginRelay::StopCheck() {
    if (check_ == engine::kNoSchedule) return;
    engine::Director::Get().GetScheduler().Unschedule(check_);
    check_ = engine::kNoSchedule;
}

bool ChannelLoginRelay::CheckOnce() {
    // engine thread: the answer leaves the slot here and nowhere else
    auto result = slot_->Take();
    if (!result) return false;
    if (onAnswer_) onAnswer_(result->text, result->ok);
    return true;
}
