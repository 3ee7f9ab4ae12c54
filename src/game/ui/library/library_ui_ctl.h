#pragma once
// `libraryUICtl`: the data room, one panel of the main scene's second-level container with five
// tabs (player info, achievements, card collection, questions, settings). It builds the panel
// with its tab bar on the first GetRoot, shows one page at a time, keeps the red points of the
// achievement and collection buttons and the collection button's level lock, and tears the
// panel and every page down in DidHide. The current tab lives in `libraryDataMgr`. One object
// for the run, made when the module loads; the root lives from GetRoot to DidHide.
#include <map>

#include "engine/ui/button.h"
#include "engine/ui/widget.h"
#include "game/ui/layout_lookups.h"
#include "game/ui/ui_ctl_base.h"

class LibraryBaseUI;
class UIMgr;

class LibraryUICtl : public UICtlBase {
public:
    static constexpr const char* kLayoutFile = "LibraryBase.json";
    static constexpr int RED_POINT_ATTAINMENT = 7;
    static constexpr int RED_POINT_CARD_APPRECIATION = 18;

    struct TabEntry {
        LibraryBaseUI* obj = nullptr;
        engine::Button* btn = nullptr;
    };

    LibraryUICtl();
    std::string_view ClassName() const override { return "LibraryUICtl"; }
    static const LayoutLookups& Layout();

    // Builds the data room at `tab` when it is closed; an open one keeps its tab.
    engine::Widget* GetRoot(int tab);
    void DidHide() override;
    // Leaves the root alone: every page is destroyed by DidHide.
    void Destroy() override;
    void AddSecondPanel(engine::Widget* panel);
    void AddRedPoint();

    LibraryBaseUI* GetPage(int tab) const;
    engine::Button* GetTabButton(int tab) const;
    int CurrentTab() const;
    engine::Widget* Root() const { return static_cast<engine::Widget*>(root.Get()); }

private:
    void Init(int tab);
    void InitConstRoot();
    void InitConstRootBtnEvent();
    void OnTabTapped(engine::Button* tapped);
    void SetBtnIsEnabled(bool enabled);
    void DestroyData();
    // Takes the current page's root, or builds it, and shows it on the data room.
    void ShowCurrentPage();

    std::map<int, TabEntry> tBtnObjList;
};

LibraryUICtl& libraryUICtl();
// Registers the data room with the screen manager.
void RegisterLibraryScreens(UIMgr& mgr);
