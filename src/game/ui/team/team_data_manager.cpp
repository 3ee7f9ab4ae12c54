#include "game/ui/team/team_data_manager.h"

#include "game/ui/team/cardlist/cardlist_data.h"
#include "game/ui/ui_def.h"

// The team set's data object joins when its module exists.
TeamDataMgr::TeamDataMgr() { tDataObjList[UIDef::UI_ID_CARD_LIST] = &cardListData(); }

TeamBaseData* TeamDataMgr::GetDataObj() const {
    auto it = tDataObjList.find(nCurrentUId);
    return it == tDataObjList.end() ? nullptr : it->second;
}
