/*
 * Drives the page that feeds up to six pieces into a main piece, and holds the experience-row
 * helpers the advancement page also uses. Two things make up its state: a copy of the main piece
 * and a shared array of offering ids. Whatever changes either one calls Refresh, which recomputes
 * price, button, slots and bar from them. The equipment list writes into the same array and
 * reports back through a callback. After a successful reply the main piece is reloaded through the
 * frame, and the page either starts over with no offerings or, for a full piece, opens the subject
 * list.
 */
#include "game/ui/train/train_equip_upgrade.h"
#include "game/ui/screen_kit.h"

#include <fmt/format.h>

#include "engine/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image_widgets.h"
#include "engine/ui/label_widgets.h"
#include "engine/value.h"
#include "game/data/data_links.h"
#include "game/data/data_manager.h"
#include "game/data/reader/equip_reader.h"
#include "game/media/sound_manager.h"
#include "game/net/net_request.h"
#include "game/net/proto_id.h"
#include "game/system/event/event_system.h"
#include "game/ui/equip/equip_sort_filter_mgr.h"
#include "game/ui/train/train_data.h"
#include "game/ui/train/train_main_ctl.h"
#include "game/ui/train/train_ui_support.h"
#include "game/ui/train/train_utils.h"
#include "game/ui/ui_def.h"
#include "game/ui/ui_manager.h"
#include "game/ui/message_box.h"
#include "game/utils/shown_text.h"

namespace {

// SetOfferList puts the badge on under this tag and ResetOfferList finds it by the same one, so
// the two must agree.
constexpr int kBadgeTag = 0x7D02;


}  // namespace

namespace train_equip {

// Works in two steps: the design gives the rarity, then quality and rarity together pick the row.
// A piece of quality 4 whose design has rarity 3 reads the row for (4, 3). A miss at either step
// ends in the same log line.
const engine::Value* ExpRowOf(const EquipEntity& piece) {
    const engine::Value* design = EquipReader::Get(engine::Value(piece.equipId));
    const auto rarity = design != nullptr ? engine::GetInt(*design, "rarity") : std::nullopt;
    const engine::Value* row = rarity ? EquipReader::GetEquipExp(engine::Value(piece.quality), engine::Value(*rarity)) : nullptr;
    if (row == nullptr) engine::LogWarn("train equipment: piece {} (design {}, quality {}) has no experience row", piece.userEquipId, piece.equipId, piece.quality);
    return row;
}

// A result of 0 can mean a missing row or a field that is absent or zero. Callers that must tell
// these apart ask ExpRowOf, as SetBtnUpgrade does.
double ExpValue(const EquipEntity& piece, const char* field) {
    const engine::Value* row = ExpRowOf(piece);
    return row != nullptr ? engine::GetNumber(*row, field).value_or(0) : 0;
}

std::optional<EquipEntity> FrameMainPiece() {
    TrainMainCtl* frame = GetTrainMainCtl();
    // The frame's main entity need not be equipment; the cast then fails and the result is empty,
    // as it is without a frame.
    auto* entity = frame != nullptr ? dynamic_cast<TrainEquipEntity*>(frame->GetMainEntity()) : nullptr;
    return entity != nullptr ? entity->GetEquipInfo() : std::nullopt;
}

}  // namespace train_equip

const LayoutLookups& TrainEquipUpgrade::Layout() {
    // Made in a lambda because the slot entries are appended by a loop helper, and a const static
    // has to be complete when it is initialised.
    static const LayoutLookups kLayout = [] {
        LayoutLookups l{"TrainEquipUpgrade",
                        std::string(kLayoutFile),
                        {{"btn_help", "Button"},
                         {"lblVipRight", "Label"},
                         {"LevelProgressBar", "LoadingBar"},
                         {"lblProgress", "Label"},
                         {"GoldLabel", "Label"},
                         {"btnUpgrade", "Button"},
                         {"btnRemoveAll", "Button"},
                         {"btnAddAll", "Button"},
                         {"panelJP", "Panel"}}};
        train_ui::AddOfferingSlotLookups(l, kMaxOfferings);
        return l;
    }();
    return kLayout;
}

TrainEquipUpgrade::TrainEquipUpgrade() : TrainBaseUI(UIDef::UI_ID_TRAIN_EQUIP_UPGRADE) {}

TrainEquipUpgrade::~TrainEquipUpgrade() { RemoveProto(); }

void TrainEquipUpgrade::Init() {
    InitTouchEvent();
    RegProto();
}

