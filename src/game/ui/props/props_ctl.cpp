/*
 * Connects the bag's view to the main scene and to the goods pushes. GetModuleRoot has to run
 * before WillOpen, which does nothing without a view. The chosen tab is kept here rather than in
 * the view, so it can be set before the view exists. A push goes to the player's data first and
 * then to the view, if there is one.
 */
#include "game/ui/props/props_ctl.h"

#include "engine/log.h"
#include "engine/ui/layout_reader.h"
#include "game/data/data_manager.h"
#include "game/system/event/event_id.h"
#include "game/system/event/event_system.h"
#include "game/ui/ui_manager.h"
#include "game/ui/ui_ports_modules.h"

PropsCtl::PropsCtl() { gEvent->Reg(gEventId.E_USER_GOODS_UPDATE, this, &PropsCtl::HandlePropListUpdate); }

PropsCtl::~PropsCtl() {
    if (gEvent != nullptr) gEvent->Remove(gEventId.E_USER_GOODS_UPDATE, this, &PropsCtl::HandlePropListUpdate);
}

engine::Node* PropsCtl::GetModuleRoot() {
    if (!oPropsUi) {
        engine::RefPtr<engine::Widget> layout = engine::LoadLayout(PropsUI::kLayoutFile);
        if (!layout) throw engine::ScriptError(std::string("PropsCtl: ") + PropsUI::kLayoutFile + " did not load");
        auto view = std::make_unique<PropsUI>();
        view->Init(layout);
        // Stored only after loading and Init went through, so a throw leaves no half-made view and
        // the next call starts afresh.
        oPropsUi = std::move(view);
        root = oPropsUi->rootPanel;
    }
    // 0 stands for no tab chosen yet; an earlier choice by SetShouldOpenUI is kept.
    if (nDefaultOpenUIId == 0) nDefaultOpenUIId = PropsUI::TAB_CONSUMABLE;
    return root.Get();
}

void PropsCtl::WillOpen() {
    if (!oPropsUi) return;
    oPropsUi->WillOpen();
    ShowDefaultUI();
}

void PropsCtl::ResetToOriginal() {
    if (!oPropsUi) return;
    oPropsUi->HideTips();
    oPropsUi->HideExchange();
}

void PropsCtl::DidHide() {
    if (oPropsUi) oPropsUi->DidHide();
}

// Detached without clean-up: the rows keep their handlers for the next opening.
void PropsCtl::SafeRemoveRoot() {
    if (root) root->RemoveFromParent(false);
}

// The view stays for the next main scene; only its place in the old one is given up.
void PropsCtl::Destroy() {
    engine::LogInfo("[PropsCtl] Destroy: the bag keeps its view for the next main scene");
    if (oPropsUi) oPropsUi->DidHide();
    if (root) root->RemoveFromParent(false);
}

// Tab 2 asked for before the view exists is just remembered, and WillOpen shows it later. Tab 4 is
// refused and the former choice stands.
void PropsCtl::SetShouldOpenUI(int tab) {
    if (tab < PropsUI::TAB_CONSUMABLE || tab > PropsUI::TAB_PIECES) {
        engine::LogWarn("[PropsCtl] SetShouldOpenUI: the bag has no tab {}; nothing changed", tab);
        return;
    }
    nDefaultOpenUIId = tab;
    if (oPropsUi) ShowDefaultUI();
}

void PropsCtl::ShowDefaultUI() {
    if (oPropsUi) oPropsUi->ShowTab(nDefaultOpenUIId != 0 ? nDefaultOpenUIId : PropsUI::TAB_CONSUMABLE);
}

// A push whose "data" is missing, empty or neither list nor object is ignored. The whole message
// is passed on, not just that part, and the list is redrawn after the data has changed.
void PropsCtl::HandlePropListUpdate(const EventArg& arg) {
    const engine::Value* data = engine::Find(arg.Data(), "data");
    if (data == nullptr || !(data->is_array() || data->is_object()) || data->empty()) return;
    gDataMgr->GetPropListdata().SetPropListUpdate(arg.Data());
    if (oPropsUi) oPropsUi->RefreshList();
}

namespace {

// The hyperlinks' view of the bag: the tab to show, through the module itself.
class PropsOpener : public PropsUIPort {
public:
    void SetShouldOpenUI(int nTabId) override {
        // The catalogue gives the module by its port; if it is not a PropsCtl, the request is
        // dropped.
        auto* bag = dynamic_cast<PropsCtl*>(gUIMgr->Catalogue().Get<PropModulePort>("SetShouldOpenUI"));
        if (bag != nullptr) bag->SetShouldOpenUI(nTabId);
    }
};

}  // namespace

void RegisterPropsScreens(UIMgr& mgr) {
    mgr.Catalogue().Register<PropModulePort>([] { return std::make_unique<PropsCtl>(); });
    mgr.Catalogue().Register<PropsUIPort>([] { return std::make_unique<PropsOpener>(); });
    mgr.DeclareLayout(PropsUI::Layout());
    mgr.DeclareLayout(PropsUI::CellLayout());
    mgr.DeclareLayout(PropsUI::RewardLayout());
}
