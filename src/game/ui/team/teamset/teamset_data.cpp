/*
 * Saves which team and position is being filled and, given a position, reads its card before a
 * choice can replace it.
 */
#include "game/ui/team/teamset/teamset_data.h"

#include "game/common/module_registry.h"
#include "game/data/data_manager.h"

void TeamSetData::SetTeamInfo(int teamType, std::optional<int> position) {
    tTeamInfo.teamType = teamType;
    if (!position) return;
    tTeamInfo.position = position;
    nUserCardId = gDataMgr != nullptr ? gDataMgr->GetTeamListData().GetUserCardId(teamType, position) : std::nullopt;
}

TeamSetData& teamSetData() { return ModuleRegistry::Get<TeamSetData>(); }