void TrainEquipUpgrade::InitData(std::shared_ptr<TrainCardInfo> info) {
    mainPiece = train_equip::FrameMainPiece();
    TrainBaseUI::InitData(std::move(info));
}

void TrainEquipUpgrade::Destroy() {
    if (root) {
        RemoveProto();
        // A fresh array replaces the old one, so a list still holding the old pointer can no
        // longer change this page's offerings.
        ResetOfferArray();
    }
    TrainBaseUI::Destroy();
}

void TrainEquipUpgrade::SubjectOpenEntityList(int, std::int64_t) {
    if (gUIMgr != nullptr) gUIMgr->OpenTrainEquip(UIDef::UI_ID_TRAIN_EQUIP_UPGRADE);
}

void TrainEquipUpgrade::Refresh() {
    // The four setters use root unchecked, so they may run only past this line.
    if (!root) return;
    SetGold();
    SetBtnUpgrade();
    SetOfferList();
    SetProgressExp();
}

double TrainEquipUpgrade::CalcProgressExp() const {
    if (!mainPiece) return 0;
    const double total = train_equip::ExpValue(*mainPiece, "totalExp");
    // Without a usable total there is nothing to divide by. The share is then 0, so JudgeMaxLevel
    // never calls such a piece full.
    if (total <= 0) return 0;
    double sum = static_cast<double>(mainPiece->exp);
    for (std::int64_t id : offerArray->covertToQelTable()) {
        // An id the registry no longer knows adds nothing.
        if (const EquipEntity* offer = equipEntityMgr().Lookup(id)) sum += train_equip::ExpValue(*offer, "oblationExp");
    }
    // With a total of 1000, 400 already gained and two offerings of 250, the share is 0.9. A third
    // offering makes 1.15, which is cut to 1.
    return std::min(sum / total, 1.0);
}

void TrainEquipUpgrade::SetProgressExp() {
    // Truncated, not rounded: a share of 0.999 shows 99%, so the bar does not read 100% before the
    // piece is full.
    const int percent = static_cast<int>(engine::TruncatedInt(CalcProgressExp() * 100).value_or(0));
    if (auto* bar = dynamic_cast<engine::LoadingBar*>(root->FindDescendant("LevelProgressBar"))) bar->SetPercent(static_cast<float>(percent));
    if (auto* label = dynamic_cast<engine::Label*>(root->FindDescendant("lblProgress"))) label->SetText(fmt::format("{}%", percent));
}

double TrainEquipUpgrade::CalcGold() const {
    if (!mainPiece || offerArray->isEmpty()) return 0;
    // Three offerings at 200 gold with a discount of 0.1 cost 540. The rate comes from the main
    // piece's row, not from the offerings.
    return offerArray->length() * train_equip::ExpValue(*mainPiece, "expendMoney") * (1 - TrainData::TrainCoinDiscount());
}

void TrainEquipUpgrade::SetGold() {
    if (auto* gold = dynamic_cast<engine::Label*>(root->FindDescendant("GoldLabel"))) gold->SetText(NumberText(CalcGold()));
}

void TrainEquipUpgrade::SetBtnUpgrade() {
    auto* btn = dynamic_cast<engine::Button*>(root->FindDescendant("btnUpgrade"));
    if (btn == nullptr) return;
    const double gold = gDataMgr != nullptr ? static_cast<double>(gDataMgr->GetUserinfo().goldCoin) : 0;
    // a piece without its experience row has no price to judge: nothing is sent for it
    const bool priced = mainPiece && train_equip::ExpRowOf(*mainPiece) != nullptr;
    // The gold must exceed the price: 540 gold does not pay for a price of 540. This is where
    // price and offerings are checked; the request function does not test them again.
    const bool ready = priced && !offerArray->isEmpty() && gold > CalcGold();
    btn->SetTouchEnabled(ready);
    btn->SetBright(ready);
}

// Empties every slot before SetOfferList fills some again; otherwise a shorter list would leave
// old icons behind. The hidden mark also tells the tap handler that the slot is free.
void TrainEquipUpgrade::ResetOfferList() {
    for (int k = 1; k <= kMaxOfferings; ++k) {
        engine::Widget* slot = root->FindByPath("panelJP/" + train_ui::OfferingSlotName(k));
        if (slot == nullptr) continue;
        if (engine::Widget* mark = slot->FindDescendant("RemoveBgImage")) mark->SetVisible(false);
        if (engine::Widget* icon = slot->FindDescendant("IconImage")) {
            icon->SetVisible(false);
            if (engine::Node* badge = icon->GetChildByTag(kBadgeTag)) badge->RemoveFromParent(true);
        }
    }
}

