#pragma once
// Panel: a container widget with an optional background colour or image (nine-slice optional),
// clipping, and a layout type that places its widget children by their layout parameters
// (absolute: as positioned; linear vertical / horizontal: one after another with gravity and
// margins; relative: aligned to the panel's edges with margins). Layout runs at once whenever a
// widget child is added or removed, resizes or is shown or hidden, and on DoLayout. Hidden
// children take no room in a linear layout.
#include <optional>
#include <string>

#include "engine/ui/ui_hooks.h"
#include "engine/ui/widget.h"

namespace engine {

enum class LayoutType { Absolute, LinearVertical, LinearHorizontal, Relative };

class Panel : public Widget {
public:
    Panel();
    std::string Description() const override { return "Panel"; }

    using Widget::AddChild;
    void AddChild(const RefPtr<Node>& child, int z = 0, int tag = kNoTag) override;

    void SetBackGroundColor(Color3 c) { bgColor_ = c; }
    // The fill is off until a colour opacity is given.
    void SetBackGroundColorOpacity(std::uint8_t o) { bgOpacity_ = o; }
    std::optional<Color4> GetBackGroundFill() const;
    // A fill shaded from the background colour at the top to this one at the bottom.
    void SetBackGroundEndColor(std::optional<Color3> c) { bgEndColor_ = c; }
    std::optional<Color3> GetBackGroundEndColor() const { return bgEndColor_; }
    void SetBackGroundImage(std::string_view path, ImageKind kind = ImageKind::File);
    const ImageSource& GetBackGroundImage() const { return bgImage_; }
    void SetBackGroundImageScale9Enabled(bool on) { bgScale9_ = on; }
    bool IsBackGroundImageScale9Enabled() const { return bgScale9_; }
    void SetBackGroundImageCapInsets(Rect r) { bgInsets_ = r; }
    Rect GetBackGroundImageCapInsets() const { return bgInsets_; }
    void SetClippingEnabled(bool on) { clipping_ = on; }
    bool IsClippingEnabled() const { return clipping_; }
    bool ClipsChildren() const override { return clipping_; }

    void SetLayoutType(LayoutType t) { layoutType_ = t; }
    LayoutType GetLayoutType() const { return layoutType_; }
    void DoLayout();

protected:
    RefPtr<Widget> CreateCloneInstance() const override { return MakeRef<Panel>(); }
    void CopySpecialProperties(const Widget& from) override;
    bool ChildrenFromCorner() const override { return true; }
    void OnChildChanged(Node& child) override;

private:
    void LayoutLinear(bool vertical);
    void LayoutRelative();

    Color3 bgColor_;
    std::uint8_t bgOpacity_ = 0;
    std::optional<Color3> bgEndColor_;
    ImageSource bgImage_;
    bool bgScale9_ = false;
    Rect bgInsets_;
    bool clipping_ = false;
    LayoutType layoutType_ = LayoutType::Absolute;
    bool layingOut_ = false;
};

}  // namespace engine
