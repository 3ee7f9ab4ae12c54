#pragma once
// GraySprite: a sprite whose grey drawing can be switched on and off. Made from a file through
// the image-path hook (which may turn it into a sheet frame), or from a frame name.
#include <string_view>

#include "engine/sprite.h"

namespace engine {

class GraySprite : public Sprite {
public:
    static RefPtr<GraySprite> Create(std::string_view file);
    static RefPtr<GraySprite> CreateWithSpriteFrameName(std::string_view name);

    void SetGray(bool on) { gray_ = on; }
    bool IsGray() const { return gray_; }

private:
    bool gray_ = true;
};

}  // namespace engine
