#include "support/geometry_check.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <sstream>

#include <fmt/format.h>

#include "engine/director.h"
#include "engine/label_node.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/text_metrics.h"
#include "engine/touch/touch_layer.h"
#include "engine/ui/button.h"
#include "engine/ui/edit_box.h"
#include "engine/ui/image_widgets.h"
#include "engine/ui/label_widgets.h"
#include "engine/ui/page_view.h"
#include "engine/ui/panel.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/table_view.h"
#include "engine/ui/touch_group.h"
#include "support/screen_driver.h"
#include "support/source_root.h"

namespace testing_support {

using engine::Affine;
using engine::Node;
using engine::Rect;
using engine::Size;
using engine::Vec2;
using engine::Widget;

namespace {

constexpr float kSlack = 1;       // points a box may pass another's edge by (rounding of layouts)
constexpr float kMinOverlap = 1;  // overlaps thinner than this are touching, not covering

bool HasArea(const Rect& r) { return r.size.width > 0 && r.size.height > 0; }

bool Meets(const Rect& a, const Rect& b) {
    const Rect i = Intersection(a, b);
    return i.size.width > kMinOverlap && i.size.height > kMinOverlap;
}

bool CoversDesign(const Rect& r) { return Inside(kDesignArea, r, 2); }

// The lines of a text layout placed at `origin` in the node's space, as one box.
std::optional<Rect> LinesBox(const engine::TextLayout& layout, Vec2 origin, float fontSize) {
    bool any = false;
    float lx = 0, ly = 0, hx = 0, hy = 0;
    for (const auto& line : layout.lines) {
        if (line.text.empty() || line.width <= 0) continue;
        const float x0 = origin.x + line.x, y0 = origin.y + line.y;
        const float x1 = x0 + line.width, y1 = y0 + engine::LineHeight(fontSize);
        if (!any) {
            lx = x0, ly = y0, hx = x1, hy = y1;
            any = true;
        } else {
            lx = std::min(lx, x0), ly = std::min(ly, y0), hx = std::max(hx, x1), hy = std::max(hy, y1);
        }
    }
    if (!any) return std::nullopt;
    return Rect{{lx, ly}, {hx - lx, hy - ly}};
}

// The drawn text in the node's own space, as the window's painter places it.
std::optional<Rect> LocalTextRect(const Node& n) {
    const Size size = n.GetContentSize();
    if (auto* l = dynamic_cast<const engine::Label*>(&n)) {
        if (l->GetText().empty()) return std::nullopt;
        return LinesBox(l->Lines(), {0, 0}, l->GetFontSize());
    }
    if (auto* t = dynamic_cast<const engine::TextLabel*>(&n)) {
        if (t->GetString().empty()) return std::nullopt;
        return LinesBox(t->Lines(), {0, 0}, t->GetFontSize());
    }
    if (auto* b = dynamic_cast<const engine::Button*>(&n)) {
        if (b->GetTitleText().empty()) return std::nullopt;
        const float fs = b->GetTitleFontSize();
        engine::TextLayout layout = engine::LayoutText(b->GetTitleText(), engine::TextBox{fs, 0, 0, 1, 1});
        return LinesBox(layout, {(size.width - layout.width) / 2, (size.height - layout.height) / 2}, fs);
    }
    auto field = [&](const std::string& shown, float fs) -> std::optional<Rect> {
        if (shown.empty()) return std::nullopt;
        engine::TextLayout layout = engine::LayoutText(shown, engine::TextBox{fs, 0, 0, 0, 0});
        return LinesBox(layout, {4, (size.height - layout.height) / 2}, fs);
    };
    if (auto* e = dynamic_cast<const engine::EditBox*>(&n)) return field(e->GetDisplayText(), e->GetFontSize());
    if (auto* f = dynamic_cast<const engine::TextField*>(&n)) return field(f->GetDisplayText(), f->GetFontSize());
    if (auto* m = dynamic_cast<const engine::BitmapLabel*>(&n)) {
        if (m->GetText().empty()) return std::nullopt;
        const float fs = m->GetGlyphSize();
        engine::TextLayout layout = engine::LayoutText(m->GetText(), engine::TextBox{fs, 0, 0, 0, 0});
        return LinesBox(layout, {(size.width - layout.width) / 2, (size.height - layout.height) / 2}, fs);
    }
    if (auto* a = dynamic_cast<const engine::AtlasLabel*>(&n)) {
        if (a->GetStringValue().empty() || !HasArea({{0, 0}, size})) return std::nullopt;
        return Rect{{0, 0}, size};
    }
    return std::nullopt;
}

bool IsLabelKind(const Node& n) {
    return dynamic_cast<const engine::Label*>(&n) || dynamic_cast<const engine::TextLabel*>(&n) ||
           dynamic_cast<const engine::BitmapLabel*>(&n) || dynamic_cast<const engine::AtlasLabel*>(&n);
}

// Whether the node draws something of its own (a picture, a fill) that hides what lies below;
// a see-through fill (a dimming layer, the notice band) leaves it readable.
bool DrawsFill(const Node& n) {
    if (auto* i = dynamic_cast<const engine::ImageView*>(&n)) return !i->GetImage().name.empty();
    if (auto* p = dynamic_cast<const engine::Panel*>(&n)) {
        if (!p->GetBackGroundImage().name.empty()) return true;
        auto fill = p->GetBackGroundFill();
        return fill && fill->a == 255;
    }
    if (auto* c = dynamic_cast<const engine::ColorLayer*>(&n)) return c->GetFill().a == 255;
    if (auto* s = dynamic_cast<const engine::Sprite*>(&n)) return !s->GetImageName().empty();
    return false;
}

// A picture of a list cell: what draws an image or a fill.
bool IsPicture(const Node& n) {
    if (dynamic_cast<const engine::Button*>(&n) || dynamic_cast<const engine::LoadingBar*>(&n)) return true;
    return DrawsFill(n);
}

bool IsControl(const Widget& w) {
    if (dynamic_cast<const engine::ScrollView*>(&w) || dynamic_cast<const engine::PageView*>(&w)) return false;
    if (w.HasTouchListener()) return true;
    return dynamic_cast<const engine::Button*>(&w) || dynamic_cast<const engine::CheckBox*>(&w) ||
           dynamic_cast<const engine::Slider*>(&w) || dynamic_cast<const engine::TextField*>(&w) ||
           dynamic_cast<const engine::EditBox*>(&w);
}

bool IsAncestor(const Node* maybe, const Node* of) {
    for (const Node* n = of ? of->GetParent() : nullptr; n; n = n->GetParent()) {
        if (n == maybe) return true;
    }
    return false;
}

std::string KindOf(const Node& n) {
    if (auto* w = dynamic_cast<const Widget*>(&n)) return w->Description();
    if (dynamic_cast<const engine::TextLabel*>(&n)) return "TextLabel";
    if (dynamic_cast<const engine::Sprite*>(&n)) return "Sprite";
    if (dynamic_cast<const engine::TableView*>(&n)) return "TableView";
    if (dynamic_cast<const engine::TableViewCell*>(&n)) return "TableViewCell";
    if (dynamic_cast<const engine::ColorLayer*>(&n)) return "ColorLayer";
    if (dynamic_cast<const engine::TouchGroup*>(&n)) return "TouchGroup";
    if (dynamic_cast<const engine::Layer*>(&n)) return "Layer";
    return "Node";
}

struct Handler {
    Node* node;
    int priority;
};

// The touch handlers of the running scene in the dispatcher's order.
std::vector<Handler> HandlersInOrder() {
    std::vector<Handler> out;
    Node* scene = engine::Director::Get().GetRunningScene();
    if (!scene) return out;
    auto& d = engine::TouchDispatcher::Get();
    std::function<void(Node&)> walk = [&](Node& n) {
        if (auto* layer = dynamic_cast<engine::TouchLayer*>(&n);
            layer && layer->IsRunning() && layer->IsTouchEnabled() && d.HasHandler(layer)) {
            out.push_back({layer, d.GetPriority(layer)});
        }
        for (const auto& c : n.GetChildren()) walk(*c);
    };
    walk(*scene);
    std::stable_sort(out.begin(), out.end(), [](const Handler& a, const Handler& b) {
        if (a.priority != b.priority) return a.priority < b.priority;
        return engine::TouchDispatcher::DrawsAbove(a.node, b.node);
    });
    return out;
}

Widget* TapTargetWith(const std::vector<Handler>& handlers, Vec2 world, Node** layer) {
    for (const Handler& h : handlers) {
        if (auto* group = dynamic_cast<engine::TouchGroup*>(h.node)) {
            if (Widget* hit = group->HitWidget(world)) {
                if (layer) *layer = group;
                return hit;
            }
        } else if (auto* table = dynamic_cast<engine::TableView*>(h.node)) {
            if (ShownInTree(*table) && WorldRect(*table).Contains(world)) {
                if (layer) *layer = table;
                return nullptr;
            }
        }
        // other layers (touch recorders, the press effect) decide in code; they let taps through
    }
    if (layer) *layer = nullptr;
    return nullptr;
}

bool UnderTable(const Node& n) {
    for (const Node* p = n.GetParent(); p; p = p->GetParent()) {
        if (dynamic_cast<const engine::TableView*>(p)) return true;
        if (dynamic_cast<const engine::TouchGroup*>(p)) return false;
    }
    return false;
}

// One node on show, in the renderer's draw order.
struct Item {
    Node* node = nullptr;
    Rect rect;                 // world box
    std::optional<Rect> clip;  // the clip of the containers above
    int order = 0;
    const Node* frame = nullptr;  // the top widget of its touch group (its screen or pop-up)
    bool fill = false;         // draws a picture or a fill that hides what lies below
    bool shield = false;       // a whole-screen widget that takes touches (a pop-up's shield)
    bool moving = false;       // it runs actions of its own (a marquee)
};

class Scan {
public:
    Scan() {
        Node* scene = engine::Director::Get().GetRunningScene();
        if (scene) Visit(*scene, Affine{}, std::nullopt, nullptr);
        for (const Item& it : items_) {
            index_[it.node] = &it - items_.data();
            if (it.fill) fills_.push_back(&it);
            if (it.shield) shields_.push_back(&it);
        }
    }
    const std::vector<Item>& Items() const { return items_; }
    const Item* Of(const Node* n) const {
        auto it = index_.find(n);
        return it == index_.end() ? nullptr : &items_[it->second];
    }
    // Hidden from view: under a picture or fill drawn after it over the whole design area, or
    // over all of `r` from another screen or pop-up, or from an overlay of its own screen behind
    // a shield (an item's tip); what else covers it in its own screen is a fault the rules are
    // there to see. A holder's own backdrop is part of what it shows, not a cover: the screen
    // drawn over its background picture is on show.
    bool Hides(const Item& p, const Item& x, const Rect& r) const {
        if (p.order <= x.order || p.node == x.node || IsAncestor(x.node, p.node)) return false;
        const bool over = p.frame != x.frame || InOverlayAbove(p, x);
        if (!CoversDesign(p.rect) && (!over || !Inside(r, p.rect, 0))) return false;
        return !IsAncestor(p.node, x.node);
    }
    // `p` belongs to a shield drawn after `x` that does not hold `x`.
    bool InOverlayAbove(const Item& p, const Item& x) const {
        for (const Item* s : shields_) {
            if (s->order > x.order && !IsAncestor(s->node, x.node) && (s->node == p.node || IsAncestor(s->node, p.node))) return true;
        }
        return false;
    }
    bool Occluded(const Item& it) const {
        const Rect r = Clipped(it, it.rect);
        for (const Item* p : fills_) {
            if (Hides(*p, it, r)) return true;
        }
        return false;
    }
    // A picture drawn after `lower` (hiding `lowerRect` of it) and under `upper`.
    bool HiddenBetween(const Item& lower, const Rect& lowerRect, const Item& upper) const {
        for (const Item* p : fills_) {
            if (p->order >= upper.order && !IsAncestor(p->node, upper.node)) continue;
            if (Hides(*p, lower, lowerRect)) return true;
        }
        return false;
    }
    // Covered by a later pop-up: hidden, or behind a whole-screen shield that takes its touches
    // (of another screen, or an overlay of its own screen such as an item's tip).
    bool BehindPopup(const Item& it) const {
        if (Occluded(it)) return true;
        for (const Item& s : items_) {
            if (s.shield && s.order > it.order && !IsAncestor(s.node, it.node)) return true;
        }
        return false;
    }
    // The part of `r` inside the item's clip; empty when clipped away.
    static Rect Clipped(const Item& it, const Rect& r) { return it.clip ? Intersection(r, *it.clip) : r; }
    bool OnShow(const Item& it) const {
        // wholly off the design area (a side bar slid away) is not on show either
        return HasArea(Clipped(it, it.rect)) && Meets(it.rect, kDesignArea) && !Occluded(it);
    }

private:
    void Visit(Node& n, const Affine& parentWorld, std::optional<Rect> clip, const Node* frame) {
        if (!n.IsVisible()) return;
        const Affine world = n.WorldTransformUnder(parentWorld);
        const Rect rect = engine::BoundsUnder(world, {{0, 0}, n.GetContentSize()});
        const auto* w = dynamic_cast<const Widget*>(&n);
        if (!frame) frame = &n;  // the top widget of a group (or a node of its own on a layer)
        std::optional<Rect> inner = clip;
        if (w && w->ClipsChildren()) inner = clip ? Intersection(*clip, rect) : rect;
        // what a layer, a touch group or the scene holds starts screens of its own
        const Node* below = dynamic_cast<const engine::Layer*>(&n) || dynamic_cast<const engine::Scene*>(&n) ? nullptr : frame;
        const auto& kids = n.GetChildren();
        std::size_t i = 0;
        for (; i < kids.size() && kids[i]->GetLocalZOrder() < 0; ++i) Visit(*kids[i], world, inner, below);
        Item it;
        it.node = &n;
        it.rect = rect;
        it.clip = clip;
        it.order = static_cast<int>(items_.size());
        it.frame = frame;
        it.moving = n.GetNumberOfRunningActions() > 0;  // its own movement only: holders pulse and glow for ever
        it.fill = DrawsFill(n) && n.GetOpacity() > 0 && HasArea(rect);
        it.shield = CoversDesign(rect) && w && w->IsTouchEnabled();
        items_.push_back(it);
        for (; i < kids.size(); ++i) Visit(*kids[i], world, inner, below);
    }

