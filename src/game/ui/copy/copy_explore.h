#pragma once
// The exploration screen: one activity dungeon walked step by step over the activity list. It
// shows the dungeon's scene, the explore team, AP and BP and the progress; each step asks the
// server what it finds (nothing, gold, a fragment, a card, an item, a monster to fight, a player
// to befriend); the last step opens the pass-reward window. In the daily-boss dungeon (type 12)
// the monster is a boss that keeps its wounds: the boss panel, the encounter, the two BP attacks,
// the ranking, reward and help buttons and the request for friends' help (copy_explore_boss.cpp).
// One instance for the run, gCopyExploreUI(); its layer exists from GetUILayer to DidHide, and its
// fields carry over from one visit to the next.
#include <cstdint>
#include <string>

#include "engine/scheduler.h"
#include "engine/ui/button.h"
#include "engine/ui/label_widgets.h"
#include "engine/value.h"
#include "game/data/user_info.h"
#include "game/ui/layout_lookups.h"
#include "game/ui/ui_base.h"

class EventArg;
class FightData;
struct ActivityInfo;

class CopyExploreUI : public UIBase, public KeyObserver {
public:
    enum ExploreType { NoThing = 0, Coin = 1, Piece = 2, Card = 3, Prop = 4, Monster = 5, Friend = 6 };

    static const LayoutLookups& Layout();
    CopyExploreUI();
    ~CopyExploreUI() override;

    engine::Node* GetUILayer();
    void Init();
    void DidHide();
    void Destroy() override;
    void ObservedKeyChange(const std::string& key, const engine::Value& value) override;
    // The result panel's help button after a lost boss battle.
    void OnAskForHelp();
    bool IsOpen() const { return static_cast<bool>(uiLayer); }
    // The found goods have risen: the last step ends the dungeon, any other frees the buttons.
    void AfterRisingGoods(std::int64_t replyStep);

    std::int64_t Step() const { return step; }
    std::int64_t RemainTime() const { return remainTime; }

private:
    ActivityInfo* Activity() const;
    bool IsBossDungeon() const;
    std::int64_t Length() const;
    void BindButtons();
    void ShowPoints();
    void DrawProgress();
    void ShowTeam();
    void TapExplore();
    void RequestStep();
    void RegProto();
    void RemoveProto();
    void HandleCopyExploreResp(const EventArg& arg);
    void ZoomScene();
    void RefreshExploreResult();
    void HideTipsPanel();
    void ShowPanel(engine::Widget* panel, bool show, int z);
    void SetButtonsTouchable(bool on);
    void ShowEncounterMonster(bool show);
    void ShowEncounterFriend(bool show);
    void ShowGoods();
    void PlayChest();
    void OpenGoodsPopup();
    void AfterGoods();
    void TapAddFriend();
    void HandleAddFriendResp(const EventArg& arg);
    void ReqPVEFight();
    void HandleFightStart(const EventArg& arg);
    void OnFightFinished(bool won, std::int64_t monsterHp, int adviceId);
    void ShowEffAfterCurActIsOver();
    void InitPassActRewardWindow();
    void TapEnsure();
    void LeaveToActivityTab();
    void TapExit();
    // Plays the clip; it removes itself at its last frame unless it is to stay.
    void PlayEffect(const std::string& effect, const std::string& clip, engine::Vec2 at, engine::Node* parent,
                    float scale = 1.0f, bool stays = false);

    // the daily boss (copy_explore_boss.cpp)
    void BindBossButtons();
    void SetRankAndRewardButton(bool enabled);
    void AniMeetBoss();
    void ShowBossPanel(bool enabled, bool isOnce);
    void ShowBossTargets();
    void StartBossTimer();
    void ShowCostBpPanel(bool enabled);
    void Attack(int attackType);
    void HandleDailyBossHelpResp(const EventArg& arg);

    std::int64_t step = -1;
    int curExploreType = -1;
    std::int64_t curCardOrMonsterId = -1;
    bool canExpore = true;
    int selectATKWa = 0;
    std::string name;
    int isAddJianTou = 0;
    engine::Value exploreResp;
    std::int64_t BossHp = 0;
    std::int64_t remainTime = 0;
    bool isMeetNewBoss = false;
    engine::ScheduleHandle TimerFunc = engine::kNoSchedule;
    engine::ScheduleHandle BossTImerFunc = engine::kNoSchedule;

    bool observing_ = false;
    bool protoRegistered_ = false;
    engine::Button* btnExplore_ = nullptr;
    engine::Button* btnExit_ = nullptr;
    engine::Widget* headBg_ = nullptr;
};

CopyExploreUI& gCopyExploreUI();
