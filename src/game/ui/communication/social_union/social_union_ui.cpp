/*
 * Picks the joined or not-joined guild view by the flag in gUnionData and hands its root to the
 * frame. The flag is read only while no view is built, so a change made by ChangeUnionState shows
 * after the next DidHide and GetSelfRoot.
 */
#include "game/ui/communication/social_union/social_union_ui.h"

#include "game/common/module_registry.h"
#include "game/ui/communication/social_const_define.h"
#include "game/ui/communication/social_union/join_union_ui.h"
#include "game/ui/communication/social_union/nor_union_ui.h"
#include "game/ui/communication/social_union/union_data.h"

SocialUnionUI& gSocialUnionUI() { return ModuleRegistry::Get<SocialUnionUI>(); }

UnionView* SocialUnionUI::ViewOf(int page) const {
    if (page == social::tUnionConfig.JOIN_UNION) return &gJoinUnionUI();
    if (page == social::tUnionConfig.NOR_UNION) return &gNorUnionUI();
    return nullptr;
}

void SocialUnionUI::ChangeUnionState(bool bUnionState) { gUnionData().bJoinUnion = bUnionState; }

bool SocialUnionUI::IsJoinUnion() const { return gUnionData().bJoinUnion; }

void SocialUnionUI::Init(int nPage) {
    nCurrentPage = nPage;
    UnionView* view = ViewOf(nPage);
    if (view == nullptr) return;
    root = view->GetRoot();
    view->oUnionCtl = this;  // after the view's own set-up, which clears it
}

engine::Widget* SocialUnionUI::GetSelfRoot() {
    if (root == nullptr) Init(IsJoinUnion() ? social::tUnionConfig.JOIN_UNION : social::tUnionConfig.NOR_UNION);
    return root;
}

void SocialUnionUI::WillOpenPartModule() {
    if (UnionView* view = root != nullptr ? ViewOf(nCurrentPage) : nullptr) view->WillOpenPartModule();
}

void SocialUnionUI::DidHide() {
    if (root == nullptr) return;
    root->RemoveFromParent(true);
    // Cleared before the views are destroyed, since the built view owns the widget.
    root = nullptr;
    // Both are destroyed without asking which was built: Destroy returns at once for a view
    // without a root.
    gJoinUnionUI().Destroy();
    gNorUnionUI().Destroy();
}
