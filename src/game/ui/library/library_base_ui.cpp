/*
 * Builds a page from a tab's layout file and gives it two ways of switching content: a group of
 * tab buttons and a stack of sub-layouts shown in one host panel. InitUI loads the root, takes the
 * data object and then hands over to InitControl, where a derived page fills tBtnShowList and
 * calls BtnShow. A press then runs through OnTabPressed, which moves the selection and runs the
 * entry's action. Tab and layout positions both count from 1, and an unusable position leads to no
 * tab but to the last layout.
 */
#include "game/ui/library/library_base_ui.h"

#include <array>
#include <string_view>

#include "engine/log.h"
#include "engine/ui/layout_reader.h"
#include "game/ui/library/library_const_def.h"
#include "game/ui/library/library_data_manager.h"

namespace {

// The page's own fields: keys of the argument record with these names are not kept.
constexpr std::array<std::string_view, 8> kOwnFields = {
    "root", "data", "parameter", "nBtnShowFlag", "nBtnBeforeFlag", "tBtnShowList", "panelLayout", "tLayoutList",
};

}  // namespace

// args_ exists even when no record is given, so Args() can be dereferenced at once. Keys that are
// not strings cannot match a field name and are kept.
LibraryBaseUI::LibraryBaseUI(const SharedTable* args) : args_(SharedTable::Make()) {
    if (args == nullptr) return;
    for (const auto& [key, value] : args->entries) {
        const auto* name = std::get_if<std::string>(&key);
        bool own = false;
        for (std::string_view field : kOwnFields) own = own || (name != nullptr && *name == field);
        if (!own) args_->Set(key, value);
    }
}

LibraryBaseUI::~LibraryBaseUI() = default;

// The returned pointer is borrowed: root holds the widget. The data object is set before
// InitControl runs, so an override may use both; on an early null return InitControl is not run.
engine::Widget* LibraryBaseUI::InitUI(int nTabId) {
    auto path = library::tLibraryCSPath.find(nTabId);
    if (path == library::tLibraryCSPath.end()) {
        engine::LogWarn("LibraryBaseUI: data-room tab {} has no layout", nTabId);
        return nullptr;
    }
    std::string_view file = path->second;
    if (file.starts_with('/')) file.remove_prefix(1);
    root = engine::LoadLayout(file);
    if (!root) return nullptr;
    data = libraryDataMgr().GetDataObj();
    InitControl();
    return root.Get();
}

// --- inner tabs ----------------------------------------------------------------------------------

void LibraryBaseUI::SetBtnShowFlag(int index) {
    // The old index must be saved before it is overwritten. Choosing the shown tab again makes
    // both flags equal.
    nBtnBeforeFlag = nBtnShowFlag;
    nBtnShowFlag = index;
}

void LibraryBaseUI::SetBtnEnabled(engine::Button* btn, bool enabled) {
    if (btn == nullptr) return;
    btn->SetHighlighted(!enabled);
    btn->SetTouchEnabled(enabled);
}

// Turns a 1-based position into an entry. The starting flag 0 gives null, which callers take as no
// tab selected.
LibraryBaseUI::TabEntry* LibraryBaseUI::EntryAt(int position) {
    if (position < 1 || position > static_cast<int>(tBtnShowList.size())) return nullptr;
    return &tBtnShowList[static_cast<std::size_t>(position - 1)];
}

// Handlers hold no index: OnTabPressed searches the list at press time, so entries may be
// reordered after this call. Buttons put into the list later need another call.
void LibraryBaseUI::BtnShow() {
    for (TabEntry& entry : tBtnShowList) {
        if (entry.btn == nullptr) continue;
        entry.btn->AddTouchEventListener([this](engine::Widget* sender, engine::TouchEventType type) {
            if (type == engine::TouchEventType::Ended) OnTabPressed(static_cast<engine::Button*>(sender));
        });
    }
}

// With tab 3 shown and the second button pressed, button 3 becomes touchable, the flags turn to 2
// (now) and 3 (before), button 2 is locked and its action runs. A button that is not in the list
// leaves the flag as it was, so the shown tab is locked again and its action repeated.
void LibraryBaseUI::OnTabPressed(engine::Button* pressed) {
    if (TabEntry* shown = EntryAt(nBtnShowFlag)) SetBtnEnabled(shown->btn, true);
    for (std::size_t i = 0; i < tBtnShowList.size(); ++i) {
        if (tBtnShowList[i].btn == pressed) {
            SetBtnShowFlag(static_cast<int>(i) + 1);
            break;
        }
    }
    TabEntry* chosen = EntryAt(nBtnShowFlag);
    if (chosen == nullptr) return;
    SetBtnEnabled(chosen->btn, false);
    // a copy: the action may rebuild the tab list
    std::function<void()> action = chosen->func;
    if (action) action();
}

void LibraryBaseUI::RefershBtnShowState() {
    // All buttons are released first, so one locked for an earlier flag does not stay locked. With
    // flag 0 none is selected.
    for (TabEntry& entry : tBtnShowList) SetBtnEnabled(entry.btn, true);
    if (TabEntry* shown = EntryAt(nBtnShowFlag)) SetBtnEnabled(shown->btn, false);
}

void LibraryBaseUI::SetBtnShow(engine::Widget* btn, bool shown) {
    if (btn == nullptr) return;
    btn->SetTouchEnabled(shown);
    btn->SetVisible(shown);
}

