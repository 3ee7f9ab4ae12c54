/*
 * Splits one image into nine pairs of source and destination rectangles. SetImage picks a sprite
 * frame or a whole texture and hands it to SetSource, which records the source rectangle and
 * resets the content size to it, so a preferred size has to be set after the image. Slices works
 * from the current rectangle, insets and content size at each call, so nothing is rebuilt when one
 * of them changes.
 */
#include "engine/nine_slice.h"

#include <algorithm>

namespace engine {
namespace {

struct Cuts {
    float first, last;  // sizes of the two fixed ends along one axis
};

// The ends of one axis from the insets, shrunk in proportion when the target is too small.
Cuts AxisCuts(float image, float inset_start, float inset_size, float target) {
    float first = std::clamp(inset_start, 0.0f, image);
    // Clamped to what the first end leaves, so the two ends cannot overlap even when the insets
    // reach past the image.
    float last = std::clamp(image - inset_start - inset_size, 0.0f, image - first);
    if (inset_size <= 0) first = last = image / 3;
    // An image 90 long with insets 30, 30 has ends of 30 each; for a target of 40, k is 40/60 and
    // both become 20, leaving no middle.
    if (first + last > target && first + last > 0) {
        float k = target / (first + last);
        first *= k;
        last *= k;
    }
    return {first, last};
}

}  // namespace

NineSliceSprite::NineSliceSprite() { SetAnchorPoint({0.5f, 0.5f}); }

RefPtr<NineSliceSprite> NineSliceSprite::Create(std::string_view file, Rect cap_insets) {
    auto s = MakeRef<NineSliceSprite>();
    s->SetCapInsets(cap_insets);
    s->SetImage(ResolveImage(ImageUse::NineSlice, {ImageKind::File, std::string(file)}));
    return s;
}

RefPtr<NineSliceSprite> NineSliceSprite::CreateWithSpriteFrameName(std::string_view name,
                                                                   Rect cap_insets) {
    auto s = MakeRef<NineSliceSprite>();
    s->SetCapInsets(cap_insets);
    s->SetImage({ImageKind::Frame, std::string(name)});
    return s;
}

void NineSliceSprite::SetImage(const ImageSource& source) {
    if (source.kind == ImageKind::Frame) {
        auto frame = SpriteFrameCache::Get().GetSpriteFrameOrPlaceholder(source.name, source.asked);
        SetSource(frame->GetTexture(), frame, frame->GetRect());
    } else {
        auto texture = TextureCache::Get().AddImage(source.name);
        SetSource(texture, nullptr, {{0, 0}, texture->GetSize()});
    }
}

void NineSliceSprite::SetSource(RefPtr<Texture> texture, RefPtr<SpriteFrame> frame, Rect source) {
    texture_ = std::move(texture);
    frame_ = std::move(frame);
    source_ = source;
    // The insets stay as they were and now apply to the new image.
    SetContentSize(source.size);
}

std::string NineSliceSprite::GetImageName() const {
    // The frame is asked first, since the texture's name stands for the whole texture and not for
    // the part shown.
    if (frame_) return frame_->GetName();
    return texture_ ? texture_->GetName() : std::string();
}

bool NineSliceSprite::IsPlaceholder() const {
    return (frame_ && frame_->IsPlaceholder()) || (texture_ && texture_->IsPlaceholder());
}

std::array<NineSliceSprite::Slice, 9> NineSliceSprite::Slices() const {
    return ComputeSlices(source_, insets_, GetContentSize());
}

std::array<NineSliceSprite::Slice, 9> NineSliceSprite::ComputeSlices(Rect source, Rect insets, Size dst) {
    Size img = source.size;
    // The source keeps the full corner pixels; the destination corners may shrink.
    Cuts hs = AxisCuts(img.width, insets.origin.x, insets.size.width, img.width);
    Cuts vs = AxisCuts(img.height, insets.origin.y, insets.size.height, img.height);
    Cuts hd = AxisCuts(img.width, insets.origin.x, insets.size.width, dst.width);
    Cuts vd = AxisCuts(img.height, insets.origin.y, insets.size.height, dst.height);
    // Source columns and rows run from the top-left; destination rows from the top down in a
    // y-up space.
    float sx[4] = {0, hs.first, img.width - hs.last, img.width};
    float sy[4] = {0, vs.first, img.height - vs.last, img.height};
    // A 90 by 90 image with 30-pixel ends drawn at 200 by 60 gives dx 0, 30, 170, 200 and dy 60,
    // 30, 30, 0. The max here and the min below keep rounding of shrunken ends from giving the
    // middle a negative size.
    float dx[4] = {0, hd.first, std::max(hd.first, dst.width - hd.last), dst.width};
    float dy[4] = {dst.height, dst.height - vd.first, std::min(dst.height - vd.first, vd.last), 0};
    std::array<Slice, 9> out;
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            Rect src{{source.origin.x + sx[col], source.origin.y + sy[row]},
                     {sx[col + 1] - sx[col], sy[row + 1] - sy[row]}};
            // dy falls as the row grows, so dy[row + 1] is the slice's lower edge.
            Rect dest{{dx[col], dy[row + 1]}, {dx[col + 1] - dx[col], dy[row] - dy[row + 1]}};
            out[static_cast<std::size_t>(row * 3 + col)] = {src, dest};
        }
    }
    return out;
}

}  // namespace engine
