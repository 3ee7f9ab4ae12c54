/*
 * Turns a set of picked card ids into a strengthen request and carries the reply through to the
 * result dialog. The ids sit in selectUsrCardIds; the delegate keeps its own chosen list, which
 * the remove, lack-of-gold and reply paths clear together with them. Refresh rebuilds jipingArr
 * from the ids and then redraws the page. After a successful reply control moves by events: the
 * reply handler registers for the show-result event and starts the effect, that event registers
 * for the end event, and the end event resets the page or leaves it.
 */
#include "game/ui/train/train_card_upgrade.h"
#include "game/ui/screen_kit.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/log.h"
#include "engine/ui/image_widgets.h"
#include "engine/ui/label_widgets.h"
#include "game/data/data_links.h"
#include "game/data/data_manager.h"
#include "game/data/reader/beginner_guide_reader.h"
#include "game/media/sound_manager.h"
#include "game/net/net_request.h"
#include "game/net/proto_id.h"
#include "game/system/event/event_id.h"
#include "game/system/event/event_system.h"
#include "game/ui/team/team_utils.h"
#include "game/ui/train/train_const_def.h"
#include "game/ui/train/train_main_ctl.h"
#include "game/ui/train/train_ui_support.h"
#include "game/ui/train/train_utils.h"
#include "game/ui/ui_def.h"
#include "game/ui/ui_manager.h"
#include "game/ui/message_box.h"
#include "game/utils/shown_text.h"

namespace {

// Tag of the badge node that RefreshJpPanel puts on a slot icon. ResetJpPanel finds the old badge
// by it, so repeated refreshes do not pile badges up.
constexpr int kBadgeTag = 0x7D01;
constexpr engine::Color3 kNormalColor{67, 35, 28};
constexpr engine::Color3 kRaisedColor{2, 156, 49};


// The guide takes the one-key add only while its current step stands on this page: a guide
// module that is merely due (several always are) must not turn the button into a guide step.
bool GuideRunsHere() {
    // A null manager gives false here, so a caller that got true may use gUIMgr without checking
    // it again.
    if (gUIMgr == nullptr || gUIDef == nullptr || !gUIMgr->IsShowNewUserGuide()) return false;
    const engine::Value* row = BeginnerGuideReader::GetConfigData().Find(gUIMgr->GetNowGuideStep());
    const engine::Value name = row != nullptr ? engine::GetOr(*row, "uiId") : engine::Value();
    return name.is_string() && gUIDef->GetIdByConstName(name.get<std::string>()) == UIDef::UI_ID_TRAIN_CARD_UPGRADE;
}

}  // namespace

const LayoutLookups& TrainCardUpgrade::Layout() {
    // The lambda runs once, on the first call, so the slot lookups are appended a single time and
    // later calls return the same finished object.
    static const LayoutLookups kLayout = [] {
        LayoutLookups l{"TrainCardUpgrade",
                        std::string(kLayoutFile),
                        {{"btn_help", "Button"},
                         {"lblVipRight", "Label"},
                         {"panelJP", "Panel"},
                         {"MiddlePanel/GoldLabel", "Label"},
                         {"MiddlePanel/panelLevel/lblTargetLevel", "Label"},
                         {"MiddlePanel/panelLevel/LevelLabel", "Label"},
                         {"MiddlePanel/ProgressLabel", "Label"},
                         {"MiddlePanel/LevelProgressBar", "LoadingBar"},
                         {"UpgradeButton", "Button"},
                         {"RemoveButton", "Button"},
                         {"AddAllButton", "Button"}}};
        train_ui::AddOfferingSlotLookups(l, kMaxOfferings);
        return l;
    }();
    return kLayout;
}

TrainCardUpgrade::TrainCardUpgrade() : TrainBaseUI(UIDef::UI_ID_TRAIN_CARD_UPGRADE) {}

// The handlers capture this and must not outlive the page. After Destroy registered_ is already
// false and the call does nothing.
TrainCardUpgrade::~TrainCardUpgrade() { RemoveProto(); }

void TrainCardUpgrade::Destroy() {
    if (root) {
        selectUsrCardIds.clear();
        jipingArr.clear();
        consumed.clear();
        upgradeResp.reset();
        // The handlers use delegate and the card lists, so they are unregistered before delegate
        // is released.
        RemoveProto();
        delegate.reset();
    }
    TrainBaseUI::Destroy();
}

void TrainCardUpgrade::Init() {
    data = &gTrainData;
    InitUI();
    RegProto();
}

