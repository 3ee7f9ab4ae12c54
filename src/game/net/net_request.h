#pragma once
// `gNetReq`: the send side. Opens and closes the connections of both slots through the native
// module, and carries every request: the send step checks the game connection, wraps the record
// in the envelope and, for ordinary requests, marks it pending on gNet. The request methods of
// each protocol module are methods of this class, one file per module; each builds a new record,
// sets its fields from the arguments, sends it, then sends its analytics events whatever the
// send did. Created by the network client's start-up.
#include <optional>
#include <string>

#include "engine/value.h"
#include "game/net/proto_def.h"

inline constexpr int SERVER_TYPE_GAME = 1;
inline constexpr int SERVER_TYPE_CHAT = 2;
inline constexpr int CONN_TIMEOUT = 5000;  // connect time-out, milliseconds

class NetReq {
public:
    int nCurrentSessId = 0;  // the connection opened last in either slot

    // The receive callback handed to the native module: passes everything on, answers 10.
    static int cbFun(int connId, int notify, int version, int protoId, int waterId, const std::string& json);

    // Address and port are checked for kind (text, number) and only logged when wrong.
    int ConnectToServer(const engine::Value& ip, const engine::Value& port, int serverType = SERVER_TYPE_GAME);
    void DisconnFromServer(std::optional<int> connId = std::nullopt);
    void DisconnChatServer();
    void SendDataToServer(const ProtoRecord& record, std::optional<int> connId = std::nullopt);
    void ShowLoseConnectTips();
    void RequestAgain(const ProtoRecord& record) { SendDataToServer(record); }
    // Sends a new record of `type` with one field set: the shape of most one-argument requests.
    void SendWith(const char* type, const char* field, const engine::Value& value);

    // Account and system requests.
    void ReqLogin(const engine::Value& args);
    void ReqServerInfo(const engine::Value& args);
    void RegisterReq(const engine::Value& args);
    void RequestUserInfo();
    void ReqChangeUserinfo(const engine::Value& args);
    void Reconnect();
    void ReqCompeteNewerGuide(const engine::Value& args);
    void GetPointReq(const engine::Value& kind);
    void BuyVipReq(const engine::Value& kind);
    void EndGuideReq();
    void GetDiamondReq();
    void ReqRandomName(const engine::Value& args);
    void RespServerHeartBeat();
    void SendHeartBeatToChatServer();
    void SystemNoticeReq();
    void ReqPingExtended();

    // Card requests.
    void ReqCardInfoList();
    void ReqCardInfo();
    void ReqCardUpgrade(const engine::Value& req);
    void ReqCardImprove(const engine::Value& req);
    void ReqSkillImprove(const engine::Value& req);
    void ReqSkillInherit(const engine::Value& req);
    void CardJianListReq();
    void CardJianInfoReq(const engine::Value& tab);
    void ReqCardSold(const engine::Value& userCardIds);
    void ReqCardLock(const engine::Value& args);
    void ReqAddStone(const engine::Value& req);
    void ReqRemoveStone(const engine::Value& req);
    void ReqCardAwake(const engine::Value& req);
    void ReqCardColReward(const engine::Value& kind);

    // Team, item and equipment requests.
    void ReqTeamUpdate(const engine::Value& tParam);
    void ReqTeamCreate(const engine::Value& tParam);
    void ReqTeamList();
    void ReqDailyTarget(const engine::Value& teamType, const engine::Value& atkOrDef);
    void ReqPropList();
    void ReqPropUse(const engine::Value& tProp);
    void CallSpriteReq(const engine::Value& tab);
    void AddCardLimitReq(const engine::Value& nAddType);
    void ReqEquip(const engine::Value& userCardId, const engine::Value& userEquipId, const engine::Value& equipPosition);
    void ReqEquipRemove(const engine::Value& userCardId, const engine::Value& equipPosition);
    void ReqEquipStrengthen(const engine::Value& mainEquipId, const engine::Value& offerList);
    void ReqEquipAdvance(const engine::Value& userEquipId, const engine::Value& advanceType);
    void ReqEquipSale(const engine::Value& equipList);

    // Fight requests.
    void ReqEnemyList(const engine::Value& args);
    void ReqPVPFight(const engine::Value& args);
    void ReqPVEFight(const engine::Value& args);
    void ReqFightHistory(const engine::Value& args);
    void ReqFightReplay(const engine::Value& args);
    void ReqBossHelp(const engine::Value& args);
    void ReqRankFightInfo();
    void ReqMatchRankFightCompetitor(const engine::Value& args);
    void ReqRankFightFight(const engine::Value& args);
    void ReqWorldBossInfo(const engine::Value& args);
    void ReqWorldBossFight(const engine::Value& args);
    void DailyBossHelpReq(const engine::Value& copyId);
    void DailyBossHelpListReq();
    void DailyBossHelpFightReq(const engine::Value& args);
    void RankFightHistoryReq(const engine::Value& page);
    void RankFightHistoryVideo(const engine::Value& logId);
    void RankFightYesterdayRewardReq();

