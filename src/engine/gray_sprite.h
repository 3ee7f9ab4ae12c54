#pragma once
// GraySprite: a sprite whose grey drawing can be switched on and off. Made from a file through
// the image-path hook (which may turn it into a sheet frame), or from a frame name; it draws in
// colour until grey drawing is switched on.
#include <string_view>

#include "engine/sprite.h"

namespace engine {

class GraySprite : public Sprite {
public:
    static RefPtr<GraySprite> Create(std::string_view file);
    static RefPtr<GraySprite> CreateWithSpriteFrameName(std::string_view name);

    void SetGray(bool on) { gray_ = on; }
    bool IsGray() const { return gray_; }
    // The tint the renderer applies: the node's colour, or its luminance on all three channels
    // while grey.
    Color3 GetDrawnColor() const;

private:
    bool gray_ = false;
};

}  // namespace engine
