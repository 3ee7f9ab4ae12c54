/*
 * Finds widgets by name in a screen or the running scene, sends them touches and text, and reads
 * back what they show. Lookups by path go through Find, and a path that leads nowhere becomes a
 * test failure in the methods that act on it. Taps meet in Touch, which sends the begin, asks the
 * dispatcher who claimed it and only then sends the end, since the end may destroy the very
 * widgets being asked about. Tap fails unless its target got the touch, TapBeside fails if a
 * visible target did, and TapAt judges nothing.
 */
#include "support/screen_driver.h"

#include <functional>

#include <gtest/gtest.h>

#include <fmt/format.h>

#include "engine/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image_widgets.h"
#include "engine/ui/label_widgets.h"
#include "engine/ui/page_view.h"
#include "engine/ui/panel.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/table_view.h"
#include "engine/ui/touch_group.h"

namespace testing_support {

using engine::Node;
using engine::Vec2;
using engine::Widget;

namespace {

// Searches depth first, each widget before its own children, and does not consider n itself. An
// earlier child's whole subtree comes before the next child, so of two equal names the deeper one
// can win.
Widget* FindBelow(const Node& n, std::string_view name) {
    for (const auto& c : n.GetChildren()) {
        auto* w = dynamic_cast<Widget*>(c.Get());
        if (w && w->GetName() == name) return w;
        if (Widget* found = FindBelow(*c, name)) return found;
    }
    return nullptr;
}

void DumpInto(const Node& n, int depth, std::string& out) {
    auto* w = dynamic_cast<const Widget*>(&n);
    Vec2 p = n.GetPosition();
    std::string extra;
    // The types are tried in turn, and a later match replaces the text of an earlier one.
    if (auto* l = dynamic_cast<const engine::Label*>(&n)) extra = fmt::format(" text=\"{}\"", l->GetText());
    if (auto* b = dynamic_cast<const engine::Button*>(&n)) extra = fmt::format(" title=\"{}\"", b->GetTitleText());
    if (auto* e = dynamic_cast<const engine::EditBox*>(&n)) extra = fmt::format(" text=\"{}\"", e->GetText());
    // The empty string is padded to depth * 2, so a node at depth 3 is indented by 6 spaces.
    out += fmt::format("{:{}}{} '{}' pos=({:g},{:g}) size=({:g},{:g}){}{}{}\n", "", depth * 2,
                       w ? w->Description() : std::string("Node"), n.GetName(), p.x, p.y,
                       n.GetContentSize().width, n.GetContentSize().height, n.IsVisible() ? "" : " hidden",
                       w && w->IsTouchEnabled() ? " touch" : "", extra);
    for (const auto& c : n.GetChildren()) DumpInto(*c, depth + 1, out);
}

}  // namespace

Node* ScreenDriver::Root() const {
    return root_ ? root_ : engine::Director::Get().GetRunningScene();
}

// Each name is looked for at any depth below the widget found before it: bag/ok takes the first
// bag, then an ok somewhere under it. The first match is final, so if that bag has no ok, a second
// bag is not tried. Dot and slash separate alike, and an empty path gives null.
Widget* ScreenDriver::Find(std::string_view path) const {
    const Node* at = Root();
    if (!at) return nullptr;
    Widget* found = nullptr;
    while (!path.empty()) {
        std::size_t cut = path.find_first_of("./");
        std::string_view name = path.substr(0, cut);
        path = cut == std::string_view::npos ? std::string_view{} : path.substr(cut + 1);
        found = FindBelow(*at, name);
        if (!found) return nullptr;
        at = found;
    }
    return found;
}

void ScreenDriver::Missing(std::string_view path, std::source_location at) const {
    ADD_FAILURE_AT(at.file_name(), static_cast<int>(at.line())) << "no widget '" << path << "' of the expected type in:\n"
                                                                << Dump();
}

// Takes the middle in the widget's own coordinates, such as (50, 20) for a size of 100 x 40, and
// turns it into world space, where touches are given.
Vec2 ScreenDriver::CentreOf(const Widget& w) const {
    engine::Size s = w.GetContentSize();
    return w.ConvertToWorldSpace({s.width / 2, s.height / 2});
}

// A touch reaches w in two cases: the taker is w or lies inside it, or the taker is a scroll or
// page view with w inside.
bool TapHit::Reached(const Widget& w) const {
    if (!widget) return false;
    for (const Node* n = widget.Get(); n; n = n->GetParent()) {
        if (n == &w) return true;
    }
    // a scrolling container takes the touch for what lies inside it (a list choosing its row, a
    // page view turning to the page); any other widget above `w` taking it means `w` was missed
    const bool scrolls = dynamic_cast<const engine::ScrollView*>(widget.Get()) != nullptr ||
                         dynamic_cast<const engine::PageView*>(widget.Get()) != nullptr;
    if (!scrolls) return false;
    for (const Node* n = w.GetParent(); n; n = n->GetParent()) {
        if (n == widget.Get()) return true;
    }
    return false;
}

// Climbs from the node to its root, putting each parent's name in front; a node without a name
// shows as ?, as in ?/bag/ok.
std::string ScreenDriver::PathOf(const Node& n) {
    std::string path;
    for (const Node* at = &n; at; at = at->GetParent()) {
        std::string name = at->GetName().empty() ? std::string("?") : std::string(at->GetName());
        path = path.empty() ? name : name + "/" + path;
    }
    return path;
}

bool ScreenDriver::Tap(std::string_view path, std::source_location at) {
    Widget* w = Find(path);
    if (!w) {
        Missing(path, at);
        return false;
    }
    return TapReaching(*w, path, at);
}

bool ScreenDriver::Tap(const Widget& w, std::source_location at) { return TapReaching(w, PathOf(w), at); }

bool ScreenDriver::Tap(Widget& w, std::source_location at) { return Tap(static_cast<const Widget&>(w), at); }

bool ScreenDriver::TapReaching(const Widget& w, std::string_view name, std::source_location at) {
    engine::Size s = w.GetContentSize();
    // Without an area the centre is a mere point, and whatever else lies there might take the
    // touch.
    if (s.width <= 0 || s.height <= 0) {
        ADD_FAILURE_AT(at.file_name(), static_cast<int>(at.line()))
            << "widget '" << name << "' is " << s.width << " x " << s.height << ": nothing a player could tap, in:\n"
            << Dump();
        return false;
    }
    // A visible widget under a hidden ancestor is not on show, so the whole chain is checked.
    for (const Node* n = &w; n != nullptr; n = n->GetParent()) {
        if (n->IsVisible()) continue;
        // a list around it would take the touch, and count as reached, for a button no one sees
        ADD_FAILURE_AT(at.file_name(), static_cast<int>(at.line()))
            << "widget '" << name << "' is hidden by '" << PathOf(*n) << "': nothing a player could tap";
        return false;
    }
    // read before the touch ends: a tap that closes its pop-up frees the widget
    bool reached = false;
    TapHit hit = Touch(CentreOf(w), &w, &reached);
    if (reached) return true;
    // a step that means to tap where its target does not answer says so with TapBeside
    ADD_FAILURE_AT(at.file_name(), static_cast<int>(at.line()))
        << "the tap on '" << name << "' reached " << hit.what << " instead";
    return false;
}

TapHit ScreenDriver::TapBeside(std::string_view path, std::source_location at) {
    Widget* w = Find(path);
    if (!w) {
        Missing(path, at);
        return {{}, "nothing"};
    }
    return TapBeside(*w, at);
}

TapHit ScreenDriver::TapBeside(const Widget& w, std::source_location at) {
    // Name and visibility are read before the touch, which may free the widget.
    const std::string name = PathOf(w);
    // a hidden widget is reached by no one, though a list or table around it takes the touch
    bool hidden = false;
    for (const Node* n = &w; n != nullptr && !hidden; n = n->GetParent()) hidden = !n->IsVisible();
    bool reached = false;
    TapHit hit = Touch(CentreOf(w), &w, &reached);
    if (reached && !hidden) {
        ADD_FAILURE_AT(at.file_name(), static_cast<int>(at.line()))
            << "the tap beside '" << name << "' reached it: it takes the touch";
    }
    return hit;
}

TapHit ScreenDriver::TapAt(Vec2 world) { return Touch(world, nullptr, nullptr); }

TapHit ScreenDriver::Touch(Vec2 world, const Widget* target, bool* reached) {
    int id = nextTouchId_++;
    auto& d = engine::TouchDispatcher::Get();
    d.TouchBegan(id, world);
    // what took the touch is read before its end, which may close it
    TapHit hit{{}, "nothing"};
    std::vector<Node*> claimers = d.ClaimersOf(id);
    // layers that watch every touch (the tap effect) claim without swallowing: the widget is the
    // one a touch group gave it to, else the last claimer took it
    if (!claimers.empty()) hit.what = "the handler of " + PathOf(*claimers.back());
    // The first group with a target decides; without one, hit names the last claimer and its
    // widget stays empty.
    for (Node* claimer : claimers) {
        auto* group = dynamic_cast<engine::TouchGroup*>(claimer);
        if (Widget* taker = group != nullptr ? group->GetTarget() : nullptr) {
            // The reference keeps the widget alive for the caller even if the end of the touch
            // removes it from the scene.
            hit.widget = engine::RefPtr<Widget>(taker);
            hit.what = PathOf(*taker);
            break;
        }
    }
    if (target != nullptr && reached != nullptr) {
        *reached = hit.Reached(*target);
        // a table view takes touches with a handler of its own and chooses its cell at the end
        for (Node* claimer : claimers) {
            // This matters only when no group named a widget: a table view that claimed the touch
            // counts as reaching a target at any depth inside it.
            if (*reached || hit.widget || dynamic_cast<engine::TableView*>(claimer) == nullptr) continue;
            for (const Node* n = target->GetParent(); n != nullptr && !*reached; n = n->GetParent()) *reached = n == claimer;
        }
    }
    d.TouchEnded(id, world);
    return hit;
}

// From x 0 to 100 in 4 steps the moves go to 25, 50, 75 and 100. With 0 steps the touch begins and
// ends without a move.
void ScreenDriver::Drag(Vec2 from, Vec2 to, int steps) {
    int id = nextTouchId_++;
    auto& d = engine::TouchDispatcher::Get();
    d.TouchBegan(id, from);
    for (int i = 1; i <= steps; ++i) {
        float k = static_cast<float>(i) / static_cast<float>(steps);
        d.TouchMoved(id, from + (to - from) * k);
    }
    d.TouchEnded(id, to);
}

void ScreenDriver::Type(std::string_view path, std::string_view text) {
    Widget* w = Find(path);
    // A missing widget fails both casts just as one of another type does, so one message serves
    // both.
    if (auto* box = dynamic_cast<engine::EditBox*>(w)) return Type(*box, text);
    if (auto* field = dynamic_cast<engine::TextField*>(w)) return Type(*field, text);
    ADD_FAILURE() << "no edit box or text field '" << path << "' in:\n" << Dump();
}

void ScreenDriver::Type(engine::EditBox& box, std::string_view text) { box.TypeText(text); }

void ScreenDriver::Type(engine::TextField& field, std::string_view text) { field.InsertText(text); }

void ScreenDriver::Commit(engine::EditBox& box) { box.CloseKeyboard(); }

void ScreenDriver::Commit(engine::TextField& field) { field.DetachWithIme(); }

void ScreenDriver::Step(float dt, int frames) {
    for (int i = 0; i < frames; ++i) engine::Director::Get().Step(dt);
}

// The condition is tested before each frame and once more after the last, so 3 frames allow up to
// 4 tests and 0 frames still allow one.
bool ScreenDriver::StepUntil(const std::function<bool()>& cond, int maxFrames, std::string_view what, float dt) {
    for (int i = 0; i < maxFrames; ++i) {
        if (cond()) return true;
        Step(dt);
    }
    if (cond()) return true;
    ADD_FAILURE() << "still not " << what << " after " << maxFrames << " frames";
    return false;
}

// The first type that fits supplies the text. A missing or textless widget records a failure and
// gives an empty string, so an empty result alone does not mean a blank label.
std::string ScreenDriver::TextOf(std::string_view path) const {
    Widget* w = Find(path);
    if (!w) {
        Missing(path);
        return {};
    }
    if (auto* l = dynamic_cast<engine::Label*>(w)) return l->GetText();
    if (auto* b = dynamic_cast<engine::Button*>(w)) return b->GetTitleText();
    if (auto* a = dynamic_cast<engine::AtlasLabel*>(w)) return a->GetStringValue();
    if (auto* m = dynamic_cast<engine::BitmapLabel*>(w)) return m->GetText();
    if (auto* t = dynamic_cast<engine::TextField*>(w)) return t->GetText();
    if (auto* e = dynamic_cast<engine::EditBox*>(w)) return e->GetText();
    ADD_FAILURE() << "widget '" << path << "' shows no text";
    return {};
}

// True only if the widget and each node above it are visible; a missing widget is a test failure,
// not just a hidden one.
bool ScreenDriver::IsVisible(std::string_view path) const {
    Widget* w = Find(path);
    if (!w) {
        Missing(path);
        return false;
    }
    for (const Node* n = w; n; n = n->GetParent()) {
        if (!n->IsVisible()) return false;
    }
    return true;
}

Widget* ScreenDriver::Shown(std::string_view name) {
    Node* scene = engine::Director::Get().GetRunningScene();
    return scene != nullptr ? Shown(*scene, name) : nullptr;
}

Widget* ScreenDriver::Shown(Node& screen, std::string_view name) {
    // the screen itself is on show only inside the running scene, visible with every ancestor
    const Node* top = &screen;
    // This leaves top at the root of the parent chain, which is the running scene only if the
    // screen is attached to it.
    for (const Node* n = &screen; n != nullptr; n = n->GetParent()) {
        if (!n->IsVisible()) return nullptr;
        top = n;
    }
    if (top != engine::Director::Get().GetRunningScene()) return nullptr;
    Widget* found = nullptr;
    // The walk does not stop at a match, so the last one in tree order wins, whereas Find takes
    // the first. Hidden nodes are skipped with all below them, and a widget without an area does
    // not count.
    std::function<void(Node&)> walk = [&](Node& n) {
        if (!n.IsVisible()) return;
        auto* w = dynamic_cast<Widget*>(&n);
        if (w && w->GetName() == name && w->GetContentSize().width > 0 && w->GetContentSize().height > 0) found = w;
        for (const auto& c : n.GetChildren()) walk(*c);
    };
    walk(screen);
    return found;
}

std::string ScreenDriver::ImageOf(std::string_view path) const {
    Widget* w = Find(path);
    if (!w) {
        Missing(path);
        return {};
    }
    if (auto* i = dynamic_cast<engine::ImageView*>(w)) return i->GetImage().name;
    if (auto* b = dynamic_cast<engine::Button*>(w)) return b->GetShownImage().name;
    if (auto* p = dynamic_cast<engine::Panel*>(w)) return p->GetBackGroundImage().name;
    ADD_FAILURE() << "widget '" << path << "' shows no image";
    return {};
}

std::string ScreenDriver::Dump() const {
    Node* root = Root();
    return root ? Dump(*root) : std::string("(no running scene)\n");
}

std::string ScreenDriver::Dump(const Node& root) {
    std::string out;
    DumpInto(root, 0, out);
    return out;
}

}  // namespace testing_support
