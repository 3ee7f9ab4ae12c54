#pragma once
// `NetReplies`: the reply and push handlers of every protocol module, one file per module
// (net_replies_<module>.cpp), each with its row table. A handler reads the decoded record, fills
// the data holders and announces the reply on the bus; the network client's receive core only
// calls the rows it was handed. This layer sits above the data holders and below the screens: it
// includes holders and the network client, never a screen, controller or screen-kit header (the
// boxes go through the network client's reaches). The handlers keep no state: they are the
// class's static functions, so a row holds the handler itself.
#include <vector>

#include "engine/value.h"
#include "game/net/proto_dispatch.h"

class NetReplies {
public:
    // Account and system replies.
    static void HandleLoginResp(engine::Value& record);
    static void HandleServerInfo(engine::Value& record);
    static void HandleReconnectResp(engine::Value& record);
    static void HandleRegisterResp(engine::Value& record);
    static void HandleUserinfoResp(engine::Value& record);
    static void HandleChangeUserinfoResp(engine::Value& record);
    static void HandleCompleteGuideResp(engine::Value& record);
    static void HandleGetPointResp(engine::Value& record);
    static void HandleBuyVipResp(engine::Value& record);
    static void HandleEndGuideResp(engine::Value& record);
    static void HandleRandomName(engine::Value& record);
    static void HandleHeartBeatPush(engine::Value& record);
    static void HandleSystemNoticeResp(engine::Value& record);

    // Pushes.
    static void HandleUserinfoPushResp(engine::Value& record);
    static void HandleCardUpdatePush(engine::Value& record);
    static void HandleGoodsChangePushResp(engine::Value& record);
    static void HandleMailPush(engine::Value& record);
    static void HandleCardAppreciationPush(engine::Value& record);
    static void HandleFriendUpdatePush(engine::Value& record);
    static void HandleChatUpdatePush(engine::Value& record);
    static void HandleSystemNoticePush(engine::Value& record);
    static void HandleFightRewardPush(engine::Value& record);
    static void HandleTaskListPush(engine::Value& record);
    static void HandleEquipPush(engine::Value& record);
    static void HandleParsePushResp(engine::Value& record);

    // Card replies.
    static void HandleCardListResp(engine::Value& record);
    static void HandleCardInfoResp(engine::Value& record);
    static void HandleCardUpgradeResp(engine::Value& record);
    static void HandleCardImproveResp(engine::Value& record);
    static void HandleSkillImproveResp(engine::Value& record);
    static void HandleSkillInheritResp(engine::Value& record);
    static void HandleCardJianListResp(engine::Value& record);
    static void HandleCardJianInfoResp(engine::Value& record);
    static void HandleCardSoldResp(engine::Value& record);
    static void HandleCardLockResp(engine::Value& record);
    static void HandleAddStoneResp(engine::Value& record);
    static void HandleRemoveStoneResp(engine::Value& record);
    static void HandleCardPackageFull(engine::Value& record);
    static void HandleCardAwakeResp(engine::Value& record);
    static void HandleCardColReward(engine::Value& record);

    // Team, item and equipment replies.
    static void HandleTeamUpdateResp(engine::Value& record);
    static void HandleTeamCreateResp(engine::Value& record);
    static void HandleTeamListResp(engine::Value& record);
    static void HandleDailyTarget(engine::Value& record);
    static void HandlePropListResp(engine::Value& record);
    static void HandlePorpUseResp(engine::Value& record);
    static void HandleCallSpriteResp(engine::Value& record);
    static void HandleAddCardLimitResp(engine::Value& record);
    static void HandleEquipListResp(engine::Value& record);
    static void HandleEquipInfoResp(engine::Value& record);
    static void HandleEquipResp(engine::Value& record);
    static void HandleEquipStrengthenResp(engine::Value& record);
    static void HandleEquipAdvanceResp(engine::Value& record);
    static void HandleEquipRemoveResp(engine::Value& record);
    static void HandleEquipSaleResp(engine::Value& record);

    // Fight replies and the help push.
    static void HandlePVPFightResp(engine::Value& record);
    static void HandlePVEFightResp(engine::Value& record);
    static void HandleFightHistoryResp(engine::Value& record);
    static void HandleEnemyListResp(engine::Value& record);
    static void HandleDailyBossHelpResp(engine::Value& record);
    static void HandleDailyBossHelpListResp(engine::Value& record);
    static void HandleDailyBossHelpFightResp(engine::Value& record);
    static void HandleFightReplayResp(engine::Value& record);
    static void HandleWorldBossInfo(engine::Value& record);
    static void HandleWorldBossFight(engine::Value& record);
    static void HandleDailyBossHelpPush(engine::Value& record);
    static void HandleRankInfoResp(engine::Value& record);
    static void HandleRankFightResp(engine::Value& record);
    static void HandleRankFightMatchResp(engine::Value& record);
    static void HandleRankFightHistoryResp(engine::Value& record);
    static void HandleRankFightHistoryVideoResp(engine::Value& record);
    static void HandleRankFightYesterdayResp(engine::Value& record);
    // Dungeon (1600), store (1501), activity (2001) and task (2100) replies.
    static void HandleActivityCopyInfoResp(engine::Value& record);
    static void HandleCopyExploreResp(engine::Value& record);
    static void HandleMainlyCopyInfos(engine::Value& record);
    static void HandleCopyMainlyFight(engine::Value& record);
    static void HandleTrainTowerChallengeResp(engine::Value& record);
    static void HandleResetTowerResp(engine::Value& record);
    static void HandleMainCopySweepResp(engine::Value& record);
    static void HandleTowerSaoDangResp(engine::Value& record);
    static void HandleCopySkyInfos(engine::Value& record);
    static void HandleStoreResp(engine::Value& record);
    static void HandleStorePropResp(engine::Value& record);
    static void HandleBuyGoodsResp(engine::Value& record);
    static void HandleRefreshBlackShopResp(engine::Value& record);
    static void HandleXingZuanBuyResp(engine::Value& record);
    static void HandleRechangeListResp(engine::Value& record);
    static void HandleFinshRechargeResp(engine::Value& record);
    static void HandleRandomBuyRefreshResp(engine::Value& record);
    static void HandleGodWishResp(engine::Value& record);
    static void HandleLuckPlateResp(engine::Value& record);
    static void HandleBlackMarketerResp(engine::Value& record);
    static void HandleHuoyueRewardResp(engine::Value& record);
    static void HandleCDKEYRewardResp(engine::Value& record);
    static void HandleWelfareRewardResp(engine::Value& record);
    static void HandleOlRewardResp(engine::Value& record);
    static void HandleTaskFinishResp(engine::Value& record);

