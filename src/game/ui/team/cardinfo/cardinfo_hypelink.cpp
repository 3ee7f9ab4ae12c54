/*
 * Takes the player from a card to the training module. Each link stores the card id in userCardId,
 * requests the module on a tab, then asks the card list's target delegate to open that card.
 */
#include "game/ui/team/cardinfo/cardinfo_hypelink.h"

#include "game/common/module_registry.h"
#include "game/ui/team/cardlist/cardlist_data.h"
#include "game/ui/team/cardlist/delegate/train_delegate.h"
#include "game/ui/ui_manager.h"

namespace {

constexpr int kTrainModule = 3;

void LocateSubject(std::int64_t userCardId) {
    // Only a training delegate can open a training page; another target has nothing to do.
    if (auto* train = dynamic_cast<TrainDelegate*>(cardListData().GetTargetDelegate())) train->HypeLinkLocateSubject(userCardId);
}

}  // namespace

void CardInfoHypeLink::linkToTrain(int tabSetId) {
    if (gUIMgr != nullptr) gUIMgr->RequestHypeLinkForModule(engine::Value(kTrainModule), engine::Value(tabSetId));
}

void CardInfoHypeLink::linkToHeroFromTrain() { LocateSubject(userCardId); }
void CardInfoHypeLink::linkToSkillFromTrain() { LocateSubject(userCardId); }

void CardInfoHypeLink::doLinkByLevel(std::int64_t id, bool bHeroStrengthen) {
    // This return comes before the id is stored, so a held-back card leaves the remembered id and
    // the current screen as they were.
    if (gUIMgr != nullptr && id == gUIMgr->GetMainCardId(UIMgr::CARD_ID_OF_SUNSHANGXIANG) && gUIMgr->IsLimtToCard()) return;
    userCardId = id;
    linkToTrain(bHeroStrengthen ? kTabCardStrengthen : kTabCardAdvance);
    // Must follow the request, because the cast in LocateSubject ignores any delegate that is not
    // a TrainDelegate.
    linkToHeroFromTrain();
}

void CardInfoHypeLink::doLinkBySkill(std::int64_t id) {
    userCardId = id;
    linkToTrain(kTabSkillStrengthen);
    linkToSkillFromTrain();
}

CardInfoHypeLink& cardInfoHypeLink() { return ModuleRegistry::Get<CardInfoHypeLink>(); }
