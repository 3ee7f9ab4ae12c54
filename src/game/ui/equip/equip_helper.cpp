/*
 * Builds and fills the cells that show equipment in lists and page views. Template cells are cut
 * out of layout files, copied with BatchCreate, and later filled from an EquipEntity by
 * SetLstvCellInfo or SetPgevCellInfo. Children are found by name, and a missing one is skipped, so
 * a layout may leave parts out. Cells can be filled again for another piece, which is why old
 * pictures are removed and unknown names are written as empty text.
 */
#include "game/ui/equip/equip_helper.h"

#include <algorithm>
#include <optional>
#include <string>

#include "engine/log.h"
#include "engine/node_walk.h"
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

// Returns the named widget alone, freed from the layout it was loaded with, or null after a log
// line.
engine::RefPtr<engine::Widget> Template(const char* file, const char* name) {
    engine::RefPtr<engine::Widget> layout = engine::LoadLayout(file);
    engine::Widget* found = layout ? layout->FindDescendant(name) : nullptr;
    if (found == nullptr) {
        engine::LogError("EquipHelper: {} has no '{}'", file, name);
        return nullptr;
    }
    // The reference is taken before the widget leaves its parent, whose reference could otherwise
    // be the last one and destroy it.
    engine::RefPtr<engine::Widget> kept(found);
    kept->RemoveFromParent(false);
    return kept;
}

void SetText(engine::Widget* cell, const char* name, const std::string& text) {
    if (auto* label = dynamic_cast<engine::Label*>(cell->FindDescendant(name))) label->SetTextDirect(text);
}

// The box that a picture and everything it holds cover, in world space.
engine::Rect DrawnBounds(engine::Node& picture) {
    // Grows one box around the visible nodes: spans 10..30 and 20..50 in x join to 10..50. Nodes
    // without an area are skipped, since their position alone would stretch the box. If nothing
    // has an area, the result is an empty box at the picture's origin.
    std::optional<engine::Rect> all;
    for (const auto& n : engine::NodesInDrawOrder(&picture, engine::HiddenNodes::Skip)) {
        const engine::Rect r = engine::WorldRect(*n);
        if (r.size.width <= 0 || r.size.height <= 0) continue;
        if (!all) {
            all = r;
            continue;
        }
        const float x0 = std::min(all->origin.x, r.origin.x), y0 = std::min(all->origin.y, r.origin.y);
        const float x1 = std::max(all->origin.x + all->size.width, r.origin.x + r.size.width);
        const float y1 = std::max(all->origin.y + all->size.height, r.origin.y + r.size.height);
        all = engine::Rect{{x0, y0}, {x1 - x0, y1 - y0}};
    }
    return all.value_or(engine::Rect{picture.ConvertToWorldSpace({0, 0}), {0, 0}});
}

// A piece's picture holds its photo at the crop's size, taller than a cell: the whole picture
// shrinks, keeping its proportions, until it fits the room, and stands in the room's middle.
void FitInto(engine::Node& picture, const engine::Node& room) {
    const engine::Rect box = engine::WorldRect(room);
    engine::Rect drawn = DrawnBounds(picture);
    if (drawn.size.width > 0 && drawn.size.height > 0) {
        // A 200 x 300 picture in a 100 x 100 room gets min(1, 0.5, 0.333), so it becomes about 67
        // x 100. The 1 keeps smaller pictures from being enlarged, and the test above avoids
        // dividing by zero. The factor multiplies the present scale, so a scale the picture came
        // with is kept.
        const float k = std::min({1.0f, box.size.width / drawn.size.width, box.size.height / drawn.size.height});
        picture.SetScaleX(picture.GetScaleX() * k);
        picture.SetScaleY(picture.GetScaleY() * k);
    }
    // Measured again, because scaling has changed the box and can have moved its middle.
    drawn = DrawnBounds(picture);
    const engine::Vec2 want{box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2};
    const engine::Vec2 have{drawn.origin.x + drawn.size.width / 2, drawn.origin.y + drawn.size.height / 2};
    const engine::Node* parent = picture.GetParent();
    if (parent == nullptr) return;
    // Positions are in the parent's space but the middles are in world space, so both points are
    // converted and only their difference is used. Under a parent drawn at scale 2, a world shift
    // of 10 becomes a move of 5.
    const engine::Vec2 a = parent->ConvertToNodeSpace(have), b = parent->ConvertToNodeSpace(want);
    const engine::Vec2 at = picture.GetPosition();
    picture.SetPosition({at.x + b.x - a.x, at.y + b.y - a.y});
}

void Show(engine::Widget* w, bool shown) {
    if (w != nullptr) w->SetVisible(shown);
}

// One shade carries both marks, and showing one hides the other, so the last call decides what a
// cell displays. Hiding the shade leaves the marks as they are, as the next showing sets both.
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