    // Friend, mail and chat (1801).
    static void HandleAddFriendResp(engine::Value& record);
    static void HandleDeleteFriendResp(engine::Value& record);
    static void HandleConfirmFriendResp(engine::Value& record);
    static void HandleAttainmentRewardResp(engine::Value& record);
    static void HandleChatSendResp(engine::Value& record);
    static void HandleFriendInviteResp(engine::Value& record);
    static void HandleChatAddressResp(engine::Value& record);
    static void HandleSendFlowerResp(engine::Value& record);
    static void HandleGetFriendInfoResp(engine::Value& record);
    static void HandleGetSenderResp(engine::Value& record);
    static void HandleGetFlowerRewardResp(engine::Value& record);
    static void HandleFriendListResp(engine::Value& record);
    static void HandleUserFindResp(engine::Value& record);
    static void HandleMailListResp(engine::Value& record);
    static void HandleMailInfoResp(engine::Value& record);
    static void HandleMailSendResp(engine::Value& record);
    static void HandleMailGetResp(engine::Value& record);
    static void HandleMailDeleteResp(engine::Value& record);
    static void HandleFriendAskForListResp(engine::Value& record);
    static void HandleFriendHelpInfo(engine::Value& record);
    static void HandleRankResp(engine::Value& record);
    static void HandleCommendFriendResp(engine::Value& record);
    static void HandldLoginChatResp(engine::Value& record);
    // Guild (2300): every reply passed on for the guild model.
    static void HandleGetUnionInfoResp(engine::Value& record);
    static void HandleCreateUnionResp(engine::Value& record);
    static void HandleFindUnionResp(engine::Value& record);
    static void HandleGetUnionListResp(engine::Value& record);
    static void HandleJoinUnionResp(engine::Value& record);
    static void HanleGetJoinUnionList(engine::Value& record);
    static void HandleJoinUnionCtlResp(engine::Value& record);
    static void HandleDelUnionMemberResp(engine::Value& record);
    static void HandleExitUnionResp(engine::Value& record);
    static void HandleDelUnionResp(engine::Value& record);
    static void HandleChangeUserLevelResp(engine::Value& record);
    static void HandleUpgradeUnionResp(engine::Value& record);
    static void HandleGetUnionMemberListResp(engine::Value& record);
    static void HandleSetUnionNoticeResp(engine::Value& record);
    static void HanleTransferUnionResp(engine::Value& record);
    static void HandleUnionSignResp(engine::Value& record);
    static void HandleUnionShopResp(engine::Value& record);
    static void HandleUnionGoodsBuyResp(engine::Value& record);
    static void HandleUnionShopRefreshResp(engine::Value& record);
    static void HandleUnionSkillResp(engine::Value& record);
    static void HandleUnionSkillUpgradeResp(engine::Value& record);
    static void HandleUnionSkillEXTimeResp(engine::Value& record);
    // Guild war (2400): passed on, but the replay handed on as a battle record.
    static void HandleGetUnionWarsStatusResp(engine::Value& record);
    static void HandleGetUnionWarsAllCityInfoResp(engine::Value& record);
    static void HandleGetUnionWarsOneCityInfoResp(engine::Value& record);
    static void HandleUnionWarApplyCityResp(engine::Value& record);
    static void HandleUnionWarSelfFightCityInfoResp(engine::Value& record);
    static void HandleUnionWarGetAllFighterInfoResp(engine::Value& record);
    static void HandleUnionWarModifyFightResp(engine::Value& record);
    static void HandleUnionWarGoToFightResp(engine::Value& record);
    static void HandleUnionWarExitFightResp(engine::Value& record);
    static void HandleUnionWarGetOneCityRecordResp(engine::Value& record);
    static void HandleUnionWarGetAllCityRecordResp(engine::Value& record);
    static void HandleUnionWarCurrentFightResp(engine::Value& record);
    static void HandleUnionWarGetWorldNoticeResp(engine::Value& record);
    static void HandleGetUopCitiesResp(engine::Value& record);
    static void HandleUnionWarGetFightReplayResp(engine::Value& record);
};

// The row tables, one per module (the team file keeps three).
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

// A reply the bus carries as it was received, under its own protocol id.
void PassOnReply(const engine::Value& record);
