/*
 * Holds what the guild views share: button states, the pop-up holder, the filling of guild rows
 * and lists, and the base of the tabbed views. GetRoot loads the layout on demand, lets the
 * derived InitUI fill tObjList and panelLayout, and binds the tabs; a tab tap then swaps the panel
 * and refreshes the page. Guild lists grow by pages kept in gUnionData, where a bounce at the
 * bottom asks for the next one.
 */
#include "game/ui/communication/social_union/union_common.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/director.h"
#include "engine/log.h"
#include "engine/script_error.h"
#include "engine/text_metrics.h"
#include "engine/ui/image_widgets.h"
#include "engine/ui/label_widgets.h"
#include "engine/ui/layout_reader.h"
#include "game/data/reader/item_prop_reader.h"
#include "game/media/sound_manager.h"
#include "game/net/net_request.h"
#include "game/ui/common/picture_node.h"
#include "game/ui/screen_kit.h"
#include "game/ui/ui_ctl.h"
#include "game/ui/message_box.h"

namespace union_ui {

// The highlighted look marks a button that cannot be tapped, which is how the current tab is
// shown. Null is accepted here, but not by Grey.
void SetBtnEnabled(engine::Button* btn, bool enabled) {
    if (btn == nullptr) return;
    btn->SetHighlighted(!enabled);
    btn->SetTouchEnabled(enabled);
}

void Grey(engine::Button* btn, bool grey) {
    btn->SetColor(grey ? engine::Color3{128, 128, 128} : engine::Color3{255, 255, 255});
    btn->SetTouchEnabled(!grey);
}

bool Popup::Open(const std::string& layoutFile) {
    // Opening again replaces the pop-up that is still up, so one Popup shows at most one layout.
    Close();
    root_ = engine::LoadLayout(layoutFile);
    if (!root_) throw engine::ScriptError("guild pop-up: " + layoutFile + " did not load");
    file_ = layoutFile;
    group_ = engine::MakeRef<engine::TouchGroup>(kPopupPriority);
    group_->AddWidget(root_);
    if (gUICtl != nullptr && gUICtl->layerMain) gUICtl->AddLayer(group_);
    else if (auto* scene = engine::Director::Get().GetRunningScene()) scene->AddChild(group_);
    return true;
}

void Popup::Close() {
    if (group_) group_->RemoveFromParent(true);
    group_.Reset();
    root_.Reset();
}

// Counts characters, not bytes, so no character is cut in half. If the limit were 20, a notice of
// 19 would stay whole and one of 20 would become its first 19 and "...".
std::string ShortNotice(std::string_view notice) {
    const auto chars = engine::SplitUtf8(notice);
    if (chars.size() < kNoticeChars) return std::string(notice);
    std::string out;
    for (std::size_t i = 0; i + 1 < kNoticeChars; ++i) out += chars[i];
    return out + "...";
}

std::string Pair(std::int64_t a, std::int64_t b) { return std::to_string(a) + "/" + std::to_string(b); }

// 3 of 4 gives 75, 5 of 4 is held at 100, and a maximum of zero or less gives 0 instead of a
// division by zero.
float BarPercent(std::int64_t value, std::int64_t most) {
    if (most <= 0) return 0;
    return static_cast<float>(std::clamp(100.0 * static_cast<double>(value) / static_cast<double>(most), 0.0, 100.0));
}

void SetIcon(engine::Widget& holder, std::int64_t itemId) {
    // Rows and cells are refilled, so the old picture must go or the new one would be laid over
    // it.
    holder.RemoveAllNodes();
    holder.AddNode(common_ui::MakePictureNode(ItemPropReader::GetSmallPic(engine::Value(itemId))));
}

void FillGuildRow(engine::Widget& row, const UnionRecord& g, std::int64_t n, const std::string& file) {
    auto label = [&](const char* name) { return engine::FindWidget<engine::Label>(row, name, file); };
    label("lblMark")->SetTextDirect(std::to_string(n) + ".");
    label("lblInionName")->SetTextDirect(g.unionName);
    label("lblCharmanName")->SetTextDirect(g.charmanName);
    label("lblUnionLevel")->SetTextDirect(std::to_string(g.unionLevel));
    label("lblMemberCount")->SetTextDirect(Pair(g.currentPerson, g.totalPerson));
    label("lblNotice")->SetTextDirect(ShortNotice(g.unionNotice));
    SetIcon(*engine::FindWidget<engine::Widget>(row, "imgvCharmanPic", file), g.charmanPic);
}

void FillGuildList(engine::ListView& list, engine::Widget& page, engine::RefPtr<engine::Widget>& rowModel, const std::string& file,
                   const std::function<void(engine::Widget& row, const UnionRecord& g, std::int64_t n)>& more) {
    UnionData& model = gUnionData();
    // The first call turns the page's sample cell into the list's row model and takes it off the
    // page. The caller keeps the reference and must reset it when the list is rebuilt, as Destroy
    // does, or the new list would get no model.
    if (!rowModel) {
        rowModel = engine::RefPtr<engine::Widget>(engine::FindWidget<engine::Widget>(page, "panelCell", file));
        rowModel->SetVisible(true);
        list.SetItemModel(rowModel);
        rowModel->RemoveFromParent(false);
    }
    // Page 1 replaces the rows; later pages are added below them.
    if (model.nCurrentListPage == 1) list.RemoveAllItems();
    const std::int64_t first = static_cast<std::int64_t>(kListPage) * (model.nCurrentListPage - 1);
    for (std::size_t i = 0; i < model.addUnionList.size(); ++i) {
        list.PushBackDefaultItem();
        engine::Widget& row = *list.GetItem(list.GetItemCount() - 1);
        // Numbering runs on across pages: with ten to a page, the first row of page 3 is 20 + 0 +
        // 1 = 21.
        const std::int64_t n = first + static_cast<std::int64_t>(i) + 1;
        FillGuildRow(row, model.addUnionList[i], n, file);
        if (more) more(row, model.addUnionList[i], n);
    }
    list.AddEventListener([](engine::ScrollView*, engine::ScrollEvent e) {
        UnionData& m = gUnionData();
        // A page that is not full is taken as the last, so only a full one asks for more.
        if (e != engine::ScrollEvent::BounceBottom || m.addUnionList.size() != kListPage) return;
        m.LoadNextPage();
        if (gNetReq != nullptr) gNetReq->GetUnionListReq(engine::Value(m.nCurrentListPage));
    });
}

engine::Widget* TabbedUnionView::GetRoot() {
    if (!root) Init();
    return root.Get();
}

void TabbedUnionView::Init() {
    oUnionCtl = nullptr;
    tObjList.clear();
    root = engine::LoadLayout(layoutFile_);
    if (!root) throw engine::ScriptError(fmt::format("{}: {} did not load", viewName_, layoutFile_));
    currentPage = firstPage_;
    // Must fill tObjList, with an entry for currentPage, and panelLayout; BindTabs and
    // AddPartPanel use them unchecked.
    InitUI();
    BindTabs();
}

// The pop-ups stay: they are layers of their own and close by their own controls.
void TabbedUnionView::Destroy() {
    if (!root) return;
    root->RemoveFromParent(true);
    // Pages not on show are no children of root, so removing root does not reach them.
    DropPages();
    root.Reset();
    listCell_.Reset();
    lstvList = nullptr;
    panelLayout = nullptr;
    ForgetViewWidgets();
}

// Uses find because the index operator would insert an empty page for an unknown id.
engine::Widget* TabbedUnionView::PagePanel(int page) const {
    auto it = tObjList.find(page);
    return it == tObjList.end() ? nullptr : it->second.rootPanel.Get();
}

void TabbedUnionView::BindTabs() {
    for (auto& [id, page] : tObjList) {
        screen_kit::OnTouchEnded(page.btn, [this, id = id](engine::Widget*) {
            screen_kit::PlaySound(SoundMgr::EFFECT_CLICK);
            // The old tab is released before currentPage moves on; afterwards its id would be
            // lost.
            SetBtnEnabled(tObjList[currentPage].btn, true);
            currentPage = id;
            SetBtnEnabled(tObjList[currentPage].btn, false);
            AddPartPanel();
            RefreshUIById(currentPage);
        });
    }
    SetBtnEnabled(tObjList[currentPage].btn, false);
}

void TabbedUnionView::AddPartPanel() {
    // The outgoing panel is detached without clean-up, since tObjList keeps it for a later tap.
    panelLayout->RemoveAllChildren(false);
    panelLayout->AddChild(tObjList[currentPage].rootPanel);
}

void TabbedUnionView::DropPages() {
    for (auto& [id, page] : tObjList) {
        if (page.rootPanel) page.rootPanel->RemoveFromParent(true);
    }
    tObjList.clear();
}

}  // namespace union_ui
