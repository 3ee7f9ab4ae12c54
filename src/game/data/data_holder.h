#pragma once
// A holder of player data that another part of the client builds and hands to the data manager:
// the ranking data, the team-set network data, the equipment network manager and the task
// network data. Its Init starts its listening (the team-update reply, the equipment push, the
// task-list push).
class DataHolder {
public:
    virtual ~DataHolder() = default;
    virtual void Init() = 0;
};
