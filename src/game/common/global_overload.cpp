/*
 * Hooks the game's font, translation and image rules into the UI toolkit. Install hands the
 * functions here to the toolkit, which then calls them on text and font changes, after a layout
 * load and, with sprite sheets on, for image paths. LayoutWalk goes through a loaded tree parent
 * first, translating texts and asking for the standard font.
 */
#include "game/common/global_overload.h"

#include "game/common/path_cfg.h"

#include "engine/device.h"
#include "engine/image_source.h"
#include "engine/ui/button.h"
#include "engine/ui/label_widgets.h"
#include "engine/ui/ui_hooks.h"
#include "game/common/overload_rules.h"
#include "game/localizable/language_lookup.h"

namespace global_overload {
namespace {

bool IsIosDevice() {
    auto p = engine::TargetPlatform();
    return p == engine::Platform::IPhone || p == engine::Platform::IPad;
}

std::string PlatformFontName(std::string_view font) {
    if (IsIosDevice()) {
        if (auto ios = IosFontName(font)) return *ios;
    }
    return std::string(font);
}

// Loads that take the placeholder file for "pub_replace.png".
bool UsesPlaceholder(engine::ImageUse use) {
    return use == engine::ImageUse::ImageView || use == engine::ImageUse::ButtonNormal ||
           use == engine::ImageUse::PanelBackground;
}

}  // namespace

void SetLabelFont(engine::Label& label, std::string_view font) {
    // The outline test looks at the requested name, before the iOS mapping can change it.
    if (FontShortName(font) == kStandardFontShortName) label.EnableOutline({0, 0, 0, 255}, 1.0f);
    // The Direct setter stores the name without coming back through the font hook, which is this
    // function.
    label.SetFontNameDirect(PlatformFontName(font));
}

void SetTitleFont(engine::Button& button, std::string_view font) {
    button.SetTitleFontNameDirect(PlatformFontName(font));
}

engine::ImageSource ImageRule(engine::ImageUse use, const engine::ImageSource& requested) {
    auto frame = SpriteFrameNameOfPath(requested.name);
    if (!frame) return requested;
    // For uses outside UsesPlaceholder the placeholder's name falls through and is loaded as a
    // sheet frame.
    if (*frame == kPlaceholderFrame && UsesPlaceholder(use)) {
        return {requested.kind, std::string(kPlaceholderFile)};
    }
    return {engine::ImageKind::Frame, *frame};
}

void LayoutWalk(engine::Widget& root, std::string_view fontsPath) {
    std::string standard = std::string(fontsPath) + "/" + std::string(kStandardFontFile);
    // The cast relies on Description() naming the widget's real type.
    if (root.Description() == "Label") {
        auto& label = static_cast<engine::Label&>(root);
        // The text is translated here already, so it is stored directly and does not pass the text
        // hook a second time.
        label.SetTextDirect(localizable::LanguageGet(label.GetText()));
        label.SetFontName(standard);
    } else if (root.Description() == "Button") {
        auto& button = static_cast<engine::Button&>(root);
        // A button without a title keeps its font, but its children are still walked below.
        if (!button.GetTitleText().empty()) {
            button.SetTitleTextDirect(localizable::LanguageGet(button.GetTitleText()));
            button.SetTitleFontName(standard);
        }
    }
    for (engine::Widget* child : root.GetWidgetChildren()) LayoutWalk(*child, fontsPath);
}

void Install(const Settings& settings) {
    auto& hooks = engine::GetUiHooks();
    hooks.text = [](std::string_view text, const engine::Value& mix) { return TranslateSetterText(text, mix); };
    hooks.labelFont = SetLabelFont;
    hooks.titleFont = SetTitleFont;
    // The fonts folder is read when a layout loads: the paths are set up after the overrides.
    hooks.afterLayoutLoad = [fonts = settings.sFontsPath](engine::Widget& root) {
        LayoutWalk(root, fonts.empty() ? gFontsPath : fonts);
    };
    // With sheets off, an image hook set earlier stays in place.
    if (settings.bUsePlist) engine::SetImagePathHook(ImageRule);
}

}  // namespace global_overload
