#pragma once
// `gUnionWarsRecord`: module 4 of the guild-war frame. The city battles the player's guild fought,
// filtered by attack or defence; a record's duel panel lists its guild battles and duels, and any
// duel is replayed as an arena replay in the battle scene. Built on the frame's first opening of
// the module, listed from every record reply the frame hands on, closed with the frame; it hears
// the replay (2413) while built.
#include <string>

#include "engine/ui/scroll_view.h"
#include "engine/ui/widget.h"
#include "engine/value.h"
#include "game/system/event/event_arg.h"
#include "game/ui/layout_lookups.h"

class UnionWarsRecord {
public:
    static constexpr const char* kLayoutFile = "unionWarsRecord.json";
    static constexpr int TYPE_ATTACK = 1;
    static constexpr int TYPE_DEFENT = 2;
    static constexpr int TOP_PANEL_ZORDER = 10;
    static const LayoutLookups& Layout();

    ~UnionWarsRecord() { CloseUi(); }
    void Init();
    engine::Widget* GetRoot() const { return root.Get(); }
    void SetupRecordList(const engine::Value& list);
    void CloseUi();
    void PVPFightStart(const EventArg& arg);

    // What tests read back.
    engine::Widget& W(const std::string& path) const;
    engine::ListView& RecordList() const { return *recordList_; }
    engine::ListView& DuelList() const { return *duelList_; }
    int ListType() const { return listType; }

private:
    void InitUi();
    void SetSelectButtonState();
    void FillRecordRow(engine::Widget& row, const engine::Value& entry);
    void IsShowTipsPanel(bool show);
    void SetupProcessRecordList();
    engine::Widget& AddDuelRow(const char* kind);

    engine::RefPtr<engine::Widget> root;
    int listType = TYPE_ATTACK;
    engine::Value AllData = engine::Value::array();
    engine::Value listData = engine::Value::array();
    engine::Value processData = engine::Value::array();
    engine::ListView* recordList_ = nullptr;
    engine::ListView* duelList_ = nullptr;
    engine::Widget* recordPanel_ = nullptr;
    engine::RefPtr<engine::Widget> recordCell_, duelCell_;
    bool listening_ = false;
};

UnionWarsRecord& gUnionWarsRecord();
