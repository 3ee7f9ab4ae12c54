#pragma once
// Ports of the screens that the catalogue and the hyperlinks reach in the game's modules:
// dungeons and bosses, equipment and player pop-ups, training, competition, social, guild wars,
// activities, welfare centre and data room (see screen_catalogue.h for registering).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/node.h"
#include "engine/value.h"

// --- dungeons and bosses ----------------------------------------------------------------------

// The world-boss controller (ui/boss/world_boss_ui), held from its open to its close.
class WorldBossCtlPort {
public:
    static constexpr std::string_view kScreenName = "gWorldBossCtl (ui/boss/world_boss_ui)";
    virtual ~WorldBossCtlPort() = default;
    // Creates its data once.
    virtual void Init() = 0;
    // Builds the screen from "WorldBoss.json" when it has none.
    virtual engine::Node* GetUILayer() = 0;
    virtual void WillOpenUI() = 0;
    // Forgets its screen.
    virtual void DidCloseUI() = 0;
};

// The sweep popup (ui/copy/copy_saodang): the trial tower's sweep result, one row per floor.
class SaoDangPort {
public:
    static constexpr std::string_view kScreenName = "gSaoDangUI (ui/copy/copy_saodang)";
    virtual ~SaoDangPort() = default;
    virtual void ShowTowerSaoDang(const engine::Value& data) = 0;
};

// The friend-help screen (ui/helpFriend/help_friend), rebuilt on Init; it closes itself.
class HelpFriendPort {
public:
    static constexpr std::string_view kScreenName = "gHelpFriend (ui/helpFriend/help_friend)";
    virtual ~HelpFriendPort() = default;
    virtual void Init() = 0;
    virtual engine::Node* GetLayer() = 0;
};

// The dungeon hub (gCopyCommonUI), the dungeon bar module.
class CopyCommonUIPort {
public:
    static constexpr std::string_view kScreenName = "gCopyCommonUI (ui/copy/copy_common_ui)";
    virtual ~CopyCommonUIPort() = default;
    // Entered from outside: 1 for an activity dungeon (with its id), 2 for the expedition.
    virtual void SetFormMainUi(int mode, std::int64_t fubenId) = 0;
    // Requests the activity dungeons; a successful reply opens the one set above.
    virtual void ReqDailyCopyInfo() = 0;
    // Builds the hub on the page of its entry mode.
    virtual void Init() = 0;
    // The part's chapter page scrolled to the chapter, then the stage's fight-confirm window.
    virtual void OpenStage(int partIndex, int chapterIndex, int sectionIndex) = 0;
};

// --- equipment, items and player pop-ups -----------------------------------------------------------

// What every equipment view of the catalogue offers besides its own Enter.
class EquipViewPort {
public:
    virtual ~EquipViewPort() = default;
    // The root or node of the controller's view.
    virtual engine::Node* GetViewNode() = 0;
    virtual void Exit() = 0;
    virtual void Destroy() = 0;
};

class CStyleArray;

class TrainEquipCtlPort : public EquipViewPort {
public:
    static constexpr std::string_view kScreenName = "trainEquipCtl (ui/equip/train_equip_ctl)";
    // The offering array is the caller's own: the list writes the choice straight into it.
    virtual void Enter(int uID, std::shared_ptr<CStyleArray> cStyleArray, std::function<void()> fCallback,
                       std::optional<std::int64_t> mainEquipId) = 0;
};

class EquipInfoCtlPort : public EquipViewPort {
public:
    static constexpr std::string_view kScreenName = "EquipInfoCtl (ui/equip/equip_info)";
    virtual void Enter(std::int64_t userEquipId) = 0;
};

class EquipTipsCtlPort : public EquipViewPort {
public:
    static constexpr std::string_view kScreenName = "EquipTipsCtl (ui/equip/equip_info)";
    virtual void Enter(const std::string& tipsName, std::function<void()> fAction, const engine::Value& info) = 0;
};

class EquipSelectionCtlPort : public EquipViewPort {
public:
    static constexpr std::string_view kScreenName = "equipSelectionCtl (ui/equip/equip_selection)";
    virtual void Enter(std::function<void(const engine::Value&)> fCallback) = 0;
};

class EquipSortCtlPort : public EquipViewPort {
public:
    static constexpr std::string_view kScreenName = "EquipSortCtl (ui/equip/equip_sort_ctl)";
    virtual void Enter(std::function<void(const engine::Value&)> fCallback) = 0;
};

class EquipSaleCtlPort : public EquipViewPort {
public:
    static constexpr std::string_view kScreenName = "EquipSaleCtl (ui/equip/equip_sort_ctl)";
    // The callback learns whether the pieces were sold.
    virtual void Enter(const engine::Value& cStyleArray, std::function<void(bool)> fCallback) = 0;
};

// A screen module whose layer goes to the main layer: Init (or GetLayer) builds, Destroy removes
// and releases. Nothing from GetLayer while not built.
class LayerScreenPort {
public:
    virtual ~LayerScreenPort() = default;
    virtual engine::Node* GetLayer() = 0;
    virtual void Destroy() = 0;
};