void TrainCardUpgrade::InitUI() {
    // The callback reads the delegate member when it runs, not when it is created. It takes the
    // selection over before it closes the card list and refreshes last, so the page is drawn from
    // the new selection.
    delegate = std::make_shared<TrainPageDelegate>(uid, [this] {
        TakeSelection(*delegate);
        if (gUIMgr != nullptr) gUIMgr->CloseCardListUI();
        Refresh();
    });
    InitTouchEvent();
}

void TrainCardUpgrade::InitTouchEvent() {
    for (int k = 1; k <= kMaxOfferings; ++k) {
        engine::Widget* slot = train_ui::Find(root.Get(), "panelJP/" + train_ui::OfferingSlotName(k), kLayoutFile);
        if (slot == nullptr) continue;
        slot->SetTouchEnabled(true);
        train_ui::OnEnded(slot, [this, k] {
            screen_kit::PlaySound(SoundMgr::EFFECT_BTN_CLICK);
            // Slots count from 1 and fill from the front, so slot k shows jipingArr[k - 1]. With
            // two offerings, a touch on slot 2 removes jipingArr[1], while slot 3 is empty and
            // opens the card list. The size is read at touch time, so a refresh needs no new
            // handlers.
            if (k <= static_cast<int>(jipingArr.size())) {
                RemoveJPCard(*delegate, jipingArr[static_cast<std::size_t>(k - 1)].userCardId);
            } else {
                JPDoOpenCardList(*delegate, kMaxOfferings);
            }
        });
    }
    train_ui::OnEnded(root->FindDescendant("RemoveButton"), [this] {
        screen_kit::PlaySound(SoundMgr::EFFECT_CANCEL);
        // Both lists have to be emptied: the ids drive this page, and the delegate's list would
        // otherwise still hold the removed cards.
        ClearSelectUsrCardIds();
        if (StandardArray* chosen = delegate->getAlreadySelectedCard()) chosen->clear();
        Refresh();
    });
    train_ui::OnEnded(root->FindDescendant("AddAllButton"), [this] {
        screen_kit::PlaySound(SoundMgr::EFFECT_TEAM_CLICK);
        // During the guide step the guide is moved on and told of this page before its own variant
        // of the one-key add runs. The return keeps the ordinary add from running on top of it.
        if (GuideRunsHere()) {
            if (gEvent != nullptr) gEvent->Send(EventId::E_NEWER_GUIDE_NEXT_STEP, engine::Value{{"nextStep", true}});
            gUIMgr->DidOpenUI(UIDef::UI_ID_TRAIN_CARD_UPGRADE, root.Get());
            GuideOneKeyAddJPCard(*delegate, kMaxOfferings);
            return;
        }
        OneKeyAddJPCard(*delegate, kMaxOfferings);
    });
    train_ui::OnEnded(root->FindDescendant("UpgradeButton"), [this] { OnUpgradeButton(); });
}

void TrainCardUpgrade::Refresh() {
    // The helpers below use root unchecked, so a page without one stops here. UpdateJPArr has to
    // come first, because RefreshJpPanel draws from the array it rebuilds.
    if (!root) return;
    UpdateJPArr();
    RefreshCardInfo();
    RefreshJpPanel();
    RefreshUpgradeBtn();
}

void TrainCardUpgrade::UpdateJPArr() {
    jipingArr.clear();
    if (gDataMgr == nullptr) return;
    for (std::int64_t id : selectUsrCardIds) {
        // An id the card list cannot resolve is skipped and later cards move up: of three ids with
        // the second unknown, two records remain and fill slots 1 and 2.
        const auto card = gDataMgr->GetCardListData().GetCardInfo(engine::Value(id));
        if (!card) continue;
        JipingData jp;
        jp.userCardId = id;
        jp.cardId = card->cardId;
        jp.level = card->level;
        jp.quality = card->quality;
        jp.equipList = card->equipList;
        const auto [exp, rate] = gTrainData.GetJpExpAndAddRate(id, card->level, card->quality);
        jp.jpExp = exp;
        jp.addRate = rate.value_or(0);
        jp.smallImg = DataManager::GetCardPath(engine::Value(card->cardId), engine::Value(card->quality), "smallImageId");
        jipingArr.push_back(std::move(jp));
    }
}

