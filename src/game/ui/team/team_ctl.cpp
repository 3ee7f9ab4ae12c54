/*
 * Opens, hides and frees the team set and the card list picker for the screen manager. Entering
 * builds the root if there is none, attaches it to the main scene, fills the screen and then
 * reports it open. Leaving detaches the root, and destroying also drops it, so a later entry has
 * to build it again. A file-level pointer to the controller lets code outside the catalogue reach
 * the picker.
 */
#include "game/ui/team/team_ctl.h"

#include "engine/log.h"
#include "game/data/data_manager.h"
#include "game/ui/team/cardlist/cardlist_data.h"
#include "game/ui/team/cardlist/cardlist_delegate.h"
#include "game/ui/team/cardlist/cardlist_sort.h"
#include "game/ui/team/cardlist/delegate/card_sale.h"
#include "game/ui/team/cardlist/delegate/train_delegate.h"
#include "game/ui/team/team_utils.h"
#include "game/ui/ui_ports.h"

namespace {

// Puts the root into the main scene's second-level container unless it is there already.
void ShowInSecondLevel(engine::Widget* root) {
    // Any parent counts as shown, so entering an open screen skips the attach and goes on to the
    // refill.
    if (root == nullptr || root->GetParent() != nullptr) return;
    MainSceneCtlPort* main = gUIMgr->GetMainSceneCtl();
    if (main == nullptr) {
        engine::LogWarn("teamCtl: no main scene to show {} in", root->GetName());
        return;
    }
    main->AddSecondPanel(engine::RefPtr<engine::Node>(root));
}

}  // namespace

namespace {

TeamCtl* gMadeTeamCtl = nullptr;

}  // namespace

TeamCtl::TeamCtl(std::unique_ptr<TeamSetScreen> teamSet)
    : teamSetUI(std::move(teamSet)), cardListUI(std::make_unique<CardListUI>()) {
    gMadeTeamCtl = this;
}

TeamCtl::~TeamCtl() {
    // Only the controller it points at clears the pointer: if B was made after A, destroying A
    // leaves B reachable.
    if (gMadeTeamCtl == this) gMadeTeamCtl = nullptr;
}

TeamCtl* TeamCtl::Made() { return gMadeTeamCtl; }

void TeamCtl::EnterTeamSet(const TeamSetArgs& args) {
    if (!teamSetUI) {
        ScreenCatalogue::ReportMissing("EnterTeamSet", "teamSetUI (ui/team/teamset/teamset_ui)");
        return;
    }
    if (!teamSetUI->Base().GetRoot()) teamSetUI->InitUI();
    ShowInSecondLevel(teamSetUI->Base().GetRoot());
    teamSetUI->InitData(args);
    gUIMgr->DidOpenUI(UIDef::UI_ID_TEAM_SET, teamSetUI->Base().GetRoot());
}

void TeamCtl::ExitTeamSet() {
    if (teamSetUI) teamSetUI->Base().DestroyData();
}

void TeamCtl::DestroyTeamSet() {
    team_utils::ReleaseSampleLayout();
    if (teamSetUI) {
        // DestroyData detaches through the root that Destroy then drops. In the other order the
        // base would find no root to detach and the widget would stay on its parent.
        teamSetUI->Base().DestroyData();
        teamSetUI->Base().Destroy();
    }
    cardListUI->DestroyData();
    cardListUI->Destroy();
}

void TeamCtl::EnterCardList(std::shared_ptr<CardListTarget> target) {
    SetCardListData(std::move(target));
    if (!cardListUI->root) cardListUI->InitUI();
    if (!cardListUI->root) return;
    ShowInSecondLevel(cardListUI->root.Get());
    cardListUI->InitData();
    gUIMgr->DidOpenUI(UIDef::UI_ID_CARD_LIST, cardListUI->root.Get());
}

void TeamCtl::ExitCardList() { cardListUI->DestroyData(); }

void TeamCtl::DestroyCardList() {
    cardListUI->DestroyData();
    cardListUI->Destroy();
}

void TeamCtl::SetCardListData(std::shared_ptr<CardListTarget> target) {
    // A null target casts to a null delegate without a warning, which is how a caller clears it. A
    // target of the wrong type warns and also ends up as null.
    auto delegate = std::dynamic_pointer_cast<CardListDelegate>(target);
    if (target && !delegate) engine::LogWarn("teamCtl: the card list was given a target that is no card list delegate");
    cardListData().SetTargetDelegate(std::move(delegate));
}

CardListUI* FindCardListUI() {
    TeamCtl* ctl = TeamCtl::Made();
    return ctl != nullptr ? ctl->cardListUI.get() : nullptr;
}

void RegisterTeamScreens(UIMgr& mgr) {
    mgr.Catalogue().Register<TeamCtlPort>([] { return std::make_unique<TeamCtl>(); });
    mgr.DeclareLayout(CardListUI::Layout());
    mgr.DeclareLayout(CardListSort::Layout());
    mgr.DeclareLayout(team_utils::SampleLayoutLookups());
    mgr.DeclareLayout(CardListSideBar::Layout());
    mgr.DeclareLayout(CardSaleView::Layout());
}