// The VIP screen (ui/userinfo/VIP_ui), "VIPUI.json", rebuilt on Init.
class VIPUIPort : public LayerScreenPort {
public:
    static constexpr std::string_view kScreenName = "gVIPUI (ui/userinfo/VIP_ui)";
    virtual void Init() = 0;
};

// The lucky bag (ui/luckyBag/luckyBag_ui); GetLayer builds it when absent.
class LuckyBagUIPort : public LayerScreenPort {
public:
    static constexpr std::string_view kScreenName = "gLuckyBagUi (ui/luckyBag/luckyBag_ui)";
};

// The transfer room (ui/transfer/transfer_ctl), "Transfer.json", rebuilt on Init.
class TransferCtlPort : public LayerScreenPort {
public:
    static constexpr std::string_view kScreenName = "gTransferCtl (ui/transfer/transfer_ctl)";
    virtual void Init() = 0;
};

// The item module of the bar (ui/props).
class PropsUIPort {
public:
    static constexpr std::string_view kScreenName = "gPropsUI (ui/props/props_ui)";
    virtual ~PropsUIPort() = default;
    // The tab to show (1 consumables, 2 materials, 3 pieces); at once when the module is built.
    virtual void SetShouldOpenUI(int nTabId) = 0;
};

// --- training hall ------------------------------------------------------------------------------

// The training main controller (ui/train/train_main_ctl), also the training bar module.
class TrainMainCtlPort {
public:
    static constexpr std::string_view kScreenName = "trainMainCtl (ui/train/train_main_ctl)";
    virtual ~TrainMainCtlPort() = default;
    // Opens training page nUId for the main card or equipment optArg.
    virtual void Init(int nUId, const engine::Value& optArg) = 0;
    virtual engine::RefPtr<engine::Node> GetRoot() = 0;
    // Hides and destroys every page, releases root and page buttons, destroys the money bar.
    virtual void Destroy() = 0;
    // Training page by tab: 1 card strengthening ... 6 skill inheritance.
    virtual void HypeLinkToCardList(int tab) = 0;
};

// The shared tips panel of the training results (ui/train/train_tips/train_tips_ctl),
// "TrainTips.json", built once.
class TrainTipsPanelPort {
public:
    static constexpr std::string_view kScreenName = "trainTipsCtl (ui/train/train_tips/train_tips_ctl)";
    virtual ~TrainTipsPanelPort() = default;
    virtual engine::Node* GetUILayer() = 0;
    // Removes the panel with clean-up and stops all sound effects.
    virtual void DidHide() = 0;
};

// One training result tip (ui/train/train_tips): Init builds a new tip view in the panel.
class TrainTipPort {
public:
    virtual ~TrainTipPort() = default;
    virtual void Init(const engine::Value& data) = 0;
    virtual void Destroy() = 0;
};
class TrainTipsCardUpgradePort : public TrainTipPort {
public:
    static constexpr std::string_view kScreenName = "gTrainTipsCardUpgradeCtl (ui/train/train_tips)";
};
class TrainTipsCardImprovePort : public TrainTipPort {
public:
    static constexpr std::string_view kScreenName = "gTrainTipsCardImproveCtl (ui/train/train_tips)";
};
class TrainTipsSkillInheritPort : public TrainTipPort {
public:
    static constexpr std::string_view kScreenName = "gTrainTipsSkillInheritCtl (ui/train/train_tips)";
};
class TrainTipsSkillImprovePort : public TrainTipPort {
public:
    static constexpr std::string_view kScreenName = "gTrainTipsSkillImproveCtl (ui/train/train_tips)";
};
class TrainTipsEquipImprovePort : public TrainTipPort {
public:
    static constexpr std::string_view kScreenName = "gTrainTipsEquipImproveCtl (ui/train/train_tips)";
};

// --- competition and social ----------------------------------------------------------------------

// The competition bar module (ui/competition).
class CompetitionUIPort {
public:
    static constexpr std::string_view kScreenName = "gCompetitionUI (ui/competition/competition_ctl)";
    virtual ~CompetitionUIPort() = default;
    // The page to show first (arena, tower or ranked fights); at once when already built.
    virtual void SetShouldOpenUI(int nUId) = 0;
};

// The social bar module (ui/communication).
class SocialContactUIPort {
public:
    static constexpr std::string_view kScreenName = "gSocialContactUI (ui/communication/social_base_ui)";
    virtual ~SocialContactUIPort() = default;
    // Page 1 chat, 2 friends, 3 guild.
    virtual void HyperlinkOpenSocial(int tab) = 0;
    // After each chat room login: the guild page is asked for again while it is the tab shown.
    virtual void ChangeStateIfInUnion() {}
};

// The chat connection's controller (ui/communication/social_chat/chat_ctl), one for the run.
class ChatCtlPort {
public:
    static constexpr std::string_view kScreenName = "gChatCtl (ui/communication/social_chat/chat_ctl)";
    virtual ~ChatCtlPort() = default;
    // The game connection changed under the chat: it counts as not connected.
    virtual void ClearConnected() = 0;
    // Stops the controller and starts it afresh (a send found the chat connection gone).
    virtual void Restart() = 0;
};

