/*
 * Runs the potion tip as two flows that start in Confirm. If the chosen potion is held, one is
 * used, and the reply closes the tip and reports the result. If none is held, the store is asked
 * for an offer, whose reply opens a purchase box over the tip; a successful purchase refreshes the
 * counts and leaves the tip open. Replies arrive through the event system, so each registration is
 * paired with a flag that tells Destroy what is left to remove. The purchase registration has a
 * life of its own, because it outlasts the box while an answer is awaited.
 */
#include "game/ui/common/recover_tip_ui.h"

#include <fmt/format.h>

#include "engine/clock.h"
#include "engine/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image_widgets.h"
#include "engine/ui/label_widgets.h"
#include "engine/ui/layout_reader.h"
#include "engine/ui/panel.h"
#include "game/common/path_cfg.h"
#include "game/data/data_manager.h"
#include "game/data/prop_list_data.h"
#include "game/data/data_links.h"
#include "game/data/reader/item_prop_reader.h"
#include "game/media/sound_manager.h"
#include "game/net/net_request.h"
#include "game/net/proto_id.h"
#include "game/net/request_owners.h"
#include "game/system/event/event_system.h"
#include "game/ui/common/picture_node.h"
#include "game/ui/screen_kit.h"
#include "game/ui/ui_ctl.h"
#include "game/ui/ui_manager.h"
#include "game/ui/message_box.h"

namespace {

// Reads as 0 without a data manager, which sends Confirm down the store path.
std::int64_t HeldCount(std::int64_t itemId) {
    return gDataMgr != nullptr ? gDataMgr->GetPropListdata().GetPropCountById(itemId) : 0;
}

// Adds a new picture node at each call and removes none, so it is meant for an image that has just
// been loaded.
void AttachSmallPic(engine::Widget& image, std::int64_t itemId) {
    image.AddNode(common_ui::MakePictureNode(ItemPropReader::GetSmallPic(engine::Value(itemId))));
}

std::string ItemText(std::int64_t itemId, std::string_view column) {
    const engine::Value* row = ItemPropReader::Get(engine::Value(itemId));
    return row != nullptr ? engine::GetString(*row, column, "") : std::string();
}

}  // namespace

const LayoutLookups& RecoverTipUI::Layout() {
    // Built once, at the first call: 3 fixed widgets plus 4 for each of the 3 potion panels, 15
    // lookups in all.
    static const LayoutLookups kLayout = [] {
        LayoutLookups l{"RecoverTipUI", kLayoutFile, {{"lblTitle", "Label"}, {"btnOk", "Button"}, {"btnCancel", "Button"}}};
        for (int i = 1; i <= kPotions; ++i) {
            const std::string panel = "panelItem" + std::to_string(i);
            l.widgets.push_back({panel, "Panel"});
            for (auto [name, kind] : {std::pair{"lblItemName", "Label"}, {"imgItemBg", "ImageView"}, {"lblCount", "Label"}}) {
                l.widgets.push_back({panel + "/" + name, kind});
            }
        }
        return l;
    }();
    return kLayout;
}

const LayoutLookups& RecoverTipUI::BuyLayout() {
    static const LayoutLookups kLayout{"RecoverTipUI", kBuyLayoutFile, {
        {"lblPropName", "Label"},
        {"lblPropDesc", "Label"},
        {"imgIcon", "ImageView"},
        {"lblPrice", "Label"},
        {"btnOk", "Button"},
        {"btnCancel", "Button"},
    }};
    return kLayout;
}

// The position in the array is the panel number less one, so reordering the ids moves the potions
// on screen. A kind other than BP gets the AP set.
const std::array<std::int64_t, RecoverTipUI::kPotions>& RecoverTipUI::PotionsOf(int kind) {
    static constexpr std::array<std::int64_t, kPotions> kAp{91004, 91005, 91006};
    static constexpr std::array<std::int64_t, kPotions> kBp{91001, 91002, 91003};
    return kind == RECOVER_TYPE_BP ? kBp : kAp;
}

