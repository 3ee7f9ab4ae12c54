/*
 * Runs one card advancement from choosing an offering to showing the outcome, as a chain of events
 * in which each step registers the handler for the next. A tap on the improve button checks the
 * gold and opens the confirm dialog; its answer sends the request, and the reply leads to an
 * effect and a last confirmation. That confirmation either resets the page or raises the subject's
 * local data and opens the card list. The chain shares the offering, the protection flag and the
 * stored reply, and its handlers capture this page, so they are removed when it goes away.
 */
#include "game/ui/train/train_card_improve.h"
#include "game/ui/screen_kit.h"

#include <fmt/format.h>

#include "engine/log.h"
#include "engine/ui/image_widgets.h"
#include "engine/ui/label_widgets.h"
#include "engine/value.h"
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
#include "game/ui/team/team_utils.h"
#include "game/ui/train/train_const_def.h"
#include "game/ui/train/train_tips/train_tips_card_improve.h"
#include "game/ui/train/train_ui_support.h"
#include "game/ui/train/train_utils.h"
#include "game/ui/ui_def.h"
#include "game/ui/ui_manager.h"
#include "game/utils/shown_text.h"

namespace {

constexpr int kBadgeTag = 0x7D02;

bool GuideShows() { return gUIMgr != nullptr && gUIMgr->IsShowNewUserGuide(); }

void GuideStep() {
    if (gEvent != nullptr) gEvent->Send(EventId::E_NEWER_GUIDE_NEXT_STEP, engine::Value{{"nextStep", true}});
}

// A missing or non-boolean "enabled" counts as a refusal.
bool Enabled(const EventArg& arg) { return engine::GetBool(arg.Data(), "enabled").value_or(false); }

}  // namespace

const LayoutLookups& TrainCardImprove::Layout() {
    // Built once, on the first call. The two slots each have an IconImage and a RemoveBgImage, so
    // the path through the parent panel is what tells them apart.
    static const LayoutLookups kLayout{"TrainCardImprove",
                                       std::string(kLayoutFile),
                                       {{"btn_help", "Button"},
                                        {"lblVipRight", "Label"},
                                        {"JpPanel", "Panel"},
                                        {"JpPanel/IconImage", "ImageView"},
                                        {"JpPanel/RemoveBgImage", "ImageView"},
                                        {"panelJPInfo", "Panel"},
                                        {"panelJPInfo/JpNameLabel", "Label"},
                                        {"panelJPInfo/StarPanel", "Panel"},
                                        {"panelJPInfo/LevelLabel", "Label"},
                                        {"PropPanel", "Panel"},
                                        {"PropPanel/IconImage", "ImageView"},
                                        {"PropPanel/RemoveBgImage", "ImageView"},
                                        {"GoldLabel", "Label"},
                                        {"lblRate", "Label"},
                                        {"lblVipRate", "Label"},
                                        {"ImproveButton", "Button"}}};
    return kLayout;
}

TrainCardImprove::TrainCardImprove() : TrainBaseUI(UIDef::UI_ID_TRAIN_CARD_IMPROVE) {}

TrainCardImprove::~TrainCardImprove() { RemoveProto(); }

void TrainCardImprove::RemoveProto() {
    if (gEvent == nullptr) return;
    // Handlers are removed by event, owner and name together, so each name here has to match the
    // string used where it is registered. A new handler on this page needs an entry here too, or
    // it could be called with a dangling this.
    for (auto [key, name] : {std::pair{EventId::E_TRAIN_CARD_IMPROVE_ADD_STONE, "AddProtectStone"},
                             std::pair{EventId::E_TRAIN_CARD_IMPROVE_CONFIRM, "ReqCardImprove"},
                             std::pair{EventId::E_TRAIN_CARD_IMPROVE_SHOW_RESULT, "ShowCardImproveResult"},
                             std::pair{EventId::E_TRAIN_CARD_IMPROVE_RESULT_CONFIRM, "ConfirmCardImproveResult"},
                             std::pair{static_cast<int>(ProtoId::NE_CARD_IMPROVE_RESP), "HandleCardImproveResp"}}) {
        gEvent->Remove(key, this, name);
    }
}

