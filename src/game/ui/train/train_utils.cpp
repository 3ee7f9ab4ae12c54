/*
 * Builds the sorted offering list, the card pictures and the effects of the training pages, and
 * runs the purchase of a charm. The purchase is a chain over one shared record: ReqPropInfo stores
 * panel, charm and callback there, locks the OK button and asks for the price; the price reply
 * fills the panel through ShowPropBuy, which unlocks OK; a press sends the order, and its reply
 * either leaves through the callback or shows the error. Since there is one record, a new
 * ReqPropInfo call replaces whatever purchase was pending.
 */
#include "game/ui/train/train_utils.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

#include "engine/clock.h"
#include "engine/scene.h"
#include "engine/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image_widgets.h"
#include "engine/ui/label_widgets.h"
#include "engine/ui/panel.h"
#include "engine/value.h"
#include "game/common/path_cfg.h"
#include "game/data/addition/addition_mgr.h"
#include "game/data/data_manager.h"
#include "game/data/reader/card_reader.h"
#include "game/data/reader/card_res_reader.h"
#include "game/data/reader/error_code_reader.h"
#include "game/data/reader/item_prop_reader.h"
#include "game/media/sound_manager.h"
#include "game/net/net_request.h"
#include "game/net/proto_id.h"
#include "game/net/request_owners.h"
#include "game/system/event/event_system.h"
#include "game/ui/common/picture_node.h"
#include "game/ui/screen_kit.h"
#include "game/ui/team/cardlist/cardlist_const_def.h"
#include "game/ui/team/cardlist/cardlist_filter.h"
#include "game/ui/team/cardlist/cardlist_utils.h"
#include "game/ui/team/cardlist/delegate/train_delegate.h"
#include "game/ui/team/team_utils.h"
#include "game/ui/train/train_data.h"
#include "game/ui/train/train_ui_support.h"
#include "game/ui/ui_manager.h"