const char* RecoverTipUI::TitleOf(int kind) {
    return kind == RECOVER_TYPE_BP ? "能量点不足，是否使用道具恢复？" : "体力点不足，是否使用道具恢复？";
}

std::string RecoverTipUI::OrderSerial(std::int64_t serialId, std::int64_t seconds) {
    // No separator goes between the two: serial 12 at second 1700000000 gives "121700000000".
    return fmt::format("{}{}", serialId, seconds);
}

RecoverTipUI::RecoverTipUI() : UIBase(kLayoutFile) {}

// Destroy clears both flags, so a tip that was closed normally does not run it again here.
RecoverTipUI::~RecoverTipUI() {
    // a tip dropped while shown (the client's end) leaves nothing registered
    if (registered_ || buyRegistered_) Destroy();
}

void RecoverTipUI::Init(engine::RefPtr<engine::Widget> root, int kind) {
    UIBase::Init(std::move(root));
    // Any value but BP is stored as AP, so a kind of 5 becomes 1. This and the title have to be
    // set before InitUI, which reads both.
    nRecoverType = kind == RECOVER_TYPE_BP ? RECOVER_TYPE_BP : RECOVER_TYPE_AP;
    strTipTitle = TitleOf(nRecoverType);
    InitUI();
    InitEvents();
    // Made once but attached to nothing until the first Select.
    oSpriteForSelected = engine::Sprite::Create(gImagesPath + "/common_2/pub_btn_goods_01.png");
    screen_kit::PlaySound(SoundMgr::EFFECT_POP_WINDOW);
}

void RecoverTipUI::InitUI() {
    Find<engine::Label>("lblTitle")->SetText(strTipTitle);
    const auto& potions = PotionsOf(nRecoverType);
    for (int i = 1; i <= kPotions; ++i) {
        auto* panel = Find<engine::Panel>("panelItem" + std::to_string(i));
        const std::int64_t itemId = potions[static_cast<std::size_t>(i - 1)];
        engine::FindWidget<engine::Label>(*panel, "lblItemName", kLayoutFile)->SetText(ItemText(itemId, "itemName"));
        AttachSmallPic(*engine::FindWidget<engine::ImageView>(*panel, "imgItemBg", kLayoutFile), itemId);
        panel->SetTag(i);
        panel->SetTouchEnabled(true);
        // The panel number counts from 1 and is captured by value, since the loop variable is gone
        // when the touch comes.
        screen_kit::OnTouchEnded(panel, AliveToken(), [this, i] { Select(i); });
    }
    RefreshCounts();
    screen_kit::OnTouchEnded(Find<engine::Button>("btnOk"), AliveToken(), [this] { Confirm(); });
}

void RecoverTipUI::RefreshCounts() {
    // The labels are found under the root panel, so without one there is nothing to refresh.
    if (!rootPanel) return;
    const auto& potions = PotionsOf(nRecoverType);
    for (int i = 1; i <= kPotions; ++i) {
        Find<engine::Label>("panelItem" + std::to_string(i) + "/lblCount")
            ->SetText(std::to_string(HeldCount(potions[static_cast<std::size_t>(i - 1)])));
    }
}

void RecoverTipUI::InitEvents() {
    screen_kit::OnTouchEnded(Find<engine::Button>("btnCancel"), AliveToken(), [] {
        if (gUIMgr != nullptr) gUIMgr->CloseRecoverTip();
    });
    gEvent->Reg(ProtoId::NE_PROP_USE_RESP, this, &RecoverTipUI::HandlePropUseResp);
    gEvent->Reg(ProtoId::NE_STOREPROP_RESP, this, &RecoverTipUI::HandleStorePropResp);
    // Records that both handlers above are in place; Destroy removes them only while this is set.
    registered_ = true;
}