// Blanks the slots past the current selection as well, so that going from five offerings to three
// leaves nothing behind in slots 4 and 5.
void TrainCardUpgrade::ResetJpPanel() {
    for (int k = 1; k <= kMaxOfferings; ++k) {
        engine::Widget* slot = root->FindByPath("panelJP/" + train_ui::OfferingSlotName(k));
        if (slot == nullptr) continue;
        if (engine::Widget* icon = slot->FindDescendant("IconImage")) {
            icon->SetVisible(false);
            // The badge is a child of the icon and would come back into view with it when the slot
            // is filled again, so hiding the icon is not enough.
            if (engine::Node* badge = icon->GetChildByTag(kBadgeTag)) badge->RemoveFromParent(true);
        }
        if (engine::Widget* mark = slot->FindDescendant("RemoveBgImage")) mark->SetVisible(false);
    }
}

void TrainCardUpgrade::RefreshJpPanel() {
    ResetJpPanel();
    for (std::size_t i = 0; i < jipingArr.size() && i < static_cast<std::size_t>(kMaxOfferings); ++i) {
        engine::Widget* slot = root->FindByPath("panelJP/" + train_ui::OfferingSlotName(static_cast<int>(i) + 1));
        if (slot == nullptr) continue;
        const JipingData& jp = jipingArr[i];
        if (auto* icon = dynamic_cast<engine::ImageView*>(slot->FindDescendant("IconImage"))) {
            icon->LoadTexture(jp.smallImg);
            train_ui::AddBadge(*icon, engine::Value(jp.cardId), jp.quality, kBadgeTag);
            icon->SetVisible(true);
        }
        if (engine::Widget* mark = slot->FindDescendant("RemoveBgImage")) mark->SetVisible(true);
    }
}

double TrainCardUpgrade::GetConsumTotal() const {
    const TrainCardInfo* main = gTrainData.GetMainCardInfo();
    if (main == nullptr) return 0;
    // The cost is asked for by the number of selected ids, not by which cards they are.
    return gTrainData.CardUpgradeGold(static_cast<std::int64_t>(selectUsrCardIds.size()));
}

void TrainCardUpgrade::RefreshCardInfo() {
    const TrainCardInfo* main = gTrainData.GetMainCardInfo();
    if (main == nullptr) return;
    // Level and experience share are computed from this one set, so the labels describe the same
    // selection.
    const OfferingSet set = OfferingsSet();
    if (auto* gold = dynamic_cast<engine::Label*>(root->FindByPath("MiddlePanel/GoldLabel"))) gold->SetText(NumberText(GetConsumTotal()));
    const std::int64_t target = gTrainData.CalculLevel(set);
    if (auto* lvl = dynamic_cast<engine::Label*>(root->FindByPath("MiddlePanel/panelLevel/lblTargetLevel"))) {
        lvl->SetText(std::to_string(target));
        // A level the offerings do not change keeps the normal colour; a target of 12 for a card
        // at level 10 takes the raised one.
        lvl->SetColor(target == main->level ? kNormalColor : kRaisedColor);
    }
    if (auto* cap = dynamic_cast<engine::Label*>(root->FindByPath("MiddlePanel/panelLevel/LevelLabel"))) {
        cap->SetText("/" + std::to_string(gTrainData.GetMaxLevel().value_or(0)));
    }
    // a card whose experience stands below its level's start must not read as a negative share
    const double share = std::max(0.0, gTrainData.CalculExpPercent(set));
    // The label rounds to a whole percent while the bar takes the unrounded value: a share of
    // 0.456 reads 46% and sets the bar to 45.6.
    if (auto* pct = dynamic_cast<engine::Label*>(root->FindByPath("MiddlePanel/ProgressLabel"))) pct->SetText(fmt::format("{:.0f}%", share * 100));
    if (auto* bar = dynamic_cast<engine::LoadingBar*>(root->FindByPath("MiddlePanel/LevelProgressBar"))) {
        bar->SetPercent(static_cast<float>(share * 100));
    }
}

void TrainCardUpgrade::RefreshUpgradeBtn() {
    auto* btn = dynamic_cast<engine::Button*>(root->FindDescendant("UpgradeButton"));
    if (btn == nullptr) return;
    // With nothing selected the button is both dimmed and deaf to touches, which keeps an empty
    // offering list from being sent by a tap.
    const bool any = !selectUsrCardIds.empty();
    btn->SetTouchEnabled(any);
    btn->SetBright(any);
}

