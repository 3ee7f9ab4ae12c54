#pragma once
// The home carousel: a strip of one picture per linked-activity row that turns to the next
// picture every 4 seconds and jumps back to the first after the last. It takes no touches. The
// home page does not build it; Build makes it inside a given panel, and removing it from that
// panel stops it.
#include <string_view>

#include "game/ui/library/library_custom_control.h"

class MPCoverView : public CoverView {
public:
    static constexpr float kAutoScrollSeconds = 4.0f;
    static constexpr float kCardDistance = 415.0f;
    static constexpr float kScaleStep = 0.2f;
    static constexpr engine::Color3 kGrey{150, 150, 150};

    static engine::RefPtr<MPCoverView> create(engine::Rect rectBox, engine::Size size, float nDistance, float nScale);
    // The carousel of the linked-activity rows for a visible screen of `visible`, added to
    // `panel` and turning.
    static engine::RefPtr<MPCoverView> Build(engine::Node& panel, engine::Size visible);
    ~MPCoverView() override;

    void resetCardPos();
    void autoScroll(engine::Vec2 adjustPoint) override;
    void setCardColor(int index);
    void adjustColor() override;

protected:
    // Replaces the base's, which registers the touch handler: the carousel takes no touches.
    void OnEnter() override;
};

// A carousel cell whose ended touch, inside the delegate view and without a drag, enters the
// activity dungeons with the cell's tag.
engine::RefPtr<CustomSprite> createCustomSprite(std::string_view sFileName, int tag);
void setCoverViewDelegate(CoverView* view);
// The delegate handed to the carousel: none.
inline std::function<void()> coverViewDelegate() { return {}; }