void TrainEquipUpgrade::SetOfferList() {
    ResetOfferList();
    const std::vector<std::int64_t> offers = offerArray->covertToQelTable();
    // Offering i goes to slot i + 1. If its piece is unknown the slot stays empty and later
    // offerings do not move up, which keeps slot numbers in step with the array.
    for (std::size_t i = 0; i < offers.size() && i < static_cast<std::size_t>(kMaxOfferings); ++i) {
        engine::Widget* slot = root->FindByPath("panelJP/" + train_ui::OfferingSlotName(static_cast<int>(i) + 1));
        const EquipEntity* piece = equipEntityMgr().Lookup(offers[i]);
        if (slot == nullptr || piece == nullptr) continue;
        if (auto* icon = dynamic_cast<engine::ImageView*>(slot->FindDescendant("IconImage"))) {
            icon->LoadTexture(EquipReader::GetEquipPath(engine::Value(piece->equipId), "smallImageId").value_or(""));
            train_ui::AddBadge(*icon, engine::Value(), piece->quality, kBadgeTag);
            icon->SetVisible(true);
        }
        // More than decoration: a tap on a slot with this mark visible removes the offering
        // instead of opening the list.
        if (engine::Widget* mark = slot->FindDescendant("RemoveBgImage")) mark->SetVisible(true);
    }
}

void TrainEquipUpgrade::RemoveJPEquip(std::int64_t userEquipId) {
    offerArray->Delete(userEquipId);
    Refresh();
}

void TrainEquipUpgrade::OpenEquipList() {
    if (gUIMgr == nullptr || !mainPiece) return;
    std::weak_ptr<bool> alive = alive_;
    // The list receives the page's own array, not a copy, so choices made there are already in
    // place when the callback runs and it only has to redraw.
    gUIMgr->OpenTrainEquip(UIDef::UI_ID_TRAIN_EQUIP_UPGRADE, offerArray, [this, alive] {
        if (alive.lock()) Refresh();
    }, mainPiece->userEquipId);
}

void TrainEquipUpgrade::OneKeyAddJPEquip(int count) {
    EquipFilter& filter = EquipSortFilterMgr::GetFilter();
    // The filter is reached by reference and not created here, so source list and name are set
    // anew before each Execute.
    filter.SetSrcList(MakeIdList(equipEntityMgr().GetEquipList()));
    filter.SetName("kOneKeyAdd");
    const EquipIdList candidates = filter.Execute(mainPiece ? std::optional<std::int64_t>(mainPiece->userEquipId) : std::nullopt);
    // Returns ahead of the reset below, so offerings already chosen survive when nothing
    // qualifies.
    if (candidates->empty()) {
        screen_kit::ShowBox(std::string(kNoCandidate));
        return;
    }
    ResetOfferArray();
    // The count is raised to at least 0 before the cast, because a negative number would turn into
    // a huge unsigned one.
    const std::size_t n = std::min(candidates->size(), static_cast<std::size_t>(std::max(count, 0)));
    for (std::size_t k = 0; k < n; ++k) {
        // tested before each append, so the last piece may carry the sum past full
        if (JudgeMaxLevel()) break;
        // With a total of 1000, 900 gained and candidates worth 300 each, one piece goes in and
        // the next test stops the loop at the capped share of 1.
        offerArray->insert((*candidates)[k]);
    }
    Refresh();
}

