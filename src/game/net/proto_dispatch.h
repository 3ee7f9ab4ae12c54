#pragma once
// `gProtoDispatch`: the one table from protocol id to its reply handler, and the list of ids that
// are pushes. Bound once by the network client's start-up from the rows it is handed (the program
// hands the row tables of the protocol modules, which live above the network client); used only
// inside the network client.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/value.h"

// The record is the handler's own: a composite takes its enclosed messages out of it.
using RespHandler = std::function<void(engine::Value& record)>;

// One row of a module's table: the id written in the row, the handler's name for the logs.
struct RespRow {
    int protoId;
    const char* name;
    RespHandler handler;
};

class ProtoDispatch {
public:
    struct Bound {
        std::string name;
        RespHandler handler;
    };

    std::map<int, Bound> handlerMap;
    std::vector<int> tPushProtoIds;

    // Binds the rows in their order, then sets the push list.
    void AttachProto(const std::vector<RespRow>& rows);
    // Keeps the first binding of an id; a taken id, an id that is not a number or a missing
    // handler is refused with the log line. Returns whether the row was bound.
    bool RegHandler(const engine::Value& protoId, const char* name, RespHandler handler);
    // The id as a number or as a text holding a number.
    bool IsPushProtocol(const engine::Value& protoId) const;
    // Calls the handler of the record's protoId; an unbound id is logged and dropped.
    void DispatchProto(engine::Value& record);
};

extern ProtoDispatch* gProtoDispatch;
