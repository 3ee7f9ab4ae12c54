/*
 * Runs a sale from the chosen cards to the server's reply. BtnConfirmDelegate hands the selection
 * to the controller, which works out count and gold, builds the dialog and binds its buttons.
 * Confirming sends the ids and closes the dialog at once; the outcome arrives later as an event in
 * netCardSold, which resets the choice and the list. The reply listener is registered when the
 * dialog opens, so it is in place before a request can go out.
 */
#include "game/ui/team/cardlist/delegate/card_sale.h"
#include "game/ui/screen_kit.h"

#include <fmt/format.h>

#include "engine/log.h"
#include "engine/ui/layout_reader.h"
#include "game/common/module_registry.h"
#include "game/data/data_manager.h"
#include "game/data/reader/card_reader.h"
#include "game/data/reader/error_code_reader.h"
#include "game/media/sound_manager.h"
#include "game/net/net_request.h"
#include "game/net/proto_id.h"
#include "game/system/event/event_system.h"
#include "game/ui/team/cardlist/cardlist_ui.h"
#include "game/ui/team/team_ctl.h"
#include "game/ui/ui_def.h"
#include "game/ui/ui_manager.h"

namespace {

// With a null root, or a name that is missing or not a button, nothing is bound and no error is
// raised.
void OnRelease(engine::Widget* root, const char* name, std::function<void()> action) {
    auto* btn = root != nullptr ? dynamic_cast<engine::Button*>(root->FindDescendant(name)) : nullptr;
    if (btn == nullptr) return;
    screen_kit::OnTouchEnded(btn, std::move(action));
}

}  // namespace

// --- record -----------------------------------------------------------------------------------

std::int64_t CardSaleData::CalcGold() const {
    // Cards priced 100 and 250 plus one no longer in the store add up to 350. Only the design
    // price of the card's kind counts, not its level; a missing row or price adds 0.
    if (!standardArray || gDataMgr == nullptr) return 0;
    std::int64_t gold = 0;
    const auto& cards = gDataMgr->GetCardListData().GetCardList();
    for (std::int64_t id : standardArray->chosen()) {
        auto it = cards.find(id);
        if (it == cards.end()) continue;  // sold meanwhile: it brings nothing
        const engine::Value* row = CardReader::Get(engine::Value(it->second.cardId));
        gold += row != nullptr ? engine::GetInt(*row, "price", 0) : 0;
    }
    return gold;
}

// --- view -------------------------------------------------------------------------------------

const LayoutLookups& CardSaleView::Layout() {
    // The label and button names are the same strings that the setters and SetTargetAction look
    // up, so a rename has to be made in both places.
    static const LayoutLookups kLayout{"CardSaleView", std::string(kLayoutFile), {
        {"panelDialog", "Panel"}, {"lblGold", "Label"}, {"lblCount", "Label"},
        {"btnConfirm", "Button"}, {"btnCancel", "Button"},
    }};
    return kLayout;
}

bool CardSaleView::Init() {
    root = engine::LoadLayout(std::string(kLayoutFile));
    if (!root) {
        engine::LogError("cardSaleView: layout {} does not load", kLayoutFile);
        return false;
    }
    uiLayer = engine::MakeRef<engine::TouchGroup>();
    uiLayer->AddWidget(root);
    return true;
}

void CardSaleView::SetGoldValue(std::int64_t goldValue) {
    if (auto* l = root ? dynamic_cast<engine::Label*>(root->FindDescendant("lblGold")) : nullptr) l->SetText(std::to_string(goldValue));
}

void CardSaleView::SetCardCount(int cardCount) {
    if (auto* l = root ? dynamic_cast<engine::Label*>(root->FindDescendant("lblCount")) : nullptr) {
        l->SetText(fmt::format("共出售英雄：{}", cardCount));
    }
}

void CardSaleView::Destroy() {
    // The layer has to leave its parent before the reference is dropped. A second call finds the
    // pointer empty and does nothing, which lets the controller close a dialog that was never
    // opened.
    if (uiLayer) uiLayer->RemoveFromParent(true);
    uiLayer.Reset();
    root.Reset();
}

// --- controller -------------------------------------------------------------------------------

bool CardSaleViewCtl::Init(const StandardArray& selection) {
    // The view comes first: if the layout fails, neither the data nor the buttons are touched.
    if (!view.Init()) return false;
    data.Init(selection);
    view.SetGoldValue(data.CalcGold());
    view.SetCardCount(data.CalcCardCount());
    SetTargetAction();
    return true;
}

void CardSaleViewCtl::SetTargetAction() {
    // The button actions hold a plain pointer to this controller, so it must outlive the dialog;
    // the sale object's destructor closes the dialog for that reason.
    OnRelease(view.GetRoot(), "btnConfirm", [this] {
        screen_kit::PlaySound(SoundMgr::EFFECT_GET_GOLD);
        EventAction();
    });
    OnRelease(view.GetRoot(), "btnCancel", [this] {
        screen_kit::PlaySound(SoundMgr::EFFECT_CANCEL);
        Destroy();
    });
}

