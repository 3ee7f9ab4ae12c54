/*
 * Lets the subject card inherit one skill from an offered card. The picked card is copied into
 * jpCardInfo, a press on one of its slots sets skillPos, and the two together select the
 * configuration row that gives success rate and cost. Confirming leads through a dialog, a
 * request, the reply and an effect to ConfirmSkillInheritResult, where successes and failures both
 * end and the page is reset. Each of these steps listens for its event only while it is waiting
 * and stops listening once it is answered. Handlers change the state and then call Refresh, which
 * redraws the page from it.
 */
#include "game/ui/train/train_skill_inherit.h"
#include "game/ui/screen_kit.h"

#include <fmt/format.h>

#include "engine/log.h"
#include "game/common/path_cfg.h"
#include "game/data/addition/addition_mgr.h"
#include "game/data/data_manager.h"
#include "game/data/prop_list_data.h"
#include "game/data/reader/card_reader.h"
#include "game/media/sound_manager.h"
#include "game/net/net_request.h"
#include "game/net/proto_id.h"
#include "game/system/event/event_id.h"
#include "game/system/event/event_system.h"
#include "game/ui/train/train_const_def.h"
#include "game/ui/train/train_tips/train_tips_skill_inherit.h"
#include "game/ui/train/train_ui_support.h"
#include "game/ui/train/train_utils.h"
#include "game/ui/ui_def.h"
#include "game/ui/ui_manager.h"
#include "game/ui/ui_ports.h"
#include "game/utils/shown_text.h"

namespace {

// Tag handed to AddBadge for the frame laid over a small card picture.
constexpr int kBadgeTag = 0x7D04;
// The wake stage both cards must have before a skill not flagged as inherited can be passed on.
constexpr int kFullWake = 3;

void GuideStep() {
    if (gEvent != nullptr) gEvent->Send(EventId::E_NEWER_GUIDE_NEXT_STEP, engine::Value{{"nextStep", true}});
}

// A missing or non-boolean "enabled" counts as a no.
bool Enabled(const EventArg& arg) { return engine::GetBool(arg.Data(), "enabled").value_or(false); }

// A quality without an entry gives 0 active slots, so every filled slot is shaded and none can be
// chosen.
int ActiveSlots(std::int64_t quality) { return train_const_def::MaxSkillActivates(quality).value_or(0); }

// An unknown card counts as stage 0 and so never as fully awakened.
std::int64_t WakeStage(std::int64_t cardId) {
    const engine::Value* row = CardReader::Get(engine::Value(cardId));
    return row != nullptr ? engine::GetInt(*row, "wakeStage").value_or(0) : 0;
}

// The card's small picture with its quality-and-wake frame over it.
void ShowCardIcon(engine::ImageView* icon, std::int64_t cardId, std::int64_t quality) {
    icon->LoadTexture(DataManager::GetCardPath(engine::Value(cardId), engine::Value(quality), "smallImageId"));
    train_ui::AddBadge(*icon, engine::Value(cardId), quality, kBadgeTag);
    icon->SetVisible(true);
}

// Slot numbers in widget names start at 1: "SkillPanel" and 2 give "SkillPanel2".
std::string SlotName(const char* prefix, int i) { return fmt::format("{}{}", prefix, i); }

}  // namespace

