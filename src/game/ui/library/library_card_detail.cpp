// The card collection's card detail with its places to obtain, exclusive skills and skill
// dialogs, and the tab's hiding and tear-down.
#include <cmath>

#include <fmt/format.h>

#include "engine/ui/image_widgets.h"
#include "engine/ui/label_widgets.h"
#include "engine/ui/layout_reader.h"
#include "game/common/path_cfg.h"
#include "game/data/data_manager.h"
#include "game/data/reader/language_reader.h"
#include "game/data/reader/skill_reader.h"
#include "game/data/value_forms.h"
#include "game/system/event/event_system.h"
#include "game/ui/library/library_card_appreciation_ui.h"
#include "game/ui/library/library_const_def.h"
#include "game/ui/library/library_net_data.h"
#include "game/ui/library/library_ui_ctl.h"
#include "game/ui/library/library_ui_kit.h"
#include "game/ui/screen_kit.h"
#include "game/ui/team/cardinfo/cardinfo_const_def.h"
#include "game/utils/utils.h"

namespace {

using library_ui::In;

using engine::Value;
using UI = LibraryCardAppreciationUI;

constexpr engine::Color3 kBlack{0, 0, 0};
constexpr engine::Color3 kOwnColour{255, 255, 255};
constexpr float kSliderDelay = 0.02f;
constexpr int kDialogZ = 10;
// The index is the card's camp, 1 or 2. The empty slot 0 only lets the number serve as index
// without an offset.
const char* const kCampMarks[] = {"", "/cardinfo/cardinfo_icon_law.png", "/cardinfo/cardinfo_icon_chaos.png"};
// Indexed by wakeStage from 1 to 3, with slot 0 as an unused filler, so stage 1 loads
// cardinfo_wake0.png.
const char* const kWakeMarks[] = {"", "/cardinfo/cardinfo_wake0.png", "/cardinfo/cardinfo_wake1.png",
                                  "/cardinfo/cardinfo_wake2.png"};

// A design text that is missing or the number 0 shows nothing.
std::string TextOrEmpty(const Value& row, const char* key) {
    const Value* v = engine::Find(row, key);
    if (v == nullptr || v->is_null()) return {};
    // Only a numeric 0 is blanked. A text "0" is not a number and is still shown.
    if (v->is_number() && engine::AsInt(*v) == 0) return {};
    return user_forms::AsText(*v);
}

// Throws instead of returning null, so callers use the result without a check.
engine::RefPtr<engine::Widget> Load(const char* file) {
    engine::RefPtr<engine::Widget> loaded = engine::LoadLayout(file);
    if (!loaded) throw engine::ScriptError(std::string("LibraryCardAppreciationUI: ") + file + " did not load");
    return loaded;
}

// A list's row template, taken out of the layout.
engine::RefPtr<engine::Widget> TakeTemplate(engine::ListView& list, const std::string& name, const char* file) {
    // The reference is taken before the cell leaves its parent; otherwise the list could hold the
    // last one and detaching would destroy the template.
    engine::RefPtr<engine::Widget> cell(In<engine::Widget>(list, name, file));
    cell->RemoveFromParent(false);
    list.SetItemModel(cell);
    list.SetBounceEnabled(true);
    return cell;
}

// Null both when the table is absent and when the card has no row. The pointer refers to the
// table's own row and is not the caller's to keep or change.
const Value* WaysRow(std::int64_t cardId) {
    const table::Table* ways = cardAppreciationList().GetCardsColWays();
    return ways != nullptr ? ways->Find(cardId) : nullptr;
}

// The card's list of `key` in cards_col_ways; empty for a card without a row there.
Value WaysList(std::int64_t cardId, const char* key) {
    // A value under the key that is not an array also gives an empty list, so the dialogs can loop
    // over the result unchecked.
    const Value* row = WaysRow(cardId);
    const Value list = row != nullptr ? engine::GetOr(*row, key, Value::array()) : Value::array();
    return list.is_array() ? list : Value::array();
}

// Layout file and widget names by which PrepareListDialog handles both list dialogs with the same
// code. The names must match the layout, since they are looked up by text.
struct ListDialog {
    const char* file;
    const char* list;
    const char* cell;
    const char* slider;
};
constexpr ListDialog kWayDialog{UI::kWayLayoutFile, "listViewWays", "panelWayCell", "sliderWay"};
constexpr ListDialog kSkillMsgDialog{UI::kSkillMsgLayoutFile, "listViewSkills", "btnSkillCell", "sliderR"};

// Detaching first allows a dialog that is still open to be shown again, because a node can have
// only one parent. The member reference keeps the dialog alive while it is detached.
void Show(engine::Widget* dialog, engine::Widget* over) {
    dialog->RemoveFromParent(false);
    over->AddChild(engine::RefPtr<engine::Node>(dialog), kDialogZ);
}

// Ties the slider to the list after a short delay. Cancelling the old task first leaves at most
// one pending per handle. The task writes to the handle through a reference, so the handle has to
// be a long-lived member such as wayTie_, not a local.
void Bind(engine::ScheduleHandle& handle, engine::ScrollView* list, engine::Slider* slider) {
    auto& scheduler = screen_kit::FrameScheduler();
    scheduler.Unschedule(handle);
    handle = scheduler.ScheduleOnce(
        [&handle, list, slider] {
            // Cleared before the work, so the handle never names a task that has already run.
            handle = engine::kNoSchedule;
            if (gUtils != nullptr) gUtils->SetupScrollIndicator(list, slider);
        },
        kSliderDelay, "LibraryCardAppreciationUI:dialog slider");
}

// A card dialog with a list, built on first use (its row template taken out, its background and
// OK closing it, its scroll bar bound); its list comes back emptied.
engine::ListView* PrepareListDialog(engine::RefPtr<engine::Widget>& dialog, engine::RefPtr<engine::Widget>& cell,
                                    engine::ScheduleHandle& tie, const ListDialog& d) {
    if (!dialog) {
        dialog = Load(d.file);
        auto* list = In<engine::ListView>(*dialog, d.list, d.file);
        cell = TakeTemplate(*list, d.cell, d.file);
        // The closing handlers capture a plain pointer. Capturing the RefPtr would make the dialog
        // own itself through its handler, and it would never be freed.
        engine::Widget* shown = dialog.Get();
        screen_kit::OnTouchEnded(shown, [shown] { shown->RemoveFromParent(false); });
        screen_kit::OnTouchEnded(In<engine::Button>(*dialog, "btnOK", d.file), [shown] { shown->RemoveFromParent(false); });
        Bind(tie, list, In<engine::Slider>(*dialog, d.slider, d.file));
    }
    // Runs on first use and on reuse alike: the dialog is kept between cards, so the rows of the
    // card shown before must go before new ones are added.
    auto* list = In<engine::ListView>(*dialog, d.list, d.file);
    list->RemoveAllItems();
    return list;
}

}  // namespace

