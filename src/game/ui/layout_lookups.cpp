/*
 * Checks a loaded widget tree against a screen's declared lookups and gathers the mismatches as
 * lines of text instead of stopping at the first.
 */
#include "game/ui/layout_lookups.h"

#include <fmt/format.h>

namespace {

// The leniency runs one way: a wanted "Panel" accepts a ListView, but a wanted "ListView" refuses
// a Panel.
bool KindMatches(const std::string& wanted, const engine::Widget& w) {
    const std::string kind = w.Description();
    if (kind == wanted) return true;
    return wanted == "Panel" && (kind == "ScrollView" || kind == "ListView" || kind == "PageView");
}

}  // namespace

std::vector<std::string> CheckLayoutLookups(const LayoutLookups& lookups, const engine::Widget& root) {
    std::vector<std::string> errors;
    for (const WidgetLookup& lookup : lookups.widgets) {
        const engine::Widget* found = root.FindByPath(lookup.path);
        // The missing widget has to be handled first, since KindMatches takes a reference.
        if (found == nullptr) {
            errors.push_back(fmt::format("{}: {} looks up {} '{}' but finds nothing", lookups.layoutFile,
                                         lookups.screen, lookup.kind, lookup.path));
        } else if (!KindMatches(lookup.kind, *found)) {
            errors.push_back(fmt::format("{}: {} looks up {} '{}' but finds a {}", lookups.layoutFile, lookups.screen,
                                         lookup.kind, lookup.path, found->Description()));
        }
    }
    return errors;
}
