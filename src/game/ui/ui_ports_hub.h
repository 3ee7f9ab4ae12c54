#pragma once
// Ports of the screens that the catalogue opens for login and onboarding, the main hub, and
// cards, teams and summoning (see screen_catalogue.h for registering). Each names the
// controller and module it stands for; the module's own class derives from it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "engine/node.h"
#include "engine/ui/widget.h"
#include "engine/value.h"

// --- login and onboarding ---------------------------------------------------------------------

// The server list (ui/login/server_list), held from its open to its close.
class ServerListPort {
public:
    static constexpr std::string_view kScreenName = "ServerList (ui/login/server_list)";
    virtual ~ServerListPort() = default;
    // Builds the list from "ServerList.json" for these servers; runs once, right after it is made.
    virtual void Init(const engine::Value& tServerListData, const engine::Value& recentServer,
                      std::function<void()> closeCallback) = 0;
    virtual engine::Node* GetUILayer() = 0;
};

// The account controller (ui/login/login_account_ctl).
class LoginAccountCtlPort {
public:
    static constexpr std::string_view kScreenName = "LoginAccountCtl (ui/login/login_account_ctl)";
    virtual ~LoginAccountCtlPort() = default;
    virtual void Enter(std::function<void()> fCallback) = 0;
    // The node of the controller's view (GetView of the controller, then of the view).
    virtual engine::Node* GetViewNode() = 0;
    // Hides it.
    virtual void Exit() = 0;
    // Exits, releases view and data, removes its listeners.
    virtual void Destroy() = 0;
};

// The opening animation (ui/intro/intro), rebuilt on each Init.
class IntroPort {
public:
    static constexpr std::string_view kScreenName = "gIntor (ui/intro/intro)";
    virtual ~IntroPort() = default;
    virtual void Init(std::function<void()> callback) = 0;
    virtual engine::Node* getIntroLayer() = 0;
    // Removes its layer and unloads its animation files, if it exists.
    virtual void DesToryAllRes() = 0;
};

// The opening dialogue (ui/intro/opening_dialogue), layout "openBegin.json".
class OpeningDialoguePort {
public:
    static constexpr std::string_view kScreenName = "gOpeningDialogue (ui/intro/opening_dialogue)";
    virtual ~OpeningDialoguePort() = default;
    // Built once.
    virtual engine::Node* GetUILayer() = 0;
    virtual void ShowOpenDialogue(std::function<void()> callback) = 0;
    // The registration succeeded: the name step closes and the next step starts.
    virtual void CloseGetName() = 0;
    virtual void DesToryAllRes() = 0;
};

// What a story shows: type 1 an opening step (index, sex, adviser id), 2 a stage's story before
// or after its fight (stage id, before flag), 3 a guide row's story (guide row id).
struct StoryShowArgs {
    int type = 0;
    engine::Value index, sex, adviserId, stageId;
    std::function<void()> finishCallback;
    bool before = false;
    engine::Value guideRowId;
};

// The story dialogue player (ui/story/main_story), layout "Story.json"; a new one for each story.
class StoryPort {
public:
    static constexpr std::string_view kScreenName = "MainStory (ui/story/main_story)";
    virtual ~StoryPort() = default;
    // Builds it on the layout's root.
    virtual void Init(engine::RefPtr<engine::Widget> root) = 0;
    // Loads the story, starts the curtain and returns the layer for the caller to add.
    virtual engine::Node* Show(const StoryShowArgs& args) = 0;
    // Its layer has been torn down (the story ended or every screen was cleared).
    virtual bool IsGone() const = 0;
};

// --- main hub ---------------------------------------------------------------------------------

// A bar module of the main scene: the life cycle the frame drives (see ui_ctl_base.h for its
// order).
class MainModule {
public:
    virtual ~MainModule() = default;
    // The module's root, built when it has none and held.
    virtual engine::Node* GetModuleRoot() = 0;
    virtual void WillOpen() {}
    virtual void DidHide() {}
    virtual void ResetToOriginal() {}
    // Takes the root out of its container (keeping or stopping its actions, as the module says).
    virtual void SafeRemoveRoot() = 0;
    virtual void RemoveEvents() {}
    virtual void Destroy() = 0;
};

// The home page (ui/mainpage/mainpage_ui), a bar module of the main scene.
class MainPageUIPort : public MainModule {
public:
    static constexpr std::string_view kScreenName = "mainPageUI (ui/mainpage/mainpage_ui)";
    virtual ~MainPageUIPort() = default;
    // Removes the nodes of its "panelBigActivity" panel.
    virtual void CleanCoverView() = 0;
    // One of the home page's hyperlink tabs (1 to 8) with its argument.
    virtual void HypeLinkToActive(int tabSetId, const engine::Value& extArg) = 0;
    // The explore team's team set over the home page.
    virtual void HypeLinkToTeamSet() = 0;
    // Puts the red points on its shortcuts and shows the task and friend-help buttons as the
    // player's state says.
    virtual void ShouldAddRedPoint() = 0;
    // Runs one shortcut entry as its button would (the guild page's guild-war button runs 18).
    virtual void RunActivate(int index) = 0;
};

