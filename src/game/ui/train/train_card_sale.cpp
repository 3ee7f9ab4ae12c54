/*
 * Opens the card list picker for selling cards, using the shared sale delegate in place of a page
 * view.
 */
#include "game/ui/train/train_card_sale.h"

#include "game/ui/screen_kit.h"
#include "game/ui/team/cardlist/delegate/card_sale.h"
#include "game/ui/ui_def.h"
#include "game/ui/ui_manager.h"
#include "game/ui/message_box.h"

TrainCardSale::TrainCardSale() : TrainBaseUI(UIDef::UI_ID_TRAIN_CARD_SALE) {}

// The main card is not needed: every card in no team is offered.
void TrainCardSale::SubjectOpenEntityList(int nFliterType, std::int64_t) {
    std::shared_ptr<CardSaleDelegate> sale = cardSaleInstance();
    if (!sale || gUIMgr == nullptr) return;
    // The selection is replaced on each opening, so earlier picks are dropped; filtering must come
    // before the count is read.
    sale->setAlreadySelectedCard(kCapacity);
    sale->FilterSubjectCard(nFliterType);
    if (sale->getCardCount() == 0) {
        screen_kit::ShowBox(std::string(kNoCandidate));
        return;
    }
    gUIMgr->OpenCardListUI(sale);
    sale->SetOfferPanelLayout(nFliterType);
}
