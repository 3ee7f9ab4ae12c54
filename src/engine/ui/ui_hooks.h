#pragma once
// The single points through which the game adjusts every widget operation of one kind: the text
// of labels and button titles (with the optional mix argument), label and title fonts, image
// loads, and the walk over each tree a layout file builds. Empty hooks leave the toolkit's own
// behaviour. The game installs them once at start; tests reset them.
#include <functional>
#include <string>
#include <string_view>

#include "engine/value.h"

namespace engine {

class Widget;
class Label;
class Button;

enum class TextureKind { Local, Plist };  // a file, or a sprite-sheet frame

struct ImageRef {
    std::string name;
    TextureKind kind = TextureKind::Local;
    friend bool operator==(const ImageRef&, const ImageRef&) = default;
};

enum class ImageUse {
    ImageView,
    ButtonNormal,
    ButtonPressed,
    ButtonDisabled,
    PanelBackground,
    Sprite,
    NineSliceSprite,
    GraySprite,
    Other,
};

struct UiHooks {
    // Text to show for a label text or button title set with `mix` (null when not given).
    std::function<std::string(std::string_view text, const Value& mix)> text;
    // Sets a label's font (the hook may add an outline); it calls SetFontNameDirect.
    std::function<void(Label& label, std::string_view font)> labelFont;
    std::function<void(Button& button, std::string_view font)> titleFont;
    std::function<ImageRef(const ImageRef& asked, ImageUse use)> image;
    // Runs for every tree a layout file builds.
    std::function<void(Widget& root)> afterLayoutLoad;
};

UiHooks& GetUiHooks();
void ResetUiHooks();

// The image to load for `asked` by the installed hook (unchanged without one).
ImageRef ResolveImage(const ImageRef& asked, ImageUse use);
// The same for a path; an empty path is no image.
ImageRef ResolveImagePath(std::string_view path, TextureKind kind, ImageUse use);

}  // namespace engine