// The store controller (ui/store/store_ctl), made and initialised on the first open.
class StoreCtlPort {
public:
    static constexpr std::string_view kScreenName = "gStoreCtl (ui/store/store_ctl)";
    virtual ~StoreCtlPort() = default;
    virtual void Init() = 0;
    virtual engine::RefPtr<engine::Node> GetRoot() = 0;
    // 2 switches to the recharge tab and requests the recharge list; other indexes do nothing.
    virtual void SelectOpenTab(int nIndex) = 0;
    // Marks the store open, listens for the goods-list and purchase replies and requests the list
    // of the tab shown.
    virtual void WillOpen() = 0;
    // Marks it closed and stops listening.
    virtual void DidHide() = 0;
    virtual bool IsOpen() const = 0;
    // The foreground hook: confirms a held channel order one second later, while the store shows.
    virtual void ConnectSucced() {}
};

// The task controller (ui/task/task_ctl).
class TaskCtlPort {
public:
    static constexpr std::string_view kScreenName = "taskCtl (ui/task/task_ctl)";
    virtual ~TaskCtlPort() = default;
    // False, after telling the player, when the task list is empty.
    virtual bool Init() = 0;
    virtual engine::Node* GetViewLayer() = 0;
};

// The task pop-up controller (ui/task/auto_task_ctl), held for the run.
class AutoTaskCtlPort {
public:
    static constexpr std::string_view kScreenName = "gAutoTaskCtl (ui/task/auto_task_ctl)";
    virtual ~AutoTaskCtlPort() = default;
    // Nothing below level 11.
    virtual void ShowTaskView() = 0;
};

// The link-banner list (ui/mainpage/link_active_ui), layout "LinkActive.json".
class LinkActiveUIPort {
public:
    static constexpr std::string_view kScreenName = "gLinkActiveUI (ui/mainpage/link_active_ui)";
    virtual ~LinkActiveUIPort() = default;
    // Built when absent.
    virtual engine::Node* GetLayer() = 0;
    // Removes and releases it; the next GetLayer builds anew.
    virtual void Destroy() = 0;
};

// The ranking lists (ui/rankingList/rankingList_ui), layout "RankingList.json", rebuilt on Init.
class RankingListUIPort {
public:
    static constexpr std::string_view kScreenName = "gRankingListUI (ui/rankingList/rankingList_ui)";
    virtual ~RankingListUIPort() = default;
    virtual void Init() = 0;
    // Nothing while not built.
    virtual engine::Node* GetLayer() = 0;
    // Drops its data and listeners.
    virtual void Destroy() = 0;
};

// --- cards, teams and summoning -------------------------------------------------------------------

// Whoever a card list picks cards for; the card list's module defines what it is asked.
class CardListTarget {
public:
    virtual ~CardListTarget() = default;
};

struct TeamSetArgs {
    std::function<void()> closeCallback;
    int teamType = 0;
};

// The team controller (ui/team/team_ctl): the team set and the card list. It reports their
// opening to the guide itself.
class TeamCtlPort {
public:
    static constexpr std::string_view kScreenName = "teamCtl (ui/team/team_ctl)";
    virtual ~TeamCtlPort() = default;
    virtual void EnterTeamSet(const TeamSetArgs& args) = 0;
    // Keeps it built, drops its data.
    virtual void ExitTeamSet() = 0;
    // Destroys the team-set and card-list screens.
    virtual void DestroyTeamSet() = 0;
    virtual void EnterCardList(std::shared_ptr<CardListTarget> target) = 0;
    virtual void ExitCardList() = 0;
    virtual void DestroyCardList() = 0;
    virtual void SetCardListData(std::shared_ptr<CardListTarget> target) = 0;
};

// The card detail (ui/team/cardinfo/cardinfo_ui).
class CardInfoUIPort {
public:
    static constexpr std::string_view kScreenName = "cardInfoUI (ui/team/cardinfo/cardinfo_ui)";
    virtual ~CardInfoUIPort() = default;
    virtual void Init(std::int64_t nUserCardId, std::function<void()> fCallback) = 0;
    virtual engine::Node* GetUILayer() = 0;
    // Takes its layer off without clean-up, keeps it, destroys the equipment selection.
    virtual void DestroyData() = 0;
    // The detail's layer takes touches again (after the equipment selection closes).
    virtual void SetTouchEnabled(bool enabled) = 0;
};

// The summon screen (ui/valhalla/valhalla_ui), a bar module with its single-card view.
class ValhallaUIPort : public MainModule {
public:
    static constexpr std::string_view kScreenName = "valhallaUI (ui/valhalla/valhalla_ui)";
    virtual ~ValhallaUIPort() = default;
    // Builds the view for that card when none is held ("CallSpecial.json") and returns it.
    virtual engine::Node* GetSimpleUILayer(std::int64_t cardId) = 0;
    virtual void DestroySimpleCard() = 0;
    // The page of one summon door (1 to 4).
    virtual void HypeLinkToSummon(int page) = 0;
};