const LayoutLookups& TrainSkillInherit::Layout() {
    static const LayoutLookups kLayout = [] {
        LayoutLookups l{"TrainSkillInherit",
                        std::string(kLayoutFile),
                        {{"btn_help", "Button"},
                         {"lblVipRight", "Label"},
                         {"CardPanel/IconImage", "ImageView"},
                         {"SkillCardPanel", "Panel"},
                         {"SkillCardPanel/IconImage", "ImageView"},
                         {"SkillCardPanel/RemoveBgImage", "ImageView"},
                         {"PropPanel", "Panel"},
                         {"PropPanel/IconImage", "ImageView"},
                         {"PropPanel/RemoveBgImage", "ImageView"},
                         {"panelJPSkill", "Panel"},
                         {"GoldLabel", "Label"},
                         {"InheritButton", "Button"}}};
        // Both sides have the same three slots with the same children, so the rows are generated,
        // for example "panelJPSkill/SkillPanel1/lblLevel". Each slot adds seven rows, 42 in all.
        for (const char* side : {"panelTargetSkill", "panelJPSkill"}) {
            for (int i = 1; i <= 3; ++i) {
                const std::string slot = std::string(side) + "/" + SlotName("SkillPanel", i);
                l.widgets.push_back({slot, "Panel"});
                for (const char* label : {"LblTitle", "lblLevel"}) l.widgets.push_back({slot + "/" + label, "Label"});
                for (const char* image : {"imgvShade", "ImgSelected", "ImgCanSelect", "imgvNoInherit"}) {
                    l.widgets.push_back({slot + "/" + image, "ImageView"});
                }
            }
        }
        // Each slot has its own rate panel between the two sides; RefreshRateAndCost shows the one
        // of the chosen slot.
        for (int i = 1; i <= 3; ++i) {
            const std::string rate = "PanelArrow/" + SlotName("RatePanel", i);
            l.widgets.push_back({rate, "Panel"});
            l.widgets.push_back({rate + "/lblRate", "Label"});
            l.widgets.push_back({rate + "/lblVipRate", "Label"});
        }
        return l;
    }();
    return kLayout;
}

TrainSkillInherit::TrainSkillInherit() : TrainBaseUI(UIDef::UI_ID_TRAIN_SKILL_INHERIT) {}

// The handlers capture this page, so they are removed here as well, for a page that goes away
// without Destroy.
TrainSkillInherit::~TrainSkillInherit() { RemoveProto(); }

// Drops whatever step is still pending. A removal has to name the same event, owner and handler
// name as the registration, so a handler added to the flow needs its line here too.
void TrainSkillInherit::RemoveProto() {
    if (gEvent == nullptr) return;
    gEvent->Remove(EventId::E_TRAIN_SKILL_INHERIT_ADD_STONE, this, "AddProtectStone");
    gEvent->Remove(EventId::E_TRAIN_SKILL_INHERIT_CONFIRM, this, "ReqSkillInherit");
    gEvent->Remove(EventId::E_TRAIN_SKILL_INHERIT_SHOW_RESULT, this, "ShowSkillInheritResult");
    gEvent->Remove(EventId::E_TRAIN_SKILL_INHERIT_RESULT_CONFIRM, this, "ConfirmSkillInheritResult");
    gEvent->Remove(ProtoId::NE_SKILL_INHERIT_RESP, this, "HandleSkillInheritResp");
}

void TrainSkillInherit::Init() {
    data = &gTrainData;
    // The callback runs when the card list has delivered a choice. It reaches the delegate through
    // the member and captures only this, so the delegate does not keep itself alive.
    delegate = std::make_shared<TrainPageDelegate>(uid, [this] {
        // The selection is taken over before the list is closed.
        TakeSelection(*delegate);
        if (gUIMgr != nullptr) gUIMgr->CloseCardListUI();
        // A slot chosen on the former card says nothing about the new one, so the player has to
        // choose again.
        skillPos = 0;
        Refresh();
        if (gUIMgr != nullptr) gUIMgr->DidOpenUI(UIDef::UI_ID_TRAIN_SKILL_INHERIT, root.Get());
    });
    BindControls();
}

