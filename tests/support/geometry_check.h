#pragma once
// A check of what the player sees on a screen, read from the node tree the way the window draws
// it: world transforms and sizes of the nodes, text extents from the engine's text metrics (the
// window stretches each drawn line to them), the draw order of the renderer and the touch order
// of the dispatcher, and what a missing picture draws as the placeholder theme draws it (solid or
// see-through, in which colours: engine/placeholder_look.h, the window's own decision). Rules:
//   1. a label's text lies inside the label's box, and the box inside the screen and not under
//      the module bar;
//   2. a pop-up or a frame lies inside the design area, above the module bar unless it covers
//      the bar and takes its touches;
//   3. the centre of every visible, touchable control is reached by a tap;
//   4. the pictures and labels of a list cell lie inside the cell;
//   5. two visible texts never overlap;
//   6. a pop-up that does not cover the module bar whole ends above it, cutting no bar button;
//   7. an opaque control hides no picture or text that is not its own (a picture it lies on
//      whole is its backdrop);
//   8. the pictures and labels of one cell or one pop-up frame do not overlap (a backdrop drawn
//      first holds what lies on it, a rim drawn last goes round it, a count strip sits on its
//      icon), and a pop-up's pictures lie inside its frame;
//   9. a text has a contrast ratio of at least 3 to 1 (relative luminance) with the colour the
//      window draws under its middle;
//  10. the texts of a pop-up or frame lie inside it;
//  11. a see-through panel lies over no text but its own (what shows through reads as written
//      on it);
//  12. in a battle, nothing drawn after a fighter lies on its figure: no picture, fill or
//      control on its body, head or name plate, no text and no other fighter on its head or
//      name (the field under a darkening over the whole screen, a skill's show, is not on show;
//      a fighter is on show unless a whole-screen picture or a pop-up's shield puts it away);
//  13. a band that runs over every screen (the notice marquee's) lies on no control.
//  14. no text is written twice over one tile (a count in an icon's strip and in its slot's label);
//  15. the pictures of neighbouring plain slots keep apart;
//  16. a frame's title is not cut by a pop-up lying over part of it;
//  17. every missing picture says what it is for: a tile, sign, button or badge carries words, a
//      title, a text on it or a picture of its own (backdrops, empty slots and strips are plain).
// The words the window writes for missing art (an icon tile's id, a picture's words, a fighter's
// name plate: engine/placeholder_words.h, the window's own decision) are texts to rules 1, 7 and
// 8: written whole, hidden by no control, and clear of the other pictures of their cell or frame.
// What lies under a later-drawn backdrop (a picture, fill or touch shield over the whole design
// area) is not on show and is not checked, nor is what lies wholly under the dimming backdrop
// of a dialog laid over part of a screen (a see-through fill over half the screen or more that
// takes touches and holds the dialog's opaque frame); a holder's own backdrop hides none of
// what it holds.
//
// A check is made for one group of screens (one test case): each Check() names the screen on
// show; a finding already seen in the group (same rule and widgets) is not repeated, so what a
// screen shares with the one before is reported once. Verify() compares the group's findings
// with the allow-list file: each line is a finding's key and, after " => ", its reason. With
// GEOMETRY_ALLOW_REGEN=1 in the environment it writes the group's findings into the file instead
// (keeping the reasons of lines that still occur), so a merge can refresh the list. A line whose
// fields are "*" stands for every finding alike in its other fields, in any group (an overlap
// with the rolling notice band, whatever lies under it); it is kept as it is.
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/geometry.h"
#include "engine/node.h"
#include "engine/node_walk.h"
#include "engine/ui/widget.h"

namespace testing_support {

inline constexpr engine::Rect kDesignArea{{0, 0}, {960, 640}};

struct GeometryFinding {
    std::string group;
    std::string screen;
    int rule = 0;
    std::string what;   // the fault in words
    std::string path;   // the widget at fault
    std::string other;  // the widget it meets (the one covering it, its cell, the other text); may be empty
    engine::Rect rect, otherRect;
    int count = 1;      // like findings folded into this one (the rows of a list)
    std::string detail; // what the key leaves out (the colours of a text and its ground)

    // group | screen | rule N | path [| other]: no addresses, no counts, no coordinates.
    std::string Key() const;
    std::string Describe() const;
};

// --- helpers that read the geometry the way the window draws it ------------------------------

// The node's box in world space and whether it shows: the engine's own walk, the one the window
// draws by and the hit test looks through.
using engine::ShownInTree;
using engine::WorldRect;
// The drawn text in world space: a label's lines, a button's title, a text field's shown text,
// a bitmap or atlas text; nothing for a node that draws no text or an empty one.
std::optional<engine::Rect> TextRect(const engine::Node& n);
// What the player sees of the running scene now, in draw order: every node shown, not clipped
// away, on the design area and hidden by no opaque picture or fill drawn over it (a pop-up's
// see-through backdrop hides nothing: the screen under it shows through), with the clip of the
// containers above it.
struct InSight {
    engine::Node* node;
    std::optional<engine::Rect> clip;
};
std::vector<InSight> NodesInSight();
// The text the node draws (as TextRect measures it).
std::string DrawnText(const engine::Node& n);
// The names from the top-most named ancestor down to the node, joined with '/'; unnamed nodes
// are left out, an unnamed node itself is named by its kind. Rows of a list share a path.
std::string NodePath(const engine::Node& n);
// What a tap at `world` reaches: asked in the dispatcher's order, each touch group answers with
// its hit test and a table view claims its box. Nothing when no group would take it. `layer`
// receives the handler that takes the tap when given.
engine::Widget* TapTarget(engine::Vec2 world, engine::Node** layer = nullptr);
// Whether a tap at the widget's centre reaches it (or a widget inside it).
bool ReachedByTap(const engine::Widget& w);
// Whether `inner` lies inside `outer`, `slack` points of slack on each side.
bool Inside(const engine::Rect& inner, const engine::Rect& outer, float slack = 1);
// The overlap of two rectangles; empty size when they do not meet.
engine::Rect Intersection(const engine::Rect& a, const engine::Rect& b);
std::string FormatRect(const engine::Rect& r);
// The contrast ratio of two colours by their relative luminance: 1 (alike) to 21 (black on white).
double ContrastRatio(engine::Color3 a, engine::Color3 b);
// Whether an allow-list key matches a finding's key: field by field, "*" matching any field.
bool KeyMatches(std::string_view pattern, std::string_view key);

// --- the check ---------------------------------------------------------------------------------

class GeometryCheck {
public:
    explicit GeometryCheck(std::string group) : group_(std::move(group)) {}

    // Checks everything on show in the running scene, naming the screen; returns the number of
    // new findings.
    std::size_t Check(std::string_view screen);
    // Takes what is on show as seen without reporting it: a group that starts where another
    // group's screens were already checked (the home page after a sign-in).
    void Absorb();
    const std::vector<GeometryFinding>& Findings() const { return findings_; }
    // Every finding, one per line, for a failing test's message.
    std::string Report() const;

    // The allow-list of the check (tests/game/ui/geometry_allow.txt in the source tree).
    static std::filesystem::path DefaultAllowList();
    // Fails the running test on each finding the list does not name and on each of the group's
    // lines that no longer occurs; in regeneration mode rewrites the group's lines instead.
    void Verify(const std::filesystem::path& allowList = DefaultAllowList()) const;
    static bool RegenerationMode();

private:
    std::vector<GeometryFinding> Collect(std::string_view screen) const;

    std::string group_;
    std::vector<GeometryFinding> findings_;
    std::set<std::string> seen_;  // rule | path | other
};

}  // namespace testing_support