// Can run more than once: the marker is dropped and the flags are cleared, so a second run finds
// nothing of them to undo.
void RecoverTipUI::Destroy() {
    UIBase::Destroy();
    if (oSpriteForSelected) oSpriteForSelected->RemoveFromParent(true);
    oSpriteForSelected = nullptr;
    if (registered_ && gEvent != nullptr) {
        gEvent->Remove(ProtoId::NE_PROP_USE_RESP, this, &RecoverTipUI::HandlePropUseResp);
        gEvent->Remove(ProtoId::NE_STOREPROP_RESP, this, &RecoverTipUI::HandleStorePropResp);
    }
    registered_ = false;
    RemoveBuyRegistration();
}

void RecoverTipUI::Select(int index) {
    auto* image = Find<engine::ImageView>("panelItem" + std::to_string(index) + "/imgItemBg");
    nCurrentSelectIndex = index;
    if (!oSpriteForSelected) return;
    // One marker sprite moves from panel to panel, so it must leave its old parent before it is
    // added to the new one. The member reference keeps it alive in between.
    if (engine::Node* parent = oSpriteForSelected->GetParent()) {
        if (auto* owner = dynamic_cast<engine::Widget*>(parent)) owner->RemoveNode(oSpriteForSelected.Get(), false);
        else oSpriteForSelected->RemoveFromParent(false);
    }
    image->AddNode(oSpriteForSelected, 1);
}

void RecoverTipUI::Confirm() {
    // 0 is the starting value and means that no panel has been tapped yet.
    if (nCurrentSelectIndex < 1 || nCurrentSelectIndex > kPotions) {
        screen_kit::ShowBox("请先选择要使用的道具");
        return;
    }
    // Tapping panel 2 of a BP tip gives index 1, potion 91002.
    const std::int64_t itemId = PotionsOf(nRecoverType)[static_cast<std::size_t>(nCurrentSelectIndex - 1)];
    if (gNetReq == nullptr) return;
    // Nothing is used in this case: the store's answer comes to HandleStorePropResp, which opens
    // the purchase box. The player confirms again after buying.
    if (HeldCount(itemId) <= 0) {
        gNetReq->StorePorpReq(engine::Value(itemId));
        return;
    }
    gNetReq->ReqPropUse({{"nPropId", itemId}, {"nPropCount", 1}});
}

void RecoverTipUI::HandlePropUseResp(const EventArg& arg) {
    const engine::Value reply = arg.Data();  // copied: closing ends this tip
    // The tip closes whether the use succeeded or failed. The screen manager may let go of it
    // here, so the lines below work from the local copy and touch no member.
    if (gUIMgr != nullptr) gUIMgr->CloseRecoverTip();
    if (engine::GetBool(reply, "result") == true) {
        screen_kit::ShowBox("道具使用成功");
        return;
    }
    const engine::Value code = engine::GetOr(reply, "code");
    // A code that is not an integer prints as 0, while the text lookup still gets the value as
    // received.
    screen_kit::ShowBox(fmt::format("Error Code = {}, {} ", engine::AsInt(code).value_or(0), data_links::ErrorText(code)));
}

void RecoverTipUI::HandleStorePropResp(const EventArg& offer) { ShowBuyUI(offer.Data()); }