namespace train_utils {

namespace {

// Returns 0 for an unknown card or a missing table row. `level` is written only once the card is
// found, so the caller must set it beforehand.
std::int64_t RarityOf(std::int64_t userCardId, std::int64_t* level) {
    const auto card = gDataMgr->GetCardListData().GetCardInfo(engine::Value(userCardId));
    if (!card) return 0;
    *level = card->level;
    const engine::Value* row = CardReader::Get(engine::Value(card->cardId));
    return row != nullptr ? engine::GetInt(*row, "rarity").value_or(0) : 0;
}

// The one-key order: lower rarity first, then lower level.
void DoCardSort(std::vector<std::int64_t>& ids) {
    struct Key {
        std::int64_t rarity, level;
    };
    // The keys are gathered before sorting, so the comparator makes no card or table look-up.
    std::map<std::int64_t, Key> keys;
    for (std::int64_t id : ids) {
        Key k{0, 0};
        k.rarity = RarityOf(id, &k.level);
        keys[id] = k;
    }
    // Cards with rarity/level 3/1, 2/40 and 2/5 come out as 2/5, 2/40, 3/1; full ties keep the
    // order they came in.
    std::stable_sort(ids.begin(), ids.end(), [&keys](std::int64_t a, std::int64_t b) {
        const Key& ka = keys[a];
        const Key& kb = keys[b];
        return ka.rarity != kb.rarity ? ka.rarity < kb.rarity : ka.level < kb.level;
    });
}

// The one purchase in progress: the panel it fills, its charm and where Cancel leads.
struct CharmPurchase {
    engine::Widget* panel = nullptr;
    std::int64_t propId = 0;
    std::function<void()> closeCallback;
};
// The record's address doubles as the owner in the event registrations and the buy request, so it
// must stay one fixed object.
CharmPurchase& Purchase() {
    static CharmPurchase p;
    return p;
}

engine::Button* BuyButton(const char* name) {
    return train_ui::Find<engine::Button>(Purchase().panel, name, "TrainTips.json");
}

// Runs once the price reply is in. A missing item row leaves name and description empty, yet the
// purchase can still go on.
void ShowPropBuy(double unitPrice) {
    CharmPurchase& p = Purchase();
    const engine::Value* item = ItemPropReader::Get(engine::Value(p.propId));
    if (auto* name = train_ui::Find<engine::Label>(p.panel, "lblPropName", "TrainTips.json")) {
        name->SetText(item != nullptr ? engine::GetString(*item, "itemName", "") : "");
    }
    if (auto* desc = train_ui::Find<engine::Label>(p.panel, "lblPropDesc", "TrainTips.json")) {
        desc->SetText(item != nullptr ? engine::GetString(*item, "description", "") : "");
    }
    if (auto* icon = train_ui::Find<engine::ImageView>(p.panel, "imgIcon", "TrainTips.json")) {
        icon->LoadTexture(fmt::format("{}/{}.png", gPropsPath, p.propId));
    }
    // Without the addition manager the full price is shown. The discount affects only this label:
    // the order below carries the undiscounted unit price.
    const double discount = gAdditionMgr != nullptr ? gAdditionMgr->VipPrivilege.shopDiscount : 1.0;
    if (auto* price = train_ui::Find<engine::Label>(p.panel, "lblPrice", "TrainTips.json")) {
        price->SetText(CharmPriceText(unitPrice, discount));
    }
    engine::Button* ok = BuyButton("btnOk");
    if (ok == nullptr) return;
    team_utils::SetButtonEnabled(ok, true);
    ok->SetBright(true);
    train_ui::OnEnded(ok, [unitPrice] {
        screen_kit::PlaySound(SoundMgr::EFFECT_BTN_CLICK);
        // Read at press time rather than captured, so the order names the charm of the current
        // purchase.
        CharmPurchase& cur = Purchase();
        const std::int64_t serial = gDataMgr->GetSerialId();
        const engine::Value order{{"id", cur.propId},
                                  {"price", unitPrice},
                                  {"count", DEFAULT_COUNT},
                                  {"storeType", 1},
                                  {"orderSerialId", fmt::format("{}{}", serial, engine::Now())}};
        // Registered only on the press and removed by the first reply of its own; a reply that
        // belongs to another requester leaves the listener waiting.
        gEvent->Reg(ProtoId::NE_BUYGOODS_RESP, &cur, "TrainBuyGoodsResp", [](const EventArg& arg) {
            CharmPurchase& me = Purchase();
            if (!gRequestOwners().IsOwnReply(ProtoId::NE_BUYGOODS_RESP, &me)) return;
            gEvent->Remove(ProtoId::NE_BUYGOODS_RESP, &me, "TrainBuyGoodsResp");
            const engine::Value reply = arg.Data();
            if (engine::GetBool(reply, "result").value_or(false)) {
                screen_kit::ShowBox("购买成功");
                // On success the callback leads away from the panel; after an error the panel
                // stays and OK keeps its handler, so the player can press again.
                if (me.closeCallback) me.closeCallback();
                return;
            }
            screen_kit::ShowErrorBox(reply);
        });
        gNetReq->ReqBuyGoods(order, &cur);
    });
}

}  // namespace

// Rounds up to a whole number: 30 x 1 x 0.75 is 22.5 and shows 23. A result that does not convert
// to an integer shows 0.
std::string CharmPriceText(double unitPrice, double shopDiscount) {
    const double price = unitPrice * DEFAULT_COUNT * shopDiscount;
    // a tiny tolerance keeps 25 x 0.8 at 20 in spite of binary fractions
    return fmt::format("{}", engine::TruncatedInt(std::ceil(price - 1e-9)).value_or(0));
}

std::vector<std::int64_t> OneKeyFilterCard(int kindUid, std::int64_t mainUserCardId) {
    const auto& filters = cardlist_filter::tFilterList();
    auto it = filters.find(kindUid);
    // An unknown kind, one without an offer function, or absent game data gives an empty list.
    if (it == filters.end() || !it->second.offer || gDataMgr == nullptr) return {};
    std::vector<std::int64_t> ids =
        it->second.offer(gDataMgr->GetCardListData().GetCardListArray(), cardlist_utils::fliterTeamCard(), mainUserCardId);
    ids = cardlist_filter::ApplyCardFilter(cardlist_const_def::F_IRON_SILVER_CARD, ids);
    DoCardSort(ids);
    return ids;
}

void SetMainCardImage(engine::Widget* panel, const TrainCardInfo& cardInfo) {
    if (panel == nullptr) return;
    engine::RefPtr<engine::Node> picture =
        common_ui::MakePictureNode(CardResReader::GetMiddleCard(engine::Value(cardInfo.cardId), engine::Value(cardInfo.level)));
    if (!picture) return;
    picture->SetPosition(screen_kit::SlotCentre(*panel));
    panel->AddNode(picture, -1);
}

void SubjectOpenCardList(int kindUid, std::int64_t mainUserCardId) {
    if (gUIMgr == nullptr) return;
    auto target = std::make_shared<TrainDelegate>(kindUid);
    // The target is filtered before the picker receives it, and the panel layout is set only after
    // the picker has been opened.
    target->FilterSubjectCard(kindUid, mainUserCardId);
    gUIMgr->OpenCardListUI(target);
    target->SetSubjectPanelLayout(kindUid);
}

engine::RefPtr<engine::Node> CreateWhiteLayer() {
    return engine::MakeRef<engine::ColorLayer>(engine::Color4{255, 255, 255, 255}, engine::Size{165, 433});
}

void PlayEffect(const std::string& effectName, std::function<void()> callback) {
    std::shared_ptr<TrainEffectViewPort> effect = gUIMgr != nullptr ? gUIMgr->LoadTrainEffects() : nullptr;
    if (!effect) {
        // With no effect view to wait for, the callback runs at once, so a sequence that hangs on
        // it still continues.
        if (callback) callback();
        return;
    }
    effect->setEffectName(effectName);
    effect->setUnloadDelegate(std::move(callback));
    gUIMgr->AddToTopLayer(effect->loadView());
}

void ReqPropInfo(engine::Widget* buyPanel, std::int64_t propId, std::function<void()> closeCallback) {
    CharmPurchase& p = Purchase();
    // Listeners of an earlier purchase go first: they share this record, and a late buy reply
    // would otherwise call the new closeCallback.
    if (gEvent != nullptr) {
        gEvent->Remove(ProtoId::NE_STOREPROP_RESP, &p, "TrainStorePropResp");
        gEvent->Remove(ProtoId::NE_BUYGOODS_RESP, &p, "TrainBuyGoodsResp");
    }
    p.panel = buyPanel;
    p.propId = propId;
    p.closeCallback = std::move(closeCallback);
    if (engine::Button* ok = BuyButton("btnOk")) {
        // no purchase before the charm's price is known
        ok->AddTouchEventListener(nullptr);
        team_utils::SetButtonEnabled(ok, false);
        ok->SetBright(false);
    }
    train_ui::OnEnded(BuyButton("btnCancel"), [] {
        screen_kit::PlaySound(SoundMgr::EFFECT_CANCEL);
        if (Purchase().closeCallback) Purchase().closeCallback();
    });
    gEvent->Reg(ProtoId::NE_STOREPROP_RESP, &p, "TrainStorePropResp", [](const EventArg& arg) {
        CharmPurchase& me = Purchase();
        const engine::Value data = arg.Data();
        const auto goods = engine::GetInt(data, "Goods_Id");
        // The listener stays registered after such a reply; one that carries no Goods_Id counts as
        // this charm's.
        if (goods && *goods != me.propId) return;  // another charm's price
        gEvent->Remove(ProtoId::NE_STOREPROP_RESP, &me, "TrainStorePropResp");
        const auto unit = engine::AsNumber(engine::GetOr(data, "Recharge_Coin"));
        // The listener is already gone here, so OK stays locked and only Cancel leads out.
        if (!unit) {
            engine::LogError("train_utils: the price of charm {} has no Recharge_Coin", me.propId);
            return;
        }
        ShowPropBuy(*unit);
    });
    // Sent last, when the listener that will receive the price is already in place.
    gNetReq->StorePorpReq(engine::Value(propId));
}

}  // namespace train_utils
