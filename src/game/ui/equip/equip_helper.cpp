#include "game/ui/equip/equip_helper.h"

#include <string>

#include "engine/log.h"
#include "engine/ui/image_widgets.h"
#include "engine/ui/label_widgets.h"
#include "engine/ui/layout_reader.h"
#include "game/common/path_cfg.h"
#include "game/data/reader/equip_reader.h"
#include "game/data/reader/skill_reader.h"
#include "game/ui/common/picture_node.h"
#include "game/ui/screen_kit.h"

namespace EquipHelper {

namespace {

engine::RefPtr<engine::Widget> Template(const char* file, const char* name) {
    engine::RefPtr<engine::Widget> layout = engine::LoadLayout(file);
    engine::Widget* found = layout ? layout->FindDescendant(name) : nullptr;
    if (found == nullptr) {
        engine::LogError("EquipHelper: {} has no '{}'", file, name);
        return nullptr;
    }
    engine::RefPtr<engine::Widget> kept(found);
    kept->RemoveFromParent(false);
    return kept;
}

void SetText(engine::Widget* cell, const char* name, const std::string& text) {
    if (auto* label = dynamic_cast<engine::Label*>(cell->FindDescendant(name))) label->SetTextDirect(text);
}

void Show(engine::Widget* w, bool shown) {
    if (w != nullptr) w->SetVisible(shown);
}

void Shade(engine::Widget* shade, bool shown, bool selection) {
    if (shade == nullptr) return;
    shade->SetVisible(shown);
    if (!shown) return;
    Show(shade->FindDescendant("imgvSelectionMark"), selection);
    Show(shade->FindDescendant("imgvEquipMark"), !selection);
}

}  // namespace

engine::RefPtr<engine::Widget> CreateLstvSrcCell() { return Template(kLstvCellFile, "panelEquip"); }
engine::RefPtr<engine::Widget> CreatePgevSrcCell() { return Template(kPgevCellFile, "panelPgevCell"); }

std::unique_ptr<SliderInterface> CreateSliderByName(std::string_view name) { return SliderFactory::CreateSliderByName(name); }

std::shared_ptr<engine::LayoutParameter> CreateRelativeLayoutParamter(std::optional<engine::RelativeAlign> align, engine::Margin margin) {
    auto p = std::make_shared<engine::LayoutParameter>();
    p->kind = engine::LayoutParameter::Kind::Relative;
    p->align = align.value_or(engine::RelativeAlign::Center);
    p->margin = margin;
    return p;
}

std::shared_ptr<engine::LayoutParameter> CreateLinerLayoutParameter(engine::Margin margin, std::optional<engine::LinearGravity> gravity) {
    auto p = std::make_shared<engine::LayoutParameter>();
    p->kind = engine::LayoutParameter::Kind::Linear;
    p->gravity = gravity.value_or(engine::LinearGravity::CenterHorizontal);
    p->margin = margin;
    return p;
}

void BatchCreate(engine::Widget* parent, const engine::Widget& templ, int count, const std::shared_ptr<engine::LayoutParameter>& param) {
    if (parent == nullptr) return;
    std::string base = templ.GetName();
    if (!base.empty()) base.pop_back();
    for (int i = 1; i <= count; ++i) {
        engine::RefPtr<engine::Widget> copy = templ.Clone();
        copy->SetName(base + std::to_string(i + 1));
        copy->SetLayoutParameter(param);
        parent->AddChild(copy);
    }
}

void SetQualityAndWake(engine::Widget* starPanel, std::int64_t quality, const team_const_def::WakeStarPaths& images) {
    if (starPanel == nullptr) return;
    const std::string star = gImagesPath + std::string(images[1]);
    for (int i = 0; i <= 5; ++i) {
        auto* img = dynamic_cast<engine::ImageView*>(starPanel->FindDescendant("imgvStar_" + std::to_string(i)));
        if (img == nullptr) continue;
        img->LoadTexture(star);
        if (i > 0) img->SetVisible(i < quality);
    }
}

void SetBasicInfo(engine::Widget* cell, const EquipEntity& piece) {
    if (cell == nullptr) return;
    // The picture is the cell's one non-widget child: the previous piece's goes first.
    RemovePictures(cell);
    if (auto spec = EquipReader::GetMiddleEquip(engine::Value(piece.equipId))) {
        engine::RefPtr<engine::Node> picture = common_ui::MakePictureNode(*spec);
        if (picture) {
            picture->SetPosition(screen_kit::SlotCentre(*cell));
            cell->AddChild(picture, -1);
        }
    }
    SetText(cell, "lblAttack", std::to_string(piece.attack));
    SetText(cell, "lblDefence", std::to_string(piece.defence));
    SetQualityAndWake(cell->FindDescendant("panelStar"), piece.quality);
}

void SetLstvCellInfo(engine::Widget* cell, const EquipEntity& piece, bool skillView) {
    if (cell == nullptr) return;
    const engine::Value* row = EquipReader::Get(engine::Value(piece.equipId));
    SetText(cell, "lblName", row != nullptr ? engine::GetString(*row, "name", "") : std::string());
    SetText(cell, "lblLevel", std::to_string(piece.quality));
    SetBasicInfo(cell, piece);
    Show(cell->FindDescendant("panelBasicInfo"), !skillView);
    engine::Widget* skill = cell->FindDescendant("panelSkillInfo");
    Show(skill, skillView);
    if (skillView && skill != nullptr) {
        const engine::Value s = SkillReader::Get(engine::Value(piece.skillId));
        SetText(skill, "lblSkill", engine::GetString(s, "skillName", ""));
    }
}

void RemovePictures(engine::Widget* w) {
    if (w == nullptr) return;
    std::vector<engine::Node*> pictures;
    for (const auto& child : w->GetChildren()) {
        if (dynamic_cast<engine::Widget*>(child.Get()) == nullptr) pictures.push_back(child.Get());
    }
    for (engine::Node* n : pictures) n->RemoveFromParent(true);
}

void SetLstvCellSelection(engine::Widget* shade, bool shown) { Shade(shade, shown, true); }
void SetLstvCellEquip(engine::Widget* shade, bool shown) { Shade(shade, shown, false); }

}  // namespace EquipHelper
