#pragma once
// Position indicators beside a card or equipment list: a bar with a ball. For a table the ball
// follows the scroll offset and its width the share in view; for pages the bar is cut into one
// segment per page and the ball covers the shown page's segment. The ball's place is set in the
// bar's coordinates (x from the bar's centre, y 0). Made by SliderFactory; owned by the screen
// that asked for it.
#include <memory>
#include <string_view>

#include "engine/ui/table_view.h"
#include "engine/ui/widget.h"

class SliderInterface {
public:
    virtual ~SliderInterface() = default;
    virtual void move(int nextPage = 1);
    virtual void scale();
    void setTotalCard(int nTotalCard) { totalCard = nTotalCard; }
    void setView(engine::Node* v) { view = v; }
    void setSlider(engine::Widget* s);
    void setBall(engine::Widget* b) { ball = b; }
    engine::Widget* getSlider() const { return slider; }
    engine::Widget* getBall() const { return ball; }

    engine::Widget* slider = nullptr;
    engine::Widget* ball = nullptr;
    engine::Node* view = nullptr;
    int totalCard = 0;
    engine::Size sliderSize{0, 0};

protected:
    void SetBallWidth(float width);
};

// Follows a table view's horizontal offset.
class TblvSlider : public SliderInterface {
public:
    static constexpr float kMinBallWidth = 29;
    void move(int nextPage = 1) override;
    void scale() override;

private:
    engine::TableView* Table() const { return dynamic_cast<engine::TableView*>(view); }
};

// One segment per page; no pages hide the ball.
class PgevSlider : public SliderInterface {
public:
    void move(int nextPage = 1) override;
    void scale() override;
};

namespace SliderFactory {
// DETAILS_VIEW: a table slider, ICON_VIEW: a page slider; another flag gives nothing.
std::unique_ptr<SliderInterface> CreateSliderByFlag(int flag);
// "oLstv": a table slider, "oPgev": a page slider; another name gives nothing.
std::unique_ptr<SliderInterface> CreateSliderByName(std::string_view sSliderName);
}  // namespace SliderFactory
