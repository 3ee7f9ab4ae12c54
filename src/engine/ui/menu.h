#pragma once
// Menu: a one-touch-handler container of image items, at its own priority. An item shows its
// normal image (and is that image's size), or its pressed image while touched, may hold a child
// label, and calls back when
// a touch that began on it ends on it. The menu takes touches only while it and its ancestors
// are visible.
#include <functional>
#include <string_view>

#include "engine/image_source.h"
#include "engine/node.h"
#include "engine/touch/touch_dispatcher.h"

namespace engine {

class MenuItemImage : public Node {
public:
    MenuItemImage(std::string_view normal, std::string_view pressed, std::function<void()> callback);

    const ImageSource& GetShownImage() const { return pressed_now_ ? pressed_ : normal_; }
    void SetPressed(bool on) { pressed_now_ = on; }
    bool IsPressed() const { return pressed_now_; }
    void Activate();

private:
    ImageSource normal_, pressed_;
    bool pressed_now_ = false;
    std::function<void()> callback_;
};

class Menu : public Node {
public:
    explicit Menu(int priority);
    ~Menu() override;

    void AddItem(const RefPtr<MenuItemImage>& item);
    void SetTouchPriority(int priority);

private:
    MenuItemImage* ItemAt(Vec2 world) const;
    bool IsShownInTree() const;

    RefPtr<MenuItemImage> tracked_;
};

}  // namespace engine
