#pragma once
// What the guild screens share: sounds and boxes, their pop-ups (a touch group of its own on the
// UI controller's main layer, built from a layout at each opening), tab-button looks, and the
// rows of the guild lists, which the not-joined view and the my-guild page fill alike.
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/touch_group.h"
#include "engine/ui/widget.h"
#include "game/ui/communication/social_union/social_union_ui.h"
#include "game/ui/communication/social_union/union_data.h"

namespace union_ui {

inline constexpr int kPopupPriority = -100;
inline constexpr std::size_t kNoticeChars = 30;
inline constexpr std::size_t kListPage = 10;

// Enabled: the normal look and touchable; disabled: the selected look, untouchable.
void SetBtnEnabled(engine::Button* btn, bool enabled);
void Grey(engine::Button* btn, bool grey);

// A pop-up while it shows; Close is harmless twice and after the screen went away.
class Popup {
public:
    bool Open(const std::string& layoutFile);
    void Close();
    bool IsOpen() const { return static_cast<bool>(group_); }
    engine::Widget* Root() const { return root_.Get(); }
    template <typename T>
    T* Find(const std::string& path) const {
        return engine::FindWidget<T>(*root_, path, file_);
    }

private:
    engine::RefPtr<engine::TouchGroup> group_;
    engine::RefPtr<engine::Widget> root_;
    std::string file_;
};

// The notice as a list row shows it: 30 or more characters become the first 29 and "...".
std::string ShortNotice(std::string_view notice);
// "a/b".
std::string Pair(std::int64_t a, std::int64_t b);
// Percent of a bar, 0 to 100; a maximum of 0 draws an empty bar.
float BarPercent(std::int64_t value, std::int64_t most);
// A row of a guild list at its overall position `n`: mark, names, level, members, notice and the
// president's small icon.
void FillGuildRow(engine::Widget& row, const UnionRecord& g, std::int64_t n, const std::string& file);
void SetIcon(engine::Widget& holder, std::int64_t itemId);
// Adds the guild list page just received to `list` (a first page replaces it), each row made from
// `rowModel` (taken out of `page`'s "panelCell" the first time) and filled by FillGuildRow, then
// by `more` when given. A bounce at the bottom of a full page asks for the next page.
void FillGuildList(engine::ListView& list, engine::Widget& page, engine::RefPtr<engine::Widget>& rowModel, const std::string& file,
                   const std::function<void(engine::Widget& row, const UnionRecord& g, std::int64_t n)>& more = {});

// A guild view of tab pages built from its layout on the first GetRoot: each tab's button and
// page panel; the page shown sits in `panelLayout`, the others are held out of the tree. Destroy
// removes the root and the pages and forgets every widget, the view's own ones included.
class TabbedUnionView : public UnionView {
public:
    engine::Widget* GetRoot() override;
    void Destroy() override;
    // What tests read back.
    int CurrentPage() const { return currentPage; }
    engine::Widget* PagePanel(int page) const;
    virtual void RefreshUIById(int page) = 0;

protected:
    TabbedUnionView(const char* viewName, const char* layoutFile, int firstPage)
        : viewName_(viewName), layoutFile_(layoutFile), firstPage_(firstPage) {}
    // Finds the view's widgets and fills tObjList; the tabs are bound after it.
    virtual void InitUI() = 0;
    // Forgets the widgets the view found beyond the ones kept here.
    virtual void ForgetViewWidgets() {}

    struct PageEntry {
        engine::RefPtr<engine::Widget> rootPanel;
        engine::Button* btn = nullptr;
    };
    // A tap on a tab shows and refreshes its page; the current tab's button is the pressed one.
    void BindTabs();
    void AddPartPanel();
    // Removes the held pages with their clean-up and forgets them.
    void DropPages();

    int currentPage = 0;
    engine::Widget* panelLayout = nullptr;
    std::map<int, PageEntry> tObjList;
    engine::RefPtr<engine::Widget> root;
    engine::ListView* lstvList = nullptr;
    engine::RefPtr<engine::Widget> listCell_;

private:
    void Init();

    const char* viewName_;
    const char* layoutFile_;
    int firstPage_;
};

}  // namespace union_ui