void TrainCardImprove::Init() {
    data = &gTrainData;
    // Runs when the player confirms in the card list. The delegate's selection is copied into the
    // page before the list closes, and Refresh comes last so that it draws the new offering.
    delegate = std::make_shared<TrainPageDelegate>(uid, [this] {
        if (gUIMgr != nullptr) gUIMgr->DidOpenUI(UIDef::UI_ID_TRAIN_CARD_IMPROVE, root.Get());
        TakeSelection(*delegate);
        if (gUIMgr != nullptr) gUIMgr->CloseCardListUI();
        Refresh();
    });
    InitTouchEvent();
}

void TrainCardImprove::InitTouchEvent() {
    train_ui::OnEnded(root->FindDescendant("JpPanel"), [this] {
        screen_kit::PlaySound(SoundMgr::EFFECT_BTN_CLICK);
        // The slot works as a toggle: a tap on a filled slot takes the offering out, and a tap on
        // an empty one opens the list for a single card.
        if (!selectUsrCardIds.empty()) {
            RemoveJPCard(*delegate, selectUsrCardIds.front());
            return;
        }
        if (GuideShows()) GuideStep();
        JPDoOpenCardList(*delegate, 1);
    });
    train_ui::OnEnded(root->FindDescendant("PropPanel"), [this] { OnProtect(); });
    train_ui::OnEnded(root->FindDescendant("ImproveButton"), [this] { OnImprove(); });
}

void TrainCardImprove::Destroy() {
    // The delegate is created in Init, so without a view there is nothing here to release.
    // Handlers go first because they use the view and the delegate that are dropped next.
    if (root) {
        RemoveProto();
        selectUsrCardIds.clear();
        cardImproveResp.reset();
        delegate.reset();
    }
    TrainBaseUI::Destroy();
}

void TrainCardImprove::DidHide() {
    TrainBaseUI::DidHide();
    // The base clears the offerings but knows nothing of the charm, so the flag is dropped here
    // and does not carry over to the next subject.
    protected_ = false;
}

bool TrainCardImprove::SlotsOpen() const {
    const TrainCardInfo* main = gTrainData.GetMainCardInfo();
    // The level must equal the cap of the card's present quality. A quality 5 card one level short
    // keeps the slots closed, as does a quality 6 card at any level; a quality without a known cap
    // is compared with -1.
    return main != nullptr && main->quality < 6 && main->level == gTrainData.GetMaxLevel(main->quality).value_or(-1);
}

void TrainCardImprove::Refresh() {
    // InitData may call this before the view exists. The helpers below use root without testing
    // it, so they rely on this return.
    if (!root) return;
    const bool open = SlotsOpen();
    if (engine::Widget* jp = root->FindDescendant("JpPanel")) jp->SetTouchEnabled(open);
    if (engine::Widget* prop = root->FindDescendant("PropPanel")) prop->SetTouchEnabled(open);
    RefreshJp();
    RefreshProp();
    RefershConsumAndRatePanel();
    // Passing true also brings the button back after ReqCardImprove has switched it off, provided
    // an offering is chosen.
    RefershCardImproveBtn(true);
}

void TrainCardImprove::RefreshJp() {
    engine::Widget* slot = root->FindDescendant("JpPanel");
    auto* icon = slot != nullptr ? dynamic_cast<engine::ImageView*>(slot->FindDescendant("IconImage")) : nullptr;
    engine::Widget* mark = slot != nullptr ? slot->FindDescendant("RemoveBgImage") : nullptr;
    engine::Widget* info = root->FindDescendant("panelJPInfo");
    if (icon == nullptr || mark == nullptr || info == nullptr) return;
    // The slot is emptied before the card is looked up, so the early return below leaves it blank.
    // Removing the icon's child nodes also keeps badges of earlier cards from piling up.
    icon->SetVisible(false);
    icon->RemoveAllNodes();
    mark->SetVisible(false);
    info->SetVisible(false);
    const auto card = selectUsrCardIds.empty() || gDataMgr == nullptr
                          ? std::nullopt
                          : gDataMgr->GetCardListData().GetCardInfo(engine::Value(selectUsrCardIds.front()));
    // An offering that is no longer in the card list is drawn like an empty slot.
    if (!card) return;
    icon->LoadTexture(DataManager::GetCardPath(engine::Value(card->cardId), engine::Value(card->quality), "smallImageId"));
    train_ui::AddBadge(*icon, engine::Value(card->cardId), card->quality, kBadgeTag);
    icon->SetVisible(true);
    mark->SetVisible(true);
    info->SetVisible(true);
    const engine::Value* row = CardReader::Get(engine::Value(card->cardId));
    if (auto* name = dynamic_cast<engine::Label*>(info->FindDescendant("JpNameLabel"))) {
        name->SetText(row != nullptr ? engine::GetString(*row, "name", "") : "");
    }
    team_utils::SetQualityAndWake(info->FindDescendant("StarPanel"), *card);
    if (auto* level = dynamic_cast<engine::Label*>(info->FindDescendant("LevelLabel"))) level->SetText(std::to_string(card->level));
}

