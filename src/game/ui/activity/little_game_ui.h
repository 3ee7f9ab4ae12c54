#pragma once
// What the two mini-game pages share on screen: their dialogs (shown over the page, closed by their
// button or a tap beside the dialog's background panel, touch switched on and off with them), the
// reward slots with their item tips, the clock text and the one-second timers they run on.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/scheduler.h"
#include "engine/ui/widget.h"
#include "engine/value.h"

namespace little_game {

// Minutes and seconds, two digits each.
std::string ClockText(std::int64_t seconds);

// Empties a reward slot: the icon goes, the tip no longer answers.
void EmptySlot(engine::Widget& slot);
// Shows a reward {category, id[, count]} in the slot (its count strip when a count is given); a
// tap on it shows the item tip at the slot.
void ShowRewardInSlot(engine::Widget& slot, const engine::Value& reward);

// The reply's `data` as reward triples of numbers, in the reply's order; malformed entries are
// logged and left out.
engine::Value RewardTriples(const engine::Value& reply, const char* who);

// One repeating or one-shot timer on the director's scheduler, stopped when replaced or dropped.
class Timer {
public:
    Timer() = default;
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;
    ~Timer() { Stop(); }
    void Every(float seconds, std::function<void()> fn, std::string name);
    void Once(float seconds, std::function<void()> fn, std::string name);
    void Stop();
    bool IsRunning() const;

private:
    engine::ScheduleHandle handle_ = engine::kNoSchedule;
};

// A dialog over a page: its root covers the page and closes the dialog on a tap beside its
// background panel `panelDlgBG`.
struct Dialog {
    engine::RefPtr<engine::Widget> root;
    engine::Widget* panelDlgBG = nullptr;
    // Every widget whose touch goes on and off with the dialog (its button, its slots ...).
    std::vector<engine::Widget*> touchables;

    bool IsShown() const { return root && root->IsVisible(); }
    void Show(bool shown);
    // Takes the layout's root and binds its close on a tap beside the panel.
    void Bind(engine::RefPtr<engine::Widget> layoutRoot, const char* layoutFile, std::function<void()> close);
    void Release();
};

}  // namespace little_game
