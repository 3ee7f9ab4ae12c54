/*
 * Draws the three skill slots of the subject and the chosen offerings, previews chance and price
 * of raising the chosen skill by one level, and carries an attempt through to its result.
 * selectUsrCardIds is the selection itself; jpCardInfos is derived from it on Refresh, so a change
 * of selection shows up after the next Refresh. An accepted attempt travels through three one-shot
 * listeners: the server reply, the show-result event and the confirm event, where each handler
 * removes its own registration before going on. The new skill levels are applied in the last step,
 * so the page keeps the old ones until then. Slots and positions count from 1, the view arrays
 * from 0, and skillPos 0 means that no slot is chosen.
 */
#include "game/ui/train/train_skill_upgrade.h"
#include "game/ui/screen_kit.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/log.h"
#include "game/data/addition/addition_mgr.h"
#include "game/data/data_manager.h"
#include "game/data/reader/card_reader.h"
#include "game/data/reader/train_reader.h"
#include "game/media/sound_manager.h"
#include "game/net/net_request.h"
#include "game/net/proto_id.h"
#include "game/system/event/event_id.h"
#include "game/system/event/event_system.h"
#include "game/ui/train/train_const_def.h"
#include "game/ui/train/train_ui_support.h"
#include "game/ui/train/train_utils.h"
#include "game/ui/ui_def.h"
#include "game/ui/ui_manager.h"
#include "game/utils/shown_text.h"

namespace {

constexpr int kBadgeTag = 0x7D03;
// Chances are summed in ten-thousandths, so that the shown whole percent is exact.
constexpr long long kChanceUnit = 10000;

// A missing flag counts as false, and ConfirmSkillImproveResult then leaves selection and skills
// as they are.
bool Enabled(const EventArg& arg) { return engine::GetBool(arg.Data(), "enabled").value_or(false); }

// A cell that is not a number counts as 0, so it adds nothing to a chance or price.
double Num(const engine::Value& v) { return engine::AsNumber(v).value_or(0); }

std::string SlotName(const char* prefix, int i) { return fmt::format("{}{}", prefix, i); }

}  // namespace

// The table is built on the first call and shared afterwards. Its paths have to agree with the
// lookups in BindControls.
const LayoutLookups& TrainSkillUpgrade::Layout() {
    static const LayoutLookups kLayout = [] {
        LayoutLookups l{"TrainSkillUpgrade",
                        std::string(kLayoutFile),
                        {{"btn_help", "Button"},
                         {"lblVipRight", "Label"},
                         {"RemoveButton", "Button"},
                         {"AddAllButton", "Button"},
                         {"UpgradeButton", "Button"},
                         {"AdvancedUpgradeButton", "Button"},
                         {"GoldLabel", "Label"},
                         {"DiamondLabel", "Label"},
                         {"LblRate", "Label"}}};
        for (int i = 1; i <= 3; ++i) {
            // For i = 2 this gives "panelSkill/SkillPanel2", and the children below become
            // "panelSkill/SkillPanel2/LblTitle" and so on.
            const std::string slot = "panelSkill/" + SlotName("SkillPanel", i);
            l.widgets.push_back({slot, "Panel"});
            for (const char* label : {"LblTitle", "lblLevel", "RateLabel", "lblVipRate"}) l.widgets.push_back({slot + "/" + label, "Label"});
            for (const char* image : {"imgvShade", "ImgCanSelect", "ImgSelected"}) l.widgets.push_back({slot + "/" + image, "ImageView"});
        }
        for (int i = 1; i <= kMaxOfferings; ++i) {
            const std::string jp = "paneJp/" + SlotName("JpPanel", i);
            l.widgets.push_back({jp, "Panel"});
            l.widgets.push_back({jp + "/IconImage", "ImageView"});
            l.widgets.push_back({jp + "/RemoveBgImage", "ImageView"});
        }
        return l;
    }();
    return kLayout;
}

TrainSkillUpgrade::TrainSkillUpgrade() : TrainBaseUI(UIDef::UI_ID_TRAIN_SKILL_UPGRADE) {}

// Destroy removes the listeners only while there is a root; this covers the remaining cases. The
// listeners capture this and must not outlive the page.
TrainSkillUpgrade::~TrainSkillUpgrade() { RemoveProto(); }