void TrainCardImprove::RefreshProp() {
    engine::Widget* slot = root->FindDescendant("PropPanel");
    auto* icon = slot != nullptr ? dynamic_cast<engine::ImageView*>(slot->FindDescendant("IconImage")) : nullptr;
    engine::Widget* mark = slot != nullptr ? slot->FindDescendant("RemoveBgImage") : nullptr;
    train_ui::ShowCharm(icon, mark, protected_, kCharmId);
}

double TrainCardImprove::GoldCost() const {
    if (selectUsrCardIds.empty() || gDataMgr == nullptr) return 0;
    const auto card = gDataMgr->GetCardListData().GetCardInfo(engine::Value(selectUsrCardIds.front()));
    if (!card) return 0;
    // The row is picked by the offering's quality, not the subject's. Without an offering, its
    // card or a row the cost is 0, so the gold checks pass and callers must test for an offering
    // themselves.
    const auto row = gTrainData.GetCardImproveConfig(card->quality);
    return row ? engine::AsNumber(engine::GetOr(*row, "goldConsume", 0)).value_or(0) : 0;
}

void TrainCardImprove::RefershConsumAndRatePanel() {
    auto* gold = dynamic_cast<engine::Label*>(root->FindDescendant("GoldLabel"));
    auto* rate = dynamic_cast<engine::Label*>(root->FindDescendant("lblRate"));
    auto* vip = dynamic_cast<engine::Label*>(root->FindDescendant("lblVipRate"));
    if (gold == nullptr || rate == nullptr || vip == nullptr) return;
    // The labels start from their empty state, so each early return below leaves zero gold and a
    // zero rate rather than the figures of the previous offering.
    gold->SetText("0");
    rate->SetText("成功率:0%");
    vip->SetVisible(false);
    const auto card = selectUsrCardIds.empty() || gDataMgr == nullptr
                          ? std::nullopt
                          : gDataMgr->GetCardListData().GetCardInfo(engine::Value(selectUsrCardIds.front()));
    if (!card) return;
    const auto row = gTrainData.GetCardImproveConfig(card->quality);
    if (!row) {
        engine::LogWarn("TrainCardImprove: no advancement row for offering quality {}", card->quality);
        return;
    }
    gold->SetText(NumberText(engine::AsNumber(engine::GetOr(*row, "goldConsume", 0)).value_or(0)));
    const double success = engine::AsNumber(engine::GetOr(*row, "successRate", 0)).value_or(0);
    // The rate is a fraction cut to whole percent. 0.57 * 100 is stored just under 57, and the
    // small addend makes it show 57 instead of 56.
    rate->SetText(fmt::format("成功率:{}%", engine::TruncatedInt(success * 100 + 1e-9).value_or(0)));
    const std::int64_t extra = gAdditionMgr != nullptr ? gAdditionMgr->VipPrivilege.extraAdvanceCount : 0;
    // The VIP bonus has its own label and is not added to the rate: with a rate of 0.57 and a
    // bonus of 5 the page shows 57% and "+5%".
    if (extra != 0) {
        vip->SetVisible(true);
        vip->SetText(fmt::format("+{}%", extra));
    }
}

void TrainCardImprove::RefershCardImproveBtn(bool enable) {
    auto* btn = dynamic_cast<engine::Button*>(root->FindDescendant("ImproveButton"));
    if (btn == nullptr) return;
    // Passing true is only a permission; without an offering the button stays dark and
    // untouchable.
    const bool on = enable && !selectUsrCardIds.empty();
    btn->SetTouchEnabled(on);
    btn->SetBright(on);
}

TrainTipsCardImproveUI* TrainCardImprove::GetTrainTipsUI() {
    if (gUIMgr == nullptr) return nullptr;
    // Each call opens the dialog again before fetching its UI, so it should be called only when a
    // panel is about to be shown. The result may be null, and callers test it.
    gUIMgr->OpenTrainTipsCardImproveUI(engine::Value::object());
    TrainTipsCardImproveCtl* ctl = GetTrainTipsCardImproveCtl();
    return ctl != nullptr ? ctl->GetUI() : nullptr;
}

