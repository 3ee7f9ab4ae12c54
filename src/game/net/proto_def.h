#pragma once
// `gProtoDef`: the message records, as data. One table per protocol module declares each record
// type's fields in order with their defaults (a constant, or a value of the player's state read
// when the record is made). A record holds its declared fields and nothing else: reading or
// writing any other field, or one that holds nothing, has no effect and is reported in debug
// builds. Created by the network client's start-up; record types never change afterwards.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/value.h"

// Where a field's default comes from when a record is made.
enum class FieldSource { Constant, SerialId, UserZoneId, UserId, ServerId, ChannelId };

struct FieldDef {
    FieldDef(std::string n, engine::Value v) : name(std::move(n)), value(std::move(v)) {}
    FieldDef(std::string n, FieldSource s) : name(std::move(n)), source(s) {}
    std::string name;
    FieldSource source = FieldSource::Constant;
    engine::Value value;
};

struct RecordDef {
    std::string type;
    std::vector<FieldDef> fields;
    // One reply type accepts writes of fields it does not declare (reads are still checked).
    bool storesUndeclared = false;
};

class ProtoRecord {
public:
    ProtoRecord(std::shared_ptr<const RecordDef> def, engine::Value fields);

    const std::string& Type() const { return def_->type; }
    // The field's value, or nullptr (reported) when the record does not hold it.
    const engine::Value* Get(std::string_view field) const;
    // Stores the value when the record holds the field; otherwise ignores it (reported). Writing
    // nothing (null) empties the field for good. Returns whether the value was stored.
    bool Set(std::string_view field, engine::Value value);
    // The held list or table of a field, to build it up in place; nullptr (reported) otherwise.
    engine::Value* Edit(std::string_view field);
    bool Holds(std::string_view field) const { return fields_.contains(field); }
    // Every held field, `protoId` included: what a reply record announces in place of the reply.
    const engine::Value& Fields() const { return fields_; }

    // The record's `protoId`, or 0 for reply records.
    int ProtocolId() const;
    // The JSON body: every held field but `protoId`; an empty list or table at any depth is {}.
    engine::Value Body() const;
    std::string BodyText() const;

private:
    bool Declares(std::string_view field) const;

    std::shared_ptr<const RecordDef> def_;
    engine::Value fields_;
};

class ProtoDef {
public:
    ProtoDef();

    // A new record with every declared field at its default; throws engine::ScriptError for an
    // unknown record type (a programming error).
    ProtoRecord New(std::string_view type) const;
    bool HasType(std::string_view type) const { return types_.count(std::string(type)) != 0; }
    std::size_t TypeCount() const { return types_.size(); }

private:
    void Add(std::vector<RecordDef> defs);

    std::map<std::string, std::shared_ptr<const RecordDef>, std::less<>> types_;
};

// The JSON body rules applied to any value: empty lists and tables become {} at every depth.
engine::Value EncodeBodyValue(const engine::Value& value);
std::string DumpJson(const engine::Value& value);
// The value as JSON text for a log line, every secret (password, tokens) shown as "***".
std::string DumpMasked(const engine::Value& value);

// A request record: `protoId`, then `serial_id` from the login, then the given fields in order.
RecordDef SerialRequestDef(const char* type, int protoId, std::vector<FieldDef> tail);

// The record tables, one function per protocol module.
std::vector<RecordDef> AccountRecordDefs();
std::vector<RecordDef> CardRecordDefs();
// Team, item, equipment and fight modules.
std::vector<RecordDef> TeamRecordDefs();
std::vector<RecordDef> ItemRecordDefs();
std::vector<RecordDef> EquipRecordDefs();
std::vector<RecordDef> FightRecordDefs();
// Dungeon (1600), store (1501), activity (2001) and task (2100) modules.
std::vector<RecordDef> DungeonRecordDefs();
std::vector<RecordDef> StoreRecordDefs();
// Friend, mail and chat (1801); guild (2300); guild war (2400).
std::vector<RecordDef> FriendRecordDefs();
std::vector<RecordDef> UnionRecordDefs();
std::vector<RecordDef> UnionWarsRecordDefs();

extern ProtoDef* gProtoDef;
