#pragma once
// FightRankUI: the ranking popup of one kind of battle (weekly boss and world boss with a score
// and a one-hit tab, the score arena, ranked fights). Each opening asks the server (1819) and
// shows at once what the ranking holder kept from an earlier reply; the reply redraws the list.
// The first three rows show the card avatar and a medal by their place in the list, later rows
// their rank; the player's own rank and value close the popup.
//
// Made by the screen manager for each opening; its touch group's clean-up (the OK button, or
// the manager closing it) stops its listening.
#include <memory>
#include <string>

#include "engine/ui/button.h"
#include "engine/ui/image_widgets.h"
#include "engine/ui/label_widgets.h"
#include "engine/ui/scroll_view.h"
#include "game/system/event/event_arg.h"
#include "game/ui/fight/fight_rank_data.h"
#include "game/ui/layout_lookups.h"
#include "game/ui/ui_base.h"

class FightRankUI : public UIBase {
public:
    static const LayoutLookups& Layout();

    FightRankUI();
    ~FightRankUI() override;
    // Builds the popup on WorldBossRank.json for `nRankType` and asks for the ranking; false
    // (logged) when the layout cannot be built.
    bool Init(int rankType);
    void Destroy() override;
    // Takes the popup off its layer with clean-up.
    void Close();

    int nRankType = FightRankData::RANK_TYPE_BOSS;
    FightRankData* oRankData = nullptr;

private:
    void InitData(int rankType);
    void InitUI(int rankType);
    void InitEvents() override;
    void SetupRankList(int listKey);
    void FillRow(engine::Widget& row, const RankData& data, std::size_t place, int listKey, const std::string& title);
    void SelectTab(bool score);
    void HandleFightRankResp(const EventArg& arg);

    engine::Widget* mainPanel = nullptr;
    engine::ListView* listRank = nullptr;
    engine::RefPtr<engine::Widget> panelTop3RankRow, panelRankRow;
    engine::Button* btnScoreRank = nullptr;
    engine::Button* btnOneHitRank = nullptr;
    engine::Label* lblMyRank = nullptr;
    engine::Label* lblMyValueTitle = nullptr;
    engine::Label* lblMyValue = nullptr;
    engine::Label* lblRefreshTip = nullptr;
    bool listening_ = false;
};