// Looks up every widget once and keeps borrowed pointers into the root's tree. A lookup may come
// back null, so the drawing methods test the pointers before use.
void TrainSkillInherit::BindControls() {
    const std::string_view file = kLayoutFile;
    engine::Widget* r = root.Get();
    auto slot = [r, file](const char* name) {
        SlotView v;
        v.panel = train_ui::Find(r, name, file);
        v.icon = train_ui::Find<engine::ImageView>(v.panel, "IconImage", file);
        // The remove image is looked up only if the slot's panel exists.
        v.remove = v.panel != nullptr ? v.panel->FindByPath("RemoveBgImage") : nullptr;
        return v;
    };
    subjectSlot = slot("CardPanel");
    offeringSlot = slot("SkillCardPanel");
    propSlot = slot("PropPanel");
    panelJPSkill = train_ui::Find(r, "panelJPSkill", file);
    // Both sides fill equal arrays; slot i of the layout lands at index i - 1.
    for (auto [side, views] : {std::pair{"panelTargetSkill", &targetSkills}, std::pair{"panelJPSkill", &jpSkills}}) {
        for (int i = 1; i <= 3; ++i) {
            SkillView& v = (*views)[static_cast<std::size_t>(i - 1)];
            v.panel = train_ui::Find(r, std::string(side) + "/" + SlotName("SkillPanel", i), file);
            v.title = train_ui::Find<engine::Label>(v.panel, "LblTitle", file);
            v.level = train_ui::Find<engine::Label>(v.panel, "lblLevel", file);
            v.shade = train_ui::Find(v.panel, "imgvShade", file);
            v.selected = train_ui::Find(v.panel, "ImgSelected", file);
            v.canSelect = train_ui::Find(v.panel, "ImgCanSelect", file);
            v.noInherit = train_ui::Find(v.panel, "imgvNoInherit", file);
        }
    }
    for (int i = 1; i <= 3; ++i) {
        RateView& v = rates[static_cast<std::size_t>(i - 1)];
        v.panel = train_ui::Find(r, "PanelArrow/" + SlotName("RatePanel", i), file);
        v.rate = train_ui::Find<engine::Label>(v.panel, "lblRate", file);
        v.vipRate = train_ui::Find<engine::Label>(v.panel, "lblVipRate", file);
        // Only the offering's slots react to a press. The handler gets the slot number counted
        // from 1, the form skillPos uses.
        train_ui::OnEnded(jpSkills[static_cast<std::size_t>(i - 1)].panel, [this, i] { OnOfferingSkill(i); });
    }
    goldLabel = train_ui::Find<engine::Label>(r, "GoldLabel", file);
    inheritButton = train_ui::Find<engine::Button>(r, "InheritButton", file);
    train_ui::OnEnded(offeringSlot.panel, [this] { OnOffering(); });
    train_ui::OnEnded(propSlot.panel, [this] { OnProp(); });
    train_ui::OnEnded(inheritButton, [this] { OnInherit(); });
}

void TrainSkillInherit::Destroy() {
    // The page's own state is cleared only if it was built, whereas the base class is called
    // either way.
    if (root) {
        RemoveProto();
        selectUsrCardIds.clear();
        skillInheritResp.reset();
        protected_ = false;
        delegate.reset();
        // These views point into the tree of the root, so they are cleared before the base class
        // tears the page down.
        subjectSlot = offeringSlot = propSlot = {};
        panelJPSkill = nullptr;
        targetSkills = jpSkills = {};
        rates = {};
        goldLabel = nullptr;
        inheritButton = nullptr;
    }
    TrainBaseUI::Destroy();
}

void TrainSkillInherit::DidHide() {
    TrainBaseUI::DidHide();
    // Protection holds for one visit. The frame also calls DidHide just before InitData, so
    // reopening the page starts without it.
    protected_ = false;
}

std::int64_t TrainSkillInherit::GetStoneCount() { return TrainTipsSkillInheritUI::GetStoneCount(); }

void TrainSkillInherit::RebuildJpCardInfo() {
    // The reset comes first, so an empty selection or a card that has left the list leaves no data
    // of the former offering. Other methods read a negative userCardId as no offering.
    jpCardInfo = InheritJpCardInfo{};
    if (selectUsrCardIds.empty() || gDataMgr == nullptr) return;
    const auto card = gDataMgr->GetCardListData().GetCardInfo(engine::Value(selectUsrCardIds.front()));
    if (!card) return;
    jpCardInfo.userCardId = card->userCardId;
    jpCardInfo.quality = card->quality;
    jpCardInfo.cardId = card->cardId;
    jpCardInfo.smallImg = DataManager::GetCardPath(engine::Value(card->cardId), engine::Value(card->quality), "smallImageId");
    // The card names its skills singly; in the array, slot 1 is at index 0.
    const std::int64_t ids[] = {card->skillIds.skill1, card->skillIds.skill2, card->skillIds.skill3};
    for (std::size_t i = 0; i < 3; ++i) jpCardInfo.skillInfos[i] = TrainData::CreateSkillDataById(ids[i]);
}