void TrainCardUpgrade::OneKeyAddJPCard(TrainDelegate& targetDelegate, int count) {
    const std::vector<std::int64_t> candidates = train_utils::OneKeyFilterCard(uid, SubjectId());
    // This check stands before the clear, so a player with no candidates gets the message and
    // keeps the selection already made.
    if (candidates.empty()) {
        screen_kit::ShowBox(std::string(kNoCandidate));
        return;
    }
    ClearSelectUsrCardIds();
    targetDelegate.setAlreadySelectedCard(count);
    // The list is fetched after setAlreadySelectedCard has run, so the ids go into the one in
    // force from then on.
    StandardArray* chosen = targetDelegate.getAlreadySelectedCard();
    for (std::int64_t id : candidates) {
        // The limits are tested before a card is added, so the card that reaches the level cap is
        // still taken and the next one is not. With count 12 and 20 candidates, if the fifth card
        // reaches the cap the loop stops at five; if the cap is not reached, it stops at twelve.
        // OfferingsSet is asked again on each pass because the selection has just grown.
        if (static_cast<int>(selectUsrCardIds.size()) >= count || gTrainData.JudgeMaxLevel(OfferingsSet())) break;
        selectUsrCardIds.push_back(id);
        if (chosen != nullptr) chosen->insert(id);
    }
    Refresh();
}

void TrainCardUpgrade::OnUpgradeButton() {
    if (gEvent != nullptr) gEvent->Send(EventId::E_NEWER_GUIDE_NEXT_STEP, engine::Value{{"nextStep", true}});
    screen_kit::PlaySound(SoundMgr::EFFECT_CONFIRM);
    // One offering with equipment is enough to route the request through the dialog, which gets it
    // as a callback; nothing is sent from here in that case.
    const bool anyEquip = std::any_of(jipingArr.begin(), jipingArr.end(), [](const JipingData& jp) { return IsHasEquip(jp.equipList); });
    if (anyEquip && gUIMgr != nullptr) {
        gUIMgr->OpenEquipTips("oCardStrengthenAlert", [this] { ReqCardUpgrade(); }, engine::Value::object());
        return;
    }
    ReqCardUpgrade();
}

void TrainCardUpgrade::ReqCardUpgrade() {
    const TrainCardInfo* main = gTrainData.GetMainCardInfo();
    if (main == nullptr || gDataMgr == nullptr) return;
    // Gold equal to the cost passes: 500 against a cost of 500 is sent, 499 is not. On a shortfall
    // the selection is dropped in both lists, so the page returns to empty slots and a dimmed
    // button.
    if (static_cast<double>(gDataMgr->GetUserinfo().goldCoin) < GetConsumTotal()) {
        ShowErrorTipsPanel(std::string(train_const_def::Lack_Gold), std::string(train_const_def::Lack_Gold_Tips));
        ClearSelectUsrCardIds();
        if (StandardArray* chosen = delegate->getAlreadySelectedCard()) chosen->clear();
        Refresh();
        return;
    }
    engine::Value consums = engine::Value::array();
    // The request names offerings by userCardId, not by the cardId used for the artwork. The
    // selection is left alone until the reply, because HandleCardUpgradeResp copies jipingArr for
    // the effect.
    for (const JipingData& jp : jipingArr) consums.push_back(jp.userCardId);
    if (gNetReq != nullptr) gNetReq->ReqCardUpgrade(engine::Value{{"userCardId", main->userCardId}, {"consums", consums}});
}

void TrainCardUpgrade::RegProto() {
    // A repeated call does not add the handler twice. Without an event system registered_ stays
    // false, so RemoveProto has nothing to undo.
    if (registered_ || gEvent == nullptr) return;
    gEvent->Reg(ProtoId::NE_CARD_UPGRADE_RESP, this, "HandleCardUpgradeResp", [this](const EventArg& a) { HandleCardUpgradeResp(a); });
    registered_ = true;
}

void TrainCardUpgrade::RemoveProto() {
    if (!registered_) return;
    registered_ = false;
    if (gEvent == nullptr) return;
    gEvent->Remove(ProtoId::NE_CARD_UPGRADE_RESP, this, "HandleCardUpgradeResp");
    // The result events are registered later, one after the other, so a page closed during the
    // effect may still hold one of them. Removing both keeps a late event from reaching a page
    // that is gone.
    gEvent->Remove(EventId::E_TRAIN_CARD_UPGRADE_SHOW_RESULT, this, "ShowCardUpgradeResult");
    gEvent->Remove(EventId::E_TRAIN_CARD_UPGRADE_SHOW_RESULT_END, this, "ClearAllInfo");
}