    std::vector<Item> items_;
    std::map<const Node*, std::size_t> index_;
    std::vector<const Item*> fills_;
    std::vector<const Item*> shields_;
};

std::string Trim(std::string s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\r' || s.back() == '\t')) s.pop_back();
    std::size_t b = 0;
    while (b < s.size() && (s[b] == ' ' || s[b] == '\t')) ++b;
    return s.substr(b);
}

constexpr const char* kReasonMark = " => ";
constexpr const char* kDefaultReason = "layout fault, to mend";

struct AllowLine {
    std::string key, reason;
};

std::vector<std::string> ReadLines(const std::filesystem::path& p) {
    std::vector<std::string> out;
    std::ifstream in(p);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

}  // namespace

// --- helpers ---------------------------------------------------------------------------------

Rect Intersection(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.origin.x, b.origin.x), y0 = std::max(a.origin.y, b.origin.y);
    const float x1 = std::min(a.origin.x + a.size.width, b.origin.x + b.size.width);
    const float y1 = std::min(a.origin.y + a.size.height, b.origin.y + b.size.height);
    if (x1 <= x0 || y1 <= y0) return {{x0, y0}, {0, 0}};
    return {{x0, y0}, {x1 - x0, y1 - y0}};
}

bool Inside(const Rect& inner, const Rect& outer, float slack) {
    return inner.origin.x >= outer.origin.x - slack && inner.origin.y >= outer.origin.y - slack &&
           inner.origin.x + inner.size.width <= outer.origin.x + outer.size.width + slack &&
           inner.origin.y + inner.size.height <= outer.origin.y + outer.size.height + slack;
}

std::string FormatRect(const Rect& r) {
    return fmt::format("({:.1f},{:.1f} {:.1f}x{:.1f})", r.origin.x, r.origin.y, r.size.width, r.size.height);
}

std::optional<Rect> TextRect(const Node& n) {
    auto local = LocalTextRect(n);
    if (!local) return std::nullopt;
    return engine::BoundsUnder(n.WorldTransform(), *local);
}

std::string DrawnText(const Node& n) {
    if (auto* l = dynamic_cast<const engine::Label*>(&n)) return l->GetText();
    if (auto* t = dynamic_cast<const engine::TextLabel*>(&n)) return t->GetString();
    if (auto* b = dynamic_cast<const engine::Button*>(&n)) return b->GetTitleText();
    if (auto* e = dynamic_cast<const engine::EditBox*>(&n)) return e->GetDisplayText();
    if (auto* f = dynamic_cast<const engine::TextField*>(&n)) return f->GetDisplayText();
    if (auto* m = dynamic_cast<const engine::BitmapLabel*>(&n)) return m->GetText();
    if (auto* a = dynamic_cast<const engine::AtlasLabel*>(&n)) return a->GetStringValue();
    return {};
}

std::string NodePath(const Node& n) {
    std::vector<std::string> names;
    names.push_back(n.GetName().empty() ? KindOf(n) : n.GetName());
    bool named = false;
    for (const Node* p = n.GetParent(); p; p = p->GetParent()) {
        if (!p->GetName().empty()) {
            names.push_back(p->GetName());
            named = true;
        }
    }
    if (!named) {
        // a node made in code under unnamed holders (the notice band): their kinds, below the scene
        names.resize(1);
        for (const Node* p = n.GetParent(); p && p->GetParent(); p = p->GetParent()) names.push_back(KindOf(*p));
    }
    std::string out;
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
        if (!out.empty()) out += '/';
        out += *it;
    }
    return out;
}

