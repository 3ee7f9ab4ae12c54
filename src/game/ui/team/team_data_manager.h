#pragma once
// TeamDataMgr: a registry from screen id to the card screens' data objects, answering for its
// current screen id. Nothing sets that id or asks it: TeamBaseUI binds the same objects itself.
#include <map>

#include "game/ui/team/team_base_data.h"

class TeamDataMgr : public BaseClass {
public:
    TeamDataMgr();
    std::string_view ClassName() const override { return "TeamDataMgr"; }
    // The data object of nCurrentUId, or nothing.
    TeamBaseData* GetDataObj() const;

    std::map<int, TeamBaseData*> tDataObjList;
    int nCurrentUId = 0;
};