// Fills the one detail layout for the given card, building it on the first call and reusing it
// afterwards. Since widgets keep what the last card left, texts, button states and handlers are
// set on each call. A card without an id counts as id 0.
void UI::ShowCardInfo(const Value& card) {
    if (!root) return;
    const std::int64_t id = engine::GetInt(card, "id").value_or(0);
    if (!secondRoot) {
        secondRoot = Load(kDetailLayoutFile);
        screen_kit::OnTouchEnded(In<engine::Widget>(*secondRoot, "btnReturn", kDetailLayoutFile), [this] {
            // Returning only detaches the layout, which stays in secondRoot for the next card.
            // RemoveCardInfoPanel is what discards it.
            if (secondRoot) secondRoot->RemoveFromParent(false);
        });
    }
    auto& detail = *secondRoot;
    // The detail may still hang in the scene from the previous card, so it is detached before it
    // is handed over as second panel.
    detail.RemoveFromParent(false);
    libraryUICtl().AddSecondPanel(&detail);
    const Value* ways = WaysRow(id);
    const Value skills = ways != nullptr ? engine::GetOr(*ways, "skillIds", Value::array()) : Value::array();
    // Without skills the button is dimmed and takes no touch, so the skill list is not opened
    // empty from here.
    const bool hasSkills = skills.is_array() && !skills.empty();
    auto* skillBtn = In<engine::Button>(detail, "btnSkillMsg", kDetailLayoutFile);
    skillBtn->SetBright(hasSkills);
    skillBtn->SetTouchEnabled(hasSkills);
    // Set again for each card because the handler carries the id by value; a handler left from an
    // earlier call would open that card's dialogs.
    screen_kit::OnTouchEnded(skillBtn, [this, id] { ShowDlgSkillMsg(id); });
    screen_kit::OnTouchEnded(In<engine::Button>(detail, "btnGetWay", kDetailLayoutFile), [this, id] { ShowDlgGetWay(id); });
    In<engine::Label>(detail, "lblHeroName", kDetailLayoutFile)->SetTextDirect(TextOrEmpty(card, "name"));
    In<engine::Label>(detail, "lblPackageName", kDetailLayoutFile)->SetTextDirect(TextOrEmpty(card, "source"));
    In<engine::Label>(detail, "lblHeroInfo", kDetailLayoutFile)->SetTextDirect(TextOrEmpty(card, "Details"));
    In<engine::Label>(detail, "lblHeroSlogan", kDetailLayoutFile)->SetTextDirect(TextOrEmpty(card, "lines"));
    auto* big = In<engine::ImageView>(detail, "imgvBigPic", kDetailLayoutFile);
    big->LoadTexture(DataManager::GetCardPath(Value(id), 1, "largeImageId"));
    // A card is tinted white when its id is in the set for the category now selected,
    // nBtnShowFlag, and black when it is not.
    big->SetColor(cardAppreciationList().GetCardIdArray(nBtnShowFlag).count(id) > 0 ? kOwnColour : kBlack);
    const std::int64_t camp = engine::GetInt(card, "camp").value_or(0);
    // The range check keeps camp within kCampMarks and off its empty slot 0.
    if (camp == 1 || camp == 2) In<engine::ImageView>(detail, "imgZhenYing", kDetailLayoutFile)->LoadTexture(gImagesPath + kCampMarks[camp]);
    auto* wake = In<engine::ImageView>(detail, "imgJueXing", kDetailLayoutFile);
    const std::int64_t stage = engine::GetInt(card, "wakeStage").value_or(0);
    // The special category hides the wake mark. For the others the stage must be 1 to 3 before it
    // may index kWakeMarks.
    const bool special = nBtnShowFlag == library::tCardAppreciationConfig.SHOW_SPECIAL_CARD;
    wake->SetVisible(!special);
    if (!special && stage >= 1 && stage <= 3) wake->LoadTexture(gImagesPath + kWakeMarks[stage]);
}

