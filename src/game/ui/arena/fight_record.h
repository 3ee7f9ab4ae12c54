#pragma once
// The battle history pop-up: the player's recent fights of one kind (score arena or ranked
// fights) on two pages, attack and defence, newest first, each row with a replay button. Its
// owner (the arena tab or the ranked tab) builds it once and adds its touch group on every press
// of its history button; entering the scene asks for the attack page, closing scales the panel
// away and removes the layer. A replay is asked of the server; the competition module plays it.
#include <functional>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "game/ui/layout_lookups.h"
#include "game/ui/ui_base.h"
#include "game/system/event/event_arg.h"

class FightRecord : public UIBase {
public:
    static constexpr int RECORD_TYPE_SCORE = 0;
    static constexpr int RECORD_TYPE_RANK = 2;
    static constexpr int PAGE_TYPE_ATTACK = 1;
    static constexpr int PAGE_TYPE_DEFENSE = 2;

    FightRecord();
    ~FightRecord() override;
    static const LayoutLookups& Layout();
    static const LayoutLookups& CellLayout();

    // `layout` is the built "ArenaFightRecord.json" tree.
    FightRecord* Init(engine::RefPtr<engine::Widget> layout, std::function<void()> closeCallback, int recordType);
    void EnterEvent() override;
    void ExitEvent() override;
    // Keeps the touch group: the owner shows the same screen again.
    void Destroy() override {}
    void Close();
    void ReloadListWithType(int page);

    int nRecordType = RECORD_TYPE_SCORE;
    int nCurrentPageType = PAGE_TYPE_ATTACK;
    // Whether the layer is in the scene now (a second press of the owner's button adds nothing).
    bool IsShown() const { return shown_; }

private:
    void HandleFightHistory(const EventArg& arg);
    void HandleRankFightHistory(const EventArg& arg);
    void StoreHistory(const engine::Value& payload, std::vector<engine::Value>& attack, std::vector<engine::Value>& defence);
    void RequestPage(int page);
    void ShowPage(int page);
    void Replay(int row);
    std::vector<engine::Value>& ListOf(int page);

    std::function<void()> funcCloseCallback;
    std::vector<engine::Value> tScoreAttackRecords, tScoreDefenceRecords, tRankAttackRecords, tRankDefenceRecords;
    engine::ListView* listRecords = nullptr;
    engine::Button* btnAttackRecord = nullptr;
    engine::Button* btnDefenceRecord = nullptr;
    engine::Widget* panelRecord = nullptr;
    bool shown_ = false;
    bool closing_ = false;
};