// The margin comes first here, the reverse of CreateRelativeLayoutParamter, and a missing gravity
// means centred horizontally.
std::shared_ptr<engine::LayoutParameter> CreateLinerLayoutParameter(engine::Margin margin, std::optional<engine::LinearGravity> gravity) {
    auto p = std::make_shared<engine::LayoutParameter>();
    p->kind = engine::LayoutParameter::Kind::Linear;
    p->gravity = gravity.value_or(engine::LinearGravity::CenterHorizontal);
    p->margin = margin;
    return p;
}

// Adds count copies but not the template itself, which keeps number 1. All copies are handed the
// same param object.
void BatchCreate(engine::Widget* parent, const engine::Widget& templ, int count, const std::shared_ptr<engine::LayoutParameter>& param) {
    if (parent == nullptr) return;
    std::string base = templ.GetName();
    // Drops one character, so the template's name must end in a single digit: "panelIcon_1" with
    // count 3 gives panelIcon_2, panelIcon_3 and panelIcon_4. ForEachPgevCell depends on such
    // unbroken numbering.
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
        // Quality 3 shows stars 1 and 2 and hides 3 to 5. Star 0 only gets its texture; its
        // visibility is left alone.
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
            // The picture must be attached before FitInto, which needs a parent to place it. Order
            // -1 draws it behind the cell's children of order 0 and above.
            cell->AddChild(picture, -1);
            const engine::Widget* room = cell->FindDescendant("panelPicture");
            // A cell without a panelPicture uses its whole area as the room.
            FitInto(*picture, room != nullptr ? *room : static_cast<const engine::Node&>(*cell));
        }
    }
    SetText(cell, "lblAttack", std::to_string(piece.attack));
    SetText(cell, "lblDefence", std::to_string(piece.defence));
    SetQualityAndWake(cell->FindDescendant("panelStar"), piece.quality);
}

// Both views are kept in one cell and skillView picks the panel to show. The basic values are
// filled either way, since the picture belongs to the cell itself and not to a panel.
void SetLstvCellInfo(engine::Widget* cell, const EquipEntity& piece, bool skillView) {
    if (cell == nullptr) return;
    const engine::Value* row = EquipReader::Get(engine::Value(piece.equipId));
    SetText(cell, "lblName", row != nullptr ? engine::GetString(*row, "name", "") : std::string());
    // The level label shows quality, which is where FromWire stores the wire's Level.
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

// The unused flag gives this the same signature as SetLstvCellInfo. The photo here is an image
// widget of the cell whose texture is replaced, so there is no picture node to remove or fit.
void SetPgevCellInfo(engine::Widget* cell, const EquipEntity& piece, bool) {
    if (cell == nullptr) return;
    const engine::Value equipId(piece.equipId);
    const engine::Value* row = EquipReader::Get(equipId);
    SetText(cell, "lblName", row != nullptr ? engine::GetString(*row, "name", "") : std::string());
    if (auto* picture = dynamic_cast<engine::ImageView*>(cell->FindDescendant("imgvEquip"))) {
        if (auto path = EquipReader::GetEquipPath(equipId, "smallImageId")) picture->LoadTexture(*path);
    }
}

// Walks the rows and icons by number from 1 and stops at the first missing one, so a gap in the
// names hides whatever follows it.
void ForEachPgevCell(engine::Widget* page, const std::function<void(engine::Widget*, int)>& fn) {
    if (page == nullptr) return;
    int place = 0;
    for (int r = 1;; ++r) {
        engine::Widget* row = page->FindChild("panelRow_" + std::to_string(r));
        if (row == nullptr) break;
        for (int c = 1;; ++c) {
            engine::Widget* slot = row->FindChild("panelIcon_" + std::to_string(c));
            if (slot == nullptr) break;
            if (engine::Widget* cell = slot->FindDescendant("panelPgevCell")) fn(cell, place);
            // Slots without a cell are counted too, so a place depends only on the grid: with 7
            // icons in a row, icon 3 of row 2 is place 9, counted from 0.
            ++place;
        }
    }
}

void RemovePictures(engine::Widget* w) {
    if (w == nullptr) return;
    // Collected first and removed afterwards, because removing a child changes the list being
    // walked.
    std::vector<engine::Node*> pictures;
    for (const auto& child : w->GetChildren()) {
        if (dynamic_cast<engine::Widget*>(child.Get()) == nullptr) pictures.push_back(child.Get());
    }
    for (engine::Node* n : pictures) n->RemoveFromParent(true);
}

void SetLstvCellSelection(engine::Widget* shade, bool shown) { Shade(shade, shown, true); }
void SetLstvCellEquip(engine::Widget* shade, bool shown) { Shade(shade, shown, false); }

}  // namespace EquipHelper
