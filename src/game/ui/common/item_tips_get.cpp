/*
 * Turns an item id into a sorted list of places to win that item and fills a list view with them.
 * Init drives the work: it looks up the item row, builds quickData, lays out one list row per
 * source, then wires the touches. It needs the widgets that GetUILayer loads, so GetUILayer comes
 * first. Openness is worked out afresh from the user info for each sort comparison and again for
 * each row drawn; it is not stored in a Source. Tapping an open row closes the window before
 * asking the screen manager to jump.
 */
#include "game/ui/common/item_tips_get.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image_widgets.h"
#include "engine/ui/label_widgets.h"
#include "engine/ui/layout_reader.h"
#include "game/common/module_registry.h"
#include "game/data/data_manager.h"
#include "game/data/reader/copy_mainly_reader.h"
#include "game/data/reader/item_prop_reader.h"
#include "game/data/reader/reader_support.h"
#include "game/ui/ui_manager.h"
#include "game/utils/utils.h"

QuickGetItemUI& gQuickGetItemUI() { return ModuleRegistry::Get<QuickGetItemUI>(); }

namespace {

// Splits by the id rule in NewestStage into part 1, chapter 1, section 1: 11101 - 10000 = 1101.
constexpr std::int64_t kFirstStage = 11101;
constexpr engine::Color3 kOpenColour{7, 179, 28};
constexpr engine::Color3 kClosedColour{222, 4, 4};

struct Stage {
    std::int64_t part, chapter, section;
};

// The player's newest reached stage, from the stage table's row of `lastFubenId`.
Stage NewestStage() {
    // A missing data manager and a player with no stage yet both end as 0 here and are treated as
    // standing at the first stage.
    std::int64_t stageId = gDataMgr != nullptr ? gDataMgr->GetUserinfo().lastFubenId : 0;
    if (stageId <= 0) stageId = kFirstStage;
    // The table row wins when there is one; the arithmetic below is the fallback for an unloaded
    // table or an id without a row.
    if (gCopyMainly != nullptr) {
        if (const engine::Value* row = gCopyMainly->Get(engine::Value(stageId))) {
            return {engine::GetInt(*row, "piece", 0), engine::GetInt(*row, "chapter", 0), engine::GetInt(*row, "section", 0)};
        }
    }
    // stage ids are 10000 + part x 1000 + chapter x 100 + section
    const std::int64_t rest = stageId - 10000;
    // For 12305 the rest is 2305, giving part 2, chapter 3, section 5. The digits leave room for
    // chapters up to 9 and sections up to 99.
    return {rest / 1000, rest % 1000 / 100, rest % 100};
}

// One entry, or a list of entries, of a source column; 0 (or anything not a list) is none.
std::vector<engine::Value> EntriesOf(const engine::Value* column) {
    std::vector<engine::Value> out;
    if (column == nullptr || !column->is_array() || column->empty()) return out;
    // The first element decides the shape: [2, 3, 5, "x"] is one entry, while [[2, 3, 5, "x"], [2,
    // 4, 1, "y"]] is two. In the nested form, elements that are not lists are dropped.
    if (column->front().is_array()) {
        for (const engine::Value& e : *column) {
            if (e.is_array()) out.push_back(e);
        }
    } else {
        out.push_back(*column);
    }
    return out;
}

// A position past the end, or a value that is not an integer, reads as 0, so short entries need no
// check by the caller.
std::int64_t IntAt(const engine::Value& list, std::size_t i) {
    return i < list.size() ? engine::AsInt(list[i]).value_or(0) : 0;
}

std::string TextAt(const engine::Value& list, std::size_t i) {
    return i < list.size() && list[i].is_string() ? list[i].get<std::string>() : std::string();
}

}  // namespace

