/*
 * Fills one team with the best cards for a chosen stat, then closes its own pop-up. A tap on a
 * sort button runs Form, which rewrites the stored team, detaches the layer and calls the callback
 * last, so the opener finds the finished team. ChooseCards only picks; DoAutoForm writes, for the
 * team type that the opener must have saved in teamSetData beforehand. The layer is reused until
 * Destroy.
 */
#include "game/ui/team/teamset/team_auto_form.h"
#include "game/ui/screen_kit.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/ui/layout_reader.h"
#include "game/common/module_registry.h"
#include "game/data/data_manager.h"
#include "game/media/sound_manager.h"
#include "game/system/event/event_id.h"
#include "game/system/event/event_system.h"
#include "game/ui/team/cardlist/cardlist_const_def.h"
#include "game/ui/team/cardlist/cardlist_filter.h"
#include "game/ui/team/cardlist/cardlist_utils.h"
#include "game/ui/team/teamset/teamset_data.h"
#include "game/utils/utils.h"

namespace {

constexpr int kTeamSize = 5;

// Cards of one hero differ only in the last digit of their card id.
std::int64_t HeroOf(std::int64_t userCardId) {
    // Card ids 1231 and 1234 both give hero 123. A card missing from the store gives -1, so all
    // such cards count as one hero.
    const CardStore::Map& cards = gDataMgr->GetCardListData().GetCardList();
    auto it = cards.find(userCardId);
    return it != cards.end() ? it->second.cardId / 10 : -1;
}

}  // namespace

const LayoutLookups& TeamAutoForm::Layout() {
    static const LayoutLookups kLayout{"TeamAutoForm", "AutoForm.json", {
        {"btn_1", "Button"}, {"btn_2", "Button"}, {"btnCancel", "Button"},
    }};
    return kLayout;
}

engine::TouchGroup* TeamAutoForm::GetUILayer() {
    if (uiLayer) return uiLayer.Get();
    engine::RefPtr<engine::Widget> tree = engine::LoadLayout("AutoForm.json");
    if (!tree) return nullptr;
    uiLayer = engine::MakeRef<engine::TouchGroup>();
    // Borrowed pointer: it stays valid while uiLayer holds the tree, so Destroy clears both.
    root = tree.Get();
    uiLayer->AddWidget(tree);
    if (gUtils != nullptr) gUtils->SetLabelFont(root);
    auto* btnAttack = engine::FindWidget<engine::Widget>(*root, "btn_1", "AutoForm.json");
    auto* btnDefence = engine::FindWidget<engine::Widget>(*root, "btn_2", "AutoForm.json");
    auto* btnCancel = engine::FindWidget<engine::Widget>(*root, "btnCancel", "AutoForm.json");
    screen_kit::OnTouchEnded(btnAttack, [this] { Form(cardlist_const_def::SORT_BY_ATTACK); });
    screen_kit::OnTouchEnded(btnDefence, [this] { Form(cardlist_const_def::SORT_BY_DEFENCE); });
    screen_kit::OnTouchEnded(btnCancel, [this] {
        screen_kit::PlaySound(SoundMgr::EFFECT_CANCEL);
        RemoveUI();
    });
    return uiLayer.Get();
}

void TeamAutoForm::Destroy() {
    if (!uiLayer) return;
    uiLayer->RemoveFromParent(true);
    uiLayer.Reset();
    root = nullptr;
}

void TeamAutoForm::Form(int sortKind) {
    screen_kit::PlaySound(SoundMgr::EFFECT_CARD_FLY);
    DoAutoForm(sortKind);
    // The callback may replace itself; keep the one that runs alive meanwhile.
    auto callback = updateCallback;
    RemoveUI();
    if (callback) callback(true);
}

void TeamAutoForm::RemoveUI() {
    // The layer leaves the display, but uiLayer still holds it, so the next opening gets the same
    // widgets.
    if (uiLayer) uiLayer->RemoveFromParent(true);
    if (gEvent != nullptr) gEvent->Send(gEventId.E_NEWER_GUIDE_NEXT_STEP, engine::Value{{"nextStep", true}});
}

std::vector<std::int64_t> TeamAutoForm::ChooseCards(int teamType, int sortKind) {
    std::vector<std::int64_t> chosen;
    if (gDataMgr == nullptr) return chosen;
    // Taken before anything changes.
    const std::vector<TeamSlot> slots = cardlist_utils::fliterTeamCard();
    std::vector<std::int64_t> candidates = cardlist_filter::teamSetFliter();
    std::stable_sort(candidates.begin(), candidates.end(), cardlist_utils::tCardSortList(sortKind));
    std::vector<std::int64_t> heroes;
    for (std::int64_t id : candidates) {
        auto slot = std::find_if(slots.begin(), slots.end(), [id](const TeamSlot& s) { return s.nUserCardId == id; });
        // A card already in the team being formed stays eligible; one standing in another team is
        // passed over.
        if (slot != slots.end() && slot->nTeamType != teamType) continue;
        if (chosen.size() >= kTeamSize) continue;
        const std::int64_t hero = HeroOf(id);
        // Candidates come strongest first, so the first card met of a hero is its best and later
        // ones are dropped.
        if (std::find(heroes.begin(), heroes.end(), hero) != heroes.end()) continue;
        heroes.push_back(hero);
        chosen.push_back(id);
    }
    return chosen;
}

void TeamAutoForm::DoAutoForm(int sortKind) {
    if (gDataMgr == nullptr) return;
    const auto teamType = teamSetData().GetTeamInfo().teamType;
    if (!teamType) {
        engine::LogWarn("TeamAutoForm: no team type saved");
        return;
    }
    const std::vector<std::int64_t> chosen = ChooseCards(*teamType, sortKind);
    TeamListData& teams = gDataMgr->GetTeamListData();
    // All five positions are emptied first, because fewer than five cards may come back. With
    // three cards, the strongest goes to position 5 and the others to 4 and 3, while 1 and 2 must
    // not keep their old cards.
    for (int pos = 1; pos <= kTeamSize; ++pos) teams.SetUserCardId(*teamType, pos, std::nullopt);
    for (std::size_t k = 0; k < chosen.size(); ++k) {
        teams.SetUserCardId(*teamType, kTeamSize - static_cast<int>(k), chosen[k]);
    }
}

TeamAutoForm& teamAutoForm() { return ModuleRegistry::Get<TeamAutoForm>(); }
