#pragma once
// Where an image comes from (a file or a sprite frame) and the one image-path hook the game
// installs. Every image load of sprites, nine-slice sprites, grey sprites and the widgets
// (image views, button states, check boxes, loading bars, sliders, panel backgrounds, including
// loads made by the layout loader) passes its request through ResolveImage, which tells the
// hook what the load is for.
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class ImageKind { File, Frame };

struct ImageSource {
    ImageKind kind = ImageKind::File;
    std::string name;
    friend bool operator==(const ImageSource&, const ImageSource&) = default;
};

// What a load is for; the game's rule differs between them.
enum class ImageUse {
    Sprite,
    NineSlice,
    GraySprite,
    ImageView,
    ButtonNormal,
    ButtonPressed,
    ButtonDisabled,
    PanelBackground,
    CheckBox,
    LoadingBar,
    Slider,
};

using ImagePathHook = std::function<ImageSource(ImageUse use, const ImageSource& requested)>;

// Installs the hook (an empty function removes it). Director::Reset removes it too.
void SetImagePathHook(ImagePathHook hook);
// The request after the hook; unchanged without one. A hook that throws leaves it unchanged.
ImageSource ResolveImage(ImageUse use, const ImageSource& requested);

}  // namespace engine