// A registration is identified by event, owner and handler name, so the names here must stay equal
// to those given to Reg.
void TrainSkillUpgrade::RemoveProto() {
    if (gEvent == nullptr) return;
    gEvent->Remove(ProtoId::NE_SKILL_IMPROVE_RESP, this, "HandleSkillImproveResp");
    gEvent->Remove(EventId::E_TRAIN_SKILL_IMPROVE_SHOW_RESULT, this, "ShowSkillImproveResult");
    gEvent->Remove(EventId::E_TRAIN_SKILL_IMPROVE_RESULT_CONFIRM, this, "ConfirmSkillImproveResult");
}

void TrainSkillUpgrade::Init() {
    data = &gTrainData;
    // Tap handlers dereference the delegate, so it has to exist before the page is used. Its
    // callback takes over the selection first, because Refresh rebuilds the offerings from it.
    delegate = std::make_shared<TrainPageDelegate>(uid, [this] {
        TakeSelection(*delegate);
        if (gUIMgr != nullptr) gUIMgr->CloseCardListUI();
        Refresh();
    });
    BindControls();
}

// Expects root to be present. The pointers are borrowed from its widget tree, and the refresh
// methods test them for null before drawing.
void TrainSkillUpgrade::BindControls() {
    const std::string_view file = kLayoutFile;
    for (int i = 1; i <= 3; ++i) {
        SlotView& v = slots[static_cast<std::size_t>(i - 1)];
        v.panel = train_ui::Find(root.Get(), "panelSkill/" + SlotName("SkillPanel", i), file);
        v.title = train_ui::Find<engine::Label>(v.panel, "LblTitle", file);
        v.level = train_ui::Find<engine::Label>(v.panel, "lblLevel", file);
        v.shade = train_ui::Find(v.panel, "imgvShade", file);
        v.canSelect = train_ui::Find(v.panel, "ImgCanSelect", file);
        v.selected = train_ui::Find(v.panel, "ImgSelected", file);
        v.rate = train_ui::Find<engine::Label>(v.panel, "RateLabel", file);
        v.vipRate = train_ui::Find<engine::Label>(v.panel, "lblVipRate", file);
        // i is captured by value, since the loop is long over when the panel is tapped.
        train_ui::OnEnded(v.panel, [this, i] { OnSlot(i); });
    }
    for (int i = 1; i <= kMaxOfferings; ++i) {
        JpView& v = jps[static_cast<std::size_t>(i - 1)];
        v.panel = train_ui::Find(root.Get(), "paneJp/" + SlotName("JpPanel", i), file);
        v.icon = train_ui::Find<engine::ImageView>(v.panel, "IconImage", file);
        v.remove = train_ui::Find(v.panel, "RemoveBgImage", file);
        train_ui::OnEnded(v.panel, [this, i] { OnJp(i); });
    }
    goldLabel = train_ui::Find<engine::Label>(root.Get(), "GoldLabel", file);
    diamondLabel = train_ui::Find<engine::Label>(root.Get(), "DiamondLabel", file);
    bonusLabel = train_ui::Find<engine::Label>(root.Get(), "LblRate", file);
    upgradeButton = train_ui::Find<engine::Button>(root.Get(), "UpgradeButton", file);
    advancedButton = train_ui::Find<engine::Button>(root.Get(), "AdvancedUpgradeButton", file);
    train_ui::OnEnded(root->FindByPath("RemoveButton"), [this] { OnRemoveAll(); });
    train_ui::OnEnded(root->FindByPath("AddAllButton"), [this] { OnAddAll(); });
    // The number is the improve type sent to the server: 1 is checked against the gold price, 2
    // against the diamond price.
    train_ui::OnEnded(upgradeButton, [this] { OnUpgrade(1); });
    train_ui::OnEnded(advancedButton, [this] { OnUpgrade(2); });
}

void TrainSkillUpgrade::Destroy() {
    // A page without root skips its own cleanup and goes straight to the base class. Otherwise the
    // borrowed widget pointers are dropped before the base class takes its turn.
    if (root) {
        RemoveProto();
        selectUsrCardIds.clear();
        jpCardInfos.clear();
        skillImproveResp.reset();
        delegate.reset();
        slots = {};
        jps = {};
        goldLabel = diamondLabel = bonusLabel = nullptr;
        upgradeButton = advancedButton = nullptr;
    }
    TrainBaseUI::Destroy();
}

