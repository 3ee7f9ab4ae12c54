#pragma once
// A sprite cut into nine slices that stretches to a preferred size: the four corners keep their
// pixel size, the edges stretch along one axis, the centre along both. The cap insets are the
// stretchable centre rectangle of the image, in image pixels with the origin at its top-left
// (x, y, width, height); an empty rectangle means the centre third. When the preferred size is
// smaller than two corners, the corners shrink in proportion.
#include <array>
#include <string_view>

#include "engine/image_source.h"
#include "engine/node.h"
#include "engine/sprite_frame.h"
#include "engine/texture.h"

namespace engine {

class NineSliceSprite : public Node {
public:
    // One slice: where it comes from in the texture (pixels, origin top-left) and where it is
    // drawn in the node (points, origin bottom-left).
    struct Slice {
        Rect source;
        Rect dest;
    };

    NineSliceSprite();

    static RefPtr<NineSliceSprite> Create(std::string_view file, Rect cap_insets);
    static RefPtr<NineSliceSprite> CreateWithSpriteFrameName(std::string_view name,
                                                             Rect cap_insets);

    void SetImage(const ImageSource& source);
    void SetCapInsets(Rect insets) { insets_ = insets; }
    Rect GetCapInsets() const { return insets_; }
    // The size the sprite stretches to; it is also its content size.
    void SetPreferredSize(Size s) { SetContentSize(s); }
    Size GetPreferredSize() const { return GetContentSize(); }
    // The image's own size (frame rectangle or whole texture).
    Size GetOriginalSize() const { return source_.size; }

    const RefPtr<Texture>& GetTexture() const { return texture_; }
    const RefPtr<SpriteFrame>& GetSpriteFrame() const { return frame_; }
    std::string GetImageName() const;
    bool IsPlaceholder() const;

    // Row by row from the top-left slice to the bottom-right one.
    std::array<Slice, 9> Slices() const;
    // The same for any image part `source` (texture pixels) stretched to `target` with `insets`
    // (relative to the part); widgets drawn nine-sliced use it too.
    static std::array<Slice, 9> ComputeSlices(Rect source, Rect insets, Size target);

private:
    void SetSource(RefPtr<Texture> texture, RefPtr<SpriteFrame> frame, Rect source);

    RefPtr<Texture> texture_;
    RefPtr<SpriteFrame> frame_;
    Rect source_;
    Rect insets_;
};

}  // namespace engine
