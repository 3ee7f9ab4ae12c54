#pragma once
// `gDescribeTipUI`: the small window with an item's name and description beside the icon the
// player touched. The screen manager's ShowDescribe / ShowDescribeWithItem take its touch group
// (built from "DescribeWindow.json" at the first call after each close), prepare it and add it to
// the top layer; a touch on its touch panel closes it. The single instance lives in the module
// registry.
#include <optional>

#include "engine/geometry.h"
#include "engine/ui/touch_group.h"
#include "engine/ui/widget.h"
#include "engine/value.h"
#include "game/ui/layout_lookups.h"

class DescribeTipUI {
public:
    static constexpr float kOffsetY = 105;
    static constexpr float kHalfWidth = 180;
    static constexpr const char* kLayoutFile = "DescribeWindow.json";

    static const LayoutLookups& Layout();
    // The item id a reward category and id name: currency 100 + id, soul stone 102 + id,
    // ranking points 106 + id, anything else the id itself.
    static std::optional<std::int64_t> ItemIdOf(const engine::Value& category, const engine::Value& id);

    engine::TouchGroup* GetUILayer();
    void Destroy();
    void CloseUI();
    void Init(const engine::Value& category, const engine::Value& id, std::optional<engine::Vec2> position);
    void InitWithItemId(const engine::Value& itemId, std::optional<engine::Vec2> position);
    bool IsOpen() const { return layer && layer->GetParent() != nullptr; }

    engine::RefPtr<engine::TouchGroup> layer;
    engine::Value Type;
    engine::Value id;
    engine::Vec2 pos;

private:
    void InitUi();
    void InitUiWithItemId();
    void ShowItem(std::optional<std::int64_t> itemId);
    void SetPositionOfWindow();
    void InitTouch();

    engine::RefPtr<engine::Widget> root_;
};

DescribeTipUI& gDescribeTipUI();
