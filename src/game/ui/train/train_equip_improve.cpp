/*
 * Drives the page that lifts a piece one quality, plus the sale entry that only opens the
 * equipment list. InitData takes a copy of the frame's main piece, and Refresh works out the
 * preview, the skill panel and both price buttons from that copy. Tapping a price button stores
 * the currency in advanceType and sends the request. The reply arrives through the event
 * registered in Init, plays an effect, and the end of that effect opens the subject list. The
 * handlers capture the page itself, so the registration has to be removed before the page goes.
 */
#include "game/ui/train/train_equip_improve.h"
#include "game/ui/screen_kit.h"

#include "engine/log.h"
#include "engine/ui/button.h"
#include "engine/ui/label_widgets.h"
#include "game/data/data_links.h"
#include "game/data/data_manager.h"
#include "game/data/reader/equip_reader.h"
#include "game/data/reader/reader_support.h"
#include "game/data/reader/skill_reader.h"
#include "game/media/sound_manager.h"
#include "game/net/net_request.h"
#include "game/net/proto_id.h"
#include "game/system/event/event_system.h"
#include "game/ui/equip/equip_helper.h"
#include "game/ui/train/train_data.h"
#include "game/ui/train/train_equip_upgrade.h"
#include "game/ui/train/train_ui_support.h"
#include "game/ui/train/train_utils.h"
#include "game/ui/ui_def.h"
#include "game/ui/ui_manager.h"
#include "game/utils/shown_text.h"

namespace {

// At this quality both price buttons stay dark and the target stars stop rising.
constexpr std::int64_t kTopQuality = 6;

// The advancement table's row of the design, checked for the quality before the reader is asked
// (the reader raises for a row or a quality it lacks).
bool HasAdvanceValue(std::int64_t equipId, std::int64_t quality) {
    const engine::Value* row = table::LookupConverted(table::ReaderTable("equip_advance_config"), engine::Value(equipId));
    const engine::Value* base = row != nullptr ? engine::Find(*row, "attackBase") : nullptr;
    const engine::Value* defence = row != nullptr ? engine::Find(*row, "defenceBase") : nullptr;
    // The null tests stand first because the later terms dereference both pointers. Quality counts
    // from 1 and must fit the shorter array: with 6 attack entries and 5 defence entries, quality
    // 5 passes and 6 is refused.
    const bool ok = base != nullptr && defence != nullptr && base->is_array() && defence->is_array() && quality >= 1 &&
                    quality <= static_cast<std::int64_t>(std::min(base->size(), defence->size()));
    if (!ok) engine::LogWarn("trainEquipImprove: design {} has no advancement values at quality {}", equipId, quality);
    return ok;
}

}  // namespace

// Built once, on the first call. NowNumber and LastNumber occur under both Panel_1 and Panel_2, so
// they are named by path and not by bare name.
const LayoutLookups& TrainEquipImprove::Layout() {
    static const LayoutLookups kLayout{"TrainEquipImprove",
                                       std::string(kLayoutFile),
                                       {{"btn_help", "Button"},
                                        {"lblVipRight", "Label"},
                                        {"Panel_1/NowNumber", "Label"},
                                        {"Panel_1/LastNumber", "Label"},
                                        {"Panel_2/NowNumber", "Label"},
                                        {"Panel_2/LastNumber", "Label"},
                                        {"PanelStar_From", "Panel"},
                                        {"PanelStar_To", "Panel"},
                                        {"PanelStar_From/imgvStar_0", "ImageView"},
                                        {"PanelStar_To/imgvStar_5", "ImageView"},
                                        {"lblSkill", "Label"},
                                        {"panelSkill", "Panel"},
                                        {"panelSkill/lblTitle", "Label"},
                                        {"panelSkill/lblLevel", "Label"},
                                        {"btnGold", "Button"},
                                        {"btnGold/lblGold", "Label"},
                                        {"btnDiamond", "Button"},
                                        {"btnDiamond/lblDiamond", "Label"}}};
    return kLayout;
}

TrainEquipImprove::TrainEquipImprove() : TrainBaseUI(UIDef::UI_ID_TRAIN_EQUIP_IMPROVE) {}

// Covers a page deleted without Destroy, or destroyed while it had no root. After a normal Destroy
// the flag is already down and this does nothing.
TrainEquipImprove::~TrainEquipImprove() { RemoveProto(); }

void TrainEquipImprove::Init() {
    InitTouchEvent();
    RegProto();
}

// The piece is copied before the base class runs, so whatever the base does with the page already
// finds the new piece.
void TrainEquipImprove::InitData(std::shared_ptr<TrainCardInfo> info) {
    mainPiece = train_equip::FrameMainPiece();
    TrainBaseUI::InitData(std::move(info));
}

