/*
 * Turns declared record tables into live records and their JSON text. The ProtoDef constructor
 * files every table under its type name; New looks a type up, works out the defaults at that
 * moment and returns a record that shares the table entry. Callers then fill it through Set or
 * Edit and take the result from Body or BodyText. A field counts as held when its key is present
 * in the record's JSON object, and Get, Set and Edit all rest on that test.
 */
#include "game/net/proto_def.h"

#include <fmt/format.h>

#include "engine/script_error.h"
#include "game/net/net_neighbours.h"
#include "game/utils/debug_util.h"
#include "game/utils/table_util.h"

ProtoDef* gProtoDef = nullptr;

namespace {

void ReportUndeclared(std::string_view field) {
    Debug::AssertStack(false, fmt::format("无法访问或添加未定义的表属性 {}", field));
}

engine::Value DefaultOf(const FieldDef& f) {
    const NetNeighbours& n = Neighbours();
    switch (f.source) {
        case FieldSource::Constant: return f.value;
        case FieldSource::SerialId: return n.GetSerialId();
        case FieldSource::UserZoneId: return n.GetUserZoneId();
        case FieldSource::UserId: return n.GetUserId();
        case FieldSource::ServerId: return n.GetServerId();
        case FieldSource::ChannelId: return n.GetChannelId();
    }
    // Reached only by a source without a case above; New then leaves the field unheld.
    return nullptr;
}

}  // namespace

engine::Value EncodeBodyValue(const engine::Value& value) {
    if (value.is_array()) {
        // This is where an empty list changes kind: [[], [1]] comes out as [{}, [1]]. Empty tables
        // already come out as {} below.
        if (value.empty()) return engine::Value::object();
        engine::Value out = engine::Value::array();
        for (const auto& v : value) out.push_back(EncodeBodyValue(v));
        return out;
    }
    if (value.is_object()) {
        engine::Value out = engine::Value::object();
        for (const auto& [k, v] : value.items()) out[k] = EncodeBodyValue(v);
        return out;
    }
    return value;
}

std::string DumpJson(const engine::Value& value) {
    // Texts from outside may hold broken UTF-8: replaced, never thrown on.
    return value.dump(-1, ' ', false, engine::Value::error_handler_t::replace);
}

std::string DumpMasked(const engine::Value& value) { return DumpJson(Table::MaskSecrets(value)); }

ProtoRecord::ProtoRecord(std::shared_ptr<const RecordDef> def, engine::Value fields)
    : def_(std::move(def)), fields_(std::move(fields)) {}

bool ProtoRecord::Declares(std::string_view field) const {
    for (const auto& f : def_->fields)
        if (f.name == field) return true;
    return false;
}

const engine::Value* ProtoRecord::Get(std::string_view field) const {
    auto it = fields_.find(field);
    if (it == fields_.end()) {
        ReportUndeclared(field);
        return nullptr;
    }
    return &*it;
}

bool ProtoRecord::Set(std::string_view field, engine::Value value) {
    if (!Holds(field)) {
        // A declared field that was emptied is not free, even in a type that stores undeclared
        // ones. After Set("x", null) on a declared x, Set("x", 5) is reported and returns false.
        const bool free = def_->storesUndeclared && !Declares(field);
        if (free && !value.is_null()) {
            fields_[std::string(field)] = std::move(value);
            return true;
        }
        if (!free) ReportUndeclared(field);
        return false;
    }
    if (value.is_null()) {
        fields_.erase(std::string(field));
        return false;
    }
    fields_[std::string(field)] = std::move(value);
    return true;
}

engine::Value* ProtoRecord::Edit(std::string_view field) {
    auto it = fields_.find(field);
    if (it == fields_.end()) {
        ReportUndeclared(field);
        return nullptr;
    }
    // Points into the record, so it dies when the field is emptied. Assigning null through it
    // would leave the key held, unlike Set with null.
    return &*it;
}

int ProtoRecord::ProtocolId() const {
    auto it = fields_.find("protoId");
    if (it == fields_.end()) return 0;
    return static_cast<int>(engine::AsInt(*it).value_or(0));
}

engine::Value ProtoRecord::Body() const {
    engine::Value body = engine::Value::object();
    for (const auto& [k, v] : fields_.items())
        if (k != "protoId") body[k] = EncodeBodyValue(v);
    return body;
}

std::string ProtoRecord::BodyText() const { return DumpJson(Body()); }

ProtoDef::ProtoDef() {
    Add(AccountRecordDefs());
    Add(CardRecordDefs());
    // Team, item, equipment and fight modules.
    Add(TeamRecordDefs());
    Add(ItemRecordDefs());
    Add(EquipRecordDefs());
    Add(FightRecordDefs());
    // Dungeon, store, activity and task modules.
    Add(DungeonRecordDefs());
    Add(StoreRecordDefs());
    // Friend, mail and chat (1801); guild (2300); guild war (2400).
    Add(FriendRecordDefs());
    Add(UnionRecordDefs());
    Add(UnionWarsRecordDefs());
}

void ProtoDef::Add(std::vector<RecordDef> defs) {
    for (auto& d : defs) {
        // Copied before the definition is moved into the map entry, since the key is still needed
        // then.
        std::string type = d.type;
        if (types_.count(type) != 0) throw engine::ScriptError("ProtoDef: record type defined twice: " + type);
        types_.emplace(std::move(type), std::make_shared<const RecordDef>(std::move(d)));
    }
}

ProtoRecord ProtoDef::New(std::string_view type) const {
    auto it = types_.find(type);
    if (it == types_.end()) throw engine::ScriptError(fmt::format("ProtoDef: no record type {}", type));
    engine::Value fields = engine::Value::object();
    for (const auto& f : it->second->fields) {
        engine::Value v = DefaultOf(f);
        // A default that evaluates to nothing leaves the field unheld.
        if (!v.is_null()) fields[f.name] = std::move(v);
    }
    // The definition is shared, not copied, so records of one type all refer to the same field
    // list.
    return ProtoRecord(it->second, std::move(fields));
}

// Stores only the source of `serial_id`, not its value: New reads it for each record, so a table
// built before the login still yields the current id.
RecordDef SerialRequestDef(const char* type, int protoId, std::vector<FieldDef> tail) {
    RecordDef def{type, {{"protoId", protoId}, {"serial_id", FieldSource::SerialId}}};
    for (auto& f : tail) def.fields.push_back(std::move(f));
    return def;
}