void TrainCardImprove::OnProtect() {
    screen_kit::PlaySound(SoundMgr::EFFECT_BTN_CLICK);
    // A second tap takes the charm back at once, without a dialog.
    if (protected_) {
        protected_ = false;
        RefreshProp();
        return;
    }
    // Removing first keeps a single registration when the slot is tapped again after a dialog that
    // was declined.
    gEvent->Remove(EventId::E_TRAIN_CARD_IMPROVE_ADD_STONE, this, "AddProtectStone");
    gEvent->Reg(EventId::E_TRAIN_CARD_IMPROVE_ADD_STONE, this, "AddProtectStone", [this](const EventArg& a) { AddProtectStone(a); });
    if (TrainTipsCardImproveUI* ui = GetTrainTipsUI()) ui->ShowCardImproveProtectPanel();
}

void TrainCardImprove::AddProtectStone(const EventArg& arg) {
    if (!Enabled(arg)) return;
    // The charm count is read when the answer arrives, not when the slot was tapped. With none
    // held the buying panel opens and the handler stays registered, so a later positive answer
    // checks the count again.
    const std::int64_t held = gDataMgr != nullptr ? gDataMgr->GetPropListdata().GetPropCountById(kCharmId) : 0;
    if (held > 0) {
        protected_ = true;
        RefreshProp();
        gEvent->Remove(EventId::E_TRAIN_CARD_IMPROVE_ADD_STONE, this, "AddProtectStone");
        return;
    }
    if (TrainTipsCardImproveUI* ui = GetTrainTipsUI()) ui->ShowBuyTipsPanel();
}

void TrainCardImprove::OnImprove() {
    screen_kit::PlaySound(SoundMgr::EFFECT_CONFIRM);
    const double gold = gDataMgr != nullptr ? static_cast<double>(gDataMgr->GetUserinfo().goldCoin) : 0;
    if (gold < GoldCost()) {
        // Registered before the error panel opens so that its answer finds a handler; an answer
        // without "enabled" then resets the page.
        WaitResultConfirm();
        if (TrainTipsCardImproveUI* ui = GetTrainTipsUI()) {
            ui->ShowErrorTipsPanel(std::string(train_const_def::Lack_Gold), std::string(train_const_def::Lack_Gold_Tips));
        }
        return;
    }
    if (GuideShows()) GuideStep();
    gEvent->Reg(EventId::E_TRAIN_CARD_IMPROVE_CONFIRM, this, "ReqCardImprove", [this](const EventArg& a) { ReqCardImprove(a); });
    if (TrainTipsCardImproveUI* ui = GetTrainTipsUI()) ui->ShowCardImproveConfirmPanel();
}

void TrainCardImprove::ReqCardImprove(const EventArg& arg) {
    // Removed before the answer is looked at, so a refusal ends this step as well and the next tap
    // on the button registers it anew.
    gEvent->Remove(EventId::E_TRAIN_CARD_IMPROVE_CONFIRM, this, "ReqCardImprove");
    if (!Enabled(arg)) return;
    // Gold is compared again because it may have changed while the dialog was open; if it no
    // longer covers the cost, the page resets and nothing is sent.
    const double gold = gDataMgr != nullptr ? static_cast<double>(gDataMgr->GetUserinfo().goldCoin) : 0;
    if (gold < GoldCost()) {
        ResetPage();
        return;
    }
    const TrainCardInfo* main = gTrainData.GetMainCardInfo();
    // The gold check cannot catch a missing offering, whose cost is 0, and front() below needs
    // one.
    if (main == nullptr || selectUsrCardIds.empty()) return;
    // The handler is in place before the request goes out, so the reply cannot come in unheard.
    // The button is switched off as well, which keeps a second tap from sending the same offering
    // twice.
    gEvent->Reg(ProtoId::NE_CARD_IMPROVE_RESP, this, "HandleCardImproveResp", [this](const EventArg& a) { HandleCardImproveResp(a); });
    RefershCardImproveBtn(false);
    gNetReq->ReqCardImprove(engine::Value{{"userCardId", main->userCardId},
                                          {"consumUserCardId", selectUsrCardIds.front()},
                                          {"protected", protected_}});
}