void TrainCardUpgrade::HandleCardUpgradeResp(const EventArg& arg) {
    const engine::Value& reply = arg.Data();
    // A reply whose successed flag is missing counts as a failure. The selection is kept then, so
    // the same cards can be sent again.
    if (!engine::GetBool(reply, "successed").value_or(false)) {
        const engine::Value code = engine::GetOr(reply, "errorCode", 0);
        ShowErrorTipsPanel(data_links::ErrorText(code), std::nullopt);
        return;
    }
    // The copy must be taken before Refresh, which rebuilds jipingArr from the now empty selection
    // and would leave the effect without cards.
    consumed = jipingArr;
    ClearSelectUsrCardIds();
    if (StandardArray* chosen = delegate ? delegate->getAlreadySelectedCard() : nullptr) chosen->clear();
    const auto id = engine::GetInt(reply, "userCardId");
    gTrainData.LoadMainCardInfo(id.value_or(gTrainData.GetMainCardInfo() != nullptr ? gTrainData.GetMainCardInfo()->userCardId : 0));
    Refresh();
    // the card's tile shows the level the page shows from now on, not the one before the result
    RefreshMainCard();
    // The reply is stored and the handler registered before the effect starts, so both are in
    // place whenever the show-result event arrives.
    upgradeResp = reply;
    gEvent->Reg(EventId::E_TRAIN_CARD_UPGRADE_SHOW_RESULT, this, "ShowCardUpgradeResult", [this](const EventArg& a) { ShowCardUpgradeResult(a); });
    ShowCardUpgradeEffect();
}

TrainTipsCardUpgradeUI* TrainCardUpgrade::GetTrainTipsUI() {
    if (gUIMgr == nullptr) return nullptr;
    // Opens the dialog on each call, so errors, the effect and the result all go through here;
    // callers skip their panel when the result is null.
    gUIMgr->OpenTrainTipsCardUpgradeUI(engine::Value::object());
    TrainTipsCardUpgradeCtl* ctl = GetTrainTipsCardUpgradeCtl();
    return ctl != nullptr ? ctl->GetUI() : nullptr;
}

void TrainCardUpgrade::ShowErrorTipsPanel(const std::string& title, const std::optional<std::string>& tips) {
    if (TrainTipsCardUpgradeUI* ui = GetTrainTipsUI()) ui->ShowErrorTipsPanel(title, tips);
}

void TrainCardUpgrade::ShowCardUpgradeEffect() {
    if (TrainTipsCardUpgradeUI* ui = GetTrainTipsUI()) ui->ShowCardUpgradeEffectPanel(consumed);
}

void TrainCardUpgrade::ShowCardUpgradeResult(const EventArg& arg) {
    // Removed first, so one success shows one result. An event that is not enabled ends the chain
    // here, without registering for the end event.
    gEvent->Remove(EventId::E_TRAIN_CARD_UPGRADE_SHOW_RESULT, this, "ShowCardUpgradeResult");
    if (!engine::GetBool(arg.Data(), "enabled").value_or(false)) return;
    gEvent->Reg(EventId::E_TRAIN_CARD_UPGRADE_SHOW_RESULT_END, this, "ClearAllInfo", [this](const EventArg& a) { ClearAllInfo(a); });
    if (TrainTipsCardUpgradeUI* ui = GetTrainTipsUI()) ui->ShowCardUpgradeResultPanel(upgradeResp.value_or(engine::Value::object()));
}

void TrainCardUpgrade::ClearAllInfo(const EventArg& arg) {
    gEvent->Remove(EventId::E_TRAIN_CARD_UPGRADE_SHOW_RESULT_END, this, "ClearAllInfo");
    if (!engine::GetBool(arg.Data(), "enabled").value_or(false)) return;
    upgradeResp.reset();
    consumed.clear();
    ClearSelectUsrCardIds();
    RefreshMainCard();
    const TrainCardInfo* main = gTrainData.GetMainCardInfo();
    if (main != nullptr && main->level >= gTrainData.GetMaxLevel().value_or(0)) {
        // The id is copied out before DidHide, so nothing reads through main once the page is
        // hidden. At the cap the page leaves for the picker and skips the refresh.
        const std::int64_t id = main->userCardId;
        DidHide();
        SubjectOpenEntityList(UIDef::UI_ID_TRAIN_CARD_UPGRADE, id);
        return;
    }
    Refresh();
}
