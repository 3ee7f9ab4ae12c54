/*
 * Turns a tap on a listed card into a change of the player's teams. Taps from the table and from
 * the icon pages both look up the card by its list index and end in packageExcuteCellTouched,
 * which checks the rules first and writes only after all of them pass. The slot to fill comes from
 * the record given through SetTeamSetData, so that record must be set before a tap can succeed.
 * Afterwards the picker closes and the team set screen opens again.
 */
#include "game/ui/team/cardlist/delegate/teamset_delegate.h"

#include <vector>

#include "engine/log.h"
#include "engine/ui/button.h"
#include "game/common/module_registry.h"
#include "game/data/data_manager.h"
#include "game/system/event/event_id.h"
#include "game/system/event/event_system.h"
#include "game/ui/screen_kit.h"
#include "game/ui/team/cardlist/cardlist_const_def.h"
#include "game/ui/team/cardlist/cardlist_data.h"
#include "game/ui/team/cardlist/cardlist_utils.h"
#include "game/ui/ui_def.h"
#include "game/ui/ui_manager.h"
#include "game/ui/ui_ports.h"
#include "game/ui/message_box.h"

namespace {

// Maps a user card id to its card id; an id missing from the player's card list gives nothing,
// which the same-hero check treats as no conflict.
std::optional<std::int64_t> CardIdOf(std::int64_t userCardId) {
    if (gDataMgr == nullptr) return std::nullopt;
    const auto& cards = gDataMgr->GetCardListData().GetCardList();
    auto it = cards.find(userCardId);
    if (it == cards.end()) return std::nullopt;
    return it->second.cardId;
}

void Refuse(std::string_view text) {
    screen_kit::ShowBox(std::string(text));
}

bool GuideShows() { return gUIMgr != nullptr && gUIMgr->IsShowNewUserGuide(); }

// The same-hero check of one team for a card arriving at position `at`. The first slot of the
// same hero decides: the card itself passes, a card at `at` is the one leaving, any other refuses.
bool SameHeroAllowed(const std::vector<TeamSlot>& team, std::int64_t arriving, int at) {
    const auto family = CardIdOf(arriving);
    if (!family) return true;
    for (const TeamSlot& slot : team) {
        const auto other = CardIdOf(slot.nUserCardId);
        // HeroFamily drops the last digit, so 10123 and 10127 both give 1012 and clash. A clash at
        // `at` itself does not end the scan, because that card is being replaced; a later slot
        // with the same hero can still refuse.
        if (!other || TeamSetDelegate::HeroFamily(*other) != TeamSetDelegate::HeroFamily(*family)) continue;
        if (slot.nUserCardId == arriving) return true;
        if (slot.nPosition != at) return false;
    }
    return true;
}

std::vector<TeamSlot> SlotsOfTeam(int teamType) {
    std::vector<TeamSlot> team;
    for (const TeamSlot& slot : cardListData().tTeamList) {
        if (slot.nTeamType == teamType) team.push_back(slot);
    }
    return team;
}

}  // namespace

bool TeamSetDelegate::tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) {
    // A true from the base means the touch is already dealt with, so no card is placed for it.
    if (BaseDelegate::tableCellTouched(table, cell)) return true;
    excuteCellTouched(table, cell);
    return false;
}

void TeamSetDelegate::setTblvDataSource(engine::Widget* oNode, int idx) {
    if (oNode == nullptr) return;
    engine::Widget* shade = oNode->FindDescendant("panelShade");
    // Hidden before the lookups, so a node used earlier for another row does not keep its team
    // shade when this card is in no team.
    cardlist_utils::SetDetailTeamShade(shade, false, 0, 0);
    auto card = cardListData().GetLocalCardList().GetCardInfoByIndex(static_cast<std::size_t>(idx));
    if (!card) return;
    if (const TeamSlot* slot = cardListData().FindTeamSlot(card->userCardId)) {
        cardlist_utils::SetDetailTeamShade(shade, true, slot->nTeamType, slot->nPosition);
    }
}

void TeamSetDelegate::excuteCellTouched(engine::TableView*, engine::TableViewCell* cell) {
    if (cell == nullptr) return;
    auto card = cardListData().GetLocalCardList().GetCardInfoByIndex(static_cast<std::size_t>(cell->GetIdx()));
    if (card) packageExcuteCellTouched(*card);
}

void TeamSetDelegate::handlePageCellTouch(engine::Widget* sender, int pageNumber) {
    const auto idx = IconListIndex(sender, pageNumber);
    if (!idx) return;
    auto card = cardListData().GetLocalCardList().GetCardInfoByIndex(*idx);
    if (card) packageExcuteCellTouched(*card);
}