void TrainSkillUpgrade::InitData(std::shared_ptr<TrainCardInfo> info) {
    TrainBaseUI::InitData(std::move(info));
    const TrainCardInfo* main = gTrainData.GetMainCardInfo();
    // The starting slot is picked from the subject's skills; without a subject it is 0, which
    // keeps both upgrade buttons disabled.
    skillPos = main != nullptr ? TrainData::SetDefaultSkillPos(main->skillArr) : 0;
    Refresh();
}

// The pointer leads into the subject's own skillArr, so use it at once and look it up again after
// the skills have been changed. Null means no subject or no entry for the slot.
const SkillInfo* TrainSkillUpgrade::SkillAt(int slot) const {
    const TrainCardInfo* main = gTrainData.GetMainCardInfo();
    if (main == nullptr) return nullptr;
    auto it = main->skillArr.find(slot);
    return it != main->skillArr.end() ? &it->second : nullptr;
}

// The subject's quality decides how many slots are open, counted from the first: with a limit of
// 2, slots 1 and 2 are active and 3 is not. A quality without a limit opens none.
bool TrainSkillUpgrade::IsActivated(int slot) const {
    const TrainCardInfo* main = gTrainData.GetMainCardInfo();
    return main != nullptr && slot <= train_const_def::MaxSkillActivates(main->quality).value_or(0);
}

void TrainSkillUpgrade::RebuildJpCardInfos() {
    jpCardInfos.clear();
    if (gDataMgr == nullptr) return;
    for (std::int64_t id : selectUsrCardIds) {
        const auto card = gDataMgr->GetCardListData().GetCardInfo(engine::Value(id));
        // An id without a card in the card list is skipped, so jpCardInfos can be shorter than
        // selectUsrCardIds and an index into one need not fit the other.
        if (!card) continue;
        SkillImproveJpCardInfo info;
        info.userCardId = card->userCardId;
        info.quality = card->quality;
        info.cardId = card->cardId;
        // Rarity comes from the card's design row, not from the owned card. Together with quality
        // it selects the chance row in GetPreview.
        if (const engine::Value* row = CardReader::Get(engine::Value(card->cardId))) info.rarity = engine::GetInt(*row, "rarity").value_or(0);
        info.smallImg = DataManager::GetCardPath(engine::Value(card->cardId), engine::Value(card->quality), "smallImageId");
        jpCardInfos.push_back(std::move(info));
    }
}

// Works on the row of the level to be reached: a skill at level 4 reads the rows for 5. No chosen
// skill, or one at the maximum, returns the default preview; known turns false only when the
// design table lacks a needed row or price, and OnUpgrade then sends nothing.
TrainSkillUpgrade::Preview TrainSkillUpgrade::GetPreview() const {
    Preview p;
    const SkillInfo* skill = skillPos > 0 ? SkillAt(skillPos) : nullptr;
    const std::int64_t level = skill != nullptr ? skill->level : 0;
    if (level <= 0 || level >= train_const_def::SKILL_MAX_LEVEL || gSkillImproveReader == nullptr) return p;
    const engine::Value next(level + 1);
    const engine::Value* costRow = gSkillImproveReader->Get(next);
    const engine::Value needCoin = costRow != nullptr ? engine::GetOr(*costRow, "needCoin") : engine::Value();
    // Expected shape is [[gold], [diamonds, bonus]], for example [[1000], [20, 0.1]]. The tests
    // run from the outside in, so that no element is indexed before its parent is known to be an
    // array.
    if (!needCoin.is_array() || needCoin.size() < 2 || !needCoin[0].is_array() || !needCoin[1].is_array() || needCoin[1].size() < 2) {
        engine::LogWarn("TrainSkillUpgrade: no strengthening costs for level {}", level + 1);
        p.known = false;
        return p;
    }
    long long chance = 0;
    for (const SkillImproveJpCardInfo& jp : jpCardInfos) {
        const engine::Value* row = gSkillImproveReader->Get(next, engine::Value(jp.quality), engine::Value(jp.rarity));
        if (row == nullptr) {
            engine::LogWarn("TrainSkillUpgrade: no strengthening row for level {}, quality {}, rarity {}", level + 1, jp.quality, jp.rarity);
            // One offering without a row makes the whole preview unknown; a sum over the others
            // would show too low a chance. Rate and prices keep their defaults, as they are set
            // after the loop.
            p.known = false;
            return p;
        }
        // Rounding happens per offering, before the sum, so that a product landing just below a
        // whole unit does not lose it. A chance of 0.125 adds 1250.
        chance += std::llround(Num(engine::GetOr(*row, "succProbability", 0)) * kChanceUnit);
    }
    // The sum is capped at certainty and then cut down to a whole percent: 1250 + 1250 + 333 =
    // 2833 shows 28, while 6000 + 6000 is capped to 10000 and shows 100.
    p.ratePercent = static_cast<int>(std::min(chance, kChanceUnit) * 100 / kChanceUnit);
    // The discount is a fraction and applies to gold alone: 0.2 turns 1000 into 800. OnUpgrade
    // compares the player's gold with this same figure.
    p.gold = Num(needCoin[0][0]) * (1 - TrainData::TrainCoinDiscount());
    p.diamonds = Num(needCoin[1][0]);
    p.diamondBonus = Num(needCoin[1][1]);
    return p;
}