const LayoutLookups& QuickGetItemUI::Layout() {
    // Spells out from the root the paths that InitUi, SetGetWay and InitTouch look up in steps, so
    // a lookup changed there has to change here too.
    static const LayoutLookups kLayout{"QuickGetItemUI", kLayoutFile, {
        {"BlackImage", "ImageView"},
        {"BlackImage/Button", "Button"},
        {"ListView", "ListView"},
        {"ListView/DesPanel", "Panel"},
        {"ListView/DesPanel/TitleLabel", "Label"},
        {"ListView/DesPanel/DesLabel", "Label"},
        {"ListView/Panel", "Panel"},
        {"ListView/Panel/LabelDes", "Label"},
        {"ListView/Panel/IsOpenLabel", "Label"},
        {"ListView/Panel/Button", "Button"},
        {"Slider", "Slider"},
    }};
    return kLayout;
}

bool QuickGetItemUI::IsAssignIndexEnabled(std::int64_t part, std::int64_t chapter, std::int64_t section) {
    const Stage l = NewestStage();
    // The first differing level decides. With the newest stage at 2-3-5, stage 2-2-9 is open
    // because chapter 3 is past 2, 2-3-5 itself is open, and 2-3-6 is closed.
    if (l.part != part) return l.part > part;
    if (l.chapter != chapter) return l.chapter > chapter;
    return section <= l.section;
}

// Without user info, or when the opening list is not an array, each exploration counts as closed.
bool QuickGetItemUI::TheActivityIsOpen(std::int64_t explorationId) {
    if (gDataMgr == nullptr) return false;
    const engine::Value& open = gDataMgr->GetUserinfo().openingCopy;
    if (!open.is_array()) return false;
    return std::any_of(open.begin(), open.end(),
                       [explorationId](const engine::Value& v) { return engine::AsInt(v) == explorationId; });
}

bool QuickGetItemUI::TheLinkIsOpen(const Source& source) {
    if (source.type == kMainStory) return IsAssignIndexEnabled(source.part, source.chapter, source.sention);
    return TheActivityIsOpen(source.id);
}

// Builds the window on the first call and returns the same one until Destroy. The pointer is
// borrowed: `layer` keeps the ownership. After a failed load `layer` stays null, so the next call
// tries again.
engine::TouchGroup* QuickGetItemUI::GetUILayer() {
    if (!layer) {
        root = engine::LoadLayout(kLayoutFile);
        if (!root) return nullptr;
        layer = engine::MakeRef<engine::TouchGroup>();
        layer->AddWidget(root);
    }
    return layer.Get();
}

// Only lets go of the references; taking the layer off the screen is CloseUI's part. `list` is a
// plain pointer into the tree under `root`, so it must be cleared together with it.
void QuickGetItemUI::Destroy() {
    layer = nullptr;
    root = nullptr;
    list = nullptr;
}

void QuickGetItemUI::CloseUI() {
    if (!layer) return;
    layer->RemoveFromParent(true);
    Destroy();
}

// The order matters: InitUi draws from `config` and quickData, and InitTouch uses the `list` that
// InitUi finds.
void QuickGetItemUI::Init(const engine::Value& itemId) {
    if (!root) return;
    // Borrowed row, null for an unknown item; InitUi then shows empty texts.
    config = ItemPropReader::Get(itemId);
    InitQuickGetData(itemId);
    InitUi();
    InitTouch();
}

void QuickGetItemUI::InitQuickGetData(const engine::Value& itemId) {
    // The instance is reused for item after item, so the previous item's sources go first. If the
    // item has no row, the list stays empty and InitUi shows the description alone.
    quickData.clear();
    const engine::Value* row = table::LookupConverted(table::ReaderTable("disillusion_link_config"), itemId);
    if (row == nullptr) {
        engine::LogWarn("QuickGetItemUI: item {} has no source row", itemId.dump());
        return;
    }
    // An entry holds part, chapter, section and title, in that order.
    for (const engine::Value& e : EntriesOf(engine::Find(*row, "main_ID"))) {
        quickData.push_back({kMainStory, TextAt(e, 3), IntAt(e, 0), IntAt(e, 1), IntAt(e, 2), 0});
    }
    // An entry holds the exploration id, then the title.
    for (const engine::Value& e : EntriesOf(engine::Find(*row, "explore_ID"))) {
        quickData.push_back({kExploration, TextAt(e, 1), 0, 0, 0, IntAt(e, 0)});
    }
    // open before closed, and main story before exploration among the same openness
    std::stable_sort(quickData.begin(), quickData.end(), [](const Source& a, const Source& b) {
        const bool oa = TheLinkIsOpen(a), ob = TheLinkIsOpen(b);
        if (oa != ob) return oa;
        return a.type < b.type;
    });
}