// Does nothing without the detail, since the dialog is attached to it. Each entry of "ways" is a
// text key that LanguageReader turns into the shown line.
void UI::ShowDlgGetWay(std::int64_t cardId) {
    if (!secondRoot) return;
    engine::ListView* list = PrepareListDialog(gGetWayUI, wayCell_, wayTie_, kWayDialog);
    for (const Value& way : WaysList(cardId, "ways")) {
        list->PushBackDefaultItem();
        // Adding a default item hands back no widget here, so the new row is fetched as the last
        // one, at count minus one.
        engine::Widget* item = list->GetItem(list->GetItemCount() - 1);
        In<engine::Label>(*item, "lblWay", kWayLayoutFile)->SetTextDirect(LanguageReader::GetString(user_forms::AsText(way)));
    }
    Show(gGetWayUI.Get(), secondRoot.Get());
}

void UI::ShowDlgSkillMsg(std::int64_t cardId) {
    if (!secondRoot) return;
    engine::ListView* list = PrepareListDialog(gSkillMsgUI, skillCell_, skillTie_, kSkillMsgDialog);
    for (const Value& id : WaysList(cardId, "skillIds")) {
        const Value skill = SkillReader::Get(id);
        list->PushBackDefaultItem();
        engine::Widget* item = list->GetItem(list->GetItemCount() - 1);
        In<engine::Label>(*item, "lblSkillDes_1", kSkillMsgLayoutFile)->SetTextDirect(engine::GetString(skill, "skillName", ""));
        // A level of 3 reads "LV 3"; a skill without a level falls back to an empty text and reads
        // "LV ".
        In<engine::Label>(*item, "lblSkillDes_2", kSkillMsgLayoutFile)
            ->SetTextDirect("LV " + user_forms::AsText(engine::GetOr(skill, "level", Value(""))));
        // The row keeps its own copy of the skill, because the loop's value is gone by the time
        // the row is touched.
        screen_kit::OnTouchEnded(item, [this, skill] { ShowDlgSkill(skill); });
    }
    Show(gSkillMsgUI.Get(), secondRoot.Get());
}