void CardSaleViewCtl::Destroy() {
    view.Destroy();
    data.Destroy();
}

void CardSaleViewCtl::EventAction() {
    // The ids are gathered before Destroy, which empties the selection. The dialog closes even
    // when there is no network object and nothing is sent.
    engine::Value ids = engine::Value::array();
    if (data.standardArray) {
        for (std::int64_t id : data.standardArray->chosen()) ids.push_back(id);
    }
    if (gNetReq != nullptr) gNetReq->ReqCardSold(ids);
    Destroy();
}

// --- sale object ------------------------------------------------------------------------------

CardSaleDelegate::CardSaleDelegate() : TrainDelegate(UIDef::UI_ID_TRAIN_CARD_SALE) {}

CardSaleDelegate::~CardSaleDelegate() {
    // The event system was given a plain pointer to this object, so the registration must not
    // outlast it.
    if (gEvent != nullptr) gEvent->Remove(ProtoId::NE_CARD_SOLD_RESP, this, &CardSaleDelegate::netCardSold);
    controller.Destroy();
}

void CardSaleDelegate::BtnConfirmDelegate() {
    // Reached without the object: the one sale object is found by name.
    std::shared_ptr<CardSaleDelegate> self = cardSaleInstance();
    screen_kit::PlaySound(SoundMgr::EFFECT_POP_WINDOW);
    StandardArray* chosen = self->getAlreadySelectedCard();
    if (chosen == nullptr || chosen->length() < 1 || gUIMgr == nullptr) return;
    // Closes a dialog still open from an earlier tap, so that two never lie on top of each other.
    self->controller.Destroy();
    if (!self->controller.Init(*chosen)) return;
    gUIMgr->AddToTopLayer(engine::RefPtr<engine::Node>(self->controller.View().GetUILayer()));
    if (gEvent != nullptr) {
        // Cancelling the dialog leaves the listener registered; removing it first keeps one
        // registration per object, so a reply is not handled twice.
        gEvent->Remove(ProtoId::NE_CARD_SOLD_RESP, self.get(), &CardSaleDelegate::netCardSold);
        gEvent->Reg(ProtoId::NE_CARD_SOLD_RESP, self.get(), &CardSaleDelegate::netCardSold, "netCardSold");
    }
}

void CardSaleDelegate::netCardSold(const EventArg& arg) {
    if (gEvent != nullptr) gEvent->Remove(ProtoId::NE_CARD_SOLD_RESP, this, &CardSaleDelegate::netCardSold);
    const engine::Value& msg = arg.Data();
    // A reply that is no object, or has no readable result, counts as a failure and shows the
    // error box. The steps after it run either way.
    const bool ok = msg.is_object() && engine::GetBool(msg, "result").value_or(false);
    if (!ok) screen_kit::ShowErrorBox(msg);
    // The choice is emptied before the list and the confirm panel are redone, so setPanelConfirm
    // finds nothing chosen and hides btnBack.
    setAlreadySelectedCard(12);
    BtnTrain(UIDef::UI_ID_TRAIN_CARD_SALE);
    setPanelConfirm();
}

void CardSaleDelegate::setPanelConfirm() {
    // The base version runs first, so that the hiding below has the last word on btnBack. A null
    // choice is treated like an empty one.
    TrainDelegate::setPanelConfirm();
    StandardArray* chosen = getAlreadySelectedCard();
    if (chosen != nullptr && !chosen->isEmpty()) return;
    engine::Widget* root = getRoot();
    if (engine::Widget* back = root != nullptr ? root->FindDescendant("btnBack") : nullptr) {
        back->SetTouchEnabled(false);
        back->SetVisible(false);
    }
}

void CardSaleDelegate::SetSubjectPanelLayout(int nFilterType) {
    // Must come before FindCardListUI: on first use it builds the picker through getRoot, and the
    // container exists only then.
    engine::Widget* panel = getPanelButton(nFilterType);
    CardListUI* ui = FindCardListUI();
    engine::Widget* container = ui != nullptr ? ui->GetPanelOfButton() : nullptr;
    // A panel that already has a parent is left where it is. Otherwise the container is emptied
    // first, so it holds one button panel at a time.
    if (panel != nullptr && panel->GetParent() == nullptr && container != nullptr) {
        container->RemoveAllChildren(true);
        container->AddChild(engine::RefPtr<engine::Node>(panel));
    }
    setPanelConfirm();
}

namespace {
struct CardSaleHolder {
    // Made as a shared object because the icon listeners take weak references to it; the holder's
    // own reference keeps it alive while the picker uses another delegate.
    std::shared_ptr<CardSaleDelegate> object = std::make_shared<CardSaleDelegate>();
};
}  // namespace

std::shared_ptr<CardSaleDelegate> cardSaleInstance() { return ModuleRegistry::Get<CardSaleHolder>().object; }
