/*
 * Reads a reply as a loose value by field name and turns its code into text or a box through the
 * current neighbours, while the two record functions go the other way and make a plain value from
 * a typed record.
 */
#include "game/net/net_reply_forms.h"
#include "engine/narrow.h"

#include "game/net/net_neighbours.h"

namespace reply_forms {

int IdOf(const engine::Value& reply) { return engine::NarrowToInt(engine::GetInt(reply, "protoId", 0)).value_or(0); }

// Not the opposite of IsTrue: a reply without `result` makes both answer no.
bool IsFalse(const engine::Value& reply) { return engine::GetBool(reply, "result") == false; }

bool IsTrue(const engine::Value& reply) { return engine::GetBool(reply, "result") == true; }

bool IsOk(const engine::Value& reply) { return engine::GetInt(reply, "code") == 1000; }

// A missing code reads as 0, so ErrorText then asks for the text of code 0.
std::int64_t CodeOf(const engine::Value& reply) { return engine::GetInt(reply, "code", 0); }

std::string ErrorText(const engine::Value& reply) { return Neighbours().ErrorCodeText(CodeOf(reply)); }

void ShowErrorBox(const engine::Value& reply) { Neighbours().ShowMessageBox(ErrorText(reply)); }

engine::Value ReplyFields(const ProtoRecord& record) {
    engine::Value value = record.Fields();
    value.erase("protoId");
    return value;
}

engine::Value RecordValue(const ProtoRecord& record) {
    engine::Value value = ReplyFields(record);
    // The id comes from the record's type, not from a `protoId` field it may have held, which
    // ReplyFields has removed.
    value["protoId"] = record.ProtocolId();
    return value;
}

}  // namespace reply_forms
