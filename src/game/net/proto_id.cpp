/*
 * Replays the definition table once at construction to fill two maps, constant name to id and id
 * to module name, which the lookups then read.
 */
#include "game/net/proto_id.h"

#include <fmt/format.h>

#include "engine/script_error.h"

ProtoId* gProtoId = nullptr;

ProtoId::ProtoId() {
#define PROTO_RUN_MODULE(sym, text, base) BEGIN_MODULEID(text, base);
#define PROTO_RUN_ID(sym, name, seq) Define(#name, seq);
    // Earlier rows go through Define too, in table order: NE_SKILL_IMPROVE_REQ is first 1203, then
    // 1206, and 1203 still resolves to "card".
    PROTO_ID_TABLE(PROTO_RUN_MODULE, PROTO_RUN_ID, PROTO_RUN_ID)
#undef PROTO_RUN_MODULE
#undef PROTO_RUN_ID
}

void ProtoId::BEGIN_MODULEID(const std::string& name, int base) {
    moduleName_ = name;
    moduleBase_ = base;
    // The base itself gets a name, so 1600 resolves to "dungeon" though no row there has sequence
    // 0.
    names_[base] = name;
}

// Counts from the module opened last, so BEGIN_MODULEID must run first.
int ProtoId::GENPID(std::optional<int> seq) {
    if (!seq) throw engine::ScriptError(fmt::format("GENPID: the sequence number of module {} must not be empty", moduleName_));
    const int id = moduleBase_ + *seq;
    names_[id] = moduleName_;
    return id;
}

void ProtoId::Define(const char* name, std::optional<int> seq) {
    // A later definition of a name takes over; the id of the earlier stays in the name record.
    constants_[name] = GENPID(seq);
}

std::optional<int> ProtoId::Get(std::string_view name) const {
    auto it = constants_.find(name);
    if (it == constants_.end()) return std::nullopt;
    return it->second;
}

const std::string& ProtoId::GetProtocolName(int protoId) const {
    auto it = names_.find(protoId);
    if (it == names_.end()) throw engine::ScriptError(fmt::format("[GetProtocolName] protoId {} not exist!", protoId));
    return it->second;
}
