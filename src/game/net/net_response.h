#pragma once
// `gNetResp`: the receive side. The native module's notifications enter here (through
// `NetReq::cbFun`) and become connection state and connection events; a received message is
// checked, decoded into a record (the JSON body with `protoId` added; a body that is a list
// becomes a table keyed "1", "2", ... beside `protoId`) and dispatched by protocol id. The reply
// and push handlers of the protocol modules are not here: they live above the data holders
// (`NetReplies`, src/game/replies/), and the dispatch calls the rows the network client's start-up
// takes from its reaches (`NetNeighbours::ReplyRows`). Created by the network client's start-up.
#include <optional>
#include <string>

#include "engine/value.h"

// The value-memory tag the bodies of received messages are parsed under, so that what their
// pieces keep held can be counted apart from other documents.
inline constexpr int kReplyParseTag = 1;

class NetResp {
public:
    int NetDataRecvCbFun(int connId, int notify, int version, int protoId, int waterId, const std::string& json);

    void HandleConnectSuccess(int connId);
    void HandleConnectFailed(int connId);
    void HandleDataRecv(int connId, int protoId, int waterId, const std::string& json);
    void HandleLost(int connId, bool isChangeAccount = false);
    void HandleDisconnect(int connId);
};

// The decoded record of a body: objects gain `protoId`; a list becomes a table keyed from "1".
// Nothing for other kinds (a bare number or text cannot carry the id).
std::optional<engine::Value> MakeRecord(engine::Value body, int protoId);

extern NetResp* gNetResp;
