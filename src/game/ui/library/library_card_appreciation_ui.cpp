/*
 * Runs the card collection page: a grid of one card kind, the two reward buttons and the dialog
 * that claims their rewards. InitControl prepares the tabs, the row template and the empty grid,
 * and InitData then fills in the pictures and the count. Choosing a kind goes through the base's
 * tab handler to SelectKind, which rebuilds the grid on the next frame. Much of the page reads
 * nBtnShowFlag as the current kind, so it must be set before the grid or the rewards are
 * refreshed. A claim goes out as a net request, and its reply updates the shared collection list
 * first and the widgets after.
 */
#include "game/ui/library/library_card_appreciation_ui.h"

#include "engine/director.h"
#include "engine/log.h"
#include "engine/ui/image_widgets.h"
#include "engine/ui/label_widgets.h"
#include "engine/ui/layout_reader.h"
#include "game/common/module_registry.h"
#include "game/common/path_cfg.h"
#include "game/data/data_links.h"
#include "game/data/data_manager.h"
#include "game/data/reader/card_reader.h"
#include "game/data/reader/language_reader.h"
#include "game/data/reader/skill_reader.h"
#include "game/data/value_forms.h"
#include "game/media/sound_manager.h"
#include "game/net/net_request.h"
#include "game/net/proto_id.h"
#include "game/system/event/event_system.h"
#include "game/ui/common/picture_node.h"
#include "game/ui/library/library_const_def.h"
#include "game/ui/library/library_net_data.h"
#include "game/ui/library/library_ui_ctl.h"
#include "game/ui/library/library_ui_kit.h"
#include "game/ui/screen_kit.h"
#include "game/ui/team/cardinfo/cardinfo_const_def.h"
#include "game/ui/ui_manager.h"
#include "game/utils/utils.h"

namespace {

using library_ui::In;

using engine::Value;
using Config = library::CardAppreciationConfig;

// Each grid row is searched for panelCard_1 up to this number, so the row panel in the layout must
// have that many slots.
constexpr int kColumns = Config::CARD_ICON_MAX_INDEX;
constexpr int kRewardPanels = 3;
constexpr engine::Color3 kGrey{100, 100, 100};
// White leaves the picture's colours as they are, while the grey above darkens cards that are not
// collected.
constexpr engine::Color3 kOwnColour{255, 255, 255};
constexpr float kSliderDelay = 0.02f;
constexpr const char* kRewardIcon = "rewardIcon";

struct KindLook {
    const char* button;
    const char* placeholder;
    int redPointGroup;  // 0: none
};
// Indexed directly by kind, hence the empty entry 0. The tab position doubles as the kind, so the
// kinds have to count from 1 in the order of these entries.
const KindLook kKinds[] = {
    {"", "", 0},
    {"btnCopperCard", "/library/library_who_iron.png", 19},
    {"btnSilverCard", "/library/library_who_silver.png", 20},
    {"btnGoldCard", "/library/library_who_glow.png", 21},
    {"btnSpecialCard", "/library/library_who_glow.png", 0},
};
constexpr int kAllCardsRedPointGroup = 22;
constexpr float kLeftDotX = -0.45f, kRightDotX = -0.47f, kDotY = 0.45f;

CardAppreciationList& Collection() { return cardAppreciationList(); }

// Special cards fall outside the range: they show no title panel and no reward buttons, and have
// no red point group.
bool HasRewards(int kind) { return kind >= Config::SHOW_IRON_CARD && kind <= Config::SHOW_GOLD_CARD; }

// Throws instead of returning null, so callers use the result without a check.
engine::RefPtr<engine::Widget> Load(const char* file) {
    engine::RefPtr<engine::Widget> loaded = engine::LoadLayout(file);
    if (!loaded) throw engine::ScriptError(std::string("LibraryCardAppreciationUI: ") + file + " did not load");
    return loaded;
}

}  // namespace

LibraryCardAppreciationUI& libraryCardAppreciationUI() { return ModuleRegistry::Get<LibraryCardAppreciationUI>(); }