void TrainCardImprove::HandleCardImproveResp(const EventArg& arg) {
    gEvent->Remove(ProtoId::NE_CARD_IMPROVE_RESP, this, "HandleCardImproveResp");
    const engine::Value reply = arg.Data();
    if (engine::GetBool(reply, "successed").value_or(false)) {
        // Kept until ConfirmCardImproveResult, which compares its card id with the subject before
        // changing local data.
        cardImproveResp = reply;
        // The success effect does not follow directly: the dialog's own effect is started below,
        // and ShowCardImproveResult waits for the show-result event.
        gEvent->Reg(EventId::E_TRAIN_CARD_IMPROVE_SHOW_RESULT, this, "ShowCardImproveResult",
                    [this](const EventArg& a) { ShowCardImproveResult(a); });
        if (TrainTipsCardImproveUI* ui = GetTrainTipsUI()) ui->ShowCardImproveEffect();
        return;
    }
    // whatever the code, a refusal is shown as a failed roll and the page starts over
    screen_kit::PlaySound(SoundMgr::EFFECT_UPGRADE_FAIL);
    train_utils::PlayEffect("failed1011", [this] {
        // The page answers itself here: it registers the confirm handler, then sends a refusal to
        // it, which ends in ResetPage without the player pressing anything.
        WaitResultConfirm();
        gEvent->Send(EventId::E_TRAIN_CARD_IMPROVE_RESULT_CONFIRM, engine::Value{{"enabled", false}});
    });
}

void TrainCardImprove::ShowCardImproveResult(const EventArg&) {
    gEvent->Remove(EventId::E_TRAIN_CARD_IMPROVE_SHOW_RESULT, this, "ShowCardImproveResult");
    screen_kit::PlaySound(SoundMgr::EFFECT_UPGRADE_SUCESS);
    train_utils::PlayEffect("sucess1011", [this] {
        // The handler must be registered before the success panel opens, since the answer to that
        // panel completes the advancement.
        WaitResultConfirm();
        if (TrainTipsCardImproveUI* ui = GetTrainTipsUI()) ui->ShowCardImproveSuccessPanel();
    });
}

void TrainCardImprove::WaitResultConfirm() {
    // Several paths lead here, so an older registration is dropped first and one confirmation is
    // handled once.
    gEvent->Remove(EventId::E_TRAIN_CARD_IMPROVE_RESULT_CONFIRM, this, "ConfirmCardImproveResult");
    gEvent->Reg(EventId::E_TRAIN_CARD_IMPROVE_RESULT_CONFIRM, this, "ConfirmCardImproveResult",
                [this](const EventArg& a) { ConfirmCardImproveResult(a); });
}

void TrainCardImprove::ConfirmCardImproveResult(const EventArg& arg) {
    // Failed rolls and declined panels arrive here with "enabled" false or absent; the subject's
    // level and quality stay untouched.
    if (!Enabled(arg)) {
        ResetPage();
        return;
    }
    gEvent->Remove(EventId::E_TRAIN_CARD_IMPROVE_RESULT_CONFIRM, this, "ConfirmCardImproveResult");
    protected_ = false;
    TrainCardInfo* main = gTrainData.GetMainCardInfo();
    if (main != nullptr) {
        // A reply without a card id is taken to mean the current subject; a different id means the
        // subject has changed meanwhile and its data is left alone.
        const std::int64_t id = cardImproveResp ? engine::GetInt(*cardImproveResp, "userCardId").value_or(main->userCardId) : main->userCardId;
        if (id == main->userCardId) {
            // The level is set from the cap of the old quality, so this must come before the
            // increase. A quality 3 card gets the quality 3 cap and then becomes quality 4; in the
            // other order it would jump to the quality 4 cap.
            main->level = gTrainData.GetMaxLevel(main->quality).value_or(main->level);
            main->quality += 1;
            gTrainData.UpdateCurCardInfo();
        }
    }
    cardImproveResp.reset();
    // The subject's id is saved before the page is hidden, then handed to the card list that opens
    // in its place.
    const std::int64_t subject = main != nullptr ? main->userCardId : 0;
    DidHide();
    SubjectOpenEntityList(uid, subject);
}

void TrainCardImprove::ResetPage() {
    gEvent->Remove(EventId::E_TRAIN_CARD_IMPROVE_RESULT_CONFIRM, this, "ConfirmCardImproveResult");
    protected_ = false;
    ClearSelectUsrCardIds();
    // ClearSelectUsrCardIds empties the page's own list only, so the delegate's selection is
    // cleared separately to keep the two in step. The delegate is null before Init and after
    // Destroy.
    if (StandardArray* chosen = delegate ? delegate->getAlreadySelectedCard() : nullptr) chosen->clear();
    Refresh();
}