Widget* TapTarget(Vec2 world, Node** layer) { return TapTargetWith(HandlersInOrder(), world, layer); }

bool ReachedByTap(const Widget& w) {
    const Size s = w.GetContentSize();
    Widget* hit = TapTarget(w.ConvertToWorldSpace({s.width / 2, s.height / 2}));
    return hit == &w || (hit && IsAncestor(&w, hit));
}

// --- findings --------------------------------------------------------------------------------

std::string GeometryFinding::Key() const {
    std::string key = fmt::format("{} | {} | rule {} {} | {}", group, screen, rule, what, path);
    if (!other.empty()) key += " | " + other;
    return key;
}

std::string GeometryFinding::Describe() const {
    std::string out = fmt::format("[{}] rule {}: {} {} {}", screen, rule, path, what, FormatRect(rect));
    if (!other.empty()) out += fmt::format(" / {} {}", other, FormatRect(otherRect));
    if (count > 1) out += fmt::format(" (x{})", count);
    return out;
}

std::vector<GeometryFinding> GeometryCheck::Collect(std::string_view screen) const {
    Scan scan;
    const auto handlers = HandlersInOrder();
    std::vector<GeometryFinding> out;
    std::map<std::string, std::size_t> byKey;
    auto add = [&](int rule, std::string what, const Node& a, const Rect& ra, const Node* b, const Rect& rb) {
        GeometryFinding f;
        f.group = group_;
        f.screen = std::string(screen);
        f.rule = rule;
        f.what = std::move(what);
        f.path = NodePath(a);
        f.rect = ra;
        if (b) {
            f.other = NodePath(*b);
            f.otherRect = rb;
        }
        const std::string key = f.Key();
        if (auto it = byKey.find(key); it != byKey.end()) {
            ++out[it->second].count;
            return;
        }
        byKey[key] = out.size();
        out.push_back(std::move(f));
    };

    // The module bar of the main scene, when it is on show.
    const Item* bar = nullptr;
    for (const Item& it : scan.Items()) {
        if (it.node->GetName() == "panelBar" && dynamic_cast<const engine::Panel*>(it.node) && HasArea(it.rect)) {
            bar = &it;
            break;
        }
    }
    // a pop-up's shield over the bar hides it; it must then take the bar's taps too
    const bool barCovered = bar && scan.BehindPopup(*bar);
    auto underBar = [&](const Item& it, const Rect& r) {
        return bar && it.order < bar->order && !IsAncestor(bar->node, it.node) && Meets(r, bar->rect);
    };
    std::vector<const Widget*> barButtons;
    if (bar) {
        for (const auto& c : bar->node->GetChildren()) {
            auto* w = dynamic_cast<const Widget*>(c.Get());
            if (w && w->IsVisible() && w->IsTouchEnabled() && HasArea(WorldRect(*w))) barButtons.push_back(w);
        }
    }
    auto centre = [](const Node& n) {
        const Size s = n.GetContentSize();
        return n.ConvertToWorldSpace({s.width / 2, s.height / 2});
    };
    auto barLive = [&]() -> const Widget* {
        for (const Widget* b : barButtons) {
            if (TapTargetWith(handlers, centre(*b), nullptr) == b) return b;
        }
        return nullptr;
    };

    // 1. texts inside their boxes, boxes on the screen and clear of the module bar
    for (const Item& it : scan.Items()) {
        const Node& n = *it.node;
        if (n.GetOpacity() == 0 || it.moving || !scan.OnShow(it)) continue;
        auto local = LocalTextRect(n);
        if (!local) continue;
        const Rect text = Scan::Clipped(it, TextRect(n).value_or(it.rect));
        const Rect box{{0, 0}, n.GetContentSize()};
        const bool label = IsLabelKind(n);
        if (!Inside(*local, box, kSlack) && !dynamic_cast<const engine::AtlasLabel*>(&n)) {
            add(1, label ? "text outside its box" : "text outside its widget", n, *TextRect(n), &n, it.rect);
        }
        if (!label) continue;
        const Rect shown = Scan::Clipped(it, it.rect);
        if (HasArea(shown) && !Inside(shown, kDesignArea, kSlack)) {
            add(1, "box off the screen", n, shown, nullptr, {});
        } else if (HasArea(text) && underBar(it, text)) {
            add(1, "text under the module bar", n, text, bar->node, bar->rect);
        }
    }

    // 2. pop-ups and frames: the top widgets of each touch group, through the whole-screen
    // holders down to what draws or takes touches
    std::function<void(const Node&)> frame = [&](const Node& n) {
        const Item* it = scan.Of(&n);
        if (!it || scan.Occluded(*it)) return;
        const auto* w = dynamic_cast<const Widget*>(&n);
        if (bar && (&n == bar->node || IsAncestor(bar->node, &n))) return;
        const bool holdsBar = bar && IsAncestor(&n, bar->node);
        const bool draws = DrawsFill(n) || (w && w->IsTouchEnabled());
        if (holdsBar || CoversDesign(it->rect) || !draws || !HasArea(it->rect)) {
            for (const auto& c : n.GetChildren()) {
                if (dynamic_cast<const Widget*>(c.Get())) frame(*c);
            }
            return;
        }
        if (!Inside(it->rect, kDesignArea, kSlack)) {
            add(2, "off the design area", n, it->rect, nullptr, {});
        } else if (bar && Meets(it->rect, bar->rect)) {
            if (it->order < bar->order) {
                add(2, "under the module bar", n, it->rect, bar->node, bar->rect);
            } else if (const Widget* live = barLive()) {
                add(2, "over the module bar, which still takes taps", n, it->rect, live, WorldRect(*live));
            } else if (!barCovered && !Inside(bar->rect, it->rect, kSlack)) {
                add(2, "partly over the module bar", n, it->rect, bar->node, bar->rect);
            }
        }
    };
    for (const Handler& h : handlers) {
        if (!dynamic_cast<engine::TouchGroup*>(h.node) || !ShownInTree(*h.node)) continue;
        for (const auto& c : h.node->GetChildren()) {
            if (dynamic_cast<const Widget*>(c.Get())) frame(*c);
        }
    }
    // a pop-up's whole-screen shield over the bar must take the bar's taps
    if (bar) {
        for (const Item& it : scan.Items()) {
            if (!it.shield || it.order < bar->order || IsAncestor(it.node, bar->node) || scan.Occluded(it)) continue;
            if (const Widget* live = barLive()) {
                add(2, "shield leaves the module bar live", *it.node, it.rect, live, WorldRect(*live));
            }
        }
    }

    // 3. every visible control is reached by a tap at its centre
    for (const Item& it : scan.Items()) {
        auto* w = dynamic_cast<Widget*>(it.node);
        if (!w || !w->IsTouchEnabled() || !w->IsEnabledInTree() || !IsControl(*w) || !HasArea(it.rect)) continue;
        if (CoversDesign(it.rect) || UnderTable(*w) || !scan.OnShow(it) || scan.BehindPopup(it)) continue;
        const Vec2 c = centre(*w);
        if (it.clip && !it.clip->Contains(c)) continue;  // scrolled away
        if (!kDesignArea.Contains(c)) {
            add(3, "centre off the screen", *w, it.rect, nullptr, {});
            continue;
        }
        Node* layer = nullptr;
        Widget* hit = TapTargetWith(handlers, c, &layer);
        if (hit == w || (hit && IsAncestor(w, hit))) continue;
        if (!hit) {
            if (layer && dynamic_cast<engine::TableView*>(layer)) {
                add(3, "a tap at its centre reaches a table", *w, it.rect, layer, WorldRect(*layer));
            } else {
                add(3, "a tap at its centre reaches nothing", *w, it.rect, nullptr, {});
            }
            continue;
        }
        const Rect hitRect = WorldRect(*hit);
        if (CoversDesign(hitRect)) continue;  // behind a pop-up's shield
        if (IsAncestor(hit, w)) {
            add(3, "a tap at its centre reaches its holder", *w, it.rect, hit, hitRect);
        } else if (!ShownInTree(*hit)) {
            add(3, "a tap at its centre reaches a hidden widget", *w, it.rect, hit, hitRect);
        } else {
            add(3, "a tap at its centre reaches another widget", *w, it.rect, hit, hitRect);
        }
    }

    // 4. pictures and labels of a list cell inside the cell
    auto cellContent = [&](const Node& cell, const Rect& cellRect) {
        std::function<void(const Node&)> walk = [&](const Node& n) {
            for (const auto& c : n.GetChildren()) {
                const Node& k = *c;
                if (!k.IsVisible()) continue;
                if (dynamic_cast<const engine::ScrollView*>(&k) || dynamic_cast<const engine::TableView*>(&k)) continue;
                std::optional<Rect> r;
                if (auto text = TextRect(k); text && IsLabelKind(k)) {
                    r = text;
                } else if (IsPicture(k) && k.GetOpacity() > 0 && HasArea(WorldRect(k))) {
                    r = WorldRect(k);
                }
                if (r && !Inside(*r, cellRect, kSlack)) {
                    add(4, "outside its cell", k, *r, &cell, cellRect);
                    continue;
                }
                walk(k);
            }
        };
        walk(cell);
    };
    for (const Item& it : scan.Items()) {
        if (scan.Occluded(it)) continue;
        if (auto* list = dynamic_cast<const engine::ListView*>(it.node)) {
            for (const auto& item : list->GetItems()) {
                const Item* cell = scan.Of(item.Get());
                if (!cell || !HasArea(Scan::Clipped(*cell, cell->rect))) continue;
                cellContent(*item, cell->rect);
            }
        } else if (auto* table = dynamic_cast<const engine::TableView*>(it.node)) {
            Node* box = table->GetContainer();
            std::vector<const Node*> cells;
            for (const auto& c : box->GetChildren()) {
                if (dynamic_cast<const engine::TableViewCell*>(c.Get()) && c->IsVisible()) cells.push_back(c.Get());
            }
            std::sort(cells.begin(), cells.end(), [](const Node* a, const Node* b) { return a->GetPosition().x < b->GetPosition().x; });
            for (std::size_t i = 0; i < cells.size(); ++i) {
                const float x = cells[i]->GetPosition().x;
                const float end = i + 1 < cells.size() ? cells[i + 1]->GetPosition().x : box->GetContentSize().width;
                const Rect local{{x, 0}, {end - x, box->GetContentSize().height}};
                const Rect cellRect = engine::BoundsUnder(box->WorldTransform(), local);
                if (!Meets(cellRect, it.rect)) continue;  // out of the view
                cellContent(*cells[i], cellRect);
            }
        }
    }

    // 5. no two visible texts overlap
    struct Text {
        const Item* item;
        Rect rect;
    };
    std::vector<Text> texts;
    for (const Item& it : scan.Items()) {
        if (it.node->GetOpacity() == 0 || !scan.OnShow(it)) continue;
        auto r = TextRect(*it.node);
        if (!r) continue;
        if (it.moving) {
            // a text on the move (a marquee) is read as the band it runs through
            const Node* band = it.node->GetParent();
            const Rect bandRect = band ? WorldRect(*band) : Rect{};
            if (!HasArea(bandRect) || CoversDesign(bandRect)) continue;
            r = Intersection(bandRect, kDesignArea);
        }
        const Rect shown = Scan::Clipped(it, *r);
        if (HasArea(shown)) texts.push_back({&it, shown});
    }
    for (std::size_t i = 0; i < texts.size(); ++i) {
        for (std::size_t j = i + 1; j < texts.size(); ++j) {
            if (!Meets(texts[i].rect, texts[j].rect)) continue;
            // only where they meet matters: a pop-up over part of a screen's text hides that part
            const Rect both = Intersection(texts[i].rect, texts[j].rect);
            if (scan.HiddenBetween(*texts[i].item, both, *texts[j].item)) continue;
            add(5, "text overlaps another", *texts[i].item->node, texts[i].rect, texts[j].item->node, texts[j].rect);
        }
    }
    return out;
}