void TrainEquipImprove::Destroy() {
    if (root) RemoveProto();
    TrainBaseUI::Destroy();
}

// Both arguments are ignored; the page kind alone tells the list what to offer.
void TrainEquipImprove::SubjectOpenEntityList(int, std::int64_t) {
    if (gUIMgr != nullptr) gUIMgr->OpenTrainEquip(UIDef::UI_ID_TRAIN_EQUIP_IMPROVE);
}

// A piece of quality 3 is looked up at 4. The table is tested first because the reader raises on a
// missing row or quality; an empty result then blanks the label and darkens the buttons.
std::optional<std::int64_t> TrainEquipImprove::CalcAdvancedAttack() const {
    if (!mainPiece || !HasAdvanceValue(mainPiece->equipId, mainPiece->quality + 1)) return std::nullopt;
    return EquipReader::GetEquipAdvanceAttack(engine::Value(mainPiece->equipId), engine::Value(mainPiece->quality + 1));
}

std::optional<std::int64_t> TrainEquipImprove::CalcAdvancedDefence() const {
    if (!mainPiece || !HasAdvanceValue(mainPiece->equipId, mainPiece->quality + 1)) return std::nullopt;
    return EquipReader::GetEquipAdvanceDefence(engine::Value(mainPiece->equipId), engine::Value(mainPiece->quality + 1));
}

// With upgradeMoney 1000 and a discount of 0.1 the price is 900.
double TrainEquipImprove::CalcGold() const {
    return mainPiece ? train_equip::ExpValue(*mainPiece, "upgradeMoney") * (1 - TrainData::TrainCoinDiscount()) : 0;
}

double TrainEquipImprove::CalcDiamond() const { return mainPiece ? train_equip::ExpValue(*mainPiece, "upgradeDiamond") : 0; }

void TrainEquipImprove::Refresh() {
    // The setters below use root without testing it, so this check has to stay ahead of them.
    if (!root) return;
    SetNumber("Panel_1/NowNumber", mainPiece ? std::optional<std::int64_t>(mainPiece->attack) : std::nullopt);
    SetNumber("Panel_2/NowNumber", mainPiece ? std::optional<std::int64_t>(mainPiece->defence) : std::nullopt);
    const auto attack = CalcAdvancedAttack();
    const auto defence = CalcAdvancedDefence();
    SetNumber("Panel_1/LastNumber", attack);
    SetNumber("Panel_2/LastNumber", defence);
    SetEquipQuality();
    SetEquipSkill();
    // without the values one quality up there is nothing to preview, and nothing is sent
    const bool previewed = attack && defence && mainPiece && mainPiece->quality < kTopQuality;
    const UserInfo* user = gDataMgr != nullptr ? &gDataMgr->GetUserinfo() : nullptr;
    // Holdings of -1 stand for "not allowed": -1 is never above a price of 0 or more, so the
    // button goes dark whatever the player owns. The price itself is still written.
    SetPriceButton("btnGold", "btnGold/lblGold", CalcGold(), previewed && user ? static_cast<double>(user->goldCoin) : -1);
    SetPriceButton("btnDiamond", "btnDiamond/lblDiamond", CalcDiamond(), previewed && user ? static_cast<double>(user->rechargeCoinValue) : -1);
}

// An empty value clears the label, so a number from an earlier piece does not linger.
void TrainEquipImprove::SetNumber(const char* path, std::optional<std::int64_t> value) {
    if (auto* l = dynamic_cast<engine::Label*>(root->FindByPath(path))) l->SetText(value ? std::to_string(*value) : std::string());
}

void TrainEquipImprove::SetEquipQuality() {
    if (!mainPiece) return;
    EquipHelper::SetQualityAndWake(root->FindDescendant("PanelStar_From"), mainPiece->quality);
    // Quality 4 shows 5 as its target; quality 6 shows 6 again, not 7.
    EquipHelper::SetQualityAndWake(root->FindDescendant("PanelStar_To"), std::min(mainPiece->quality + 1, kTopQuality));
}