// Tells whether a slot of the offering is barred. A skill flagged as inherited passes at once; any
// other needs both cards at wake stage 3. With the offering at stage 3 and the subject at stage 2,
// an unflagged skill is barred. Slot numbers outside 1 to 3 are barred as well.
bool TrainSkillInherit::IsNotInheritable(int slot) const {
    if (slot < 1 || slot > 3) return true;
    if (jpCardInfo.skillInfos[static_cast<std::size_t>(slot - 1)].inherited) return false;
    const TrainCardInfo* main = gTrainData.GetMainCardInfo();
    const bool bothAwake = main != nullptr && WakeStage(jpCardInfo.cardId) == kFullWake && WakeStage(main->cardId) == kFullWake;
    return !bothAwake;
}

// Answers whether the slot can be chosen now. It must not be barred and must be active on both
// cards, so the card with fewer active slots sets the limit: with 3 on the offering and 2 on the
// subject, slot 3 is refused.
bool TrainSkillInherit::IsSkillPosInherited(int slot) const {
    const TrainCardInfo* main = gTrainData.GetMainCardInfo();
    return main != nullptr && !IsNotInheritable(slot) && slot <= ActiveSlots(jpCardInfo.quality) && slot <= ActiveSlots(main->quality);
}

// Finds the row for the chosen slot and the level of the offered skill, so slot 2 with a level 5
// skill asks for (2, 5). A result other than null also proves that selectUsrCardIds is not empty,
// which ReqSkillInherit relies on.
const engine::Value* TrainSkillInherit::InheritRow() const {
    if (selectUsrCardIds.empty() || skillPos < 1 || skillPos > 3 || jpCardInfo.userCardId < 0) return nullptr;
    const std::int64_t level = jpCardInfo.skillInfos[static_cast<std::size_t>(skillPos - 1)].level;
    // an empty slot of a fully awakened offering has no level and no row
    if (level <= 0) return nullptr;
    const engine::Value* row = TrainData::GetSkillInheritConfig(skillPos, level);
    if (row == nullptr) engine::LogWarn("TrainSkillInherit: no inheritance row for slot {} at level {}", skillPos, level);
    return row;
}

// The rate is a fraction of 1. No row gives no value, which hides the rate panel, while a row
// without the field gives a real 0.
std::optional<double> TrainSkillInherit::GetInheritRate() const {
    const engine::Value* row = InheritRow();
    if (row == nullptr) return std::nullopt;
    return engine::AsNumber(engine::GetOr(*row, "succProbability", 0)).value_or(0);
}

std::optional<double> TrainSkillInherit::GetInheritConsum() const {
    const engine::Value* row = InheritRow();
    if (row == nullptr) return std::nullopt;
    // The discount is a fraction taken off the price: 1000 gold at a discount of 0.1 costs 1000 *
    // (1 - 0.1) = 900. The result is not rounded.
    return engine::AsNumber(engine::GetOr(*row, "needGoldCoin", 0)).value_or(0) * (1 - TrainData::TrainCoinDiscount());
}

void TrainSkillInherit::Refresh() {
    if (!root) return;
    RefreshSubjectIcon();
    // Must come before the steps below, since the offering slot, its skills, the rate and the
    // button are all drawn from jpCardInfo.
    RebuildJpCardInfo();
    RefreshOfferingSlot();
    RefreshProp();
    RefreshSubjectSkills();
    RefreshOfferingSkills();
    RefreshRateAndCost();
    RefreshInheritBtn();
}

void TrainSkillInherit::RefreshSubjectIcon() {
    if (subjectSlot.icon == nullptr) return;
    // The badge is a child of the icon, so the old one is cleared before ShowCardIcon adds
    // another.
    subjectSlot.icon->RemoveAllNodes();
    if (const TrainCardInfo* main = gTrainData.GetMainCardInfo()) ShowCardIcon(subjectSlot.icon, main->cardId, main->quality);
}

