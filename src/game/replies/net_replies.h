#pragma once
// `NetReplies`: the reply and push handlers of every protocol module, one file per module
// (net_replies_<module>.cpp), each with its row table. A handler reads the decoded record, fills
// the data holders and announces the reply on the bus; the network client's receive core only
// calls the rows it was handed. This layer sits above the data holders and below the screens: it
// includes holders and the network client, never a screen, controller or screen-kit header (the
// boxes go through the network client's reaches). The handlers keep no state; the rows call the
// one instance `Replies()`.
#include <initializer_list>
#include <vector>

#include "engine/value.h"
#include "game/net/proto_dispatch.h"

class NetReplies {
public:
    // Account and system replies.
    void HandleLoginResp(engine::Value& record);
    void HandleServerInfo(engine::Value& record);
    void HandleReconnectResp(engine::Value& record);
    void HandleRegisterResp(engine::Value& record);
    void HandleUserinfoResp(engine::Value& record);
    void HandleChangeUserinfoResp(engine::Value& record);
    void HandleCompleteGuideResp(engine::Value& record);
    void HandleGetPointResp(engine::Value& record);
    void HandleBuyVipResp(engine::Value& record);
    void HandleEndGuideResp(engine::Value& record);
    void HandleRandomName(engine::Value& record);
    void HandleHeartBeatPush(engine::Value& record);
    void HandleSystemNoticeResp(engine::Value& record);

    // Pushes.
    void HandleUserinfoPushResp(engine::Value& record);
    void HandleCardUpdatePush(engine::Value& record);
    void HandleGoodsChangePushResp(engine::Value& record);
    void HandleMailPush(engine::Value& record);
    void HandleCardAppreciationPush(engine::Value& record);
    void HandleFriendUpdatePush(engine::Value& record);
    void HandleChatUpdatePush(engine::Value& record);
    void HandleSystemNoticePush(engine::Value& record);
    void HandleFightRewardPush(engine::Value& record);
    void HandleTaskListPush(engine::Value& record);
    void HandleEquipPush(engine::Value& record);
    void HandleParsePushResp(engine::Value& record);

    // Card replies.
    void HandleCardListResp(engine::Value& record);
    void HandleCardInfoResp(engine::Value& record);
    void HandleCardUpgradeResp(engine::Value& record);
    void HandleCardImproveResp(engine::Value& record);
    void HandleSkillImproveResp(engine::Value& record);
    void HandleSkillInheritResp(engine::Value& record);
    void HandleCardJianListResp(engine::Value& record);
    void HandleCardJianInfoResp(engine::Value& record);
    void HandleCardSoldResp(engine::Value& record);
    void HandleCardLockResp(engine::Value& record);
    void HandleAddStoneResp(engine::Value& record);
    void HandleRemoveStoneResp(engine::Value& record);
    void HandleCardPackageFull(engine::Value& record);
    void HandleCardAwakeResp(engine::Value& record);
    void HandleCardColReward(engine::Value& record);

    // Team, item and equipment replies.
    void HandleTeamUpdateResp(engine::Value& record);
    void HandleTeamCreateResp(engine::Value& record);
    void HandleTeamListResp(engine::Value& record);
    void HandleDailyTarget(engine::Value& record);
    void HandlePropListResp(engine::Value& record);
    void HandlePorpUseResp(engine::Value& record);
    void HandleCallSpriteResp(engine::Value& record);
    void HandleAddCardLimitResp(engine::Value& record);
    void HandleEquipListResp(engine::Value& record);
    void HandleEquipInfoResp(engine::Value& record);
    void HandleEquipResp(engine::Value& record);
    void HandleEquipStrengthenResp(engine::Value& record);
    void HandleEquipAdvanceResp(engine::Value& record);
    void HandleEquipRemoveResp(engine::Value& record);
    void HandleEquipSaleResp(engine::Value& record);