void TeamSetDelegate::FilterCard() {
    const auto& filters = getFilter();
    auto it = filters.find(UIDef::UI_ID_TEAM_SET);
    std::vector<std::int64_t> ids;
    if (it != filters.end() && it->second.main && gDataMgr != nullptr) {
        ids = it->second.main(gDataMgr->GetCardListData().GetCardListArray());
    }
    // The first call still needs ids intact for the second, so only the last one may move it.
    // Without a filter or data manager both lists become empty.
    cardListData().SetSourceCardList(ids);
    cardListData().SetLocalCardListData(std::move(ids));
}

void TeamSetDelegate::SetPanelLayout() {
    engine::Widget* root = getRoot();
    engine::Widget* panel = root != nullptr ? root->FindDescendant("panelConfirm") : nullptr;
    if (panel == nullptr) return;
    panel->SetVisible(true);
    if (auto* back = dynamic_cast<engine::Button*>(panel->FindDescendant("btnBack"))) back->SetTitleText("取消");
    for (const char* name : {"lblMark", "lblCount"}) {
        if (engine::Widget* w = panel->FindDescendant(name)) w->SetVisible(false);
    }
}

void TeamSetDelegate::BtnConfirmDelegate() {
    if (gUIMgr == nullptr) return;
    gUIMgr->CloseCardListUI();
    gUIMgr->OpenTeamSetUI(TeamSetArgs{});
}

bool TeamSetDelegate::packageExcuteCellTouched(const CardInfoListResp& tCardInfo) {
    // teamSetData_ is a plain pointer that this class does not own: whoever sets it must keep the
    // record alive or set null again.
    if (gDataMgr == nullptr || gUIMgr == nullptr || teamSetData_ == nullptr) {
        engine::LogError("TeamSetDelegate[packageExcuteCellTouched] no team slot recorded");
        return false;
    }
    const TeamSetSlotRecord::TeamInfo tapped = teamSetData_->GetTeamInfo();
    TeamListData& teams = gDataMgr->GetTeamListData();
    const std::optional<std::int64_t> current = teams.GetUserCardId(tapped.teamType, tapped.position);
    const std::int64_t touched = tCardInfo.userCardId;

    // The touched card's own slot: the last entry naming it.
    int fromTeam = 0, fromPos = 0;
    for (const TeamSlot& slot : cardListData().tTeamList) {
        if (slot.nUserCardId == touched) {
            fromTeam = slot.nTeamType;
            fromPos = slot.nPosition;
        }
    }
    // Position 5 is the general's slot. With the tapped slot empty there is no card to send back,
    // so taking the touched card out of position 5 would leave that place empty.
    if (fromPos == 5 && !current) {
        Refuse(kGeneralEmpty);
        return false;
    }
    if (!SameHeroAllowed(SlotsOfTeam(tapped.teamType), touched, tapped.position)) {
        Refuse(kSameHero);
        return false;
    }
    // The swap also brings the tapped slot's card into the touched card's team, so that team gets
    // the same check at fromPos. With no former team or an empty tapped slot, nothing travels back
    // and the check is skipped.
    if (fromTeam != 0 && current && !SameHeroAllowed(SlotsOfTeam(fromTeam), *current, fromPos)) {
        Refuse(kSameHero);
        return false;
    }

    if (GuideShows() && gEvent != nullptr) gEvent->Send(EventId::E_NEWER_GUIDE_NEXT_STEP, engine::Value{{"nextStep", true}});
    // The slot's old card had to be read into current before this write. Example: A stands at team
    // 1 position 2, the tapped slot, and B at team 2 position 4 is touched; B goes to 1/2 here,
    // then A to 2/4 below.
    teams.SetUserCardId(tapped.teamType, tapped.position, touched);
    if (fromTeam != 0 || fromPos != 0) {
        teamSetData_->SetNonCurTmUpdated(true);
        teamSetData_->SetNonCurTeamType(fromTeam);
        // The card of the tapped slot takes the touched card's old place (or leaves it empty);
        // when the card was already in the tapped slot nothing moves.
        if (fromTeam != tapped.teamType || fromPos != tapped.position) teams.SetUserCardId(fromTeam, fromPos, current);
    }
    gUIMgr->CloseCardListUI();
    TeamSetArgs args;
    args.closeCallback = [] {
        if (gUIMgr != nullptr) gUIMgr->CloseTeamSetUI();
    };
    gUIMgr->OpenTeamSetUI(args);
    if (GuideShows()) {
        MainSceneCtlPort* main = gUIMgr->GetMainSceneCtl();
        gUIMgr->DidOpenUI(UIDef::UI_ID_MAIN_SCENE, main != nullptr ? main->GetRoot() : nullptr);
    }
    return true;
}

namespace {
// Made when the module is first used, dropped with the other single instances.
struct TeamSetDelegateHolder {
    std::shared_ptr<TeamSetDelegate> object = std::make_shared<TeamSetDelegate>();
};
}  // namespace

// The caller gets a shared pointer, so a kept copy holds the object alive even after the holder is
// dropped.
std::shared_ptr<TeamSetDelegate> teamSetDelegate() { return ModuleRegistry::Get<TeamSetDelegateHolder>().object; }