// Lists the widget paths and types that the page looks up in each layout file; a lookup changed in
// the code needs its entry changed here too. The tables are static, so the returned pointers stay
// valid.
std::vector<const LayoutLookups*> LibraryCardAppreciationUI::Layouts() {
    static const LayoutLookups kTab{"LibraryCardAppreciationUI", kLayoutFile, {
        {"lstvCard", "ListView"}, {"lstvCard/childPanel", "Panel"}, {"slider", "Slider"},
        {"btnCopperCard", "Button"}, {"btnSilverCard", "Button"}, {"btnGoldCard", "Button"},
        {"btnSpecialCard", "Button"}, {"panelTitle", "Panel"}, {"lblCardNum", "Label"},
        {"btnLeft", "Button"}, {"btnLeft/lblLeft", "Label"}, {"btnLeft/imgLeftPre", "ImageView"},
        {"btnRight", "Button"}, {"btnRight/lblRight", "Label"}, {"btnRight/imgRightPre", "ImageView"},
        {"childPanel/panelCard_1", "Panel"}, {"childPanel/panelCard_2", "Panel"}, {"childPanel/panelCard_3", "Panel"},
        {"childPanel/panelCard_4", "Panel"}, {"childPanel/panelCard_5", "Panel"}, {"childPanel/panelCard_6", "Panel"},
    }};
    static const LayoutLookups kReward{"LibraryCardAppreciationUI", kRewardLayoutFile, {
        {"panelBg", "Panel"}, {"panelBg/lblDes", "Label"}, {"panelBg/btnWaiting", "Button"},
        {"panelBg/panelR_1", "Panel"}, {"panelBg/panelR_2", "Panel"}, {"panelBg/panelR_3", "Panel"},
    }};
    static const LayoutLookups kDetail{"LibraryCardAppreciationUI", kDetailLayoutFile, {
        {"btnSkillMsg", "Button"}, {"btnGetWay", "Button"}, {"btnReturn", "Button"}, {"lblHeroName", "Label"},
        {"lblPackageName", "Label"}, {"lblHeroInfo", "Label"}, {"lblHeroSlogan", "Label"},
        {"imgvBigPic", "ImageView"}, {"imgZhenYing", "ImageView"}, {"imgJueXing", "ImageView"},
    }};
    static const LayoutLookups kWay{"LibraryCardAppreciationUI", kWayLayoutFile, {
        {"listViewWays", "ListView"}, {"listViewWays/panelWayCell", "Panel"}, {"panelWayCell/lblWay", "Label"},
        {"btnOK", "Button"}, {"sliderWay", "Slider"},
    }};
    static const LayoutLookups kSkillMsg{"LibraryCardAppreciationUI", kSkillMsgLayoutFile, {
        {"listViewSkills", "ListView"}, {"listViewSkills/btnSkillCell", "Button"},
        {"btnSkillCell/lblSkillDes_1", "Label"}, {"btnSkillCell/lblSkillDes_2", "Label"}, {"btnOK", "Button"},
        {"sliderR", "Slider"},
    }};
    static const LayoutLookups kSkill{"LibraryCardAppreciationUI", kSkillLayoutFile, {
        {"panelSkillInfo", "Panel"}, {"panelSkillInfo/lblSkillName", "Label"}, {"panelSkillInfo/lblSkillWake", "Label"},
        {"panelSkillInfo/lblSkillPercent", "Label"}, {"panelSkillInfo/lblSkillDescription", "Label"},
        {"panelSkillInfo/lblSkillTriggerStage", "Label"}, {"panelSkillInfo/lblIsInherit", "Label"},
        {"panelSkillInfo/lblRepeteSkill", "Label"}, {"panelSkillInfo/panelImgv/imgvSkill_1", "ImageView"},
        {"panelSkillInfo/panelImgv/imgvSkill_2", "ImageView"}, {"panelSkillInfo/panelImgv/imgvSkill_3", "ImageView"},
    }};
    return {&kTab, &kReward, &kDetail, &kWay, &kSkillMsg, &kSkill};
}

// Needs a built root, as it is dereferenced without a check. Callbacks that may run later test
// root first.
engine::Widget& LibraryCardAppreciationUI::W(const std::string& path) const {
    return *engine::FindWidget<engine::Widget>(*root, path, kLayoutFile);
}

// --- building and showing --------------------------------------------------------------------------