void TrainSkillInherit::RefreshOfferingSlot() {
    if (offeringSlot.icon == nullptr || offeringSlot.remove == nullptr) return;
    // The slot is emptied first and filled again only if there is an offering. The remove image is
    // more than decoration: OnOffering reads its visibility to decide whether a press removes the
    // card or opens the list.
    offeringSlot.icon->RemoveAllNodes();
    offeringSlot.icon->LoadTexture("");
    offeringSlot.icon->SetVisible(false);
    offeringSlot.remove->SetVisible(false);
    if (jpCardInfo.userCardId < 0) return;
    ShowCardIcon(offeringSlot.icon, jpCardInfo.cardId, jpCardInfo.quality);
    offeringSlot.remove->SetVisible(true);
}

void TrainSkillInherit::RefreshProp() {
    // OnProp reads the visibility of this remove image to tell whether a press takes the
    // protection away.
    train_ui::ShowCharm(propSlot.icon, propSlot.remove, protected_, kCharmId);
}

// Draws names and levels for either side; the marks for chosen and barred slots are left to the
// callers, as they differ between the sides.
void TrainSkillInherit::DrawSkills(std::array<SkillView, 3>& views, const std::array<SkillInfo, 3>& skills, std::int64_t quality) {
    const int active = ActiveSlots(quality);
    for (int i = 1; i <= 3; ++i) {
        SkillView& v = views[static_cast<std::size_t>(i - 1)];
        const SkillInfo& skill = skills[static_cast<std::size_t>(i - 1)];
        if (v.title == nullptr || v.level == nullptr || v.shade == nullptr) continue;
        // An id of 0 or less marks an empty slot, which shows neither name nor level.
        if (skill.id <= 0) {
            v.title->SetVisible(false);
            v.level->SetVisible(false);
            continue;
        }
        // Slots beyond the active count are shaded: with 2 active, slot 3 is.
        v.shade->SetVisible(i > active);
        v.title->SetVisible(true);
        v.title->SetText(skill.name);
        v.title->SetColor(TrainData::GetSkillColorByRarity(skill.rarity));
        // At the maximum level the level text is hidden.
        v.level->SetVisible(skill.level != train_const_def::SKILL_MAX_LEVEL);
        v.level->SetText(fmt::format("Lv{}", skill.level));
    }
}

void TrainSkillInherit::RefreshSubjectSkills() {
    const TrainCardInfo* main = gTrainData.GetMainCardInfo();
    if (main == nullptr) return;
    // The subject's skills are keyed by position from 1. Positions outside 1 to 3 are ignored, and
    // a missing one keeps a default skill.
    std::array<SkillInfo, 3> skills{};
    for (const auto& [pos, skill] : main->skillArr) {
        if (pos >= 1 && pos <= 3) skills[static_cast<std::size_t>(pos - 1)] = skill;
    }
    DrawSkills(targetSkills, skills, main->quality);
    for (int i = 1; i <= 3; ++i) {
        SkillView& v = targetSkills[static_cast<std::size_t>(i - 1)];
        // One skillPos serves both cards, so the same slot number is marked here as on the
        // offering. Choosing happens on the other side, hence no mark for slots that can be
        // selected.
        if (v.selected != nullptr) v.selected->SetVisible(i == skillPos);
        if (v.canSelect != nullptr) v.canSelect->SetVisible(false);
    }
}

void TrainSkillInherit::RefreshOfferingSkills() {
    if (panelJPSkill == nullptr) return;
    // Without an offering the panel is hidden and also closed to touches, so no slot can be chosen
    // for a card that is not there.
    const bool present = jpCardInfo.userCardId >= 0;
    panelJPSkill->SetVisible(present);
    panelJPSkill->SetEnabled(present);
    panelJPSkill->SetTouchEnabled(present);
    if (!present) return;
    DrawSkills(jpSkills, jpCardInfo.skillInfos, jpCardInfo.quality);
    for (int i = 1; i <= 3; ++i) {
        SkillView& v = jpSkills[static_cast<std::size_t>(i - 1)];
        if (v.selected == nullptr || v.canSelect == nullptr || v.noInherit == nullptr) continue;
        const bool chosen = i == skillPos;
        v.selected->SetVisible(chosen);
        // The chosen slot carries the selected mark alone; the other slots that can be chosen
        // carry this one.
        v.canSelect->SetVisible(!chosen && IsSkillPosInherited(i));
        v.noInherit->SetVisible(IsNotInheritable(i));
    }
}