    // Fight replies and the help push.
    void HandlePVPFightResp(engine::Value& record);
    void HandlePVEFightResp(engine::Value& record);
    void HandleFightHistoryResp(engine::Value& record);
    void HandleEnemyListResp(engine::Value& record);
    void HandleDailyBossHelpResp(engine::Value& record);
    void HandleDailyBossHelpListResp(engine::Value& record);
    void HandleDailyBossHelpFightResp(engine::Value& record);
    void HandleFightReplayResp(engine::Value& record);
    void HandleWorldBossInfo(engine::Value& record);
    void HandleWorldBossFight(engine::Value& record);
    void HandleDailyBossHelpPush(engine::Value& record);
    void HandleRankInfoResp(engine::Value& record);
    void HandleRankFightResp(engine::Value& record);
    void HandleRankFightMatchResp(engine::Value& record);
    void HandleRankFightHistoryResp(engine::Value& record);
    void HandleRankFightHistoryVideoResp(engine::Value& record);
    void HandleRankFightYesterdayResp(engine::Value& record);
    // Dungeon (1600), store (1501), activity (2001) and task (2100) replies.
    void HandleActivityCopyInfoResp(engine::Value& record);
    void HandleCopyExploreResp(engine::Value& record);
    void HandleMainlyCopyInfos(engine::Value& record);
    void HandleCopyMainlyFight(engine::Value& record);
    void HandleTrainTowerChallengeResp(engine::Value& record);
    void HandleResetTowerResp(engine::Value& record);
    void HandleMainCopySweepResp(engine::Value& record);
    void HandleTowerSaoDangResp(engine::Value& record);
    void HandleCopySkyInfos(engine::Value& record);
    void HandleStoreResp(engine::Value& record);
    void HandleStorePropResp(engine::Value& record);
    void HandleBuyGoodsResp(engine::Value& record);
    void HandleRefreshBlackShopResp(engine::Value& record);
    void HandleXingZuanBuyResp(engine::Value& record);
    void HandleRechangeListResp(engine::Value& record);
    void HandleFinshRechargeResp(engine::Value& record);
    void HandleRandomBuyRefreshResp(engine::Value& record);
    void HandleGodWishResp(engine::Value& record);
    void HandleLuckPlateResp(engine::Value& record);
    void HandleBlackMarketerResp(engine::Value& record);
    void HandleHuoyueRewardResp(engine::Value& record);
    void HandleCDKEYRewardResp(engine::Value& record);
    void HandleWelfareRewardResp(engine::Value& record);
    void HandleOlRewardResp(engine::Value& record);
    void HandleTaskFinishResp(engine::Value& record);