void LibraryCardAppreciationUI::InitControl() {
    Listen(true);
    // The collection list is prepared before the grid and the reward buttons below read from it.
    Collection().InitAllCardsMsg();
    if (gUtils != nullptr) gUtils->SetLabelFont(root.Get());
    // Entries of an earlier build would hold buttons of the old root and shift the positions,
    // which must equal the kinds.
    tBtnShowList.clear();
    for (int kind = Config::SHOW_IRON_CARD; kind <= Config::SHOW_SPECIAL_CARD; ++kind) {
        tBtnShowList.push_back({In<engine::Button>(*root, kKinds[kind].button, kLayoutFile), [this, kind] { SelectKind(kind); }});
    }
    BtnShow();
    // The flag is set directly, so no tab action runs here. The button gets its selected look when
    // InitData calls RefershBtnShowState.
    nBtnShowFlag = Config::SHOW_GOLD_CARD;
    nBtnBeforeFlag = 0;
    screen_kit::OnTouchEnded(&W("btnLeft"), [this] { ShowDlgGetReward(true); });
    screen_kit::OnTouchEnded(&W("btnRight"), [this] { ShowDlgGetReward(false); });
    lstvCardIcon = In<engine::ListView>(*root, "lstvCard", kLayoutFile);
    // The reference is taken before the row leaves the list, so the template outlives its removal
    // and can serve as the model for new rows.
    gridRow_ = engine::RefPtr<engine::Widget>(In<engine::Widget>(*lstvCardIcon, "childPanel", kLayoutFile));
    gridRow_->RemoveFromParent(false);
    lstvCardIcon->SetItemModel(gridRow_);
    // Builds the slots only; their pictures come with RefreshCardIconLsvt in InitData.
    LstvCardAppreciation();
    SetAchievementBtns(nBtnShowFlag);
}

void LibraryCardAppreciationUI::Listen(bool on) {
    // The flag keeps the handler from being registered twice. Without an event system it stays
    // unchanged, so a later call can still register.
    if (gEvent == nullptr || on == listening_) return;
    if (on) {
        gEvent->Reg(ProtoId::NE_CARD_COL_REWARD_RESP, this, &LibraryCardAppreciationUI::HandleLibraryCardReward,
                    "HandleLibraryCardReward");
    } else {
        gEvent->Remove(ProtoId::NE_CARD_COL_REWARD_RESP, this, &LibraryCardAppreciationUI::HandleLibraryCardReward);
    }
    listening_ = on;
}

void LibraryCardAppreciationUI::InitData() {
    if (!root) return;
    RefershBtnShowState();
    RefreshCardIconLsvt();
    // Covers the whole collection, not the shown kind: the pair 120 and 300 is shown as 120/300.
    const auto [current, total] = Collection().GetSumPre();
    In<engine::Label>(*root, "lblCardNum", kLayoutFile)->SetTextDirect(fmt::format("{}/{}", current, total));
}

// Runs as a tab's action, after OnTabPressed has moved nBtnShowFlag to this kind. Title and reward
// buttons change at once, while the grid waits for the next frame.
void LibraryCardAppreciationUI::SelectKind(int kind) {
    const bool rewards = HasRewards(kind);
    W("panelTitle").SetVisible(rewards);
    SetBtnShow(&W("btnLeft"), rewards);
    SetBtnShow(&W("btnRight"), rewards);
    // Drops a rebuild that is still waiting, so two quick taps, silver then special, rebuild the
    // grid once, for special.
    screen_kit::FrameScheduler().Unschedule(kindRefresh_);
    kindRefresh_ = screen_kit::FrameScheduler().ScheduleNextFrame(
        [this, kind] {
            // The schedule has fired, so its handle is cleared before anything else; the root may
            // also have gone since the tap.
            kindRefresh_ = engine::kNoSchedule;
            if (!root) return;
            SetAchievementBtns(kind);
            // Rows come first, because the refresh only fills rows that exist. The jump to the top
            // follows, so the scroll position of the previous kind is not carried over.
            LstvCardAppreciation();
            RefreshCardIconLsvt();
            lstvCardIcon->JumpToTop();
        },
        "LibraryCardAppreciationUI:kind");
}

// --- the grid --------------------------------------------------------------------------------------

