/*
 * Declares three image-based widgets that keep their settings in plain fields and offer them to
 * the renderer through getters. Loaders turn a path into an ImageSource; the other setters only
 * store what they are given. Only Slider reacts to touch, through its two overridden handlers and
 * the private DragTo. Cloning pairs CreateCloneInstance with CopySpecialProperties in each class.
 */
#pragma once
// Image widgets: ImageView (an image, optionally nine-slice with cap insets), LoadingBar (a
// percentage, stored as given and clamped only when drawn) and Slider (a percentage the player
// drags; the listener hears drags only).
#include <functional>
#include <string>
#include <string_view>

#include "engine/ui/ui_hooks.h"
#include "engine/ui/widget.h"

namespace engine {

class ImageView : public Widget {
public:
    std::string Description() const override { return "ImageView"; }

    // An empty path clears the image.
    void LoadTexture(std::string_view path, ImageKind kind = ImageKind::File);
    const ImageSource& GetImage() const { return image_; }
    void SetScale9Enabled(bool on) { scale9_ = on; }
    bool IsScale9Enabled() const { return scale9_; }
    void SetCapInsets(Rect r) { capInsets_ = r; }
    Rect GetCapInsets() const { return capInsets_; }

protected:
    // Must return this same class: CopySpecialProperties casts its argument with an unchecked
    // static_cast, so source and clone have to match. A subclass needs its own override of both.
    RefPtr<Widget> CreateCloneInstance() const override { return MakeRef<ImageView>(); }
    void CopySpecialProperties(const Widget& from) override;

private:
    ImageSource image_;
    bool scale9_ = false;
    Rect capInsets_;
};

class LoadingBar : public Widget {
public:
    enum class Direction { Left, Right };

    std::string Description() const override { return "LoadingBar"; }

    void LoadTexture(std::string_view path, ImageKind kind = ImageKind::File);
    const ImageSource& GetImage() const { return image_; }
    void SetDirection(Direction d) { direction_ = d; }
    Direction GetDirection() const { return direction_; }
    void SetPercent(float p) { percent_ = p; }
    float GetPercent() const { return percent_; }
    // What the renderer fills: 0..100.
    float GetDrawnPercent() const;

protected:
    RefPtr<Widget> CreateCloneInstance() const override { return MakeRef<LoadingBar>(); }
    void CopySpecialProperties(const Widget& from) override;

private:
    ImageSource image_;
    Direction direction_ = Direction::Left;
    // A bar whose percentage is never set draws full.
    float percent_ = 100;
};

enum class SliderEvent { PercentChanged };

class Slider : public Widget {
public:
    using Listener = std::function<void(Slider*, SliderEvent)>;

    // Needed for dragging; the other two widgets here leave touch as Widget sets it up.
    Slider() { SetTouchEnabled(true); }
    std::string Description() const override { return "Slider"; }

    void LoadBarTexture(std::string_view path, ImageKind kind = ImageKind::File);
    void LoadProgressBarTexture(std::string_view path, ImageKind kind = ImageKind::File);
    void LoadSlidBallTextures(std::string_view normal, std::string_view pressed,
                              std::string_view disabled, ImageKind kind = ImageKind::File);
    const ImageSource& GetBarImage() const { return bar_; }
    const ImageSource& GetProgressBarImage() const { return progress_; }
    // The ball's image for its look: disabled, pressed while touched, else normal.
    const ImageSource& GetShownBallImage() const;
    // Stores the value unclamped and calls no listener, while drags give 0 to 100. After
    // SetPercent(40), a touch at the 40 percent point is silent too, because DragTo reports only a
    // change.
    void SetPercent(int p) { percent_ = p; }
    int GetPercent() const { return percent_; }
    // One listener at a time; an empty function turns reports off.
    void AddEventListener(Listener fn) { onChange_ = std::move(fn); }

    void HandleTouchBegan(const Touch& t) override;
    void HandleTouchMoved(const Touch& t) override;

protected:
    RefPtr<Widget> CreateCloneInstance() const override { return MakeRef<Slider>(); }
    void CopySpecialProperties(const Widget& from) override;

private:
    void DragTo(Vec2 world);

    // Only bar_ sets the widget's size, and with it the length a drag is measured against.
    ImageSource bar_, progress_, ballNormal_, ballPressed_, ballDisabled_;
    int percent_ = 0;
    // Not carried over by CopySpecialProperties, so a clone starts without a listener.
    Listener onChange_;
};

}  // namespace engine
