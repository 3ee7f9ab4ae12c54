#pragma once
// The single points through which the game adjusts every widget operation of one kind: the text
// of labels and button titles (with the optional mix argument), label and title fonts, and the
// walk over each tree a layout file builds. Image loads go through the image-path hook of
// image_source.h. Empty hooks leave the toolkit's own behaviour. The game installs them once at
// start; tests reset them.
#include <functional>
#include <string>
#include <string_view>

#include "engine/geometry.h"
#include "engine/image_source.h"
#include "engine/value.h"

namespace engine {

class Widget;
class Label;
class Button;

struct UiHooks {
    // Text to show for a label text or button title set with `mix` (null when not given).
    std::function<std::string(std::string_view text, const Value& mix)> text;
    // Sets a label's font (the hook may add an outline); it calls SetFontNameDirect.
    std::function<void(Label& label, std::string_view font)> labelFont;
    std::function<void(Button& button, std::string_view font)> titleFont;
    // Runs for every tree a layout file builds.
    std::function<void(Widget& root)> afterLayoutLoad;
};

UiHooks& GetUiHooks();
void ResetUiHooks();

// An image request for `path` after the image-path hook; an empty path is no image.
ImageSource ResolveImagePath(std::string_view path, ImageKind kind, ImageUse use);
// The same without the hook, for loads the game does not adjust.
ImageSource PlainImage(std::string_view path, ImageKind kind);
// The pixel size of what `image` names (texture or sheet frame; a placeholder's own size when
// missing); zero for no image.
Size ImageSizeOf(const ImageSource& image);

}  // namespace engine