void RecoverTipUI::ShowBuyUI(const engine::Value& offer) {
    if (buyLayer_) return;  // one purchase box at a time
    auto root = engine::LoadLayout(kBuyLayoutFile);
    // Checked before anything is registered or stored, so a failed load leaves the tip as it was
    // and a later offer can try again.
    if (!root || gUICtl == nullptr) return;
    // The flag can still be set from an earlier purchase whose answer has not come, since
    // confirming closes the box but keeps the registration. Registering again would add the same
    // handler twice.
    if (!buyRegistered_) gEvent->Reg(ProtoId::NE_BUYGOODS_RESP, this, &RecoverTipUI::NetBuyCallBack);
    buyRegistered_ = true;
    buyLayer_ = engine::MakeRef<engine::TouchGroup>();
    buyLayer_->AddWidget(root);
    gUICtl->AddLayer(buyLayer_);
    const engine::Value goodsId = engine::GetOr(offer, "Goods_SerialId");
    // The goods id doubles as the item id for the name, description and picture; the value as
    // received is what the order sends back.
    const std::int64_t itemId = engine::AsInt(goodsId).value_or(0);
    engine::FindWidget<engine::Label>(*root, "lblPropName", kBuyLayoutFile)->SetText(ItemText(itemId, "itemName"));
    engine::FindWidget<engine::Label>(*root, "lblPropDesc", kBuyLayoutFile)->SetText(ItemText(itemId, "description"));
    AttachSmallPic(*engine::FindWidget<engine::ImageView>(*root, "imgIcon", kBuyLayoutFile), itemId);
    const std::int64_t vip = gDataMgr != nullptr ? gDataMgr->GetUserinfo().vip : 0;
    // VIP 7 and up see the "Discount" price, VIP 6 and below "Recharge_Coin". Without a data
    // manager the level is 0.
    const engine::Value price = engine::GetOr(offer, vip >= kDiscountVip ? "Discount" : "Recharge_Coin");
    // A string price is taken out as plain text, because dump() would show it with its quotation
    // marks; a number such as 30 dumps as 30.
    engine::FindWidget<engine::Label>(*root, "lblPrice", kBuyLayoutFile)
        ->SetText(price.is_string() ? price.get<std::string>() : price.dump());
    screen_kit::OnTouchEnded(engine::FindWidget<engine::Button>(*root, "btnOk", kBuyLayoutFile), AliveToken(), [this, goodsId] {
        const std::int64_t serial = gDataMgr != nullptr ? gDataMgr->GetSerialId() : 0;
        // Passing `this` names the tip as the request's owner, which is how NetBuyCallBack tells
        // its own answer from another screen's.
        gNetReq->ReqBuyGoods({{"id", goodsId}, {"count", 1}, {"storeType", 1},
                              {"orderSerialId", OrderSerial(serial, engine::Now())}}, this);
        // Only the box goes; the registration stays for the answer that is still to come.
        CloseBuyUI();
    });
    // Cancelling sends no order from this box, so the registration goes along with it.
    screen_kit::OnTouchEnded(engine::FindWidget<engine::Button>(*root, "btnCancel", kBuyLayoutFile), AliveToken(), [this] {
        CloseBuyUI();
        RemoveBuyRegistration();
    });
}

// Does nothing when no box is open. Clearing `buyLayer_` is what lets ShowBuyUI open the next one.
void RecoverTipUI::CloseBuyUI() {
    if (!buyLayer_) return;
    if (gUICtl != nullptr) gUICtl->RemoveLayer(buyLayer_.Get());
    else buyLayer_->RemoveFromParent(true);
    buyLayer_ = nullptr;
}

// Shared by cancelling, the purchase answer and Destroy; the flag makes repeated calls harmless.
void RecoverTipUI::RemoveBuyRegistration() {
    if (buyRegistered_ && gEvent != nullptr) gEvent->Remove(ProtoId::NE_BUYGOODS_RESP, this, &RecoverTipUI::NetBuyCallBack);
    buyRegistered_ = false;
}

void RecoverTipUI::NetBuyCallBack(const EventArg& arg) {
    // other screens buy too: only the answer to this tip's own purchase counts
    if (!gRequestOwners().IsOwnReply(ProtoId::NE_BUYGOODS_RESP, this)) return;
    const engine::Value reply = arg.Data();
    // One order gets one answer, so listening ends here on success and failure alike; the next
    // offer registers again.
    RemoveBuyRegistration();
    if (engine::GetBool(reply, "result") != true) {
        screen_kit::ShowErrorBox(reply);
        return;
    }
    screen_kit::ShowBox("购买成功");
    // The selection is kept, so the next Confirm uses the potion once its held count is above 0.
    RefreshCounts();
}
