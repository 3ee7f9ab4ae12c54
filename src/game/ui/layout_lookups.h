#pragma once
// What each screen looks up in its layout file, declared once beside the screen so a test can
// check every shipped layout against it without opening the screen.
//
// A screen's module keeps one small table and hands it to the screen manager from its
// registration function (see screen_catalogue.h):
//
//     const LayoutLookups& MessageBox::Layout() {
//         static const LayoutLookups kLayout{"MessageBox", "MessageBox.json", {
//             {"panelBox", "Panel"},
//             {"panelBox/panel1/btnOk", "Button"},
//         }};
//         return kLayout;
//     }
//     ...  mgr.DeclareLayout(MessageBox::Layout());
//
// Paths are searched as the screens search them: each name depth first below the widget found
// for the name before it. The kind is the widget's type as layout files write it ("Panel",
// "Button", "Label", "ImageView", "LoadingBar", ...); a Panel lookup also accepts the panel's
// kin (ScrollView, ListView, PageView).
#include <string>
#include <vector>

#include "engine/ui/widget.h"

struct WidgetLookup {
    std::string path;
    std::string kind;
};

struct LayoutLookups {
    std::string screen;      // the screen's class, for messages
    std::string layoutFile;  // as the screen loads it ("MessageBox.json")
    std::vector<WidgetLookup> widgets;
};

// One line per lookup that `root` does not satisfy: "<file>: <screen> looks up <kind> '<path>'
// but finds nothing" or "... but finds a <kind>". Empty when all are there.
std::vector<std::string> CheckLayoutLookups(const LayoutLookups& lookups, const engine::Widget& root);
