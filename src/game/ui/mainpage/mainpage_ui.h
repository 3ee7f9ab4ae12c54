#pragma once
// `mainPageUI`: the home page, the first bar module of the main scene. Its root
// ("MainPage.json") carries the adviser figure, the player panel with the AP and BP countdowns
// (mainpage_panel.cpp), the money labels, 21 shortcuts and the side bar. One object for the run;
// built again after each login, torn down with the main scene.
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/scheduler.h"
#include "engine/ui/button.h"
#include "engine/ui/image_widgets.h"
#include "engine/ui/label_widgets.h"
#include "engine/ui/panel.h"
#include "game/data/user_info.h"
#include "game/system/event/event_arg.h"
#include "game/ui/layout_lookups.h"
#include "game/ui/mainscene/main_modules.h"
#include "game/ui/ui_ctl_base.h"
#include "game/ui/ui_ports_hub.h"

class UIMgr;

// What the home page reaches in subsystems built elsewhere: the chat data, the online-reward data
// and the shared money bar. The chat entries reach the chat data; until their modules land, the
// others answer as "nothing there" (the money bar also logs that it is not built); their set-up,
// or a test, replaces the entries.
struct HomeNeighbours {
    // chatData: starts the chat connection; the newest world-chat line already formatted
    // ("name: text", cut to 19 characters and "..."), or nothing; drops that line.
    std::function<void()> loginChat;
    std::function<std::optional<std::string>()> getNewMsg;
    std::function<void()> deleteNewMsg;
    // gOLRewardData: whether the online reward came with the login; the seconds until the current
    // reward can be claimed (0 now, nothing when today's are all claimed); the claim text; its
    // reply listener's removal.
    std::function<bool()> olHasGotLoginMsg;
    std::function<std::optional<std::int64_t>()> olGetLeftSec;
    std::function<std::string()> olGetBtnDes;
    std::function<void()> olDestroy;
    // gUserMoneyUI: the bar's root, set up with the callback of its store button; its tear-down.
    std::function<engine::RefPtr<engine::Node>(std::function<void()> onStore)> moneyBarSetUp;
    std::function<void()> moneyBarDestroy;
};
HomeNeighbours& GetHomeNeighbours();
// Puts every entry back to its stand-in.
void ResetHomeNeighbours();

class MainPageUI : public UICtlBase, public MainPageUIPort, public KeyObserver {
public:
    static constexpr const char* kLayoutFile = "MainPage.json";
    static constexpr int kShortcutCount = 21;
    static constexpr int kMaxLevel = 60;
    static constexpr const char* kVipGrey = "/welfare/welfare_vip_grey.png";
    static constexpr const char* kVipColour = "/welfare/welfare_vip.png";

    MainPageUI();
    ~MainPageUI() override;
    std::string_view ClassName() const override { return "MainPageUI"; }
    static const LayoutLookups& Layout();

    // bar-module life cycle
    engine::Node* GetModuleRoot() override;
    void WillOpen() override;
    void DidHide() override;
    void ResetToOriginal() override;
    void SafeRemoveRoot() override;
    void RemoveEvents() override;
    void Destroy() override;

    // for other screens
    void Show();
    void CleanCoverView() override;
    void HypeLinkToActive(int tabSetId, const engine::Value& extArg) override;
    void HypeLinkToTeamSet() override;
    void ShouldAddRedPoint() override;
    // The chat ticker: a step now and every 5 s while the chat data has new lines.
    void ShowChatNotice();
    // The chat data has a new ticker line (heard while the page is built).
    void OnChatNoticeChanged(const EventArg& arg);
    void OnHelpRequestsChanged(const EventArg& arg);
    bool IsChatTickerRunning() const { return handleFunc != engine::kNoSchedule; }
    bool IsGreetingShown() const;
    void SetHelpFriend(bool flag) { bRefreshHelpFriend = flag; }
    bool GetHelpFriendData() const { return bRefreshHelpFriend; }
    // Runs shortcut `index` (1 to 21) as a press does.
    void RunShortcut(int index);

    // player panel and timers
    void ObservedKeyChange(const std::string& key, const engine::Value& value) override;
    void RefreshUI();
    void JudgeShouldStartCount(int kind);
    void StopCountByType(int kind);
    void StopAllCount();
    bool IsCounting(int kind) const { return TimerFunc[kind - 1] != engine::kNoSchedule; }
    bool IsSetUp() const { return root.Get() != nullptr; }
    // the minute and second of a countdown's start, from the record's last date
    static std::pair<int, int> GetRefreshDateByType(std::int64_t now, std::int64_t last);
    void RunActivate(int index) override {
        if (auto it = btnActivate.find(index); it != btnActivate.end() && it->second) it->second();
    }

private:
    void SetUp();
    void BindShortcuts();
    void DetachRoot();
    void OpenTeamSet(bool alwaysGuideStep);
    void OpenBlackMarket(bool checkLock);
    void StopWaitingForBlackMarket();
    void RemoveHolderEvents();
    // Held while the home page waits for the goods list that opens the black market.
    std::shared_ptr<int> blackMarketWait_;
    void SlideSideBar();
    void WatchArrow();
    void ReleseSecondPanel();
    void ReloadAdviser();
    void PutAdviserFigure(engine::ImageView& pic);
    void SetApTimer(int kind);
    void TickCount(int kind);
    void ActivityGameClock();
    void OlRewardClock();
    void ChatStep();
    void GreetAndNotice();
    void RemoveGreeting();
    void LoadDecorations();
    void UnloadDecorations();
    void StartClocks();
    void StopClocks();
    std::function<void()> ShortcutAction(int index);
    engine::Widget* ShortcutButton(int index) const;
    template <typename T>
    T* W(const char* name) const {
        return engine::FindWidget<T>(*static_cast<engine::Widget*>(root.Get()), name, kLayoutFile);
    }

    bool bRefreshHelpFriend = false;
    bool bIsStoryVisible = true;
    bool isKorea = false;
    std::map<int, std::function<void()>> btnActivate;
    std::array<engine::ScheduleHandle, 2> TimerFunc{engine::kNoSchedule, engine::kNoSchedule};
    std::array<int, 2> countMin{0, 0};
    std::array<int, 2> countSec{0, 0};
    engine::ScheduleHandle lGameClockHandler = engine::kNoSchedule;
    engine::ScheduleHandle olRewardClockHanler = engine::kNoSchedule;
    bool olClaimShown = false;
    engine::ScheduleHandle handleFunc = engine::kNoSchedule;
    engine::RefPtr<engine::Label> chatLabel;
    bool bIsOpenKoreaLink = false;
    engine::Panel* greetingDialog = nullptr;
    bool hintLoadedHere = false;
    engine::ScheduleHandle btnsArrowDirHanler = engine::kNoSchedule;
    bool isHasLGameClock = false;
    bool memoryMark = false, quizMark = false;
    bool arrowPointsLeft = true;
    engine::RefPtr<engine::Panel> panelTask;
    // The money bar this page holds in its panelMoney. Another screen's bar takes the bar's
    // observations and drops them when it goes, so the page writes this one itself.
    engine::RefPtr<engine::Widget> moneyBar;
};

void RegisterMainPageScreens(UIMgr& mgr);