void TrainSkillUpgrade::Refresh() {
    if (!root) return;
    // Must come before GetPreview, which sums over jpCardInfos. The one preview then serves both
    // the skill and the cost panel, so they cannot disagree.
    RebuildJpCardInfos();
    const Preview preview = GetPreview();
    RefreshSkillPanel(preview);
    RefreshJpPanel();
    RefreshCostPanel(preview);
    RefreshButtons();
}

void TrainSkillUpgrade::RefreshSkillPanel(const Preview& preview) {
    const std::int64_t extra = gAdditionMgr != nullptr ? gAdditionMgr->VipPrivilege.extraStrengthCount : 0;
    // Both markers are cleared up front, because the loop below leaves an empty slot early without
    // touching them.
    for (SlotView& v : slots) {
        if (v.selected != nullptr) v.selected->SetVisible(false);
        if (v.canSelect != nullptr) v.canSelect->SetVisible(false);
    }
    for (int i = 1; i <= 3; ++i) {
        SlotView& v = slots[static_cast<std::size_t>(i - 1)];
        if (v.title == nullptr || v.level == nullptr || v.shade == nullptr || v.canSelect == nullptr || v.selected == nullptr ||
            v.rate == nullptr || v.vipRate == nullptr) {
            continue;
        }
        const SkillInfo* skill = SkillAt(i);
        const bool present = skill != nullptr && skill->id > 0;
        const bool chosen = i == skillPos;
        v.title->SetVisible(present);
        v.level->SetVisible(present);
        // The preview belongs to the chosen slot, so the other slots show no rate. The VIP extra
        // has its own label and is not part of ratePercent.
        v.rate->SetVisible(present && chosen);
        v.vipRate->SetVisible(present && chosen && extra > 0);
        if (!present) {
            v.shade->SetVisible(false);
            continue;
        }
        v.title->SetText(skill->name);
        v.title->SetColor(TrainData::GetSkillColorByRarity(skill->rarity));
        v.level->SetText(fmt::format("Lv{}", skill->level));
        v.shade->SetVisible(!IsActivated(i));
        v.selected->SetVisible(chosen);
        v.rate->SetText(fmt::format("{}%", preview.ratePercent));
        if (extra > 0) v.vipRate->SetText(fmt::format("+{}%", extra));
        // Marks the other slots that OnSlot would accept, so this condition has to change together
        // with the one there.
        if (!chosen) v.canSelect->SetVisible(IsActivated(i) && skill->level < train_const_def::SKILL_MAX_LEVEL);
    }
}

void TrainSkillUpgrade::RefreshJpPanel() {
    // Every view is emptied first, so cards that have left the selection disappear and old badges
    // do not pile up. The remove mark also tells OnJp whether a position is occupied.
    for (JpView& v : jps) {
        if (v.icon == nullptr || v.remove == nullptr) continue;
        v.icon->SetVisible(false);
        v.icon->RemoveAllNodes();
        v.remove->SetVisible(false);
    }
    // Guards the view array if there are more cards than panels.
    const std::size_t shown = std::min(jpCardInfos.size(), jps.size());
    for (std::size_t i = 0; i < shown; ++i) {
        JpView& v = jps[i];
        if (v.icon == nullptr || v.remove == nullptr) continue;
        const SkillImproveJpCardInfo& jp = jpCardInfos[i];
        v.icon->LoadTexture(jp.smallImg);
        train_ui::AddBadge(*v.icon, engine::Value(jp.cardId), jp.quality, kBadgeTag);
        v.icon->SetVisible(true);
        v.remove->SetVisible(true);
    }
}

