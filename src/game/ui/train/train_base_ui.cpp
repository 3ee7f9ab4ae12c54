/*
 * Builds a training page's view on first request and keeps the offerings chosen for it. The view
 * comes from the layout path of the page's kind; subclasses fill in Init and Refresh. The
 * offerings live twice, as this page's ordered id list and as the picker delegate's selection, and
 * the removing and filling methods change both before calling Refresh. The subject card is read
 * from gTrainData, while the picker and the frame are reached through their global accessors,
 * which are tested for null before use.
 */
#include "game/ui/train/train_base_ui.h"

#include <fmt/format.h>

#include "engine/log.h"
#include "engine/ui/label_widgets.h"
#include "engine/ui/layout_reader.h"
#include "engine/value.h"
#include "game/data/data_manager.h"
#include "game/data/reader/language_reader.h"
#include "game/ui/screen_kit.h"
#include "game/ui/train/train_const_def.h"
#include "game/ui/train/train_main_ctl.h"
#include "game/ui/train/train_ui_support.h"
#include "game/ui/train/train_utils.h"
#include "game/ui/ui_manager.h"

namespace {

std::string LayoutOf(int uid) {
    const train_const_def::TrainKind* kind = train_const_def::FindKind(uid);
    std::string path = kind != nullptr ? std::string(kind->csPath) : std::string();
    // One leading slash is dropped, so "/a/b.json" becomes "a/b.json"; an unknown kind gives an
    // empty path, which GetRoot takes as no layout.
    if (!path.empty() && path.front() == '/') path.erase(0, 1);
    return path;
}

void ShowNoCandidate() {
    screen_kit::ShowBox(std::string(TrainBaseUI::kNoCandidate));
}

}  // namespace

engine::Widget* TrainBaseUI::GetRoot() {
    if (!root) {
        const std::string file = LayoutOf(uid);
        if (file.empty()) return nullptr;
        root = engine::LoadLayout(file);
        if (!root) {
            engine::LogError("{}: layout {} does not load", ClassName(), file);
            return nullptr;
        }
        // root is already set here because Init and HelpTextBtin search it for widgets. A failed
        // load leaves root null, so the next GetRoot call tries again.
        InitFontName();
        Init();
        HelpTextBtin();
    }
    return root.Get();
}

void TrainBaseUI::HelpTextBtin() {
    // The handler captures a copy of the kind, not the page, so it does not depend on the page's
    // lifetime.
    const int kind = uid;
    train_ui::OnEnded(root->FindDescendant("btn_help"), [kind] {
        screen_kit::ShowHelpBox(kind, 0);
    });
}

void TrainBaseUI::Destroy() {
    LogRetainCount();
    root.Reset();
}

void TrainBaseUI::DidHide() {
    if (!root) return;
    // The view is detached but root still holds it, so IsBuilt stays true and the next GetRoot
    // returns the same widgets without running Init again.
    if (root->GetParent() != nullptr) {
        root->StopAllActions();
        root->RemoveFromParent(false);
    }
    ClearSelectUsrCardIds();
}

void TrainBaseUI::InitData(std::shared_ptr<TrainCardInfo> info) {
    mainEntityInfo = std::move(info);
    Refresh();
    SetVipRight();
}

void TrainBaseUI::SetVipRight() {
    auto* label = root ? dynamic_cast<engine::Label*>(root->FindDescendant("lblVipRight")) : nullptr;
    if (label == nullptr) return;
    const double discount = TrainData::TrainCoinDiscount();
    label->SetVisible(discount > 0);
    if (discount <= 0) return;
    // The small addend keeps truncation from losing a point: 0.29 * 100 is stored just under 29
    // and would show as 28 without it.
    label->SetText(fmt::format("{}{}%{}", LanguageReader::GetString("您当前享有育成消耗金币减少"),
                               engine::TruncatedInt(discount * 100 + 1e-9).value_or(0), LanguageReader::GetString("服务")));
}

std::int64_t TrainBaseUI::SubjectId() const {
    const TrainCardInfo* main = gTrainData.GetMainCardInfo();
    return main != nullptr ? main->userCardId : 0;
}

OfferingSet TrainBaseUI::OfferingsSet() const {
    OfferingSet set;
    for (std::int64_t id : selectUsrCardIds) set[id] = true;
    return set;
}

void TrainBaseUI::TakeSelection(TrainDelegate& targetDelegate) {
    // Clearing first means a delegate without a selection leaves the page with no offerings
    // instead of the old ones.
    selectUsrCardIds.clear();
    if (StandardArray* chosen = targetDelegate.getAlreadySelectedCard()) selectUsrCardIds = chosen->chosen();
}