void TrainSkillInherit::RefreshRateAndCost() {
    const std::optional<double> rate = GetInheritRate();
    const std::optional<double> cost = GetInheritConsum();
    // The extra percentage is shown beside the rate and is not added to it.
    const std::int64_t extra = gAdditionMgr != nullptr ? gAdditionMgr->VipPrivilege.extraInheritCount : 0;
    for (int i = 1; i <= 3; ++i) {
        RateView& v = rates[static_cast<std::size_t>(i - 1)];
        if (v.panel == nullptr || v.rate == nullptr || v.vipRate == nullptr) continue;
        // Only the panel of the chosen slot appears, and only when a row exists.
        v.panel->SetVisible(rate.has_value() && i == skillPos);
        // The fraction becomes a percentage here: 0.35 is shown as 35%.
        if (rate) v.rate->SetText(NumberText(*rate * 100) + "%");
        v.vipRate->SetVisible(extra != 0);
        if (extra != 0) v.vipRate->SetText(fmt::format("+{}%", extra));
    }
    // Without a cost the label shows 0.
    if (goldLabel != nullptr) goldLabel->SetText(NumberText(cost.value_or(0)));
}

// Gold is left out of the condition on purpose of reporting it: the button stays usable when gold
// is short, and OnInherit then opens the panel that says so.
void TrainSkillInherit::RefreshInheritBtn() {
    if (inheritButton == nullptr) return;
    // without a row for the chosen slot there is nothing to confirm
    const bool on = !selectUsrCardIds.empty() && skillPos > 0 && GetInheritConsum().has_value();
    inheritButton->SetBright(on);
    inheritButton->SetTouchEnabled(on);
}

// The slot works as a switch: a press on a filled slot takes the card out, a press on an empty one
// opens the card list.
void TrainSkillInherit::OnOffering() {
    GuideStep();
    screen_kit::PlaySound(SoundMgr::EFFECT_BTN_CLICK);
    if (offeringSlot.remove != nullptr && offeringSlot.remove->IsVisible() && !selectUsrCardIds.empty()) {
        // Cleared before the card goes, since the chosen slot belongs to that card.
        skillPos = 0;
        RemoveJPCard(*delegate, selectUsrCardIds.front());
        return;
    }
    JPDoOpenCardList(*delegate, 1);
}

void TrainSkillInherit::OnProp() {
    screen_kit::PlaySound(SoundMgr::EFFECT_BTN_CLICK);
    if (propSlot.remove != nullptr && propSlot.remove->IsVisible()) {
        protected_ = false;
        RefreshProp();
        return;
    }
    // A former press may have left its handler registered when the panel was closed without a yes,
    // so it is removed before a new one is added. Listening starts before the panel opens, so its
    // answer finds a handler.
    gEvent->Remove(EventId::E_TRAIN_SKILL_INHERIT_ADD_STONE, this, "AddProtectStone");
    gEvent->Reg(EventId::E_TRAIN_SKILL_INHERIT_ADD_STONE, this, "AddProtectStone", [this](const EventArg& a) { AddProtectStone(a); });
    if (TrainTipsSkillInheritUI* ui = GetTrainTipsUI()) ui->ShowSkillInheritProtectPanel();
}

void TrainSkillInherit::OnOfferingSkill(int slot) {
    screen_kit::PlaySound(SoundMgr::EFFECT_BTN_CLICK);
    // A press on a slot that cannot be chosen changes nothing on the page, but the guide step is
    // sent in both cases.
    if (IsSkillPosInherited(slot)) {
        skillPos = slot;
        Refresh();
    }
    GuideStep();
}

// Opens the dialog anew on each call and then returns its UI, so it is more than a getter. Callers
// test for null and in that case show no panel.
TrainTipsSkillInheritUI* TrainSkillInherit::GetTrainTipsUI() {
    if (gUIMgr == nullptr) return nullptr;
    gUIMgr->OpenTrainTipsSkillInheritUI(engine::Value::object());
    TrainTipsSkillInheritCtl* ctl = GetTrainTipsSkillInheritCtl();
    return ctl != nullptr ? ctl->GetUI() : nullptr;
}