void TrainSkillUpgrade::RefreshCostPanel(const Preview& preview) {
    if (goldLabel == nullptr || diamondLabel == nullptr || bonusLabel == nullptr) return;
    goldLabel->SetText(NumberText(preview.gold));
    diamondLabel->SetText(NumberText(preview.diamonds));
    // The bonus is stored as a fraction: 0.1 is drawn as 10 percent.
    bonusLabel->SetText("+" + NumberText(preview.diamondBonus * 100) + "%");
}

void TrainSkillUpgrade::RefreshButtons() {
    // OnUpgrade clears the selection after an attempt, so its Refresh disables both buttons here
    // until new offerings are chosen.
    const bool on = !selectUsrCardIds.empty() && skillPos > 0;
    for (engine::Button* b : {upgradeButton, advancedButton}) {
        if (b == nullptr) continue;
        b->SetTouchEnabled(on);
        b->SetBright(on);
    }
}

void TrainSkillUpgrade::OnSlot(int slot) {
    if (slot == skillPos) {
        screen_kit::PlaySound(SoundMgr::EFFECT_BTN_CLICK);
        return;
    }
    const SkillInfo* skill = SkillAt(slot);
    // Locked, empty and fully raised slots ignore the tap without a sound. An accepted slot keeps
    // the offerings, and Refresh works out their chance anew for its level.
    if (!IsActivated(slot) || skill == nullptr || skill->level >= train_const_def::SKILL_MAX_LEVEL) return;
    skillPos = slot;
    Refresh();
}

void TrainSkillUpgrade::OnJp(int position) {
    screen_kit::PlaySound(SoundMgr::EFFECT_BTN_CLICK);
    const std::size_t index = static_cast<std::size_t>(position - 1);
    const JpView& v = jps[index];
    // The card to remove is taken from jpCardInfos, the list the panel was drawn from, and is
    // passed on by its id. A free position opens the card list instead.
    if (v.remove != nullptr && v.remove->IsVisible() && index < jpCardInfos.size()) {
        RemoveJPCard(*delegate, jpCardInfos[index].userCardId);
        return;
    }
    JPDoOpenCardList(*delegate, kMaxOfferings);
}

void TrainSkillUpgrade::OnRemoveAll() {
    screen_kit::PlaySound(SoundMgr::EFFECT_CANCEL);
    ClearSelectUsrCardIds();
    Refresh();
}

void TrainSkillUpgrade::OnAddAll() {
    if (gEvent != nullptr) gEvent->Send(EventId::E_NEWER_GUIDE_NEXT_STEP, engine::Value{{"nextStep", true}});
    screen_kit::PlaySound(SoundMgr::EFFECT_TEAM_CLICK);
    OneKeyAddJPCard(*delegate, kMaxOfferings);
}

// Has a visible effect: it opens the dialog before asking for its UI. Callers must allow for null,
// which comes back without a UI manager or controller.
TrainTipsSkillImproveUI* TrainSkillUpgrade::GetTrainTipsUI() {
    if (gUIMgr == nullptr) return nullptr;
    gUIMgr->OpenTrainTipsSkillImproveUI(engine::Value::object());
    TrainTipsSkillImproveCtl* ctl = GetTrainTipsSkillImproveCtl();
    return ctl != nullptr ? ctl->GetUI() : nullptr;
}

