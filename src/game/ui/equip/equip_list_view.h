#pragma once
// What the two equipment pickers (the wear picker and the training picker) do alike with their
// list kit: reach its table and pages, show the chosen ids in the view that is up, flip between
// the two views, and read the id under a cell.
#include <cstdint>
#include <functional>
#include <optional>

#include "game/ui/equip/equip_lstv_kit.h"

namespace equip_list {

LstvPart* ListOf(const EntityLstv* lstv);
PgevPart* PagesOf(const EntityLstv* lstv);
// The id at `index` of `ids` while the piece is still held: a piece a push removed since the list
// was made is no longer there to choose.
std::optional<std::int64_t> HeldIdAt(const EquipIdList& ids, int index);
// `ids` in the table (as its cells) when `listStyle`, else the pages as they are.
void ShowIn(const EntityLstv* lstv, bool listStyle, const EquipIdList& ids);
// Puts the table into the template's "panelPgev", centred on it, and ties its slider to the
// template's "imgvSlider" and "imgvBall".
void PlaceTable(LstvPart& list, engine::Widget& templ);
// Makes the page view from the kit's template, hidden.
void MakePages(const EntityLstv* lstv);
// Switches from the table to the pages (made the first time) or back; answers the new style.
bool FlipView(const EntityLstv* lstv, bool listStyle);
// Runs `redraw` keeping the table where it was scrolled to; nothing without a table.
void RedrawInPlace(const EntityLstv* lstv, const std::function<void()>& redraw);
// Opens the information screen of the piece at `index`.
void OpenInfoAt(const EquipIdList& ids, int index);

}  // namespace equip_list
