/*
 * Carries out the pickers' shared steps on one list kit, which holds a table and a page view of
 * the same pieces. The functions keep no state: the caller passes the kit, the ids and which view
 * is up, and keeps the style FlipView answers. PlaceTable puts the table into the template, while
 * the pages are made at the first flip to them. Where the kit lacks a needed part, a call leaves
 * the views as they are.
 */
#include "game/ui/equip/equip_list_view.h"

#include "engine/ui/page_view.h"
#include "game/ui/equip/equip_entity_mgr.h"
#include "game/ui/ui_manager.h"

namespace equip_list {

LstvPart* ListOf(const EntityLstv* lstv) { return lstv != nullptr ? lstv->Part<LstvPart>("oLstv") : nullptr; }

PgevPart* PagesOf(const EntityLstv* lstv) { return lstv != nullptr ? lstv->Part<PgevPart>("oPgev") : nullptr; }

std::optional<std::int64_t> HeldIdAt(const EquipIdList& ids, int index) {
    // The sign is tested before the cast, which would turn -1 into a huge index. In a list of 5,
    // indexes 0 to 4 pass.
    if (!ids || index < 0 || static_cast<std::size_t>(index) >= ids->size()) return std::nullopt;
    const std::int64_t id = (*ids)[static_cast<std::size_t>(index)];
    if (equipEntityMgr().Lookup(id) == nullptr) return std::nullopt;
    return id;
}

void ShowIn(const EntityLstv* lstv, bool listStyle, const EquipIdList& ids) {
    if (listStyle) {
        if (LstvPart* list = ListOf(lstv)) {
            // The cells go in before "oShow", which reloads the table from them.
            list->GetDelegate().SetCells(ids);
            list->UpdateStateByName("oShow");
        }
    } else if (PgevPart* pages = PagesOf(lstv)) {
        pages->UpdateStateByName("oShow");
    }
}

void PlaceTable(LstvPart& list, engine::Widget& templ) {
    engine::Widget* panelPgev = templ.FindDescendant("panelPgev");
    if (panelPgev != nullptr && list.GetView() != nullptr) {
        // The table is the panel's width at the design size and grows with the screen:
        // centred on the panel, it starts at the panel's left edge on a design-size screen.
        const float shift = (list.GetView()->GetViewSize().width - panelPgev->GetSize().width) / 2;
        // A table 1200 wide on a panel of 1000 gives a shift of 100 and starts at -100, so 100
        // hang over on each side.
        list.GetView()->SetPosition({-shift, 0});
        panelPgev->AddNode(engine::RefPtr<engine::Node>(list.GetView()));
    }
    list.SetLstvSlider(templ.FindDescendant("imgvSlider"), templ.FindDescendant("imgvBall"));
}

void MakePages(const EntityLstv* lstv) {
    PgevPart* pages = PagesOf(lstv);
    auto* viewCtl = lstv != nullptr ? lstv->Part<ViewCtlPart>("oViewCtl") : nullptr;
    engine::Widget* templ = viewCtl != nullptr ? viewCtl->GetRoot() : nullptr;
    if (pages == nullptr || templ == nullptr) return;
    pages->SetLstvSlider(templ->FindDescendant("imgvSlider"), templ->FindDescendant("imgvBall"));
    pages->UpdateStateByName("oCreate", dynamic_cast<engine::PageView*>(templ->FindDescendant("pgevIcon")));
    pages->UpdateStateByName("oHide");
}

bool FlipView(const EntityLstv* lstv, bool listStyle) {
    LstvPart* list = ListOf(lstv);
    PgevPart* pages = PagesOf(lstv);
    if (list == nullptr || pages == nullptr) return listStyle;
    if (listStyle) {
        list->UpdateStateByName("oHide");
        // GetOView is null until "oCreate" has run, which makes it the sign that the pages are
        // still to be made.
        if (pages->GetOView() == nullptr) MakePages(lstv);
        pages->UpdateStateByName("oShow");
    } else {
        list->UpdateStateByName("oShow");
        pages->UpdateStateByName("oHide");
    }
    return !listStyle;
}

void RedrawInPlace(const EntityLstv* lstv, const std::function<void()>& redraw) {
    LstvPart* list = ListOf(lstv);
    if (list == nullptr || list->GetView() == nullptr) return;
    // Read before the redraw, since reloading the table can move it.
    const engine::Vec2 offset = list->GetView()->GetContentOffset();
    redraw();
    list->GetView()->SetContentOffset(offset);
}

void OpenInfoAt(const EquipIdList& ids, int index) {
    if (const auto id = HeldIdAt(ids, index); id && gUIMgr != nullptr) gUIMgr->OpenEquipInfo(*id);
}

}  // namespace equip_list