void TrainBaseUI::JPDoOpenCardList(TrainDelegate& targetDelegate, int count) {
    // A selection is started afresh only when the page has no offerings or the delegate has none
    // yet; otherwise the earlier choice stays marked when the list reopens.
    if (selectUsrCardIds.empty() || targetDelegate.getAlreadySelectedCard() == nullptr) targetDelegate.setAlreadySelectedCard(count);
    targetDelegate.FilterOfferCard(uid, SubjectId());
    if (targetDelegate.getCardCount() == 0) {
        ShowNoCandidate();
        return;
    }
    if (gUIMgr == nullptr) return;
    // shared_from_this requires the delegate to be owned by a shared_ptr already.
    gUIMgr->OpenCardListUI(std::static_pointer_cast<TrainDelegate>(targetDelegate.shared_from_this()));
    targetDelegate.SetOfferPanelLayout(uid);
}

void TrainBaseUI::RemoveJPCard(TrainDelegate& targetDelegate, std::int64_t userCardId) {
    std::erase(selectUsrCardIds, userCardId);
    if (StandardArray* chosen = targetDelegate.getAlreadySelectedCard()) chosen->remove(userCardId);
    Refresh();
}

void TrainBaseUI::OneKeyAddJPCard(TrainDelegate& targetDelegate, int count) {
    // Candidates are fetched before anything is cleared, so an empty result leaves the current
    // offerings as they were.
    const std::vector<std::int64_t> candidates = train_utils::OneKeyFilterCard(uid, SubjectId());
    if (candidates.empty()) {
        ShowNoCandidate();
        return;
    }
    ClearSelectUsrCardIds();
    targetDelegate.setAlreadySelectedCard(count);
    StandardArray* chosen = targetDelegate.getAlreadySelectedCard();
    for (std::int64_t id : candidates) {
        if (static_cast<int>(selectUsrCardIds.size()) >= count) break;
        selectUsrCardIds.push_back(id);
        if (chosen != nullptr) chosen->insert(id);
    }
    Refresh();
}

bool TrainBaseUI::GetIndexByCardId(std::int64_t userCardId) {
    // Despite the name, the answer is whether the card is one of the two tutorial experience
    // cards.
    if (gDataMgr == nullptr) return false;
    const auto card = gDataMgr->GetCardListData().GetCardInfo(engine::Value(userCardId));
    return card && (card->cardId == train_const_def::Tutorial_Exp_Card1 || card->cardId == train_const_def::Tutorial_Exp_Card2);
}

void TrainBaseUI::GuideOneKeyAddJPCard(TrainDelegate& targetDelegate, int count) {
    ClearSelectUsrCardIds();
    targetDelegate.setAlreadySelectedCard(count);
    StandardArray* chosen = targetDelegate.getAlreadySelectedCard();
    const std::vector<std::int64_t> all = gDataMgr != nullptr ? gDataMgr->GetCardListData().GetCardListArray() : std::vector<std::int64_t>{};
    // The limit counts cards looked at, not cards taken: with count 5, a tutorial card in sixth
    // place is not reached. Raising a negative count to 0 stops it turning into a huge unsigned
    // size.
    const std::size_t n = std::min<std::size_t>(all.size(), static_cast<std::size_t>(std::max(count, 0)));
    for (std::size_t i = 0; i < n; ++i) {
        if (!GetIndexByCardId(all[i])) continue;
        // Asked before each addition, so filling stops as soon as the cards already picked satisfy
        // JudgeMaxLevel.
        if (gTrainData.JudgeMaxLevel(OfferingsSet())) break;
        selectUsrCardIds.push_back(all[i]);
        if (chosen != nullptr) chosen->insert(all[i]);
    }
    Refresh();
}

void TrainBaseUI::SubjectOpenEntityList(int nFliterType, std::int64_t nUserCardId) {
    train_utils::SubjectOpenCardList(nFliterType, nUserCardId);
}

void TrainBaseUI::RefreshMainCard() {
    if (TrainMainCtl* frame = GetTrainMainCtl()) frame->SetEntityProperty();
}

void TrainBaseUI::SetMainEntityInfo(std::int64_t entityId) {
    TrainMainCtl* frame = GetTrainMainCtl();
    TrainMainEntity* entity = frame != nullptr ? frame->GetMainEntity() : nullptr;
    if (entity == nullptr) return;
    entity->SetInfo(entityId);
    mainEntityInfo = entity->GetInfo();
}

bool TrainBaseUI::IsHasEquip(const engine::Value& equipList) {
    if (!equipList.is_array() && !equipList.is_object()) return false;
    for (const engine::Value& slot : equipList) {
        const auto id = engine::AsInt(slot);
        // A slot that does not read as an integer ends the scan, so a piece placed after it is not
        // counted.
        if (!id) break;
        if (*id != 0) return true;
    }
    return false;
}

void TrainBaseUI::LogRetainCount(std::string_view sMessage) const {
    engine::LogInfo("{} {} 引用计数:{}", ClassName(), sMessage, root ? root->RefCount() : 0);
}
