#pragma once
// CoverView: a horizontal carousel of picture cells. The cell nearest the middle is drawn largest
// and in front; the others shrink and fall behind with their distance from the middle. A drag
// moves the row; on release the row glides for 0.2 s so the nearest cell stands in the middle,
// then the delegate is told. A release that moved the row less than 5 points counts as a tap and
// reaches the cells under the finger. A carousel serves one showing: leaving the scene drops its
// cells. CustomSprite: a cell made from an image file that knows whether a point lies on it.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/geometry.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/touch/touch_layer.h"
#include "engine/ui/scroll_view.h"

class CoverView;

class CustomSprite : public engine::Sprite {
public:
    using TouchFn = std::function<void(const std::string& eventType, float x, float y)>;

    static engine::RefPtr<CustomSprite> create(std::string_view sFileName);

    // The owner's handler when one is set; otherwise only a log line.
    void onTouch(const std::string& eventType, float x, float y);
    void setOnTouch(TouchFn fn) { onTouch_ = std::move(fn); }
    // The screen point against the cell's box on the strip: centred on its position, its content
    // size times its scale.
    bool containsTouchLocation(float x, float y) const;

private:
    TouchFn onTouch_;
};

class CoverView : public engine::TouchLayer {
public:
    static constexpr int CARD_UPPER_LIMIT = 1000;
    static constexpr float kGlideSeconds = 0.2f;
    static constexpr float kTapDistance = 5.0f;

    static engine::RefPtr<CoverView> create(engine::Rect rectBox, engine::Size size, float nDistance, float nScale);
    void init(engine::Rect rectBox, engine::Size size, float nDistance, float nScale);

    void commandTouch(const std::string& eventType, float x, float y);
    void adjustScrollView(engine::Vec2 adjustPoint);
    virtual void adjustColor() {}
    void adjustCardScale(std::optional<engine::Vec2> adjustPoint = std::nullopt);
    void adjustEndScrollView();
    void addCard(const engine::RefPtr<CustomSprite>& card, std::optional<int> zOrder = std::nullopt,
                 std::optional<int> tag = std::nullopt);
    bool onTouchBegan(float x, float y);
    void onTouchMoved(float x, float y);
    void onTouchEnded(float x, float y);
    void cardEndCallback();
    float getCurCardIdx() const;
    void setOffsetPosition(engine::Vec2 offset);
    virtual void autoScroll(engine::Vec2 adjustPoint);
    void setSwallow(bool swallow) { bSwallow = swallow; }
    void setDelegate(std::function<void()> delegate) { delegate_ = std::move(delegate); }
    void setOffSetPosition(engine::Vec2 offset) { offsetPosition = offset; }
    void setCardScale(float scale) { cardScale = scale; }
    // The priority the touch handler takes when the carousel enters the scene.
    void setTouchPriority(int priority) { touchPriority_ = priority; }
    bool isMoved() const { return bIsMoved; }

    engine::Layer* getScrollLayer() const { return scrollLayer.Get(); }
    const std::vector<engine::RefPtr<CustomSprite>>& getCards() const { return cardArray; }

    engine::Rect svRectBox;
    engine::Vec2 svPosition;
    engine::Size svSize;
    engine::Size slSize;
    float nDistance = 0;
    float nScale = 0;
    engine::RefPtr<engine::Layer> scrollLayer;
    engine::RefPtr<engine::ScrollView> scrollView;
    std::vector<engine::RefPtr<CustomSprite>> cardArray;
    int nCardNum = 0;
    engine::Vec2 offsetPosition;
    engine::Vec2 slPosition;
    bool bIsMoved = true;
    engine::Vec2 prevPos;
    bool bSwallow = true;
    float cardScale = 1;

protected:
    void OnEnter() override;
    void OnExit() override;

private:
    void initData();
    float ScaleAt(float distance) const;
    static int DepthAt(float distance);

    std::function<void()> delegate_;
    int touchPriority_ = 0;
};