// The rows follow the kind's list of collectable cards, which is the card table's count of it.
void LibraryCardAppreciationUI::LstvCardAppreciation() {
    lstvCardIcon->RemoveAllItems();
    const int count = static_cast<int>(Collection().GetAllCardIdArray(nBtnShowFlag).size());
    // Rounds up: 13 cards at 6 a row give (13 + 5) / 6 = 3 rows, 12 cards give 2, and no cards
    // give none.
    const int rows = (count + kColumns - 1) / kColumns;
    for (int r = 0; r < rows; ++r) {
        lstvCardIcon->PushBackDefaultItem();
        engine::Widget* row = lstvCardIcon->GetItem(r);
        for (int c = 1; c <= kColumns; ++c) {
            auto* slot = In<engine::Widget>(*row, "panelCard_" + std::to_string(c), kLayoutFile);
            // Slot numbers count from 1 across the whole grid, so the first slot of the third row
            // (r = 2, c = 1) is 13. The handler keeps this number, not a card id, and the card is
            // looked up when tapped.
            const int number = GetArrayIndex(r, c, kColumns);
            slot->SetTag(number);
            slot->SetTouchEnabled(true);
            screen_kit::OnTouchEnded(slot, [this, number] { OnSlotTapped(number); });
        }
    }
    TieSlider(gridTie_, lstvCardIcon, In<engine::Slider>(*root, "slider", kLayoutFile));
}

// The callback keeps a reference to the handle and plain pointers to list and slider, so the
// handle must be a member, not a local, and the widgets must live until the callback fires or is
// unscheduled. Cancelling the previous schedule leaves one tie pending per handle, however often
// the list is rebuilt.
void LibraryCardAppreciationUI::TieSlider(engine::ScheduleHandle& handle, engine::ScrollView* list, engine::Slider* slider) {
    screen_kit::FrameScheduler().Unschedule(handle);
    handle = screen_kit::FrameScheduler().ScheduleOnce(
        [&handle, list, slider] {
            handle = engine::kNoSchedule;
            if (gUtils != nullptr) gUtils->SetupScrollIndicator(list, slider);
        },
        kSliderDelay, "LibraryCardAppreciationUI:slider");
}

void LibraryCardAppreciationUI::OnSlotTapped(int slot) {
    const auto& ids = Collection().GetAllCardIdArray(nBtnShowFlag);
    // The last row may hold slots without a card: with 13 cards, slots 14 to 18 do nothing and
    // make no sound.
    if (slot < 1 || slot > static_cast<int>(ids.size())) return;
    screen_kit::PlaySound(SoundMgr::EFFECT_BTN_CLICK);
    const Value* card = CardReader::Get(Value(ids[static_cast<std::size_t>(slot - 1)]));
    if (card != nullptr) ShowCardInfo(*card);
}

// Repaints the existing slots without adding rows, so the grid must already have been built for
// the current kind. Red points are renewed along with it.
void LibraryCardAppreciationUI::RefreshCardIconLsvt() {
    AddRedPoint();
    const auto& ids = Collection().GetAllCardIdArray(nBtnShowFlag);
    const auto& owned = Collection().GetCardIdArray(nBtnShowFlag);
    for (int r = 0; r < lstvCardIcon->GetItemCount(); ++r) {
        engine::Widget* row = lstvCardIcon->GetItem(r);
        for (int c = 1; c <= kColumns; ++c) {
            auto* slot = In<engine::Widget>(*row, "panelCard_" + std::to_string(c), kLayoutFile);
            const int number = GetArrayIndex(r, c, kColumns);
            const bool hasCard = number <= static_cast<int>(ids.size());
            // The 0 only fills the gap for slots past the last card; it is not used to look up a
            // picture.
            const std::int64_t id = hasCard ? ids[static_cast<std::size_t>(number - 1)] : 0;
            // The old picture is found by name and removed, so repeated refreshes do not pile
            // images up in a slot.
            if (engine::Node* old = slot->GetChildByName(kCardImage)) old->RemoveFromParent(true);
            auto image = engine::MakeRef<engine::ImageView>();
            image->SetName(kCardImage);
            image->LoadTexture(hasCard ? DataManager::GetCardPath(Value(id), 1, "smallImageId")
                                       : gImagesPath + kKinds[nBtnShowFlag].placeholder);
            // Colour needs both a card in the slot and its id among the collected ones;
            // placeholders are therefore always grey.
            image->SetColor(hasCard && owned.count(id) > 0 ? kOwnColour : kGrey);
            image->SetPosition(screen_kit::SlotCentre(*slot));
            slot->AddChild(image, 1);
        }
    }
}

