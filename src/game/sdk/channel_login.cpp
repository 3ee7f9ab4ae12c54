#include "game/sdk/channel_login.h"


#include "engine/director.h"

namespace {

// The value of "name:" where the name starts the text or follows a comma.
std::string FieldValue(std::string_view text, std::string_view name) {
    for (std::size_t at = 0; at < text.size();) {
        if (text.substr(at, name.size()) == name) {
            const std::size_t start = at + name.size();
            const std::size_t end = text.find(',', start);
            return std::string(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        }
        const std::size_t comma = text.find(',', at);
        if (comma == std::string_view::npos) break;
        at = comma + 1;
    }
    return "";
}

}  // namespace

ChannelLoginInfo ParseChannelLoginText(std::string_view text) {
    return ChannelLoginInfo{FieldValue(text, "token:"), FieldValue(text, "userId:"), FieldValue(text, "userName:")};
}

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
