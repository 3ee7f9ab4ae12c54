#pragma once
// `gProtoDispatch`: the one table from protocol id to the reply object's handler, and the list
// of ids that are pushes. Bound once by the network client's start-up from the row tables of
// each protocol module (net_response_*.cpp); used only inside the network client.
#include <map>
#include <string>
#include <vector>

#include "engine/value.h"

class NetResp;
// The record is the handler's own: a composite takes its enclosed messages out of it.
using RespHandler = void (NetResp::*)(engine::Value& record);

// One row of a module's table: the id written in the row, the handler's name for the logs.
struct RespRow {
    int protoId;
    const char* name;
    RespHandler handler;
};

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

class ProtoDispatch {
public:
    struct Bound {
        std::string name;
        RespHandler handler;
    };

    std::map<int, Bound> handlerMap;
    std::vector<int> tPushProtoIds;

    // Binds every module's rows, then sets the push list.
    void AttachProto();
    // Keeps the first binding of an id; a taken id, an id that is not a number or a missing
    // handler is refused with the log line. Returns whether the row was bound.
    bool RegHandler(const engine::Value& protoId, const char* name, RespHandler handler);
    // The id as a number or as a text holding a number.
    bool IsPushProtocol(const engine::Value& protoId) const;
    // Calls the handler of the record's protoId on gNetResp; an unbound id is logged and dropped.
    void DispatchProto(engine::Value& record);
};

extern ProtoDispatch* gProtoDispatch;
