/*
 * Gives the mini-game pages their reward slots, reply parsing, clock text, timers and dialogs.
 * RewardTriples filters a claim reply down to three-number entries, the shape ShowRewardInSlot can
 * read category and id from. A timer holds one schedule handle at a time, and a dialog has to be
 * bound before showing it has any effect.
 */
#include "game/ui/activity/little_game_ui.h"

#include "engine/director.h"
#include "engine/log.h"
#include "engine/ui/layout_reader.h"
#include "game/data/data_manager.h"
#include "game/ui/common/picture_node.h"
#include "game/ui/screen_kit.h"
#include "game/ui/ui_manager.h"
#include "game/utils/utils.h"

namespace little_game {

namespace {

using engine::Value;

// The icon is found again by this name, so a slot holds at most one and its other children stay.
constexpr const char* kIconName = "littleGameRewardIcon";

}  // namespace

std::string ClockText(std::int64_t seconds) {
    const std::string full = Utils::util_CoolingTime_To_String(static_cast<double>(seconds));
    // Keeps the last five characters: "00:01:05" becomes "01:05", and "01:00:05" would lose its
    // hour.
    return full.size() > 5 ? full.substr(full.size() - 5) : full;
}

void EmptySlot(engine::Widget& slot) {
    if (engine::Node* old = slot.GetChildByName(kIconName)) old->RemoveFromParent(true);
    slot.AddTouchEventListener({});
}

void ShowRewardInSlot(engine::Widget& slot, const Value& reward) {
    // Emptying comes first, so a reward that gives no picture leaves a blank slot without the
    // previous tip.
    EmptySlot(slot);
    auto picture = DataManager::GetPicWithCount(reward);
    if (!picture) {
        engine::LogWarn("[little game] a reward that is no triple is not shown: {}", reward.dump());
        return;
    }
    engine::RefPtr<engine::Node> icon = common_ui::MakePictureNode(*picture);
    icon->SetName(kIconName);
    icon->SetPosition(screen_kit::SlotCentre(slot));
    slot.AddChild(icon);
    // Type and id are copied out because the tap comes after `reward`, a reference, may be gone.
    const Value type = reward.is_array() && !reward.empty() ? reward[0] : Value();
    const Value id = reward.is_array() && reward.size() > 1 ? reward[1] : Value();
    engine::Widget* at = &slot;
    screen_kit::OnTouchEnded(at, [at, type, id] {
        if (gUIMgr != nullptr) gUIMgr->ShowDescribe(type, id, at->ConvertToWorldSpace({0, 0}));
    });
}

Value RewardTriples(const Value& reply, const char* who) {
    Value triples = Value::array();
    const Value* data = engine::Find(reply, "data");
    if (data == nullptr || !data->is_array()) {
        engine::LogWarn("[{}] a claim reply without a reward list", who);
        return triples;
    }
    for (const Value& entry : *data) {
        if (!entry.is_array() || entry.size() < 3) {
            engine::LogWarn("[{}] a granted reward that is no triple is left out: {}", who, entry.dump());
            continue;
        }
        const auto category = engine::AsInt(entry[0]);
        const auto id = engine::AsInt(entry[1]);
        const auto count = engine::AsInt(entry[2]);
        // Tests whether a number was read, not its value, so a count of 0 passes. Parts past the
        // third are dropped: [1, 20, 3, 9] gives [1, 20, 3].
        if (!category || !id || !count) {
            engine::LogWarn("[{}] a granted reward with a part that is no number is left out: {}", who, entry.dump());
            continue;
        }
        triples.push_back(Value::array({*category, *id, *count}));
    }
    return triples;
}

void Timer::Every(float seconds, std::function<void()> fn, std::string name) {
    // Stopping first keeps the old schedule from running on with its handle overwritten.
    Stop();
    handle_ = screen_kit::FrameScheduler().Schedule([fn = std::move(fn)](float) { fn(); }, seconds, false, std::move(name));
}

void Timer::Once(float seconds, std::function<void()> fn, std::string name) {
    Stop();
    handle_ = screen_kit::FrameScheduler().ScheduleOnce(std::move(fn), seconds, std::move(name));
}

void Timer::Stop() {
    if (handle_ == engine::kNoSchedule) return;
    // A timer can outlive the director at shutdown; then only the handle is reset.
    if (engine::Director::IsAlive()) screen_kit::FrameScheduler().Unschedule(handle_);
    handle_ = engine::kNoSchedule;
}

bool Timer::IsRunning() const {
    // A one-shot that has fired still leaves its handle set, so the scheduler is asked too.
    return handle_ != engine::kNoSchedule && engine::Director::IsAlive() && screen_kit::FrameScheduler().IsScheduled(handle_);
}

void Dialog::Show(bool shown) {
    if (!root) return;
    root->SetVisible(shown);
    root->SetTouchEnabled(shown);
    if (panelDlgBG != nullptr) panelDlgBG->SetTouchEnabled(shown);
    for (engine::Widget* w : touchables) w->SetTouchEnabled(shown);
}

void Dialog::Bind(engine::RefPtr<engine::Widget> layoutRoot, const char* layoutFile, std::function<void()> close) {
    // `layoutRoot` must not be null: it is dereferenced on the next line.
    root = std::move(layoutRoot);
    panelDlgBG = engine::FindWidget<engine::Widget>(*root, "panelDlgBG", layoutFile);
    // the panel takes the touches on it, so the root hears only those beside it
    screen_kit::OnTouchEnded(root.Get(), std::move(close));
}

void Dialog::Release() {
    if (root) root->RemoveFromParent(true);
    root = nullptr;
    panelDlgBG = nullptr;
    // These are plain pointers, so they are dropped together with the layout they belong to.
    touchables.clear();
}

}  // namespace little_game
