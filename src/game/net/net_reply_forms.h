#pragma once
// Small reads and boxes shared by the reply handlers of the card, team, item, equipment and fight
// modules: the reply's id and outcome, the error-code boxes, and a reply record as the value its
// listeners receive.
#include <cstdint>
#include <string>

#include "engine/value.h"
#include "game/net/proto_def.h"

namespace reply_forms {

// The reply's protocol id; 0 (no protocol) when absent or past int's range.
int IdOf(const engine::Value& reply);
// The reply's `result` is the flag false (absent is not false).
bool IsFalse(const engine::Value& reply);
bool IsTrue(const engine::Value& reply);
// The reply's `code` is 1000.
bool IsOk(const engine::Value& reply);
std::int64_t CodeOf(const engine::Value& reply);
// The error-code table's text of the reply's code.
std::string ErrorText(const engine::Value& reply);
// The one-button box with the error text.
void ShowErrorBox(const engine::Value& reply);
// Every held field of the record but `protoId`, as held: the wire's rule that empty lists go as
// {} is for request bodies; listeners get lists as lists.
engine::Value ReplyFields(const ProtoRecord& record);
// The same with `protoId`, as a reply record is announced.
engine::Value RecordValue(const ProtoRecord& record);

}  // namespace reply_forms