// --- hand-made cells and layout parameters -----------------------------------------------------------

void LibraryBaseUI::SetPanelCell(engine::Widget* cellPanel, const engine::Widget* iconTemplate, int count) {
    if (cellPanel == nullptr || iconTemplate == nullptr) return;
    std::string stem = iconTemplate->GetName();
    // A template named icon1 gives the stem icon, and a count of 3 then makes icon2, icon3 and
    // icon4.
    if (!stem.empty()) stem.pop_back();
    // Holds the cell panel through the call, since detaching it at the end could otherwise drop
    // its last reference.
    engine::RefPtr<engine::Widget> keep(cellPanel);
    for (int i = 1; i <= count; ++i) {
        engine::RefPtr<engine::Widget> copy = iconTemplate->Clone();
        copy->RemoveFromParent(true);
        copy->SetName(stem + std::to_string(i + 1));
        copy->SetLayoutParameter(parameter);
        cellPanel->AddChild(copy);
    }
    cellPanel->RemoveFromParent(true);
}

std::shared_ptr<engine::LayoutParameter> LibraryBaseUI::CreateLayoutParameter(std::optional<engine::Margin> margin,
                                                                              std::optional<engine::LinearGravity> gravity) {
    // A new object is made on each call instead of changing the stored one, so widgets given the
    // earlier parameter keep their settings.
    parameter = std::make_shared<engine::LayoutParameter>();
    parameter->kind = engine::LayoutParameter::Kind::Linear;
    parameter->gravity = gravity.value_or(engine::LinearGravity::CenterVertical);
    parameter->margin = margin.value_or(engine::Margin{});
    return parameter;
}

int LibraryBaseUI::GetArrayIndex(int row, int column, int columnsPerRow) { return row * columnsPerRow + column; }

std::pair<int, int> LibraryBaseUI::GetRowAndColumn(int index, int columnsPerRow) {
    // Avoids a division by zero; the whole index becomes the column of row 0.
    if (columnsPerRow <= 0) return {0, index};
    int column = index % columnsPerRow;
    // The last column leaves remainder 0. With 6 per row, index 6 becomes {0, 6} and index 7
    // becomes {1, 1}.
    if (column == 0) column = columnsPerRow;
    return {(index - column) / columnsPerRow, column};
}

// --- the layout stack ----------------------------------------------------------------------------

void LibraryBaseUI::SetPanelLayout(engine::Widget* host, bool useStoredParameter) {
    panelLayout = host;
    if (useStoredParameter && host != nullptr) host->SetLayoutParameter(parameter);
}

void LibraryBaseUI::ShowTargetLayout(std::optional<int> position) {
    if (panelLayout == nullptr) {
        engine::LogWarn("LibraryBaseUI: ShowTargetLayout without a host panel");
        return;
    }
    // Held by reference while the host is emptied, and the children are walked in a copy because
    // each removal changes the host's own list.
    engine::RefPtr<engine::Widget> shown(LayoutAtIndex(position));
    // stacked layouts keep their actions for their next showing; anything else is cleaned up
    std::vector<engine::RefPtr<engine::Node>> children(panelLayout->GetChildren().begin(),
                                                       panelLayout->GetChildren().end());
    for (const auto& child : children) {
        bool stacked = false;
        for (const auto& layout : tLayoutList) stacked = stacked || layout.Get() == child.Get();
        child->RemoveFromParent(!stacked);
    }
    if (shown) {
        // The layout may still hang under another parent, so it is detached before being added,
        // again without clean-up.
        shown->RemoveFromParent(false);
        panelLayout->AddChild(shown);
    }
}

void LibraryBaseUI::PushLayout(const engine::RefPtr<engine::Widget>& layout, std::optional<int> position, bool free) {
    if (!layout) return;
    if (free) {
        layout->RemoveFromParent(true);
        freeLayouts_.push_back(layout);
    }
    if (position && *position >= 1) {
        const auto slot = static_cast<std::size_t>(*position);
        // Pushing at position 3 onto a single layout grows the list to three and leaves slot 2
        // empty. A position below 1 is treated as none and appends.
        if (tLayoutList.size() < slot) tLayoutList.resize(slot);
        tLayoutList[slot - 1] = layout;
        return;
    }
    tLayoutList.push_back(layout);
}

void LibraryBaseUI::RemovePanelLayoutChildren() {
    freeLayouts_.clear();
    tLayoutList.clear();
}

engine::Widget* LibraryBaseUI::LayoutAtIndex(std::optional<int> position) const {
    if (tLayoutList.empty()) return nullptr;
    // Position 0 or a negative one also falls through to the last layout. An empty slot inside the
    // range returns null, not the last layout.
    if (position && *position >= 1 && static_cast<std::size_t>(*position) <= tLayoutList.size()) {
        return tLayoutList[static_cast<std::size_t>(*position - 1)].Get();
    }
    return tLayoutList.back().Get();
}

// --- page protocol ---------------------------------------------------------------------------------

void LibraryBaseUI::InitDataObj() {
    // An object already taken is kept, so repeated calls do not switch it.
    if (data == nullptr) data = libraryDataMgr().GetDataObj();
}

void LibraryBaseUI::Destroy() {
    root.Reset();
    data = nullptr;
}

void LibraryBaseUI::HidePanel() {
    if (root) root->RemoveFromParent(false);
}
