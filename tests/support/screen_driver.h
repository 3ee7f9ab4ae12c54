#pragma once
// Drives screens as a player would: finds widgets by name path below the running scene, taps
// them through the real touch dispatcher at their world centre (a widget without area is no
// tap target, and a tap whose touch another widget or layer takes, or nothing takes, reached
// nothing the test named: either fails the test at the line that tapped), drags, types into
// edit boxes and text fields, steps frames with the test clock and reads texts, visibility and
// images back. Dump() prints a tree for a failing test.
#include <functional>
#include <source_location>
#include <string>
#include <string_view>

#include "engine/director.h"
#include "engine/ref.h"
#include "engine/ui/edit_box.h"
#include "engine/ui/label_widgets.h"
#include "engine/ui/widget.h"

namespace testing_support {

// What a touch reached at touch-down.
struct TapHit {
    engine::RefPtr<engine::Widget> widget;  // the widget that took it, or none
    std::string what;                       // the names down to what took it, or "nothing"
    // Taken by `w` itself, by a widget inside it, or by a scrolling container holding it.
    bool Reached(const engine::Widget& w) const;
};

class ScreenDriver {
public:
    // Searches below `root`, or below the running scene when none is given.
    explicit ScreenDriver(engine::Node* root = nullptr) : root_(root) {}

    // "a/b/c" or "a.b.c": each name is searched depth first below the one before. Nothing when
    // absent (a test failure is recorded by the operations below).
    engine::Widget* Find(std::string_view path) const;
    template <typename T>
    T* Get(std::string_view path) const {
        auto* w = dynamic_cast<T*>(Find(path));
        if (!w) Missing(path);
        return w;
    }

    // A tap at the widget's centre: true when it reached the widget, a widget inside it or a
    // container that takes touches for it (a list choosing its row, a table view its cell).
    // Otherwise the test fails at the caller's line, naming the target and what the tap reached,
    // and false is returned. A step that cannot go on without its target asserts the result.
    bool Tap(std::string_view path, std::source_location at = std::source_location::current());
    bool Tap(const engine::Widget& w, std::source_location at = std::source_location::current());
    bool Tap(engine::Widget& w, std::source_location at = std::source_location::current());
    // A tap at the widget's centre by a step that means something else to take it (a control
    // that takes no touch, one hidden or under a cover): what took it is returned, and reaching
    // the widget itself (on show) fails the test, as a plain Tap would have been the step's.
    TapHit TapBeside(std::string_view path, std::source_location at = std::source_location::current());
    TapHit TapBeside(const engine::Widget& w, std::source_location at = std::source_location::current());
    // A tap at a point, whatever takes it; what it reached is returned.
    TapHit TapAt(engine::Vec2 world);
    // Began at `from`, moves in `steps` equal parts, ended at `to`.
    void Drag(engine::Vec2 from, engine::Vec2 to, int steps = 5);
    // Into the edit box or text field at the path.
    void Type(std::string_view path, std::string_view text);
    void Type(engine::EditBox& box, std::string_view text);
    void Type(engine::TextField& field, std::string_view text);
    void Commit(engine::EditBox& box);
    void Commit(engine::TextField& field);

    void Step(float dt, int frames = 1);
    // Steps frames of dt until cond holds; records a failure naming `what` when they run out.
    bool StepUntil(const std::function<bool()>& cond, int maxFrames, std::string_view what, float dt = 1.0f / 60);

    // Label text, button title, atlas or bitmap text, text field or edit box text.
    std::string TextOf(std::string_view path) const;
    // Visible together with every ancestor.
    bool IsVisible(std::string_view path) const;
    // The last-drawn widget of that name with area, visible with every ancestor, in the running
    // scene; nothing when none is on show.
    static engine::Widget* Shown(std::string_view name);
    // The same below `screen` alone, a node of the running scene.
    static engine::Widget* Shown(engine::Node& screen, std::string_view name);
    // The image an image view, button (its shown look) or panel background shows.
    std::string ImageOf(std::string_view path) const;
    engine::Vec2 CentreOf(const engine::Widget& w) const;

    std::string Dump() const;
    static std::string Dump(const engine::Node& root);
    // The names from the scene down to the node, "a/b/c".
    static std::string PathOf(const engine::Node& n);

private:
    engine::Node* Root() const;
    void Missing(std::string_view path, std::source_location at = std::source_location::current()) const;
    bool TapReaching(const engine::Widget& w, std::string_view name, std::source_location at);
    // A tap at a point; with a target, whether it reached the target is read before the touch
    // ends (an ended touch may free it).
    TapHit Touch(engine::Vec2 world, const engine::Widget* target, bool* reached);

    engine::Node* root_;
    int nextTouchId_ = 1;
};

}  // namespace testing_support
