/*
 * Finds the box a node's text covers by laying the text out again. LocalDrawnTextRect picks a
 * branch by the node's class and works out the layout and its origin, LinesBox joins the lines
 * into one rectangle, and DrawnTextRect carries that to the screen. The origins must match where
 * the painter puts the text, or the box lies beside it. No text gives nullopt, not an empty
 * rectangle.
 */
#include "engine/ui/drawn_text.h"

#include <algorithm>
#include <string>

#include "engine/label_node.h"
#include "engine/node.h"
#include "engine/node_walk.h"
#include "engine/text_metrics.h"
#include "engine/ui/button.h"
#include "engine/ui/edit_box.h"
#include "engine/ui/label_widgets.h"

namespace engine {

namespace {

bool HasArea(const Rect& r) { return r.size.width > 0 && r.size.height > 0; }

// The lines of a text layout placed at `origin` in the node's space, as one box.
std::optional<Rect> LinesBox(const TextLayout& layout, Vec2 origin, float fontSize) {
    // The first line sets the box; starting the union from zeros would stretch it to the node's
    // origin. With origin x 10, a line at 0 of width 30 and one at 5 of width 40 give left 10,
    // right 55, width 45.
    bool any = false;
    float lx = 0, ly = 0, hx = 0, hy = 0;
    for (const auto& line : layout.lines) {
        if (line.text.empty() || line.width <= 0) continue;
        const float x0 = origin.x + line.x, y0 = origin.y + line.y;
        const float x1 = x0 + line.width, y1 = y0 + LineHeight(fontSize);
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

}  // namespace

std::optional<Rect> LocalDrawnTextRect(const Node& n) {
    const Size size = n.GetContentSize();
    if (auto* l = dynamic_cast<const Label*>(&n)) {
        if (l->GetText().empty()) return std::nullopt;
        return LinesBox(l->Lines(), {0, 0}, l->GetFontSize());
    }
    if (auto* t = dynamic_cast<const TextLabel*>(&n)) {
        if (t->GetString().empty()) return std::nullopt;
        return LinesBox(t->Lines(), {0, 0}, t->GetFontSize());
    }
    if (auto* b = dynamic_cast<const Button*>(&n)) {
        if (b->GetTitleText().empty()) return std::nullopt;
        const float fs = b->GetTitleFontSize();
        TextLayout layout = LayoutText(b->GetTitleText(), TextBox{fs, 0, 0, 1, 1});
        // In a button 100 wide, a layout 40 wide starts at x 30; one 140 wide starts at -20, so
        // the box may stick out.
        return LinesBox(layout, {(size.width - layout.width) / 2, (size.height - layout.height) / 2}, fs);
    }
    // Input fields start 4 units from the left and are centred in height only. Placeholders count
    // as text, and a password is measured as masked.
    auto field = [&](const std::string& shown, float fs) -> std::optional<Rect> {
        if (shown.empty()) return std::nullopt;
        TextLayout layout = LayoutText(shown, TextBox{fs, 0, 0, 0, 0});
        return LinesBox(layout, {4, (size.height - layout.height) / 2}, fs);
    };
    if (auto* e = dynamic_cast<const EditBox*>(&n)) return field(e->GetDisplayText(), e->GetFontSize());
    if (auto* f = dynamic_cast<const TextField*>(&n)) return field(f->GetDisplayText(), f->GetFontSize());
    if (auto* m = dynamic_cast<const BitmapLabel*>(&n)) {
        if (m->GetText().empty()) return std::nullopt;
        const float fs = m->GetGlyphSize();
        TextLayout layout = LayoutText(m->GetText(), TextBox{fs, 0, 0, 0, 0});
        return LinesBox(layout, {(size.width - layout.width) / 2, (size.height - layout.height) / 2}, fs);
    }
    if (auto* a = dynamic_cast<const AtlasLabel*>(&n)) {
        // SetStringValue already sizes the node to its glyphs, so no layout is needed.
        if (a->GetStringValue().empty() || !HasArea({{0, 0}, size})) return std::nullopt;
        return Rect{{0, 0}, size};
    }
    return std::nullopt;
}

std::optional<Rect> DrawnTextRect(const Node& n) {
    const std::optional<Rect> local = LocalDrawnTextRect(n);
    if (!local) return std::nullopt;
    return BoundsUnder(n.WorldTransform(), *local);
}

}  // namespace engine
