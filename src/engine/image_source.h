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
    // What the load asked for when the hook turned it into something else (a file into a sheet's
    // frame); empty when the hook left it as it was.
    std::string asked = {};
    // the same picture, however the load came to it
    friend bool operator==(const ImageSource& a, const ImageSource& b) { return a.kind == b.kind && a.name == b.name; }
};

// The name a missing picture is sized and drawn by: the file the load asked for, whose folder
// says what the picture is for, rather than the bare frame name a sheet would have held it by.
// So a picture that no sheet holds looks the same whether the game loads sheets or files.
inline const std::string& ArtName(const ImageSource& s) { return s.asked.empty() ? s.name : s.asked; }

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
