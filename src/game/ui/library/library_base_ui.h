#pragma once
// LibraryBaseUI: the base of the pages that switch between inner tabs and stacked sub-layouts
// (the data room's pages, the mail page, the social pages). It gives them the data room's way of
// building a page from its layout with its data object, a group of inner tab buttons of which one
// is shown selected (highlighted and untouchable), and a stack of sub-layouts of which one at a
// time shows inside a host panel.
//
// A page holds its root from InitUI (or its own building) until Destroy, and every layout pushed
// as free until RemovePanelLayoutChildren, so a detached root or layout stays usable meanwhile.
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/widget.h"
#include "game/utils/table_util.h"

class LibraryBaseData;

class LibraryBaseUI {
public:
    struct TabEntry {
        engine::Button* btn = nullptr;
        std::function<void()> func;
    };

    // Keeps every key of the argument record (none counts as empty) apart from the page's own
    // fields below, which start at their defaults.
    explicit LibraryBaseUI(const SharedTable* args = nullptr);
    virtual ~LibraryBaseUI();
    LibraryBaseUI(const LibraryBaseUI&) = delete;
    LibraryBaseUI& operator=(const LibraryBaseUI&) = delete;

    // Builds the root from the data room's layout of that tab, takes the current data object and
    // runs InitControl; nothing when the tab has no layout or the layout is missing.
    engine::Widget* InitUI(int nTabId);
    virtual void InitControl() {}

    // --- inner tabs ----------------------------------------------------------------------------
    void SetBtnShowFlag(int index);
    // Enabled: normal look, touchable. Not enabled: highlighted and untouchable (the selected tab).
    static void SetBtnEnabled(engine::Button* btn, bool enabled);
    // Every tab button gets the handler that selects its entry and runs its action.
    void BtnShow();
    void RefershBtnShowState();
    static void SetBtnShow(engine::Widget* btn, bool shown);

    // --- hand-made cells and layout parameters -------------------------------------------------
    // `count` copies of the template named stem2 .. stem(count + 1), where the stem is the
    // template's name without its last character, added to the cell panel with the stored
    // parameter; the cell panel is then detached.
    void SetPanelCell(engine::Widget* cellPanel, const engine::Widget* iconTemplate, int count);
    std::shared_ptr<engine::LayoutParameter> CreateLayoutParameter(
        std::optional<engine::Margin> margin = std::nullopt,
        std::optional<engine::LinearGravity> gravity = std::nullopt);
    // Rows from 0, columns from 1, so the index counts from 1.
    static int GetArrayIndex(int row, int column, int columnsPerRow);
    // {row, column}: the inverse of GetArrayIndex.
    static std::pair<int, int> GetRowAndColumn(int index, int columnsPerRow);

    // --- the layout stack ----------------------------------------------------------------------
    void SetPanelLayout(engine::Widget* host, bool useStoredParameter = false);
    void ShowTargetLayout(std::optional<int> position = std::nullopt);
    // A free layout is detached first and held by the page; with a position it replaces what was
    // stored there, without one it goes after the last.
    void PushLayout(const engine::RefPtr<engine::Widget>& layout, std::optional<int> position = std::nullopt,
                    bool free = false);
    void RemovePanelLayoutChildren();
    // The layout at the position; the last one when none is given or it is past the end.
    engine::Widget* LayoutAtIndex(std::optional<int> position = std::nullopt) const;
    std::size_t LayoutCount() const { return tLayoutList.size(); }

    // --- page protocol -------------------------------------------------------------------------
    virtual engine::Widget* GetRoot() { return root.Get(); }
    void InitDataObj();
    virtual void InitData() {}
    virtual void DestroyData() {}
    // Gives up the root without detaching it, and forgets the data object.
    virtual void Destroy();
    // Detaches the root without clean-up: widgets, actions and handlers stay for the next showing.
    virtual void HidePanel();

    SharedTable& Args() { return *args_; }

    engine::RefPtr<engine::Widget> root;
    LibraryBaseData* data = nullptr;
    std::shared_ptr<engine::LayoutParameter> parameter;
    int nBtnShowFlag = 0;
    int nBtnBeforeFlag = 0;
    std::vector<TabEntry> tBtnShowList;  // position i is tBtnShowList[i - 1]
    engine::Widget* panelLayout = nullptr;

protected:
    void OnTabPressed(engine::Button* pressed);
    TabEntry* EntryAt(int position);

    // Positions from 1; a slot may hold nothing after a push past the end.
    std::vector<engine::RefPtr<engine::Widget>> tLayoutList;
    std::vector<engine::RefPtr<engine::Widget>> freeLayouts_;
    SharedTablePtr args_;
};
