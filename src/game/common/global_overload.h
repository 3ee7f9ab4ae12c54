#pragma once
// The process-wide widget overrides (`common/global_overload`): the standard font's outline and
// iOS name on every label and title font set, the sprite-frame rule for image loads when images
// come from sheets, text translation of label texts and button titles, and the walk that
// translates every label and titled button of each loaded layout. The game start installs them
// once, after the global settings; they stay for the run (tests remove them with
// engine::ResetUiHooks and engine::SetImagePathHook({})).
#include <string>
#include <string_view>

#include "engine/image_source.h"
#include "engine/ui/button.h"
#include "engine/ui/label_widgets.h"

namespace global_overload {

struct Settings {
    bool bUsePlist = false;  // `gUIUsePlist` when the module loads
    std::string sFontsPath;  // empty: `gFontsPath` when each layout loads
};

void Install(const Settings& settings);

// The pieces Install wires in, callable on their own.
void SetLabelFont(engine::Label& label, std::string_view font);
void SetTitleFont(engine::Button& button, std::string_view font);
engine::ImageSource ImageRule(engine::ImageUse use, const engine::ImageSource& requested);
void LayoutWalk(engine::Widget& root, std::string_view fontsPath);

}  // namespace global_overload
