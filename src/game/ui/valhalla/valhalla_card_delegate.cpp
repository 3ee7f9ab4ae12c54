#include "game/ui/valhalla/valhalla_card_delegate.h"

#include <fmt/format.h>

#include "engine/ui/button.h"
#include "engine/ui/label_widgets.h"
#include "engine/ui/panel.h"
#include "engine/ui/touch_group.h"
#include "game/data/data_manager.h"
#include "game/media/sound_manager.h"
#include "game/ui/ui_manager.h"

namespace {

engine::Color3 SkillColor(std::int64_t rarity) {
    switch (rarity) {
        case 2: return {8, 245, 97};
        case 3: return {252, 21, 21};
        default: return {255, 255, 255};
    }
}

engine::RefPtr<engine::Label> MakeLabel(std::string name, engine::Vec2 at, float size) {
    auto l = engine::MakeRef<engine::Label>();
    l->SetName(std::move(name));
    l->SetFontSize(size);
    l->SetPosition(at);
    return l;
}

// The template every cell copies: a panel with the card's texts and its detail button.
engine::RefPtr<engine::Widget> MakeCardPanel() {
    auto panel = engine::MakeRef<engine::Panel>();
    panel->SetName("panelCardSample");
    panel->SetSize({160, 160});
    panel->SetPosition({5, 5});
    panel->AddChild(MakeLabel("lblName", {80, 140}, 20));
    panel->AddChild(MakeLabel("lblLevel", {80, 116}, 16));
    panel->AddChild(MakeLabel("lblAttack", {80, 84}, 16));
    panel->AddChild(MakeLabel("lblDefence", {80, 62}, 16));
    for (int i = 1; i <= 3; ++i) panel->AddChild(MakeLabel("lblSkill_" + std::to_string(i), {80, 118.0f - 24 * i}, 16));
    auto info = engine::MakeRef<engine::Button>();
    info->SetName("btnCardInfo");
    info->SetSize({60, 30});
    info->SetPosition({80, 18});
    info->SetTitleTextDirect("详情");
    panel->AddChild(info);
    return panel;
}

template <typename T>
T* Child(engine::Node& cell, std::string_view path) {
    auto* panel = dynamic_cast<engine::Widget*>(cell.GetChildren().empty() ? nullptr : cell.GetChildren()[0].Get());
    return panel != nullptr ? engine::FindWidget<T>(*panel, path, "valhalla result cell") : nullptr;
}

}  // namespace

int ValhallaCardDelegate::numberOfCellsInTableView(engine::TableView*) {
    return static_cast<int>(data_.Callresptab().size());
}

engine::RefPtr<engine::TableViewCell> ValhallaCardDelegate::tableCellAtIndex(engine::TableView* table, int idx) {
    engine::RefPtr<engine::TableViewCell> cell = table->DequeueCell();
    if (!cell) {
        cell = engine::MakeRef<engine::TableViewCell>();
        cell->SetContentSize({kCellSize, kCellSize});
        cell->AddChild(MakeCardPanel());
    }
    const auto& cards = data_.Callresptab();
    if (idx >= 0 && static_cast<std::size_t>(idx) < cards.size()) SetCellProperty(*cell, cards[static_cast<std::size_t>(idx)]);
    return cell;
}

void ValhallaCardDelegate::SetCellProperty(engine::TableViewCell& cell, const DrawnCard& card) const {
    const bool skills = data_.bDisplayStyle;
    Child<engine::Label>(cell, "lblName")->SetTextDirect(card.name);
    Child<engine::Label>(cell, "lblLevel")->SetTextDirect(fmt::format("Lv.{}", card.level));
    auto* atk = Child<engine::Label>(cell, "lblAttack");
    auto* def = Child<engine::Label>(cell, "lblDefence");
    atk->SetTextDirect(std::to_string(card.attack));
    def->SetTextDirect(std::to_string(card.defence));
    atk->SetVisible(!skills);
    def->SetVisible(!skills);
    for (std::size_t i = 0; i < 3; ++i) {
        auto* l = Child<engine::Label>(cell, "lblSkill_" + std::to_string(i + 1));
        l->SetTextDirect(card.skillname[i]);
        l->SetColor(SkillColor(card.skillnamecolor[i]));
        l->SetVisible(skills);
    }
    Child<engine::Button>(cell, "btnCardInfo")->SetTouchEnabled(card.cardType != 2 && card.cardType != 3);
}

void ValhallaCardDelegate::tableCellTouched(engine::TableView*, engine::TableViewCell* cell) {
    if (cell == nullptr) return;
    const int idx = cell->GetIdx();
    const auto& cards = data_.Callresptab();
    if (idx < 0 || static_cast<std::size_t>(idx) >= cards.size()) return;
    auto* info = Child<engine::Button>(*cell, "btnCardInfo");
    if (info == nullptr || !info->IsTouchEnabled() || !info->HitTest(data_.oStartPos)) return;
    if (gDataMgr == nullptr || gDataMgr->GetUserinfo().isNewerFlag) return;
    if (gSoundMgr != nullptr) gSoundMgr->Play(SoundMgr::EFFECT_BTN_CLICK);
    if (gUIMgr != nullptr) gUIMgr->OpenCardInfoUI(cards[static_cast<std::size_t>(idx)].userCardId, onDetailClosed_);
}