void QuickGetItemUI::InitUi() {
    list = engine::FindWidget<engine::ListView>(*root, "ListView", kLayoutFile);
    engine::Widget* model = engine::FindWidget<engine::Widget>(*list, "Panel", kLayoutFile);
    list->SetItemModel(engine::RefPtr<engine::Widget>(model));
    // The layout's own Panel serves the first source, so three sources need two pushed rows. With
    // no source the loop does nothing and the next line takes that Panel out.
    for (std::size_t i = 1; i < quickData.size(); ++i) list->PushBackDefaultItem();
    if (quickData.empty()) list->RemoveItem(list->GetIndex(model));
    for (std::size_t i = 0; i < quickData.size(); ++i) {
        // Item 0 is the description panel, so source 0 goes to item 1.
        if (engine::Widget* row = list->GetItem(static_cast<int>(i) + 1)) SetGetWay(*row, quickData[i]);
    }
    engine::Widget* des = engine::FindWidget<engine::Widget>(*list, "DesPanel", kLayoutFile);
    // Must outlive `row`, which refers to it when the item has no config.
    const engine::Value none = engine::Value::object();
    const engine::Value& row = config != nullptr ? *config : none;
    engine::FindWidget<engine::Label>(*des, "TitleLabel", kLayoutFile)->SetText(engine::GetString(row, "itemName", ""));
    engine::FindWidget<engine::Label>(*des, "DesLabel", kLayoutFile)->SetText(engine::GetString(row, "description", ""));
    if (gUtils != nullptr) gUtils->SetupScrollIndicator(list, engine::FindWidget<engine::Slider>(*root, "Slider", kLayoutFile));
}

void QuickGetItemUI::SetGetWay(engine::Widget& row, const Source& source) {
    engine::FindWidget<engine::Label>(row, "LabelDes", kLayoutFile)->SetText(source.title);
    auto* state = engine::FindWidget<engine::Label>(row, "IsOpenLabel", kLayoutFile);
    auto* button = engine::FindWidget<engine::Button>(row, "Button", kLayoutFile);
    const bool open = TheLinkIsOpen(source);
    state->SetText(open ? "（已开启）" : "（未开启）");
    state->SetColor(open ? kOpenColour : kClosedColour);
    button->SetBright(open);
    // A closed source keeps its row and title, but its button is dimmed and takes no touch.
    button->SetTouchEnabled(open);
    button->AddTouchEventListener([this, source](engine::Widget*, engine::TouchEventType type) {
        if (type != engine::TouchEventType::Ended) return;
        CloseUI();
        if (gUIMgr == nullptr) return;
        gUIMgr->CloseTrain();
        // The two kinds need different arguments: a story stage sends its three indexes by name,
        // an exploration sends its bare id.
        if (source.type == kMainStory) {
            gUIMgr->RequestHypeLinkForModule(
                2, 1, {{"partIndex", source.part}, {"chapterIndex", source.chapter}, {"sectionIndex", source.sention}});
        } else {
            gUIMgr->RequestHypeLinkForModule(2, 2, engine::Value(source.id));
        }
    });
}

void QuickGetItemUI::InitTouch() {
    auto* close = engine::FindWidget<engine::Button>(*root, "BlackImage/Button", kLayoutFile);
    close->AddTouchEventListener([this](engine::Widget*, engine::TouchEventType type) {
        if (type == engine::TouchEventType::Ended) CloseUI();
    });
    list->AddSelectEventListener([this](engine::ListView* view, engine::ListViewEvent) {
        // Kept counting from 1, so view index 0 is stored as 1.
        selectIndex = view->GetCurSelectedIndex() + 1;
    });
}
