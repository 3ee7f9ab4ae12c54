#pragma once
// `gQuickGetItemUI`: an item's name and description above the places where it can be won
// (main-story stages and exploration dungeons, from `disillusion_link_config`), open ones first,
// each with a button that jumps there. The screen manager's QuickGetItemById takes its touch group
// (built from "WeakTips.json" at the first call after each close), prepares it and adds it to the
// top layer. The single instance lives in the module registry.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/ui/scroll_view.h"
#include "engine/ui/touch_group.h"
#include "engine/ui/widget.h"
#include "engine/value.h"
#include "game/ui/layout_lookups.h"

class QuickGetItemUI {
public:
    static constexpr const char* kLayoutFile = "WeakTips.json";
    static constexpr int kMainStory = 1;
    static constexpr int kExploration = 2;

    struct Source {
        int type = kMainStory;
        std::string title;
        std::int64_t part = 0, chapter = 0, sention = 0;
        std::int64_t id = 0;
    };

    static const LayoutLookups& Layout();
    static bool TheLinkIsOpen(const Source& source);
    static bool TheActivityIsOpen(std::int64_t explorationId);
    // Whether a main-story stage is not after the player's newest reached stage.
    static bool IsAssignIndexEnabled(std::int64_t part, std::int64_t chapter, std::int64_t section);

    engine::TouchGroup* GetUILayer();
    void Destroy();
    void CloseUI();
    void Init(const engine::Value& itemId);
    void InitQuickGetData(const engine::Value& itemId);
    void InitUi();
    void SetGetWay(engine::Widget& row, const Source& source);
    void InitTouch();

    engine::RefPtr<engine::TouchGroup> layer;
    engine::RefPtr<engine::Widget> root;
    const engine::Value* config = nullptr;
    std::vector<Source> quickData;
    int selectIndex = 1;
    engine::ListView* list = nullptr;
};

QuickGetItemUI& gQuickGetItemUI();