// Shows one skill, reached from a row of the skill list. A skill whose skillId is missing or 0
// opens nothing, which covers an id the reader could not resolve to a usable row.
void UI::ShowDlgSkill(const Value& skill) {
    if (!secondRoot || engine::GetInt(skill, "skillId").value_or(0) == 0) return;
    if (!gSkillUI) {
        gSkillUI = Load(kSkillLayoutFile);
        screen_kit::OnTouchEnded(gSkillUI.Get(), [this] { gSkillUI->RemoveFromParent(false); });
    }
    auto& info = *In<engine::Widget>(*gSkillUI, "panelSkillInfo", kSkillLayoutFile);
    auto label = [&info](const char* name) { return In<engine::Label>(info, name, kSkillLayoutFile); };
    label("lblSkillName")->SetTextDirect(engine::GetString(skill, "skillName", ""));
    label("lblSkillWake")->SetVisible(false);
    // A missing or non-numeric probability counts as 0.
    const double probability = engine::Find(skill, "probability") != nullptr && skill["probability"].is_number()
                                   ? skill["probability"].get<double>()
                                   : 0.0;
    // The fraction is rounded, not cut: 0.29 * 100 is slightly below 29 in floating point, and
    // lround still gives 29% where a cast would give 28%.
    label("lblSkillPercent")->SetText(fmt::format("技能发动率{}%", std::lround(probability * 100)), Value(true));
    label("lblSkillDescription")->SetTextDirect(engine::GetString(skill, "description", ""));
    label("lblSkillTriggerStage")->SetTextDirect(engine::GetInt(skill, "triggerStage") == 1 ? "战斗开始前" : "轮到自己时");
    // GetInt yields no value for a missing field, and that is unequal to 0. Both labels therefore
    // appear only when the field is present and 0.
    label("lblIsInherit")->SetVisible(engine::GetInt(skill, "inherit") == 0);
    label("lblRepeteSkill")->SetVisible(engine::GetInt(skill, "skillRepeat") == 0);
    const Value limited = engine::GetOr(skill, "limited", Value::array());
    for (int i = 1; i <= 3; ++i) {
        // Marks are numbered from 1, the array from 0. With limited = [1, 0], mark 1 is
        // highlighted, mark 2 is gray by value, and mark 3 is gray because the size test fails
        // before the element is read.
        const bool on = limited.is_array() && static_cast<int>(limited.size()) >= i && engine::AsInt(limited[i - 1]) == 1;
        In<engine::ImageView>(info, "panelImgv/imgvSkill_" + std::to_string(i), kSkillLayoutFile)
            ->LoadTexture(gRes_CSUIPath + std::string(on ? cardinfo_const_def::SKILL_HIGHLIGHT_PATH : cardinfo_const_def::SKILL_GRAY_PATH));
    }
    Show(gSkillUI.Get(), secondRoot.Get());
}

void UI::RemoveCardInfoPanel() {
    if (!secondRoot) return;
    secondRoot->RemoveFromParent(true);
    // the card dialogs lie on the detail: they go with it and are built again
    gGetWayUI.Reset();
    // Emptying the references matters as much as detaching: the dialogs and the detail are built
    // only when their member is null.
    gSkillMsgUI.Reset();
    gSkillUI.Reset();
    wayCell_.Reset();
    skillCell_.Reset();
    secondRoot.Reset();
}

// The detail goes first, so it does not stay on screen over a hidden tab.
void UI::HidePanel() {
    RemoveCardInfoPanel();
    LibraryBaseUI::HidePanel();
}

// Takes the member itself by reference, so the caller's pointer ends up null. An empty one is
// skipped, which lets Destroy name dialogs that were never opened.
void UI::DropDialog(engine::RefPtr<engine::Widget>& dialog) {
    if (!dialog) return;
    dialog->RemoveFromParent(true);
    dialog.Reset();
}

void UI::Destroy() {
    Listen(false);
    cardAppreciationList().cleanAllCardsMsg();
    auto& scheduler = screen_kit::FrameScheduler();
    // Pending tasks are cancelled before the widgets go, since the slider tasks hold plain
    // pointers to lists and sliders inside the dialogs dropped below.
    for (engine::ScheduleHandle* handle : {&gridTie_, &wayTie_, &skillTie_, &kindRefresh_}) {
        scheduler.Unschedule(*handle);
        *handle = engine::kNoSchedule;
    }
    DropDialog(gGetRewardUI);
    isShowLeftReward.reset();
    DropDialog(gGetWayUI);
    DropDialog(gSkillMsgUI);
    DropDialog(gSkillUI);
    DropDialog(secondRoot);
    wayCell_.Reset();
    skillCell_.Reset();
    if (root) root->RemoveFromParent(true);
    root.Reset();
    gridRow_.Reset();
    // A plain pointer into the tree just released, so it is cleared along with it.
    lstvCardIcon = nullptr;
    tBtnShowList.clear();
    nBtnShowFlag = nBtnBeforeFlag = 0;
    LibraryBaseUI::Destroy();
}