// Checks run in order: a usable preview, then the currency of the chosen mode. The comparison is
// strict, so a player with exactly 800 gold can pay a price of 800.
void TrainSkillUpgrade::OnUpgrade(int mode) {
    if (selectUsrCardIds.empty()) return;
    screen_kit::PlaySound(SoundMgr::EFFECT_CONFIRM);
    improveType = mode;
    const Preview preview = GetPreview();
    const TrainCardInfo* main = gTrainData.GetMainCardInfo();
    const UserInfo* user = gDataMgr != nullptr ? &gDataMgr->GetUserinfo() : nullptr;
    if (!preview.known || main == nullptr || user == nullptr) {
        engine::LogWarn("TrainSkillUpgrade: slot {} has no preview, nothing is sent", skillPos);
    } else if (mode == 1 && static_cast<double>(user->goldCoin) < preview.gold) {
        if (TrainTipsSkillImproveUI* ui = GetTrainTipsUI()) {
            ui->ShowErrorTipsPanel(std::string(train_const_def::Lack_Gold), std::string(train_const_def::Lack_Gold_Tips));
        }
    } else if (mode == 2 && static_cast<double>(user->rechargeCoinValue) < preview.diamonds) {
        if (TrainTipsSkillImproveUI* ui = GetTrainTipsUI()) ui->ShowErrorTipsPanel(std::string(kLackDiamond), std::nullopt);
    } else {
        // The Refresh at the end empties jpCardInfos before the reply is handled, so the effect
        // panel needs this copy of the offerings.
        sentJpCardInfos = jpCardInfos;
        // Registered ahead of the request, so that the reply finds its listener.
        gEvent->Reg(ProtoId::NE_SKILL_IMPROVE_RESP, this, "HandleSkillImproveResp",
                    [this](const EventArg& a) { HandleSkillImproveResp(a); });
        RefreshButtons();
        engine::Value consums = engine::Value::array();
        for (std::int64_t id : selectUsrCardIds) consums.push_back(id);
        gNetReq->ReqSkillImprove(engine::Value{{"userCardId", main->userCardId},
                                               {"skillPos", skillPos},
                                               {"improveType", improveType},
                                               {"consums", std::move(consums)}});
    }
    // every attempt, sent or not, needs new offerings
    ClearSelectUsrCardIds();
    Refresh();
}

void TrainSkillUpgrade::HandleSkillImproveResp(const EventArg& arg) {
    gEvent->Remove(ProtoId::NE_SKILL_IMPROVE_RESP, this, "HandleSkillImproveResp");
    const engine::Value reply = arg.Data();
    if (engine::GetBool(reply, "successed").value_or(false)) {
        // The reply is only kept here. ConfirmSkillImproveResult applies it, so the new level does
        // not appear before the result has been played.
        skillImproveResp = reply;
        // Listening starts before the effect panel opens, so the show-result event cannot be
        // missed.
        gEvent->Reg(EventId::E_TRAIN_SKILL_IMPROVE_SHOW_RESULT, this, "ShowSkillImproveResult",
                    [this](const EventArg& a) { ShowSkillImproveResult(a); });
        if (TrainTipsSkillImproveUI* ui = GetTrainTipsUI()) ui->ShowSkillImproveEffectPanel(sentJpCardInfos);
        return;
    }
    // whatever the code, a refusal is shown as a failed roll
    screen_kit::PlaySound(SoundMgr::EFFECT_UPGRADE_FAIL);
    train_utils::PlayEffect("failed1011", [] {});
}

void TrainSkillUpgrade::ShowSkillImproveResult(const EventArg&) {
    gEvent->Remove(EventId::E_TRAIN_SKILL_IMPROVE_SHOW_RESULT, this, "ShowSkillImproveResult");
    screen_kit::PlaySound(SoundMgr::EFFECT_UPGRADE_SUCESS);
    train_utils::PlayEffect("sucess1011", [this] {
        // The handler is reached through the event system, so it has to be registered before the
        // event is sent on the next line.
        gEvent->Reg(EventId::E_TRAIN_SKILL_IMPROVE_RESULT_CONFIRM, this, "ConfirmSkillImproveResult",
                    [this](const EventArg& a) { ConfirmSkillImproveResult(a); });
        gEvent->Send(EventId::E_TRAIN_SKILL_IMPROVE_RESULT_CONFIRM, engine::Value{{"enabled", true}});
    });
}

void TrainSkillUpgrade::ConfirmSkillImproveResult(const EventArg& arg) {
    gEvent->Remove(EventId::E_TRAIN_SKILL_IMPROVE_RESULT_CONFIRM, this, "ConfirmSkillImproveResult");
    if (!Enabled(arg)) return;
    ClearSelectUsrCardIds();
    improveType = 1;
    // Has to precede the level check below, which must see the new level.
    if (skillImproveResp) gTrainData.ApplyReplySkills(*skillImproveResp);
    skillImproveResp.reset();
    const TrainCardInfo* main = gTrainData.GetMainCardInfo();
    // A skill that has just reached the maximum cannot be raised again, so the choice moves to the
    // default slot. Below the maximum the slot stays chosen for the next attempt.
    if (const SkillInfo* skill = SkillAt(skillPos); skill != nullptr && skill->level == train_const_def::SKILL_MAX_LEVEL) {
        skillPos = main != nullptr ? TrainData::SetDefaultSkillPos(main->skillArr) : 0;
    }
    Refresh();
}
