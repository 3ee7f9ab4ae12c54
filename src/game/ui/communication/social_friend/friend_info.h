#pragma once
// `gfriendInfo`: the friend detail popup: level, name, guild and leader card, and the friend's
// explore, attack and defence teams with their cards and totals, as the details reply gave them.
// Sends nothing. Built anew at each opening on the UI controller's main layer; btnOk removes it.
#include "engine/ui/touch_group.h"
#include "engine/ui/widget.h"
#include "engine/value.h"
#include "game/ui/layout_lookups.h"

class FriendInfo {
public:
    static constexpr const char* kLayoutFile = "FriendInfo.json";
    static const LayoutLookups& Layout();

    ~FriendInfo();
    void Init(const engine::Value& details);
    void CloseUi();
    engine::Widget* GetRoot() const { return root.Get(); }

private:
    void InitData(const engine::Value& details);
    void InitUi();
    void InitEachUi(const char* panel, const char* key);
    void InitTouchEvent();

    engine::RefPtr<engine::Widget> root;
    engine::RefPtr<engine::TouchGroup> uiLayer;
    engine::Value allData = engine::Value::object();
};

FriendInfo& gfriendInfo();