// --- rewards ---------------------------------------------------------------------------------------

void LibraryCardAppreciationUI::SetAchievementBtns(int kind) {
    const CardAppreciationList::BtnDes des = Collection().GetAchievementBtnDes(kind);
    In<engine::Label>(*root, "btnLeft/lblLeft", kLayoutFile)->SetTextDirect(des.leftText.value_or(""));
    // The fraction is used as the horizontal scale, so 0.25 draws the bar at a quarter of its
    // width.
    In<engine::Widget>(*root, "btnLeft/imgLeftPre", kLayoutFile)->SetScaleX(static_cast<float>(des.leftFraction.value_or(0)));
    In<engine::Label>(*root, "btnRight/lblRight", kLayoutFile)->SetTextDirect(des.allText.value_or(""));
    In<engine::Widget>(*root, "btnRight/imgRightPre", kLayoutFile)->SetScaleX(static_cast<float>(des.allFraction.value_or(0)));
}

void LibraryCardAppreciationUI::AddRedPoint() {
    if (gUIMgr == nullptr) return;
    // The loop stops at gold, since the special button has no group of its own.
    for (int kind = Config::SHOW_IRON_CARD; kind <= Config::SHOW_GOLD_CARD; ++kind) {
        gUIMgr->AddRedPointOnBtn(&W(kKinds[kind].button), kKinds[kind].redPointGroup);
    }
    gUIMgr->AddRedPointOnBtn(&W("btnRight"), kAllCardsRedPointGroup, std::nullopt, kRightDotX, kDotY);
    // The left button stands for the shown kind and borrows that kind's group. On special it is
    // hidden, so no group is set on it.
    if (HasRewards(nBtnShowFlag)) {
        gUIMgr->AddRedPointOnBtn(&W("btnLeft"), kKinds[nBtnShowFlag].redPointGroup, std::nullopt, kLeftDotX, kDotY);
    }
}

// Runs once, on the dialog's first showing. The handlers read the kind and the side when pressed,
// so one dialog serves both buttons and all kinds.
void LibraryCardAppreciationUI::InitDlgGetReward() {
    gGetRewardUI = Load(kRewardLayoutFile);
    screen_kit::OnTouchEnded(gGetRewardUI.Get(), [this] { CloseDlgGetReward(); });
    auto& bg = *In<engine::Widget>(*gGetRewardUI, "panelBg", kRewardLayoutFile);
    screen_kit::OnTouchEnded(In<engine::Button>(bg, "btnWaiting", kRewardLayoutFile), [this] { GetReward(); });
    for (int i = 1; i <= kRewardPanels; ++i) {
        auto* panel = In<engine::Widget>(bg, "panelR_" + std::to_string(i), kRewardLayoutFile);
        panel->SetTouchEnabled(true);
        screen_kit::OnTouchEnded(panel, [this, panel, i] {
            // An unset side means the dialog is closed, so there is no reward row to describe.
            if (!isShowLeftReward) return;
            const auto row = Collection().GetAchievementByClick(nBtnShowFlag, *isShowLeftReward);
            const Value rewards = engine::GetOr(row.row, "reward", Value::array());
            // A row may have fewer rewards than there are panels; with two rewards, a tap on the
            // third panel does nothing.
            if (!rewards.is_array() || static_cast<int>(rewards.size()) < i || gUIMgr == nullptr) return;
            const Value& reward = rewards[static_cast<std::size_t>(i - 1)];
            if (reward.is_array() && reward.size() >= 2) gUIMgr->ShowDescribe(reward[0], reward[1], panel->WorldAnchorPosition());
        });
    }
}

