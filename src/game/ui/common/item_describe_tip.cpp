/*
 * Shows an item's name and description in a small window near a given point. GetUILayer must come
 * first, since it loads the layout that both Init methods fill. They differ only in how the item
 * id is found: one derives it from a reward category, the other takes it directly; both then look
 * up the item_config row, place the window and set up the closing touch. Type, id and pos persist
 * between calls on the single instance.
 */
#include "game/ui/common/item_describe_tip.h"

#include "engine/log.h"
#include "engine/ui/image_widgets.h"
#include "engine/ui/label_widgets.h"
#include "engine/ui/layout_reader.h"
#include "engine/ui/panel.h"
#include "game/common/global_const.h"
#include "game/common/module_registry.h"
#include "game/data/reader/reader_support.h"
#include "game/ui/screen_kit.h"
#include "game/ui/ui_manager.h"
#include "game/ui/message_box.h"

DescribeTipUI& gDescribeTipUI() { return ModuleRegistry::Get<DescribeTipUI>(); }

const LayoutLookups& DescribeTipUI::Layout() {
    static const LayoutLookups kLayout{"DescribeTipUI", kLayoutFile, {
        {"touchPanel", "Panel"},
        {"blackImage", "ImageView"},
        {"blackImage/titleLabel", "Label"},
        {"blackImage/desLabel", "Label"},
    }};
    return kLayout;
}

// Maps a reward to its item_config key: category 1 with id 1 gives 101, category 2 with id 1 gives
// 103, category 7 with id 1 gives 107, and category 5 with id 91008 stays 91008. If either value
// does not read as an integer there is no id, even when the other does.
std::optional<std::int64_t> DescribeTipUI::ItemIdOf(const engine::Value& category, const engine::Value& id) {
    const auto c = engine::AsInt(category);
    const auto n = engine::AsInt(id);
    if (!c || !n) return std::nullopt;
    switch (*c) {
        case 1: return 100 + *n;
        case 2: return 102 + *n;
        case 7: return 106 + *n;
        default: return *n;
    }
}

engine::TouchGroup* DescribeTipUI::GetUILayer() {
    if (!layer) {
        root_ = engine::LoadLayout(kLayoutFile);
        // `layer` is still null after a failed load, so the next call tries again.
        if (!root_) return nullptr;
        layer = engine::MakeRef<engine::TouchGroup>();
        layer->AddWidget(root_);
    }
    return layer.Get();
}

// Only drops the references; a layer already on screen is still held by its parent. CloseUI
// detaches it first and then comes here.
void DescribeTipUI::Destroy() {
    layer = nullptr;
    root_ = nullptr;
}

void DescribeTipUI::CloseUI() {
    if (!layer) return;
    layer->RemoveFromParent(true);
    Destroy();
}

void DescribeTipUI::Init(const engine::Value& category, const engine::Value& itemId, std::optional<engine::Vec2> position) {
    // A null argument keeps the value of the previous call, as does a missing position.
    if (!category.is_null()) Type = category;
    if (!itemId.is_null()) id = itemId;
    if (position) pos = *position;
    InitUi();
    InitTouch();
}

void DescribeTipUI::InitWithItemId(const engine::Value& itemId, std::optional<engine::Vec2> position) {
    if (!itemId.is_null()) id = itemId;
    if (position) pos = *position;
    InitUiWithItemId();
    InitTouch();
}

void DescribeTipUI::InitUi() { ShowItem(ItemIdOf(Type, id)); }

void DescribeTipUI::InitUiWithItemId() { ShowItem(engine::AsInt(id)); }

void DescribeTipUI::ShowItem(std::optional<std::int64_t> itemId) {
    // Without a built window nothing is looked up or shown, not even the message box.
    if (!root_) return;
    const engine::Value* row =
        itemId ? table::LookupConverted(table::ReaderTable("item_config"), engine::Value(*itemId)) : nullptr;
    // With no row the labels keep their present text, and the window is still placed below.
    if (row == nullptr) {
        screen_kit::ShowBox("找不到配置数据");
    } else {
        engine::FindWidget<engine::Label>(*root_, "blackImage/titleLabel", kLayoutFile)
            ->SetText(engine::GetString(*row, "itemName", ""));
        engine::FindWidget<engine::Label>(*root_, "blackImage/desLabel", kLayoutFile)
            ->SetText(engine::GetString(*row, "description", ""));
    }
    SetPositionOfWindow();
}

// Moves the window 105 down, or 105 up when that would reach 0 or less: y 300 becomes 195, y 105
// becomes 210. Sideways it keeps 180 from both edges: at a width of 960, x 900 becomes 780 and x
// 100 becomes 180. The result overwrites `pos`, which then no longer holds the point passed in.
void DescribeTipUI::SetPositionOfWindow() {
    const float width = gDeviceLogicResolutionSize.width;
    pos.y = pos.y - kOffsetY > 0 ? pos.y - kOffsetY : pos.y + kOffsetY;
    if (pos.x + kHalfWidth > width) pos.x = width - kHalfWidth;
    else if (pos.x - kHalfWidth < 0) pos.x = kHalfWidth;
    engine::FindWidget<engine::ImageView>(*root_, "blackImage", kLayoutFile)->SetPosition(pos);
}

void DescribeTipUI::InitTouch() {
    if (!layer) return;
    layer->SetTouchPriority(UIMgr::POP_WINDOW_TOUCH_PRIORITY - 1);
    auto* panel = engine::FindWidget<engine::Panel>(*root_, "touchPanel", kLayoutFile);
    panel->SetTouchEnabled(true);
    panel->AddTouchEventListener([this](engine::Widget*, engine::TouchEventType type) {
        if (type != engine::TouchEventType::Ended) return;
        // `pos` outlives the window, so it is reset here; CloseUI by itself leaves it unchanged.
        pos = {0, 0};
        CloseUI();
    });
}
