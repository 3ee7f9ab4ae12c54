#pragma once
// Which welfare tabs are listed and which carry a red dot, read from the player record and the
// server time. The listed ids are worked out at the first request and kept until a logout (the
// next account gets its own list); the red dots are worked out afresh at every call, also for the
// home page's welfare glow (notice kind 9).
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "engine/value.h"
#include "game/ui/welfareCenter/welfare_center_define.h"

class UserInfo;

class WelfareCenterData {
public:
    const std::vector<int>& GetShowTable();
    void Init();
    // st < t < et + 86400; a window not received counts as closed.
    static bool JudgeInRank(const engine::Value& window, std::int64_t now);

    std::map<int, std::function<bool()>> tObjList;
    std::vector<int> tShowTable;
};

class WelfareCenterMsg {
public:
    bool GetDataByIndex(int tabId);
    // Whether the dot of any listed tab is due.
    bool GetData();
    void Init();

    std::map<int, std::function<bool()>> tObjList;
};

class WelfareCenterDataMgr {
public:
    struct Entry {
        int id = 0;
        welfare::TabConfig obj;
    };
    const std::vector<Entry>& GetInitConfig();
    void Init();
    // The entry at a display position from 1, or nothing.
    const Entry* GetObjByIndex(int position);

    std::optional<std::vector<Entry>> tObjList;
};

struct WelfareTabLists {
    WelfareCenterData data;
    WelfareCenterMsg msg;
    WelfareCenterDataMgr mgr;
};

WelfareCenterData& gWelfareCenterData();
WelfareCenterMsg& gWelfareCenterMsg();
WelfareCenterDataMgr& gWelfareCenterDataMgr();
// A logout: the next account's first request lists its own tabs.
void ForgetWelfareTabs();