std::size_t GeometryCheck::Check(std::string_view screen) {
    if (const char* dump = std::getenv("GEOMETRY_DUMP"); dump && *dump && *dump != '0') {
        // the tree as checked, for finding a widget's path
        if (Node* scene = engine::Director::Get().GetRunningScene()) {
            std::cout << "--- " << group_ << " | " << screen << "\n" << ScreenDriver::Dump(*scene);
        }
    }
    std::size_t added = 0;
    for (auto& f : Collect(screen)) {
        std::string seen = fmt::format("{}|{}|{}|{}", f.rule, f.what, f.path, f.other);
        if (!seen_.insert(seen).second) continue;
        findings_.push_back(std::move(f));
        ++added;
    }
    return added;
}

void GeometryCheck::Absorb() {
    for (const auto& f : Collect("")) seen_.insert(fmt::format("{}|{}|{}|{}", f.rule, f.what, f.path, f.other));
}

std::string GeometryCheck::Report() const {
    std::string out;
    for (const auto& f : findings_) out += f.Describe() + "\n";
    return out;
}

std::filesystem::path GeometryCheck::DefaultAllowList() {
    return test_support::SourceRoot() / "tests" / "game" / "ui" / "geometry_allow.txt";
}

bool GeometryCheck::RegenerationMode() {
    const char* v = std::getenv("GEOMETRY_ALLOW_REGEN");
    return v != nullptr && std::string_view(v) != "" && std::string_view(v) != "0";
}