    // Friend, mail and chat (1801).
    void HandleAddFriendResp(engine::Value& record);
    void HandleDeleteFriendResp(engine::Value& record);
    void HandleConfirmFriendResp(engine::Value& record);
    void HandleAttainmentRewardResp(engine::Value& record);
    void HandleChatSendResp(engine::Value& record);
    void HandleFriendInviteResp(engine::Value& record);
    void HandleChatAddressResp(engine::Value& record);
    void HandleSendFlowerResp(engine::Value& record);
    void HandleGetFriendInfoResp(engine::Value& record);
    void HandleGetSenderResp(engine::Value& record);
    void HandleGetFlowerRewardResp(engine::Value& record);
    void HandleFriendListResp(engine::Value& record);
    void HandleUserFindResp(engine::Value& record);
    void HandleMailListResp(engine::Value& record);
    void HandleMailInfoResp(engine::Value& record);
    void HandleMailSendResp(engine::Value& record);
    void HandleMailGetResp(engine::Value& record);
    void HandleMailDeleteResp(engine::Value& record);
    void HandleFriendAskForListResp(engine::Value& record);
    void HandleFriendHelpInfo(engine::Value& record);
    void HandleRankResp(engine::Value& record);
    void HandleCommendFriendResp(engine::Value& record);
    void HandldLoginChatResp(engine::Value& record);
    // Guild (2300): every reply passed on for the guild model.
    void HandleGetUnionInfoResp(engine::Value& record);
    void HandleCreateUnionResp(engine::Value& record);
    void HandleFindUnionResp(engine::Value& record);
    void HandleGetUnionListResp(engine::Value& record);
    void HandleJoinUnionResp(engine::Value& record);
    void HanleGetJoinUnionList(engine::Value& record);
    void HandleJoinUnionCtlResp(engine::Value& record);
    void HandleDelUnionMemberResp(engine::Value& record);
    void HandleExitUnionResp(engine::Value& record);
    void HandleDelUnionResp(engine::Value& record);
    void HandleChangeUserLevelResp(engine::Value& record);
    void HandleUpgradeUnionResp(engine::Value& record);
    void HandleGetUnionMemberListResp(engine::Value& record);
    void HandleSetUnionNoticeResp(engine::Value& record);
    void HanleTransferUnionResp(engine::Value& record);
    void HandleUnionSignResp(engine::Value& record);
    void HandleUnionShopResp(engine::Value& record);
    void HandleUnionGoodsBuyResp(engine::Value& record);
    void HandleUnionShopRefreshResp(engine::Value& record);
    void HandleUnionSkillResp(engine::Value& record);
    void HandleUnionSkillUpgradeResp(engine::Value& record);
    void HandleUnionSkillEXTimeResp(engine::Value& record);
    // Guild war (2400): passed on, but the replay handed on as a battle record.
    void HandleGetUnionWarsStatusResp(engine::Value& record);
    void HandleGetUnionWarsAllCityInfoResp(engine::Value& record);
    void HandleGetUnionWarsOneCityInfoResp(engine::Value& record);
    void HandleUnionWarApplyCityResp(engine::Value& record);
    void HandleUnionWarSelfFightCityInfoResp(engine::Value& record);
    void HandleUnionWarGetAllFighterInfoResp(engine::Value& record);
    void HandleUnionWarModifyFightResp(engine::Value& record);
    void HandleUnionWarGoToFightResp(engine::Value& record);
    void HandleUnionWarExitFightResp(engine::Value& record);
    void HandleUnionWarGetOneCityRecordResp(engine::Value& record);
    void HandleUnionWarGetAllCityRecordResp(engine::Value& record);
    void HandleUnionWarCurrentFightResp(engine::Value& record);
    void HandleUnionWarGetWorldNoticeResp(engine::Value& record);
    void HandleGetUopCitiesResp(engine::Value& record);
    void HandleUnionWarGetFightReplayResp(engine::Value& record);
};

// The one instance the rows call.
NetReplies& Replies();

// A module table's row as written: the id, the handler's name for the logs, the handler.
struct ReplyRow {
    int protoId;
    const char* name;
    void (NetReplies::*handler)(engine::Value& record);
};
// The rows as the receive core binds them: each handler called on `Replies()`.
std::vector<RespRow> BindRows(std::initializer_list<ReplyRow> rows);

std::vector<RespRow> AccountRespRows();
std::vector<RespRow> PushRespRows();
// Card, team, item, equipment and fight modules.
std::vector<RespRow> CardRespRows();
std::vector<RespRow> TeamRespRows();
std::vector<RespRow> ItemRespRows();
std::vector<RespRow> EquipRespRows();
std::vector<RespRow> FightRespRows();
// Dungeon (1600), store (1501), activity (2001) and task (2100) modules.
std::vector<RespRow> DungeonRespRows();
std::vector<RespRow> StoreRespRows();
// Friend, mail and chat (1801); guild (2300); guild war (2400).
std::vector<RespRow> FriendRespRows();
std::vector<RespRow> UnionRespRows();
std::vector<RespRow> UnionWarsRespRows();

// Every module's rows in the order they are bound (the first binding of an id wins): what the
// program's wiring hands the network client.
std::vector<RespRow> AllReplyRows();