// Fills the dialog anew on each showing. Without an achievement row the text and the reward panels
// stay empty.
void LibraryCardAppreciationUI::ShowDlgGetReward(bool isLeft) {
    if (!root) return;
    if (!gGetRewardUI) InitDlgGetReward();
    const auto achievement = Collection().GetAchievementByClick(nBtnShowFlag, isLeft);
    const bool hasRow = !achievement.row.is_null();
    auto& bg = *In<engine::Widget>(*gGetRewardUI, "panelBg", kRewardLayoutFile);
    const std::string des = hasRow ? engine::GetString(achievement.row, "description", "") +
                                         LanguageReader::GetString(engine::GetString(Collection().GetDesForUI(), "canGet", ""))
                                   : std::string();
    In<engine::Label>(bg, "lblDes", kRewardLayoutFile)->SetTextDirect(des);
    const Value rewards = hasRow ? engine::GetOr(achievement.row, "reward", Value::array()) : Value::array();
    for (int i = 1; i <= kRewardPanels; ++i) {
        auto* panel = In<engine::Widget>(bg, "panelR_" + std::to_string(i), kRewardLayoutFile);
        // Clears the icons of the previous showing before the check below, so panels beyond the
        // current rewards end up empty.
        panel->RemoveAllChildren(true);
        if (!rewards.is_array() || static_cast<int>(rewards.size()) < i) continue;
        if (auto pic = DataManager::GetPicWithCount(rewards[static_cast<std::size_t>(i - 1)])) {
            engine::RefPtr<engine::Node> icon = common_ui::MakePictureNode(*pic);
            icon->SetName(kRewardIcon);
            icon->SetPosition(screen_kit::SlotCentre(*panel));
            panel->AddChild(icon);
        }
    }
    auto* claim = In<engine::Button>(bg, "btnWaiting", kRewardLayoutFile);
    // Look and touch follow the same value, so a reward that cannot be claimed yet is dimmed and
    // sends no request.
    claim->SetBright(achievement.canGet);
    claim->SetTouchEnabled(achievement.canGet);
    // Records which button opened the dialog; GetReward and the reward panels depend on it until
    // the dialog closes.
    isShowLeftReward = isLeft;
    // The dialog may still be attached from an earlier showing. It is detached without clean-up,
    // which keeps its handlers, and then added above the page.
    gGetRewardUI->RemoveFromParent(false);
    root->AddChild(gGetRewardUI, 10);
}

void LibraryCardAppreciationUI::CloseDlgGetReward() {
    // Clearing the side also marks the dialog as closed for the reply handler. The widget itself
    // is kept for the next showing.
    isShowLeftReward.reset();
    if (gGetRewardUI) gGetRewardUI->RemoveFromParent(false);
}

void LibraryCardAppreciationUI::GetReward() {
    if (!isShowLeftReward || gNetReq == nullptr) return;
    // The left button claims for the shown kind, so silver sends 2; the right one sends kAllCards,
    // which is 4. The dialog stays open until a successful reply arrives.
    gNetReq->ReqCardColReward(Value(*isShowLeftReward ? nBtnShowFlag : kAllCards));
}

void LibraryCardAppreciationUI::HandleLibraryCardReward(const Value& reply) {
    // A refusal shows the error text for its code and leaves the dialog and the collection state
    // unchanged.
    if (LibraryBaseNetData::ResultIsFalse(reply)) {
        data_links::ShowMessageBox(data_links::ErrorText(engine::GetOr(reply, "code", Value())));
        return;
    }
    const Value data = engine::GetOr(reply, "data", Value::object());
    if (gUIMgr != nullptr) gUIMgr->RisingGetGoods(engine::GetOr(data, "reward", Value::array()));
    // The player may have closed the dialog before the reply came.
    if (isShowLeftReward) CloseDlgGetReward();
    const auto kind = user_forms::ReadNumber(engine::GetOr(data, "CardType", Value()));
    const auto next = user_forms::ReadNumber(engine::GetOr(data, "NextRewardCount", Value()));
    // Both numbers are needed to move on to the next reward: the kind says which entry, the count
    // which step.
    if (kind && next) {
        Collection().SetNextAchievtmentID(static_cast<int>(*kind), *next);
    } else {
        engine::LogWarn("[libraryCardAppreciationUI] reward reply: CardType {} NextRewardCount {} are not numbers",
                        engine::GetOr(data, "CardType", Value()).dump(), engine::GetOr(data, "NextRewardCount", Value()).dump());
        // With only the kind readable, its achievement id is dropped so that the claimed one does
        // not stay in place.
        if (kind) Collection().achievementMsgs[static_cast<int>(*kind)].achievementId.reset();
    }
    // The collection list is already updated at this point, so a reply that arrives without a page
    // skips only the widgets.
    if (!root) return;
    // Uses the shown kind rather than the one in the reply, as the player may have switched tabs
    // while waiting.
    SetAchievementBtns(nBtnShowFlag);
    AddRedPoint();
}
