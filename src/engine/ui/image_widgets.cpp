/*
 * Loads images for the three widgets and turns touches on a slider into a percentage. Each loader
 * resolves its path for its own ImageUse, and the main image also gives the widget its size.
 * Slider touches go through the base handler first and then to DragTo, which measures against that
 * size.
 */
#include "engine/ui/image_widgets.h"

#include <algorithm>
#include <cmath>

namespace engine {

void ImageView::LoadTexture(std::string_view path, ImageKind kind) {
    image_ = ResolveImagePath(path, kind, ImageUse::ImageView);
    // With no image there is no size to take, so clearing the image leaves the widget's size
    // alone.
    if (!image_.name.empty()) AdoptImageSize(ImageSizeOf(image_));
}

void ImageView::CopySpecialProperties(const Widget& from) {
    const auto& o = static_cast<const ImageView&>(from);
    image_ = o.image_;
    scale9_ = o.scale9_;
    capInsets_ = o.capInsets_;
}

void LoadingBar::LoadTexture(std::string_view path, ImageKind kind) {
    image_ = ResolveImagePath(path, kind, ImageUse::LoadingBar);
    if (!image_.name.empty()) AdoptImageSize(ImageSizeOf(image_));
}

const ImageSource& Slider::GetShownBallImage() const {
    // Disabled wins over pressed. A state without its own image falls through, so the normal ball
    // is the last resort.
    if (!IsEnabled() && !ballDisabled_.name.empty()) return ballDisabled_;
    if (IsPressed() && !ballPressed_.name.empty()) return ballPressed_;
    return ballNormal_;
}

float LoadingBar::GetDrawnPercent() const { return std::clamp(percent_, 0.0f, 100.0f); }

void LoadingBar::CopySpecialProperties(const Widget& from) {
    const auto& o = static_cast<const LoadingBar&>(from);
    image_ = o.image_;
    direction_ = o.direction_;
    percent_ = o.percent_;
}

void Slider::LoadBarTexture(std::string_view path, ImageKind kind) {
    bar_ = ResolveImagePath(path, kind, ImageUse::Slider);
    if (!bar_.name.empty()) AdoptImageSize(ImageSizeOf(bar_));
}

void Slider::LoadProgressBarTexture(std::string_view path, ImageKind kind) {
    progress_ = ResolveImagePath(path, kind, ImageUse::Slider);
}

void Slider::LoadSlidBallTextures(std::string_view normal, std::string_view pressed,
                                  std::string_view disabled, ImageKind kind) {
    ballNormal_ = ResolveImagePath(normal, kind, ImageUse::Slider);
    ballPressed_ = ResolveImagePath(pressed, kind, ImageUse::Slider);
    ballDisabled_ = ResolveImagePath(disabled, kind, ImageUse::Slider);
}

void Slider::DragTo(Vec2 world) {
    float w = GetContentSize().width;
    // Guards the division below: a slider without a width ignores drags.
    if (w <= 0) return;
    float x = ConvertToNodeSpace(world).x;
    // At width 200, x 50 gives 25, and x 230 is clamped to 100.
    int p = static_cast<int>(std::lround(std::clamp(x / w, 0.0f, 1.0f) * 100));
    if (p == percent_) return;
    // Stored before the call so that the listener reads the new value. The copied function and the
    // extra reference let the listener replace itself or remove the slider while it runs.
    percent_ = p;
    if (onChange_) {
        auto fn = onChange_;
        RefPtr<Widget> keep(this);
        fn(this, SliderEvent::PercentChanged);
    }
}

void Slider::HandleTouchBegan(const Touch& t) {
    Widget::HandleTouchBegan(t);
    DragTo(t.location);
}

void Slider::HandleTouchMoved(const Touch& t) {
    Widget::HandleTouchMoved(t);
    DragTo(t.location);
}

void Slider::CopySpecialProperties(const Widget& from) {
    const auto& o = static_cast<const Slider&>(from);
    bar_ = o.bar_;
    progress_ = o.progress_;
    ballNormal_ = o.ballNormal_;
    ballPressed_ = o.ballPressed_;
    ballDisabled_ = o.ballDisabled_;
    percent_ = o.percent_;
}

}  // namespace engine
