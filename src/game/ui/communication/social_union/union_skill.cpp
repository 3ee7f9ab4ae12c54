// The my-guild page's skills pop-up: five personal skills bought with contribution under a
// learning cool-down, and the guild skill that rises with the guild's level.
#include <cmath>

#include <fmt/format.h>

#include "engine/placeholder_words.h"
#include "engine/ui/image_widgets.h"
#include "engine/ui/label_widgets.h"
#include "game/common/path_cfg.h"
#include "game/data/reader/language_reader.h"
#include "game/data/reader/union_skill_reader.h"
#include "game/media/sound_manager.h"
#include "game/net/proto_id.h"
#include "game/ui/communication/social_union/join_union_ui.h"
#include "game/ui/screen_kit.h"
#include "game/ui/message_box.h"
#include "game/utils/shown_text.h"
#include "game/utils/utils.h"

namespace {

using engine::Value;
using namespace union_ui;

// The layout's cells panelCell_1 to panelCell_5 are shared by both tabs, which refill them in
// turn.
constexpr int kCells = 5;
constexpr engine::Color3 kRed{255, 0, 0};
constexpr engine::Color3 kWhite{255, 255, 255};

// The Chinese text itself is passed to the language lookup, so editing a literal also changes what
// is looked up.
std::string L(const char* text) { return LanguageReader::GetString(text); }

double BonusPerLevel(const Value& row) {
    // The key is spelled this way in the lookup and has to match the table. A missing, empty or
    // non-numeric entry gives a bonus of 0.
    const Value add = engine::GetOr(row, "addtion");
    if (add.is_array() && !add.empty()) return engine::AsNumber(add[0]).value_or(0);
    return 0;
}

// One cost entry serves five levels; none at that place means the highest level is reached.
std::optional<std::int64_t> NextCost(const Value& row, std::int64_t level) {
    const Value cost = engine::GetOr(row, "cost");
    // Divides the wanted level, level + 1, by five and rounds up. Levels 0 to 4 give place 1, and
    // level 5 gives 10 / 5 = 2. With 20 entries, level 99 still finds place 20, while level 100
    // asks for place 21 and gets no cost.
    const std::int64_t place = (level + 1 + 4) / 5;
    if (!cost.is_array() || place < 1 || place > static_cast<std::int64_t>(cost.size())) return std::nullopt;
    return engine::AsInt(cost[static_cast<std::size_t>(place - 1)]);
}

std::string DetailText() {
    return L("提升公会等级将提高技能等级可学上限") + "\n" +
           L("退出公会已学的公会技能会失效，加入公会会再生效。已学技能等级高于公会上限时，超过的技能效果会暂时失效。");
}

}  // namespace

const LayoutLookups& JoinUnionUI::SkillLayout() {
    static const LayoutLookups kLayout{"JoinUnionUI", kSkillFile, {
        {"btnReturn", "Button"}, {"btnCool", "Button"}, {"btnSelfSkill", "Button"}, {"btnUnionSkill", "Button"},
        {"lblCooling", "Label"}, {"lblContribution", "Label"}, {"lblMark", "Label"},
        {"panelCell_1/btnLearn", "Button"}, {"panelCell_1/imgvSkillIcon", "ImageView"},
        {"panelCell_1/lblSkillName", "Label"}, {"panelCell_1/lblCurrentData", "Label"},
        {"panelCell_1/lblNextData", "Label"}, {"panelCell_1/lblDescription", "Label"}, {"panelCell_1/lblCost", "Label"},
        {"panelCell_5/btnLearn", "Button"}, {"panelCell_5/lblCost", "Label"},
    }};
    return kLayout;
}