void TrainSkillInherit::AddProtectStone(const EventArg& arg) {
    // A no leaves the handler registered; the next press on the slot replaces it.
    if (!Enabled(arg)) return;
    if (GetStoneCount() > 0) {
        protected_ = true;
        RefreshProp();
        gEvent->Remove(EventId::E_TRAIN_SKILL_INHERIT_ADD_STONE, this, "AddProtectStone");
        return;
    }
    // With no stone in stock the purchase panel opens and the handler stays, so a later yes is
    // checked against the new count.
    if (TrainTipsSkillInheritUI* ui = GetTrainTipsUI()) ui->ShowBuyTipsPanel();
}

void TrainSkillInherit::OnInherit() {
    screen_kit::PlaySound(SoundMgr::EFFECT_CONFIRM);
    GuideStep();
    const std::optional<double> cost = GetInheritConsum();
    // No cost means no row for the chosen slot, and then nothing is asked.
    if (!cost) return;
    const double gold = gDataMgr != nullptr ? static_cast<double>(gDataMgr->GetUserinfo().goldCoin) : 0;
    if (gold < *cost) {
        // Listening starts before the error panel opens, so an answer sent as the result event
        // ends in ConfirmSkillInheritResult and resets the page.
        WaitResultConfirm();
        if (TrainTipsSkillInheritUI* ui = GetTrainTipsUI()) {
            ui->ShowErrorTipsPanel(std::string(train_const_def::Lack_Gold), std::string(train_const_def::Lack_Gold_Tips));
        }
        return;
    }
    // Nothing is sent to the server yet; ReqSkillInherit does that once the dialog has answered.
    gEvent->Reg(EventId::E_TRAIN_SKILL_INHERIT_CONFIRM, this, "ReqSkillInherit", [this](const EventArg& a) { ReqSkillInherit(a); });
    if (TrainTipsSkillInheritUI* ui = GetTrainTipsUI()) ui->ShowSkillInheritConfirmPanel();
}

void TrainSkillInherit::ReqSkillInherit(const EventArg& arg) {
    // Removed before anything else, so one answer leads to one request at most, and a no also ends
    // the waiting.
    gEvent->Remove(EventId::E_TRAIN_SKILL_INHERIT_CONFIRM, this, "ReqSkillInherit");
    if (!Enabled(arg)) return;
    // Cost, gold and subject are read again, because they may have changed while the dialog was
    // open.
    const std::optional<double> cost = GetInheritConsum();
    const double gold = gDataMgr != nullptr ? static_cast<double>(gDataMgr->GetUserinfo().goldCoin) : 0;
    const TrainCardInfo* main = gTrainData.GetMainCardInfo();
    if (!cost || main == nullptr || gold < *cost) {
        WaitResultConfirm();
        // A request that can no longer be made takes the same way out as a failed one: the page is
        // reset and no reply is applied.
        gEvent->Send(EventId::E_TRAIN_SKILL_INHERIT_RESULT_CONFIRM, engine::Value{{"enabled", false}});
        return;
    }
    // The handler is in place before the request goes out, so the reply cannot come too early.
    gEvent->Reg(ProtoId::NE_SKILL_INHERIT_RESP, this, "HandleSkillInheritResp", [this](const EventArg& a) { HandleSkillInheritResp(a); });
    RefreshInheritBtn();
    // Taking the front of the selection relies on the cost check above: a cost exists only with a
    // row, and a row only with a selected card.
    gNetReq->ReqSkillInherit(engine::Value{{"userCardId", main->userCardId},
                                           {"consumUserCardId", selectUsrCardIds.front()},
                                           {"skillPos", skillPos},
                                           {"protected", protected_}});
}

