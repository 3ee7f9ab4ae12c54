#pragma once
// TouchGroup: the UI layer of a screen. It holds widget roots and takes touches at its priority:
// at touch-down the topmost candidate widget (touch-enabled, enabled with all its ancestors,
// the point in its box and inside every clipping container above) gets the touch, and the group
// claims and swallows it; with no candidate it declines and the touch goes on. A drag beyond the
// threshold inside a scroll, list or page view cancels the child's touch and the view takes it.
// Inside a list view, the item touched becomes the selected one before any child hears the
// touch. Visibility does not gate hit testing. A widget that leaves the running scene or is
// cleaned up while it holds the touch hears nothing more of it.
#include <vector>

#include "engine/touch/touch_layer.h"
#include "engine/ui/widget.h"

namespace engine {

class TouchGroup : public TouchLayer {
public:
    explicit TouchGroup(int priority = kNormalPriority);

    void AddWidget(const RefPtr<Widget>& w, int z = 0);
    void RemoveWidget(Widget* w);
    // Depth first through every root.
    Widget* GetWidgetByName(std::string_view name) const;
    std::vector<Widget*> GetRoots() const;
    void Clear();

    // The widget a touch at `world` would reach, or nothing.
    Widget* HitWidget(Vec2 world) const;
    // The widget that holds the touch in progress, or nothing.
    Widget* GetTarget() const { return TargetLive() ? target_.Get() : nullptr; }

private:
    bool Began(const Touch& t);
    void Moved(const Touch& t);
    void Finished(const Touch& t, bool cancelled);
    Widget* Interceptor(const Touch& t) const;
    void Target(Widget* w);
    bool TargetLive() const;

    RefPtr<Widget> target_;
    std::uint64_t targetStamp_ = 0;
    std::vector<RefPtr<Widget>> containers_;  // scroll containers above the target, nearest first
    bool intercepted_ = false;
};

}  // namespace engine