void JoinUnionUI::OpenUnionSkill() {
    skill_.Open(kSkillFile);
    // Both replies end in the same refresh. They are registered before the request below, and the
    // cells are first filled when its reply arrives, not here.
    gUnionData().RegNetCallback(ProtoId::NE_UNION_SKILL_RESP, [this](const UnionReply&) { RefreshSkillUI(); });
    gUnionData().RegNetCallback(ProtoId::NE_UNION_SKILL_UPGRADE_RESP, [this](const UnionReply&) { RefreshSkillUI(); });
    if (gNetReq != nullptr) gNetReq->UnionSkillReq();
    auto& scheduler = screen_kit::FrameScheduler();
    // A tick left from an earlier opening is stopped first; two running ticks would take two
    // seconds off Endtime every second.
    if (skillTick_ != engine::kNoSchedule) scheduler.Unschedule(skillTick_);
    skillTick_ = scheduler.Schedule([this](float) { SkillTick(); }, 1.0f, false, "guild skill cool-down");
    auto* self = skill_.Find<engine::Button>("btnSelfSkill");
    auto* guild = skill_.Find<engine::Button>("btnUnionSkill");
    // The button of the tab being shown is disabled and the other enabled, so the pair works as a
    // switch and also marks the current tab.
    screen_kit::OnTouchEnded(self, [this, self, guild](engine::Widget*) {
        SetBtnEnabled(self, false);
        SetBtnEnabled(guild, true);
        RefreshSkillUI();
    });
    screen_kit::OnTouchEnded(guild, [this, self, guild](engine::Widget*) {
        SetBtnEnabled(guild, false);
        SetBtnEnabled(self, true);
        RefreshUnionSkillUI();
    });
    skill_.Root()->SetTouchEnabled(true);
    // A tap on the root panel closes the pop-up just as the return button does.
    screen_kit::OnTouchEnded(skill_.Root(), [this](engine::Widget*) { CloseSkill(); });
    screen_kit::OnTouchEnded(skill_.Find<engine::Widget>("btnReturn"), [this](engine::Widget*) {
        screen_kit::PlaySound(SoundMgr::EFFECT_CLICK);
        CloseSkill();
    });
    screen_kit::OnTouchEnded(skill_.Find<engine::Widget>("btnCool"), [this](engine::Widget*) { ClearCooling(); });
    // The pop-up opens on the personal tab, so that button starts disabled.
    SetBtnEnabled(self, false);
}

// Close the pop-up through here, since skill_.Close() alone would leave the tick scheduled.
void JoinUnionUI::CloseSkill() {
    if (skillTick_ != engine::kNoSchedule) screen_kit::FrameScheduler().Unschedule(skillTick_);
    skillTick_ = engine::kNoSchedule;
    skill_.Close();
}

void JoinUnionUI::SkillTick() {
    if (!skill_.IsOpen()) return;
    auto* label = skill_.Find<engine::Label>("lblCooling");
    // A reference, so the countdown is written back to the shared model. The learn buttons and
    // ClearCooling read the same value.
    std::int64_t& left = gUnionData().Endtime;
    if (left > 0) {
        --left;
        label->SetTextDirect(Utils::util_CoolingTime_To_String(static_cast<double>(left)));
        // Uses the same limit as the learn handler: red means learning is refused for now, and
        // white with time still left means it is already allowed.
        label->SetColor(left > MAX_COLDTIME_CAN_LEARD ? kRed : kWhite);
    } else {
        label->SetTextDirect("--:--:--");
        label->SetColor(kWhite);
    }
}

void JoinUnionUI::FillSkillCell(int i, const Value* row, std::int64_t level, bool personal) {
    auto* cell = skill_.Find<engine::Widget>("panelCell_" + std::to_string(i));
    auto* learn = engine::FindWidget<engine::Button>(*cell, "btnLearn", kSkillFile);
    learn->SetVisible(personal);
    // Touch is switched off first and on again only at the end of the personal path. A reused cell
    // therefore keeps no active learn button on the guild tab or when it has no row.
    learn->SetTouchEnabled(false);
    if (row == nullptr) {
        cell->SetVisible(false);
        return;
    }
    cell->SetVisible(true);
    auto label = [&](const char* name) { return engine::FindWidget<engine::Label>(*cell, name, kSkillFile); };
    const std::string icon = gPropsPath + "/" + engine::GetString(*row, "skillIcon", "") + ".png";
    // without its art the skill's icon carries the skill's name
    engine::SetPictureWords(icon, engine::GetString(*row, "skillName", ""));
    engine::FindWidget<engine::ImageView>(*cell, "imgvSkillIcon", kSkillFile)->LoadTexture(icon);
    label("lblSkillName")->SetTextDirect(engine::GetString(*row, "skillName", "") + " LV" + std::to_string(level));
    label("lblDescription")->SetTextDirect(engine::GetString(*row, "description", ""));
    const double per = BonusPerLevel(*row);
    if (!personal) {
        // The guild skill's bonus is a plain number: 2 per level at level 3 gives 6 now and 8
        // next. Its ceiling is MAX_UNIONSKILL_LV, not the end of a cost list, because it is not
        // bought here.
        label("lblCurrentData")->SetTextDirect(L("当前攻城数：") + NumberText(per * static_cast<double>(level)));
        label("lblNextData")->SetTextDirect(level < MAX_UNIONSKILL_LV ? L("下级攻城数：") + NumberText(per * static_cast<double>(level + 1))
                                                                      : L("已达最大攻城数"));
        label("lblCost")->SetTextDirect("");
        return;
    }
    const auto cost = NextCost(*row, level);
    // The personal bonus is stored as a fraction and shown as a percentage: 0.02 per level at
    // level 3 gives 6% now and 8% next. A missing cost switches both this pair's second label and
    // the cost label to their maximum texts.
    label("lblCurrentData")->SetTextDirect(L("当前增加：") + NumberText(per * static_cast<double>(level) * 100) + "%");
    label("lblNextData")->SetTextDirect(cost ? L("下级增加：") + NumberText(per * static_cast<double>(level + 1) * 100) + "%"
                                             : L("已达最大加成"));
    label("lblCost")->SetTextDirect(cost ? L("消耗贡献：") + std::to_string(*cost) : L("已达最大等级"));
    learn->SetTouchEnabled(true);
    learn->SetTag(i);
    // The level is the one held when the cell was filled, and the request names the level after
    // it; the refresh after a reply installs a handler with the new level. The tag carries the
    // cell number, which the request sends as the skill.
    screen_kit::OnTouchEnded(learn, [level](engine::Widget* sender) {
        if (gUnionData().Endtime > MAX_COLDTIME_CAN_LEARD) {
            screen_kit::ShowBox(L("学习冷却中，请等待，或清空冷却时间！"));
            return;
        }
        if (gNetReq != nullptr) gNetReq->UnionSkillUpgradeReq(Value(sender->GetTag()), Value(level + 1));
    });
}

