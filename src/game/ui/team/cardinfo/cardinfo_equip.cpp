// The card screen's two equipment slots: what each shows, and wearing, swapping and taking off.
#include <string>

#include "engine/log.h"
#include "engine/ui/image_widgets.h"
#include "game/common/path_cfg.h"
#include "game/data/data_manager.h"
#include "game/data/reader/equip_reader.h"
#include "game/net/net_request.h"
#include "game/net/proto_id.h"
#include "game/ui/equip/equip_entity_mgr.h"
#include "game/ui/screen_kit.h"
#include "game/ui/team/cardinfo/cardinfo_const_def.h"
#include "game/ui/team/cardinfo/cardinfo_ui.h"
#include "game/ui/team/team_net_data.h"
#include "game/ui/ui_ports.h"
#include "game/utils/utils.h"

using namespace cardinfo_const_def;

namespace {

std::string Images(std::string_view path) { return gImagesPath + std::string(path); }

}  // namespace

// An id of 0 marks an empty slot, so a list holding only zeros counts as no equipment.
bool CardInfoUI::IsHasEquip() const {
    if (!tCardInfo || !tCardInfo->equipList.is_array()) return false;
    for (const engine::Value& e : tCardInfo->equipList) {
        if (engine::AsInt(e).value_or(0) != 0) return true;
    }
    return false;
}

// Slots count from 1 while the list counts from 0, so slot 2 reads element 1. A list too short for
// the slot reads as empty; the slot itself must be at least 1.
std::int64_t CardInfoUI::SlotEquipId(int slot) const {
    if (!tCardInfo || !tCardInfo->equipList.is_array() || tCardInfo->equipList.size() < static_cast<std::size_t>(slot)) return 0;
    return engine::AsInt(tCardInfo->equipList[static_cast<std::size_t>(slot - 1)]).value_or(0);
}

// Depends on equipPos, which BtnEquipOnAction sets; the result is null when the panel or the
// button is missing.
engine::Widget* CardInfoUI::GetCurEquipButton() const {
    engine::Widget* equip = root ? root->FindDescendant("panelEquip") : nullptr;
    return equip != nullptr ? equip->FindChild("btn_" + std::to_string(equipPos)) : nullptr;
}

void CardInfoUI::RefreshEquipInfo() {
    engine::Widget* equip = root->FindDescendant("panelEquip");
    if (equip == nullptr) return;
    SetEquipInfo(equip->FindChild("btn_1"), SlotEquipId(1));
    SetEquipInfo(equip->FindChild("btn_2"), SlotEquipId(2));
}

// Draws one slot from the id of a held piece, where 0 means empty. A piece that is not held is
// logged and drawn as empty too.
void CardInfoUI::SetEquipInfo(engine::Widget* sender, std::int64_t userEquipId) {
    auto* imgv = sender != nullptr ? dynamic_cast<engine::ImageView*>(sender->FindDescendant("imgv")) : nullptr;
    if (imgv == nullptr) return;
    // Removes the star overlay of the previous piece, which would otherwise remain on an empty
    // slot or pile up under the next one.
    imgv->RemoveAllNodes();
    if (userEquipId == 0) {
        imgv->LoadTexture(Images(EMPTY_EQUIP_IMAGE));
        return;
    }
    const EquipEntity* piece = gDataMgr != nullptr ? gDataMgr->GetEquipEntityMgr().GetEntityFromId(engine::Value(userEquipId)) : nullptr;
    if (piece == nullptr) {
        engine::LogWarn("cardInfoUI: equipment {} is not held", userEquipId);
        imgv->LoadTexture(Images(EMPTY_EQUIP_IMAGE));
        return;
    }
    // The held piece has its own id, while the picture is looked up by the equipment id it refers
    // to.
    const engine::Value equipId(piece->equipId);
    imgv->LoadTexture(EquipReader::GetEquipPath(equipId, "smallImageId").value_or(Images(EMPTY_EQUIP_IMAGE)));
    if (auto stars = DataManager::GetQualityAndWake(engine::Value(), piece->quality)) {
        stars->SetPosition(screen_kit::SlotCentre(*imgv));
        imgv->AddNode(stars);
    }
}

void CardInfoUI::BtnEquipOnAction(int slot) {
    // Stored before anything else, since the button lookup, the requests and the refresh after a
    // reply all work on this slot.
    equipPos = slot;
    const std::int64_t worn = SlotEquipId(slot);
    if (worn == 0) {
        OpenEquipList();
        return;
    }
    if (gUtils == nullptr) return;
    // Takes away the panel of an earlier touch, so at most one is open.
    if (buttonList_) buttonList_->RemoveFromParent(true);
    buttonList_ = gUtils->CreateButtonPanel(GetCurEquipButton(), {
        {"替换", [this] { OpenEquipList(); }},
        {"卸下", [this] { BtnUnloadEquip(); }},
        {"详情", [worn] { if (gUIMgr != nullptr) gUIMgr->OpenEquipInfo(worn); }},
    });
}

void CardInfoUI::OpenEquipList() {
    if (gUIMgr == nullptr) return;
    gUIMgr->OpenEquipSelection([this](const engine::Value& id) {
        // A selection that yields no number is ignored and the slot keeps its piece.
        if (auto piece = engine::AsInt(id)) Wear(*piece);
    });
    SetTouchEnabled(false);
}

// Shows the chosen piece at once, then registers the reply handler and sends the request.
// Registering first means a handler is in place by the time an answer can arrive.
void CardInfoUI::Wear(std::int64_t userEquipId) {
    if (!tCardInfo || !root) return;
    SetEquipInfo(GetCurEquipButton(), userEquipId);
    // The slot follows the card store, so a refused wear shows the piece still worn; the box after.
    cardInfoNetData().RegNetCallback(ProtoId::NE_EQUIP_RESP, [this](const engine::Value& reply) {
        // Redraws from the store whatever the answer was: a granted wear confirms the early
        // picture, and a refused one puts the old piece back.
        RefreshWornSlot();
        if (TeamBaseNetData::IsRefused(reply)) screen_kit::ShowBox("装备穿戴失败");
    });
    if (gNetReq != nullptr) {
        gNetReq->ReqEquip(engine::Value(tCardInfo->userCardId), engine::Value(userEquipId), engine::Value(equipPos));
    }
}

// Takes a fresh copy of the card, then updates attack and defence along with the slot, as both
// depend on it. If the store no longer has the card, the copy already held is kept.
void CardInfoUI::RefreshWornSlot() {
    if (!tCardInfo || !root || gDataMgr == nullptr) return;
    if (auto fresh = gDataMgr->GetCardListData().GetCardInfo(engine::Value(tCardInfo->userCardId))) tCardInfo = fresh;
    SetAttackAndDefence();
    SetEquipInfo(GetCurEquipButton(), SlotEquipId(equipPos));
}

// Unlike Wear, this changes nothing on screen until the reply arrives, so a refused removal leaves
// the piece visible throughout.
void CardInfoUI::BtnUnloadEquip() {
    if (!tCardInfo) return;
    cardInfoNetData().RegNetCallback(ProtoId::NE_EQUIP_REMOVE_RESP, [this](const engine::Value& reply) {
        RefreshWornSlot();
        if (TeamBaseNetData::IsRefused(reply)) screen_kit::ShowBox("装备卸载失败");
    });
    if (gNetReq != nullptr) gNetReq->ReqEquipRemove(engine::Value(tCardInfo->userCardId), engine::Value(equipPos));
}