// --- guild wars ---------------------------------------------------------------------------------

// The guild-war data objects (ui/unionWars/union_wars_data).
class UnionWarsBeforeFightPort {
public:
    static constexpr std::string_view kScreenName = "unionwarsBeforeFight (ui/unionWars/union_wars_data)";
    virtual ~UnionWarsBeforeFightPort() = default;
    // Listens for the status reply; a failed one shows its error text.
    virtual void InitStatus() = 0;
    // The one callback of that id (the last set wins), given the reply as the router hands it on.
    virtual void RegNetCallback(int protoId, std::function<void(const engine::Value&)> callback) = 0;
    virtual void Init() = 0;
    virtual void Reset() = 0;
};
class UnionWarsFightRecordPort {
public:
    static constexpr std::string_view kScreenName = "unionwarsFightRecord (ui/unionWars/union_wars_data)";
    virtual ~UnionWarsFightRecordPort() = default;
    virtual void Init() = 0;
    virtual void Reset() = 0;
};

// The guild-war screen (ui/unionWars/union_wars_ui).
class UnionWarsUIPort {
public:
    static constexpr std::string_view kScreenName = "gUnionWars (ui/unionWars/union_wars_ui)";
    virtual ~UnionWarsUIPort() = default;
    virtual void Init(const engine::Value& type) = 0;
    virtual engine::Node* GetLayer() = 0;
    // Closes the screen; the screen manager resets the data objects.
    virtual void Destroy() = 0;
    virtual void FleshUiAfterExitCurrentWars() = 0;
};

// --- activities, welfare centre, data room -------------------------------------------------------

// The activity panel (ui/activity/activity_ctl), rebuilt on Init.
class ActivityCtlPort {
public:
    static constexpr std::string_view kScreenName = "gActivityCtl (ui/activity/activity_ctl)";
    virtual ~ActivityCtlPort() = default;
    // Tab 1 mail, 2 daily activities, 6 black market, 8 activity rewards, with its argument.
    virtual void Init(int tBtnType, const engine::Value& extArg) = 0;
    virtual engine::RefPtr<engine::Node> GetRoot() = 0;
    // When built: the tab's Destroy, root removed and released, deferred texture release.
    virtual void Destroy() = 0;
};

// The activity notice (ui/activity/active_notice_ui), "ActivityNotice.json".
class ActiveNoticeUIPort : public LayerScreenPort {
public:
    static constexpr std::string_view kScreenName = "gActivityActiveNoticeUI (ui/activity/active_notice_ui)";
    virtual void Init(std::function<void()> callback) = 0;
    // A logout: the next account's first login of the day shows its login reward again.
    virtual void ForgetFirstOpen() = 0;
};

// The login reward (ui/activity/login_reward_ui), "ActivityLoginReward.json".
class LoginRewardUIPort : public LayerScreenPort {
public:
    static constexpr std::string_view kScreenName = "gActivityLoginRewardUI (ui/activity/login_reward_ui)";
    virtual void Init(bool bFirstLoad, std::function<void()> callback) = 0;
    // The callback Init was given, handed over once: the popup closes before it runs.
    virtual std::function<void()> TakeCloseCallback() = 0;
};

// The online reward through its data object (ui/activity/online_reward_data).
class OnlineRewardUIPort {
public:
    static constexpr std::string_view kScreenName = "gOLRewardData (ui/activity/online_reward_data)";
    virtual ~OnlineRewardUIPort() = default;
    virtual void InitOlRewardUI() = 0;
    virtual engine::Node* GetOlRewardUILayer() = 0;
    virtual void DestroyOlRewardUI() = 0;
};

// The random purchase (ui/activity/random_buy): Init refuses below level 10 or when nothing is
// left, otherwise the screen adds itself to the main layer.
class RandomBuyUIPort {
public:
    static constexpr std::string_view kScreenName = "gRandomBuyUI (ui/activity/random_buy)";
    virtual ~RandomBuyUIPort() = default;
    virtual void Init() = 0;
    virtual void Destroy() = 0;
};

// The welfare centre (ui/welfareCenter/welfare_center_ctl); GetLayer builds it when absent.
class WelfareCenterCtlPort : public LayerScreenPort {
public:
    static constexpr std::string_view kScreenName = "gWelfareCenterCtl (ui/welfareCenter/welfare_center_ctl)";
};

// The data room (ui/library/library_ui_ctl).
class LibraryUICtlPort {
public:
    static constexpr std::string_view kScreenName = "libraryUICtl (ui/library/library_ui_ctl)";
    virtual ~LibraryUICtlPort() = default;
    // Builds the data room on that tab when it has no root; an existing root keeps its tab.
    virtual engine::RefPtr<engine::Node> GetRoot(int nBtnTypeFlag) = 0;
    // When built: removes and destroys it, deferred texture release.
    virtual void DidHide() = 0;
};