void JoinUnionUI::RefreshSkillUI() {
    if (!skill_.IsOpen()) return;
    const auto rows = UnionSkillReader::GetTabById(Value(1));
    const UnionData& model = gUnionData();
    for (int i = 1; i <= kCells; ++i) {
        // A table with fewer than five rows gives a null row for the rest, and FillSkillCell hides
        // those cells.
        const Value* row = static_cast<std::size_t>(i) <= rows.size() ? rows[static_cast<std::size_t>(i - 1)] : nullptr;
        FillSkillCell(i, row, model.SkillInfo[static_cast<std::size_t>(i)], true);
    }
    // Shows what is left to spend: 500 contributed with 120 used reads 380.
    skill_.Find<engine::Label>("lblContribution")
        ->SetText(L("当前贡献: ") + std::to_string(model.contribute - model.Use_Value), Value(true));
    skill_.Find<engine::Label>("lblMark")->SetTextDirect(DetailText());
}

void JoinUnionUI::RefreshUnionSkillUI() {
    if (!skill_.IsOpen()) return;
    const auto rows = UnionSkillReader::GetTabById(Value(2));
    const UnionData& model = gUnionData();
    for (int i = 1; i <= kCells; ++i) {
        const Value* row = static_cast<std::size_t>(i) <= rows.size() ? rows[static_cast<std::size_t>(i - 1)] : nullptr;
        // SkillInfo holds the personal levels at 1 to 5 and the guild levels from 6 on, so cell 1
        // reads index 6 here. An index past the end counts as level 0.
        const std::size_t index = static_cast<std::size_t>(i) + 5;
        FillSkillCell(i, row, index < model.SkillInfo.size() ? model.SkillInfo[index] : 0, false);
    }
    skill_.Find<engine::Label>("lblContribution")->SetTextDirect(" ");
    skill_.Find<engine::Label>("lblMark")->SetTextDirect(L("公会等级每提升3级，将自动提升公会技能等级"));
}

// The box's OK button clears here: this one box is not swapped.
void JoinUnionUI::ClearCooling() {
    const std::int64_t left = gUnionData().Endtime;
    // One diamond for each started minute: 1 second gives 60 / 60 = 1, 60 seconds still give 1,
    // and 61 give 120 / 60 = 2. With no time left the price is 0 and no box opens.
    const std::int64_t price = left > 0 ? (left + 59) / 60 : 0;
    if (price <= 0) return;
    // The price is worked out once, when the box opens, and the text does not follow the
    // countdown. The request itself carries no price.
    screen_kit::AskBox(L("是否使用") + std::to_string(price) + L("星钻清除学习冷却时间？"), "确定", "取消", [](int answer) {
        if (answer == MessageBox::MESSAGEBOX_RET_YES && gNetReq != nullptr) gNetReq->UnionSkillEXTimeReq();
    });
}
