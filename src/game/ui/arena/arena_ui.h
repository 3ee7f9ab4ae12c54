#pragma once
// The score arena tab of the competition screen: the server's opponent list, the player's attack
// team beside the selected opponent's defence team, win points and the next reward threshold,
// attack and defence statistics and the challenge tickets. Made once by the competition tab
// panel, which keeps it; its listeners last as long as it does.
#include <array>
#include <memory>

#include "engine/ui/button.h"
#include "engine/ui/image_widgets.h"
#include "engine/ui/label_widgets.h"
#include "engine/ui/scroll_view.h"
#include "game/data/user_info.h"
#include "game/system/event/event_arg.h"
#include "game/ui/arena/arena_data.h"
#include "game/ui/arena/fight_record.h"
#include "game/ui/layout_lookups.h"

class ArenaUI : public KeyObserver {
public:
    static constexpr std::int64_t kTicketItem = 91007;
    static constexpr const char* kCaptainAlert = "Can not empty the Captain Position, 无大将，不能参与战斗！";

    ArenaUI();
    ~ArenaUI() override;
    static const LayoutLookups& Layout();
    static const LayoutLookups& CellLayout();

    ArenaUI* Init(engine::RefPtr<engine::Widget> layout);
    void DidOpenUI();
    void SetupTeam();
    void SetupFightInfo();
    void RequestAddNewEnemy();
    void UpdateArenaList();
    void Destroy();
    void ObservedKeyChange(const std::string& key, const engine::Value& value) override;

    engine::Widget* GetRootPanel() const { return rootPanel.Get(); }
    FightRecord* GetFightRecord() const { return oFightRecordUI.get(); }

    engine::RefPtr<engine::Widget> rootPanel;
    std::vector<ArenaEnemyData> tEnemyList;
    int nCurSelIdx = 0;
    engine::Value currentDefenseName = "";
    engine::Value currentDefenseLevel = 0;

private:
    void InitUI();
    void InitEvents();
    void ShowTickets();
    void ShowRefreshCount();
    void UpdateDefenceTeam(const ArenaEnemyData& enemy);
    void SelectRow(int index);
    void OnChallenge();
    void OnTeamSet();
    void ShowFightRecord();
    void HandlePVPEnemyList(const EventArg& arg);
    void HandlePropListUpdate(const EventArg& arg);
    void Reveal(engine::ImageView* avatar, const std::string& path);

    engine::Widget* panelPlayerList = nullptr;
    engine::ListView* listArenaPlayers = nullptr;
    engine::Label *lblRestRefreshCount = nullptr, *lblFightTicket = nullptr;
    engine::Label *lblOwnWinPoints = nullptr, *lblEnemyWinPoints = nullptr;
    std::array<engine::Label*, 8> fightInfo_{};
    std::array<engine::ImageView*, 6> ownAvatar_{}, enemyAvatar_{};
    std::unique_ptr<FightRecord> oFightRecordUI;
    bool registered_ = false;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};
