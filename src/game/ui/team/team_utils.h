#pragma once
// Drawing and widget utilities shared by the card screens: a whole card cell, a star row, the
// skill names, the enabled and disabled looks, the one card cell template layout every card
// list clones, layout placements and named clones of a sample widget. It keeps no player data.
#include <memory>

#include "engine/ui/button.h"
#include "engine/ui/widget.h"
#include "game/data/card_list_data.h"
#include "game/ui/layout_lookups.h"
#include "game/ui/team/team_const_def.h"

namespace team_utils {

// Tag of the card picture attached to a cell.
inline constexpr int kCardPictureTag = 0x7C01;

void SetPanelCardInfo(engine::Widget* panelSample, const CardInfoListResp& tCardInfo, bool bIsSkill = false);
// Camp 2, as a number or as the text "2", is chaos; anything else law.
bool IsChaosCamp(const engine::Value& camp);
void SetSkillInfo(engine::Widget* panelSample, const CardInfoListResp& tCardInfo);
void SetQualityAndWake(engine::Widget* panelStar, const CardInfoListResp& tCardInfo,
                       const team_const_def::WakeStarPaths& tWakeStarPath = team_const_def::tBigWakeStarPath);
void SetButtonEnabled(engine::Button* btn, bool bIsEnabled);
void SetWidgetEnabled(engine::Widget* widget, bool bIsEnabled);

// "SampleLayout.json", loaded on first use and held until ReleaseSampleLayout.
engine::Widget* GetSampleLayout();
void ReleaseSampleLayout();
// What the drawing functions look up in the sample layout's card cell.
const LayoutLookups& SampleLayoutLookups();

std::shared_ptr<engine::LayoutParameter> SetRelativeLayoutParamter(
    engine::RelativeAlign align = engine::RelativeAlign::Center, engine::Margin margin = {});
std::shared_ptr<engine::LayoutParameter> SetLinerLayoutParameter(
    engine::Margin margin = {}, engine::LinearGravity gravity = engine::LinearGravity::CenterHorizontal);
// n clones of the sample named like it with 2..n+1 in place of its last character, each with the
// last placement made (none before any was made).
void BatchCreateCell(engine::Widget* parent, const engine::Widget* sample, int n);

}  // namespace team_utils
