#pragma once
// EquipHelper: how the equipment screens make their cell templates and draw a piece into a cell
// (name, level, picture, attack and defence or skill, quality stars, and the shade marking a
// selected or worn piece), so a piece looks the same everywhere; plus the layout helpers and
// the slider lookup the list-screen kit builds its views with. No state of its own.
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "engine/ui/widget.h"
#include "game/ui/equip/equip_entity_mgr.h"
#include "game/ui/team/cardlist/cardlist_slider.h"
#include "game/ui/team/team_const_def.h"

namespace EquipHelper {

inline constexpr const char* kLstvCellFile = "EquipLstvCell.json";
inline constexpr const char* kPgevCellFile = "EquipPgevCell.json";

// The list cell template `panelEquip`, detached from its layout; nothing when it does not load.
engine::RefPtr<engine::Widget> CreateLstvSrcCell();
// The page cell template `panelPgevCell`, detached.
engine::RefPtr<engine::Widget> CreatePgevSrcCell();
// "oLstv": a table slider, "oPgev": a page slider.
std::unique_ptr<SliderInterface> CreateSliderByName(std::string_view name);
inline int GetTotalPgevCellCount() { return 3; }

std::shared_ptr<engine::LayoutParameter> CreateRelativeLayoutParamter(std::optional<engine::RelativeAlign> align = std::nullopt,
                                                                      engine::Margin margin = {});
std::shared_ptr<engine::LayoutParameter> CreateLinerLayoutParameter(engine::Margin margin = {},
                                                                    std::optional<engine::LinearGravity> gravity = std::nullopt);
// Adds count copies of the template named after it ("panelIcon_1" gives "panelIcon_2" on).
void BatchCreate(engine::Widget* parent, const engine::Widget& templ, int count,
                 const std::shared_ptr<engine::LayoutParameter>& param);

// Stars "imgvStar_0".."imgvStar_5": quality q shows q of them; the first is never hidden.
void SetQualityAndWake(engine::Widget* starPanel, std::int64_t quality,
                       const team_const_def::WakeStarPaths& images = team_const_def::tBigWakeStarPath);
void SetBasicInfo(engine::Widget* cell, const EquipEntity& piece);
// The whole list cell; the skill view shows the skill's name instead of attack and defence. The
// shade is the caller's.
void SetLstvCellInfo(engine::Widget* cell, const EquipEntity& piece, bool skillView = false);
void SetLstvCellSelection(engine::Widget* shade, bool shown);
void SetLstvCellEquip(engine::Widget* shade, bool shown);
// Removes the non-widget nodes of the widget (the picture of what it showed before).
void RemovePictures(engine::Widget* w);
// An icon cell: the piece's small picture and its name.
void SetPgevCellInfo(engine::Widget* cell, const EquipEntity& piece, bool skillView = false);
// Each icon cell `panelPgevCell` of a page, in reading order (rows from the top, columns from
// the left), with its place on the page from 0.
void ForEachPgevCell(engine::Widget* page, const std::function<void(engine::Widget* cell, int place)>& fn);

}  // namespace EquipHelper
