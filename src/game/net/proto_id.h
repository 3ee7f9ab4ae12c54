#pragma once
// `gProtoId`: the protocol constants and the record of which module each id belongs to. The
// constants are compile-time (`ProtoId::NE_LOGIN_REQ`, also read as `gProtoId->NE_LOGIN_REQ`);
// the name record and the lookup by name are built at construction by replaying the definition
// table (proto_id_table.h) through BEGIN_MODULEID and GENPID. Created by the network client's
// start-up, read-only afterwards.
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "game/net/proto_id_table.h"

struct ProtoIdConstants {
#define PROTO_CONST_MODULE(sym, text, base) static constexpr int kBase##sym = base;
#define PROTO_CONST_ID(sym, name, seq) static constexpr int name = kBase##sym + (seq);
#define PROTO_CONST_EARLIER(sym, name, seq)
    PROTO_ID_TABLE(PROTO_CONST_MODULE, PROTO_CONST_ID, PROTO_CONST_EARLIER)
#undef PROTO_CONST_MODULE
#undef PROTO_CONST_ID
#undef PROTO_CONST_EARLIER
};

class ProtoId : public ProtoIdConstants {
public:
    ProtoId();

    // The constant of that name, or nothing when no module defines it.
    std::optional<int> Get(std::string_view name) const;
    // The name text of the module that `protoId` belongs to; throws engine::ScriptError
    // "[GetProtocolName] protoId %d not exist!" for an id the record lacks.
    const std::string& GetProtocolName(int protoId) const;

    std::size_t ConstantCount() const { return constants_.size(); }
    std::size_t NamedIdCount() const { return names_.size(); }

    // The definition operations; used while the table is replayed.
    void BEGIN_MODULEID(const std::string& name, int base);
    // Throws engine::ScriptError when the sequence number is missing.
    int GENPID(std::optional<int> seq);

private:
    void Define(const char* name, std::optional<int> seq);

    std::map<std::string, int, std::less<>> constants_;
    std::map<int, std::string> names_;
    std::string moduleName_;
    int moduleBase_ = 0;
};

extern ProtoId* gProtoId;
