#pragma once
// `gNetResp`: the receive side. The native module's notifications enter here (through
// `NetReq::cbFun`) and become connection state and connection events; a received message is
// checked, decoded into a record (the JSON body with `protoId` added; a body that is a list
// becomes a table keyed "1", "2", ... beside `protoId`) and dispatched by protocol id. The reply
// and push handlers of every protocol module are methods of this class, one file per module.
// Created by the network client's start-up.
#include <optional>
#include <string>

#include "engine/value.h"

class NetResp {
public:
    int NetDataRecvCbFun(int connId, int notify, int version, int protoId, int waterId, const std::string& json);

    void HandleConnectSuccess(int connId);
    void HandleConnectFailed(int connId);
    void HandleDataRecv(int connId, int protoId, int waterId, const std::string& json);
    void HandleLost(int connId, bool isChangeAccount = false);
    void HandleDisconnect(int connId);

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

    // Friend, mail and chat (1801); guild (2300); guild war (2400). Most replies are passed on
    // unchanged under their protocol id by `HandlePassOnResp`, bound under each handler's own name.
    void HandlePassOnResp(engine::Value& record);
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
    void HandleUnionWarGetFightReplayResp(engine::Value& record);
};

// The decoded record of a body: objects gain `protoId`; a list becomes a table keyed from "1".
// Nothing for other kinds (a bare number or text cannot carry the id).
std::optional<engine::Value> MakeRecord(engine::Value body, int protoId);

extern NetResp* gNetResp;
