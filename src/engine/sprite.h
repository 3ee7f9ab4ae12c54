#pragma once
// A node that shows a texture or a part of one (a sprite frame, or a crop set by the game).
// Made from a file (through the image-path hook), from a sprite-frame name, or empty. Missing
// art shows as a placeholder drawn by the asked name, never an error the game must handle.
// Mirroring is a negative scale; tint and opacity are the node's colour and opacity.
#include <string>
#include <string_view>

#include "engine/image_source.h"
#include "engine/node.h"
#include "engine/sprite_frame.h"
#include "engine/texture.h"

namespace engine {

class Sprite : public Node {
public:
    // An empty sprite: no texture, zero size.
    Sprite();

    static RefPtr<Sprite> Create(std::string_view file);
    static RefPtr<Sprite> CreateWithSpriteFrameName(std::string_view name);
    static RefPtr<Sprite> CreateWithTexture(const RefPtr<Texture>& texture);

    // Loads what the source names, as a sprite load would after the image-path hook.
    void SetImage(const ImageSource& source);
    // A file load: through the image-path hook, like Create.
    void SetTexture(std::string_view file);
    void SetTexture(const RefPtr<Texture>& texture);
    void SetSpriteFrame(std::string_view name);
    void SetSpriteFrame(const RefPtr<SpriteFrame>& frame);

    // Crop inside the texture (pixels, origin top-left); the content size follows it.
    void SetTextureRect(Rect rect);
    Rect GetTextureRect() const { return rect_; }

    const RefPtr<Texture>& GetTexture() const { return texture_; }
    const RefPtr<SpriteFrame>& GetSpriteFrame() const { return frame_; }
    // The frame name when shown from a frame, else empty.
    std::string GetFrameName() const { return frame_ ? frame_->GetName() : std::string(); }
    // The file or frame name the sprite shows; what its placeholder is drawn by.
    std::string GetImageName() const;
    bool IsPlaceholder() const;

    // A new sprite sharing this one's texture and frame, with the same crop, size, anchor,
    // colour, opacity and flips; it has no parent, children or actions.
    RefPtr<Sprite> Copy() const;

protected:
    // After the shown image changed (subclasses that draw differently keep in step).
    virtual void OnImageChanged() {}

private:
    RefPtr<Texture> texture_;
    RefPtr<SpriteFrame> frame_;
    Rect rect_;
};

}  // namespace engine