void TrainSkillInherit::HandleSkillInheritResp(const EventArg& arg) {
    gEvent->Remove(ProtoId::NE_SKILL_INHERIT_RESP, this, "HandleSkillInheritResp");
    const engine::Value reply = arg.Data();
    if (engine::GetBool(reply, "successed").value_or(false)) {
        // The reply is kept until the effects are over; the skills in it reach gTrainData only in
        // ConfirmSkillInheritResult.
        skillInheritResp = reply;
        gEvent->Reg(EventId::E_TRAIN_SKILL_INHERIT_SHOW_RESULT, this, "ShowSkillInheritResult",
                    [this](const EventArg& a) { ShowSkillInheritResult(a); });
        // The picture path is copied, so the effect does not depend on jpCardInfo, which a refresh
        // rebuilds.
        const std::string image = jpCardInfo.smallImg;
        if (TrainTipsSkillInheritUI* ui = GetTrainTipsUI()) ui->ShowSkillInheritEffect(image);
        return;
    }
    // whatever the code, a refusal is shown as a failed roll and the page starts over
    screen_kit::PlaySound(SoundMgr::EFFECT_UPGRADE_FAIL);
    // The reset waits for the effect: the callback registers the result handler and then sends the
    // event itself with a no, so the subject's skills stay as they were.
    train_utils::PlayEffect("failed1011", [this] {
        WaitResultConfirm();
        gEvent->Send(EventId::E_TRAIN_SKILL_INHERIT_RESULT_CONFIRM, engine::Value{{"enabled", false}});
        ReportMainScene();
    });
}

void TrainSkillInherit::ShowSkillInheritResult(const EventArg&) {
    gEvent->Remove(EventId::E_TRAIN_SKILL_INHERIT_SHOW_RESULT, this, "ShowSkillInheritResult");
    // The reply is gone if the page was destroyed in the meantime, and then there is no result to
    // show.
    if (!skillInheritResp) return;
    screen_kit::PlaySound(SoundMgr::EFFECT_SUCCESS1);
    train_utils::PlayEffect("sucess1011", [this] {
        WaitResultConfirm();
        // Sent from the effect's callback, so the new skills are drawn only after the effect has
        // played.
        gEvent->Send(EventId::E_TRAIN_SKILL_INHERIT_RESULT_CONFIRM, engine::Value{{"enabled", true}});
        // After a success the main scene is reported only while the guide is showing, whereas the
        // failure path reports it every time.
        if (gUIMgr != nullptr && gUIMgr->IsShowNewUserGuide()) ReportMainScene();
    });
}

// Reports the main scene as opened, with its root, but does not open it.
void TrainSkillInherit::ReportMainScene() const {
    if (gUIMgr != nullptr && gUIMgr->GetMainSceneCtl() != nullptr) {
        gUIMgr->DidOpenUI(UIDef::UI_ID_MAIN_SCENE, gUIMgr->GetMainSceneCtl()->GetRoot());
    }
}

// Removing before registering keeps a single handler however often this runs. It goes before each
// send of the result event in this class, as the event would otherwise find no handler here.
void TrainSkillInherit::WaitResultConfirm() {
    gEvent->Remove(EventId::E_TRAIN_SKILL_INHERIT_RESULT_CONFIRM, this, "ConfirmSkillInheritResult");
    gEvent->Reg(EventId::E_TRAIN_SKILL_INHERIT_RESULT_CONFIRM, this, "ConfirmSkillInheritResult",
                [this](const EventArg& a) { ConfirmSkillInheritResult(a); });
}

void TrainSkillInherit::ConfirmSkillInheritResult(const EventArg& arg) {
    gEvent->Remove(EventId::E_TRAIN_SKILL_INHERIT_RESULT_CONFIRM, this, "ConfirmSkillInheritResult");
    // The offering is dropped after a success and after a failure, so a new card has to be picked
    // for another try.
    ClearSelectUsrCardIds();
    protected_ = false;
    // Slot 1 is marked on the subject, yet nothing can be confirmed: without a selected card
    // InheritRow gives no row and the button stays off. Picking a card sets the slot back to 0.
    skillPos = 1;
    // Applied before the reply is reset and before Refresh, which draws the subject's skills from
    // gTrainData. A no, or a missing reply, leaves the skills alone.
    if (Enabled(arg) && skillInheritResp) gTrainData.ApplyReplySkills(*skillInheritResp);
    skillInheritResp.reset();
    Refresh();
}
