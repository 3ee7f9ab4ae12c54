#pragma once
// The help screen: the friends' pending requests for help against their daily bosses, each with
// its remaining time, the selected friend's boss with its hit points, the explore team and the
// helps left today; the player fights the boss with a normal or an all-out attack paid in BP.
// One instance, gHelpFriend(); open from Init until CloseUi (or until the screen manager removes
// its layer at a relogin, which tears it down the same way).
#include <cstdint>
#include <vector>

#include "engine/scheduler.h"
#include "engine/ui/scroll_view.h"
#include "engine/value.h"
#include "game/data/user_info.h"
#include "game/ui/layout_lookups.h"
#include "game/ui/ui_base.h"

class EventArg;
class UIMgr;

class HelpFriend : public UIBase, public KeyObserver {
public:
    static const LayoutLookups& Layout();
    HelpFriend();
    ~HelpFriend() override;

    void Init();
    engine::Node* GetLayer() const { return uiLayer.Get(); }
    void CloseUi();
    void Destroy() override;
    void ObservedKeyChange(const std::string& key, const engine::Value& value) override;
    void HandleHelpPushData(const EventArg& arg);

    bool isHelpIng = false;
    int SelectIndex() const { return selectIndex; }
    int HelpCount() const { return helpCount; }
    std::size_t Rows() const { return listData.size(); }

private:
    void Build();
    void Bind();
    void ShowTeam();
    void ShowPoints();
    void ComputeHelpCount();
    void ShowCostPanel(bool show);
    void ShowBossPart(bool show);
    void HandleHelpList(const EventArg& arg);
    void HandleHelpFight(const EventArg& arg);
    void AddRow(const engine::Value& request);
    void MarkSelection();
    void RefreshBoss();
    void StartCountdown();
    void StopCountdown();
    void Tick();
    void Fight(int attackType);
    void OnFightFinished(bool won, std::int64_t monsterHp, int adviceId);
    void RemoveEntry(std::size_t index);

    std::vector<engine::Value> listData;
    int selectIndex = 1;
    int helpCount = 0;
    std::int64_t hp = 0;
    engine::Value fightingZone_;
    engine::ScheduleHandle countdown_ = engine::kNoSchedule;
    engine::ListView* list_ = nullptr;
    engine::RefPtr<engine::Widget> rowModel_;
    bool registered_ = false;
};

HelpFriend& gHelpFriend();

// The catalogue's registration of the help screen and the declaration of its layout.
void RegisterHelpFriendScreens(UIMgr& mgr);