void TrainEquipUpgrade::InitTouchEvent() {
    std::weak_ptr<bool> alive = alive_;
    for (int k = 1; k <= kMaxOfferings; ++k) {
        engine::Widget* slot = train_ui::Find(root.Get(), "panelJP/" + train_ui::OfferingSlotName(k), kLayoutFile);
        if (slot == nullptr) continue;
        slot->SetTouchEnabled(true);
        train_ui::OnEnded(slot, [this, slot, k] {
            screen_kit::PlaySound(SoundMgr::EFFECT_BTN_CLICK);
            engine::Widget* mark = slot->FindDescendant("RemoveBgImage");
            // Read at the time of the tap, since the array may have changed or been replaced since
            // the handler was made.
            const std::vector<std::int64_t> offers = offerArray->covertToQelTable();
            // Both tests are needed: the mark shows that the slot was drawn as filled, and the
            // bound keeps the index inside the array. A tap on slot 2 removes offers[1]; a tap on
            // a free slot opens the list.
            if (mark != nullptr && mark->IsVisible() && k <= static_cast<int>(offers.size())) {
                RemoveJPEquip(offers[static_cast<std::size_t>(k - 1)]);
            } else {
                OpenEquipList();
            }
        }, alive);
    }
    train_ui::OnEnded(root->FindDescendant("btnRemoveAll"), [this] {
        screen_kit::PlaySound(SoundMgr::EFFECT_CANCEL);
        ResetOfferArray();
        Refresh();
    }, alive);
    train_ui::OnEnded(root->FindDescendant("btnAddAll"), [this] {
        screen_kit::PlaySound(SoundMgr::EFFECT_TEAM_CLICK);
        OneKeyAddJPEquip(kMaxOfferings);
    }, alive);
    train_ui::OnEnded(root->FindDescendant("btnUpgrade"), [this] {
        screen_kit::PlaySound(SoundMgr::EFFECT_CONFIRM);
        ReqEquipUgrade();
    }, alive);
}

void TrainEquipUpgrade::ReqEquipUgrade() {
    if (!mainPiece || gNetReq == nullptr) return;
    // The ids go out in slot order. The array is left untouched, so a refused request keeps the
    // player's choice.
    engine::Value offers = engine::Value::array();
    for (std::int64_t id : offerArray->covertToQelTable()) offers.push_back(id);
    gNetReq->ReqEquipStrengthen(engine::Value(mainPiece->userEquipId), offers);
}

void TrainEquipUpgrade::RegProto() {
    // Keeps one handler per page however often Init runs. The flag is set only after Reg, so a
    // call made without an event system can be repeated later.
    if (registered_ || gEvent == nullptr) return;
    gEvent->Reg(ProtoId::NE_EQUIP_STRENGTHEN_RESP, this, "netEquipStrengthenResp", [this](const EventArg& a) { netEquipStrengthenResp(a); });
    registered_ = true;
}

void TrainEquipUpgrade::RemoveProto() {
    if (!registered_) return;
    // Lowered even when the event system is already gone, so the destructor does not try again.
    registered_ = false;
    if (gEvent != nullptr) gEvent->Remove(ProtoId::NE_EQUIP_STRENGTHEN_RESP, this, "netEquipStrengthenResp");
}

void TrainEquipUpgrade::netEquipStrengthenResp(const EventArg& arg) {
    const engine::Value& reply = arg.Data();
    // Only a true result counts as success; on anything else the offerings remain and the message
    // shows the reply's code.
    if (!reply.is_object() || !engine::GetBool(reply, "result").value_or(false)) {
        const engine::Value code = reply.is_object() ? reply.value("code", engine::Value()) : engine::Value();
        screen_kit::ShowBox("装备强化响应失败, " + data_links::ErrorText(code));
        return;
    }
    screen_kit::PlaySound(SoundMgr::EFFECT_UPGRADE_SUCESS);
    std::weak_ptr<bool> alive = alive_;
    // The work after a success waits for the effect to end. By then the page may have been
    // destroyed, hence the check on the weak pointer.
    train_utils::PlayEffect("sucess1011", [this, alive] {
        if (alive.lock()) EquipStrengthenSuccess();
    });
}

void TrainEquipUpgrade::EquipStrengthenSuccess() {
    if (!mainPiece) return;
    // The frame reloads the piece first; the copy below is taken from the frame and would
    // otherwise still carry the old experience.
    SetMainEntityInfo(mainPiece->userEquipId);
    // Taken over only if the frame still holds the same piece; otherwise the page keeps its
    // earlier copy.
    if (auto fresh = train_equip::FrameMainPiece(); fresh && fresh->userEquipId == mainPiece->userEquipId) mainPiece = fresh;
    const engine::Value* row = train_equip::ExpRowOf(*mainPiece);
    const double total = row != nullptr ? engine::GetNumber(*row, "totalExp").value_or(0) : 0;
    // The row test matters because a missing row gives a total of 0, and every piece would then
    // count as full. With a total of 1000, a piece at 1000 leaves for the list and one at 990
    // stays.
    if (row != nullptr && static_cast<double>(mainPiece->exp) >= total) {
        // full: the offerings stay until the frame shows the page again
        SubjectOpenEntityList(uid, mainPiece->userEquipId);
        return;
    }
    RefreshMainCard();
    // The used offerings are dropped before the redraw, so slots, price and bar show the piece on
    // its own.
    ResetOfferArray();
    Refresh();
}