    // Dungeon (1600), store (1501), activity (2001) and task (2100) requests. Where a screen passes
    // itself as `owner`, the reply tells it whether it answers its own request (request_owners.h).
    void ReqActivityCopyInfo(const engine::Value& args = {});
    void ReqMainlyCopyExplore(const engine::Value& args);
    void ReqCopyInfos(const engine::Value& args);
    void ReqMainlyCopyFight(const engine::Value& args);
    void RequestChallengeTower(const engine::Value& args);
    void RequestResetTower(const engine::Value& args = {});
    void ReqMainCopySweep(const engine::Value& args);
    void TowerSaoDangReq();
    void ReqCopySkyInfo(const engine::Value& args);
    void ReqStoreList();
    void StorePorpReq(const engine::Value& itemId);
    void ReqBuyGoods(const engine::Value& args, const void* owner = nullptr);
    void RefreshBlackShopReq();
    void XingZuanBuyReq(const engine::Value& args, const void* owner = nullptr);
    void RechangeListReq();
    void RechargeFinshReq(const engine::Value& order, const void* owner = nullptr);
    void RandomBuyRefreshReq(const engine::Value& giftId);
    void GodWishReq();
    void LuckPlateReq(const engine::Value& plateType);
    void BlackMarketerReq();
    void HuoyueRewardReq(const engine::Value& rewardId);
    void CDKEYRewardReq(const engine::Value& code);
    void WelfareGetRewardReq(const engine::Value& args, const void* owner = nullptr);
    void OlRewardReq(const engine::Value& minuteMark);
    void TaskFinishReq(const engine::Value& taskId);

    // Friend, mail and chat (1801); guild (2300); guild war (2400). None sends analytics. The
    // three chat requests go on the chat slot but, like every request, only while the game
    // connection is up.
    void FriendListReq();
    void UserFindReq(const engine::Value& inviteCode);
    void AddFriendReq(const engine::Value& names);
    void DeleteFriendReq(const engine::Value& zoneId);
    void ConfirmFriendReq(const engine::Value& zoneId, const engine::Value& requestType);
    void MailListReq();
    void MailInfoReq(const engine::Value& mailId);
    void MailGetReq(const engine::Value& mailIds);
    void MailDeleteReq(const engine::Value& mailId);
    void MailSendReq(const engine::Value& args);
    void AttainmentRewardReq(const engine::Value& kind);
    void FriendAskForListReq();
    void ReqFriendHelpInfo();
    void ChatSendReq(const engine::Value& args);
    void ReqGetRank(const engine::Value& args);
    void FriendInviteReq(const engine::Value& inviteCode);
    void CommendFriendReq();
    void GetChatAddressReq();
    void LoginToChatReq(const engine::Value& rooms);
    void SendFlowerReq(const engine::Value& zoneIds);
    void GetFriendInfoReq(const engine::Value& zoneId);
    void GetSenderReq();
    void FriendFlowerRewardReq();
    void GetUnionInfoReq();
    void CreateUnionReq(const engine::Value& name);
    void FindUnionReq(const engine::Value& args);
    void GetUnionListReq(const engine::Value& page);
    void JoinUnionReq(const engine::Value& unionId);
    void GetJoinUnionListReq(const engine::Value& unionId);
    void JoinUnionCtlReq(const engine::Value& args);
    void DelUnionMemberReq(const engine::Value& zoneId);
    void ExitUnionReq();
    void DelUnionReq();
    void ChangeUserUnionLevelReq(const engine::Value& args);
    void UpgradeUnionReq(const engine::Value& gold);
    void GetUnionMemberListReq(const engine::Value& unionId);
    void ChangeUnionNoticeReq(const engine::Value& notice);
    void TransferUnionReq(const engine::Value& zoneId);
    void UnionSignReq();
    void UnionShopReq();
    void UnionGoodsBuyReq(const engine::Value& goodsId, const engine::Value& count);
    void UnionShopRefreshReq();
    void UnionSkillReq();
    void UnionSkillUpgradeReq(const engine::Value& skill, const engine::Value& level);
    void UnionSkillEXTimeReq();
    void GetUnionWarsStatusReq();
    void GetUnionWarsAllCityInfoReq();
    void GetUnionWarOneCityInfoReq(const engine::Value& cityId);
    void UnionWarApplyCityReq(const engine::Value& cityId);
    void UnionWarSelfFightCityInfoReq();
    void UnionWarGetAllFighterInfoReq(const engine::Value& cityId, const engine::Value& type);
    void GetUnionWarsMofidyFighterInfoReq(const engine::Value& zoneIds, const engine::Value& cityId,
                                          const engine::Value& type);
    void UnionWarGoToFightReq(const engine::Value& cityId, const engine::Value& type);
    void UnionWarExitFightReq(const engine::Value& cityId, const engine::Value& type);
    void UnionWarsGetOneCityRecordInfoReq(const engine::Value& cityId, const engine::Value& round);
    void UnionWarsGetAllCityRecordInfoReq();
    void UnionWarsCurrentFightInfoReq();
    void UnionWarsGetFightReplayReq(const engine::Value& fightPath);
    void UnionWarsRecordReplayReq(const engine::Value& fightPath);
    void UnionWarsGetWorldNoticeReq(const engine::Value& type);
    void GetOccupyCitiesReq();

private:
    void FillDeviceFields(ProtoRecord& record) const;
    // The analytics event of a request method, sent after the send step whatever it did.
    static void SendCustomAnalytics(int eventId);
};

// Ends a connection the client has given up (a slot reopened, the game slot marked down) without
// any notification of it reaching the client; an attempt still connecting is closed too.
void CloseQuietly(int connId);

// A new record of the type, with its declared defaults.
ProtoRecord NewRecord(const char* type);

// The argument's member, or nothing (a field set from it is then left out of the body).
engine::Value ArgOf(const engine::Value& args, const char* key);

extern NetReq* gNetReq;