void GeometryCheck::Verify(const std::filesystem::path& allowList) const {
    std::cout << "geometry check of '" << group_ << "': " << findings_.size() << " findings\n" << Report();
    const std::string prefix = group_ + " | ";
    if (RegenerationMode()) {
        // several test programs may rewrite the file at once: one at a time
        const std::string lockPath = (std::filesystem::temp_directory_path() / "geometry_allow.lock").string();
        const int fd = ::open(lockPath.c_str(), O_CREAT | O_RDWR, 0666);
        ASSERT_GE(fd, 0) << "cannot open " << lockPath;
        ::flock(fd, LOCK_EX);
        std::vector<std::string> header, keep;
        std::map<std::string, std::string> reasons;
        for (const std::string& raw : ReadLines(allowList)) {
            const std::string line = Trim(raw);
            if (line.empty()) continue;
            if (line[0] == '#') {
                header.push_back(line);
                continue;
            }
            const auto cut = line.find(kReasonMark);
            const std::string key = Trim(line.substr(0, cut));
            const std::string reason = cut == std::string::npos ? kDefaultReason : Trim(line.substr(cut + 4));
            if (key.rfind(prefix, 0) == 0) {
                reasons[key] = reason;
            } else {
                keep.push_back(line);
            }
        }
        for (const auto& f : findings_) {
            const std::string key = f.Key();
            auto r = reasons.find(key);
            keep.push_back(key + kReasonMark + (r != reasons.end() ? r->second : kDefaultReason));
        }
        std::sort(keep.begin(), keep.end());
        keep.erase(std::unique(keep.begin(), keep.end()), keep.end());
        const auto tmp = allowList.string() + ".tmp";
        {
            std::ofstream out(tmp, std::ios::trunc);
            for (const auto& h : header) out << h << "\n";
            for (const auto& l : keep) out << l << "\n";
        }
        std::filesystem::rename(tmp, allowList);
        ::flock(fd, LOCK_UN);
        ::close(fd);
        std::cout << "geometry allow-list: wrote " << findings_.size() << " lines of '" << group_ << "' to " << allowList << "\n";
        return;
    }
    std::set<std::string> allowed;
    for (const std::string& raw : ReadLines(allowList)) {
        const std::string line = Trim(raw);
        if (line.empty() || line[0] == '#') continue;
        const std::string key = Trim(line.substr(0, line.find(kReasonMark)));
        if (key.rfind(prefix, 0) == 0) allowed.insert(key);
    }
    std::string unexpected, stale;
    std::set<std::string> found;
    for (const auto& f : findings_) {
        found.insert(f.Key());
        if (!allowed.count(f.Key())) unexpected += "  " + f.Describe() + "\n    key: " + f.Key() + "\n";
    }
    for (const auto& k : allowed) {
        if (!found.count(k)) stale += "  " + k + "\n";
    }
    EXPECT_TRUE(unexpected.empty()) << "geometry findings not in " << allowList.filename().string()
                                    << " (mend the layout, or run with GEOMETRY_ALLOW_REGEN=1 to list them):\n"
                                    << unexpected;
    EXPECT_TRUE(stale.empty()) << "lines of " << allowList.filename().string()
                               << " that no longer occur (remove them, or run with GEOMETRY_ALLOW_REGEN=1):\n"
                               << stale;
}

}  // namespace testing_support