void TrainEquipImprove::SetEquipSkill() {
    engine::Widget* none = root->FindDescendant("lblSkill");
    engine::Widget* panel = root->FindDescendant("panelSkill");
    // Id 0 means the piece has no skill and is passed over quietly; any other id without a row is
    // logged.
    const std::int64_t skillId = mainPiece ? mainPiece->skillId : 0;
    // a skill the table lacks is shown as none (the reader would raise for it)
    const bool known = skillId != 0 && table::LookupConverted(table::ReaderTable("skill_config"), engine::Value(skillId)) != nullptr;
    if (skillId != 0 && !known) engine::LogWarn("trainEquipImprove: skill {} has no row", skillId);
    const engine::Value skill = known ? SkillReader::Get(engine::Value(skillId)) : engine::Value();
    // Exactly one of the two is visible: the "no skill" label or the skill panel.
    const bool shown = skill.is_object();
    if (none != nullptr) none->SetVisible(!shown);
    if (panel != nullptr) panel->SetVisible(shown);
    if (!shown) return;
    if (auto* title = dynamic_cast<engine::Label*>(panel->FindDescendant("lblTitle"))) title->SetText(engine::GetString(skill, "skillName").value_or(""));
    if (auto* level = dynamic_cast<engine::Label*>(panel->FindDescendant("lblLevel"))) {
        level->SetText("Lv" + std::to_string(engine::GetInt(skill, "level").value_or(0)));
    }
}

// Bright and touchable only when the player holds strictly more than the price.
void TrainEquipImprove::SetPriceButton(const char* button, const char* label, double price, double owned) {
    if (auto* l = dynamic_cast<engine::Label*>(root->FindByPath(label))) l->SetText(NumberText(price));
    auto* btn = dynamic_cast<engine::Button*>(root->FindDescendant(button));
    // The price label is written before this return, so it is right even in a layout without the
    // button.
    if (btn == nullptr) return;
    const bool ready = owned > price;
    btn->SetTouchEnabled(ready);
    btn->SetBright(ready);
}

void TrainEquipImprove::InitTouchEvent() {
    // The page owns alive_, so this weak pointer expires together with the page that the handlers
    // capture.
    std::weak_ptr<bool> alive = alive_;
    train_ui::OnEnded(root->FindDescendant("btnGold"), [this] {
        screen_kit::PlaySound(SoundMgr::EFFECT_CONFIRM);
        // Set before the request, which reads it: 1 pays with gold, 2 with diamonds.
        advanceType = 1;
        ReqEquipImprove();
    }, alive);
    train_ui::OnEnded(root->FindDescendant("btnDiamond"), [this] {
        screen_kit::PlaySound(SoundMgr::EFFECT_CONFIRM);
        advanceType = 2;
        ReqEquipImprove();
    }, alive);
}

void TrainEquipImprove::ReqEquipImprove() {
    if (mainPiece && gNetReq != nullptr) gNetReq->ReqEquipAdvance(engine::Value(mainPiece->userEquipId), engine::Value(advanceType));
}

void TrainEquipImprove::RegProto() {
    // The flag keeps a second call from registering twice. Without an event system it stays false,
    // so a later call can still register.
    if (registered_ || gEvent == nullptr) return;
    gEvent->Reg(ProtoId::NE_EQUIP_ADVANCE_RESP, this, "netEquipAdvanceResp", [this](const EventArg& a) { netEquipAdvanceResp(a); });
    registered_ = true;
}

void TrainEquipImprove::RemoveProto() {
    if (!registered_) return;
    registered_ = false;
    // Event id, owner and handler name must match those given to Reg.
    if (gEvent != nullptr) gEvent->Remove(ProtoId::NE_EQUIP_ADVANCE_RESP, this, "netEquipAdvanceResp");
}

void TrainEquipImprove::netEquipAdvanceResp(const EventArg& arg) {
    const engine::Value& reply = arg.Data();
    // A reply that is no object, or whose result is absent or false, counts as a failure. The page
    // then stays as it was and the player can try again.
    if (!reply.is_object() || !engine::GetBool(reply, "result").value_or(false)) {
        const engine::Value code = reply.is_object() ? reply.value("code", engine::Value()) : engine::Value();
        screen_kit::ShowBox("装备进阶响应失败, " + data_links::ErrorText(code));
        return;
    }
    screen_kit::PlaySound(SoundMgr::EFFECT_UPGRADE_SUCESS);
    std::weak_ptr<bool> alive = alive_;
    // The effect may end after the page is gone. The callback therefore checks the weak pointer
    // first; it asks whether the flag still exists, not what it holds.
    train_utils::PlayEffect("sucess1011", [this, alive] {
        if (alive.lock()) EquipAdvanceSuccess();
    });
}

// The page does not redraw itself here; the player goes on to choose the next subject.
void TrainEquipImprove::EquipAdvanceSuccess() { SubjectOpenEntityList(uid, mainPiece ? mainPiece->userEquipId : 0); }

TrainEquipSale::TrainEquipSale() : TrainBaseUI(UIDef::UI_ID_TRAIN_EQUIP_SALE) {}

// This is all the entry does: having no root, it draws nothing and goes straight to the list in
// sale mode.
void TrainEquipSale::SubjectOpenEntityList(int, std::int64_t) {
    if (gUIMgr != nullptr) gUIMgr->OpenTrainEquip(UIDef::UI_ID_TRAIN_EQUIP_SALE);
}
